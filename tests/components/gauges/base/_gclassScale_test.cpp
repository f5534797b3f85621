/*
 * Tests the scale's settings, its measuring passes and its drawing. A Calc pass must run first: it
 * builds the label list and measures labels, gaps and ticks with the painter's font metrics.
 * HorizScala, VertiScala, RoundScala or DialScala then draw from those sizes and record pixel
 * positions that the tests read back. Canvas supplies the painter and image, and BoxOf() finds
 * labels by giving them a colour of their own.
 */
#include "components/gauges/base/_gclassScale.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb LabelRed = qRgb(255, 0, 0);

// The image is declared before the painter, so it is built first and destroyed last; the painter
// never outlives the surface it draws on.
struct Canvas {
    QImage image;
    QPainter painter;
    explicit Canvas(int w, int h) : image(w, h, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
    }
    // Ends painting before the image is handed out, so the pixels read afterwards are final.
    QImage Done()
    {
        painter.end();
        return image;
    }
};

// Bounding box of the pixels of one colour inside a region.
QRect BoxOf(const QImage& image, QRgb color, const QRect& region)
{
    // Starts as an empty rectangle, which is also the result when the colour does not occur. Only
    // exact matches count, so blended edge pixels of a label are ignored.
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.valid(x, y) && image.pixel(x, y) == color)
                box |= QRect(x, y, 1, 1);
    return box;
}

int CountChanges(TScaleSettings& s)
{
    int changes = 0;
    s.OnChange = [&changes](QObject*) { ++changes; };
    return changes;
}

} // namespace

TEST(ScaleSettings, SettersKeepTheirRanges)
{
    struct Case { int steps; int subSteps; int expectSteps; int expectSub; int changes; };
    // Steps of 1 and 20 are taken while 0 and 21 leave the default 5; sub-steps of 10 are taken
    // while 0 and 11 leave the default 2. A rejected or equal value fires no change, so {20, 2}
    // counts one.
    const Case cases[] = {
        {0, 2, 5, 2, 0}, {21, 2, 5, 2, 0}, {20, 2, 20, 2, 1}, {1, 11, 1, 2, 1},
        {5, 10, 5, 10, 1}, {5, 0, 5, 2, 0}, {5, 2, 5, 2, 0},
    };
    for (const Case& c : cases) {
        TScaleSettings s;
        int changes = 0;
        s.OnChange = [&changes](QObject*) { ++changes; };
        s.SetSteps(c.steps);
        s.SetSubSteps(c.subSteps);
        EXPECT_EQ(s.Steps(), c.expectSteps) << c.steps << "/" << c.subSteps;
        EXPECT_EQ(s.SubSteps(), c.expectSub) << c.steps << "/" << c.subSteps;
        EXPECT_EQ(changes, c.changes) << c.steps << "/" << c.subSteps;
    }
    TScaleSettings s;
    EXPECT_EQ(s.Font().Name(), "Arial");
    EXPECT_EQ(s.Font().Size(), 14);
    EXPECT_EQ(s.ValueFormat(), "##0");
    EXPECT_EQ(s.ValueFormatLog(), "0e-0");
    int changes = 0;
    s.OnChange = [&changes](QObject*) { ++changes; };
    s.SetDrawLine(true); // always notifies
    s.Font().SetSize(10);
    s.SetValueFormat("##0.0");
    s.SetValueFormat("##0.0");
    // The three changes come from SetDrawLine(), the font size and the first SetValueFormat();
    // repeating the same format is silent.
    EXPECT_EQ(changes, 3);
    (void)CountChanges;
}

