/*
 * Keeps the ticked paths in a PathSelection, along with a count of how many of NameSearch's shown
 * files are ticked, so hiddenCount and allShownSelected need no scan. Each change made through
 * these methods moves that count by one for each path actually added or removed, tells the
 * shown-files model which rows changed, and emits countsChanged. A full recount runs only when the
 * shown list changes. The range anchor is kept as a path, and anchorRow looks up its current row,
 * giving -1 once the file is no longer shown.
 */
#include "fileselection.h"

#include "appstate.h"
#include "keptext.h"
#include "messagequeue.h"
#include "namesearch.h"
#include "pathselection.h"
#include "shownfilesmodel.h"

namespace Rapiko {

FileSelection::FileSelection(
    const HomeServices &services, PathSelection &paths, const NameSearch &search, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_paths(paths)
    , m_search(search)
{
    // A new shown list makes the kept count stale, and whether select-all is enabled depends on
    // the list being non-empty.
    connect(&search, &NameSearch::shownChanged, this, [this] {
        recount();
        Q_EMIT selectAllEnabledChanged();
    });
    // countsLine and the select-all text are translated, so they are re-read when the language
    // changes.
    connect(m_services.language, &AppState::languageChanged, this, &FileSelection::countsChanged);
}

int FileSelection::selectedCount() const
{
    return int(m_paths.size());
}

bool FileSelection::selectAllEnabled() const
{
    return !m_search.shown().isEmpty();
}

bool FileSelection::allShownSelected() const
{
    // The > 0 test keeps an empty shown list from counting as all selected.
    return m_shownSelected > 0 && m_shownSelected == m_search.shown().size();
}

void FileSelection::recount()
{
    const QStringList &shown = m_search.shown();
    // With nothing ticked, the count is 0 without a scan; otherwise each shown path is looked up
    // once.
    m_shownSelected = m_paths.isEmpty() ? 0
                                        : std::count_if(shown.cbegin(), shown.cend(),
                                            [this](const QString &path) { return m_paths.contains(path); });
    Q_EMIT countsChanged();
}

void FileSelection::toggleAll()
{
    const QStringList &shown = m_search.shown();
    if (shown.isEmpty())
        return;
    if (allShownSelected()) {
        // Every tick goes, those the list hides too: a later run would take them unseen.
        const int hidden = hiddenCount();
        clear();
        if (hidden > 0 && m_services.messages)
            m_services.messages->show(KeptText::of<FileSelection>(
                QT_TR_N_NOOP("Also cleared: %n ticked file(s) not shown"), hidden));
        return;
    }
    m_paths.insertAll(shown);
    // Every shown path is now ticked, so the count is the list's size.
    m_shownSelected = shown.size();
    m_search.shownFiles()->selectionChanged();
    Q_EMIT countsChanged();
}

void FileSelection::selectShown()
{
    if (!allShownSelected())
        toggleAll();
}

void FileSelection::setSelected(const QString &path, bool selected)
{
    const qsizetype row = m_search.shown().indexOf(path);
    if (row < 0)
        return;
    // The anchor moves even when the tick does not change.
    m_anchor = path;
    // The count moves only when insert or remove reports a change, so ticking a file that is
    // already ticked leaves it right.
    if (!(selected ? m_paths.insert(path) : m_paths.remove(path)))
        return;
    m_shownSelected += selected ? 1 : -1;
    m_search.shownFiles()->selectionChanged(row);
    Q_EMIT countsChanged();
}

qsizetype FileSelection::anchorRow() const
{
    return m_anchor.isEmpty() ? -1 : m_search.shown().indexOf(m_anchor);
}

void FileSelection::setRowsSelected(qsizetype first, qsizetype last, bool selected)
{
    const QStringList &shown = m_search.shown();
    // Rows are clamped to [0, shown.size() - 1]: first 5 and last 2 become rows 2 to 5.
    if (first > last)
        std::swap(first, last);
    bool changed = false;
    for (qsizetype row = std::max<qsizetype>(first, 0); row <= last && row < shown.size(); ++row) {
        if (selected ? m_paths.insert(shown[row]) : m_paths.remove(shown[row])) {
            m_shownSelected += selected ? 1 : -1;
            changed = true;
        }
    }
    if (!changed)
        return;
    m_search.shownFiles()->selectionChanged();
    Q_EMIT countsChanged();
}

void FileSelection::toggleRangeTo(int row)
{
    const QStringList &shown = m_search.shown();
    if (row < 0 || row >= shown.size())
        return;
    // The clicked row takes the opposite of its current tick, and the whole range takes the same
    // value.
    const bool selected = !m_paths.contains(shown[row]);
    const qsizetype anchor = anchorRow();
    setRowsSelected(anchor < 0 ? row : anchor, row, selected);
    m_anchor = shown[row];
}

void FileSelection::extendRange(int from, int to)
{
    const QStringList &shown = m_search.shown();
    if (from < 0 || to < 0 || from >= shown.size() || to >= shown.size())
        return;
    qsizetype anchor = anchorRow();
    if (anchor < 0) {
        anchor = from;
        m_anchor = shown[from];
        // With no anchor, `from` becomes the anchor and is ticked first, so the range below ticks
        // too.
        setRowsSelected(from, from, true);
    }
    // The range takes the anchor row's tick, whatever the state of `to`.
    setRowsSelected(anchor, to, m_paths.contains(shown[anchor]));
}

void FileSelection::clear()
{
    // The early return sends no signals when nothing was ticked.
    if (m_paths.isEmpty())
        return;
    m_paths.clear();
    m_shownSelected = 0;
    m_search.shownFiles()->selectionChanged();
    Q_EMIT countsChanged();
}

QString FileSelection::countsLine() const
{
    // For example: "120 files · 5 selected, 2 not shown".
    QString line = trCount<FileSelection>(QT_TR_N_NOOP("%n file(s)"), m_search.shownCount())
        + QStringLiteral(" \u00B7 ") + trCount<FileSelection>(QT_TR_N_NOOP("%n selected"), m_paths.size());
    if (const int hidden = hiddenCount(); hidden > 0)
        line += QStringLiteral(", ") + trCount<FileSelection>(QT_TR_N_NOOP("%n not shown"), hidden);
    return line;
}

QString FileSelection::selectAllText() const
{
    return allShownSelected() ? tr("Clear selection") : tr("Select all");
}

QString FileSelection::selectAllIcon() const
{
    return allShownSelected() ? QStringLiteral("deselect") : QStringLiteral("select_all");
}

} // namespace Rapiko
