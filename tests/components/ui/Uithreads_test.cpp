/*
 * Runs TUiTimer and TUiThread against the real event loop and checks which thread their handlers
 * run on, when calls start and stop, and that destruction ends a worker in time. By default a
 * handler is called on the GUI thread, so the waiting test has to keep events running for a call
 * to arrive; with SetSyncEvent(false) the worker calls it directly, and counters it touches are
 * atomic and outlive the timer or thread. The parameterised cases hold both timer mechanisms to
 * the same behaviour.
 */
#include "components/ui/Uithreads.h"

#include "support/EventLoop.h"

#include <QCoreApplication>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

using testsupport::Pump;
using testsupport::WaitUntil;

class UiTimerModes : public ::testing::TestWithParam<TUiTimerType> {};

TEST_P(UiTimerModes, TicksOnTheGuiThread)
{
    TUiTimer timer;
    timer.SetTimerType(GetParam());
    timer.SetInterval(2);
    int ticks = 0;
    bool offThread = false;
    // Setting the handler is enough to start the ticks once an interval is set; no call of Loaded
    // is needed.
    timer.SetOnTimer([&](QObject* sender) {
        EXPECT_EQ(sender, &timer);
        offThread |= QThread::currentThread() != qApp->thread();
        ++ticks;
    });
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 5; }));
    EXPECT_FALSE(offThread);
}

TEST_P(UiTimerModes, NoTicksWithoutIntervalOrHandler)
{
    std::atomic<int> ticks = 0;
    TUiTimer noInterval;
    noInterval.SetTimerType(GetParam());
    noInterval.SetInterval(0);
    noInterval.SetOnTimer([&](QObject*) { ++ticks; });
    TUiTimer noHandler;
    noHandler.SetTimerType(GetParam());
    noHandler.SetInterval(1);
    // Loaded forces an update, so the missing handler is what keeps this timer still, not a
    // missing start.
    noHandler.Loaded();
    Pump(50);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(noInterval.Ticking());
    EXPECT_FALSE(noHandler.Ticking());
}

TEST_P(UiTimerModes, DisabledTimerKeepsItsMechanismButRaisesNothing)
{
    TUiTimer timer;
    timer.SetTimerType(GetParam());
    timer.SetInterval(1);
    int ticks = 0;
    timer.SetOnTimer([&](QObject*) { ++ticks; });
    ASSERT_TRUE(WaitUntil([&] { return ticks > 0; }));
    // In ttSystem mode there is no worker, so this pointer and the one compared at the end are
    // both null.
    const TUiTimerThread* thread = timer.TimerThread();
    timer.SetEnabled(false);
    EXPECT_TRUE(timer.Ticking());
    // A tick already on its way when the timer was disabled may still arrive, so it is let through
    // before the count is taken.
    Pump(5);
    const int frozen = ticks;
    Pump(30);
    EXPECT_EQ(ticks, frozen);
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return ticks > frozen; }));
    EXPECT_EQ(timer.TimerThread(), thread) << "one thread across disable and enable";
}

TEST_P(UiTimerModes, FailingHandlerDoesNotStopTheTicks)
{
    TUiTimer timer;
    timer.SetTimerType(GetParam());
    timer.SetInterval(1);
    int ticks = 0;
    timer.SetOnTimer([&](QObject*) {
        ++ticks;
        // The exception must not escape into the event loop or end the ticking; the second and
        // third tick prove that.
        throw std::runtime_error("handler failed");
    });
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
}

TEST_P(UiTimerModes, HandlerMayDestroyItsTimer)
{
    auto timer = std::make_unique<TUiTimer>();
    timer->SetTimerType(GetParam());
    timer->SetInterval(1);
    // The timer and the handler it holds are destroyed from inside the handler's own call, so
    // nothing of the timer may be used once that call returns.
    timer->SetOnTimer([&](QObject*) { timer.reset(); });
    EXPECT_TRUE(WaitUntil([&] { return !timer; }));
}

INSTANTIATE_TEST_SUITE_P(Both, UiTimerModes, ::testing::Values(ttThread, ttSystem));

