// The rotary dial turned through synthesized mouse, wheel and key events, and its pictures.
#include "components/gauges/controls/Gadial.h"
#include "components/gauges/controls/Gageardial.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Creates the folder first, because QImage::save does not make missing directories.
void SaveGallery(const QImage& image, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/gauges");
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Gives the bounding box of the differing pixels, so unchanged pixels between two changed spots
// lie inside it too. Both images must have the same size, as the loops follow the first one.
// Identical images give a null QRect.
QRect ChangedArea(const QImage& a, const QImage& b)
{
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

class Dial : public ::testing::Test {
protected:
    std::unique_ptr<TGaDial> d = std::make_unique<TGaDial>();
    int changed = 0;

    void SetUp() override
    {
        TSignalSettings& s = d->SignalSettings();
        s.SetDigitalFrom(0);
        s.SetDigitalTo(1000);
        s.SetValueFrom(0.0f);
        s.SetValueTo(100.0f);
        s.SetValueFormat("##0.0");
        s.SetValueUnit("%");
        s.SetName1("Speed");
        d->Loaded();
        d->show();
        d->CanvasImage();
        // Attached last, so nothing that happens during the setup is counted in changed.
        d->OnValueChanged = [this](QObject*) { ++changed; };
    }

    // A point on the knob at Angle degrees clockwise from twelve o'clock.
    QPoint At(double Angle) const
    {
        // Works from the current DialRect, so the points follow the knob when it is resized. A
        // third of the width as radius keeps them inside the knob, whose edge is at half. Screen y
        // grows downwards, hence the minus before the cosine: 0 degrees is above the centre and 90
        // to the right of it.
        const QRect r = d->DialRect();
        const QPointF c(r.left() + r.width() / 2, r.top() + r.height() / 2);
        const double rad = Angle * M_PI / 180.0, R = r.width() / 3.0;
        return QPointF(c.x() + R * std::sin(rad), c.y() - R * std::cos(rad)).toPoint();
    }
    void Mouse(QEvent::Type type, QPoint p)
    {
        const Qt::MouseButton b = Qt::LeftButton;
        // The last button argument is the set of buttons still held after the event, so a release
        // carries none while a press or move carries the left one.
        QMouseEvent e(type, QPointF(p), QPointF(p), b, type == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(d.get(), &e);
    }
    // Presses at the first angle, moves through the others in steps of at most 10 degrees, releases.
    void Turn(std::initializer_list<double> Angles)
    {
        // The list must hold at least one angle, as the first is read without a check.
        auto it = Angles.begin();
        double at = *it;
        Mouse(QEvent::MouseButtonPress, At(at));
        for (++it; it != Angles.end(); ++it) {
            const double to = *it;
            // From 225 to 270 this gives ceil(4.5) = 5 moves of 9 degrees. The lower bound of 1
            // still sends a move when two angles in a row are equal.
            const int n = std::max(1, int(std::ceil(std::fabs(to - at) / 10)));
            for (int i = 1; i <= n; ++i)
                Mouse(QEvent::MouseMove, At(at + (to - at) * i / n));
            at = to;
        }
        Mouse(QEvent::MouseButtonRelease, At(at));
    }
};

TEST_F(Dial, CreatedAtItsSizeWithAKnobAndAValueBox)
{
    EXPECT_EQ(d->size(), QSize(113, 161));
    EXPECT_TRUE(d->CanDrawPointer());
    EXPECT_GE(d->DialRect().width(), 40);
    EXPECT_LT(d->ValueBox().bottom(), d->DialRect().top());
}

TEST_F(Dial, TurningSetsTheDigitByTheAngle)
{
    d->SetDigit(0);
    // The range starts at 225 degrees (half past seven) and sweeps 270 degrees clockwise.
    Turn({225, 270});
    EXPECT_NEAR(d->Digit(), 167, 3); // Round((0.0001 + 45) / 270 * 1000), mouse on whole pixels
    Turn({270, 360});
    // Twelve o'clock lies 135 degrees past the start at 225, half of the 270 degree sweep, so half
    // of 1000.
    EXPECT_NEAR(d->Digit(), 500, 3);
    // The two turns send 5 and 9 moves but count one change each, so OnValueChanged does not
    // follow every mouse move.
    EXPECT_EQ(changed, 2);
}

TEST_F(Dial, CrossingTheBottomGapDoesNotJump)
{
    d->SetDigit(0);
    Turn({200, 160}); // counter-clockwise across six o'clock, at the start already
    EXPECT_EQ(d->Digit(), 0);
    d->SetDigit(1000);
    Turn({160, 200}); // clockwise across it at the end
    EXPECT_EQ(d->Digit(), 1000);
    d->SetDigit(1000);
    // The press at 160 lies in the gap between the end (135) and the start (225) and leaves the
    // digit alone. Only the movement counts: 60 degrees back are 60 / 270 * 1000 = 222, and 1000 -
    // 222 = 778.
    Turn({160, 100}); // turning back from the end moves down by the angle
    EXPECT_NEAR(d->Digit(), 778, 3);
}

TEST_F(Dial, WheelAndKeysTurnIt)
{
    d->SetDigit(500);
    // An angle delta of 60 is half of a usual wheel notch of 120. The first event changes nothing
    // but is remembered, and the second completes the notch and adds 1.
    QWheelEvent w(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 60), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(d.get(), &w);
    EXPECT_EQ(d->Digit(), 500);
    QCoreApplication::sendEvent(d.get(), &w);
    EXPECT_EQ(d->Digit(), 501);
    QKeyEvent k(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(d.get(), &k);
    // Page Down takes ten off: 501 becomes 491.
    EXPECT_EQ(d->Digit(), 491);
}

TEST_F(Dial, AValueChangeRedrawsOnlyTheKnobAndTheValueBox)
{
    d->SetDigit(200);
    // A deep copy, so that drawing the next value cannot alter the picture kept for comparison.
    const QImage before = d->CanvasImage().copy();
    d->SetDigit(700);
    const QRect changed = ChangedArea(before, d->CanvasImage());
    ASSERT_FALSE(changed.isEmpty());
    // united gives the box around both rectangles, so the strip between the value box and the knob
    // counts as allowed as well.
    EXPECT_TRUE(d->DialRect().united(d->ValueBox()).contains(changed));
    EXPECT_TRUE(changed.intersects(d->ValueBox()));
}

TEST_F(Dial, TooSmallForAPointerDrawsTheKnobOnly)
{
    // Leaves only the scale option on, so that at 12 x 12 nothing but the knob is left to draw.
    d->SetOptions(TGaDial::opScale);
    d->resize(12, 12);
    const QImage face = d->CanvasImage();
    EXPECT_FALSE(d->CanDrawPointer());
    d->SetDigit(900);
    // A null rectangle means no pixel differs: without a pointer or a value box, a new value has
    // nothing to redraw.
    EXPECT_EQ(ChangedArea(face, d->CanvasImage()), QRect());
}

// Has no expectations. It writes nine pictures to the gallery for viewing by eye, three pointer
// shapes in three states each.
TEST_F(Dial, Pictures)
{
    const struct {
        TDialPointer Type;
        const char* Name;
    } kinds[] = {{dpRound, "round"}, {dpLine, "line"}, {dpTriangle, "triangle"}};
    d->SetDigit(650);
    for (const auto& k : kinds) {
        d->SetPointerType(k.Type);
        // Enabled again before the focus is asked for, because the previous round ended with the
        // dial disabled and a disabled widget cannot take the focus.
        d->setEnabled(true);
        d->setFocus();
        d->activateWindow();
        d->CanvasImage();
        SaveGallery(d->grab().toImage(), QStringLiteral("dial_%1_focused").arg(k.Name));
        d->clearFocus();
        SaveGallery(d->grab().toImage(), QStringLiteral("dial_%1_unfocused").arg(k.Name));
        d->setEnabled(false);
        SaveGallery(d->grab().toImage(), QStringLiteral("dial_%1_disabled").arg(k.Name));
    }
}

class GearDial : public ::testing::Test {
protected:
    std::unique_ptr<TGaGearDial> g = std::make_unique<TGaGearDial>();

    void SetUp() override
    {
        g->SignalSettings().SetDigitalFrom(0);
        g->SignalSettings().SetDigitalTo(1000);
        g->Loaded();
        g->show();
        g->CanvasImage();
    }
    QPoint At(double Angle) const
    {
        // The window is square, so one centre value serves both axes. The division is between
        // integers: a width of 100 gives 49.
        const double c = (g->width() - 1) / 2, rad = Angle * M_PI / 180.0, R = g->width() / 3.0;
        return QPointF(c + R * std::sin(rad), c - R * std::cos(rad)).toPoint();
    }
    void Mouse(QEvent::Type type, QPoint p)
    {
        QMouseEvent e(type, QPointF(p), QPointF(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g.get(), &e);
    }
    // Turns by Degrees (negative: counter-clockwise) in one-degree mouse steps from Start.
    void Turn(double Start, double Degrees)
    {
        Mouse(QEvent::MouseButtonPress, At(Start));
        // Any fraction of a degree is dropped here, so callers pass whole degrees. The last move
        // and the release then fall on the same point.
        const int n = int(std::fabs(Degrees));
        for (int i = 1; i <= n; ++i)
            Mouse(QEvent::MouseMove, At(Start + (Degrees > 0 ? i : -i)));
        Mouse(QEvent::MouseButtonRelease, At(Start + Degrees));
    }
};

TEST_F(GearDial, StaysSquareWithARoundWindow)
{
    EXPECT_EQ(g->size(), QSize(100, 100));
    // The larger side wins: 100 x 60 becomes 100 x 100, and 70 x 120 becomes 120 x 120.
    g->resize(100, 60);
    EXPECT_EQ(g->size(), QSize(100, 100));
    g->resize(70, 120);
    EXPECT_EQ(g->size(), QSize(120, 120));
    const QRegion m = g->mask();
    EXPECT_TRUE(m.contains(QPoint(60, 60)));
    // The corner is cut away by the round mask, while (60, 60) is the middle of the 120 pixel
    // window.
    EXPECT_FALSE(m.contains(QPoint(2, 2)));
}

TEST_F(GearDial, OneTurnMovesATenthOfTheRangeEvenInSmallSteps)
{
    g->SetDigit(0);
    // One degree is worth 100 / 360, about 0.28 of a digit. The fractions have to add up from move
    // to move, since rounding each step on its own would leave the digit at 0.
    Turn(0, 360);
    EXPECT_NEAR(g->Digit(), 100, 2);
    Turn(90, 360);
    EXPECT_NEAR(g->Digit(), 200, 2);
    Turn(0, -720);
    EXPECT_EQ(g->Digit(), 0);
    Turn(0, -90); // past the start: stays there
    EXPECT_EQ(g->Digit(), 0);
    g->SetDigit(995);
    // A quarter turn is worth 25 digits, and 995 + 25 would pass the end, so the digit stops at
    // 1000.
    Turn(0, 90);
    EXPECT_EQ(g->Digit(), 1000);
}

TEST_F(GearDial, Picture)
{
    g->SetDigit(130);
    SaveGallery(g->grab().toImage(), QStringLiteral("geardial"));
    g->SetPointerType(dpTriangle);
    SaveGallery(g->grab().toImage(), QStringLiteral("geardial_triangle"));
}

} // namespace
