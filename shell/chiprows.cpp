/*
 * Packs a list of chips into lines for a QML view. Each chip's width is measured from its name and
 * the font, packChipRows breaks the widths into rows, and the model exposes one row per line with
 * that line's chips as maps. Setters of the font, padding, suggestion width and label cap measure
 * again before relaying out; the available width, spacing and trailing text only repack. relayout
 * compares new rows with old ones and reports removals, changes and insertions separately, so
 * unchanged lines keep their delegates.
 */
#include "chiprows.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace Rapiko {

// Greedy: an item joins the current line when it fits after one spacing, otherwise it opens a line
// starting at the next unplaced chip. Widths 40, 40, 40 with available 100 and spacing 10: 40,
// then 90 fits, then 140 does not, giving rows {0,2} and {2,1}. A chip wider than the available
// width still gets a line of its own.
QList<ChipRow> packChipRows(const QList<qreal> &widths, qreal available, qreal spacing, qreal trailingWidth)
{
    QList<ChipRow> rows;
    qreal lineWidth = 0;
    const auto place = [&](qreal width) {
        const bool fits = !rows.isEmpty() && (rows.last().count > 0 || rows.last().trailing)
            && lineWidth + spacing + width <= available;
        if (fits) {
            lineWidth += spacing + width;
            return;
        }
        // A new row starts where the previous one ends; a row opened by the trailing item alone
        // has count 0, so it adds nothing to this sum.
        const qsizetype first = rows.isEmpty() ? 0 : rows.last().first + rows.last().count;
        rows.append(ChipRow { first, 0, false });
        lineWidth = width;
    };
    for (const qreal width : widths) {
        place(width);
        ++rows.last().count;
    }
    // The trailing text is placed like one more item and may share the last line; with no chips it
    // yields the single row {0,0,true}.
    if (trailingWidth > 0) {
        place(trailingWidth);
        rows.last().trailing = true;
    }
    return rows;
}

ChipRows::ChipRows(QObject *parent)
    : QAbstractListModel(parent)
{ }

int ChipRows::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ChipRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChipRow &row = m_rows.at(index.row());
    if (role == TrailingRole)
        return row.trailing;
    if (role != ChipsRole)
        return {};
    QVariantList chips;
    chips.reserve(row.count);
    for (qsizetype i = row.first; i < row.first + row.count; ++i) {
        QVariantMap chip = m_chips.at(i).toMap();
        // Each chip's map gains its position and measured width, so the delegate can draw it
        // without measuring again.
        chip.insert(QStringLiteral("index"), int(i));
        chip.insert(QStringLiteral("width"), m_widths.at(i));
        chips.append(chip);
    }
    return chips;
}

QHash<int, QByteArray> ChipRows::roleNames() const
{
    return { { ChipsRole, "chips" }, { TrailingRole, "trailing" } };
}

void ChipRows::setChips(const QVariantList &chips)
{
    // An equal list changes nothing and sends no signal.
    if (chips == m_chips)
        return;
    // The previous chips and widths are kept so relayout can tell which lines changed their
    // contents.
    const QVariantList chipsBefore = std::exchange(m_chips, chips);
    const QList<qreal> widthsBefore = m_widths;
    measure();
    relayout(chipsBefore, widthsBefore);
    Q_EMIT chipsChanged();
}

// The shared path of the layout setters: an equal value is ignored, Measure::Again recomputes
// every width, and the rows are always repacked.
template<typename T> void ChipRows::setLayoutValue(T &member, const T &value, Measure measuring)
{
    if (member == value)
        return;
    member = value;
    const QList<qreal> widthsBefore = m_widths;
    if (measuring == Measure::Again)
        measure();
    relayout(m_chips, widthsBefore);
    Q_EMIT metricsChanged();
}

