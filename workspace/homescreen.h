#pragma once

#include "fileselection.h"
#include "heaptrimmer.h"
#include "homeservices.h"
#include "namesearch.h"
#include "pathselection.h"
#include "runconfirmationdialog.h"
#include "sortrunner.h"
#include "sourcefolder.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>

namespace Rapiko {

// The signed-in screen's state: the open folder, the search, the ticks and the run, each with its own
// properties, and what passes between them.
class HomeScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app's objects build the home.")

    Q_PROPERTY(Rapiko::SourceFolder *folder READ folder CONSTANT)
    Q_PROPERTY(Rapiko::NameSearch *search READ search CONSTANT)
    Q_PROPERTY(Rapiko::FileSelection *selection READ selection CONSTANT)
    Q_PROPERTY(Rapiko::SortRunner *run READ run CONSTANT)
    Q_PROPERTY(Rapiko::RunConfirmationDialog *runQuestion READ runQuestion CONSTANT)
    // Lower rows for long lists, kept on this machine.
    Q_PROPERTY(bool compactRows READ compactRows WRITE setCompactRows NOTIFY compactRowsChanged)

public:
    static inline const QString compactRowsKey = QStringLiteral("compact_rows");

    HomeScreen(const HomeServices &services, QObject *parent = nullptr);
    ~HomeScreen() override;

    SourceFolder *folder() const { return m_folder; }
    NameSearch *search() const { return m_search; }
    FileSelection *selection() const { return m_selection; }
    SortRunner *run() const { return m_run; }
    RunConfirmationDialog *runQuestion() const { return m_services.question; }
    bool compactRows() const { return m_compactRows; }
    void setCompactRows(bool compact);

    // The account button: the account side that lives beside this screen answers it.
    Q_INVOKABLE void account() { Q_EMIT accountRequested(); }

Q_SIGNALS:
    void accountRequested();
    void compactRowsChanged();

private:
    QCoro::Task<> restoreCompactRows();
    QCoro::Task<> storeCompactRows(bool compact);

    HomeServices m_services;
    PathSelection m_selectedPaths;
    HeapTrimmer m_heapTrimmer;
    SourceFolder *m_folder;
    NameSearch *m_search;
    FileSelection *m_selection;
    SortRunner *m_run;
    bool m_compactRows = false;
};

} // namespace Rapiko