TEST(UiTimer, NothingExistsBeforeTheFirstUpdate)
{
    TUiTimer timer;
    EXPECT_FALSE(timer.TimerCreated());
    EXPECT_EQ(timer.TimerThread(), nullptr);
    // Loaded creates the mechanism even without a handler, and a default timer gets a worker
    // thread.
    timer.Loaded();
    EXPECT_TRUE(timer.TimerCreated());
    EXPECT_NE(timer.TimerThread(), nullptr);
}

TEST(UiTimer, ChangingTheTypeReplacesTheMechanism)
{
    TUiTimer timer;
    timer.SetInterval(1);
    int ticks = 0;
    timer.SetOnTimer([&](QObject*) { ++ticks; });
    ASSERT_NE(timer.TimerThread(), nullptr);
    timer.SetTimerType(ttSystem);
    EXPECT_EQ(timer.TimerThread(), nullptr);
    EXPECT_TRUE(timer.Ticking());
    // Ticks counted before the switch are discarded, so two new ones are needed after it.
    ticks = 0;
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 2; }));
}

TEST(UiTimer, UnsynchronisedTicksRunOnTheWorker)
{
    // Declared before the timer, so the worker that writes it has stopped before it goes.
    std::atomic<int> offThread = 0;
    TUiTimer timer;
    timer.SetSyncEvent(false);
    timer.SetInterval(1);
    timer.SetOnTimer([&](QObject*) {
        // Ticks on the GUI thread are not counted, so the wait can only succeed through calls made
        // on the worker.
        if (QThread::currentThread() != qApp->thread())
            ++offThread;
    });
    EXPECT_TRUE(WaitUntil([&] { return offThread >= 3; }));
}

// Start and stop a thread-mode timer many times, also while its hand-off waits on a GUI
// thread that is busy: every stop returns promptly, every thread ends.
TEST(UiTimer, StartStopLoopNeverHangs)
{
    for (int i = 0; i < 300; ++i) {
        std::atomic<int> ticks = 0; // outlives the timer's worker
        TUiTimer timer;
        // Every third round (0, 3, 6 and so on) calls the handler on the worker; the others hand
        // ticks over to the GUI thread.
        timer.SetSyncEvent(i % 3 != 0);
        timer.SetInterval(1 + i % 2);
        timer.SetOnTimer([&](QObject*) { ++ticks; });
        // One round in ten waits for a first tick; the others go on at once, so destruction also
        // meets workers that have barely started.
        if (i % 10 == 0)
            WaitUntil([&] { return ticks > 0; });
        if (i % 4 == 1) {
            timer.SetEnabled(false);
            // The interval changes while the timer is disabled, so enabling it again has to pick
            // up the new value.
            timer.SetInterval(3);
            timer.SetEnabled(true);
        }
    }
    QCoreApplication::processEvents(); // stale hand-offs are dropped
    // There is no value to compare: reaching this point means that no stop hung.
    SUCCEED();
}

TEST(UiThread, RunsItsHandlerOverAndOverWhileEnabled)
{
    TUiThread thread;
    int calls = 0;
    // No interval and no SetEnabled call are needed: a new thread is enabled and starts repeating
    // once it has a handler.
    thread.SetOnExecute([&](QObject* sender) {
        EXPECT_EQ(sender, &thread);
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        ++calls;
    });
    EXPECT_TRUE(WaitUntil([&] { return calls >= 10; }));
    thread.SetEnabled(false);
    Pump(5);
    const int frozen = calls;
    Pump(20);
    EXPECT_EQ(calls, frozen);
}

TEST(UiThread, DestroyedWhileRunningUnsynchronised)
{
    for (int i = 0; i < 50; ++i) {
        std::atomic<int> calls = 0; // outlives the worker that counts it
        TUiThread thread;
        thread.SetSyncEvent(false);
        thread.SetOnExecute([&](QObject*) { ++calls; });
        // Waiting for a first call makes sure the destructor meets a running loop, and 50 rounds
        // vary the moment at which it does.
        WaitUntil([&] { return calls > 0; });
    }
    SUCCEED();
}

} // namespace
