#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace Rapiko {

// The texts of the question asked before a sort run.
struct RunQuestion
{
    QString title;
    QString body;
    // How many files the run takes, and how many of them the list does not show.
    QString detail;
    QString cancelText;
    QString confirmText;
    // The choice to take only the shown files; empty when every file taken is shown.
    QString shownOnlyText;
};

enum class RunAnswer { No, All, ShownOnly };

// Asks the user whether to start a sort run. Any way of closing the question other than a run button
// answers no.
class RunConfirmation
{
public:
    virtual ~RunConfirmation() = default;
    virtual QCoro::Task<RunAnswer> confirm(RunQuestion question) = 0;
};

} // namespace Rapiko
