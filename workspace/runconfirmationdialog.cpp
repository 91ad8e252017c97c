#include "runconfirmationdialog.h"

#include <QCoro/QCoroFuture>

namespace Rapiko {

namespace {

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
    // The frame keeps its own share: the answer may come after this object is gone.
    auto pending = std::make_shared<QPromise<RunAnswer>>();
    pending->start();
    m_pending = pending;
    Q_EMIT questionChanged();
    co_return co_await pending->future();
}

void RunConfirmationDialog::settleOpen(RunAnswer answer)
{
    auto pending = std::exchange(m_pending, {});
    if (!pending)
        return;
    Q_EMIT questionChanged();
    settle(*pending, answer);
}

} // namespace Rapiko
