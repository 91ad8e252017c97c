/*
 * Times work with QElapsedTimer in milliseconds, keeps the samples in Runs, and prints each figure
 * as a single line on stdout: the median and unit, the fastest and slowest run, and the run count.
 * The comparing printers also divide the median by a baseline's median or by a fixed goal.
 */
#include "figures.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <string>

double Runs::median() const
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // The sort works on a copy, so the order of values is kept. With an even count this takes the
    // upper of the two middle values: for four samples it returns index 2, the third smallest.
    // With no samples it returns 0.
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
}

double Runs::min() const
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double Runs::max() const
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

Runs timedRuns(int count, const std::function<void()> &work)
{
    Runs runs;
    for (int i = 0; i < count; ++i)
        runs.add(millisecondsOf(work));
    return runs;
}

namespace {

std::string described(const Runs &runs, const char *unit)
{
    // snprintf cuts any longer text to fit the 128 bytes and always ends it with a null.
    char text[128];
    std::snprintf(text, sizeof text, "%.3f %s [%.3f..%.3f, %zu runs]", runs.median(), unit, runs.min(),
        runs.max(), runs.values.size());
    return text;
}

} // namespace

void printFigure(const char *name, const Runs &runs, const char *unit)
{
    std::printf("%s: %s\n", name, described(runs, unit).c_str());
    // The line is flushed at once, so each figure appears as soon as it is measured, even when
    // stdout is not a terminal.
    std::fflush(stdout);
}

void printAgainst(
    const char *name, const Runs &runs, const Runs &baseline, const char *unit, const char *what)
{
    std::printf("%s: %s (%s %s, ratio %.5f)\n", name, described(runs, unit).c_str(), what,
        described(baseline, unit).c_str(), runs.median() / baseline.median());
    std::fflush(stdout);
}

void printAgainstGoal(const char *name, const Runs &runs, double goal, const char *unit, const char *what)
{
    std::printf("%s: %s (%s %.3f %s, ratio %.5f)\n", name, described(runs, unit).c_str(), what, goal, unit,
        runs.median() / goal);
    std::fflush(stdout);
}
