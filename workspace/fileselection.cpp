#include "fileselection.h"

#include "appstate.h"
#include "namesearch.h"
#include "pathselection.h"
#include "shownfilesmodel.h"
#include "textpair.h"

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

bool FileSelection::allShownSelected() const
{
    return m_shownSelected > 0 && m_shownSelected == m_search.shown().size();
}

void FileSelection::recount()
{
    const QStringList &shown = m_search.shown();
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
        m_paths.removeAll(shown);
        m_shownSelected = 0;
    } else {
        m_paths.insertAll(shown);
        m_shownSelected = shown.size();
    }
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
    if (!(selected ? m_paths.insert(path) : m_paths.remove(path)))
        return;
    m_shownSelected += selected ? 1 : -1;
    m_search.shownFiles()->selectionChanged(row);
    Q_EMIT countsChanged();
}

void FileSelection::clear()
{
    if (m_paths.isEmpty())
        return;
    m_paths.clear();
    m_shownSelected = 0;
    m_search.shownFiles()->selectionChanged();
    Q_EMIT countsChanged();
}

QString FileSelection::countsLine() const
{
    const bool english = m_services.language->isEnglish();
    const TextPair shown = countText(m_search.shownCount());
    const TextPair selected = countText(m_paths.size());
    TextPair line = shown + TextPair { QStringLiteral(" berkas \u00B7 "), QStringLiteral(" files \u00B7 ") }
        + selected + TextPair { QStringLiteral(" dipilih"), QStringLiteral(" selected") };
    if (const int hidden = hiddenCount(); hidden > 0) {
        line = line + TextPair { QStringLiteral(", "), QStringLiteral(", ") } + countText(hidden)
            + TextPair { QStringLiteral(" tidak tampil"), QStringLiteral(" not shown") };
    }
    return line.chosen(english);
}

QString FileSelection::selectAllText() const
{
    return allShownSelected()
        ? m_services.language->t(QStringLiteral("Bersihkan pilihan"), QStringLiteral("Clear selection"))
        : m_services.language->t(QStringLiteral("Pilih semua"), QStringLiteral("Select all"));
}

QString FileSelection::selectAllIcon() const
{
    return allShownSelected() ? QStringLiteral("deselect") : QStringLiteral("select_all");
}

} // namespace Rapiko
