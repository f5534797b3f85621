// The vertical bar and the vertical meter: their sizes, what a value change repaints, the
// overflow triangles and the pointer blinking on the flash service's manual clock, where
// per-mille 0 lies, and their pictures.
#include "components/gauges/controls/Gavbar.h"
#include "components/gauges/controls/Gavmeter.h"

#include "components/gauges/base/_gaflash.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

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

// A pixel well inside a closed triangle.
QPoint Inside(const QPoint* t)
{
    // The mean of the three corners is the centroid, which lies inside the triangle whatever its
    // direction. Corners (0,0), (6,0) and (3,9) give (3,3), away from the outline.
    return QPoint((t[0].x() + t[1].x() + t[2].x()) / 3, (t[0].y() + t[1].y() + t[2].y()) / 3);
}

class VBar : public ::testing::Test {
protected:
    TGaManualFlashClock Clock;
    std::unique_ptr<TGaVBar> v;

    void SetUp() override
    {
        SetFlashClockForTests(&Clock);
        ClearFlashList();
        v = std::make_unique<TGaVBar>();
        v->SignalSettings().SetValueUnit("bar");
        v->SignalSettings().SetName1("Pressure");
        v->Loaded();
        v->SetValue(40.0f);
        v->Refresh();
    }
    void TearDown() override
    {
        // The bar goes first, while the service and its clock are still in place for it to leave;
        // the clock is detached last, before the fixture destroys it.
        v.reset();
        ClearFlashList();
        SetFlashClockForTests(nullptr);
    }
    QRgb At(QPoint p) const { return v->CanvasImage().pixel(p); }
};

TEST_F(VBar, CreatedAtItsSizeAndSizedToItsContent)
{
    // A fresh bar is measured here, because Loaded() has already fitted the fixture's bar to its
    // content.
    EXPECT_EQ(TGaVBar().size(), QSize(67, 165));
    EXPECT_FALSE(v->TooSmall());
    EXPECT_GE(v->BarRect().height(), 100);
    // y grows downwards, so the value box ends above this corner of the upper triangle.
    EXPECT_LT(v->ValueBox().bottom(), v->UpperTriangle()[1].y());
}

TEST_F(VBar, MarkersMoveTheBarLeft)
{
    // Keeps the width fixed, so that a shift of the bar's left edge comes from the markers and not
    // from a resized control.
    v->SetAutoSize(false);
    v->MinMax().SetMinVisible(false);
    v->MinMax().SetMaxVisible(false);
    v->Invalidate();
    v->Refresh();
    const int centred = v->BarRect().left();
    v->MinMax().SetMaxVisible(true);
    // As for the first reading, the bar is laid out again before BarRect() is read, so both
    // positions belong to their own marker setting.
    v->Invalidate();
    v->Refresh();
    EXPECT_LT(v->BarRect().left(), centred);
}

TEST_F(VBar, AValueChangeRepaintsOnlyTheBarAndTheValueBox)
{
    const QImage before = v->CanvasImage().copy();
    v->SetValue(70.0f);
    const QRect changed = ChangedArea(before, v->CanvasImage());
    ASSERT_FALSE(changed.isEmpty());
    // united() gives the bounding rectangle of both areas, including any gap between them. The two
    // intersects() checks then make sure that each area really changed.
    const QRect allowed = v->BarArea().united(v->ValueBox());
    EXPECT_TRUE(allowed.contains(changed));
    EXPECT_TRUE(changed.intersects(v->BarArea()));
    EXPECT_TRUE(changed.intersects(v->ValueBox()));
}

