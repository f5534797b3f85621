#pragma once
// Whether the application has been asked to quit. Loops that let pending events run inside a
// handler (a long copy or scan) stop when the user quits meanwhile, though the event loop that
// was told to end has not yet returned.
namespace platform {

// Starts watching for the quit request (call before such a loop) and answers whether it came.
bool ApplicationTerminating();
// Tests forget a quit request they made.
void ResetApplicationTerminatingForTests();

} // namespace platform
