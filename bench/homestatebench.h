#pragma once

#include <QString>

#include <functional>

// Figures for the home screen's state on a real folder of 100,000 files: the scan, a keystroke, a paste,
// and the memory of the open window; a folder of 1,000,000 files only when asked. Returns the number of
// failed checks.
int runHomeStateBenchmarks(const std::function<bool(const char *)> &wanted, bool millionAsked);
// Fills the folder with that many empty files named as cameras and exports write them: mixed case, some
// with spaces and non-ASCII letters.
void fillFolder(const QString &path, int count);