TEST_F(VBar, OverflowBlinksTheTriangleOnItsSide)
{
    const QRgb face = platform::ToQColor(platform::clBtnFace).rgb();
    // A triangle that isn't blinking shows the plain face colour, so one pixel inside each is
    // enough to tell its state.
    const QPoint up = Inside(v->UpperTriangle()), down = Inside(v->LowerTriangle());
    EXPECT_EQ(At(up), face);
    EXPECT_EQ(At(down), face);

    struct Case {
        float Value;
        bool Upper;
    };
    // The second case goes straight from above the range to below it, with no value in range
    // between, so the upper triangle must fall quiet as the lower one starts.
    for (const Case c : {Case{150.0f, true}, Case{-20.0f, false}}) {
        v->SetValue(c.Value);
        ASSERT_EQ(FlashCodeOf(v.get()), FlashCode2Hz);
        QSet<QRgb> seen;
        // Eight rounds gather the colours seen at the active triangle. Both flash colours must
        // occur, in whatever order, while the opposite triangle is checked in every round.
        for (int i = 0; i < 8; ++i) {
            StepFlashForTests(Clock, 16);
            seen.insert(At(c.Upper ? up : down));
            EXPECT_EQ(At(c.Upper ? down : up), face) << "the other triangle stays quiet";
        }
        EXPECT_TRUE(seen.contains(platform::ToQColor(v->PointerFlashColor1()).rgb()));
        EXPECT_TRUE(seen.contains(platform::ToQColor(v->PointerFlashColor2()).rgb()));
        SaveGallery(v->CanvasImage(), c.Upper ? "vbar_overflow_above" : "vbar_overflow_below");
    }
    v->SetValue(50.0f);
    EXPECT_EQ(FlashCodeOf(v.get()), -1);
    EXPECT_EQ(At(up), face);
    EXPECT_EQ(At(down), face);
}

TEST_F(VBar, HiddenOrDestroyedWhileBlinkingLeavesTheService)
{
    v->SetValue(150.0f);
    ASSERT_EQ(FlashCodeOf(v.get()), FlashCode2Hz);
    v->hide();
    EXPECT_EQ(FlashCodeOf(v.get()), -1);
    // The value is still 150, so showing the bar is enough to register it again; no new value has
    // to arrive.
    v->show();
    EXPECT_EQ(FlashCodeOf(v.get()), FlashCode2Hz);
    // Destroyed here ahead of TearDown(), whose own reset() then finds an empty pointer and does
    // nothing.
    v.reset();
    EXPECT_EQ(FlashListCount(), 0);
    // A step after the destruction must find no bar left to call.
    StepFlashForTests(Clock, 16);
}

TEST_F(VBar, TooSmallDrawsOnlyBevelsAndNames)
{
    v->SetAutoSize(false);
    v->resize(60, 40);
    v->Refresh();
    EXPECT_TRUE(v->TooSmall());
    const QImage face = v->CanvasImage().copy();
    v->SetValue(80.0f);
    // 80 is an ordinary change and 150 an overflow that would normally blink. Neither these nor
    // the flash steps may leave a mark on a bar too small to be drawn.
    v->SetValue(150.0f);
    StepFlashForTests(Clock, 16);
    EXPECT_EQ(face, v->CanvasImage());
}

TEST_F(VBar, Picture)
{
    v->MinMax().SetMinVisible(true);
    v->MinMax().SetMaxVisible(true);
    // The value runs down to 20 and up to 80 before it settles at 60, so that the lowest and
    // highest values lie apart from the current one in the picture.
    v->SetValue(20.0f);
    v->SetValue(80.0f);
    v->SetValue(60.0f);
    v->Refresh();
    SaveGallery(v->CanvasImage(), "vbar");
}

class VMeter : public ::testing::Test {
protected:
    TGaManualFlashClock Clock;
    std::unique_ptr<TGaVMeter> m;

    void SetUp() override
    {
        SetFlashClockForTests(&Clock);
        ClearFlashList();
        m = std::make_unique<TGaVMeter>();
        m->SignalSettings().SetValueUnit("A");
        m->SignalSettings().SetName1("Current");
        m->Loaded();
        m->SetValue(50.0f);
        m->Refresh();
    }
    void TearDown() override
    {
        // Same order as for the bar: the meter leaves before the list is cleared and its clock
        // withdrawn.
        m.reset();
        ClearFlashList();
        SetFlashClockForTests(nullptr);
    }
};

TEST_F(VMeter, CreatedAtItsSize)
{
    EXPECT_EQ(TGaVMeter().size(), QSize(98, 273));
    EXPECT_FALSE(m->TooSmall());
}

TEST_F(VMeter, PointerStripLiesOppositeTheLabelsAndZeroIsAtTheBottom)
{
    for (const bool labelsLeft : {false, true}) {
        m->ScaleSettings().SetPosLeftTop(labelsLeft);
        m->Refresh();
        if (labelsLeft)
            EXPECT_GT(m->PointerArea().left(), m->ScaleRect().left());
        else
            EXPECT_LT(m->PointerArea().left(), m->ScaleRect().left());
        // Both ends and the middle are read from the pointer tip itself, for each side of the
        // labels, since moving the strip must not alter the vertical position.
        m->SetValue(0.0f);
        const QPoint low = m->PointerTip();
        m->SetValue(100.0f);
        const QPoint high = m->PointerTip();
        m->SetValue(50.0f);
        const QPoint mid = m->PointerTip();
        EXPECT_GT(low.y(), high.y()) << "0 at the bottom";
        // The low end of the scale is PixelStart(), which has the larger y. One pixel of tolerance
        // absorbs rounding: with ends at 250 and 50, the middle may lie at 149 to 151.
        EXPECT_NEAR(low.y(), m->ScaleSettings().PixelStart(), 1);
        EXPECT_NEAR(high.y(), m->ScaleSettings().PixelEnd(), 1);
        EXPECT_NEAR(mid.y(), (low.y() + high.y()) / 2, 1);
    }
}