TEST(ScaleSettings, LogScaleSteps)
{
    struct Case { int steps, span, result; };
    // The result is the largest divisor of the span that does not exceed the steps, so labels fall
    // on whole exponents. For 5 steps and a span of 6, neither 5 nor 4 divides 6, so 3 is used. A
    // span of 0 gives 1.
    const Case cases[] = {{5, 3, 3}, {5, 7, 1}, {5, 6, 3}, {5, 0, 1}, {1, 6, 1}, {4, 8, 4}, {10, 5, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(TScaleSettings::CalcLogScaleSteps(c.steps, c.span), c.result) << c.steps << " " << c.span;
}

TEST(ScaleSettings, LabelListsPerPass)
{
    Canvas canvas(10, 10);
    TScaleSettings s;
    s.CalcHSize(canvas.painter, 0.0f, 100.0f);
    EXPECT_EQ(s.Labels(), "0;20;40;60;80;100;");
    s.CalcRSize(canvas.painter, 0.0f, 100.0f);
    EXPECT_EQ(s.Labels(), "0;20;40;60;80;100;");
    s.CalcSize(canvas.painter, 0.0f, 100.0f);
    // The vertical pass lists the labels from the highest down, in the order they appear from the
    // top.
    EXPECT_EQ(s.Labels(), "100;80;60;40;20;0;");

    s.SetLogScale(true);
    s.CalcHSize(canvas.painter, 1.0f, 1000.0f);
    // The range 1 to 1000 spans exponents 0 to 3. Three steps divide that span evenly and give
    // four labels.
    EXPECT_EQ(s.LogSteps(), 3);
    EXPECT_EQ(s.Labels().count(';'), 4);
    EXPECT_EQ(s.LowExponent(), 0);
    EXPECT_EQ(s.HighExponent(), 3);
    s.CalcSize(canvas.painter, 1.0f, 1000.0f);
    EXPECT_TRUE(s.Labels().startsWith("1E3;")) << s.Labels().toStdString();
    canvas.Done();
}

TEST(ScaleSettings, SizePassesMeasureTheLabels)
{
    Canvas canvas(10, 10);
    TScaleSettings s;
    s.CalcHSize(canvas.painter, 0.0f, 60.0f);
    // The sizes derive from the label height in integer arithmetic. A height of 20 would give a
    // gap of 4, a tick of 14 and a scale height of 10 + 14 + 4 = 28.
    const int h = s.LabelHeight();
    ASSERT_GT(h, 10);
    EXPECT_EQ(s.LabelGap(), h / 5);
    EXPECT_EQ(s.MainTickLength(), qRound(h / 1.4));
    EXPECT_EQ(s.ScaleHeight(), h / 2 + s.MainTickLength() + s.LabelGap());
    EXPECT_EQ(s.ScaleWidth(), qRound(s.LabelWidth() * 5 * 1.4));
    s.CalcSize(canvas.painter, 0.0f, 60.0f);
    EXPECT_EQ(s.LabelGap(), h / 3);
    EXPECT_EQ(s.ScaleWidth(), s.LabelWidth() + s.MainTickLength() + s.LabelGap());
    s.CalcRSize(canvas.painter, 0.0f, 60.0f);
    EXPECT_EQ(s.LabelGap(), std::max(s.LabelHeight(), s.LabelWidth()) / 2 + 1);

    // a tiny font: a pen of width 0, drawn one pixel wide
    s.Font().SetHeight(-5);
    // The font change only reaches the pen width through another size pass.
    s.CalcHSize(canvas.painter, 0.0f, 60.0f);
    EXPECT_EQ(s.PenWidth(), 0);
    canvas.Done();
}

TEST(ScaleSettings, HorizontalTickPositions)
{
    for (bool above : {false, true}) {
        Canvas canvas(240, 60);
        TScaleSettings s;
        s.SetPosLeftTop(above);
        s.Font().SetColor(0x0000FF);
        s.CalcHSize(canvas.painter, 0.0f, 100.0f);
        const QRect r(10, 5, 201, s.ScaleHeight());
        s.HorizScala(canvas.painter, r);
        EXPECT_EQ(s.PixelStart(), 10);
        // The end is start plus width, 10 + 201, one column past the rectangle. The last tick is
        // drawn there, so the canvas is wider than the scale.
        EXPECT_EQ(s.PixelEnd(), 211);
        const QImage img = canvas.Done();
        // every main tick in the line's colour, at Round(i * 40.2 + 10)
        const int tickY = above ? r.top() + s.LabelHeight() / 2 + s.LabelGap() + s.MainTickLength() - s.MainTickLength() / 2
                                : r.top() + s.MainTickLength() / 2;
        for (int i = 0; i <= 5; ++i) {
            const int x = qRound(i * 40.2 + 10);
            EXPECT_EQ(img.pixel(x, tickY), qRgb(0, 0, 0)) << above << " tick " << i;
        }
        // labels red, above or below the base line
        const QRect labels = BoxOf(img, LabelRed, img.rect());
        ASSERT_FALSE(labels.isEmpty());
        if (above)
            EXPECT_LT(labels.top(), r.top() + s.LabelHeight());
        else
            EXPECT_GT(labels.top(), r.top() + s.MainTickLength());
    }
}

TEST(ScaleSettings, VerticalTicksRunFromTheTop)
{
    Canvas canvas(100, 260);
    TScaleSettings s;
    s.SetSteps(10);
    s.SetSubSteps(5);
    s.CalcSize(canvas.painter, 0.0f, 100.0f);
    const QRect r(5, 10, s.ScaleWidth(), 200);
    s.VertiScala(canvas.painter, r);
    // Values grow upwards, so the start is the bottom edge, 10 + 200. Ten steps over 200 pixels
    // put a tick at every 20th row.
    EXPECT_EQ(s.PixelStart(), 210);
    EXPECT_EQ(s.PixelEnd(), 10);
    const QImage img = canvas.Done();
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(img.pixel(r.left() + 1, 10 + i * 20), qRgb(0, 0, 0)) << i;
}

TEST(ScaleSettings, RoundScaleAt360LeavesOutTheLastLabel)
{
    // labels 0, 50, 100: at 360 degrees the last would sit on the first; only the dial draws it
    const auto topLabelWidth = [](bool dial) {
        Canvas canvas(300, 300);
        TScaleSettings s;
        s.SetSteps(2);
        s.Font().SetColor(0x0000FF);
        s.CalcRSize(canvas.painter, 0.0f, 100.0f);
        QRect r(0, 0, 300, 300);
        if (dial)
            s.DialScala(canvas.painter, r, 0, 360);
        else
            s.RoundScala(canvas.painter, r, 0, 360);
        const QImage img = canvas.Done();
        // The region covers only the top of the circle; the label 50 sits at the bottom. The dial
        // prints 100 over 0 there, so its red box is wider than the lone 0.
        return BoxOf(img, LabelRed, QRect(100, 0, 100, 60)).width();
    };
    EXPECT_GT(topLabelWidth(true), topLabelWidth(false) + 5);
}

TEST(ScaleSettings, RoundScaleGeometry)
{
    Canvas canvas(252, 252);
    TScaleSettings s;
    s.CalcRSize(canvas.painter, 0.0f, 100.0f);
    QRect r(10, 10, 232, 232);
    const int W = r.width();
    s.RoundScala(canvas.painter, r, 225, 270);
    // The radius leaves room for the labels around the ring. The main tick is then an eighth of
    // this radius, not a share of the label height.
    const int R = (W - 2 * s.LabelGap()) / 2 - s.LabelWidth() / 2 + s.LabelGap();
    EXPECT_EQ(s.MainTickLength(), R / 8);
    EXPECT_EQ(s.Center(), QPoint(10 + W / 2, 10 + R + s.LabelHeight() / 2));
    EXPECT_EQ(s.ArcTopLeft().x(), r.left() - (s.PenWidth() == 1 ? 1 : 0) + s.MainTickLength());
    // the first main tick starts on the ring, turned 225 degrees clockwise from twelve
    const QPoint c = s.Center();
    EXPECT_LT(s.ArcStart().x(), c.x());
    EXPECT_GT(s.ArcStart().y(), c.y());
    // the last tick (at 225 + 270 = 135 degrees) ends right of and below the centre
    EXPECT_GT(s.ArcEnd().x(), c.x());
    EXPECT_GT(s.ArcEnd().y(), c.y());
    canvas.Done();
}
