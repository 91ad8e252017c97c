#pragma once

#include <functional>
#include <vector>

// One figure's runs and how it is printed: the median with the spread (the fastest and slowest run)
// beside it, so that a noisy run shows as one.
struct Runs
{
    std::vector<double> values;

    void add(double value) { values.push_back(value); }
    double median() const;
    double min() const;
    double max() const;
};

// Milliseconds of each of `count` runs of the work.
Runs timedRuns(int count, const std::function<void()> &work);
double millisecondsOf(const std::function<void()> &work);

// NAME: MEDIAN UNIT [MIN..MAX]
void printFigure(const char *name, const Runs &runs, const char *unit = "ms");
// NAME: MEDIAN UNIT [MIN..MAX] (baseline MEDIAN UNIT [MIN..MAX], ratio R)
void printAgainst(const char *name, const Runs &runs, const Runs &baseline, const char *unit = "ms",
    const char *what = "baseline");
// NAME: MEDIAN UNIT [MIN..MAX] (goal VALUE UNIT, ratio R)
void printAgainstGoal(
    const char *name, const Runs &runs, double goal, const char *unit = "ms", const char *what = "goal");
