#pragma once

#include "bilingual.h"
#include "filefilter.h"
#include "pathselection.h"
#include "platformservices.h"
#include "runconfirmationdialog.h"
#include "shownfilesmodel.h"
#include "sortrun.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace Rapiko {

class FolderLister;
class MessageQueue;

// State of the home screen: the open folder and its files, the filters, the pasted names, the
// selection and the status line. Every operation changes it in one step and announces that with one
// changed(); the derived values the view reads (shown list, counts, labels) are worked out in that step.
class RapikoHomeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app's objects build the home state.")

    Q_PROPERTY(Rapiko::Bilingual texts READ texts NOTIFY changed)
    Q_PROPERTY(bool isEnglish READ isEnglish NOTIFY changed)
    Q_PROPERTY(QString sourceFolder READ sourceFolder NOTIFY changed)
    Q_PROPERTY(bool hasSourceFolder READ hasSourceFolder NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    Q_PROPERTY(QString folderName READ folderName NOTIFY changed)
    Q_PROPERTY(QString fileKind READ fileKind NOTIFY changed)
    Q_PROPERTY(QString fileType READ fileType NOTIFY changed)
    Q_PROPERTY(QString sortMode READ sortMode NOTIFY changed)
    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY changed)
    Q_PROPERTY(QStringList searchNames READ searchNames NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(Rapiko::ShownFilesModel *shownFiles READ shownFiles CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(QString countsLine READ countsLine NOTIFY changed)
    Q_PROPERTY(bool allShownSelected READ allShownSelected NOTIFY changed)
    Q_PROPERTY(bool selectAllEnabled READ selectAllEnabled NOTIFY changed)
    Q_PROPERTY(QString selectAllText READ selectAllText NOTIFY changed)
    Q_PROPERTY(QString selectAllIcon READ selectAllIcon NOTIFY changed)
    Q_PROPERTY(QVariantList kindOptions READ kindOptions NOTIFY changed)
    Q_PROPERTY(QVariantList formatOptions READ formatOptions NOTIFY changed)
    Q_PROPERTY(QString currentFormat READ currentFormat NOTIFY changed)
    Q_PROPERTY(QVariantList sortModeOptions READ sortModeOptions NOTIFY changed)
    Q_PROPERTY(QVariantList searchChips READ searchChips NOTIFY changed)
    Q_PROPERTY(QString moreChipsText READ moreChipsText NOTIFY changed)
    Q_PROPERTY(bool hasSearchNames READ hasSearchNames NOTIFY changed)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY changed)
    Q_PROPERTY(bool filtersEnabled READ filtersEnabled NOTIFY changed)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY changed)
    Q_PROPERTY(QString missingNamesLine READ missingNamesLine NOTIFY changed)
    Q_PROPERTY(bool sortModeEnabled READ sortModeEnabled NOTIFY changed)
    Q_PROPERTY(bool runEnabled READ runEnabled NOTIFY changed)
    Q_PROPERTY(QString runText READ runText NOTIFY changed)
    Q_PROPERTY(QString runIcon READ runIcon NOTIFY changed)
    Q_PROPERTY(Rapiko::RunConfirmationDialog *runDialog READ runDialog CONSTANT)

