#pragma once

#include "runconfirmation.h"

#include <QObject>
#include <QPromise>
#include <QQmlEngine>

#include <memory>

namespace Rapiko {

// The app's confirmation: holds the open question for the view's dialog, which answers through answer().
class RunConfirmationDialog : public QObject, public RunConfirmation
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home state owns its confirmation.")

    Q_PROPERTY(bool open READ isOpen NOTIFY questionChanged)
    Q_PROPERTY(QString title READ title NOTIFY questionChanged)
    Q_PROPERTY(QString body READ body NOTIFY questionChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY questionChanged)
    Q_PROPERTY(QString shownOnlyText READ shownOnlyText NOTIFY questionChanged)
    Q_PROPERTY(QString cancelText READ cancelText NOTIFY questionChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY questionChanged)
    Q_PROPERTY(QString sidecarsText READ sidecarsText NOTIFY questionChanged)
    Q_PROPERTY(QString twinsText READ twinsText NOTIFY questionChanged)
    Q_PROPERTY(bool takesHiddenFiles READ takesHiddenFiles NOTIFY questionChanged)
    Q_PROPERTY(Choice defaultChoice READ defaultChoice NOTIFY questionChanged)
    Q_PROPERTY(bool bringSidecars READ bringSidecars WRITE setBringSidecars NOTIFY choicesChanged)
    Q_PROPERTY(bool bringTwins READ bringTwins WRITE setBringTwins NOTIFY choicesChanged)

public:
    // The answers, as the view's buttons give them.
    enum Choice { No = RunAnswer::No, All = RunAnswer::All, ShownOnly = RunAnswer::ShownOnly };
    Q_ENUM(Choice)

    explicit RunConfirmationDialog(QObject *parent);
    // An open question is answered no, so its asker resumes and finds its screen gone.
    ~RunConfirmationDialog() override;

    bool isOpen() const { return m_pending != nullptr; }
    const QString &title() const { return m_question.title; }
    const QString &body() const { return m_question.body; }
    const QString &detail() const { return m_question.detail; }
    const QString &shownOnlyText() const { return m_question.shownOnlyText; }
    const QString &cancelText() const { return m_question.cancelText; }
    const QString &confirmText() const { return m_question.confirmText; }
    bool takesHiddenFiles() const { return m_question.takesHiddenFiles; }
    Choice defaultChoice() const { return Choice(m_question.defaultAnswer); }
    const QString &sidecarsText() const { return m_question.sidecarsText; }
    const QString &twinsText() const { return m_question.twinsText; }
    bool bringSidecars() const { return m_bringSidecars; }
    bool bringTwins() const { return m_bringTwins; }
    void setBringSidecars(bool bring);
    void setBringTwins(bool bring);

    // A question asked while another is open answers the earlier one no.
    QCoro::Task<RunAnswer> confirm(RunQuestion question) override;
    // Answers the open question: all the files or none; nothing when none is open.
    Q_INVOKABLE void answer(bool yes) { settleOpen(yes ? RunAnswer::All : RunAnswer::No); }
    // Answers it with only the files the list shows.
    Q_INVOKABLE void answerShownOnly() { settleOpen(RunAnswer::ShownOnly); }

Q_SIGNALS:
    void questionChanged();
    void choicesChanged();

private:
    void settleOpen(RunAnswer::Files files);

    RunQuestion m_question;
    bool m_bringSidecars = false;
    bool m_bringTwins = false;
    std::shared_ptr<QPromise<RunAnswer>> m_pending;
};

} // namespace Rapiko
