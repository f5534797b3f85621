/*
 * Checks the filled bevel frame by drawing it onto a small magenta image and reading pixels back.
 * Painted() hands the caller both results of one paint call: the image and the rectangle left
 * inside the frame. The tests compare that rectangle with the bevel's own TotalWidth() and sample
 * single pixels for line, highlight, shadow and face colours.
 */
#include "components/gauges/base/_gclassBevelPaint.h"

#include <gtest/gtest.h>

namespace {

QImage Painted(TGaSBevel& bevel, QRect& inner, int w = 40, int h = 30)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    inner = QRect(0, 0, w, h);
    // The rectangle goes in as the full image and comes back reduced to the area inside the frame.
    GaSBevelPaintFilledBevel(bevel, p, inner);
    return image;
}

} // namespace

TEST(GaugeFramePaint, FilledFrameShrinksByItsTotalWidth)
{
    const struct {
        TBevelLine line;
        int spacing, width;
    } cases[] = {{blNone, 5, 2}, {blOuter, 10, 2}, {blInner, 1, 3}, {blBoth, 0, 1}};
    for (const auto& c : cases) {
        TGaSBevel bevel;
        bevel.SetBevelLine(c.line);
        bevel.SetSpacing(c.spacing);
        bevel.SetWidth(c.width);
        QRect inner;
        const QImage image = Painted(bevel, inner);
        const int t = bevel.TotalWidth();
        EXPECT_EQ(inner, QRect(t, t, 40 - 2 * t, 30 - 2 * t)) << int(c.line);
        EXPECT_NE(image.pixelColor(0, 0), QColor(Qt::magenta)) << "the whole rectangle is painted";
        EXPECT_EQ(image.pixelColor(20, 15), platform::ToQColor(platform::clBtnFace));
    }
}

TEST(GaugeFramePaint, OuterLineInPenColourAndRaisedFrameLightOnTop)
{
    TGaSBevel bevel;
    bevel.SetBevelLine(blOuter);
    bevel.SetSpacing(0);
    bevel.SetWidth(1);
    bevel.SetPenColor(platform::clRed);
    QRect inner;
    QImage image = Painted(bevel, inner);
    EXPECT_EQ(image.pixelColor(0, 10), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(39, 29), QColor(255, 0, 0));
    // Row 0 holds the one-pixel outer line, so the highlight lies on row 1 and, in a 30-pixel
    // image, the shadow on row 28.
    EXPECT_EQ(image.pixelColor(5, 1), QColor(255, 255, 255)) << "highlight on top";
    EXPECT_EQ(image.pixelColor(5, 28), platform::ToQColor(platform::clBtnShadow)) << "shadow below";

    bevel.SetStyle(TBevelStyle::bsLowered);
    image = Painted(bevel, inner);
    EXPECT_EQ(image.pixelColor(5, 1), platform::ToQColor(platform::clBtnShadow)) << "lowered: shadow on top";
    EXPECT_EQ(image.pixelColor(5, 28), QColor(255, 255, 255));
}
