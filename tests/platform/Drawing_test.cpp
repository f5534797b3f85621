/*
 * Checks raster operations and 3D frames pixel by pixel. Images are drawn as rows of characters,
 * turned into QImages through a shared palette, changed by the function under test and compared
 * with a second picture. Comparisons are exact, so a single blended or misplaced pixel fails the
 * test.
 */
#include "platform/Drawing.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Builds an image from rows of characters, each standing for one colour.
QImage Picture(const std::vector<const char*>& rows, const std::map<char, TColor>& colours)
{
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first. A character missing from the map makes at() throw.
    QImage img(int(strlen(rows[0])), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, ToQRgb(colours.at(rows[size_t(y)][x])));
    return img;
}

const std::map<char, TColor> Palette{{'.', clWhite}, {'#', clBlack}, {'r', clRed},
                                     {'g', clLime}, {'b', clBlue}, {'t', clTeal},
                                     {'T', clSilver}, {'B', clGray}};

} // namespace

TEST(RasterOps, TruthTableCoversTheNamedOperations)
{
    // Per byte, the bits of P, S and D run through all eight combinations of three inputs, so one
    // result shows an operation's whole truth table. SRCAND, for example, gives 0xCC & 0xAA =
    // 0x88. The masks on ~ drop the top byte, which holds no colour.
    const quint32 P = 0xF0F0F0, S = 0xCCCCCC, D = 0xAAAAAA; // each bit pattern in every byte
    struct Case { quint32 rop; quint32 expected; };
    const Case cases[] = {
        {SRCCOPY, S}, {PATCOPY, P}, {DSTINVERT, ~D & 0xFFFFFF}, {SRCAND, S & D},
        {SRCPAINT, S | D}, {SRCINVERT, S ^ D}, {NOTSRCCOPY, ~S & 0xFFFFFF},
        {MERGECOPY, P & S}, {PATINVERT, P ^ D}, {BLACKNESS, 0}, {WHITENESS, 0xFFFFFF},
        {DSPDxax, (S & P) | (~S & D & 0xFFFFFF)}, {SRCERASE, S & ~D & 0xFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyRop(c.rop, P, S, D), c.expected) << std::hex << c.rop;
}

TEST(RasterOps, BitBltAppliesPerPixelAndClips)
{
    QImage dest = Picture({"rrr", "rrr"}, Palette);
    const QImage src = Picture({"#.", ".#"}, Palette);
    BitBlt(dest, 1, 0, 5, 5, &src, 0, 0, SRCAND); // clipped to the 2 x 2 source / 3 x 2 dest
    EXPECT_EQ(dest, Picture({"r#r", "rr#"}, Palette));
    // PATCOPY uses only the pattern colour, so the source may be null.
    BitBlt(dest, 0, 0, 1, 1, nullptr, 0, 0, PATCOPY, clBlue);
    EXPECT_EQ(dest.pixel(0, 0), ToQRgb(clBlue));
}

TEST(RasterOps, MaskAndReplaceColour)
{
    const QImage img = Picture({"rg", "gb"}, Palette);
    // Pixels of the given colour turn white and all others black.
    EXPECT_EQ(MonochromeMask(img, clLime), Picture({"#.", ".#"}, Palette));
    QImage recoloured = img;
    ReplaceColor(recoloured, clLime, clTeal);
    EXPECT_EQ(recoloured, Picture({"rt", "tb"}, Palette));
}

TEST(RasterOps, TransparentCopyLeavesOutTheKeyColourAndStretches)
{
    QImage dest = Picture({"....", "....", "....", "...."}, Palette);
    const QImage src = Picture({"rg", "gb"}, Palette);
    // Each source pixel grows to a 2 x 2 block, and the lime blocks leave the white destination
    // showing.
    TransparentCopy(dest, QRect(0, 0, 4, 4), src, QRect(0, 0, 2, 2), clLime);
    EXPECT_EQ(dest, Picture({"rr..", "rr..", "..bb", "..bb"}, Palette));
}

TEST(Frame3D, RingsAndTheBottomLeftPixel)
{
    QImage img = Picture({".....", ".....", ".....", "....."}, Palette);
    {
        // The inner scope ends the painter before the image is compared and replaced.
        QPainter p(&img);
        TRect r{0, 0, 5, 4};
        Frame3D(p, r, clSilver, clGray, 1);
        EXPECT_EQ(r, (TRect{1, 1, 4, 3}));
    }
    EXPECT_EQ(img, Picture({"TTTTB", "T...B", "T...B", "BBBBB"}, Palette));

    img = Picture({".....", ".....", ".....", "....."}, Palette);
    {
        QPainter p(&img);
        TRect r{0, 0, 5, 4};
        // With false, the bottom-left pixel of each ring takes the top-left colour instead of the
        // bottom-right one. The second ring is drawn in {1, 1, 4, 3}, and shrinking once more
        // leaves a rectangle of zero height.
        Frame3D(p, r, clSilver, clGray, 2, false);
        EXPECT_EQ(r, (TRect{2, 2, 3, 2}));
    }
    EXPECT_EQ(img, Picture({"TTTTB", "TTTBB", "TTBBB", "TBBBB"}, Palette));
}
