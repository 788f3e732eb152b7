#pragma once
#include <chrono>

// The pause before the next download attempt: 500 ms after an attempt that brought bytes, doubling
// with each attempt in a row that brought none, at most 30 s, so that a server that is down is not
// hammered while a slow one is not slowed further.
std::chrono::milliseconds RetryPause(int fruitlessAttemptsInARow);
