#pragma once

#include <functional>

// The record windows' beep, for a key or command that may not act now. One function
// makes the sound; tests replace it to count the beeps.
namespace Beep {

void suona();

// Replaces what suona() does; an empty function puts back the system beep.
void impostaSuoneria(std::function<void()> suoneria);

} // namespace Beep
