#include "runconfirmationdialog.h"

#include <QCoro/QCoroFuture>

namespace Rapiko {

namespace {

void settle(QPromise<bool> &promise, bool yes)
{
    promise.addResult(yes);
    promise.finish();
}

} // namespace

RunConfirmationDialog::RunConfirmationDialog(QObject *parent)
    : QObject(parent)
{ }

RunConfirmationDialog::~RunConfirmationDialog()
{
    if (m_pending)
        settle(*m_pending, false);
}

QCoro::Task<bool> RunConfirmationDialog::confirm(RunQuestion question)
{
    if (auto earlier = std::exchange(m_pending, {}))
        settle(*earlier, false);
    m_question = std::move(question);
    // The frame keeps its own share: the answer may come after this object is gone.
    auto pending = std::make_shared<QPromise<bool>>();
    pending->start();
    m_pending = pending;
    Q_EMIT questionChanged();
    co_return co_await pending->future();
}

void RunConfirmationDialog::answer(bool yes)
{
    auto pending = std::exchange(m_pending, {});
    if (!pending)
        return;
    Q_EMIT questionChanged();
    settle(*pending, yes);
}

} // namespace Rapiko
