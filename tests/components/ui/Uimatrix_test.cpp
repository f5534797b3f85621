/*
 * Checks the matrix text widgets from the bottom up. The escape decoder, colour table and dot font
 * are called directly; TUiMatrix is then checked by its indexes and by pixels grabbed from the
 * painted widget, and TUiMatrixGroup mainly by its decoded rows. Scrolling tests turn the widget's
 * timer off or never start it and call the step method themselves, so each expectation belongs to
 * a known step. Expected positions are worked out from cell size, spacing and bevel inset, so a
 * changed default for one of these shifts many numbers at once.
 */
#include "components/ui/Uimatrix.h"

#include "components/ui/Uiresources.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct DecodeCase {
    const char* source;
    TUiMatrixTextStyle style;
    const char* text;
    // One code for each displayed character, so it is as long as text; '-' means that no code is
    // in force.
    const char* codes;
    int count; // CountFormatChars of the source
};

// A code stays in force until another escape changes it. In the first row %% yields a plain
// percent sign, so "50% " takes four '-', and %A then covers both letters of "on", giving "----AA"
// and a count of 6.
const DecodeCase DecodeCases[] = {
    {"50%% %Aon", tsUpperCase, "50% ON", "----AA", 6},
    {"%aRun", tsAsIs, "Run", "aaa", 3},           // code kept as typed
    {"%Ax%xy", tsAsIs, "xy", "A-", 2},            // %x drops the x and resets
    {"ab%", tsAsIs, "ab", "--", 2},               // a trailing lone % only resets
    {"%%%", tsAsIs, "%", "-", 1},
    {"%", tsAsIs, "", "", 0},
    {"", tsUpperCase, "", "", 0},
    {"%0a%9b%Gc%Hd", tsAsIs, "abcd", "09G-", 4}, // H is no code
    {"hELLO wORLD", tsProperCase, "Hello world", "-----------", 11},
    {"  mIXED", tsProperCase, "  Mixed", "-------", 7},
    {"%CAbc", tsLowerCase, "abc", "CCC", 3},     // the style never touches the codes
};

TEST(MatrixText, DecodesEscapesAndCountsDisplayCharacters)
{
    for (const DecodeCase& c : DecodeCases) {
        QString text, codes;
        // Declared inside the loop, so each case starts from a null code and nothing carries over
        // from the source before.
        QChar current;
        MatrixDecode(QString::fromLatin1(c.source), c.style, text, codes, current);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.source;
        EXPECT_EQ(codes, QString::fromLatin1(c.codes)) << c.source;
        EXPECT_EQ(CountFormatChars(QString::fromLatin1(c.source)), c.count) << c.source;
    }
}

TEST(MatrixText, CodesSelectTheTableColoursEitherCase)
{
    TUiPalette palette;
    EXPECT_EQ(MatrixCodeColor(u'A', palette), clRed);
    EXPECT_EQ(MatrixCodeColor(u'a', palette), clRed);
    EXPECT_EQ(MatrixCodeColor(u'1', palette), clBlack);
    EXPECT_EQ(MatrixCodeColor(u'g', palette), clWhite);
    // '0' is a code the decoder accepts and stores, yet it has no colour of its own: like '-' and
    // unknown characters it falls back to the palette's High.
    for (QChar other : {QChar(u'0'), QChar(u'-'), QChar(u'H'), QChar(u'%')})
        EXPECT_EQ(MatrixCodeColor(other, palette), palette.High());
}

