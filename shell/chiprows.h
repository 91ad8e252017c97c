#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QQmlEngine>
#include <QVariantList>

namespace Rapiko {

// One line of chips: the chips [first, first + count) and whether the trailing text ends it.
struct ChipRow
{
    qsizetype first = 0;
    qsizetype count = 0;
    bool trailing = false;

    friend bool operator==(const ChipRow &, const ChipRow &) = default;
};

// Chips laid out as a Flow would lay them out: each on the current line while it fits, else on the next;
// a chip wider than the line has a line of its own. A trailing width other than zero follows the last chip.
QList<ChipRow> packChipRows(
    const QList<qreal> &widths, qreal available, qreal spacing, qreal trailingWidth = 0);

// The chips of a row of chips, grouped into the lines they take at the given width, so a list view builds
// only the lines in sight: hundreds of pasted names cost a few chips, not hundreds. Each line's `chips`
// are the chip maps with their `index` among all chips and the `width` the line gave them.
class ChipRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList chips READ chips WRITE setChips NOTIFY chipsChanged)
    Q_PROPERTY(int chipCount READ chipCount NOTIFY chipsChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY metricsChanged)
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY metricsChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY metricsChanged)
    // The chip's width besides its label, and what a suggestion adds to it.
    Q_PROPERTY(qreal chipPadding READ chipPadding WRITE setChipPadding NOTIFY metricsChanged)
    Q_PROPERTY(qreal suggestionWidth READ suggestionWidth WRITE setSuggestionWidth NOTIFY metricsChanged)
    Q_PROPERTY(
        qreal maximumLabelWidth READ maximumLabelWidth WRITE setMaximumLabelWidth NOTIFY metricsChanged)
    // A text after the last chip, in the chips' font.
    Q_PROPERTY(QString trailingText READ trailingText WRITE setTrailingText NOTIFY metricsChanged)

public:
    enum Role { ChipsRole = Qt::UserRole + 1, TrailingRole };

    explicit ChipRows(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QVariantList &chips() const { return m_chips; }
    void setChips(const QVariantList &chips);
    int chipCount() const { return int(m_chips.size()); }
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    qreal availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(qreal width);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    qreal chipPadding() const { return m_chipPadding; }
    void setChipPadding(qreal padding);
    qreal suggestionWidth() const { return m_suggestionWidth; }
    void setSuggestionWidth(qreal width);
    qreal maximumLabelWidth() const { return m_maximumLabelWidth; }
    void setMaximumLabelWidth(qreal width);
    QString trailingText() const { return m_trailingText; }
    void setTrailingText(const QString &text);

    // The line that holds a chip, or -1.
    Q_INVOKABLE int rowOf(int chip) const;
    // A field of a chip's map ("name", "suggestion", ...), or an invalid value.
    Q_INVOKABLE QVariant chipField(int chip, const QString &field) const;

Q_SIGNALS:
    void chipsChanged();
    void metricsChanged();

private:
    enum class Measure { Again, Keep };
    template<typename T> void setLayoutValue(T &member, const T &value, Measure measuring);
    void measure();
    void relayout(const QVariantList &chipsBefore, const QList<qreal> &widthsBefore);

    QVariantList m_chips;
    QList<qreal> m_widths;
    QList<ChipRow> m_rows;
    QFont m_font;
    qreal m_availableWidth = 0;
    qreal m_spacing = 0;
    qreal m_chipPadding = 0;
    qreal m_suggestionWidth = 0;
    qreal m_maximumLabelWidth = 240;
    QString m_trailingText;
};

} // namespace Rapiko