TEST_F(VMeter, RangeBarsAgreeWithTheScale)
{
    // Sector 1 (0..333) is drawn in its colour next to the low end of the scale, not the high end.
    const QRgb low = platform::ToQColor(m->SectorSettings().Sector1Color()).rgb();
    const QImage& img = m->CanvasImage();
    const QRect sr = m->ScaleRect();
    bool nearBottom = false, nearTop = false;
    // The search runs 8 pixels past both sides of the scale, so it need not know on which side the
    // range bar is drawn.
    for (int x = sr.left() - 8; x <= sr.right() + 8; ++x) {
        // Both rows lie 5 pixels inside the scale: up from the start at the bottom, which lowers
        // y, and down from the end at the top, which raises it.
        nearBottom |= img.pixel(x, m->ScaleSettings().PixelStart() - 5) == low;
        nearTop |= img.pixel(x, m->ScaleSettings().PixelEnd() + 5) == low;
    }
    EXPECT_TRUE(nearBottom);
    EXPECT_FALSE(nearTop);
}

TEST_F(VMeter, AValueChangeRepaintsOnlyThePointerStripAndTheValueBox)
{
    const QImage before = m->CanvasImage().copy();
    m->SetValue(30.0f);
    const QRect changed = ChangedArea(before, m->CanvasImage());
    ASSERT_FALSE(changed.isEmpty());
    // The bounding rectangle of strip and value box must hold every changed pixel, so the scale
    // outside it may not be repainted.
    EXPECT_TRUE(m->PointerArea().united(m->ValueBox()).contains(changed));
    EXPECT_TRUE(changed.intersects(m->ValueBox()));
}

TEST_F(VMeter, OverflowBlinksThePointerUntilBackInRange)
{
    m->SetValue(130.0f);
    EXPECT_EQ(FlashCodeOf(m.get()), FlashCode2Hz);
    // The first step brings the pointer into one phase before the picture is taken; the same step
    // again must bring the other colour.
    StepFlashForTests(Clock, 16);
    const QImage a = m->CanvasImage().copy();
    StepFlashForTests(Clock, 16);
    const QRect changed = ChangedArea(a, m->CanvasImage());
    EXPECT_FALSE(changed.isEmpty()) << "the pointer changes colour every phase";
    // The value stays the same while blinking, so here the value box is not allowed to change
    // either.
    EXPECT_TRUE(m->PointerArea().contains(changed));
    m->SetValue(50.0f);
    EXPECT_EQ(FlashCodeOf(m.get()), -1);
    m->hide();
    // Overflowing while already hidden must not register the meter, the counterpart to hiding one
    // that is already blinking.
    m->SetValue(130.0f);
    EXPECT_EQ(FlashCodeOf(m.get()), -1);
}

TEST_F(VMeter, TooSmallDrawsOnlyBevelsAndNames)
{
    m->SetAutoSize(false);
    m->resize(60, 50);
    m->Refresh();
    EXPECT_TRUE(m->TooSmall());
    const QImage face = m->CanvasImage().copy();
    m->SetValue(130.0f);
    // Twice the 16 steps that change the pointer's colour above, so any blinking would have had
    // its chance to show.
    StepFlashForTests(Clock, 32);
    EXPECT_EQ(face, m->CanvasImage());
}

TEST_F(VMeter, Pictures)
{
    m->SetValue(20.0f);
    m->SetValue(80.0f);
    m->SetValue(62.0f);
    m->Refresh();
    SaveGallery(m->CanvasImage(), "vmeter");
    // The second picture keeps the value 62 and moves only the labels, so the two can be compared
    // side by side.
    m->ScaleSettings().SetPosLeftTop(true);
    m->Refresh();
    SaveGallery(m->CanvasImage(), "vmeter_labels_left");
}

} // namespace
