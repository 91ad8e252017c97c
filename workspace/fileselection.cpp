#include "fileselection.h"

#include "appstate.h"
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
    connect(&search, &NameSearch::shownChanged, this, [this] {
        recount();
        Q_EMIT selectAllEnabledChanged();
    });
    connect(m_services.language, &AppState::isEnglishChanged, this, &FileSelection::countsChanged);
}

int FileSelection::selectedCount() const
{
    return int(m_paths.size());
}

bool FileSelection::selectAllEnabled() const
{
    return !m_search.shown().isEmpty();
}

void FileSelection::recount()
{
    const QStringList &shown = m_search.shown();
    m_allShownSelected = !shown.isEmpty() && m_paths.size() >= shown.size()
        && std::all_of(
            shown.cbegin(), shown.cend(), [this](const QString &path) { return m_paths.contains(path); });
    Q_EMIT countsChanged();
}

void FileSelection::toggleAll()
{
    const QStringList &shown = m_search.shown();
    if (shown.isEmpty())
        return;
    if (m_allShownSelected)
        m_paths.removeAll(shown);
    else
        m_paths.insertAll(shown);
    m_allShownSelected = !m_allShownSelected;
    m_search.shownFiles()->selectionChanged();
    Q_EMIT countsChanged();
}

void FileSelection::selectShown()
{
    if (!m_allShownSelected)
        toggleAll();
}

void FileSelection::setSelected(const QString &path, bool selected)
{
    const qsizetype row = m_search.shown().indexOf(path);
    if (row < 0)
        return;
    if (!(selected ? m_paths.insert(path) : m_paths.remove(path)))
        return;
    m_search.shownFiles()->selectionChanged(row);
    recount();
}

void FileSelection::clear()
{
    if (m_paths.isEmpty())
        return;
    m_paths.clear();
    m_search.shownFiles()->selectionChanged();
    recount();
}

QString FileSelection::countsLine() const
{
    const QString shown = QString::number(m_search.shownCount());
    const QString selected = QString::number(m_paths.size());
    return m_services.language->t(
        shown + QStringLiteral(" berkas \u00B7 ") + selected + QStringLiteral(" dipilih"),
        shown + QStringLiteral(" files \u00B7 ") + selected + QStringLiteral(" selected"));
}

QString FileSelection::selectAllText() const
{
    return m_allShownSelected
        ? m_services.language->t(QStringLiteral("Bersihkan pilihan"), QStringLiteral("Clear selection"))
        : m_services.language->t(QStringLiteral("Pilih semua"), QStringLiteral("Select all"));
}

QString FileSelection::selectAllIcon() const
{
    return m_allShownSelected ? QStringLiteral("deselect") : QStringLiteral("select_all");
}

} // namespace Rapiko
