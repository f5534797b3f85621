// Decoration drawing: where a decoration stands in its cell, which check-box glyph a style and an
// editable or read-only cell get, and the node glyphs painted into a tree row.
#include "components/grid/core/CellGraphic.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proobj.h"
#include "components/grid/core/ProutilDraw.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each case feeds one rectangle to DecorationOrigin and pins the top-left corner it returns. The
// later paint tests use the same function to work out where a picture or button must appear, so a
// changed rule here shifts their expected positions too.
TEST(DecorationOrigin, PlacementByAlignments)
{
    // Edges count as exclusive here, so a right or bottom placement subtracts a one-pixel margin
    // and then the size: 110 - 1 - 15 = 94 and 50 - 1 - 15 = 34. vaUnderText leaves out that
    // margin and gives 50 - 15 = 35. A picture of 120 x 40 centred by arithmetic would start at
    // (0, 15), outside the cell, so it is held at (11, 21).
    const QRect R(10, 20, 100, 30); // right edge 110, bottom 50 (exclusive)
    struct Case {
        TCellHAlign ha;
        TCellVAlign va;
        // textWidth matters only for the alignments relative to the text, which add two pixels to
        // it. With a width of 40, haAfterText on left-justified text starts at 10 + 42 = 52, and
        // haBeforeText on right-justified text at 110 - 42 - 15 = 53.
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

// The number in a glyph name is built from the flags: csWinXP starts at 1 and csZor at 5, a
// checked box adds 1 and an enabled one adds 2. A checked, enabled csZor box is therefore 5 + 1 +
// 2, ASGCHK08. The radio glyphs further down count the other way round.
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
    // Nothing here turns on goEditing or picks a control style, so a test that depends on either
    // sets it itself before rendering.
    void SetUp() override
    {
        grid.SetColCount(3);
        grid.SetRowCount(6);
        grid.resize(300, 200);
    }
    QImage Render()
    {
        // A fixed 32-bit format lets the tests compare pixel values and whole images without
        // regard to the format the platform grabs in.
        return grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Pixels in the rectangle that differ from the colour c.
    static int CountNot(const QImage& img, const QRect& r, QRgb c)
    {
        int n = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
        // Both colours are masked to 24 bits because an RGB32 pixel reads back with its alpha set,
        // so a caller can pass plain 0 for black.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) != (c & 0xFFFFFF);
        return n;
    }
    TProStringGrid grid;
};

TEST_F(DecorDrawTest, ReadOnlyCheckBoxIsDrawnWithTheDisabledGlyph)
{
    // This style draws its boxes from named bitmaps, which lets the test take a colour from the
    // glyph itself instead of writing one down.
    grid.ControlLook()->SetControlStyle(csWinXP);
    // Without goEditing both cells would refuse edits and get the same greyed glyph, leaving
    // nothing to tell apart.
    grid.SetOptions(grid.Options() | goEditing);
    grid.AddCheckBox(1, 1, true, false);
    grid.AddCheckBox(1, 2, true, false);
    // The two boxes are both checked and differ only in this flag, so a difference between the
    // cell images comes from editability and not from the check state.
    grid.SetReadOnly(1, 2, true);
    const QImage img = Render();
    const QRect c1 = grid.CellRect(1, 1), c2 = grid.CellRect(1, 2);
    // The copies start at (0, 0), so the search below needs no cell offsets and cannot pick up
    // pixels of a neighbouring cell.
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
    // ASGCHK04 is the csWinXP glyph for checked and enabled. Its pixel at (1, 1) must occur in the
    // editable cell and be absent from the read-only one, which is a stricter check than the two
    // images merely being unequal.
    const QRgb frame = GridBitmap("ASGCHK04").pixel(1, 1);
    EXPECT_TRUE(has(enabled, frame));
    EXPECT_FALSE(has(disabled, frame));
}

TEST_F(DecorDrawTest, NodeGlyphsSignAndBoxByNodeType)
{
    // The indent is the width of one level's strip. The value 14 is repeated in the box arithmetic
    // below, so the two must change together.
    grid.CellNode()->SetNodeIndent(14);
    grid.AddNode(1, 3);
    grid.AddNode(4, 2);
    // Contracting the lower node hides row 5 only. Rows 1 and 4 keep their displayed positions, so
    // the rectangles taken next still belong to the two nodes.
    grid.ContractNode(4);
    const QRect open = grid.CellRect(0, 1), closed = grid.CellRect(0, 4);
    // The glyph stands centred in the indent strip of the node's level.
    auto box = [&](const QRect& cell) {
        // Both nodes are at level 1, which makes the strip offset zero. The 9-pixel box then
        // starts (14 - 9) / 2 = 2 pixels from the cell's left edge, and is centred in the cell's
        // height.
        const int level = grid.GetNodeLevel(cell == open ? 1 : 4);
        return QRect(cell.left() + (level - 1) * 14 + (14 - 9) / 2, cell.top() + (cell.height() - 9) / 2, 9, 9);
    };
    for (TNodeType type : {cnFlat, cn3D, cnGlyph, cnLeaf, cnXP}) {
        grid.CellNode()->SetNodeType(type);
        // The grid is painted again for each type, since the glyph is chosen while drawing. Both
        // nodes are read from the same image, so they are compared under equal conditions.
        const QImage img = Render();
        const QRect o = box(open), c = box(closed);
        // Something is drawn in the node's box, and the open and closed glyphs differ.
        EXPECT_GT(CountNot(img, o, img.pixel(o.left() + 4, o.top() - 3)), 10) << int(type);
        // One node is open and the other contracted throughout, so equal boxes would mean that the
        // type ignores the node's state.
        EXPECT_NE(img.copy(o), img.copy(c)) << int(type);
        if (type == cnFlat) {
            // A minus when open, a plus when closed: the closed glyph has the vertical stroke's
            // four more black pixels.
            const QRect so = o.adjusted(-3, -3, 3, 3), sc = c.adjusted(-3, -3, 3, 3);
            // CountNot with 0 counts the pixels that are not black, so area minus count is the
            // number of black ones. Both boxes are grown by 3 on each side to 15 x 15, or 225
            // pixels, and the equation needs them to stay the same size.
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
    // The strip takes the cell's full height and the width of one indent, so it holds the whole
    // node glyph wherever the type places it vertically.
    const QRect strip(cell.left() + (grid.GetNodeLevel(1) - 1) * 14, cell.top(), 14, cell.height());
    Render(); // the first paint lays the grid out
    // This reference is taken with cnGlyph already set but neither image supplied, so it shows
    // what the type draws when it has no glyphs.
    const QImage edgeBox = Render().copy(strip);
    QImage glyph(9, 9, QImage::Format_RGB32);
    glyph.fill(Qt::white); // the top-left pixel is the transparent colour
    // A single red pixel in the middle is enough to recognise the glyph, because the white around
    // it is keyed out when it is painted.
    glyph.setPixel(4, 4, qRgb(255, 0, 0));
    // Only one of the two images is set here, and the drawing must not change until the second one
    // is there as well.
    grid.CellNode()->SetExpandGlyph(glyph);
    EXPECT_EQ(Render().copy(strip), edgeBox);
    grid.CellNode()->SetContractGlyph(glyph);
    grid.CellNode()->SetNodeType(cnGlyph);
    const QImage both = Render();
    // CountNot returns the full area when no pixel is red, so a smaller result means at least one
    // red pixel was painted in the strip.
    EXPECT_LT(CountNot(both, strip, qRgb(255, 0, 0)), strip.width() * strip.height()); // the glyph's red dot
}

} // namespace

namespace {

// ---- decoration sizes ------------------------------------------------------------------------

TEST(GraphicDetails, SizeAndTextByCellType)
{
    TProStringGrid grid;
    grid.SetColCount(3);
    // The cases use one row each from row 1 on, which takes rows 1 to 14. More cases need a larger
    // row count here.
    grid.SetRowCount(20);
    QList<QImage> images{QImage(16, 12, QImage::Format_RGB32), QImage(16, 12, QImage::Format_RGB32)};
    // The list has to be set before any image is added by index, because AddImageIdx leaves the
    // cell untouched while the grid has no image list.
    grid.SetImages(&images);
    // The sizes differ from each other and none is square, so swapped dimensions or a size taken
    // from the wrong source would show up.
    QImage bitmap(9, 7, QImage::Format_RGB32), icon(11, 13, QImage::Format_RGB32);
    QStringList options{"a", "b"};
    struct Case {
        const char* what;
        // The row is passed in so that each decoration lands in a fresh cell and nothing left by
        // an earlier case can affect the result.
        std::function<void(int row)> add;
        // This is the room the decoration claims beside the text. A multi-image cell adds up its
        // images along its direction: two of 16 x 12 give 32 x 12 across and 16 x 24 down. Kinds
        // such as progress bars or comments claim no room and report 0 x 0.
        QSize size;
        // False for the kinds that draw something in place of the cell's text: data images, data
        // check boxes, rotated text, radio groups and progress bars.
        bool textShown;
    } cases[] = {
        {"bitmap", [&](int r) { grid.AddBitmap(1, r, &bitmap, false, haLeft, vaTop); }, {9, 7}, true},
        {"icon", [&](int r) { grid.AddIcon(1, r, &icon, haLeft, vaTop); }, {11, 13}, true},
        {"image list", [&](int r) { grid.AddImageIdx(1, r, 0, haLeft, vaTop); }, {16, 12}, true},
        {"data image", [&](int r) { grid.AddDataImage(1, r, 0, haLeft, vaTop); }, {16, 12}, false},
        {"check box", [&](int r) { grid.AddCheckBox(1, r, true, false); }, {15, 15}, true},
        {"data check box", [&](int r) { grid.AddCheckBox(1, r, true, true); }, {15, 15}, false},
        {"rotated", [&](int r) { grid.AddRotated(1, r, 90, "x"); }, {0, 0}, false},
        {"radio", [&](int r) { grid.AddRadio(1, r, 0, 0, &options); }, {0, 0}, false},
        {"progress", [&](int r) { grid.AddProgress(1, r, platform::clBlue, platform::clWhite); }, {0, 0}, false},
        {"images across", [&](int r) { grid.AddMultiImage(1, r, 1, haLeft, vaTop)->Add(0), grid.GetCellImages(1, r)->Add(1); },
         {32, 12}, true},
        {"images down", [&](int r) { grid.AddMultiImage(1, r, 0, haLeft, vaTop)->Add(0), grid.GetCellImages(1, r)->Add(1); },
         {16, 24}, true},
        {"button", [&](int r) { grid.AddButton(1, r, 40, 18, "Go", haLeft, vaTop); }, {40, 18}, true},
        {"progress pie", [&](int r) { grid.AddProgressPie(1, r, platform::clRed, 40); }, {20, 20}, true},
        {"comment", [&](int r) { grid.AddComment(1, r, "note"); }, {0, 0}, true},
    };
    int row = 1;
    for (const Case& k : cases) {
        k.add(row);
        // Starting at -1 shows that the call really writes the size, since several kinds are
        // expected to report 0.
        int w = -1, h = -1;
        bool shown = false;
        TCellHAlign ha;
        TCellVAlign va;
        // A decoration without a size of its own still returns its graphic, so null means an
        // undecorated cell and not a size of zero.
        EXPECT_NE(grid.GetGraphicDetails(1, row, w, h, shown, ha, va), nullptr) << k.what;
        EXPECT_EQ(QSize(w, h), k.size) << k.what;
        EXPECT_EQ(shown, k.textShown) << k.what;
        ++row;
    }
}

// ---- the decoration step on a painted grid --------------------------------------------------

class DecorStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetColCount(3);
        grid.SetRowCount(4);
        // Cells of 120 x 40 leave a clear margin around the small test pictures, so each alignment
        // gives a visibly different position. Three columns and four rows of this size also fit
        // into the 400 x 220 grid without scrolling.
        grid.SetDefaultColWidth(120);
        grid.SetDefaultRowHeight(40);
        // With editing allowed, check boxes and radio buttons get their enabled glyphs, whose
        // colours the radio tests look for.
        grid.SetOptions(grid.Options() | goEditing);
        grid.resize(400, 220);
        // The images are 8 x 6 and come in the order red, green, blue, as indexes 0, 1 and 2. The
        // cases below recognise an image of the list by its colour alone, so this order must stay.
        for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255)}) {
            QImage img(8, 6, QImage::Format_RGB32);
            img.fill(c);
            images << img;
        }
        grid.SetImages(&images);
    }
    QImage Render()
    {
        grid.viewport()->grab(); // the first paint lays the grid out
        // The viewport is grabbed and not the whole widget, so the pixels share the coordinate
        // system of CellRect.
        return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The smallest rectangle holding every pixel of colour c inside r (empty when none).
    static QRect Ink(const QImage& img, const QRect& r, QRgb c)
    {
        // A default QRect is null, and uniting it with a rectangle yields that rectangle, so the
        // first match needs no special case. The result is a bounding box: gaps inside it do not
        // show.
        QRect found;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF))
                    found |= QRect(x, y, 1, 1);
        return found;
    }
    QRect Cell(int c, int r) const { return grid.CellRect(c, r); }
    // The working rectangle of the decoration step: the cell's rectangle with its grid lines (the
    // rectangle the cell drawing gets, one pixel inside, grown by one again).
    QRect Working(int c, int r) const { return Cell(c, r); }

    TProStringGrid grid;
    QList<QImage> images;
};

