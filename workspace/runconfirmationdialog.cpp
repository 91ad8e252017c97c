/*
 * Keeps at most one open question as a shared promise that the view settles through answer() or
 * answerShownOnly(). confirm() starts the promise and awaits its future. A newer question or the
 * destructor settles the earlier one with No. settleOpen() clears the pending share before it
 * emits and settles, so isOpen reads false by then.
 */
#include "runconfirmationdialog.h"

#include <QCoro/QCoroFuture>

namespace Rapiko {

namespace {

// Adds the single answer, then finishes, which resumes the awaiting confirm().
void settle(QPromise<RunAnswer> &promise, RunAnswer answer)
{
    promise.addResult(answer);
    promise.finish();
}

} // namespace

RunConfirmationDialog::RunConfirmationDialog(QObject *parent)
    : QObject(parent)
{ }

RunConfirmationDialog::~RunConfirmationDialog()
{
    if (m_pending)
        settle(*m_pending, RunAnswer::No);
}

QCoro::Task<RunAnswer> RunConfirmationDialog::confirm(RunQuestion question)
{
    if (auto earlier = std::exchange(m_pending, {}))
        settle(*earlier, RunAnswer::No);
    m_question = std::move(question);
    // Each question starts from its own offered choices, not the last answer's ticks.
    m_bringSidecars = m_question.bringSidecars;
    m_bringTwins = m_question.bringTwins;
    Q_EMIT choicesChanged();
    // The frame keeps its own share: the answer may come after this object is gone.
    auto pending = std::make_shared<QPromise<RunAnswer>>();
    pending->start();
    m_pending = pending;
    Q_EMIT questionChanged();
    co_return co_await pending->future();
}

void RunConfirmationDialog::setBringSidecars(bool bring)
{
    // std::exchange returns the old value, so the signal fires only on a real change.
    if (std::exchange(m_bringSidecars, bring) != bring)
        Q_EMIT choicesChanged();
}

void RunConfirmationDialog::setBringTwins(bool bring)
{
    if (std::exchange(m_bringTwins, bring) != bring)
        Q_EMIT choicesChanged();
}

void RunConfirmationDialog::settleOpen(RunAnswer::Files files)
{
    // Taking the share first makes a second answer to one question do nothing.
    auto pending = std::exchange(m_pending, {});
    if (!pending)
        return;
    Q_EMIT questionChanged();
    // Only a choice that was offered is taken.
    settle(*pending,
        RunAnswer(files, m_bringSidecars && !m_question.sidecarsText.isEmpty(),
            m_bringTwins && !m_question.twinsText.isEmpty()));
}

} // namespace Rapiko