void ChipRows::setFont(const QFont &font)
{
    setLayoutValue(m_font, font, Measure::Again);
}
void ChipRows::setChipPadding(qreal padding)
{
    setLayoutValue(m_chipPadding, padding, Measure::Again);
}
void ChipRows::setSuggestionWidth(qreal width)
{
    setLayoutValue(m_suggestionWidth, width, Measure::Again);
}
void ChipRows::setMaximumLabelWidth(qreal width)
{
    setLayoutValue(m_maximumLabelWidth, width, Measure::Again);
}
// The chips keep their widths: only the lines change.
void ChipRows::setAvailableWidth(qreal width)
{
    setLayoutValue(m_availableWidth, width, Measure::Keep);
}
void ChipRows::setSpacing(qreal spacing)
{
    setLayoutValue(m_spacing, spacing, Measure::Keep);
}
void ChipRows::setTrailingText(const QString &text)
{
    setLayoutValue(m_trailingText, text, Measure::Keep);
}

int ChipRows::rowOf(int chip) const
{
    // Rows are ordered by first, so the row holding a chip is the first whose end lies beyond it.
    // With rows {0,2} and {2,1}, chip 2 gives 1 and chip 3 gives -1.
    const auto row = std::partition_point(
        m_rows.cbegin(), m_rows.cend(), [&](const ChipRow &r) { return r.first + r.count <= chip; });
    return chip < 0 || row == m_rows.cend() ? -1 : int(row - m_rows.cbegin());
}

QVariant ChipRows::chipField(int chip, const QString &field) const
{
    // An index outside the chips, or a missing field, gives an invalid QVariant.
    return chip >= 0 && chip < m_chips.size() ? m_chips.at(chip).toMap().value(field) : QVariant();
}

void ChipRows::measure()
{
    const QFontMetricsF metrics(m_font);
    m_widths.resize(m_chips.size());
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        const QVariantMap chip = m_chips.at(i).toMap();
        // Whole pixels, as the label's own width is drawn.
        const qreal label
            = std::ceil(metrics.horizontalAdvance(chip.value(QStringLiteral("name")).toString()));
        const bool suggests = !chip.value(QStringLiteral("suggestion")).toString().isEmpty();
        // The label is capped before padding is added, and a chip with a suggestion adds its fixed
        // width: padding 16, label 130 capped at 120, suggestion 24 gives 160.
        m_widths[i]
            = m_chipPadding + std::min(label, m_maximumLabelWidth) + (suggests ? m_suggestionWidth : 0);
    }
}

// Lines that stay as they were keep their delegates; a view scrolled down stays where it is.
void ChipRows::relayout(const QVariantList &chipsBefore, const QList<qreal> &widthsBefore)
{
    // An empty trailing text has width 0, so packChipRows adds no trailing item.
    const qreal trailing
        = m_trailingText.isEmpty() ? 0 : std::ceil(QFontMetricsF(m_font).horizontalAdvance(m_trailingText));
    QList<ChipRow> rows = packChipRows(m_widths, m_availableWidth, m_spacing, trailing);
    const qsizetype kept = std::min(rows.size(), m_rows.size());
    const auto sameChips = [&](const ChipRow &row) {
        const qsizetype end = row.first + row.count;
        // A line is unchanged only if its chips and widths equal those from before; the bounds
        // check covers lists that were shorter.
        return end <= chipsBefore.size() && end <= widthsBefore.size()
            && std::equal(
                m_chips.cbegin() + row.first, m_chips.cbegin() + end, chipsBefore.cbegin() + row.first)
            && std::equal(
                m_widths.cbegin() + row.first, m_widths.cbegin() + end, widthsBefore.cbegin() + row.first);
    };
    // Surplus rows are removed first, so the kept indices below stay valid.
    if (rows.size() < m_rows.size()) {
        beginRemoveRows({}, int(rows.size()), int(m_rows.size()) - 1);
        m_rows.resize(rows.size());
        endRemoveRows();
    }
    for (qsizetype i = 0; i < kept; ++i) {
        const bool same = rows.at(i) == m_rows.at(i) && sameChips(rows.at(i));
        m_rows[i] = rows.at(i);
        if (!same)
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
    }
    // Kept rows already equal the new ones, so the whole list is taken over while only the added
    // tail is announced.
    if (rows.size() > m_rows.size()) {
        beginInsertRows({}, int(m_rows.size()), int(rows.size()) - 1);
        m_rows = std::move(rows);
        endInsertRows();
    }
}

} // namespace Rapiko
