/*
 * Tests the service that calls registered receivers and procedures at a steady rate. An entry's
 * code decides when it is due: small codes toggle with the tick counter, larger values are
 * intervals in milliseconds, and one code follows the wall clock by the second. Entries, counter
 * and tick source are shared by the whole process, so the fixture resets them and puts in a clock
 * moved by hand. The tests at the end use the real clock and event loop, and check when the source
 * runs and when it rests.
 */
#include "components/gauges/base/_gaflash.h"

#include "platform/DialogService.h"
#include "support/EventLoop.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// WParam is the tick counter. LParam is the on/off phase for toggle codes and the lateness in
// milliseconds for intervals.
struct Receiver : TGaFlashReceiver {
    std::vector<std::pair<quint32, qint64>> Got;
    bool Throw = false;
    void WMFlash(quint32 WParam, qint64 LParam) override
    {
        // Recorded before the throw, so calls that fail are counted too.
        Got.emplace_back(WParam, LParam);
        if (Throw)
            throw std::runtime_error("receiver failed");
    }
};

// Global because RecordProc() is a plain function with no object of its own to record into;
// SetUp() empties it.
std::vector<std::pair<int, int>> ProcCalls;
void RecordProc(int Count, int Param)
{
    ProcCalls.emplace_back(Count, Param);
}

class FlashService : public ::testing::Test {
protected:
    TGaManualFlashClock Clock;
    void SetUp() override
    {
        SetFlashClockForTests(&Clock);
        ClearFlashList();
        // Clearing the list leaves the tick source in place, so it is freed separately; the next
        // registration then creates one under the manual clock.
        FreeFlashTimer();
        SetFlashCounterForTests(0);
        ProcCalls.clear();
    }
    void TearDown() override
    {
        // Receivers are locals of the test body and already gone, so their entries must go before
        // anything ticks again. The clock is withdrawn last, before it is destroyed with the
        // fixture.
        ClearFlashList();
        SetFlashClockForTests(nullptr);
    }
    void Step(int ticks = 1, int ms = 16) { StepFlashForTests(Clock, ticks, ms); }
};

TEST_F(FlashService, RegisteringTwiceUpdatesTheOneEntry)
{
    Receiver r;
    AddControl(&r, 5);
    AddControl(&r, 3);
    EXPECT_EQ(FlashListCount(), 1);
    EXPECT_EQ(FlashCodeOf(&r), 3);
    ASSERT_NE(FlashTimer(), nullptr);
    EXPECT_FALSE(FlashTimer()->Ticking()) << "a manual clock keeps the QTimer stopped";
}

TEST_F(FlashService, ToggleCodeAlternatesEvery2PowCodeTicks)
{
    Receiver r;
    AddControl(&r, 5);
    // Code 5 means 2^5 = 32 ticks, so 128 ticks give calls at 32, 64, 96 and 128. The phase is bit
    // 5 of the counter: 32 gives 1, 64 gives 0.
    Step(32 * 4);
    ASSERT_EQ(r.Got.size(), 4u);
    const qint64 expected[] = {1, 0, 1, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.Got[i].first, quint32(32 * (i + 1)));
        EXPECT_EQ(r.Got[i].second, expected[i]);
    }
}

TEST_F(FlashService, EveryToggleCodeHasItsPeriod)
{
    for (qint64 code = 2; code <= 6; ++code) {
        ClearFlashList();
        SetFlashCounterForTests(0);
        Receiver r;
        AddControl(&r, code);
        Step(int(qint64(1) << code) * 6);
        EXPECT_EQ(r.Got.size(), 6u) << "code " << code;
        // The receiver ends with this round of the loop, so it has to leave the list first.
        DelControl(&r);
    }
}

TEST_F(FlashService, SecondCodeFiresOncePerWallClockSecond)
{
    AddProc(RecordProc, FlashCodeSecond);
    Step(62); // 992 ms: not yet
    EXPECT_TRUE(ProcCalls.empty());
    Step(1); // 1008 ms
    ASSERT_EQ(ProcCalls.size(), 1u);
    EXPECT_EQ(ProcCalls[0].second, 0);
    // 126 ticks of 16 ms make 2016 ms, just past the second mark at 2000 ms.
    Step(63);
    EXPECT_EQ(ProcCalls.size(), 2u);
}

TEST_F(FlashService, WallClockJumpsResynchroniseTheSecondMark)
{
    AddProc(RecordProc, FlashCodeSecond);
    Clock.Wall += 3600 * 1000; // set forward an hour
    Step(5);
    EXPECT_EQ(ProcCalls.size(), 1u) << "one event, not one per tick until caught up";
    ProcCalls.clear();
    Clock.Wall -= 2 * 3600 * 1000; // set back two hours
    // 130 ticks are 2080 ms, enough for two events. Waiting for the old mark would have meant two
    // hours of silence.
    Step(130);
    EXPECT_EQ(ProcCalls.size(), 2u) << "still about once a second";
}

