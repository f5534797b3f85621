/*
 * Renders bars, the value box and bevels into in-memory images and checks the result pixel by
 * pixel. PaintBar() makes the bar fill a fresh white image at a position in parts per thousand,
 * and Row() turns one pixel row into a string, so that expected bars can be written as runs of '#'
 * and '.'. Other tests follow the rectangle a paint call leaves behind. The last test saves a
 * picture of the bar styles for viewing.
 */
#include "components/gauges/base/_gclassBevelPaint.h"
#include "components/gauges/base/_gclassSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Green = qRgb(0, 255, 0);

QImage PaintBar(TBarSettings& bar, int w, int h, int ppt)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // The bar covers the whole image, so image coordinates are also bar coordinates and no white
    // background stays visible around it.
    bar.BarRect = QRect(0, 0, w, h);
    bar.PaintBar(p, ppt);
    return img;
}

// The lit columns of row y as a string of '#' and '.'.
QString Row(const QImage& img, int y, QRgb lit)
{
    QString s;
    for (int x = 0; x < img.width(); ++x)
        s += img.pixel(x, y) == lit ? QLatin1Char('#') : QLatin1Char('.');
    return s;
}

} // namespace

TEST(BarPaint, BarEndsRoundHalfToEven)
{
    TBarSettings bar;
    // Half of 201 pixels is 100.5, which rounds to the even 100; rounding halves up would light
    // pixel 100 as well.
    const QImage img = PaintBar(bar, 201, 8, 500);
    const QString row = Row(img, 4, Green);
    EXPECT_EQ(row.indexOf('.'), 100) << row.toStdString(); // pixels 0..99 lit
    EXPECT_EQ(row.lastIndexOf('#'), 99);
}

TEST(BarPaint, BidirectionalFromZeroPPT)
{
    TBarSettings bar;
    bar.SetOptions(opBidir);
    bar.ZeroPPT = 500;
    // Zero at 500 is column 100 and the value 250 is column 50, so columns 50 to 99 are lit, from
    // the value up to the zero mark.
    const QImage img = PaintBar(bar, 200, 8, 250);
    const QString row = Row(img, 4, Green);
    EXPECT_EQ(row, QString(50, '.') + QString(50, '#') + QString(100, '.'));
    // vertically the bar grows up from the zero mark
    const QImage v = PaintBar(bar, 8, 200, 750);
    QString column;
    for (int y = 0; y < 200; ++y)
        column += v.pixel(4, y) == Green ? '#' : '.';
    EXPECT_EQ(column, QString(50, '.') + QString(50, '#') + QString(100, '.'));
}

TEST(BarPaint, PointAndLedStyles)
{
    TBarSettings bar;
    bar.SetStyle(bsPoint);
    QString row = Row(PaintBar(bar, 103, 6, 500), 3, Green);
    EXPECT_EQ(row.count('#'), 3);
    // The three-pixel point covers columns 50 to 52 and leaves 50 columns free on either side of
    // the 103-pixel bar.
    EXPECT_EQ(row.indexOf('#'), 50);

    bar.SetStyle(bsLED_Bar);
    // 202 pixels: round(1000 * 202 / 4000) = 50 segments, margin (203 - 200) / 2 = 1
    row = Row(PaintBar(bar, 202, 6, 1000), 3, Green);
    EXPECT_EQ(row.count("###."), 50) << row.toStdString();
    EXPECT_EQ(row.indexOf('#'), 1);
    // Here the quotient is 25.25, so half of the segments light up.
    row = Row(PaintBar(bar, 202, 6, 500), 3, Green);
    EXPECT_EQ(row.count("###."), 25); // round(500 * 202 / 4000) = 25
}

TEST(BarPaint, XorTextReadsOnBothHalves)
{
    TBarSettings bar;
    bar.SetOptions(opValue | opUnit);
    bar.ValueText = "88888888";
    bar.UnitText = "Hz";
    bar.Font().SetSize(14);
    const QImage img = PaintBar(bar, 200, 30, 500);
    // the text crosses the bar end: its pixels show inverted colours on both sides
    int onBar = 0, onBack = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb c = img.pixel(x, y);
            if (c == qRgb(255, 0, 255))
                ++onBar; // green XOR white
            else if (c == qRgb(255, 255, 255))
                ++onBack; // black XOR white
        }
    // The counts are only lower bounds, because the exact number of text pixels depends on the
    // font in use.
    EXPECT_GT(onBar, 20);
    EXPECT_GT(onBack, 20);
}

TEST(BarPaint, EmptyBarPaintsNothing)
{
    TBarSettings bar;
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // First the width is zero, then the height. Row 3 lies within the rows of the first rectangle,
    // so a stray bar would break the white line.
    bar.BarRect = QRect(2, 2, 0, 5);
    bar.PaintBar(p, 500);
    bar.BarRect = QRect(2, 2, 5, 0);
    bar.PaintBar(p, 500);
    p.end();
    EXPECT_EQ(Row(img, 3, qRgb(255, 255, 255)), QString(10, '#'));
}

