/*
 * Doubles a 500 ms pause once per fruitless attempt in a row and caps it at 30 s, so three such
 * attempts give 4000 ms.
 */
#include "RetryPause.h"

#include <algorithm>

std::chrono::milliseconds RetryPause(int fruitlessAttemptsInARow)
{
    const std::chrono::milliseconds first(500), longest(30000);
    std::chrono::milliseconds pause = first;
    for (int i = 0; i < fruitlessAttemptsInARow && pause < longest; ++i)
        pause *= 2;
    return std::min(pause, longest);
}