TEST(MatrixText, FontRowsAndBlankCodes)
{
    // Seven rows from top to bottom, with bit 4 as the leftmost column. For 'A', 0x0E is 01110,
    // the top of the arch, and 0x1F is the full crossbar; in '0' the rows 0x13, 0x15, 0x19 form
    // the diagonal stroke.
    EXPECT_EQ(MatrixFont[u'A'], (std::array<quint8, 7>{0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}));
    EXPECT_EQ(MatrixFont[u'0'], (std::array<quint8, 7>{0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}));
    EXPECT_EQ(MatrixFont[127], (std::array<quint8, 7>{0x0A, 0x15, 0x0A, 0x15, 0x0A, 0x15, 0x0A}));
    const std::array<quint8, 7> blank{};
    for (int code : {32, 128, 160, 191, 247})
        EXPECT_EQ(MatrixFont[size_t(code)], blank) << code;
    for (int code : {1, 33, 138, 154, 192, 246, 248, 255})
        EXPECT_NE(MatrixFont[size_t(code)], blank) << code;
    // MatrixFont is indexed directly by character code, so text of unknown range has to go through
    // MatrixGlyph, which answers blank for characters past the table.
    EXPECT_EQ(MatrixGlyph(QChar(0x20AC)), blank); // above 255
    for (const auto& glyph : MatrixFont)
        for (quint8 row : glyph)
            EXPECT_EQ(row & ~0x1F, 0); // five columns only
}

// Members are built in order of declaration, so form has to stay above m, whose constructor takes
// its address.
struct MatrixFixture : ::testing::Test {
    QWidget form;
    TUiMatrix* m = new TUiMatrix(&form);
};

TEST_F(MatrixFixture, SizesItselfFromCellsLedsAndBevel)
{
    // Default: 15 cells of 14 x 20, spacing 2, bevel 2 + 1 + 1 inside the widget.
    TRect r{0, 0, 100, 100};
    // Shrinks r in place. As r began at 0, 0, its Left and Top are now the inset of one side,
    // which is why the sums below double them.
    m->Bevel().GetVisibleArea(r);
    // 15 cells have 14 gaps: 210 + 28 = 238, plus the inset of 4 on both sides, makes 246.
    EXPECT_EQ(m->width(), 14 * 15 + 14 * 2 + 2 * r.Left);
    EXPECT_EQ(m->height(), 20 + 2 * r.Top);
    // Turning the matrix swaps the roles of the sides: the width now holds one cell and the height
    // all 15 cells with their 14 gaps.
    m->SetOrientation(voVertical);
    m->SetLedStyle(ls9x13);
    EXPECT_EQ(m->width(), 9 + 2 * r.Left);
    EXPECT_EQ(m->height(), 13 * 15 + 14 * 2 + 2 * r.Top);
    m->SetLeds(0);
    EXPECT_EQ(m->Leds(), 15); // refused
}

TEST_F(MatrixFixture, FirstIndexFollowsTheAlignment)
{
    // FirstIndex is the 1-based text position shown in the first cell; values below 1 mean blank
    // cells ahead of the text. Right alignment gives length - 15 + 1, so "RUN" starts at -11 after
    // 12 blanks. Centring gives 1 - (15 - length) / 2, where the division truncates towards zero:
    // 20 characters give 1 - (-2) = 3.
    struct {
        const char* text;
        TUiAlignment alignment;
        int first;
    } cases[] = {
        {"RUN", vaLeftJustify, 1},
        {"RUN", vaRightJustify, 3 - 15 + 1},
        {"RUN", vaCenter, 1 - 6},
        {"ABCD", vaCenter, 1 - 5},             // (15 - 4) / 2 truncates
        {"ABCDEFGHIJKLMNOPQRST", vaRightJustify, 6},
        {"ABCDEFGHIJKLMNOPQRST", vaCenter, 1 - (15 - 20) / 2},
        {"", vaRightJustify, -14},
    };
    for (const auto& c : cases) {
        m->SetText(QString::fromLatin1(c.text));
        m->SetAlignment(c.alignment);
        // Called after both setters, so the index comes from the final text and alignment.
        m->UpdateAlignment();
        EXPECT_EQ(m->FirstIndex(), c.first) << c.text << " " << c.alignment;
    }
}

