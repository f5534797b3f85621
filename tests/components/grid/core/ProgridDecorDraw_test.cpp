// Decoration drawing: where a decoration stands in its cell, which check-box glyph a style and an
// editable or read-only cell get, and the node glyphs painted into a tree row.
#include "components/grid/core/CellGraphic.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProutilDraw.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(DecorationOrigin, PlacementByAlignments)
{
    const QRect R(10, 20, 100, 30); // right edge 110, bottom 50 (exclusive)
    struct Case {
        TCellHAlign ha;
        TCellVAlign va;
        int w, h, textWidth;
        TAlignment textAlign;
        QPoint at;
    } cases[] = {
        {haLeft, vaTop, 15, 15, 0, taLeftJustify, {11, 21}},
        {haRight, vaBottom, 15, 15, 0, taLeftJustify, {110 - 1 - 15, 50 - 1 - 15}},
        {haCenter, vaCenter, 16, 10, 0, taLeftJustify, {10 + (100 - 16) / 2, 20 + 10}},
        {haCenter, vaCenter, 120, 40, 0, taLeftJustify, {11, 21}}, // larger than the cell
        {haBeforeText, vaAboveText, 15, 15, 40, taLeftJustify, {11, 21}},
        {haBeforeText, vaUnderText, 15, 15, 40, taRightJustify, {110 - 42 - 15, 50 - 15}},
        {haBeforeText, vaTop, 15, 15, 98, taCenter, {11, 21}}, // never left of the cell
        {haAfterText, vaTop, 15, 15, 40, taLeftJustify, {10 + 42, 21}},
        {haAfterText, vaTop, 15, 15, 40, taRightJustify, {110 - 1 - 15, 21}},
        {haFull, vaFull, 15, 15, 0, taLeftJustify, {11, 21}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TProStringGrid::DecorationOrigin(R, k.ha, k.va, k.w, k.h, k.textWidth, k.textAlign), k.at)
            << int(k.ha) << "/" << int(k.va);
}

TEST(CheckGlyphName, BitmapStylesByStateAndEditability)
{
    struct Case {
        TControlStyle style;
        bool checked, enabled;
        const char* name;
    } cases[] = {
        {csWinXP, false, false, "ASGCHK01"}, {csWinXP, true, false, "ASGCHK02"}, {csWinXP, false, true, "ASGCHK03"},
        {csWinXP, true, true, "ASGCHK04"},   {csZor, false, false, "ASGCHK05"},   {csZor, true, false, "ASGCHK06"},
        {csZor, false, true, "ASGCHK07"},    {csZor, true, true, "ASGCHK08"},     {csClassic, true, true, ""},
        {csFlat, false, false, ""},          {csBrisant, true, true, ""},         {csTheme, true, false, ""},
        {csGlyph, true, true, ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TProStringGrid::CheckGlyphName(k.style, k.checked, k.enabled), QString::fromLatin1(k.name))
            << int(k.style) << k.checked << k.enabled;
}

class DecorDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(3);
        grid.SetRowCount(6);
        grid.resize(300, 200);
    }
    QImage Render()
    {
        return grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Pixels in the rectangle that differ from the colour c.
    static int CountNot(const QImage& img, const QRect& r, QRgb c)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) != (c & 0xFFFFFF);
        return n;
    }
    TProStringGrid grid;
};

TEST_F(DecorDrawTest, ReadOnlyCheckBoxIsDrawnWithTheDisabledGlyph)
{
    grid.ControlLook()->SetControlStyle(csWinXP);
    grid.SetOptions(grid.Options() | goEditing);
    grid.AddCheckBox(1, 1, true, false);
    grid.AddCheckBox(1, 2, true, false);
    grid.SetReadOnly(1, 2, true);
    const QImage img = Render();
    const QRect c1 = grid.CellRect(1, 1), c2 = grid.CellRect(1, 2);
    const QImage enabled = img.copy(c1.left(), c1.top(), c1.width(), c1.height());
    const QImage disabled = img.copy(c2.left(), c2.top(), c2.width(), c2.height());
    EXPECT_NE(enabled, disabled);
    // The enabled glyph's frame colour is in the first cell only.
    auto has = [](const QImage& i, QRgb c) {
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                if ((i.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF))
                    return true;
        return false;
    };
    const QRgb frame = GridBitmap("ASGCHK04").pixel(1, 1);
    EXPECT_TRUE(has(enabled, frame));
    EXPECT_FALSE(has(disabled, frame));
}

TEST_F(DecorDrawTest, NodeGlyphsSignAndBoxByNodeType)
{
    grid.CellNode()->SetNodeIndent(14);
    grid.AddNode(1, 3);
    grid.AddNode(4, 2);
    grid.ContractNode(4);
    const QRect open = grid.CellRect(0, 1), closed = grid.CellRect(0, 4);
    // The glyph stands centred in the indent strip of the node's level.
    auto box = [&](const QRect& cell) {
        const int level = grid.GetNodeLevel(cell == open ? 1 : 4);
        return QRect(cell.left() + (level - 1) * 14 + (14 - 9) / 2, cell.top() + (cell.height() - 9) / 2, 9, 9);
    };
    for (TNodeType type : {cnFlat, cn3D, cnGlyph, cnLeaf, cnXP}) {
        grid.CellNode()->SetNodeType(type);
        const QImage img = Render();
        const QRect o = box(open), c = box(closed);
        // Something is drawn in the node's box, and the open and closed glyphs differ.
        EXPECT_GT(CountNot(img, o, img.pixel(o.left() + 4, o.top() - 3)), 10) << int(type);
        EXPECT_NE(img.copy(o), img.copy(c)) << int(type);
        if (type == cnFlat) {
            // A minus when open, a plus when closed: the closed glyph has the vertical stroke's
            // four more black pixels.
            const QRect so = o.adjusted(-3, -3, 3, 3), sc = c.adjusted(-3, -3, 3, 3);
            EXPECT_EQ(so.width() * so.height() - CountNot(img, so, 0) + 4, sc.width() * sc.height() - CountNot(img, sc, 0));
        }
    }
}

TEST_F(DecorDrawTest, GlyphNodeWithOneGlyphFallsBackToTheEdgeBox)
{
    grid.CellNode()->SetNodeIndent(14);
    grid.AddNode(1, 2);
    grid.CellNode()->SetNodeType(cnGlyph);
    const QRect cell = grid.CellRect(0, 1);
    const QRect strip(cell.left() + (grid.GetNodeLevel(1) - 1) * 14, cell.top(), 14, cell.height());
    Render(); // the first paint lays the grid out
    const QImage edgeBox = Render().copy(strip);
    QImage glyph(9, 9, QImage::Format_RGB32);
    glyph.fill(Qt::white); // the top-left pixel is the transparent colour
    glyph.setPixel(4, 4, qRgb(255, 0, 0));
    grid.CellNode()->SetExpandGlyph(glyph);
    EXPECT_EQ(Render().copy(strip), edgeBox);
    grid.CellNode()->SetContractGlyph(glyph);
    grid.CellNode()->SetNodeType(cnGlyph);
    const QImage both = Render();
    EXPECT_LT(CountNot(both, strip, qRgb(255, 0, 0)), strip.width() * strip.height()); // the glyph's red dot
}

} // namespace
