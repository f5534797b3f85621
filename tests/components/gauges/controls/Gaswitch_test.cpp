// The switches: the half-click rule through synthesized presses, orientation swaps, the settings'
// ranges, what a state change redraws, and their pictures.
#include "components/gauges/controls/Gaswitch.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>

namespace {

void SaveGallery(const QImage& image, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/gauges");
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QRect ChangedArea(const QImage& a, const QImage& b)
{
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

void Click(QWidget* w, QPoint p)
{
    // Qt's buttons argument is the state after the event: the left button is down after the press
    // and none is after the release. sendEvent() delivers at once and does not take ownership, so
    // the events may live on the stack.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(p), QPointF(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(p), QPointF(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &up);
}

TEST(Switch, HalfClickRuleDecidesWhichPressesToggle)
{
    // A press toggles when it falls on the half that is up in the current state. Vertical and
    // checked, that is the lower half: y 60 toggles and y 20 does not; unchecked it is the
    // reverse. y 40, the middle itself, toggles in neither state. A horizontal rocker applies the
    // same rule to x, and a swapped picture exchanges the halves, so checked then toggles at y 20.
    struct Row {
        TBtnOrientation Orientation;
        bool Swap;
        bool Checked;
        QPoint At;
        bool Toggles;
    };
    // A vertical rocker is 33 x 81 (half 40), a horizontal one 81 x 33.
    const Row rows[] = {
        {boVertical, false, true, {16, 60}, true},   {boVertical, false, true, {16, 20}, false},
        {boVertical, false, false, {16, 20}, true},  {boVertical, false, false, {16, 60}, false},
        {boVertical, false, true, {16, 40}, false},  {boVertical, false, false, {16, 40}, false},
        {boHorizontal, false, true, {60, 16}, true}, {boHorizontal, false, true, {20, 16}, false},
        {boHorizontal, false, false, {20, 16}, true}, {boHorizontal, false, false, {60, 16}, false},
        // The swapped picture is on where the plain one is off.
        {boVertical, true, true, {16, 20}, true},    {boVertical, true, false, {16, 60}, true},
    };
    for (const Row& r : rows) {
        TGaRockerSwitch s;
        s.SetOrientation(r.Orientation);
        s.SetSwapGraphic(r.Swap);
        s.SetChecked(r.Checked);
        Click(&s, r.At);
        // The inequality works as an exclusive or: a checked switch that toggles is expected off,
        // one that doesn't is expected to stay on.
        EXPECT_EQ(s.Checked(), r.Checked != r.Toggles)
            << "orientation " << r.Orientation << " swap " << r.Swap << " checked " << r.Checked << " at "
            << r.At.x() << "," << r.At.y();
    }
}

TEST(Switch, OrientationKeepsTheLargerSide)
{
    TGaRockerSwitch rocker;
    EXPECT_EQ(rocker.size(), QSize(33, 81));
    // Changing the orientation swaps width and height so that the longer side follows it, and
    // changing back restores the first size exactly.
    rocker.SetOrientation(boHorizontal);
    EXPECT_EQ(rocker.size(), QSize(81, 33));
    rocker.SetOrientation(boVertical);
    EXPECT_EQ(rocker.size(), QSize(33, 81));
    TGaToggleSwitch toggle;
    EXPECT_EQ(toggle.size(), QSize(25, 57));
    toggle.SetOrientation(boHorizontal);
    EXPECT_EQ(toggle.size(), QSize(57, 25));
    TGaLeverSwitch lever;
    // The lever is square, so it has no longer side to turn.
    EXPECT_EQ(lever.size(), QSize(100, 100));
}

TEST(Switch, OutOfRangeWidthsAreIgnored)
{
    TGaRockerSwitch s;
    // A negative width is dropped, not clamped to 0, so the defaults of 2, 8 and 3 must survive.
    s.SetBtnBevelWidth(-1);
    s.SetLEDHeight(-1);
    s.SetBtnBevel2Width(-1);
    EXPECT_EQ(s.BtnBevelWidth(), 2);
    EXPECT_EQ(s.LEDHeight(), 8);
    EXPECT_EQ(s.BtnBevel2Width(), 3);
}

TEST(Switch, AStateChangeRedrawsOnlyTheFace)
{
    TGaToggleSwitch s;
    // The deep copy keeps the off picture apart from the canvas that SetChecked() repaints.
    const QImage off = s.CanvasImage().copy();
    s.SetChecked(true);
    const QRect changed = ChangedArea(off, s.CanvasImage());
    // Stops here if nothing was redrawn, since the containment check would then say nothing about
    // the redraw.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(s.SwitchRect().contains(changed));
}

TEST(Switch, SwapGraphicMovesTheKnobNotTheState)
{
    TGaToggleSwitch s;
    s.SetChecked(true);
    const QImage plain = s.CanvasImage().copy();
    // Only the drawing is turned round: Checked() must still be true although the picture differs.
    s.SetSwapGraphic(true);
    EXPECT_TRUE(s.Checked());
    EXPECT_NE(plain, s.CanvasImage());
}

TEST(Switch, RockerWithoutLedHasNeitherWindowNorCaption)
{
    TGaRockerSwitch with;
    // TColor holds blue in its highest byte, so 0xFF0000 is blue, not red.
    with.Font().SetColor(0xFF0000);
    with.SetText("I");
    with.SetChecked(true);
    TGaRockerSwitch without;
    without.Font().SetColor(0xFF0000);
    without.SetText("I");
    without.SetChecked(true);
    // Zero is a valid height, unlike -1, and removes the window together with the caption drawn in
    // it.
    without.SetLEDHeight(0);
    // The LED window is the only thing in lime, the caption the only thing in blue.
    // Text is smoothed: a pixel counts when it is mostly of the colour.
    const auto count = [](const QImage& img, QRgb c) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                // The three conditions together add 1 or 0. For blue (0,0,255), a pixel of
                // (80,80,200) counts because its channels are off by 80, 80 and 55; an evenly
                // mixed (128,128,192) does not.
                n += std::abs(qRed(p) - qRed(c)) < 90 && std::abs(qGreen(p) - qGreen(c)) < 90
                  && std::abs(qBlue(p) - qBlue(c)) < 90;
            }
        return n;
    };
    const QRgb lime = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    // These two show that the colours can be found at all; without them the zero counts below
    // would prove nothing.
    EXPECT_GT(count(with.CanvasImage(), lime), 0);
    EXPECT_GT(count(with.CanvasImage(), blue), 0);
    EXPECT_EQ(count(without.CanvasImage(), lime), 0);
    EXPECT_EQ(count(without.CanvasImage(), blue), 0);
}

TEST(Switch, Pictures)
{
    for (const TBtnOrientation o : {boVertical, boHorizontal}) {
        const QString dir = o == boVertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
        for (const bool on : {false, true}) {
            const QString state = on ? QStringLiteral("on") : QStringLiteral("off");
            TGaRockerSwitch rocker;
            rocker.SetOrientation(o);
            rocker.SetText("I");
            rocker.SetChecked(on);
            // grab() renders the widget through its own painting, so these pictures show what
            // would appear on screen, not the canvas image the tests above read.
            SaveGallery(rocker.grab().toImage(), QStringLiteral("rocker_%1_%2").arg(dir, state));
            TGaToggleSwitch toggle;
            toggle.SetOrientation(o);
            toggle.SetChecked(on);
            SaveGallery(toggle.grab().toImage(), QStringLiteral("toggle_%1_%2").arg(dir, state));
        }
    }
    // The lever is pictured once per state, outside the orientation loop.
    for (const bool on : {false, true}) {
        TGaLeverSwitch lever;
        lever.SetChecked(on);
        SaveGallery(lever.grab().toImage(), on ? QStringLiteral("lever_on") : QStringLiteral("lever_off"));
    }
}

} // namespace