// Which cells of a painted matrix show any lit dot, as a string of '#' and '.'.
QString LitCells(TUiMatrix& m)
{
    const QImage shot = m.grab().toImage();
    // A cell counts as lit only if it has a pixel of exactly this colour. Text passed to this
    // helper must therefore carry no colour codes, or its cells could read as dark.
    const QRgb high = ToQColor(m.Palette().High()).rgb();
    TRect r = m.ClientRect();
    m.Bevel().GetVisibleArea(r);
    const int cw = m.LedBitmap().width(), ch = m.LedBitmap().height();
    QString cells;
    for (int i = 0; i < m.Leds(); ++i) {
        // Cells repeat every cw + Spacing pixels along x, so the helper suits a horizontal matrix
        // only.
        const int x0 = r.Left + i * (cw + m.Spacing());
        bool lit = false;
        for (int y = r.Top; y < r.Top + ch && !lit; ++y)
            for (int x = x0; x < x0 + cw && !lit; ++x)
                lit = shot.pixel(x, y) == high;
        cells += lit ? u'#' : u'.';
    }
    return cells;
}

TEST_F(MatrixFixture, ScrollRightToLeftEndsThePassAndReenters)
{
    m->SetText("AB");
    int done = 0;
    m->OnScrollDone = [&](QObject*) { ++done; };
    m->SetAutoScroll(true);
    // Must follow SetAutoScroll(true). With the timer off, the index moves only when ScrollText is
    // called.
    m->Timer()->SetEnabled(false); // the test steps by hand
    EXPECT_EQ(LitCells(*m), "##.............");
    m->ScrollText();
    EXPECT_EQ(m->FirstIndex(), 2); // the last character has reached the first cell
    EXPECT_EQ(LitCells(*m), "#..............");
    EXPECT_EQ(done, 0);
    // The index would become 3, past the two characters, so the pass ends here: the event fires
    // and the text re-enters at 1 - 15 = -14, where even the last cell is still before the first
    // character.
    m->ScrollText();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(m->FirstIndex(), -14);
    EXPECT_EQ(LitCells(*m), "...............");
    m->ScrollText();
    EXPECT_EQ(LitCells(*m), "..............#"); // the first character in the last cell
}

TEST_F(MatrixFixture, ScrollLeftToRightReentersAtTheLength)
{
    m->SetText("ABC");
    int done = 0;
    m->OnScrollDone = [&](QObject*) { ++done; };
    m->SetScrollDirection(msdLeftToRight);
    m->SetAutoScroll(true);
    m->Timer()->SetEnabled(false);
    // Each step lowers the index by one: 15 steps lead from 1 to -14, where the text has just left
    // on the right. Only the 16th step ends the pass, re-entering at the text length, 3, so that
    // 'C' comes first into the first cell.
    for (int i = 0; i < 15; ++i)
        m->ScrollText();
    EXPECT_EQ(m->FirstIndex(), -14);
    EXPECT_EQ(done, 0);
    m->ScrollText();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(m->FirstIndex(), 3);
}

TEST_F(MatrixFixture, GlyphDotsOnTheSmallCell)
{
    m->SetLedStyle(ls9x13);
    m->SetLedsVisible(false);
    // White makes a set dot comparable with an exact pixel value.
    m->Palette().SetHigh(clWhite);
    TRect r = m->ClientRect();
    m->Bevel().GetVisibleArea(r);
    for (QChar ch : {QChar(u'A'), QChar(u'0'), QChar(127)}) {
        m->SetText(QString(ch));
        const QImage shot = m->grab().toImage();
        const auto& glyph = MatrixFont[ch.unicode()];
        for (int row = 0; row < 7; ++row)
            for (int c = 0; c < 5; ++c) {
                const bool set = glyph[size_t(row)] & (1 << c);
                // Dots are two pixels apart and bit 0 is the rightmost, at x offset 8. The top row
                // of 'A', 0x0E, sets bits 1 to 3 and so lights offsets 6, 4 and 2.
                const QRgb px = shot.pixel(r.Left + 9 - 1 - 2 * c, r.Top + 2 * row);
                EXPECT_EQ(px == qRgb(255, 255, 255), set) << int(ch.unicode()) << " r" << row << " c" << c;
            }
    }
}

