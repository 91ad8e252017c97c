#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace Rapiko {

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
    // Some of the files taken are not shown: the counts line warns.
    bool takesHiddenFiles = false;
    // The choices to bring the files' unticked edits and other formats along, each with its count;
    // empty when there are none.
    QString sidecarsText = {};
    QString twinsText = {};
    // The answer Return gives: never one that takes files the list does not show.
    RunAnswer::Files defaultAnswer = RunAnswer::All;
    // How the choices are offered.
    bool bringSidecars = true;
    bool bringTwins = false;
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
