#pragma once

#include "homeservices.h"
#include "searchwork.h"
#include "shownfilesmodel.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <optional>

namespace Rapiko {

class PathSelection;

// The search field and the filters: kind, format, typed text or pasted names, and the shown files they
// leave. Small edits are worked out at once; a large paste, or many names, on a worker, where a later
// edit or another folder makes the result void.
class NameSearch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home builds its search.")

    Q_PROPERTY(Kind kind READ kind NOTIFY kindChanged)
    Q_PROPERTY(QVariantList kindOptions READ kindOptions NOTIFY kindOptionsChanged)
    Q_PROPERTY(QString fileType READ fileType NOTIFY formatChanged)
    Q_PROPERTY(QString currentFormat READ currentFormat NOTIFY formatChanged)
    Q_PROPERTY(QVariantList formatOptions READ formatOptions NOTIFY formatChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY namesChanged)
    Q_PROPERTY(bool hasNames READ hasNames NOTIFY namesChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    Q_PROPERTY(QString moreChipsText READ moreChipsText NOTIFY chipsChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    Q_PROPERTY(bool filtersEnabled READ filtersEnabled NOTIFY isSearchingChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY summaryChanged)
    Q_PROPERTY(QString hiddenByFormatText READ hiddenByFormatText NOTIFY summaryChanged)
    Q_PROPERTY(QString missingNamesLine READ missingNamesLine NOTIFY summaryChanged)
    Q_PROPERTY(Rapiko::ShownFilesModel *shownFiles READ shownFiles CONSTANT)
    Q_PROPERTY(Match match READ match NOTIFY matchChanged)
    Q_PROPERTY(QVariantList matchOptions READ matchOptions NOTIFY matchOptionsChanged)
    Q_PROPERTY(bool offersMatchChoice READ offersMatchChoice NOTIFY summaryChanged)
    Q_PROPERTY(QString textSuggestionLine READ textSuggestionLine NOTIFY suggestionsChanged)
    Q_PROPERTY(QString useSuggestionsText READ useSuggestionsText NOTIFY suggestionsChanged)
    Q_PROPERTY(int readAsCount READ readAsCount NOTIFY readAsChanged)
    Q_PROPERTY(QString readAsText READ readAsText NOTIFY readAsChanged)

public:
    enum Kind { Photos, Documents, All };
    Q_ENUM(Kind)
    // Best: each name's most precise matches; Contains and Exact are chosen on top.
    enum Match { Best, Contains, Exact };
    Q_ENUM(Match)

    // The ticks are read by the shown model's rows.
    NameSearch(const HomeServices &services, const PathSelection &selection, QObject *parent);
    ~NameSearch() override;

    Kind kind() const { return Kind(m_inputs.kind); }
    QVariantList kindOptions() const;
    const QString &fileType() const { return m_inputs.fileType; }
    QString currentFormat() const;
    QVariantList formatOptions() const;
    const QString &text() const { return m_inputs.text; }
    const QStringList &names() const { return m_inputs.names; }
    bool hasNames() const { return !m_inputs.names.isEmpty(); }
    const QVariantList &chips() const { return m_outcome.chips; }
    QString moreChipsText() const;
    bool isSearching() const { return m_isSearching; }
    bool filtersEnabled() const { return !m_isSearching; }
    const QStringList &shown() const { return m_outcome.shown; }
    int shownCount() const { return int(m_outcome.shown.size()); }
    const QStringList &missingNames() const { return m_outcome.missing; }
    // Names whose only files this screen moved out of the folder.
    const QStringList &movedNames() const { return m_outcome.moved; }
    QString summaryLine() const;
    // How many files the names find that the chosen format hides; empty when none.
    QString hiddenByFormatText() const;
    QString missingNamesLine() const;
    ShownFilesModel *shownFiles() const { return m_shownFiles; }
    Match match() const { return Match(m_inputs.match); }
    QVariantList matchOptions() const;
    // While names are pasted, when matching another way shows other files, or once one is chosen.
    bool offersMatchChoice() const;
    const QStringList &textSuggestions() const { return m_outcome.textSuggestions; }
    QString textSuggestionLine() const;
    QString useSuggestionsText() const;
    // Names read through certain suggestions, which took their place at once: how many, and those pasted.
    int readAsCount() const { return m_readAs.isEmpty() ? 0 : int(m_inputs.names.size()); }
    const QStringList &pastedNames() const { return m_readAs; }
    // "Read as 6 file names" while a paste is read as its suggestions; empty otherwise.
    QString readAsText() const;

    // The edits end when their list is worked out: at once for small ones. Kind and format wait while a
    // search is worked out (the view disables them).
    QCoro::Task<> setFieldText(QString text);
    QCoro::Task<> removeName(QString name);
    QCoro::Task<> setKind(Kind kind);
    QCoro::Task<> setFileType(QString fileType);
    Q_INVOKABLE QCoro::QmlTask edit(const QString &text) { return setFieldText(text); }
    Q_INVOKABLE QCoro::QmlTask remove(const QString &name) { return removeName(name); }
    Q_INVOKABLE QCoro::QmlTask chooseKind(Rapiko::NameSearch::Kind kind) { return setKind(kind); }
    Q_INVOKABLE QCoro::QmlTask chooseFileType(const QString &fileType) { return setFileType(fileType); }
    Q_INVOKABLE QCoro::QmlTask showAllFormats() { return setFileType(allFileTypes.toString()); }
    // Suggestions: the names a text without a separator holds become chips as a paste of them would; a
    // name's suggested names take its place, or every name's at once.
    QCoro::Task<> useTextSuggestions();
    QCoro::Task<> useSuggestions(std::optional<QString> name = std::nullopt);
    QCoro::Task<> setMatch(Match match);
    Q_INVOKABLE QCoro::QmlTask findSuggestedNames() { return useTextSuggestions(); }
    Q_INVOKABLE QCoro::QmlTask useSuggestion(const QString &name) { return useSuggestions(name); }
    Q_INVOKABLE QCoro::QmlTask useAllSuggestions() { return useSuggestions(); }
    Q_INVOKABLE QCoro::QmlTask chooseMatch(Rapiko::NameSearch::Match match) { return setMatch(match); }
    // The names as pasted again, in place of the suggestions that took their place; not read again.
    QCoro::Task<> undoReadAs();
    Q_INVOKABLE QCoro::QmlTask undoReading() { return undoReadAs(); }
    // Plain lines on the clipboard, to answer whoever sent the list.
    Q_INVOKABLE void copyMissingNames();
    Q_INVOKABLE void copyFoundNames();
    // The clipboard's text in place of the field's selection, as an edit. Returns where the cursor goes.
    Q_INVOKABLE int paste(const QString &fieldText, int selectionStart, int selectionEnd);

    // Another folder: no names, an empty field, the list of its files; kind and format stay.
    void reset(std::shared_ptr<const FileCatalog> catalog);
    // The same folder with fewer files: the list worked out again (a search under way does so itself
    // when it lands).
    void refresh(std::shared_ptr<const FileCatalog> catalog);
    // These files of the folder were moved out by a run: names that only they match are not missing.
    void filesMovedAway(const QStringList &paths);

Q_SIGNALS:
    void kindChanged();
    void kindOptionsChanged();
    void formatChanged();
    void textChanged();
    void namesChanged();
    void chipsChanged();
    void isSearchingChanged();
    void shownChanged();
    void summaryChanged();
    void matchChanged();
    void matchOptionsChanged();
    void suggestionsChanged();
    void readAsChanged();

private:
    // Applies new inputs with their list in one step; an edited field's text is read for names first.
    QCoro::Task<> apply(SearchInputs next, std::optional<QString> fieldText = std::nullopt);
    void commit(SearchInputs inputs, SearchOutcome outcome);
    // What the names without a match most likely meant, and whether whole names would change the list:
    // on a worker once the list is shown.
    QCoro::Task<> suggestForMissing(quint64 generation);
    void setSearching(bool searching);
    void setReadAs(QStringList pasted);

    HomeServices m_services;
    std::shared_ptr<const FileCatalog> m_catalog = std::make_shared<const FileCatalog>();
    // Every file moved out of this folder since it was opened.
    std::shared_ptr<const FileCatalog> m_movedAway = std::make_shared<const FileCatalog>();
    SearchInputs m_inputs;
    SearchOutcome m_outcome;
    quint64 m_generation = 0;
    // The names as pasted while certain suggestions stand in their place, and names whose reading was undone.
    QStringList m_readAs;
    QStringList m_keptAsPasted;
    bool m_readingSuggestions = false;
    bool m_isSearching = false;
    ShownFilesModel *m_shownFiles;
};

} // namespace Rapiko
