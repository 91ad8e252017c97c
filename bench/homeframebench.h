#pragma once

#include <functional>

#include <QString>

// Figures of the home screen as a person feels them: the real window, offscreen, with a folder of `files`
// files (made here when `folder` is empty), timed from the input to the next frame that shows its result.
// `size` names the figures ("100k"). Returns the number of failed checks.
int runHomeFrameBenchmarks(
    const std::function<bool(const char *)> &wanted, const char *size, const QString &folder, int files);
