/*
 * Drives the round meters through their settings and checks the result in the rendered canvas:
 * pixels, rectangles and the flash list are read back after a digit, an option or a size has been
 * set. The fixture puts a manual clock behind the flash service, so a test moves the blinking on
 * itself with StepFlashForTests(). Settings normally come first, then Loaded(), then a digit, and
 * Refresh() before a picture is taken as the base of a comparison. Several tests also write PNG
 * files to a gallery directory, which no assertion reads.
 */
#include "components/gauges/controls/Garmeter.h"

#include "components/gauges/base/_gaflash.h"
#include "support/CommaMachine.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

QString GalleryDir()
{
    // The path hangs on the executable's directory, not on the working directory, so the pictures
    // land in the same place wherever the tests are started. mkpath() creates missing parents and
    // is content when the directory is already there.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/gauges");
    QDir().mkpath(dir);
    return dir;
}

void SaveGallery(const TGaAnalogMeter& meter, const QString& name)
{
    meter.CanvasImage().save(GalleryDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Pixels that differ between two pictures of the same size.
QRect ChangedArea(const QImage& a, const QImage& b)
{
    // A default QRect is null, and uniting with it gives the other rectangle, so the first
    // differing pixel sets the area and later ones widen it. Differences at (3,4) and (10,6) give
    // a rectangle of 8 x 3 from (3,4), unchanged pixels between them included. Equal pictures
    // leave it empty.
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

int CountColour(const QImage& img, QRgb color, const QRect& area)
{
    int n = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <=. The valid()
    // test lets the area reach beyond the picture.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.valid(x, y) && img.pixel(x, y) == color)
                ++n;
    return n;
}

class RoundMeter : public ::testing::Test {
protected:
    TGaManualFlashClock Clock;
    void SetUp() override
    {
        SetFlashClockForTests(&Clock);
        ClearFlashList();
    }
    void TearDown() override
    {
        ClearFlashList();
        // Takes the clock out of the service while it still exists, as Clock dies with the fixture
        // right after this.
        SetFlashClockForTests(nullptr);
    }

    // The auto-tuning window's motor speed meter.
    static void AutoTuningSettings(TGaRMeter& m)
    {
        m.resize(253, 130);
        // Without this the meter would fit itself to its label height and lose the 253 x 130 set
        // above.
        m.SetAutoSize(false);
        m.SetOptions(TGaRMeter::opBevelOuter | TGaRMeter::opLimit | TGaRMeter::opSector | TGaRMeter::opUnit);
        m.ArrowSettings().SetShape(1);
        m.ScaleSettings().Font().SetName("Arial");
        m.ScaleSettings().Font().SetHeight(-19);
        // Six steps over 0..60 make seven labels, 0 to 60 in tens.
        m.ScaleSettings().SetSteps(6);
        TSignalSettings& s = m.SignalSettings();
        // Digits 0..6000 stand for values 0..60.0, so one digit is worth 0.01: digit 4500 reads
        // 45.0.
        s.SetDigitalTo(6000);
        s.SetValueTo(60.0f);
        s.SetValueUnit("Hz");
        s.SetValueFormat("##0.0");
        s.SetName1("Motor Speed");
        m.SetLimitUpper(90.0f);
        m.SectorSettings().SetSector1Color(0x008000);
        m.SectorSettings().SetSector3Color(0x008000);
        m.Loaded();
    }
};

} // namespace

TEST_F(RoundMeter, ConstructionSizesAndAutoSize)
{
    // The unique_ptr makes a Case movable but not copyable, so the loop has to take the rows by
    // reference.
    struct Case { std::unique_ptr<TGaRMeter> meter; QSize size; const char* name; };
    Case cases[] = {
        {std::make_unique<TGa120Meter>(), QSize(252, 155), "TGa120Meter"},
        {std::make_unique<TGa180Meter>(), QSize(252, 174), "TGa180Meter"},
        {std::make_unique<TGa270Meter>(), QSize(252, 252), "TGa270Meter"},
    };
    for (Case& c : cases) {
        // The constructor's own size has to be checked before Loaded(), after which the automatic
        // size takes over.
        EXPECT_EQ(c.meter->size(), c.size) << c.name;
        c.meter->Loaded();
        c.meter->SetDigit(300);
        c.meter->Refresh();
        // AutoSize: ten label heights wide plus both bevels
        const int lh = c.meter->ScaleSettings().LabelHeight();
        // Each bevel counts twice, for the left and the right side. With a label height of 16 and
        // bevels of 2 and 3, the width would be 160 + 4 + 6 = 170.
        const int bevels = 2 * c.meter->BevelOuter().TotalWidth() + 2 * c.meter->BevelInner().TotalWidth();
        EXPECT_EQ(c.meter->width(), lh * 10 + bevels) << c.name;
        EXPECT_EQ(c.meter->size(), QSize(c.meter->MeterWidth(), c.meter->MeterHeight())) << c.name;
        EXPECT_EQ(c.meter->CanvasImage().size(), c.meter->size()) << c.name;
        SaveGallery(*c.meter, QString(c.name) + "-in-range");
        c.meter->SetDigit(0);
        SaveGallery(*c.meter, QString(c.name) + "-at-rest");
    }
}

TEST_F(RoundMeter, ValueChangeTouchesOnlyTheNeedleArea)
{
    TGa270Meter m;
    m.Loaded();
    m.SetDigit(200);
    m.Refresh();
    // copy() makes a deep copy, so later painting on the canvas can't reach the picture kept for
    // comparison.
    const QImage before = m.CanvasImage().copy();
    // No Refresh() follows: the canvas has to show the new digit straight after SetDigit().
    m.SetDigit(700);
    const QRect changed = ChangedArea(before, m.CanvasImage());
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(m.PointerRect().contains(changed)) << "changed outside the needle area";
    EXPECT_EQ(m.LastPosition(), 700);
    // the needle fill: pixels in the arrow's brush colour appear on the new side
    EXPECT_GT(CountColour(m.CanvasImage(), qRgb(0, 255, 0), m.PointerRect()), 20);
}

TEST_F(RoundMeter, OverflowBlinksThroughTheFlashService)
{
    TGa180Meter m;
    m.Loaded();
    m.SetDigit(500);
    m.Refresh();
    // FlashCodeOf() gives -1 for a meter that is not registered with the service.
    EXPECT_EQ(FlashCodeOf(&m), -1);
    m.SetDigit(1200);
    EXPECT_TRUE(m.Flashing());
    EXPECT_EQ(FlashCodeOf(&m), 4);
    // the two phases alternate the needle between the two flash colours
    QSet<TColor> seen;
    // Collecting the colours in a set over eight rounds leaves open which phase comes first; the
    // test only asks that both turn up.
    for (int i = 0; i < 8; ++i) {
        StepFlashForTests(Clock, 8);
        // TColor holds red in its lowest byte, so 0x0000FF is red and 0x00FFFF yellow, matching
        // the qRgb() values compared further down.
        seen.insert(m.FlashColor());
        SaveGallery(m, QString("TGa180Meter-overflow-blink-%1").arg(m.FlashColor() == 0x0000FF ? "on" : "off"));
    }
    EXPECT_TRUE(seen.contains(0x0000FF));
    EXPECT_TRUE(seen.contains(0x00FFFF));
    // The corners are read anew on each call, because the needle stands elsewhere once the digit
    // is back at 500.
    const auto needleColour = [&m] {
        // a point on the needle between hub and tip (shape 0: the tip is corner 4)
        const QPoint c = m.ArrowDrawn()[1], tip = m.ArrowDrawn()[4];
        // Multiplying before dividing matters, since 6 / 10 alone would be 0 in integers. A
        // hub-to-tip vector of (50,-30) becomes (300,-180) and then (30,-18).
        return m.CanvasImage().pixel(c + (tip - c) * 6 / 10);
    };
    const QRgb blinking = needleColour();
    EXPECT_TRUE(blinking == qRgb(255, 0, 0) || blinking == qRgb(255, 255, 0));
    // back in range: the service lets go and the needle is green again
    m.SetDigit(500);
    EXPECT_FALSE(m.Flashing());
    EXPECT_EQ(FlashCodeOf(&m), -1);
    EXPECT_EQ(needleColour(), qRgb(0, 255, 0));
}

TEST_F(RoundMeter, BlinkingMeterLeavesTheServiceWhenHiddenOrDeleted)
{
    auto m = std::make_unique<TGa120Meter>();
    m->Loaded();
    // A digit under the start of the range counts as overflow just as one above its end does. The
    // meter joins the service here without having been shown.
    m->SetDigit(-100);
    ASSERT_EQ(FlashCodeOf(m.get()), 4);
    m->setVisible(false);
    EXPECT_EQ(FlashCodeOf(m.get()), -1);
    m->setVisible(true);
    EXPECT_EQ(FlashCodeOf(m.get()), 4);
    // The meter is destroyed while registered, so its destruction itself has to take it off the
    // list.
    m.reset();
    EXPECT_EQ(FlashListCount(), 0);
    StepFlashForTests(Clock, 40); // must not reach the freed meter
}

TEST_F(RoundMeter, LimitBlinksOnlyWithItsOption)
{
    TGa270Meter m;
    m.SetOptions(TGaRMeter::AllOptions & ~TGaRMeter::opLimit);
    m.Loaded();
    m.SetDigit(950); // above the upper limit 90
    EXPECT_FALSE(m.Flashing());
    m.SetOptions(TGaRMeter::AllOptions);
    m.SetDigit(960);
    m.SetDigit(970);
    EXPECT_TRUE(m.UpperActive());
    // Going back to 500 leaves the limit, so that 955 crosses it afresh.
    m.SetDigit(500);
    m.SetDigit(955);
    EXPECT_TRUE(m.Flashing());
}

TEST_F(RoundMeter, TooSmallDrawsOnlyBevelsAndNames)
{
    TGa120Meter m;
    // Has to precede Loaded(), or the automatic size would replace the 30 x 40 and the meter would
    // be large enough again.
    m.SetAutoSize(false);
    m.resize(30, 40);
    m.Loaded();
    m.Refresh();
    EXPECT_TRUE(m.TooSmall());
    SaveGallery(m, "TGa120Meter-too-small");
    const QImage before = m.CanvasImage().copy();
    // With no dial on the canvas, a new digit must leave every pixel as it was.
    m.SetDigit(900);
    EXPECT_TRUE(ChangedArea(before, m.CanvasImage()).isEmpty());
}

TEST_F(RoundMeter, AutoTuningSpeedMeter)
{
    TGa120Meter m;
    AutoTuningSettings(m);
    m.SetDigit(4500);
    m.Refresh();
    EXPECT_EQ(m.size(), QSize(253, 130));
    EXPECT_FALSE(m.TooSmall());
    EXPECT_EQ(m.ScaleSettings().Labels(), "0;10;20;30;40;50;60;");
    EXPECT_EQ(m.ValueText(), "45.0");
    // The position in per mille of the range: 4500 * 1000 / 6000 = 750.
    EXPECT_EQ(m.PPT(), 750);
    EXPECT_EQ(m.SectorColor(), 0x008000u);
    EXPECT_FALSE(m.Flashing()); // upper limit 90 Hz lies beyond the scale
    SaveGallery(m, "TGa120Meter-auto-tuning");
}

TEST_F(RoundMeter, NarrowOrOutsideSectorsAreNotDrawn)
{
    struct Case { int from, to; bool drawn; };
    // What counts is the part of the sector inside 0..1000, which must be at least 5 wide. 0..4 is
    // too narrow and 0..5 just enough; 1000..1200 and -300..0 have no width left inside, while
    // -300..200 still leaves 0..200.
    const Case cases[] = {{0, 4, false}, {0, 5, true}, {1000, 1200, false}, {-300, 0, false}, {-300, 200, true}};
    for (const Case& c : cases) {
        TGa270Meter m;
        m.SectorSettings().SetSector1From(c.from);
        m.SectorSettings().SetSector1To(c.to);
        m.SectorSettings().SetSector2From(2000); // only sector 1 in play
        m.SectorSettings().SetSector3From(2000);
        m.Loaded();
        // Yellow is also one of the needle's flash colours, so the digit stays in range to keep
        // blinking out of the count below.
        m.SetDigit(500);
        m.Refresh();
        const int yellow = CountColour(m.CanvasImage(), qRgb(255, 255, 0), m.rect());
        EXPECT_EQ(yellow > 0, c.drawn) << c.from << ".." << c.to << ": " << yellow;
    }
}

TEST(RoundScaleSettings, OutOfRangeValuesAreIgnored)
{
    TGaRScale s;
    int changes = 0;
    s.OnChange = [&changes](QObject*) { ++changes; };
    // Pointers to members pair each setter with its getter. The bad value lies one step outside
    // the range and the good one on its edge, so a limit that moves by one shows up.
    struct Case { void (TGaRScale::*set)(int); int (TGaRScale::*get)() const; int bad; int good; };
    const Case cases[] = {
        {&TGaRScale::SetAlpha, &TGaRScale::Alpha, 361, 360},
        {&TGaRScale::SetAlpha, &TGaRScale::Alpha, 0, 1},
        {&TGaRScale::SetAlphaStart, &TGaRScale::AlphaStart, -1, 0},
        {&TGaRScale::SetSteps, &TGaRScale::Steps, 31, 30},
        {&TGaRScale::SetSubSteps, &TGaRScale::SubSteps, 0, 1},
        {&TGaRScale::SetDiameter, &TGaRScale::Diameter, 9, 10},
    };
    for (const Case& c : cases) {
        // The scale is carried from row to row: the second alpha row starts from the 360 that the
        // first one left.
        const int old = (s.*c.get)();
        // The good value of the row before may have raised the count.
        changes = 0;
        (s.*c.set)(c.bad);
        EXPECT_EQ((s.*c.get)(), old);
        EXPECT_EQ(changes, 0);
        (s.*c.set)(c.good);
        EXPECT_EQ((s.*c.get)(), c.good);
    }
    // An offset may be negative, so this is stored as given and not ignored like the values above.
    s.SetOffsetX(-500);
    EXPECT_EQ(s.OffsetX(), -500);
}

// The needle of the shallow meters turns on a hub inside the face, above the names under it, and
// its whole sweep stays there too: at the auto-tuning window's settings and size, at the size the
// window's layout gives the meter, and at larger sizes. The hub is painted in a colour of its own
// so that its pixels can be found at three values.
TEST_F(RoundMeter, TheHubAndTheSweepOfTheShallowMetersStandOnTheFace)
{
    // Red and blue are equal here, so this is the same colour as the TColor 0xFF00FF set below,
    // although the two types order their bytes differently.
    constexpr QRgb kHub = qRgb(255, 0, 255);
    struct Case { const char* name; bool autoTuning; QSize size; };
    const Case cases[] = {
        {"TGa120Meter", true, {253, 130}}, {"TGa120Meter", false, {252, 155}},
        {"TGa120Meter", false, {420, 200}}, {"TGa120Meter", false, {300, 300}},
        {"TGa180Meter", false, {252, 174}}, {"TGa180Meter", true, {400, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.size.width() << "x" << c.size.height());
        std::unique_ptr<TGaRMeter> m;
        // Wrapping one side in QByteArray compares the characters; == on two char pointers would
        // compare addresses.
        if (QByteArray(c.name) == "TGa120Meter")
            m = std::make_unique<TGa120Meter>();
        else
            m = std::make_unique<TGa180Meter>();
        if (c.autoTuning) {
            AutoTuningSettings(*m);
        } else {
            m->SignalSettings().SetName1("Motor Speed");
            m->Loaded();
        }
        m->SetAutoSize(false);
        m->resize(c.size);
        m->ArrowSettings().SetColorCP1Brush(0xFF00FF);
        m->ArrowSettings().SetColorCP1Pen(0xFF00FF);
        m->ArrowSettings().SetColorCP2Brush(0xFF00FF);
        m->ArrowSettings().SetColorCP2Pen(0xFF00FF);
        m->Refresh();
        // The face ends above the outer bevel and the names under it.
        const int outer = (m->Options() & TGaRMeter::opBevelOuter) ? m->BevelOuter().TotalWidth() : 0;
        const int names = QFontMetrics(m->Font().ToQFont()).height()
            * (((m->Options() & TGaRMeter::opName1) ? 1 : 0) + ((m->Options() & TGaRMeter::opName2) ? 1 : 0));
        // The last row is height() - 1. A height of 130 with a bevel of 2 and 20 for the names
        // would put the face's end at 130 - 1 - 2 - 20 = 107.
        const int faceBottom = m->height() - 1 - outer - names;
        QRect hubAt0;
        QImage at0;
        // With the auto-tuning settings these are the start, middle and end of the range; with the
        // default ones 3000 and 6000 overflow, so the needle is also checked out of range. 0 has
        // to come first, as it supplies the hub and picture the others are compared with.
        for (int digit : {0, 3000, 6000}) {
            SCOPED_TRACE(digit);
            m->SetDigit(digit);
            const QImage image = m->CanvasImage().copy();
            QRect hub;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == kHub)
                        hub |= QRect(x, y, 1, 1);
            ASSERT_FALSE(hub.isEmpty()) << "no hub drawn";
            EXPECT_LT(hub.bottom(), faceBottom) << "hub below the face";
            EXPECT_GT(hub.top(), outer);
            if (digit == 0) {
                hubAt0 = hub;
                at0 = image;
            } else {
                EXPECT_EQ(hub, hubAt0) << "the hub stays where it is";
                // The difference covers the needle at 0 as well as at the present digit, so both
                // positions are held to the face.
                const QRect sweep = ChangedArea(at0, image);
                EXPECT_LT(sweep.bottom(), faceBottom) << "the needle leaves the face";
                EXPECT_GE(sweep.left(), outer);
                EXPECT_LT(sweep.right(), m->width() - outer);
            }
        }
        SaveGallery(*m, QStringLiteral("%1-hub-%2x%3").arg(c.name).arg(c.size.width()).arg(c.size.height()));
    }
}
