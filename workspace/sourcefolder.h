#pragma once

#include "companions.h"
#include "filefilter.h"
#include "folderscan.h"
#include "homeservices.h"
#include "keptext.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QSet>

#include <memory>
#include <optional>

namespace Rapiko {

// The open folder: chosen with the picker, remembered, listed off the interface thread. Holds its files
// and their catalog for the search and the run.
class SourceFolder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home builds its folder.")

    Q_PROPERTY(QString path READ path NOTIFY opened)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY opened)

public:
    static inline const QString lastSourceFolderKey = QStringLiteral("last_source_folder");

    SourceFolder(const HomeServices &services, QObject *parent);

    QString path() const { return m_path.value_or(QString()); }
    bool isOpen() const { return m_path.has_value(); }
    const QStringList &files() const { return m_files; }
    std::shared_ptr<const FileCatalog> catalog() const { return m_catalog; }
    std::shared_ptr<const CompanionIndex> companions() const { return m_companions; }
    // By path: what a listed file's row says of its companions.
    const QHash<QString, QString> &companionLabels() const { return m_companionLabels; }

    // Opens the picker at the remembered folder, remembers the choice and lists it. The last call to
    // complete wins; failures are shown as messages.
    QCoro::Task<> chooseFolder();
    Q_INVOKABLE QCoro::QmlTask choose() { return chooseFolder(); }
    // Remembers and lists a folder given from outside the picker (one dropped on the window).
    QCoro::Task<> openFolder(QString folder);

    // Files that left the folder (a move): the list, its catalog and its companions without them.
    void removeFiles(const QSet<QString> &paths);
    // Lists the open folder again, after files came back to it.
    QCoro::Task<> relist();

Q_SIGNALS:
    // A folder was listed: new files, and the work on the old ones is void.
    void opened();
    // The open folder was listed again: the same folder, other files.
    void relisted();

private:
    void showMessage(const KeptText &text);
    // A listing's files, catalog and companions, which go together.
    void adopt(FolderScan &&scan);
    void showOpenFailure(const std::exception &error);

    HomeServices m_services;
    std::optional<QString> m_path;
    QStringList m_files;
    std::shared_ptr<const FileCatalog> m_catalog = std::make_shared<const FileCatalog>();
    std::shared_ptr<const CompanionIndex> m_companions = std::make_shared<const CompanionIndex>();
    QHash<QString, QString> m_companionLabels;
};

} // namespace Rapiko
