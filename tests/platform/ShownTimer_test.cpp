// A timer tied to a widget's visibility: it runs exactly while the widget shows, whoever starts
// it, and a shown widget's timer is a plain timer to its window's handlers.
#include "platform/ShownTimer.h"

#include "support/EventLoop.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Tied {
    QWidget window;
    QWidget* control = new QWidget(&window);
    QTimer* timer = new QTimer(control);
    int ticks = 0;
    int shows = 0;
    Tied()
    {
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [this] { ++ticks; });
    }
};

TEST(ShownTimer, RunsWhileItsWidgetShowsAndStopsWhenItHides)
{
    Tied t;
    t.timer->start();
    platform::RunWhileShown(t.timer, t.control, [&t] { ++t.shows; });
    EXPECT_TRUE(platform::RunsWhileShown(t.timer));
    EXPECT_FALSE(t.timer->isActive()) << "tied while hidden";
    t.window.show();
    EXPECT_TRUE(t.timer->isActive());
    EXPECT_EQ(t.shows, 1);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return t.ticks >= 3; }));
    t.window.hide();
    EXPECT_FALSE(t.timer->isActive()) << "its window hid";
    t.window.show();
    EXPECT_TRUE(t.timer->isActive());
    EXPECT_EQ(t.shows, 2);
    t.control->hide();
    EXPECT_FALSE(t.timer->isActive()) << "the control itself hid";
    t.control->show();
    EXPECT_TRUE(t.timer->isActive());

    // A handler of the shown window may stop it and start it again as it likes.
    t.timer->stop();
    testsupport::Pump(20);
    EXPECT_FALSE(t.timer->isActive());
    t.timer->start();
    const int before = t.ticks;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return t.ticks >= before + 2; }));
}

TEST(ShownTimer, AStartWhileHiddenEndsAtItsFirstTickUndelivered)
{
    Tied t;
    platform::RunWhileShown(t.timer, t.control);
    t.timer->start();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !t.timer->isActive(); }));
    EXPECT_EQ(t.ticks, 0);
    t.window.show();
    EXPECT_TRUE(t.timer->isActive());
}

TEST(ShownTimer, ATimerThatIsNotTiedIsLeftAlone)
{
    QWidget window;
    QTimer timer(&window);
    EXPECT_FALSE(platform::RunsWhileShown(&timer));
    timer.start(5);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    EXPECT_TRUE(testsupport::WaitUntil([&] { return ticks >= 2; }));
}

TEST(ShownTimer, TheTieGoesWithTheWidget)
{
    auto* window = new QWidget;
    QTimer timer;
    platform::RunWhileShown(&timer, window);
    window->show();
    EXPECT_TRUE(timer.isActive());
    delete window;
    timer.setInterval(5);
    timer.start();
    // No widget left to show it: the timer ends at its first tick.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !timer.isActive(); }));
}

// A single shot that notices start: a notice while nobody sees the widget is owed, not run, and
// taken once when the widget shows; a hide owes a pending shot; shown, it is a plain shot.
struct Held {
    QWidget window;
    QWidget* control = new QWidget(&window);
    QTimer* timer = new QTimer(control);
    int shots = 0;
    Held()
    {
        timer->setSingleShot(true);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [this] { ++shots; });
        platform::HoldWhileHidden(timer, control);
    }
    // Runs the event loop long enough for a running shot to be taken.
    void Settle() { testsupport::Pump(60); }
};

TEST(HeldShot, ANoticeWhileHiddenIsOwedAndTakenOnceWhenShown)
{
    Held h;
    platform::StartWhenShown(h.timer);
    platform::StartWhenShown(h.timer);
    EXPECT_FALSE(h.timer->isActive());
    EXPECT_TRUE(platform::ShotPending(h.timer));
    h.Settle();
    EXPECT_EQ(h.shots, 0);

    h.window.show();
    EXPECT_TRUE(h.timer->isActive());
    EXPECT_TRUE(testsupport::WaitUntil([&] { return h.shots == 1; }));
    h.Settle();
    EXPECT_EQ(h.shots, 1);
    EXPECT_FALSE(platform::ShotPending(h.timer));

    // Shown, a notice is a plain shot; another show starts nothing.
    platform::StartWhenShown(h.timer);
    EXPECT_TRUE(h.timer->isActive());
    EXPECT_TRUE(testsupport::WaitUntil([&] { return h.shots == 2; }));
    h.window.hide();
    h.window.show();
    h.Settle();
    EXPECT_EQ(h.shots, 2);
}

TEST(HeldShot, AHideOwesAPendingShotAndStopStopsItForGood)
{
    const struct {
        const char* name;
        std::function<void(QWidget&, QWidget&)> hide, show;
    } cases[] = {
        {"the window hides", [](QWidget& w, QWidget&) { w.hide(); }, [](QWidget& w, QWidget&) { w.show(); }},
        {"the control hides", [](QWidget&, QWidget& c) { c.hide(); }, [](QWidget&, QWidget& c) { c.show(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Held h;
        h.timer->setInterval(200);
        h.window.show();
        platform::StartWhenShown(h.timer);
        c.hide(h.window, *h.control);
        EXPECT_FALSE(h.timer->isActive());
        EXPECT_TRUE(platform::ShotPending(h.timer));
        c.show(h.window, *h.control);
        EXPECT_TRUE(h.timer->isActive());
        EXPECT_TRUE(testsupport::WaitUntil([&] { return h.shots == 1; }));

        platform::StartWhenShown(h.timer);
        c.hide(h.window, *h.control);
        platform::StopShot(h.timer);
        EXPECT_FALSE(platform::ShotPending(h.timer));
        c.show(h.window, *h.control);
        EXPECT_FALSE(h.timer->isActive());
    }
}

// A plain start while hidden (a caller that did not ask through StartWhenShown) ends at its
// first tick, undelivered, and is owed as well.
TEST(HeldShot, APlainStartWhileHiddenIsOwedAtItsFirstTick)
{
    Held h;
    h.timer->start();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !h.timer->isActive(); }));
    EXPECT_EQ(h.shots, 0);
    EXPECT_TRUE(platform::ShotPending(h.timer));
    h.window.show();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return h.shots == 1; }));
}

} // namespace