TEST_F(FlashService, IntervalEntryCompensatesLateness)
{
    Receiver r;
    AddControl(&r, 100); // due at +100
    Clock.Advance(130);
    // The call at 130 ms reports 30 as its lateness, and the next is due at 200 ms, not 230, so
    // delays do not add up: nothing at 199, then a call at 200 that is on time.
    FlashTimer()->Timer(); // 30 ms late
    ASSERT_EQ(r.Got.size(), 1u);
    EXPECT_EQ(r.Got[0].second, 30);
    Clock.Advance(69);
    FlashTimer()->Timer();
    EXPECT_EQ(r.Got.size(), 1u) << "next due 70 ms after the late tick";
    Clock.Advance(1);
    FlashTimer()->Timer();
    EXPECT_EQ(r.Got.size(), 2u);
    EXPECT_EQ(r.Got[1].second, 0);
}

TEST_F(FlashService, LatenessAboveOneSecondIsReportedAsZero)
{
    Receiver r;
    AddControl(&r, 100);
    // At 1600 ms the entry is 1500 ms late. It reports 0 and counts afresh from here: nothing at
    // 1699 ms, the next call at 1700 ms.
    Clock.Advance(100 + 1500);
    FlashTimer()->Timer();
    ASSERT_EQ(r.Got.size(), 1u);
    EXPECT_EQ(r.Got[0].second, 0);
    Clock.Advance(99);
    FlashTimer()->Timer();
    EXPECT_EQ(r.Got.size(), 1u);
    Clock.Advance(1);
    FlashTimer()->Timer();
    EXPECT_EQ(r.Got.size(), 2u);
}

TEST_F(FlashService, TickCounterWrapsAndTogglesGoOn)
{
    Receiver r;
    // Sixteen ticks below the 32-bit limit: of 64 ticks the first 16 lead to zero and 48 remain on
    // the counter. Code 2 still fires on every fourth tick, 16 times.
    SetFlashCounterForTests(0xFFFFFFF0u);
    AddControl(&r, 2);
    Step(64);
    EXPECT_EQ(r.Got.size(), 16u);
    EXPECT_LT(FlashCounter(), 64u);
}

TEST_F(FlashService, FailingReceiverDoesNotStopTheOthers)
{
    Receiver bad, good;
    bad.Throw = true;
    // The failing receiver is registered first, so its exception comes before the other's turn. It
    // also stays registered and is called again on tick 8.
    AddControl(&bad, 2);
    AddControl(&good, 2);
    Step(8);
    EXPECT_EQ(bad.Got.size(), 2u);
    EXPECT_EQ(good.Got.size(), 2u);
}

TEST_F(FlashService, RemovingTheLastEntryKeepsTheTickSource)
{
    Receiver r;
    AddControl(&r, 5);
    TGaFlashTimer* source = FlashTimer();
    DelControl(&r);
    EXPECT_EQ(FlashListCount(), 0);
    EXPECT_EQ(FlashTimer(), source);
}

TEST_F(FlashService, ProceduresAreMatchedAndRemovedFromTheEnd)
{
    AddProc(RecordProc, 4);
    AddProc(RecordProc, 3);
    EXPECT_EQ(FlashListCount(), 1);
    DelProc(RecordProc);
    EXPECT_EQ(FlashListCount(), 0);
    AddProc(nullptr, 3);
    AddControl(nullptr, 3);
    EXPECT_EQ(FlashListCount(), 0);
    DelControlNo(5); // out of range: nothing
}

TEST_F(FlashService, ReceiverMayUnregisterItselfDuringTheWalk)
{
    struct SelfRemover : TGaFlashReceiver {
        int Calls = 0;
        void WMFlash(quint32, qint64) override
        {
            ++Calls;
            // Shortens the list while it is being walked. The entry fires on tick 4 and is gone by
            // tick 8, so one call remains.
            DelControl(this);
        }
    } a;
    Receiver b;
    AddControl(&a, 2);
    AddControl(&b, 2);
    Step(8);
    EXPECT_EQ(a.Calls, 1);
    EXPECT_EQ(FlashListCount(), 1);
}