public:
    static inline const QString lastSourceFolderKey = QStringLiteral("last_source_folder");

    // The services may be null (nothing to pick from, nothing remembered). The lister defaults to the
    // real file system.
    RapikoHomeState(QPointer<MessageQueue> messages, const PlatformServices &services,
        QObject *parent = nullptr, std::shared_ptr<const FolderLister> lister = {});
    ~RapikoHomeState() override;

    Bilingual texts() const { return Bilingual(m_isEnglish); }
    bool isEnglish() const { return m_isEnglish; }
    void setEnglish(bool english);
    Q_INVOKABLE QString t(const QString &indonesian, const QString &english) const
    {
        return texts().t(indonesian, english);
    }

    // The fields, read-only from outside.
    const QString &searchText() const { return _searchController; }
    const QString &folderName() const { return _folderNameController; }
    const std::optional<QString> &sourceFolderPath() const { return _sourceFolder; }
    QString sourceFolder() const { return _sourceFolder.value_or(QString()); }
    bool hasSourceFolder() const { return _sourceFolder.has_value(); }
    const QStringList &files() const { return _files; }
    const PathSelection &selectedPaths() const { return _selectedPaths; }
    const QString &fileKind() const { return _fileKind; }
    const QString &fileType() const { return _fileType; }
    const QString &sortMode() const { return _sortMode; }
    bool suppressSearchUpdate() const { return _suppressSearchUpdate; }
    bool isProcessing() const { return _isProcessing; }
    const std::optional<QString> &statusMessage() const { return _statusMessage; }
    const QStringList &searchNames() const { return _searchNames; }

    // Filters, selection and name search.
    const QStringList &_filtered() const;
    QStringList _availableExtensions() const;
    QSet<QString> _searchExtensions() const;
    bool _nameHasMatch(const QString &name) const;
    const QStringList &_missingSearchNames() const;
    static QString _formatSize(qint64 bytes);

    // What the view shows.
    QString statusLine() const;
    ShownFilesModel *shownFiles() const { return m_shownFiles; }
    int shownCount() const { return int(_filtered().size()); }
    int selectedCount() const { return int(_selectedPaths.size()); }
    QString countsLine() const;
    bool allShownSelected() const { return m_allShownSelected; }
    bool selectAllEnabled() const { return !_filtered().isEmpty(); }
    QString selectAllText() const;
    QString selectAllIcon() const;
    QVariantList kindOptions() const;
    QVariantList formatOptions() const;
    QString currentFormat() const;
    QVariantList sortModeOptions() const;
    const QVariantList &searchChips() const { return m_searchChips; }
    QString moreChipsText() const;
    bool hasSearchNames() const { return !_searchNames.isEmpty(); }
    // A large paste, or many names, is being worked out off the interface thread. Filters and chips wait
    // for it; a new edit of the search field replaces it.
    bool isSearching() const { return m_isSearching; }
    bool filtersEnabled() const { return !m_isSearching; }
    QString summaryLine() const;
    QString missingNamesLine() const;
    bool sortModeEnabled() const { return !_isProcessing; }
    bool runEnabled() const { return !_isProcessing && !m_isSearching && !_selectedPaths.isEmpty(); }
    QString runText() const;
    QString runIcon() const;

    // Opens the picker, remembers the choice and scans the folder. The last call to complete wins.
    QCoro::Task<> chooseFolder();
    Q_INVOKABLE void _chooseFolder();
    void _showMessage(const QString &text);

    // The search edits and filters end when their list is worked out: at once for small ones.
    QCoro::Task<> updateSearch(const QString &text);
    QCoro::Task<> removeSearchName(const QString &name);
    QCoro::Task<> setFileKind(const QString &value);
    QCoro::Task<> setFileType(const QString &value);
    Q_INVOKABLE void _updateSearch(const QString &text) { updateSearch(text); }
    Q_INVOKABLE void _removeSearchName(const QString &name) { removeSearchName(name); }
    // The clipboard's text put in place of the field's selection, as an edit. Returns where the cursor
    // goes: after the pasted text.
    Q_INVOKABLE int _pasteIntoSearch(const QString &fieldText, int selectionStart, int selectionEnd);
    Q_INVOKABLE void _toggleSelectAll();
    Q_INVOKABLE void _setSelected(const QString &path, bool selected);
    Q_INVOKABLE void _setFileKind(const QString &value) { setFileKind(value); }
    Q_INVOKABLE void _setFileType(const QString &value) { setFileType(value); }
    Q_INVOKABLE void _setSortMode(const QString &value);
    Q_INVOKABLE void setFolderName(const QString &text);
    // The sort run. Its question goes to the view's dialog unless another confirmation is set; its file
    // operations are the real ones unless others are set. Both stay the caller's to keep alive.
    RunConfirmationDialog *runDialog() const { return m_runDialog; }
    void setRunConfirmation(RunConfirmation *confirmation) { m_confirmation = confirmation; }
    void setFileOperations(std::shared_ptr<FileOperations> operations)
    {
        m_fileOperations = std::move(operations);
    }
    QCoro::Task<> processSelected();
    Q_INVOKABLE void _processSelected() { processSelected(); }
    // The account button: the account side that lives beside this state answers it.
    Q_INVOKABLE void _account() { Q_EMIT accountRequested(); }

Q_SIGNALS:
    // One per state change.
    void changed();
    void accountRequested();

private:
    enum class Derived { Nothing, Selection, Everything };

    // The fields the shown list is worked out from, besides the files.
    struct SearchInputs
    {
        QString fileKind;
        QString fileType;
        QString searchText;
        QStringList searchNames;
    };
    // What is worked out from them.
    struct ShownList
    {
        QStringList shown;
        QStringList missing;
        QVariantList chips;
    };
    static ShownList workOut(const FileCatalog &catalog, const SearchInputs &inputs);
    static SearchInputs withFieldText(
        SearchInputs inputs, const QString &text, const QSet<QString> &extensions);

    SearchInputs searchInputs() const { return { _fileKind, _fileType, _searchController, _searchNames }; }
    // Applies new inputs with their list in one step; an edited field's text is read for names first. Small
    // work is done at once, large work on a worker, where a later edit or folder makes the result void.
    QCoro::Task<> applySearch(SearchInputs next, std::optional<QString> fieldText = std::nullopt);
    void commitSearch(SearchInputs inputs, ShownList list);
    // The one state-change step: works out what the change touched, updates the model, announces it.
    void commit(Derived what);
    void setShownList(ShownList list);
    void recountShownSelected();
    void applyScan(const QString &folder, QStringList files, FileCatalog catalog);
    void clearSearchField();
    void finishRun(SortMode mode, const SortRunOutcome &outcome);
    void failRun(SortMode mode, const QString &description);

    QString _searchController;
    QString _folderNameController;
    std::optional<QString> _sourceFolder;
    QStringList _files;
    PathSelection _selectedPaths;
    QString _fileKind = QStringLiteral("photos");
    QString _fileType = QStringLiteral("all");
    QString _sortMode = QStringLiteral("move");
    bool _suppressSearchUpdate = false;
    bool _isProcessing = false;
    std::optional<QString> _statusMessage;
    QStringList _searchNames;

    bool m_isEnglish = false;
    QPointer<MessageQueue> m_messages;
    PlatformServices m_services;
    std::shared_ptr<const FolderLister> m_lister;
    std::shared_ptr<const FileCatalog> m_catalog = std::make_shared<const FileCatalog>();
    quint64 m_searchGeneration = 0;
    bool m_isSearching = false;
    // Derived in commit(), from the fields above.
    QStringList m_shown;
    QStringList m_missing;
    QVariantList m_searchChips;
    bool m_allShownSelected = false;
    ShownFilesModel *m_shownFiles;
    RunConfirmationDialog *m_runDialog = new RunConfirmationDialog(this);
    RunConfirmation *m_confirmation = m_runDialog;
    std::shared_ptr<FileOperations> m_fileOperations = std::make_shared<FileOperations>();
};

} // namespace Rapiko
