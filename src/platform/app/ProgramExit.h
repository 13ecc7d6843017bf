#pragma once

#include <functional>

// "The program ends at once": runs the registered last steps (closing the database)
// and ends the process immediately, also before the event loop runs.
// No window's closing steps run.
namespace ProgramExit {

// A step to run before the process ends (the database registers its close here).
void setLastStep(std::function<void()> step);

[[noreturn]] void endNow(int exitCode = 0);

} // namespace ProgramExit