TEST_F(MatrixFixture, HostileTextsPaintWithoutHarm)
{
    // The texts cover escapes that yield no character, characters outside the font table, an empty
    // string, and far more characters than cells. With 5000 characters the first index reaches
    // 4986 when right-aligned; with none it is -14.
    for (const QString& text : {QString("%"), QString("%q"), QString("%%%"), QString(QChar(0x4E2D)) + "%A" + QChar(0x20AC),
                                QString(), QString(5000, u'W')}) {
        m->SetText(text);
        for (TUiAlignment a : {vaLeftJustify, vaRightJustify, vaCenter}) {
            m->SetAlignment(a);
            EXPECT_FALSE(m->grab().isNull());
        }
    }
}

TEST(MatrixArt, CellPicturesHaveTheirExactSizes)
{
    // The NUM widths are multiples of 13, one place for each glyph number 0 to 12 of the LCD
    // number: 169 = 13 * 13. NUM5x7 is 52 = 13 * 4, so its glyphs stand 4 pixels apart, not 5.
    struct {
        const char* name;
        int w, h;
    } cases[] = {
        {"VRMATRIXLED9x13", 9, 13}, {"VRMATRIXLED14x20", 14, 20}, {"VRMATRIXLED19x27", 19, 27},
        {"NUM13x24", 169, 24}, {"NUM11x20", 143, 20}, {"NUM7x13", 91, 13}, {"NUM12x17", 156, 17}, {"NUM5x7", 52, 7},
        {"CLOCKSEP1", 6, 24}, {"CLOCKSEP2", 6, 20}, {"CLOCKSEP3", 3, 13}, {"CLOCKSEP4", 7, 17}, {"CLOCKSEP5", 3, 7},
        {"AMPM13x24", 20, 24}, {"AMPM11x20", 20, 20}, {"AMPM7x13", 14, 13}, {"AMPM12x17", 20, 17}, {"AMPM5x7", 12, 7},
    };
    for (const auto& c : cases) {
        const QImage img = LoadUiBitmap(QLatin1String(c.name));
        EXPECT_EQ(img.size(), QSize(c.w, c.h)) << c.name;
        // Only black, grey and silver, so that the palette can recolour every pixel.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // The mask drops the alpha byte, so only the colour is compared.
                const QRgb p = img.pixel(x, y) & 0xFFFFFF;
                // ASSERT leaves the test at the first stray pixel instead of reporting thousands;
                // the pictures after it are then not checked.
                ASSERT_TRUE(p == 0 || p == 0x808080 || p == 0xC0C0C0) << c.name << " " << x << "," << y;
            }
    }
}

struct GroupFixture : ::testing::Test {
    QWidget form;
    TUiMatrixGroup* g = new TUiMatrixGroup(&form);
};

QStringList RowTexts(const TUiMatrixGroup& g)
{
    // Rows come in their current order and rotation, so comparing two of these lists shows both
    // sideways and up-down scrolling.
    QStringList rows;
    for (const auto& d : g.DataList())
        rows << d->Text;
    return rows;
}

TEST_F(GroupFixture, FormatStringsPadsByAlignmentAndScrollLength)
{
    g->SetCols(6);
    g->SetRows(2);
    g->SetTextStyle(tsAsIs);
    g->SetLines({"abc", "%Ax"});
    // maxLen 3 < Cols: each line padded to 6, then 3 more; the blank rows are 1 + 3 long.
    EXPECT_EQ(RowTexts(*g), (QStringList{"abc      ", "x        ", "    ", "    "}));
    // The escape adds no length but its code stays in force over the padding too, so all nine
    // places carry 'A'.
    EXPECT_EQ(g->DataList()[1]->Codes, "AAAAAAAAA");
    g->SetAlignment(taCenter);
    EXPECT_EQ(RowTexts(*g)[0], " abc     "); // append first, so the odd space goes right
    g->SetAlignment(taRightJustify);
    EXPECT_EQ(RowTexts(*g)[0], "   abc   ");
    g->SetAlignment(taLeftJustify);
    // The longest line is 3, so every row, blank ones included, becomes 2 + 3 = 5 long.
    g->SetCols(2); // Cols <= maxLen: every row padded to Cols + maxLen
    EXPECT_EQ(RowTexts(*g), (QStringList{"abc  ", "x    ", "     ", "     "}));
    g->SetCols(0);
    EXPECT_EQ(g->Cols(), 2); // refused
}

