#pragma once

#include "homeservices.h"

#include <QObject>
#include <QQmlEngine>

namespace Rapiko {

class NameSearch;
class PathSelection;

// The ticks: which files a run takes, counted against the shown list. Ticks of files that a later
// search hides stay.
class FileSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home builds its selection.")

    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY countsChanged)
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY countsChanged)
    Q_PROPERTY(QString countsLine READ countsLine NOTIFY countsChanged)
    Q_PROPERTY(bool allShownSelected READ allShownSelected NOTIFY countsChanged)
    Q_PROPERTY(QString selectAllText READ selectAllText NOTIFY countsChanged)
    Q_PROPERTY(QString selectAllIcon READ selectAllIcon NOTIFY countsChanged)
    Q_PROPERTY(bool selectAllEnabled READ selectAllEnabled NOTIFY selectAllEnabledChanged)

public:
    FileSelection(
        const HomeServices &services, PathSelection &paths, const NameSearch &search, QObject *parent);

    const PathSelection &paths() const { return m_paths; }
    int selectedCount() const;
    // Ticked files that the list does not show; a run takes them too.
    int hiddenCount() const { return selectedCount() - int(m_shownSelected); }
    QString countsLine() const;
    bool allShownSelected() const;
    QString selectAllText() const;
    QString selectAllIcon() const;
    bool selectAllEnabled() const;

    // Ticks every shown file, or, when all are ticked, clears every tick, those of hidden files too (and
    // says how many were hidden).
    Q_INVOKABLE void toggleAll();
    // Ticks every shown file; ticks of hidden files stay.
    Q_INVOKABLE void selectShown();
    // A shown file's tick; files not shown are left alone. The file is where the next range starts.
    Q_INVOKABLE void setSelected(const QString &path, bool selected);
    // Shift+click on a row: it flips, and every shown row from the last one ticked or unticked takes its
    // new tick; it is where the next range starts. Without such a row in the list, the row alone flips.
    Q_INVOKABLE void toggleRangeTo(int row);
    // Shift+arrows from row `from` onto row `to`: every shown row from where the range starts to `to` takes
    // the tick of that start; without a start in the list, the range starts at `from`, ticked.
    Q_INVOKABLE void extendRange(int from, int to);
    void clear();

Q_SIGNALS:
    void countsChanged();
    void selectAllEnabledChanged();

private:
    void recount();
    // The shown rows from `first` to `last`, in either order, ticked or not.
    void setRowsSelected(qsizetype first, qsizetype last, bool selected);
    // The row of the file the next range starts from, or -1.
    qsizetype anchorRow() const;

    HomeServices m_services;
    PathSelection &m_paths;
    const NameSearch &m_search;
    // Ticked among the shown files: counted again only when the shown list changes.
    qsizetype m_shownSelected = 0;
    QString m_anchor;
};

} // namespace Rapiko
