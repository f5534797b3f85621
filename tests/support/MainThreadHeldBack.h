#pragma once
// How long a loaded machine held the program's main thread back: ready to run, due to run, and
// not run because other work had the processors. A wait that the link ends on a tick of that
// thread ends that much later through no fault of the link, and a test that holds the wait to its
// bound (WaitBound.h) allows that time, measured, beside the fixed late ticks.
//
// The kernel counts it: the thread's run delay, the time it spent ready and waiting for a
// processor (the second figure of its schedstat). Work the thread does itself (the link's
// handlers, a test's own long step) is no part of it, nor is a sleep in a system call (a link
// that blocks the thread on its line): neither is ever excused. The figure is read at every
// wake of the main thread's event dispatcher, before and after it blocks, whichever loop runs it
// (WaitUntil and Pump, a modal window's own), and what the thread was held back between two
// readings is placed just before the later one: a thread woken from its sleep or its poll waits
// for a processor there, and reads the figure as soon as it runs. Readings less than 0.1 ms
// apart in held-back time are kept together; the last quarter million stretches are kept, a
// minute and more of a machine loaded to the full, hours of an idle one.
//
// A loaded machine also keeps the thread asleep in the event loop's own poll: a terminal in it
// (the serial port, a pseudo-terminal in the tests) makes the kernel pass on the bytes its worker
// holds before the poll can tell whether any are there, and that worker waits for a processor as
// any thread does, for a second and more on a machine loaded to the full. The thread is then
// neither running nor ready, and its run delay does not show it. Where the main thread's loop is
// GLib's (Qt's on Linux), each poll is timed, and what it took past its own time limit, less the
// run delay meanwhile, is counted with the time held back. A poll's own wait up to its limit (an
// idle loop, a link whose tick stood still) is never counted, nor is a sleep outside the poll.
//
// Where the kernel keeps no such count, nothing is measured: every figure is 0, and the fixed
// allowances stand alone, as before.
#include <QtGlobal>

namespace testsupport {

// Starts noting on the calling thread, the one the application object runs on: the test main
// calls it once that object is made. Idempotent.
void StartNotingMainThreadHeldBack();

// The time the machine held the main thread back within [fromNs, toNs] (LinkClockNs), as noted
// up to now, the time the kernel kept it in the event loop's poll included; called on that
// thread. 0 where nothing was noted.
qint64 MainThreadHeldBackNs(qint64 fromNs, qint64 toNs);

} // namespace testsupport
