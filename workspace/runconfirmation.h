#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace Rapiko {

// The texts of the question asked before a sort run.
struct RunQuestion
{
    QString title;
    QString body;
    QString cancelText;
    QString confirmText;
};

// Asks the user whether to start a sort run. Any way of closing the question other than the confirm
// button answers no.
class RunConfirmation
{
public:
    virtual ~RunConfirmation() = default;
    virtual QCoro::Task<bool> confirm(RunQuestion question) = 0;
};

} // namespace Rapiko
