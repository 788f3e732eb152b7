// What the Wine runner's test runs in place of a test program: one that crashes.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int Crash()
{
    std::puts("about to crash");
    std::fflush(stdout);
    volatile int* nowhere = nullptr;
    return *nowhere;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "crash")
        return Crash();
    std::puts("usage: wine_runner_probe crash");
    return 2;
}