TEST(ValueBox, SizedFromTheFormatNotTheValue)
{
    TGaValInd box;
    box.SetColor(0);
    QImage img(200, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Draw() lays out the box and sets BoxRect, so it has to come before DrawValue(), which must
    // leave that rectangle alone however long the value is.
    box.Draw(p, QPoint(100, 30), toMidCenter);
    const QRect area = box.BoxRect;
    box.DrawValue(p, 12.5);
    EXPECT_EQ(box.BoxRect, area);
    box.DrawValue(p, 123456.7); // wider than the format: clipped to the text area
    p.end();
    EXPECT_EQ(box.Margin, QFontMetrics(box.Font().ToQFont()).height() / 7);
    // nothing of the value outside the box frame
    for (int x = 0; x < 200; ++x)
        EXPECT_EQ(img.pixel(x, 1), qRgb(255, 255, 255)) << x;
    // the box centred on the point
    EXPECT_NEAR(area.center().x(), 100, 3);
    EXPECT_NEAR(area.center().y(), 30, 3);
}

TEST(RoundBevel, SmallOrWithoutPictureLeavesTheRectangle)
{
    TGaSBevel bevel;
    bevel.SetGradientBorder(true);
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // A rectangle of 4 by 4 is too small for the round frame and must come back unchanged.
    QRect r(0, 0, 4, 4);
    GaSBevelPaintRoundBevel(bevel, p, r);
    EXPECT_EQ(r, QRect(0, 0, 4, 4));

    TGaSBevel plain; // no gradient picture
    r = QRect(0, 0, 30, 30);
    GaSBevelPaintRoundBevel(plain, p, r);
    EXPECT_EQ(r, QRect(0, 0, 30, 30));

    bevel.SetBevelLine(blBoth);
    r = QRect(0, 0, 40, 40);
    GaSBevelPaintRoundBevel(bevel, p, r);
    EXPECT_EQ(bevel.TotalWidth(), 2 + 5 + 2);
    // The frame takes 9 pixels from each side: 40 - 2 * 9 = 22.
    EXPECT_EQ(r, QRect(9, 9, 22, 22));
    p.end();
    // the corners stay outside the ellipse
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_NE(img.pixel(20, 1), qRgb(255, 255, 255));
}

TEST(BtnBevel, NegativeWidthIgnoredAndFramesShrink)
{
    TGaBtnBevel bevel;
    int changes = 0;
    bevel.OnChange = [&changes](QObject*) { ++changes; };
    bevel.SetWidth(-1);
    EXPECT_EQ(bevel.Width(), 2);
    EXPECT_EQ(changes, 0);
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QRect r(0, 0, 20, 20);
    // The colour has red in its low byte, so 0x0000FF fills the middle with red. The default width
    // of 2 takes two pixels off each side, leaving 16 of 20.
    bevel.PaintBevel(p, r, true, true, 0x0000FF);
    p.end();
    EXPECT_EQ(r, QRect(2, 2, 16, 16));
    EXPECT_EQ(img.pixel(10, 10), qRgb(255, 0, 0));
    // shadow steps from ShadowColFrom (black) outside towards ShadowColTo inside
    EXPECT_LT(qGray(img.pixel(19, 10)), qGray(img.pixel(18, 10)));
    EXPECT_GT(qGray(img.pixel(0, 10)), qGray(img.pixel(19, 10)));
}

TEST(BarPaint, GalleryOfEveryStyle)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/gauges");
    QDir().mkpath(dir);
    const struct {
        TBarStyle style;
        const char* name;
    } styles[] = {{bsBar, "bar"}, {bsLED_Bar, "led-bar"}, {bsPoint, "point"}};
    for (const auto& st : styles)
        for (bool bidir : {false, true}) {
            TBarSettings bar;
            bar.SetStyle(st.style);
            bar.SetOptions(opValue | opUnit | (bidir ? opBidir : 0));
            bar.ZeroPPT = 500;
            bar.ValueText = bidir ? "-12.5" : "62.5";
            bar.UnitText = "Hz";
            bar.Font().SetSize(10);
            // The texts match the positions: 625 is 62.5 percent, and 375 lies 12.5 percent below
            // the zero mark at 500.
            const QImage h = PaintBar(bar, 240, 24, bidir ? 375 : 625);
            const QImage v = PaintBar(bar, 24, 160, bidir ? 375 : 625);
            QImage both(260, 170, QImage::Format_RGB32);
            both.fill(Qt::white);
            QPainter p(&both);
            p.drawImage(0, 0, h);
            p.drawImage(0, 30, v);
            p.end();
            both.save(dir + QStringLiteral("/TBarSettings-%1%2.png").arg(st.name, bidir ? "-bidir" : ""));
            EXPECT_FALSE(h.isNull());
        }
}