TEST_F(DecorStepTest, APictureStandsWhereItsAlignmentsPutIt)
{
    // The picture is 10 x 8, unlike the 8 x 6 images of the list, and filled with one opaque
    // colour so that its ink rectangle equals its full size.
    QImage red(10, 8, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    const TCellHAlign has[] = {haLeft, haRight, haCenter};
    const TCellVAlign vas[] = {vaTop, vaBottom, vaCenter, vaUnderText};
    for (TCellHAlign ha : has)
        for (TCellVAlign va : vas) {
            // Adding a bitmap replaces the one from the previous round, so the cell never shows
            // two pictures and needs no clearing between rounds.
            grid.AddBitmap(1, 1, &red, false, ha, va);
            const QImage img = Render();
            // The text width is 0 because the cell has no text. In a working rectangle of 120 x
            // 40, haRight with vaBottom gives an offset of (109, 31), and vaUnderText moves it
            // down to 32.
            const QPoint at = TProStringGrid::DecorationOrigin(Working(1, 1), ha, va, 10, 8, 0, taLeftJustify);
            EXPECT_EQ(Ink(img, Cell(1, 1), qRgb(255, 0, 0)), QRect(at, QSize(10, 8))) << int(ha) << "/" << int(va);
        }
}

TEST_F(DecorStepTest, TheTextMakesRoomForADecorationBeforeIt)
{
    QImage red(10, 8, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    // Two tests are needed to tell the text from the picture: pure red has a qGray of 87 and would
    // pass as dark, so the red channel must be low as well.
    auto textInk = [this](const QImage& img, int c) {
        QRect found;
        const QRect r = Cell(c, 1);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(img.pixel(x, y)) < 100 && qRed(img.pixel(x, y)) < 100)
                    found |= QRect(x, y, 1, 1);
        return found;
    };
    grid.SetCells(1, 1, "WWWW");
    grid.SetCells(2, 1, "WWWW");
    grid.SetAlignments(2, 1, taRightJustify);
    // The undecorated rendering has to be taken before the bitmaps are added, as all the shifts
    // below are measured against it.
    const QImage plain = Render();
    grid.AddBitmap(1, 1, &red, false, haBeforeText, vaTop);
    grid.AddBitmap(2, 1, &red, false, haBeforeText, vaTop);
    const QImage decorated = Render();
    // Left text moves right by the picture's width; the picture stands before it.
    EXPECT_EQ(textInk(decorated, 1).left(), textInk(plain, 1).left() + 10);
    // An exact gap is not checked on this side, only that picture and text do not overlap.
    EXPECT_LT(Ink(decorated, Cell(1, 1), qRgb(255, 0, 0)).right(), textInk(decorated, 1).left());
    // Right text stays; the picture stands just before it.
    EXPECT_EQ(textInk(decorated, 2), textInk(plain, 2));
    const QRect picture = Ink(decorated, Cell(2, 1), qRgb(255, 0, 0));
    // An empty QRect has right() == -1, so without this stop the next check would pass even if no
    // picture had been drawn.
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_LT(picture.right(), textInk(decorated, 2).left());
    // DecorationOrigin leaves two pixels next to the text width. The limit of 6 also allows for
    // the blank space a font may put before its first letter.
    EXPECT_LE(textInk(decorated, 2).left() - picture.right(), 6);
}

// Each kind of decoration in a cell of its own: what it draws and where.
TEST_F(DecorStepTest, EachKindDrawsItsOwnWay)
{
    QImage keyed(10, 8, QImage::Format_RGB32);
    keyed.fill(qRgb(255, 0, 255)); // the top-left colour is the transparent one
    // Four blue pixels at x 3 to 6, y 4 remain on the magenta ground. They show where the bitmap
    // stands once the ground has been keyed out.
    for (int x = 3; x < 7; ++x)
        keyed.setPixel(x, 4, qRgb(0, 0, 255));
    QImage icon(6, 6, QImage::Format_RGB32);
    icon.fill(qRgb(0, 160, 0));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    struct Case {
        const char* what;
        // Called on a cell that has already been emptied. An add step may set text or a grid-wide
        // colour, but only the cell is reset between cases.
        std::function<void()> add;
        std::function<void(const QImage&, const QRect& cell)> check;
    } cases[] = {
        {"transparent bitmap",
         [&] { grid.AddBitmap(1, 1, &keyed, true, haLeft, vaTop); },
         [&](const QImage& img, const QRect& cell) {
             EXPECT_TRUE(Ink(img, cell, qRgb(255, 0, 255)).isEmpty()); // no key colour shows
             // The blue pixels begin at (3, 4) in the bitmap, and the bitmap stands one pixel
             // inside the cell, so they are expected at offset (4, 5).
             EXPECT_EQ(Ink(img, cell, qRgb(0, 0, 255)), QRect(cell.topLeft() + QPoint(1 + 3, 1 + 4), QSize(4, 1)));
         }},
        {"opaque bitmap",
         [&] { grid.AddBitmap(1, 1, &keyed, false, haLeft, vaTop); },
         [&](const QImage& img, const QRect& cell) {
             EXPECT_FALSE(Ink(img, cell, qRgb(255, 0, 255)).isEmpty());
         }},
        {"icon",
         [&] { grid.AddIcon(1, 1, &icon, haRight, vaBottom); },
         [&](const QImage& img, const QRect& cell) {
             // Same rule as haRight with vaBottom in the origin test: edge, less one pixel of
             // margin, less the icon's size of 6.
             EXPECT_EQ(Ink(img, cell, qRgb(0, 160, 0)),
                       QRect(QPoint(RectRight(cell) - 1 - 6, RectBottom(cell) - 1 - 6), QSize(6, 6)));
         }},
        {"image of the list",
         [&] { grid.AddImageIdx(1, 1, 2, haLeft, vaTop); },
         [&](const QImage& img, const QRect& cell) {
             // Index 2 is the blue image. The absence of red afterwards shows that the first image
             // was not painted instead.
             EXPECT_EQ(Ink(img, cell, qRgb(0, 0, 255)), QRect(cell.topLeft() + QPoint(1, 1), QSize(8, 6)));
             EXPECT_TRUE(Ink(img, cell, qRgb(255, 0, 0)).isEmpty());
         }},
        {"image index past the list",
         [&] { grid.AddImageIdx(1, 1, 3, haLeft, vaTop); },
         [&](const QImage& img, const QRect& cell) {
             // The list holds indexes 0 to 2, so index 3 must draw no image, and none of the three
             // colours may appear.
             for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255)})
                 EXPECT_TRUE(Ink(img, cell, c).isEmpty());
         }},
        {"data image: text plus index",
         [&] { grid.SetCells(1, 1, "1"), grid.AddDataImage(1, 1, 1, haLeft, vaTop); },
         [&](const QImage& img, const QRect& cell) {
             // The number in the cell is added to the stored index: text "1" plus 1 selects index
             // 2, the blue image.
             EXPECT_FALSE(Ink(img, cell, qRgb(0, 0, 255)).isEmpty());
             EXPECT_TRUE(Ink(img, cell, qRgb(0, 0, 0)).isEmpty()); // the text itself does not show
         }},
        {"data image past the list draws nothing",
         [&] { grid.SetCells(1, 1, "2"), grid.AddDataImage(1, 1, 1, haLeft, vaTop); },
         [&](const QImage& img, const QRect& cell) {
             // Here the sum is 2 + 1 = 3, one past the end, which is allowed and leaves the cell
             // without an image.
             for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255)})
                 EXPECT_TRUE(Ink(img, cell, c).isEmpty());
         }},
        {"images across",
         [&] { TIntList* l = grid.AddMultiImage(1, 1, 1, haLeft, vaTop); l->Add(2); l->Add(0); },
         [&](const QImage& img, const QRect& cell) {
             // The images appear in the order they were added, not by index: blue (2) comes first
             // and red (0) follows 8 pixels, one image width, to the right.
             EXPECT_EQ(Ink(img, cell, qRgb(0, 0, 255)), QRect(cell.topLeft() + QPoint(1, 1), QSize(8, 6)));
             EXPECT_EQ(Ink(img, cell, qRgb(255, 0, 0)), QRect(cell.topLeft() + QPoint(1 + 8, 1), QSize(8, 6)));
         }},
        {"images down",
         [&] { TIntList* l = grid.AddMultiImage(1, 1, 0, haLeft, vaTop); l->Add(2); l->Add(0); },
         [&](const QImage& img, const QRect& cell) {
             // Going down, the second image is offset by the image height of 6 and keeps the same
             // left edge.
             EXPECT_EQ(Ink(img, cell, qRgb(255, 0, 0)), QRect(cell.topLeft() + QPoint(1, 1 + 6), QSize(8, 6)));
         }},
        {"stretched picture",
         [&] { grid.AddPicture(1, 1, &picture, false, Stretch, 0, haLeft, vaTop); },
         [&](const QImage& img, const QRect& cell) {
             const QRect ink = Ink(img, cell, qRgb(255, 0, 0));
             EXPECT_GT(ink.width(), 100); // the whole cell, not the picture's own 30 x 20
             EXPECT_GT(ink.height(), 30);
         }},
        {"progress bar at 25 %",
         [&] { grid.SetCells(1, 1, "25"), grid.AddProgress(1, 1, platform::clRed, platform::clWhite); },
         [&](const QImage& img, const QRect& cell) {
             // Ink returns bounding boxes, so anything painted over the middle of the bar does not
             // change the measured widths.
             const QRect fill = Ink(img, cell, qRgb(255, 0, 0));
             const QRect rest = Ink(img, cell, qRgb(0, 255, 255)); // the fill colour inverted
             // A failed ASSERT leaves only this lambda, so the loop still goes on to the remaining
             // kinds.
             ASSERT_FALSE(fill.isEmpty());
             ASSERT_FALSE(rest.isEmpty());
             // The share is taken from the two measured parts and not from the cell width, so
             // margins do not matter. The tolerance covers rounding to whole pixels.
             EXPECT_NEAR(double(fill.width()) / (fill.width() + rest.width()), 0.25, 0.03);
         }},
        {"progress pie",
         [&] { grid.AddProgressPie(1, 1, platform::clRed, 50); },
         [&](const QImage& img, const QRect& cell) {
             const QRect pie = Ink(img, cell, qRgb(255, 0, 0));
             ASSERT_FALSE(pie.isEmpty());
             // The pie claims 20 x 20 in the size test above, and its ink must stay within that
             // square at the top-left of the cell.
             EXPECT_TRUE(QRect(cell.topLeft() + QPoint(1, 1), QSize(20, 20)).contains(pie));
         }},
        {"comment corner",
         [&] { grid.SetCommentColor(platform::clRed), grid.AddComment(1, 1, "note"); },
         [&](const QImage& img, const QRect& cell) {
             const QRect mark = Ink(img, cell, qRgb(255, 0, 0));
             ASSERT_FALSE(mark.isEmpty());
             // The mark has no room reserved for it in the layout, so it has to stay small: within
             // 8 pixels of the right edge and in the top few rows.
             EXPECT_GE(mark.left(), RectRight(cell) - 8);
             EXPECT_LE(mark.bottom(), cell.top() + 6);
         }},
        {"comment without a colour",
         [&] { grid.SetCommentColor(platform::clNone), grid.AddComment(1, 1, "note"); },
         [&](const QImage& img, const QRect& cell) { EXPECT_TRUE(Ink(img, cell, qRgb(255, 0, 0)).isEmpty()); }},
        {"rotated text stands upright",
         [&] { grid.AddRotated(1, 1, 90, "WWWW"); },
         [&](const QImage& img, const QRect& cell) {
             const QRect ink = Ink(img, cell, qRgb(0, 0, 0));
             ASSERT_FALSE(ink.isEmpty());
             // Four wide letters set horizontally are much wider than tall, so ink that is taller
             // than wide proves the turn by 90 degrees.
             EXPECT_GT(ink.height(), ink.width());
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // All cases share cell (1, 1). Freeing the graphic does not cover the text, so the text is
        // cleared as well; otherwise the "25" of the progress bar would still be there for the
        // pie.
        grid.FreeCellGraphic(1, 1);
        grid.SetCells(1, 1, QString());
        k.add();
        k.check(Render(), Cell(1, 1));
    }
}

