#pragma once
// The short warning sound with which controls refuse a keystroke or a step. Controls show no
// message for that; they only beep. Tests read how many beeps were given instead of listening.
namespace platform {

void MessageBeep(unsigned type = 0);
// Beeps given since the program started (a test takes the difference around an action).
int MessageBeepCount();

} // namespace platform