// The source sleeps until the first entry is due instead of waking every 16 ms tick: a lamp
// that flashes at 2 Hz wakes the program four times a second, not sixty.
TEST_F(FlashService, TheSourceSleepsUntilTheFirstEntryIsDue)
{
    struct Case {
        const char* what;
        qint64 code;
        int ticks; // walked before asking
        qint64 wait;
    };
    // A toggle waits for the rest of its period: after 1 of 16 ticks, 15 * 16 = 240 ms. Exactly at
    // a change the full period lies ahead again, 256 ms.
    const Case cases[] = {
        {"toggle of 2^4 ticks, fresh", FlashCode2Hz, 1, 15 * 16},
        {"toggle of 2^4 ticks, at its change", FlashCode2Hz, 16, 16 * 16},
        {"toggle of 2^6 ticks", FlashCode05Hz, 1, 63 * 16},
        {"toggle of 2^2 ticks", FlashCode8Hz, 3, 1 * 16},
        {"interval of 500 ms", 500, 10, 500 - 10 * 16},
        {"wall-clock second", FlashCodeSecond, 10, 1000 - 10 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFlashList();
        FreeFlashTimer();
        SetFlashCounterForTests(0);
        Receiver r;
        AddControl(&r, c.code);
        Step(c.ticks);
        EXPECT_EQ(FlashNextWaitMs(), c.wait);
        // Two entries: the sooner one decides.
        Receiver fast;
        AddControl(&fast, FlashCode8Hz);
        // Only an upper limit, because the wait depends on the phase: code 8 Hz changes every 4
        // ticks, so at most 4 * 16 = 64 ms are left.
        EXPECT_LE(FlashNextWaitMs(), std::min<qint64>(c.wait, 4 * 16));
        DelControl(&fast);
        DelControl(&r);
    }
}

TEST_F(FlashService, SecondFlashTimerReportsAndStaysSilent)
{
    Receiver r;
    AddControl(&r, 2);
    platform::ScriptedDialogs dialogs;
    {
        // The source made by AddControl() already exists, so this one reports the message and gets
        // no tick handler. Its destruction at the end of the block must leave the first one
        // running.
        TGaFlashTimer second;
        ASSERT_EQ(platform::DialogService::Shown().size(), 1u);
        EXPECT_EQ(platform::DialogService::Shown()[0].text,
                  QStringLiteral("Only one TGaFlashTimer per Application!\rRemove it..."));
        EXPECT_EQ(platform::DialogService::Shown()[0].caption, QStringLiteral("Error Message"));
        EXPECT_FALSE(second.OnTimer());
    }
    Step(8);
    EXPECT_EQ(r.Got.size(), 2u) << "the first one still ticks";
}

TEST(FlashServiceRealClock, TicksOnTheEventLoop)
{
    SetFlashClockForTests(nullptr);
    Receiver r;
    AddControl(&r, 2); // toggles every 4 ticks of 16 ms
    // A receiver that is no widget has no visibility to wait for, so the source runs at once.
    ASSERT_TRUE(FlashTimer()->Ticking());
    EXPECT_TRUE(testsupport::WaitUntil([&] { return r.Got.size() >= 2; }));
    DelControl(&r);
}

// Lamps as the windows hold them: a control that only shows its ticks, on a window.
struct Lamp : QWidget, TGaFlashReceiver {
    using QWidget::QWidget;
    // Takes the lamp off the list before the widget is gone; this is also what stops the source
    // after "delete b" below.
    ~Lamp() override { DelControl(this); }
    int Got = 0;
    void WMFlash(quint32, qint64) override { ++Got; }
};

// A control whose ticks do work unseen (as the trend's recording does).
struct Recorder : Lamp {
    using Lamp::Lamp;
    bool TicksWhileHidden() const override { return true; }
};

// The windows are built hidden at start; the tick source must not wake the program for them.
TEST(FlashServiceRealClock, RunsOnlyWhileAListenerIsShownOrTicksUnseen)
{
    SetFlashClockForTests(nullptr);
    ClearFlashList();
    QWidget first, second;
    auto* a = new Lamp(&first);
    auto* b = new Lamp(&second);
    AddControl(a, 2);
    AddControl(b, 2);
    EXPECT_FALSE(FlashTimerTicking()) << "lamps on hidden windows";
    // Showing the window shows its child lamp too, and that alone starts the source, with no new
    // registration.
    first.show();
    EXPECT_TRUE(FlashTimerTicking());
    EXPECT_TRUE(testsupport::WaitUntil([&] { return a->Got >= 2; }));
    second.show();
    first.hide();
    EXPECT_TRUE(FlashTimerTicking()) << "one lamp is still shown";
    second.hide();
    EXPECT_FALSE(FlashTimerTicking()) << "no lamp is shown";
    // A child hidden explicitly stays hidden when its window is shown, so the source must look at
    // the lamp and not at the window.
    a->hide();
    first.show();
    EXPECT_FALSE(FlashTimerTicking()) << "a lamp hidden on a shown window";
    first.hide();

    // Unseen work, procedures: always.
    Recorder recorder(nullptr);
    AddControl(&recorder, 2);
    EXPECT_TRUE(FlashTimerTicking());
    DelControl(&recorder);
    EXPECT_FALSE(FlashTimerTicking());
    AddProc(RecordProc, 3);
    EXPECT_TRUE(FlashTimerTicking());
    DelProc(RecordProc);
    EXPECT_FALSE(FlashTimerTicking());

    // A shown lamp that goes, and a lamp that stops flashing, no longer hold it running.
    second.show();
    EXPECT_TRUE(FlashTimerTicking());
    delete b;
    EXPECT_FALSE(FlashTimerTicking());
    first.show();
    // Undoes the explicit hide above; showing the window would not be enough.
    a->show();
    EXPECT_TRUE(FlashTimerTicking());
    DelControl(a);
    EXPECT_FALSE(FlashTimerTicking());
    ClearFlashList();
}

} // namespace
