#pragma once

#include <functional>

// From the program's start to its first frame, offscreen: the sign-in card of a user not signed in.
// Returns the number of failed checks.
int runStartBenchmark(const std::function<bool(const char *)> &wanted);
