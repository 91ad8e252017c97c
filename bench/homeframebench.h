#pragma once

#include <functional>

// Figures of the home screen as a person feels them: the real window, offscreen, with a folder of 100,000
// files, timed from the input to the next frame that shows its result. Returns the number of failed checks.
int runHomeFrameBenchmarks(const std::function<bool(const char *)> &wanted);
