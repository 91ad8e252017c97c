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
    // The choices to bring the files' unticked edits and other formats along, each with its count;
    // empty when there are none.
    QString sidecarsText = {};
    QString twinsText = {};
    // How the choices are offered.
    bool bringSidecars = true;
    bool bringTwins = false;
};

// Which files to run, and which of their companions come along.
struct RunAnswer
{
    enum Files { No, All, ShownOnly };

    RunAnswer(Files files = No, bool bringSidecars = false, bool bringTwins = false)
        : files(files)
        , bringSidecars(bringSidecars)
        , bringTwins(bringTwins)
    { }

    Files files;
    bool bringSidecars;
    bool bringTwins;
};

// Asks the user whether to start a sort run. Any way of closing the question other than a run button
// answers no.
class RunConfirmation
{
public:
    virtual ~RunConfirmation() = default;
    virtual QCoro::Task<RunAnswer> confirm(RunQuestion question) = 0;
};

} // namespace Rapiko
