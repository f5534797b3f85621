// A timer tied to a widget's visibility: it runs exactly while the widget shows, whoever starts
// it, and a shown widget's timer is a plain timer to its window's handlers.
#include "platform/ShownTimer.h"

#include "support/EventLoop.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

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

} // namespace
