// The adjustable analog control base through synthesized keys, wheel turns and mouse slides.
#include "components/gauges/base/_gclassAdjust.h"
#include "support/CommaMachine.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

// A control whose slide moves the digit by the mouse's vertical travel.
class Slider : public TGaAnalogCControl {
public:
    // The slide area is the square from 10 to 90 inside a 100 x 100 control, which leaves a margin
    // where a press must not start a slide.
    Slider()
    {
        resize(100, 100);
        SlideArea = QRect(10, 10, 80, 80);
    }
    // Narrows the slide area from the square to the circle inside it.
    void SetRound(bool On) { RoundArea = On; }

protected:
    // The slide starts where the button went down, not where the last one ended.
    void mousePressEvent(QMouseEvent* event) override
    {
        LastPoint = event->position().toPoint();
        TGaAnalogCControl::mousePressEvent(event);
    }
    void MouseSlide(Qt::KeyboardModifiers Shift, int X, int Y, QPoint Old) override
    {
        // Screen y grows downwards, so moving up gives a positive dy and raises the digit: from 50
        // to 45 adds 5. A purely horizontal move leaves the digit alone.
        const int dy = Old.y() - Y;
        TGaAnalogCControl::MouseSlide(Shift, X, Y, Old);
        if (Sliding() && dy != 0)
            SetDigit(Digit() + dy);
    }
};

// Gives each test a fresh control with digits 0 to 1000 mapped to values 0 to 100, so ten digits
// make one unit. The counters tell the two notifications apart: changes counts OnValueChange,
// changed counts OnValueChanged.
class AdjustableBase : public ::testing::Test {
protected:
    std::unique_ptr<Slider> c = std::make_unique<Slider>();
    int changes = 0;
    int changed = 0;

    void SetUp() override
    {
        c->SignalSettings().SetDigitalFrom(0);
        c->SignalSettings().SetDigitalTo(1000);
        c->SignalSettings().SetValueFrom(0.0f);
        c->SignalSettings().SetValueTo(100.0f);
        c->Loaded();
        // The handlers are attached after Loaded, so that setting up the ranges does not count.
        c->OnValueChange = [this](QObject*) { ++changes; };
        c->OnValueChanged = [this](QObject*) { ++changed; };
    }

