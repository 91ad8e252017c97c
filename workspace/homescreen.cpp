#include "homescreen.h"

#include "fileselection.h"
#include "namesearch.h"
#include "platformerror.h"
#include "preferencesstore.h"
#include "runconfirmationdialog.h"
#include "shownfilesmodel.h"
#include "sortrunner.h"
#include "sourcefolder.h"

namespace Rapiko {

HomeScreen::HomeScreen(const HomeServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_folder(new SourceFolder(services, this))
    , m_search(new NameSearch(services, m_selectedPaths, this))
    , m_selection(new FileSelection(services, m_selectedPaths, *m_search, this))
    , m_run(new SortRunner(services, *m_folder, *m_selection, *m_search, this))
{
    connect(m_folder, &SourceFolder::opened, this, [this] {
        m_search->shownFiles()->setCompanionLabels(m_folder->companionLabels());
        m_selection->clear();
        m_search->reset(m_folder->catalog());
        m_run->folderOpened(m_folder->files().size());
    });
    QCoro::connect(restoreCompactRows(), this, [] {});
    // Searches and scans of large folders free much; give it back once the person pauses.
    connect(m_search, &NameSearch::shownChanged, &m_heapTrimmer, &HeapTrimmer::workDone);
    connect(m_folder, &SourceFolder::opened, &m_heapTrimmer, &HeapTrimmer::workDone);
    // The ticks go after every run; moved files leave the folder.
    // Files put back by an undo, or placed by a finished run, are listed again.
    connect(m_run, &SortRunner::folderChanged, this, [this](const QString &folder) {
        if (m_folder->isOpen() && m_folder->path() == folder)
            QCoro::connect(m_folder->relist(), this, [] {});
    });
    connect(m_folder, &SourceFolder::relisted, this, [this] {
        m_search->shownFiles()->setCompanionLabels(m_folder->companionLabels());
        m_search->refresh(m_folder->catalog());
    });
    QCoro::connect(m_run->checkInterrupted(), this, [] {});
    connect(m_run, &SortRunner::finished, this, [this](SortRunner::Mode mode, const QStringList &placed) {
        m_selection->clear();
        if (mode == SortRunner::Move && !placed.isEmpty()) {
            m_folder->removeFiles(QSet<QString>(placed.cbegin(), placed.cend()));
            m_search->shownFiles()->setCompanionLabels(m_folder->companionLabels());
            m_search->filesMovedAway(placed);
            m_search->refresh(m_folder->catalog());
        }
    });
}

void HomeScreen::setCompactRows(bool compact)
{
    if (compact == m_compactRows)
        return;
    m_compactRows = compact;
    Q_EMIT compactRowsChanged();
    QCoro::connect(storeCompactRows(compact), this, [] {});
}

// A density that cannot be read or kept is not worth a message: the rows stay as they are.
QCoro::Task<> HomeScreen::restoreCompactRows()
{
    if (!m_services.preferences)
        co_return;
    const QPointer<HomeScreen> guard(this);
    try {
        const std::optional<QString> stored = co_await m_services.preferences->text(compactRowsKey);
        if (guard && stored && (*stored == u"1") != m_compactRows) {
            m_compactRows = !m_compactRows;
            Q_EMIT compactRowsChanged();
        }
    } catch (const PlatformError &) { }
}

QCoro::Task<> HomeScreen::storeCompactRows(bool compact)
{
    if (!m_services.preferences)
        co_return;
    try {
        co_await m_services.preferences->setText(
            compactRowsKey, compact ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const PlatformError &) { }
}

// The question outlives the screen: one still open is answered no, so its run ends without a trace.
HomeScreen::~HomeScreen()
{
    if (m_services.question && m_services.question->isOpen())
        m_services.question->answer(false);
}

} // namespace Rapiko
