// The vertical bar: its size, what a value change repaints, the overflow triangles blinking
// above and below on the flash service's manual clock, and its pictures.
#include "components/gauges/controls/Gavbar.h"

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
        v.reset();
        ClearFlashList();
        SetFlashClockForTests(nullptr);
    }
    QRgb At(QPoint p) const { return v->CanvasImage().pixel(p); }
};

TEST_F(VBar, CreatedAtItsSizeAndSizedToItsContent)
{
    EXPECT_EQ(TGaVBar().size(), QSize(67, 165));
    EXPECT_FALSE(v->TooSmall());
    EXPECT_GE(v->BarRect().height(), 100);
    EXPECT_LT(v->ValueBox().bottom(), v->UpperTriangle()[1].y());
}

TEST_F(VBar, MarkersMoveTheBarLeft)
{
    v->SetAutoSize(false);
    v->MinMax().SetMinVisible(false);
    v->MinMax().SetMaxVisible(false);
    v->Invalidate();
    v->Refresh();
    const int centred = v->BarRect().left();
    v->MinMax().SetMaxVisible(true);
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
    const QRect allowed = v->BarArea().united(v->ValueBox());
    EXPECT_TRUE(allowed.contains(changed));
    EXPECT_TRUE(changed.intersects(v->BarArea()));
    EXPECT_TRUE(changed.intersects(v->ValueBox()));
}

TEST_F(VBar, OverflowBlinksTheTriangleOnItsSide)
{
    const QRgb face = platform::ToQColor(platform::clBtnFace).rgb();
    const QPoint up = Inside(v->UpperTriangle()), down = Inside(v->LowerTriangle());
    EXPECT_EQ(At(up), face);
    EXPECT_EQ(At(down), face);

    struct Case {
        float Value;
        bool Upper;
    };
    for (const Case c : {Case{150.0f, true}, Case{-20.0f, false}}) {
        v->SetValue(c.Value);
        ASSERT_EQ(FlashCodeOf(v.get()), FlashCode2Hz);
        QSet<QRgb> seen;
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
    v->show();
    EXPECT_EQ(FlashCodeOf(v.get()), FlashCode2Hz);
    v.reset();
    EXPECT_EQ(FlashListCount(), 0);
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
    v->SetValue(150.0f);
    StepFlashForTests(Clock, 16);
    EXPECT_EQ(face, v->CanvasImage());
}

TEST_F(VBar, Picture)
{
    v->MinMax().SetMinVisible(true);
    v->MinMax().SetMaxVisible(true);
    v->SetValue(20.0f);
    v->SetValue(80.0f);
    v->SetValue(60.0f);
    v->Refresh();
    SaveGallery(v->CanvasImage(), "vbar");
}

} // namespace