TEST_F(DecorStepTest, AButtonIsFoundWhereItWasDrawn)
{
    grid.AddButton(1, 2, 50, 20, "Go", haRight, vaBottom);
    // The grid is laid out by its first paint, so it is rendered before any rectangle is asked
    // for.
    Render();
    const QPoint at = TProStringGrid::DecorationOrigin(Working(1, 2), haRight, vaBottom, 50, 20, 0, taLeftJustify);
    // ButtonRect must agree with the origin used for drawing, or the clickable area would drift
    // away from the visible button.
    EXPECT_EQ(grid.ButtonRect(1, 2), QRect(at, QSize(50, 20)));
}

// csZor starts at 1 and csWinXP at 5; an off button adds 1 and a disabled one adds 2. An off,
// disabled csWinXP button is therefore 5 + 1 + 2, ASGRAD08. This is the reverse of the check-box
// names, where on and enabled raise the number.
TEST(RadioGlyphName, BitmapStylesByStateAndEditability)
{
    struct Case {
        TControlStyle style;
        bool on, enabled;
        const char* name;
    } cases[] = {
        {csWinXP, true, false, "ASGRAD07"}, {csWinXP, true, true, "ASGRAD05"}, {csWinXP, false, false, "ASGRAD08"},
        {csWinXP, false, true, "ASGRAD06"}, {csZor, true, false, "ASGRAD03"},  {csZor, true, true, "ASGRAD01"},
        {csZor, false, false, "ASGRAD04"},  {csZor, false, true, "ASGRAD02"},  {csClassic, true, true, ""},
        {csGlyph, true, true, ""},          {csTheme, false, false, ""},       {csBrisant, true, false, ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TProStringGrid::RadioGlyphName(k.style, k.on, k.enabled), QString::fromLatin1(k.name))
            << int(k.style) << k.on << k.enabled;
}

TEST_F(DecorStepTest, RadioGroupsLayOutDownOrAcrossAndOnlyTheChosenItemIsOn)
{
    QStringList items{"one", "two", "three"};
    grid.AddRadio(1, 1, 0, 1, &items); // down
    grid.AddRadio(2, 1, 1, -1, &items); // across, chosen by the cell's text
    // The text matches the third item, so index 2 is on in this group, while the other group has
    // its index 1 stored.
    grid.SetCells(2, 1, "three");
    const std::vector<QRect> down = grid.RadioButtonBoxes(1, 1, Working(1, 1));
    const std::vector<QRect> across = grid.RadioButtonBoxes(2, 1, Working(2, 1));
    // The boxes are indexed right below, so a wrong count has to end the test here.
    ASSERT_EQ(down.size(), 3u);
    ASSERT_EQ(across.size(), 3u);
    for (int i = 1; i < 3; ++i) {
        // A group going down shares its left edge and one going across shares its top, and in both
        // the boxes follow the item order without overlapping.
        EXPECT_EQ(down[i].left(), down[0].left());
        EXPECT_GT(down[i].top(), down[i - 1].bottom());
        EXPECT_EQ(across[i].top(), across[0].top());
        EXPECT_GT(across[i].left(), across[i - 1].right() + 10); // a caption between two buttons
    }
    const QImage img = Render();
    // The on glyph's dot colour shows in the chosen button only.
    const QImage on = GridBitmap("ASGRAD05");
    // The fixture sets no control style, so this relies on the grid's default style painting the
    // dot in the colour of this glyph.
    const QRgb dot = on.pixel(5, 5);
    for (int i = 0; i < 3; ++i) {
        // The dot must be missing from every box except index 1 in the first group and index 2 in
        // the second, which also catches two buttons being on at once.
        EXPECT_EQ(Ink(img, down[i], dot).isEmpty(), i != 1) << "down " << i;
        EXPECT_EQ(Ink(img, across[i], dot).isEmpty(), i != 2) << "across " << i;
    }
}

// A box is greyed where GetCellReadOnly refuses the edit: a read-only cell, any cell of a grid
// without goEditing, unless OnCanEditCell allows it; radio groups follow the same rule.
TEST_F(DecorStepTest, CheckBoxesAndRadiosAreGreyedWhereTheCellMayNotBeEdited)
{
    QStringList items{"a"};
    struct Case {
        const char* what;
        // The last field is the expected outcome; the first three are the inputs. The final case
        // shows that the event can allow what the missing goEditing refuses.
        bool editing, readOnly, allowByEvent, enabled;
    } cases[] = {
        {"editable", true, false, false, true},
        {"read-only", true, true, false, false},
        {"no goEditing", false, false, false, false},
        {"no goEditing, allowed by OnCanEditCell", false, false, true, true},
    };
    // Both colours come from the enabled glyphs, so finding one in a cell means the box there was
    // not greyed.
    const QRgb checkFrame = GridBitmap("ASGCHK04").pixel(1, 1);
    const QRgb radioDot = GridBitmap("ASGRAD05").pixel(5, 5);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The grid is shared by all cases, so the option is switched explicitly both ways and the
        // event is cleared before it may be set again.
        grid.SetOptions(k.editing ? grid.Options() | goEditing : grid.Options() & ~goEditing);
        grid.OnCanEditCell = nullptr;
        if (k.allowByEvent)
            grid.OnCanEditCell = [](TProStringGrid*, int, int, bool& canEdit) { canEdit = true; };
        grid.AddCheckBox(1, 1, true, false);
        grid.SetReadOnly(1, 1, k.readOnly);
        // Item 0 is chosen because the dot appears only in a button that is on; an unchosen button
        // would look disabled to this check.
        grid.AddRadio(2, 1, 0, 0, &items);
        grid.SetReadOnly(2, 1, k.readOnly);
        const QImage img = Render();
        EXPECT_EQ(!Ink(img, Cell(1, 1), checkFrame).isEmpty(), k.enabled);
        EXPECT_EQ(!Ink(img, Cell(2, 1), radioDot).isEmpty(), k.enabled);
    }
}

} // namespace
