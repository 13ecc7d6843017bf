#include "ProgramExit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace ProgramExit {

namespace {
std::function<void()> g_lastStep;
std::atomic<bool> g_ending{false};
}

void setLastStep(std::function<void()> step)
{
    g_lastStep = std::move(step);
}

void endNow(int exitCode)
{
    // A second call (the last step itself ending the program, or another thread) skips
    // the step: it runs once at most, and the process still ends.
    if (!g_ending.exchange(true)) {
        std::function<void()> step = std::move(g_lastStep);
        g_lastStep = nullptr;
        if (step) {
            try {
                step();
            } catch (...) {
                // The program ends anyway; nothing is left to report to.
            }
        }
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace ProgramExit
