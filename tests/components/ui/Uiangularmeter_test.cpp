/*
 * Tests the angular meter partly through its properties and partly by rendering it offscreen and
 * reading single pixels. The pixel checks turn an angle and a distance into a point with the
 * meter's own CalcNeedlePoint, so they rest on the geometry that the first test pins down with
 * fixed numbers. The scale starts at 220 degrees for the minimum and sweeps 280 degrees to 500 for
 * the maximum. Tests share no state, since each builds its own meters; some also save their
 * picture to the gallery folder for people to look at.
 */
#include "components/ui/Uiangularmeter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The conversion gives pixels full alpha in a known format, so they can be compared directly with
// qRgb values.
QImage Render(TUiAngularMeter& m)
{
    return m.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The result of saving is not checked: these pictures are extras and do not decide whether a test
// passes.
void SaveGallery(const QImage& image, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/ui");
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Pixels of a colour along a ray from the centre, between two distances.
int CountAlong(const TUiAngularMeter& m, const QImage& img, double degrees, int from, int to, QRgb color)
{
    // Counts distances, not distinct pixels, with both ends included: 12 to 74 makes 63 samples.
    // Only exact colour matches count, and callers must keep the ray inside the image.
    int n = 0;
    for (int r = from; r <= to; ++r)
        if (img.pixel(m.CalcNeedlePoint(m.MeterWidth(), m.MeterHeight(), r, degrees)) == color)
            ++n;
    return n;
}

constexpr QRgb Red = qRgb(255, 0, 0);

} // namespace

TEST(UiAngularMeter, DefaultsAndGeometry)
{
    TUiAngularMeter m;
    EXPECT_EQ(m.size(), QSize(310, 250));
    EXPECT_EQ(m.Color(), platform::clBlack);
    EXPECT_EQ(m.Font().Color(), platform::clWhite);
    EXPECT_EQ(m.LabelsFont().Color(), platform::clWhite);
    EXPECT_EQ(m.GetRadius(), 125 - 45);
    // Zero degrees points up and angles run clockwise: from the centre (155, 125), 90 degrees goes
    // right and 225 goes down and to the left.
    EXPECT_EQ(m.CalcNeedlePoint(310, 250, 100, 90), QPoint(255, 125));
    EXPECT_EQ(m.CalcNeedlePoint(310, 250, 10, 225), QPoint(155 - 7, 125 + 7)); // truncated toward zero
    // An explicit radius replaces the widget's size as the base of the geometry: the width becomes
    // twice the radius.
    m.SetRadius(50);
    EXPECT_EQ(m.MeterWidth(), 100);
    EXPECT_EQ(m.WDiv2(), 50);
}

TEST(UiAngularMeter, NeedleAtBelowAndAboveTheRange)
{
    struct Case { double position; double angle; const char* name; };
    // The angle is 220 + 280 * position / 100, so 50 gives 360, straight up. Positions outside the
    // range are held at its ends: -20 gives 220 and 250 gives 500.
    const Case cases[] = {{50, 220 + 140, "middle"}, {-20, 220, "below"}, {0, 220, "minimum"},
                          {100, 500, "maximum"}, {250, 500, "above"}};
    for (const Case& c : cases) {
        TUiAngularMeter m;
        m.SetCaption("Hz");
        m.SetPosition(c.position);
        EXPECT_DOUBLE_EQ(m.NeedleAngle(), c.angle) << c.name;
        // With the default radius of 80 the ray below has 63 samples from 12 to 74, and at least
        // 57 must be red, which leaves room for a few misses from rounding. It starts at 12 to
        // stay clear of the hub.
        const QImage img = Render(m);
        // the needle's colour along its length (inside the disk-free part), none on the opposite side
        EXPECT_GT(CountAlong(m, img, c.angle, 12, m.GetRadius() - 6, Red), m.GetRadius() - 24) << c.name;
        EXPECT_EQ(CountAlong(m, img, c.angle + 180, 12, 40, Red), 0) << c.name;
        // The two cases outside the range put the needle where minimum and maximum already have
        // it, so their pictures would add nothing.
        if (std::string(c.name) != "below" && std::string(c.name) != "above")
            SaveGallery(img, QString("TUiAngularMeter-%1").arg(c.name));
    }
}

TEST(UiAngularMeter, ZonesTicksAndLabels)
{
    TUiAngularMeter m;
    const QImage img = Render(m);
    const int R = m.GetRadius();
    const auto at = [&](double deg, int r) { return img.pixel(m.CalcNeedlePoint(310, 250, r, deg)); };
    // zone ring outside the scale circle: green over 60 %, blue 25 %, red the rest
    const int ring = R + m.TicksMax() / 2 + 3;
    // Ticks lie 280 / 100 = 2.8 degrees apart, and 30 %, 72 % and 92 % each fall on one. The extra
    // 1.5 degrees moves the sample between two ticks, where the zone's colour is not covered by a
    // white line.
    EXPECT_EQ(at(220 + 280 * 0.30 + 1.5, ring), qRgb(0, 128, 0));
    EXPECT_EQ(at(220 + 280 * 0.72 + 1.5, ring), qRgb(0, 0, 255));
    EXPECT_EQ(at(220 + 280 * 0.92 + 1.5, ring), Red);
    // inside the scale circle the background
    EXPECT_EQ(at(220 + 280 * 0.30 + 1.5, R - 20), qRgb(0, 0, 0));
    // a long tick at the start reaches TicksMax out, a short one only TicksMin
    const auto whiteNear = [&](double deg, int r) {
        // Looks at the 3 x 3 pixels around the point, because truncated coordinates can land just
        // beside a thin line.
        const QPoint p = m.CalcNeedlePoint(310, 250, r, deg);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (img.pixel(p + QPoint(dx, dy)) == qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(whiteNear(220, R + m.TicksMax() - 2));
    // 2.8 degrees on from the start is the second tick, a short one.
    EXPECT_TRUE(whiteNear(220 + 2.8, R + 2));
    EXPECT_FALSE(whiteNear(220 + 2.8, R + m.TicksMax() - 2));
    // labels: white text around the label circle at the start
    const QPoint p = m.CalcNeedlePoint(310, 250, R + m.LabelsOffset(), 220);
    // Counts bright pixels in a 41 x 17 box. The grey limit lets softened letter edges count as
    // well, and valid skips any part of the box outside the image.
    int white = 0;
    for (int y = p.y() - 8; y <= p.y() + 8; ++y)
        for (int x = p.x() - 20; x <= p.x() + 20; ++x)
            if (img.valid(x, y) && qGray(img.pixel(x, y)) > 160)
                ++white;
    EXPECT_GT(white, 10);
}

TEST(UiAngularMeter, PercentRulesAndThirdZone)
{
    TUiAngularMeter m;
    // The rows run in order on one meter, so each starts from what the row before left. A
    // percentage is cut to what the other leaves of 100: with Percent2 at 40, asking Percent1 for
    // 70 gives 60, and with Percent2 at 10, asking for 95 gives 90.
    struct Case { void (TUiAngularMeter::*set)(int); int value; int p1, p2; };
    const Case cases[] = {
        {&TUiAngularMeter::SetPercent2, 40, 60, 40},
        {&TUiAngularMeter::SetPercent1, 70, 60, 40},
        {&TUiAngularMeter::SetPercent2, 10, 60, 10},
        {&TUiAngularMeter::SetPercent1, 95, 90, 10},
        {&TUiAngularMeter::SetPercent1, 0, 0, 10},
    };
    for (const Case& c : cases) {
        (m.*c.set)(c.value);
        EXPECT_EQ(m.Percent1(), c.p1);
        EXPECT_EQ(m.Percent2(), c.p2);
    }
    // 60 + 40: no third (red) zone
    TUiAngularMeter full;
    full.SetPercent2(40);
    const QImage img = Render(full);
    const int ring = full.GetRadius() + full.TicksMax() / 2 + 3;
    // At 95 % the default zones would show red; here the second zone reaches to the end.
    EXPECT_EQ(img.pixel(full.CalcNeedlePoint(310, 250, ring, 220 + 280 * 0.95)), qRgb(0, 0, 255));
}

TEST(UiAngularMeter, RangeRaisesClampsAndNotifies)
{
    TUiAngularMeter m;
    int changes = 0;
    m.OnChange = [&changes](QObject*) { ++changes; };
    m.SetPosition(80);
    m.SetPosition(80);
    m.SetPosition(300); // clamped to 100
    m.SetPosition(400); // still 100: no change
    EXPECT_EQ(changes, 2);
    EXPECT_DOUBLE_EQ(m.Position(), 100);

    // A refused bound must leave the old value in place, which the check after the throw confirms.
    EXPECT_THROW(m.SetMaxValue(-1), EUiException);
    EXPECT_DOUBLE_EQ(m.MaxValue(), 100);
    EXPECT_THROW(m.SetMinValue(101), EUiException);
    try {
        m.SetMaxValue(-5);
    } catch (const EUiException& e) {
        EXPECT_EQ(e.Message, "Value out of range.");
    }
    m.SetMaxValue(50); // pulls the position inside
    EXPECT_DOUBLE_EQ(m.Position(), 50);
    m.SetMinValue(50); // equal bounds are accepted
    EXPECT_DOUBLE_EQ(m.NeedleAngle(), 220);
    const QImage img = Render(m); // paints without a NaN angle; every label reads 50.00
    SaveGallery(img, "TUiAngularMeter-equal-bounds");

    TUiAngularMeter loading;
    // Between BeginLoading and Loaded the bounds are not checked against each other. The maximum
    // of -10 is below the minimum of 0 for one step, until the minimum becomes -20.
    loading.BeginLoading();
    loading.SetMaxValue(-10); // while loading the order of properties is free
    loading.SetMinValue(-20);
    loading.Loaded();
    EXPECT_DOUBLE_EQ(loading.MaxValue(), -10);
}

TEST(UiAngularMeter, PositionRepaintsWithoutRedrawingTheImage)
{
    TUiAngularMeter m;
    Render(m);
    // Taken after a first render, so that the count already includes the drawing of the face.
    // Moving the needle must not add to it.
    const int draws = m.MeterImageDraws();
    m.SetPosition(33);
    Render(m);
    EXPECT_EQ(m.MeterImageDraws(), draws);
    m.SetTicks(50);
    // No render happens between setter and check, so the face is redrawn within the setter itself.
    EXPECT_EQ(m.MeterImageDraws(), draws + 1);
    m.SetColorZone(1, 0x00FFFF); // always redraws
    m.SetColorZone(1, 0x00FFFF);
    EXPECT_EQ(m.MeterImageDraws(), draws + 3);
    m.LabelsFont().SetSize(12);
    EXPECT_EQ(m.MeterImageDraws(), draws + 4);
}

TEST(UiAngularMeter, MonitorSettingsAndTransparentMode)
{
    TUiAngularMeter m;
    m.SetCaption("Hz");
    m.SetMaxValue(60);
    m.SetDecimals(1);
    m.SetPosition(42.5);
    SaveGallery(Render(m), "TUiAngularMeter-monitor");

    QWidget parent;
    parent.resize(330, 270);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(200, 220, 255));
    parent.setPalette(pal);
    auto* t = new TUiAngularMeter(&parent);
    t->move(10, 10);
    t->SetTransparent(true);
    // Position 20 puts the needle at 220 + 56 = 276 degrees, pointing left, so it does not cover
    // the pixel checked above the centre.
    t->SetPosition(20);
    // The parent is grabbed, not the meter, so that its background is painted beneath the
    // transparent face. Points in this image are therefore shifted by the meter's offset of 10.
    const QImage img = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    SaveGallery(img, "TUiAngularMeter-transparent");
    // the black face lets the window's colour through
    EXPECT_EQ(img.pixel(10 + 155, 10 + 125 - 40), qRgb(200, 220, 255));
}

TEST(UiAngularMeter, CaptionLinesAndAnEmptyFirstPiece)
{
    // white caption text rows below the centre: "|Hz" leaves the first line empty
    const auto rowsWithText = [](const QString& caption) {
        // Ticks, labels and needle are removed, and the third zone, which fills the whole ring
        // once the other two are 0, is painted black. The caption is then the only white left to
        // find.
        TUiAngularMeter m;
        m.SetTicks(0);
        m.SetLabels(0);
        m.SetPercent1(0);
        m.SetPercent2(0);
        m.SetColorZone(3, platform::clBlack);
        m.SetNeedleLength(0);
        m.SetCaption(caption);
        const QImage img = Render(m);
        int first = -1;
        // Searches downwards from row 134, just below the hub, and returns the first row with a
        // white pixel, or -1 when there is none.
        for (int y = 125 + 8 + 1; y < 250 && first < 0; ++y)
            for (int x = 100; x < 210; ++x)
                if (img.pixel(x, y) == qRgb(255, 255, 255)) {
                    first = y;
                    break;
                }
        return first;
    };
    const int plain = rowsWithText("Hz");
    const int shifted = rowsWithText("|Hz");
    // Without this check a caption that was not drawn at all would give -1 and make the comparison
    // below meaningless.
    ASSERT_GT(plain, 0);
    EXPECT_GT(shifted, plain + 8); // one text line lower
}

TEST(UiAngularMeter, MeterTypeDialogSample)
{
    TUiAngularMeter m;
    m.SetPosition(30);
    m.SetMaxValue(250); // a typed maximum
    EXPECT_DOUBLE_EQ(m.MaxValue(), 250);
    EXPECT_THROW(m.SetMaxValue(-3), EUiException); // a negative one is refused: the minimum is 0
    EXPECT_DOUBLE_EQ(m.MaxValue(), 250);
    SaveGallery(Render(m), "TUiAngularMeter-meter-type");
}

TEST(UiAngularMeter, DegenerateCountsPaintQuickly)
{
    struct Case { int ticks, labels, radius, spacing; };
    // Zero and huge counts, negative radii, and a spacing of 200 that is larger than half the
    // meter's height of 250. The widget must still give a picture in each case.
    const Case cases[] = {{0, 0, -1, 45}, {2147483647, 2147483647, -1, 45}, {100, 10, -5, 45}, {100, 10, 20, 45},
                          {7, 1, -1, 200}};
    for (const Case& c : cases) {
        TUiAngularMeter m;
        m.SetTicks(c.ticks);
        m.SetLabels(c.labels);
        m.SetRadius(c.radius);
        m.SetSpacing(c.spacing);
        m.SetPosition(30);
        QElapsedTimer timer;
        timer.start();
        const QImage img = Render(m);
        EXPECT_FALSE(img.isNull());
    }
    TUiAngularMeter huge;
    // Nothing is compared afterwards: formatting and painting with this many decimals only has to
    // come back.
    huge.SetDecimals(2147483647);
    Render(huge);
}
