/*
 * Checks the gauge drawing routines by their return values, by the points they compute and by
 * reading back pixels from small images. Pixel tests paint through a QPainter in an inner scope,
 * so the painter has ended before the image is read, refilled or replaced. Expected TColor values
 * go through Px, which brings them into the form QImage::pixel returns. Tables of cases carry the
 * style or shape number into the failure message, and no state passes from one test to another.
 */
#include "components/gauges/base/_arrow.h"
#include "components/gauges/base/_gaprocDraw.h"

#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// An RGB32 image reports its pixels with alpha 0xFF, so the alpha byte is forced on here; without
// it no comparison with a pixel could succeed.
QRgb Px(TColor c)
{
    return ToQRgb(c) | 0xFF000000u;
}

TEST(GaGeometry, AngleOfPointsAroundTheCentre)
{
    // Angles start at six o'clock and grow clockwise on the screen: bottom 0, left 90, top 180,
    // right 270. The centre has no direction of its own, and the last case pins its result to 90.
    const QPoint c(50, 50);
    struct Case { QPoint p; float angle; } cases[] = {
        {{50, 10}, 180.f}, {{90, 50}, 270.f}, {{10, 50}, 90.f}, {{50, 90}, 0.f}, {{50, 50}, 90.f},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(GaGetAngle(c, k.p), k.angle, 0.01f) << k.p.x() << "," << k.p.y();
}

TEST(GaGeometry, RotationIsClockwiseOnTheScreen)
{
    // The third argument selects clockwise. Since y grows downwards, a quarter turn clockwise
    // takes (10, 0) to (0, 10), below the centre.
    EXPECT_EQ(GaRotate({10, 0}, {0, 0}, true, 90.f), QPoint(0, 10));
    EXPECT_EQ(GaRotate({10, 0}, {0, 0}, false, 90.f), QPoint(0, -10));
    EXPECT_EQ(GaRotate({5, 5}, {5, 5}, true, 33.f), QPoint(5, 5));
}

TEST(GaGeometry, TokensAndCounts)
{
    QString text = "a;b";
    // The token and its separator are cut from the caller's string, so repeated calls walk through
    // the list. With no separator left, the whole rest is returned and the string becomes empty.
    EXPECT_EQ(GaStrToken(text, ';'), "a");
    EXPECT_EQ(text, "b");
    EXPECT_EQ(GaStrToken(text, ';'), "b");
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(GaCharCount("", '|'), 0);
    EXPECT_EQ(GaCharCount("a|b|c", '|'), 2);
}

TEST(GaGeometry, RectangleRoutines)
{
    // GaRect takes left, top, right and bottom, while the QRect constructor takes left, top, width
    // and height. Mixing them up gives a wrong size without any error.
    const QRect r = GaRect(10, 20, 30, 60); // 20 x 40
    EXPECT_TRUE(GaInRect(10, 60, r)) << "bottom edge inclusive";
    EXPECT_FALSE(GaInRect(30, 30, r)) << "right edge exclusive";
    // Both squares take the shorter side, 20. The centred one moves down by (40 - 20) / 2 = 10,
    // the other keeps the top left corner.
    EXPECT_EQ(GaMakeCenterSquare(r), GaRect(10, 30, 30, 50));
    EXPECT_EQ(GaMakeSquare(r), GaRect(10, 20, 30, 40));
    EXPECT_EQ(GaCenterPoint(r), QPoint(20, 40));
    EXPECT_EQ(GaGetRadius(r), 10);
    QRect out;
    EXPECT_TRUE(GaRectIntersection(r, GaRect(25, 0, 100, 25), out));
    EXPECT_EQ(out, GaRect(25, 20, 30, 25));
    EXPECT_FALSE(GaRectIntersection(r, GaRect(40, 0, 50, 10), out));
    QRect m = r;
    // The borders go inwards in the order left, top, right, bottom: 10+1, 20+2, 30-3, 60-4.
    GaMultiBorder(m, 1, 2, 3, 4);
    EXPECT_EQ(m, GaRect(11, 22, 27, 56));
    EXPECT_EQ(GaMinMaxInt(5, 0, 3), 3);
    EXPECT_EQ(GaMinMaxInt(-5, 0, 3), 0);
}

TEST(GaColour, CalcColorMixesAndTreatsZeroStepsAsOne)
{
    EXPECT_EQ(GaCalcColor(0x000000, 0x0000FF, 0, 1), GaCalcColor(0x000000, 0x0000FF, 1, 1));
    EXPECT_EQ(GaCalcColor(0x000000, 0x0000FF, 1, 1), 0x0000FFu);
    // The last two arguments are the number of steps and the step wanted: 0x64 is 100, and step 1
    // of 4 gives 25, which is 0x19.
    EXPECT_EQ(GaCalcColor(0x000000, 0x000064, 4, 1), 0x000019u);
    EXPECT_EQ(GaCalcColor(clBtnFace, 0xF0F0F0, 10, 3), clBtnFace) << "equal colours give the first unchanged";
}

TEST(GaGradient, EqualColoursGiveOneFlatFillInEveryStyle)
{
    // The loop relies on the styles from gsHorizontal1 to gsTopRight having consecutive values. A
    // style added outside that range is not tested here.
    for (int style = gsHorizontal1; style <= gsTopRight; ++style) {
        const QImage img = GaGradImage(17, 9, 0x123456, 0x123456, TGradientStyle(style));
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ASSERT_EQ(img.pixel(x, y), Px(0x123456)) << "style " << style;
    }
}

TEST(GaGradient, Horizontal1BandsAndEnds)
{
    // Largest channel difference 30 over 100 rows: bands of 3 rows, 34 of them.
    const QImage img = GaGradImage(4, 100, RGB(0, 0, 0), RGB(30, 0, 0), gsHorizontal1);
    EXPECT_EQ(img.pixel(0, 0), Px(RGB(0, 0, 0)));
    EXPECT_EQ(img.pixel(0, 2), Px(RGB(0, 0, 0)));
    EXPECT_EQ(img.pixel(0, 3), Px(RGB(0, 0, 0))) << "trunc(30 / 33) = 0";
    // Band i gets trunc(30 * i / 33). Rows 6 to 8 are band 2, so 60 / 33 gives 1; rows 96 to 98
    // are band 32, so 960 / 33 gives 29.
    EXPECT_EQ(img.pixel(0, 6), Px(RGB(1, 0, 0)));
    EXPECT_EQ(img.pixel(3, 99), Px(RGB(30, 0, 0))) << "the last band, ColorTo, starts at row 99";
    EXPECT_EQ(img.pixel(0, 98), Px(RGB(29, 0, 0)));
}

TEST(GaGradient, OneStepDifferenceDrawsASingleStep)
{
    // The largest channel difference is 1, so one band covers all ten rows and keeps the first
    // colour; the second one does not appear.
    const QImage img = GaGradImage(5, 10, RGB(10, 10, 10), RGB(11, 10, 10), gsHorizontal1);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(img.pixel(2, y), Px(RGB(10, 10, 10)));
}

// Within a few shades: the innermost and outermost steps of most styles lie one step off the
// end colours, as their step rules give it.
bool Near(QRgb px, TColor c, int tolerance = 6)
{
    const QRgb want = Px(c);
    return std::abs(qRed(px) - qRed(want)) <= tolerance && std::abs(qGreen(px) - qGreen(want)) <= tolerance
        && std::abs(qBlue(px) - qBlue(want)) <= tolerance;
}

TEST(GaGradient, StylesPutTheirColoursWhereTheySay)
{
    const TColor from = 0x8C8CFF, to = 0x0000E1; // the message banner's colours
    // Each row names one pixel expected near the first colour and one near the second. The points
    // follow the shape of the style: gsHorizontal2 starts in the middle row, gsHorizontal3 about a
    // third down, gsElliptic3 up and left of the centre.
    struct Case { TGradientStyle style; QPoint fromAt; QPoint toAt; } cases[] = {
        {gsVertical1, {0, 5}, {99, 5}},     {gsHorizontal1, {5, 0}, {5, 39}},
        {gsHorizontal2, {5, 20}, {5, 0}},   {gsVertical2, {50, 5}, {0, 5}},
        {gsHorizontal3, {5, 13}, {5, 39}},  {gsDiamond1, {50, 20}, {0, 0}},
        {gsDiamond2, {50, 20}, {0, 0}},     {gsElliptic1, {50, 20}, {0, 0}},
        {gsElliptic2, {50, 20}, {0, 0}},    {gsElliptic3, {26, 11}, {99, 39}},
        {gsRectangle, {50, 20}, {0, 0}},    {gsTopLeft, {0, 0}, {99, 39}},
        {gsTopRight, {99, 0}, {0, 39}},
    };
    for (const Case& k : cases) {
        const QImage img = GaGradImage(100, 40, from, to, k.style);
        EXPECT_TRUE(Near(img.pixel(k.fromAt), from)) << "style " << int(k.style);
        // The end colour gets twice the default tolerance, because the outermost step may stop
        // short of it.
        EXPECT_TRUE(Near(img.pixel(k.toAt), to, 12)) << "style " << int(k.style);
    }
}

TEST(GaText, AnchorTablePlacesTheBox)
{
    // The position names the point of the 11 x 7 box that lands on (100, 50). Halves are
    // truncated: centred gives 100 - 5 = 95 and 50 - 3 = 47, while right and bottom subtract the
    // full size, giving 89 and 43.
    struct Case { toPos pos; QPoint at; } cases[] = {
        {toTopLeft, {100, 50}}, {toTopCenter, {95, 50}}, {toTopRight, {89, 50}},
        {toMidLeft, {100, 47}}, {toMidCenter, {95, 47}}, {toMidRight, {89, 47}},
        {toBotLeft, {100, 43}}, {toBotCenter, {95, 43}}, {toBotRight, {89, 43}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(GaAnchorBox(100, 50, 11, 7, k.pos), k.at) << int(k.pos);
}

TEST(GaShapes, LedShapesFillTheirArea)
{
    QImage img(20, 20, QImage::Format_RGB32);
    const TColor bg = 0xFFFFFF, pen = 0x000000, fill = 0x00FF00;
    struct Case { TLEDShape shape; QPoint inside; QPoint outside; } cases[] = {
        {sRectangle, {10, 10}, {25, 25}},
        {sArrowLeft, {15, 10}, {2, 2}},
        {sArrowRight, {5, 10}, {17, 2}},
        {sArrowUp, {10, 15}, {2, 2}},
        {sArrowDown, {10, 5}, {2, 17}},
        {sRound, {12, 12}, {1, 1}},
    };
    for (const Case& k : cases) {
        img.fill(ToQColor(bg));
        {
            QPainter p(&img);
            GaDrawLED(p, QRect(0, 0, 20, 20), k.shape, pen, fill);
        }
        EXPECT_EQ(img.pixel(k.inside), Px(fill)) << int(k.shape);
        if (img.valid(k.outside)) {
            EXPECT_EQ(img.pixel(k.outside), Px(bg)) << int(k.shape);
        }
    }
}

TEST(GaShapes, Frame3DDrawsItsEdgesAndShrinks)
{
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    QRect r(0, 0, 10, 10);
    {
        QPainter p(&img);
        GaFrame3D(p, r, 0x0000FF, 0xFF0000, 2);
    }
    EXPECT_EQ(r, GaRect(2, 2, 8, 8));
    EXPECT_EQ(img.pixel(0, 0), Px(0x0000FF));
    EXPECT_EQ(img.pixel(0, 9), Px(0xFF0000)) << "bottom line reaches the bottom-left pixel";
    EXPECT_EQ(img.pixel(9, 0), Px(0xFF0000));
    EXPECT_EQ(img.pixel(1, 1), Px(0x0000FF));
    EXPECT_EQ(img.pixel(5, 5), Px(0xFFFFFF));
}

TEST(GaArrows, FieldSettingsAndCorners)
{
    QPoint pts[10];
    // The 9 is the last usable index of the ten-point array, not its length. Settings and corners
    // share this array: GaReadArrowSettings reads the settings back out of it, pts[1] is the
    // centre and pts[4] the tip at twelve o'clock.
    GaArrowField(0, 0, QRect(0, 0, 200, 200), pts, 9);
    const TGaArrowSettings s = GaReadArrowSettings(pts);
    EXPECT_EQ(s.LastIndex, 4);
    EXPECT_EQ(s.HubRadius1, 2);
    EXPECT_EQ(pts[1], QPoint(100, 100));
    EXPECT_EQ(pts[2], QPoint(90, 110));
    EXPECT_EQ(pts[4], QPoint(100, 0));
    GaArrowField(6, 0, QRect(0, 0, 200, 200), pts, 9);
    EXPECT_EQ(GaReadArrowSettings(pts).Flags, GaArrowFlagOutlineFollowsFlash);
    QPoint target[10];
    QImage img(200, 200, QImage::Format_RGB32);
    QPainter p(&img);
    // The call with 6 has overwritten the array, so the first arrow is laid out again before
    // drawing. The image is left unfilled because only the turned points are checked.
    GaArrowField(0, 0, QRect(0, 0, 200, 200), pts, 9);
    GaArrowDraw(p, 90.f, pts, 9, target, 9, true);
    EXPECT_EQ(target[4], QPoint(200, 100)) << "the tip turned to three o'clock";
}

} // namespace

namespace {

QImage White(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

TEST(GaShapes, BevelsEllipsesAndSectors)
{
    QImage img = White(40, 40);
    {
        QPainter p(&img);
        QRect r(0, 0, 20, 20);
        GaBtnBevel(p, r, true, true, 0x00FF00);
        // The bevel takes two pixels from each side and hands back the remaining face in r.
        EXPECT_EQ(r, GaRect(2, 2, 18, 18));
    }
    EXPECT_EQ(img.pixel(0, 0), Px(clBtnHighlight));
    EXPECT_EQ(img.pixel(19, 19), Px(clBlack));
    EXPECT_EQ(img.pixel(18, 18), Px(clBtnShadow));
    EXPECT_EQ(img.pixel(10, 10), Px(0x00FF00));

    img = White(40, 40);
    {
        QPainter p(&img);
        QRect r(0, 0, 40, 40);
        GaEllipse3D(p, r, 0x0000FF, true);
        EXPECT_EQ(r, GaRect(1, 1, 38, 38)) << "the face area";
    }
    EXPECT_EQ(img.pixel(20, 20), Px(0x0000FF));
    EXPECT_EQ(img.pixel(0, 0), Px(clWhite)) << "outside the ellipse";

    img = White(40, 40);
    {
        QPainter p(&img);
        GaSetPen(p, 0xFF0000);
        GaSetBrush(p, 0xFF0000);
        // Sector angles count from twelve o'clock, unlike GaGetAngle, whose zero is at six
        // o'clock. Angles cannot be passed from one to the other unchanged.
        GaRoundSector(p, QRect(0, 0, 40, 40), 0.f, 90.f); // twelve to three o'clock
    }
    EXPECT_EQ(img.pixel(30, 10), Px(0xFF0000)) << "upper right quarter";
    EXPECT_EQ(img.pixel(10, 30), Px(clWhite)) << "lower left stays";
    EXPECT_EQ(img.pixel(10, 10), Px(clWhite));
}

TEST(GaShapes, ThumbAndPointer)
{
    QImage img = White(60, 60);
    {
        QPainter p(&img);
        GaThumb(p, QPoint(30, 30), 25, 0, true, 0x00FF00);
        GaSetPen(p, 0x0000FF);
        GaSetBrush(p, 0x0000FF);
        // The position 500 is in thousandths of the width: half of 60 puts the pointer at x = 30.
        // The rectangle starts at y = 50, so the pixel at row 53 lies inside it.
        GaDrawHPointer(p, QRect(0, 50, 60, 10), 500, 3, 6, 0);
    }
    EXPECT_EQ(img.pixel(30, 30), Px(0x00FF00));
    EXPECT_EQ(img.pixel(30, 20), Px(clWhite)) << "a horizontal thumb is flat";
    EXPECT_EQ(img.pixel(30, 53), Px(0x0000FF)) << "pointer at the middle";
}

TEST(GaShapes, BackgroundCopyTakesWhatLiesUnderTheRectangle)
{
    QImage canvasImage = White(30, 30);
    canvasImage.setPixel(12, 13, qRgb(1, 2, 3));
    QImage copy;
    {
        QPainter p(&canvasImage);
        GetBkUpImage(p, copy, GaRect(10, 10, 20, 20));
    }
    ASSERT_EQ(copy.size(), QSize(10, 10));
    // Coordinates in the copy count from the corner of the rectangle: (12, 13) less (10, 10) is
    // (2, 3). Forcing the alpha byte keeps the check independent of the copy's format.
    EXPECT_EQ(copy.pixel(2, 3) | 0xFF000000u, qRgb(1, 2, 3));
    QImage none;
    {
        QPainter p(&canvasImage);
        GetBkUpImage(p, none, GaRect(100, 100, 110, 110));
    }
    EXPECT_TRUE(none.isNull()) << "nothing when they do not meet";
}

TEST(GaText, MultiLineTextDrawsEachLineOnItsRow)
{
    QImage img = White(100, 100);
    {
        QPainter p(&img);
        p.setPen(Qt::black);
        GaClearBrush(p);
        GaTextOutMultiLine(p, 10, 50, 0, "I|I|I", toMidLeft);
    }
    int bands = 0;
    bool in = false;
    for (int y = 0; y < 100; ++y) {
        bool dark = false;
        for (int x = 0; x < 100; ++x)
            dark |= qGray(img.pixel(x, y)) < 128;
        bands += dark && !in ? 1 : 0;
        in = dark;
    }
    EXPECT_EQ(bands, 3);
}

} // namespace
