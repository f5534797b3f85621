// The horizontal meter and the thermometer: the two linear meters the monitor window places.
#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/controls/Gathmet.h"

#include "components/gauges/base/_gaflash.h"

#include <QCoreApplication>
#include <functional>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Saves the canvas the meter keeps, not a grab of the widget, so the picture is as old as the last
// drawing into it.
void SaveGallery(const TGaAnalogMeter& meter, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/gauges");
    QDir().mkpath(dir);
    meter.CanvasImage().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Returns the box around all differing pixels, or a null rectangle when there are none. The images
// must be equally large, since only the first one's size is used.
QRect ChangedArea(const QImage& a, const QImage& b)
{
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// Gives each test a flash clock that moves only when the test steps it, and an empty flash list.
// Blinking then depends on the counts stepped and not on real time.
class LinearMeter : public ::testing::Test {
protected:
    TGaManualFlashClock Clock;
    void SetUp() override
    {
        SetFlashClockForTests(&Clock);
        ClearFlashList();
    }
    void TearDown() override
    {
        // The list is emptied before the clock is detached. Clock is a member of the fixture and
        // dies with it, so the pointer must not stay installed.
        ClearFlashList();
        SetFlashClockForTests(nullptr);
    }

    // Sets up a horizontal meter of fixed size, 263 x 90, without its two names. 6000 digits stand
    // for 60 Hz, so digit 1000 reads 10 and 5000 reads 50. Loaded comes last, once all the
    // settings are in place.
    static void MonitorSettings(TGaHMeter& m)
    {
        m.resize(263, 90);
        m.SetAutoSize(false);
        m.SetOptions(TGaHMeter::AllOptions & ~(TGaHMeter::opName1 | TGaHMeter::opName2));
        TSignalSettings& s = m.SignalSettings();
        s.SetDigitalTo(6000);
        s.SetValueTo(60.0f);
        s.SetValueUnit("Hz");
        s.SetValueFormat("##0");
        m.SectorSettings().SetSector1Color(0x008000);
        m.SectorSettings().SetSector3Color(0x008000);
        m.MinMax().SetMinVisible(false);
        m.MinMax().SetMaxVisible(false);
        m.ScaleSettings().Font().SetName("Arial");
        m.ScaleSettings().Font().SetHeight(-19);
        m.ScaleSettings().SetPointerColor(0x00FF00);
        m.ScaleSettings().SetSteps(5);
        m.ScaleSettings().SetSubSteps(2);
        m.Loaded();
    }

    static void MonitorSettings(TGaThermometer& t)
    {
        t.resize(138, 209);
        t.SetAutoSize(false);
        // Switches all options off, the value box among them, which is why the tests find ValueBox
        // empty.
        t.SetOptions(0);
        // TColor keeps blue in the high byte, so this is the pure blue that the tests look for as
        // qRgb(0, 0, 255).
        t.BarSettings().SetColor(0xFF0000);
        t.BarSettings().SetBkColor(platform::clBtnFace);
        t.BarSettings().Bevel().SetStyle(TBevelStyle::bsRaised);
        t.ScaleSettings().SetSteps(10);
        t.ScaleSettings().SetSubSteps(5);
        t.ScaleSettings().SetValueFormat("##0.00");
        t.ScaleSettings().SetDrawLine(false);
        TSignalSettings& s = t.SignalSettings();
        s.SetValueFrom(0.000001f);
        s.SetValueTo(100.0f);
        s.SetDigitalTo(10000);
        s.SetValueFormat("##0.0");
        t.SetScaleSpacing(0);
        t.Loaded();
    }
};

} // namespace

TEST_F(LinearMeter, HorizontalDefaultSizeAndLayouts)
{
    for (bool above : {false, true}) {
        TGaHMeter m;
        m.ScaleSettings().SetPosLeftTop(above);
        m.Loaded();
        m.SetDigit(400);
        m.Refresh();
        // Default: the scale's thickness makes the height, its length the width.
        EXPECT_NEAR(m.width(), 263, 30) << above;
        EXPECT_NEAR(m.height(), 118, 20) << above;
        EXPECT_FALSE(m.TooSmall());
        // The scale's first pixel must match the left edge of its rectangle, as the pointer
        // position below is worked out from PixelStart.
        EXPECT_EQ(m.ScaleSettings().PixelStart(), m.ScaleRect().left());
        // the pointer tip points at the scale: up with labels above, down with labels below
        const QPoint* p = m.PointerPointsAbs();
        // Point 2 is the tip and point 0 a corner of the base. As y grows downwards, a smaller y
        // at the tip means that it points up.
        if (above)
            EXPECT_LT(p[2].y(), p[0].y());
        else
            EXPECT_GT(p[2].y(), p[0].y());
        const int x0 = m.ScaleSettings().PixelStart(), x1 = m.ScaleSettings().PixelEnd();
        // Digit 400 is four tenths of the default range, so the tip should stand four tenths along
        // the scale, give or take a pixel.
        EXPECT_NEAR(p[2].x(), x0 + (x1 - x0) * 0.4, 1.0);
        SaveGallery(m, above ? "TGaHMeter-labels-above" : "TGaHMeter-labels-below");
    }
}

TEST_F(LinearMeter, HorizontalValueChangeRedrawsThePointerAreaOnly)
{
    TGaHMeter m;
    MonitorSettings(m);
    m.SetDigit(1000);
    m.Refresh();
    // With autosizing off, Loaded and Refresh must leave the size that was set before them.
    EXPECT_EQ(m.size(), QSize(263, 90));
    SaveGallery(m, "TGaHMeter-monitor");
    const QImage before = m.CanvasImage().copy();
    m.SetDigit(5000);
    const QRect changed = ChangedArea(before, m.CanvasImage());
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(m.PointerArea().contains(changed));
    // only the pointer moved: the changed pixels lie in the pointer strip
    EXPECT_TRUE(m.PointerBox().adjusted(-1, -2, 1, 2).contains(changed))
        << changed.top() << " " << changed.bottom() << " box " << m.PointerBox().top() << " " << m.PointerBox().bottom();
    // 5000 of 6000 digits on a range up to 60 is 50, shown without decimals by the format "##0".
    EXPECT_EQ(m.ValueText(), "50");
}

TEST_F(LinearMeter, HorizontalBlinksOnlyOnOverflow)
{
    TGaHMeter m;
    m.SetOptions(TGaHMeter::AllOptions & ~TGaHMeter::opOverflow);
    m.Loaded();
    m.SetDigit(500);
    m.Refresh();
    m.SetDigit(950); // above the upper limit without opOverflow: registered, but no blinking
    EXPECT_EQ(FlashCodeOf(&m), 4);
    const QImage held = m.CanvasImage().copy();
    // Code 4 follows bit 4 of the flash counter, which flips every 16 counts. 32 counts therefore
    // run through a whole on and off cycle, and a blinking pointer would show up in the
    // comparison.
    StepFlashForTests(Clock, 32);
    EXPECT_TRUE(ChangedArea(held, m.CanvasImage()).isEmpty());

    m.SetOptions(TGaHMeter::AllOptions);
    m.Refresh();
    m.SetDigit(1300); // overflow: the pointer alternates the two flash colours
    const QPoint* p = m.PointerPointsAbs();
    // The mean of the three corners lies inside any triangle, well away from the blended pixels at
    // its edges.
    const QPoint inside = (p[0] + p[1] + p[2]) / 3;
    QSet<QRgb> colours;
    // Samples the pointer every 8 counts, 48 in all. The set keeps each colour once, so the check
    // does not depend on which phase comes first.
    for (int i = 0; i < 6; ++i) {
        StepFlashForTests(Clock, 8);
        colours.insert(m.CanvasImage().pixel(inside));
    }
    EXPECT_TRUE(colours.contains(qRgb(255, 0, 0)));
    EXPECT_TRUE(colours.contains(qRgb(255, 255, 0)));
    m.SetDigit(500);
    // Back in the normal range the meter leaves the flash list, and the pointer returns to its
    // plain green.
    EXPECT_EQ(FlashCodeOf(&m), -1);
    // The corner points are read again because the pointer has moved since inside was computed.
    EXPECT_EQ(m.CanvasImage().pixel((m.PointerPointsAbs()[0] + m.PointerPointsAbs()[1] + m.PointerPointsAbs()[2]) / 3),
              qRgb(0, 255, 0));
}

TEST_F(LinearMeter, TooSmallMetersDrawNoPointer)
{
    TGaHMeter m;
    m.SetAutoSize(false);
    m.resize(20, 40);
    m.Loaded();
    m.Refresh();
    EXPECT_TRUE(m.TooSmall());
    const QImage before = m.CanvasImage().copy();
    m.SetDigit(800);
    // A meter that is too small takes the new value without drawing anything.
    EXPECT_TRUE(ChangedArea(before, m.CanvasImage()).isEmpty());

    TGaThermometer t;
    t.SetAutoSize(false);
    t.resize(40, 30);
    t.Loaded();
    t.Refresh();
    EXPECT_TRUE(t.TooSmall());
}

TEST_F(LinearMeter, ThermometerDefaultsAndEveryOption)
{
    TGaThermometer t;
    EXPECT_EQ(t.size(), QSize(82, 172));
    EXPECT_EQ(t.SignalSettings().ValueUnit(), QString::fromUtf8("\u00B0C"));
    EXPECT_FLOAT_EQ(t.SignalSettings().ValueFrom(), -40.0f);
    EXPECT_FLOAT_EQ(t.SignalSettings().ValueTo(), 60.0f);
    t.SetOptions(TGaThermometer::AllOptions);
    t.Loaded();
    EXPECT_EQ(t.BarSettings().ZeroPPT, 400); // value 0 on -40..60
    t.SetDigit(700);
    t.Refresh();
    // With autosizing on, the widget takes exactly the size the meter computes for itself.
    EXPECT_EQ(t.size(), QSize(t.MeterWidth(), t.MeterHeight()));
    EXPECT_FALSE(t.ValueBox().isEmpty());
    SaveGallery(t, "TGaThermometer-every-option");

    const QImage before = t.CanvasImage().copy();
    t.SetDigit(200);
    const QRect changed = ChangedArea(before, t.CanvasImage());
    // The new value may touch the bar and the value box. The test allows the whole box around
    // both, including what lies between them.
    EXPECT_TRUE(t.BarArea().united(t.ValueBox()).contains(changed));
}

TEST_F(LinearMeter, ThermometerMonitorSettings)
{
    TGaThermometer t;
    MonitorSettings(t);
    t.SetDigit(5000);
    t.Refresh();
    EXPECT_EQ(t.size(), QSize(138, 209));
    EXPECT_TRUE(t.ValueBox().isEmpty());
    // PPT is the value in thousandths of the range: 5000 of 10000 digits is 500.
    EXPECT_EQ(t.PPT(), 500);
    SaveGallery(t, "TGaThermometer-monitor");
    // the bar is blue up to the middle and grows from the bottom (value 0 at per-mille 0)
    const QImage& img = t.CanvasImage();
    const QRect area = t.BarArea();
    // The bar runs through the middle of the widget, so counting blue pixels down this one column
    // measures its height.
    const int cx = t.width() / 2;
    int blue = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (img.pixel(cx, y) == qRgb(0, 0, 255))
            ++blue;
    // At per-mille 500 half of the bar area should be blue, and a sixth of its height is allowed
    // as tolerance.
    EXPECT_NEAR(blue, area.height() / 2, area.height() / 6);
    // the gap between bar and scales changes with ScaleSpacing alone
    const int before = t.BarArea().width();
    t.SetScaleSpacing(6);
    t.Refresh();
    // The meter has a fixed size here, and the wider gap must not be taken from the bar.
    EXPECT_EQ(t.BarArea().width(), before);
}

// The monitor grows a thermometer's full scale (100 to 80 here) while it shows 60: the mark of
// the largest value seen stands at 60 on the new scale, level with the bar, not at the old
// scale's per-mille (48). One reading, checked on the painted picture.
TEST_F(LinearMeter, ThermometerMarksTheLargestValueOnTheScaleItShows)
{
    TGaThermometer t;
    MonitorSettings(t);
    t.SetDigit(6000);
    t.Refresh();
    TSignalSettings& s = t.SignalSettings();
    // Value range and digital range change together, so digit 6000 still means 60. Its share of
    // the scale goes from 600 to 750 thousandths. A mark left at 600 would read 48 on the new
    // scale.
    s.SetValueTo(80.0f);
    s.SetDigitalTo(8000);
    t.SetDigit(6000);
    t.Refresh();
    EXPECT_EQ(t.PPT(), 750);
    // The largest value seen has to be converted to the new scale as well, or it would stand apart
    // from the bar although both mean 60.
    EXPECT_EQ(t.MaxPPT(), 750);
    const QImage& img = t.CanvasImage();
    const QRect area = t.BarArea();
    // Finds the first blue row from the top and stops there. The value stays at -1 when no bar is
    // painted, which the assertion below catches.
    int barTop = -1;
    for (int y = area.top(); y <= area.bottom() && barTop < 0; ++y)
        if (img.pixel(t.width() / 2, y) == qRgb(0, 0, 255))
            barTop = y;
    // The mark is red (the sector's or its own colour) beside the bar; nothing else there is.
    const auto red = [](QRgb c) { return qRed(c) > 100 && qGreen(c) < 80 && qBlue(c) < 80; };
    int markBottom = -1;
    // Searches only from the middle column to the right. Each hit overwrites the last one, so the
    // lowest red row remains.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = t.width() / 2; x <= area.right(); ++x)
            if (red(img.pixel(x, y)))
                markBottom = y;
    ASSERT_GE(barTop, 0);
    ASSERT_GE(markBottom, 0) << "the mark is drawn";
    EXPECT_NEAR(markBottom, barTop, 2) << "the mark stands level with the bar's top";
}

TEST_F(LinearMeter, MeterTypeDialogSamples)
{
    // The meter-type dialog's samples: full scale 100, the horizontal meter in "%"; a typed
    // maximum becomes their ValueTo.
    TGaThermometer t;
    t.SignalSettings().SetDigitalTo(10000);
    t.SignalSettings().SetValueFrom(0.0f);
    t.SignalSettings().SetValueTo(100.0f);
    t.Loaded();
    TGaHMeter h;
    h.SignalSettings().SetValueUnit("%");
    h.Loaded();
    for (float max : {100.0f, 250.0f}) {
        t.SignalSettings().SetValueTo(max);
        h.SignalSettings().SetValueTo(max);
        // Both meters are set to half of their range, 5000 of 10000 digits and 500 of the default
        // 1000, whatever the full scale is.
        t.SetDigit(5000);
        h.SetDigit(500);
        t.Refresh();
        h.Refresh();
        // Labels come as one string separated by semicolons. Index 5 is the one at the full-scale
        // end, so it has to follow the new maximum.
        EXPECT_EQ(h.ScaleSettings().Labels().split(';').at(5), QString::number(int(max)));
        SaveGallery(t, QString("TGaThermometer-meter-type-%1").arg(int(max)));
        SaveGallery(h, QString("TGaHMeter-meter-type-%1").arg(int(max)));
    }
}

namespace {

// The pixels that change when one text colour changes: that text's ink.
QRect InkOf(TGaThermometer& t, const std::function<void(TColor)>& colour)
{
    // Paints the same face twice with only the given colour changed, so the differing pixels
    // belong to that text, blended edges included. Each pass needs Invalidate and Refresh to bring
    // the picture up to date. The text is left in fuchsia, so a picture saved afterwards shows it
    // that way.
    colour(platform::clBlack);
    t.Invalidate();
    t.Refresh();
    const QImage black = t.CanvasImage().copy();
    colour(platform::clFuchsia);
    t.Invalidate();
    t.Refresh();
    return ChangedArea(black, t.CanvasImage());
}

} // namespace

TEST_F(LinearMeter, AutosizedThermometerHoldsItsWidestLabelAndTheUnit)
{
    // Three-digit labels and a two-character unit: the autosized width holds both, with no ink
    // in the outer columns.
    const struct {
        float from, to;
        const char* unit;
    } ranges[] = {{0, 250, "\u00B0C"}, {-40, 60, "\u00B0C"}, {0, 1000, "rpm"}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.to);
        TGaThermometer t;
        t.SignalSettings().SetValueFrom(range.from);
        t.SignalSettings().SetValueTo(range.to);
        t.SignalSettings().SetValueUnit(QString::fromUtf8(range.unit));
        t.SignalSettings().SetName1(QString()); // the unit alone in the face's font
        t.SignalSettings().SetName2(QString());
        t.Loaded();
        t.SetDigit(500);
        t.Refresh();
        // The check is only meaningful while the meter chooses its own width, so this guards the
        // default.
        ASSERT_TRUE(t.AutoSize());
        // Leaves out a border of one pixel: ink there would mean that the text touches the edge or
        // is cut by it.
        const QRect inside = t.rect().adjusted(1, 1, -1, -1);
        const QRect labels = InkOf(t, [&](TColor c) { t.ScaleSettings().Font().SetColor(c); });
        // An empty rectangle counts as a failure here, since text that was never drawn has not
        // been shown to fit.
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_TRUE(inside.contains(labels)) << labels.left() << ".." << labels.right() << " of "
                                             << t.width();
        // The unit is drawn in the meter's own font and the labels in the scale's, so each can be
        // recoloured and measured separately.
        const QRect unit = InkOf(t, [&](TColor c) { t.Font().SetColor(c); });
        ASSERT_FALSE(unit.isEmpty());
        EXPECT_TRUE(inside.contains(unit)) << unit.left() << ".." << unit.right() << " of "
                                           << t.width();
        SaveGallery(t, QStringLiteral("TGaThermometer-autosized-%1").arg(range.to));
    }
}