TEST_F(GroupFixture, ALineEndingInALoneEscapeKeepsItsLength)
{
    g->SetCols(6);
    g->SetTextStyle(tsAsIs);
    // If the spaces were added to the source before decoding, the lone % would swallow the first
    // one and the row would be 8 long.
    g->SetLines({"hi%", "abc"});
    // The padding after "hi%" must not be eaten by the escape: 6 + 3 characters.
    EXPECT_EQ(RowTexts(*g)[0], "hi       ");
}

TEST_F(GroupFixture, RowScrollReturnsAfterColsPlusLongestLine)
{
    g->SetCols(15);
    g->SetLines({"0123456789", "RUN"});
    const QStringList start = RowTexts(*g);
    // Both text rows are 15 + 10 = 25 characters long and turn by one per step. Checking that
    // steps 1 to 24 differ from the start rules out a shorter period.
    for (int step = 1; step <= 25; ++step) {
        g->ScrollStep();
        if (step < 25) {
            EXPECT_NE(RowTexts(*g), start) << step;
        }
    }
    EXPECT_EQ(RowTexts(*g), start);
    g->SetScrollDirection(TUiScrollDirection::sdTopToBottom);
    // Moves the last row to the front; the step in the opposite direction below undoes it exactly.
    g->ScrollStep();
    EXPECT_EQ(RowTexts(*g).front(), start.back());
    g->SetScrollDirection(TUiScrollDirection::sdBottomToTop);
    g->ScrollStep();
    EXPECT_EQ(RowTexts(*g), start);
}

TEST_F(GroupFixture, ResetStopsAndRedecodes)
{
    g->SetLines({"ABC"});
    g->SetAutoScroll(true);
    // Turns the row so that it no longer starts with "ABC"; only decoding the lines again in Reset
    // can bring that back.
    g->ScrollStep();
    g->Reset();
    EXPECT_FALSE(g->AutoScroll());
    EXPECT_TRUE(RowTexts(*g)[0].startsWith("ABC"));
}

TEST_F(GroupFixture, BoundsFollowThePictureAndATooLargeGroupDrawsNothing)
{
    TRect r{0, 0, 100, 100};
    g->Bevel().GetVisibleArea(r);
    // Cell 9 x 13 (pixel 1 + spacing 1); each character takes its cell + 1 + the spacing.
    EXPECT_EQ(g->CharCell().size(), QSize(9, 13));
    // Each character takes 9 + 1 + 1 = 11 pixels across and 13 + 1 + 1 = 15 down, less the final
    // gap: 164 by 104.
    EXPECT_EQ(g->MatrixImage().size(), QSize(11 * 15 - 1, 15 * 7 - 1));
    EXPECT_EQ(g->size(), QSize(164 + 2 * r.Left, 104 + 2 * r.Top));
    g->SetLines({"RUN 50.00 HZ"});
    // The picture would be over a million pixels on each side. The group keeps a null image
    // instead, and painting has to cope with that.
    g->SetCols(100000);
    g->SetRows(100000);
    EXPECT_TRUE(g->MatrixImage().isNull());
    EXPECT_FALSE(g->grab().isNull());
}

TEST_F(GroupFixture, ItemRectsStepByCellAndSpacing)
{
    g->SetPixelSize(2);
    g->SetCharSpacing(3);
    g->grab(); // a paint sets the view rectangle
    TRect r = g->ClientRect();
    g->Bevel().GetVisibleArea(r);
    const TRect cell = g->GetItemRect(15 + 1); // row 1, column 1
    // Dots of 2 plus a gap of 1 give a cell of 14 by 20. CharSpacing widens only the horizontal
    // step: the cell lies 14 + 3 + 1 = 18 to the right but 20 + 1 + 1 = 22 down.
    const int cw = 5 * 3 - 1, ch = 7 * 3 - 1;
    EXPECT_EQ(cell.Left, r.Left + cw + 3 + 1);
    EXPECT_EQ(cell.Top, r.Top + ch + 1 + 1);
    EXPECT_EQ(cell.Width(), cw);
    EXPECT_EQ(cell.Height(), ch);
}

} // namespace
