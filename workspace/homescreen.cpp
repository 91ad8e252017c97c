#include "homescreen.h"

#include "fileselection.h"
#include "namesearch.h"
#include "runconfirmationdialog.h"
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
        m_selection->clear();
        m_search->reset(m_folder->catalog());
        m_run->folderOpened(m_folder->files().size());
    });
    // The ticks go after every run; moved files leave the folder.
    connect(m_run, &SortRunner::finished, this, [this](SortRunner::Mode mode, const QStringList &placed) {
        m_selection->clear();
        if (mode == SortRunner::Move && !placed.isEmpty()) {
            m_folder->removeFiles(QSet<QString>(placed.cbegin(), placed.cend()));
            m_search->filesMovedAway(placed);
            m_search->refresh(m_folder->catalog());
        }
    });
}

// The question outlives the screen: one still open is answered no, so its run ends without a trace.
HomeScreen::~HomeScreen()
{
    if (m_services.question && m_services.question->isOpen())
        m_services.question->answer(false);
}

} // namespace Rapiko
