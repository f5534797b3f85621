#pragma once

namespace platform {

// The length of one reply-timer tick in milliseconds (10). The link's tick limits count ticks
// of this length, so that a limit keeps its meaning on the serial line. Tests may shorten it.
int LinkTickMs();
void SetLinkTickMsForTests(int ms); // 0 or less restores the default

} // namespace platform
