#pragma once

#include "homeservices.h"
#include "sortrun.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>

namespace Rapiko {

class FileSelection;
class NameSearch;
class SourceFolder;

// The run: move or copy, the new folder's name, the question, the run off the interface thread and the
// status line that tells how it went.
class SortRunner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home builds its run.")

    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions NOTIFY modeOptionsChanged)
    Q_PROPERTY(bool modeEnabled READ modeEnabled NOTIFY isProcessingChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderNameChanged)
    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY isProcessingChanged)
    Q_PROPERTY(bool runEnabled READ runEnabled NOTIFY runEnabledChanged)
    Q_PROPERTY(QString runText READ runText NOTIFY runLabelChanged)
    Q_PROPERTY(QString runIcon READ runIcon NOTIFY runLabelChanged)
    // Every label the run button can show in this language, so the view can keep one width for all.
    Q_PROPERTY(QStringList runTextChoices READ runTextChoices NOTIFY runLabelChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY statusLineChanged)

public:
    enum Mode { Move, Copy };
    Q_ENUM(Mode)

    SortRunner(const HomeServices &services, const SourceFolder &folder, const FileSelection &selection,
        const NameSearch &search, QObject *parent);

    Mode mode() const { return m_mode; }
    QVariantList modeOptions() const;
    bool modeEnabled() const { return !m_isProcessing; }
    const QString &folderName() const { return m_folderName; }
    bool isProcessing() const { return m_isProcessing; }
    bool runEnabled() const;
    QString runText() const;
    QStringList runTextChoices() const;
    QString runIcon() const;
    const QString &statusLine() const { return m_statusLine; }

    Q_INVOKABLE void setMode(Rapiko::SortRunner::Mode mode);
    Q_INVOKABLE void setFolderName(const QString &name);
    // Checks the name and the folder, asks, then places the ticked files one by one off the interface
    // thread. Later ticks, filters or another folder do not change what a run handles.
    QCoro::Task<> processSelected();
    Q_INVOKABLE QCoro::QmlTask run() { return processSelected(); }

    // A folder was opened: its count in the status line, no folder name.
    void folderOpened(qsizetype fileCount);

Q_SIGNALS:
    void modeChanged();
    void modeOptionsChanged();
    void folderNameChanged();
    void isProcessingChanged();
    void runEnabledChanged();
    void runLabelChanged();
    void statusLineChanged();
    // A run ended having placed these files (their source paths).
    void finished(Rapiko::SortRunner::Mode mode, const QStringList &placed);

private:
    void setProcessing(bool processing);
    void setStatusLine(QString line);
    void finish(Mode mode, const SortRunOutcome &outcome);
    void fail(Mode mode, const QString &description);
    void showMessage(const QString &text);
    QString t(const QString &indonesian, const QString &english) const;
    QString runLabel(Mode mode, bool processing) const;

    HomeServices m_services;
    const SourceFolder &m_folder;
    const FileSelection &m_selection;
    const NameSearch &m_search;
    Mode m_mode = Move;
    QString m_folderName;
    bool m_isProcessing = false;
    QString m_statusLine;
};

} // namespace Rapiko