    // Sends press and release as one keystroke. sendEvent delivers at once and does not take
    // ownership, so the events may live on the stack and the result can be checked right after the
    // call.
    void Key(int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(c.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(c.get(), &up);
    }
    // The delta goes in as the angle delta, where 120 is one notch of a common wheel. Smaller
    // amounts imitate high-resolution wheels.
    void Wheel(int delta)
    {
        QWheelEvent e(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(c.get(), &e);
    }
    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        // The second button argument is the set still held after the event, which is why a release
        // passes none.
        QMouseEvent e(type, QPointF(p), QPointF(p), b, type == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(c.get(), &e);
    }
};

TEST_F(AdjustableBase, DigitAndValueStayInTheirRanges)
{
    c->SetDigit(5000);
    EXPECT_EQ(c->Digit(), 1000);
    EXPECT_FLOAT_EQ(c->Value(), 100.0f);
    c->SetValue(-20.0f);
    EXPECT_FLOAT_EQ(c->Value(), 0.0f);
    EXPECT_EQ(c->Digit(), 0);
    // NaN compares false with both ends of the range, so clamping alone would not stop it. The
    // value has to stay as it was.
    c->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(c->Value(), 0.0f);
    c->SetValue(42.0f);
    EXPECT_EQ(c->Digit(), 420);
    EXPECT_EQ(c->ValueText(), "42.0");
}

TEST_F(AdjustableBase, DegenerateRangesNeverDivideOrOverflow)
{
    // With both ends equal the digital range is zero, and converting a value to a digit must not
    // divide by it.
    c->SignalSettings().SetDigitalTo(0); // equal to DigitalFrom
    c->SetValue(50.0f);
    EXPECT_EQ(c->Digit(), 0);
    // The distance between these two ends does not fit in an int, and any step up from the maximum
    // would overflow one. The digit has to stay at the end of the range.
    c->SignalSettings().SetDigitalFrom(std::numeric_limits<int>::min());
    c->SignalSettings().SetDigitalTo(std::numeric_limits<int>::max());
    c->SetDigit(std::numeric_limits<int>::max());
    c->DoChange(100, 0);
    EXPECT_EQ(c->Digit(), std::numeric_limits<int>::max());
}

TEST_F(AdjustableBase, KeysFollowTheTableAndTheEnabledSet)
{
    struct Row {
        int Start;
        int Key;
        int Expected;
    };
    const Row rows[] = {
        {995, Qt::Key_PageUp, 1000}, {500, Qt::Key_PageDown, 490}, {500, Qt::Key_End, 1000},
        {500, Qt::Key_Home, 0},      {500, Qt::Key_Left, 499},     {500, Qt::Key_Down, 499},
        {500, Qt::Key_Up, 501},      {500, Qt::Key_Right, 501},    {0, Qt::Key_Left, 0},
    };
    for (const Row& r : rows) {
        c->SetDigit(r.Start);
        Key(r.Key);
        EXPECT_EQ(c->Digit(), r.Expected) << "key " << r.Key << " from " << r.Start;
    }
    c->SetDigit(500);
    // Takes out the Home bit alone; End is pressed afterwards to show that the other keys still
    // work.
    c->SetEnabledKeys(AllEnabledKeys & ~KeyBit(_VK_HOME));
    Key(Qt::Key_Home);
    EXPECT_EQ(c->Digit(), 500);
    Key(Qt::Key_End);
    EXPECT_EQ(c->Digit(), 1000);
    // Down would give 999 from here, so an unchanged 1000 proves that the switch blocks the key.
    c->SetEnableKeyboard(false);
    Key(Qt::Key_Down);
    EXPECT_EQ(c->Digit(), 1000);
}

TEST_F(AdjustableBase, ValueChangedOncePerKeyThatChangedSomething)
{
    c->SetDigit(999);
    Key(Qt::Key_Up);
    EXPECT_EQ(c->Digit(), 1000);
    // Reset only after the first keystroke, because that one also closes the change made by
    // SetDigit.
    changes = changed = 0;
    Key(Qt::Key_Up); // at the end: nothing changes
    EXPECT_EQ(changed, 0);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(c->Digit(), 998);
    EXPECT_EQ(changed, 2);
}

TEST_F(AdjustableBase, WheelActsOncePerWholeNotchAndKeepsPartialOnes)
{
    c->SetDigit(500);
    Wheel(120);
    EXPECT_EQ(c->Digit(), 501);
    Wheel(-120);
    EXPECT_EQ(c->Digit(), 500);
    // Three turns of 30 add up to 90 and stay pending; the fourth completes 120 and moves the
    // digit by one.
    for (int i = 0; i < 3; ++i)
        Wheel(30);
    EXPECT_EQ(c->Digit(), 500) << "three quarters of a notch must not act";
    Wheel(30);
    EXPECT_EQ(c->Digit(), 501);
    // Opposite turns cancel in the stored remainder, so nothing is left over to disturb the next
    // steps.
    Wheel(40);
    Wheel(-40);
    EXPECT_EQ(c->Digit(), 501);
    Wheel(360);
    EXPECT_EQ(c->Digit(), 504);
    // 120 of the 200 act at once and -80 stays; the following -40 completes the next notch.
    Wheel(-200);
    EXPECT_EQ(c->Digit(), 503) << "the rest of -80 waits for the next notch";
    Wheel(-40);
    EXPECT_EQ(c->Digit(), 502);
}

TEST_F(AdjustableBase, SlideFiresEveryChangeAndOneChangedOnRelease)
{
    c->SetDigit(499);
    Key(Qt::Key_Up); // ends the programmatic change as a user action
    changes = changed = 0;
    Mouse(QEvent::MouseButtonPress, {50, 50});
    EXPECT_TRUE(c->Sliding());
    // Two moves of five pixels up take the digit from 500 to 505 and 510. Each reports a change,
    // while the final notification waits for the release.
    Mouse(QEvent::MouseMove, {50, 45});
    Mouse(QEvent::MouseMove, {50, 40});
    EXPECT_EQ(c->Digit(), 510);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(changed, 0);
    Mouse(QEvent::MouseButtonRelease, {50, 40});
    EXPECT_FALSE(c->Sliding());
    EXPECT_EQ(changed, 1);
    // A click without movement changes nothing and reports nothing.
    Mouse(QEvent::MouseButtonPress, {50, 40});
    Mouse(QEvent::MouseButtonRelease, {50, 40});
    EXPECT_EQ(changed, 1);
}

TEST_F(AdjustableBase, PressOutsideTheAreaDoesNotSlide)
{
    Mouse(QEvent::MouseButtonPress, {5, 5});
    EXPECT_FALSE(c->Sliding());
    c->SetRound(true);
    // The circle has its centre at (50, 50) and radius 40; this point is about 54 away from it.
    Mouse(QEvent::MouseButtonPress, {12, 12}); // in the square, outside the circle
    EXPECT_FALSE(c->Sliding());
    Mouse(QEvent::MouseButtonPress, {50, 50});
    EXPECT_TRUE(c->Sliding());
}

TEST_F(AdjustableBase, LinkedGaugeMirrorsAndIsClearedWhenDestroyed)
{
    // The test owns the gauge and deletes it while it is still linked, so the control has to drop
    // its pointer by itself.
    auto* g = new TGaAnalogGControl;
    g->Loaded();
    c->SetValueIndicator(g);
    EXPECT_FLOAT_EQ(g->SignalSettings().ValueTo(), 100.0f);
    c->SetValue(25.0f);
    EXPECT_FLOAT_EQ(g->Value(), 25.0f);
    delete g;
    EXPECT_EQ(c->ValueIndicator(), nullptr);
    c->SetValue(30.0f); // must not reach the freed gauge
    EXPECT_FLOAT_EQ(c->Value(), 30.0f);
}

} // namespace
