// The grid text file, the text stream, fixed-width and ASCII files: golden bytes built from the
// layouts, round trips into a fresh grid, line breaks as TAB and BS, the refused headers and the
// lines outside the grid that are skipped.
#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridTextFormat.h"
#include "tests/components/grid/io/GridFileTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using gridfiletest::ReadBytes;
using gridfiletest::WriteBytes;
using gridfiletest::Fill;
using gridfiletest::Texts;

// Drives the grid's text formats in both directions: a grid is saved and the bytes compared, or
// bytes are written and loaded and the cells and widths compared. Each test gets its own temporary
// folder through the fixture, so short names such as g.txt cannot meet those of another test, and
// the folder goes when the fixture does. The two tests of the parsing helpers touch no file and do
// without the fixture. Expected texts stand row by row, so in a grid of two columns the third text
// is column 0 of row 1.
class GridTextFilesTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST(GridTextFormat, NumbersThatAreNoNumbersReadAsZero)
{
    // Blanks around a number and a leading sign are accepted, but one foreign character spoils the
    // whole text: "1x" gives 0, not 1. Callers therefore cannot tell a bad number from a real
    // zero.
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {{"12", 12}, {" 7 ", 7}, {"-3", -3}, {"+4", 4}, {"", 0}, {"x1", 0}, {"1x", 0}, {"-", 0},
                 };
    for (const auto& c : cases)
        EXPECT_EQ(gridtext::FileNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    // Too long to be a number of 64 bits: saturated, so a range check still refuses it.
    EXPECT_GT(gridtext::FileNumber(u"99999999999999999999999"), qint64(1) << 59);
}

TEST(GridTextFormat, FixedFieldsBetweenPositions)
{
    // Positions count from 1, and each field ends just before the next position: 1, 5, 12 gives
    // characters 1 to 4 and 5 to 11, and "lm" from position 12 on belongs to no field.
    EXPECT_EQ(gridtext::FixedFields("abcdEFGHIJKlm", {1, 5, 12}), (QStringList{"abcd", "EFGHIJK"}));
    EXPECT_EQ(gridtext::FixedFields(" a  b      ", {1, 5, 12}), (QStringList{"a", "b"}));
    // A line that ends early still yields one field for each pair of positions, so the column
    // count does not depend on the line's length. Positions that run backwards, as 4, 2 below,
    // give an empty field.
    EXPECT_EQ(gridtext::FixedFields("ab", {1, 5, 12}), (QStringList{"ab", ""}));
    EXPECT_EQ(gridtext::FixedFields("abcdef", {4, 2}), (QStringList{""}));
    EXPECT_EQ(gridtext::FixedField("abc", 5), "abc  ");
    EXPECT_EQ(gridtext::FixedField("abcdef", 3), "abc");
}

TEST_F(GridTextFilesTest, GridTextFileGoldenBytes)
{
    TProStringGrid grid;
    // The empty text is column 1 of row 0 and gets no line in the file. The line break in the
    // third text is written as TAB for CR and BS for LF; the TAB and BS of the fourth go out
    // unchanged.
    Fill(grid, 2, 2, {"a", "", "x\r\ny", "t\tb\bz"});
    grid.SetColWidths(0, 40);
    grid.SetColWidths(1, 64);
    grid.SaveToFile(Path("g.txt"));
    EXPECT_EQ(ReadBytes(Path("g.txt")),
              QByteArray("2,2\r\ncw 0,40\r\ncw 1,64\r\n0,0,a\r\n0,1,x\t\by\r\n1,1,t\tb\bz\r\n"));
}

TEST_F(GridTextFilesTest, GridTextFileReadsBackCellsAndWidths)
{
    struct {
        const char* name;
        bool multiLine;
        QString expectedBreak;
    } cases[] = {{"multi-line", true, "x\r\ny"}, {"first line only", false, "x"}};
    for (const auto& c : cases) {
        TProStringGrid grid;
        // "c,2" shows that a comma inside a text survives, since only the first two commas of a
        // line separate fields. The text with a lone LF is expected whole in both cases, while the
        // one with CR LF is cut to its first line when multi-line cells are off.
        Fill(grid, 3, 3, {"f", "c1", "c,2", "r1", "x\r\ny", "", "r2", "é", "lone\nLF"}, 1, 1);
        grid.SetColWidths(2, 77);
        grid.SaveToFile(Path("r.txt"));
        TProStringGrid back;
        back.SetMultilinecells(c.multiLine);
        // Starts at one cell, so the three columns and rows compared below can only come from the
        // file's header.
        Fill(back, 1, 1, {});
        back.LoadFromFile(Path("r.txt"));
        QStringList expected = Texts(grid);
        expected[4] = c.expectedBreak;
        EXPECT_EQ(Texts(back), expected) << c.name;
        EXPECT_EQ(back.ColWidths(2), 77) << c.name;
    }
}

TEST_F(GridTextFilesTest, TabAndBackspaceWithoutCrComeBackAsLineBreaks)
{
    // The format has no escape: a text holding BS but no CR reads back with its TAB and BS
    // turned into CR and LF.
    TProStringGrid grid;
    Fill(grid, 1, 1, {"a\tb\bc"});
    grid.SetMultilinecells(true);
    grid.SaveToFile(Path("tb.txt"));
    TProStringGrid back;
    back.SetMultilinecells(true);
    back.LoadFromFile(Path("tb.txt"));
    EXPECT_EQ(back.Cells(0, 0), "a\rb\nc");
}

TEST_F(GridTextFilesTest, LinesOutsideTheGridAreSkippedAndTheHeaderSetsTheSize)
{
    // The header allows columns and rows 0 to 1, so the lines for column 5, column 2, row 2 and
    // column -1 are passed over and loading goes on behind them. In "1,x,zero row" the x reads as
    // 0, which puts the text in column 1 of row 0.
    WriteBytes(Path("o.txt"), "2,2\r\ncw 5,30\r\ncw -1,30\r\ncw 1,-4\r\ncw 0,25\r\n0,0,in\r\n2,0,out\r\n0,2,out\r\n"
                              "-1,0,neg\r\n1,x,zero row\r\nnonsense\r\n");
    TProStringGrid grid;
    Fill(grid, 5, 5, {});
    grid.LoadFromFile(Path("o.txt"));
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(Texts(grid), (QStringList{"in", "zero row", "", ""}));
    EXPECT_EQ(grid.ColWidths(0), 25);
}

TEST_F(GridTextFilesTest, BadGridTextFilesChangeNothing)
{
    WriteBytes(Path("zero.txt"), "0,5\r\n0,0,a\r\n");
    WriteBytes(Path("words.txt"), "cols,rows\r\n");
    WriteBytes(Path("huge.txt"), "999999999,999999999\r\n");
    WriteBytes(Path("neg.txt"), "-2,3\r\n");
    // The length is given because the literal holds a NUL, at which the constructor would
    // otherwise stop: 5 bytes of header line, 4 of "0,0,", the NUL and CR LF make 12.
    WriteBytes(Path("nul.txt"), QByteArray("1,1\r\n0,0,\0\r\n", 12));
    WriteBytes(Path("empty.txt"), "");
    const QString corrupt = "File contains no data or corrupt file ";
    struct {
        QString name;
        QString error;
    } cases[] = {
        {Path("zero.txt"), corrupt}, {Path("words.txt"), corrupt}, {Path("huge.txt"), corrupt},
        {Path("neg.txt"), corrupt},  {Path("nul.txt"), corrupt},   {Path("missing.txt"), "Cannot open file "},
        {Path("empty.txt"), corrupt},
    };
    for (const auto& c : cases) {
        TProStringGrid grid;
        Fill(grid, 2, 2, {"a", "b", "c", "d"});
        const QStringList before = Texts(grid);
        try {
            grid.LoadFromFile(c.name);
            ADD_FAILURE() << "accepted " << c.name.toStdString();
        } catch (const EProGridError& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), c.error + c.name);
        }
        // A refused file must leave the old cells standing, so the load has to find the fault
        // before it resizes or clears the grid.
        EXPECT_EQ(Texts(grid), before) << c.name.toStdString();
    }
}

TEST_F(GridTextFilesTest, StreamHoldsRelativeIndexesAndReadsBackAtTheSaveStart)
{
    TProStringGrid grid;
    Fill(grid, 3, 2, {"F", "G", "H", "R", "a", "b"}, 1, 1);
    // Without the fixed row and column, the header counts 2 by 1 and the cell at column 1, row 1
    // is written as 0,0. The width lines still cover the three columns under their own indexes.
    grid.SetSaveIncludesFixed(false);
    for (int c = 0; c < 3; ++c)
        grid.SetColWidths(c, 10 + c);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    grid.SaveToStream(buffer);
    EXPECT_EQ(bytes, QByteArray("2,1\r\ncw 0,10\r\ncw 1,11\r\ncw 2,12\r\n0,0,a\r\n1,0,b\r\n"));

    TProStringGrid back;
    Fill(back, 3, 2, {"F", "G", "H", "R", "", ""}, 1, 1);
    back.SetSaveIncludesFixed(false);
    // Closing and reopening puts the buffer back at its start and switches it to reading.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    back.LoadFromStream(buffer);
    EXPECT_EQ(Texts(back), Texts(grid));
    EXPECT_EQ(back.ColWidths(2), 12);

    QByteArray bad("1,1\r\n5,5,far\r\n-3,0,neg\r\n0,0,ok\r\n");
    QBuffer badBuffer(&bad);
    badBuffer.open(QIODevice::ReadOnly);
    TProStringGrid other;
    other.LoadFromStream(badBuffer);
    EXPECT_EQ(Texts(other), QStringList{"ok"});
}

TEST_F(GridTextFilesTest, FixedWidthWritesWidthsFromTheListAndAddsMissingOnes)
{
    TProStringGrid grid;
    Fill(grid, 3, 2, {"abc", "toolongtext", "x", "d", "", "yy"});
    // The list belongs to the caller and is extended in place: it holds widths for two of three
    // columns, and the save adds the third.
    TIntList widths(0, 0);
    widths.Add(5);
    widths.Add(4);
    grid.SaveToFixed(Path("f.txt"), &widths);
    ASSERT_EQ(widths.Count(), 3);
    EXPECT_EQ(widths.GetInteger(2), 3); // longest text 2 + 1
    EXPECT_EQ(ReadBytes(Path("f.txt")), QByteArray("abc  toolx  \r\nd        yy \r\n"));

    TIntList positions(0, 0);
    // One position more than there are columns, each the sum of the widths before it plus 1: 1,
    // 1+5=6, 6+4=10, 10+3=13. The last one only closes the third field.
    for (int p : {1, 6, 10, 13})
        positions.Add(p);
    TProStringGrid back;
    Fill(back, 1, 1, {});
    back.LoadFromFixed(Path("f.txt"), &positions);
    EXPECT_EQ(back.ColCount(), 3);
    EXPECT_EQ(Texts(back), (QStringList{"abc", "tool", "x", "d", "", "yy"}));
}

TEST_F(GridTextFilesTest, FixedWidthMissingFileAndNoPositions)
{
    TProStringGrid grid;
    TIntList positions(0, 0);
    positions.Add(1);
    positions.Add(3);
    try {
        grid.LoadFromFixed(Path("none.txt"), &positions);
        ADD_FAILURE();
    } catch (const EProGridError& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), "File " + Path("none.txt") + " not found");
    }
    WriteBytes(Path("one.txt"), "abc\r\n");
    // A single position opens a field but does not close it, so there is no column to load and the
    // call raises although the file exists.
    TIntList one(0, 0);
    one.Add(1);
    EXPECT_THROW(grid.LoadFromFixed(Path("one.txt"), &one), EProGridError);
}

TEST_F(GridTextFilesTest, AsciiAlignsColumnsAndContinuesMultiLineCells)
{
    TProStringGrid grid;
    grid.SetMultilinecells(true);
    // The width of the middle column comes from its longest line, not from the whole text: "l1"
    // makes it 2. Further lines of a cell start under their column, after 6+1 blanks here.
    Fill(grid, 3, 2, {"ab", "7", "c", "longer", "l1\r\nl2\r\nl3", "z"});
    grid.SetAlignments(1, 0, taRightJustify);
    grid.SetAlignments(1, 1, taRightJustify);
    grid.SaveToASCII(Path("a.txt"));
    // Widths: 6, 2, 1. Right-justified 7 in width 2 is " 7".
    EXPECT_EQ(ReadBytes(Path("a.txt")), QByteArray("ab      7 c \r\n"
                                                   "longer l1 z \r\n"
                                                   "       l2\r\n"
                                                   "       l3\r\n"));
}

TEST_F(GridTextFilesTest, WriteFailuresNameTheFile)
{
    TProStringGrid grid;
    Fill(grid, 1, 1, {"a"});
    // The parent folder does not exist, so the file cannot be created. The three writers word
    // their messages differently, down to the capital letter, and the test pins each wording.
    const QString bad = Path("no/such/folder.txt");
    const struct {
        std::function<void()> write;
        QString error;
    } cases[] = {
        {[&] { grid.SaveToFile(bad); }, "Cannot Create "},
        {[&] {
             TIntList w(0, 0);
             grid.SaveToFixed(bad, &w);
         },
         "Cannot Create file "},
        {[&] { grid.SaveToASCII(bad); }, "Cannot create file "},
    };
    for (const auto& c : cases) {
        try {
            c.write();
            ADD_FAILURE();
        } catch (const EProGridError& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), c.error + bad);
        }
    }
}

} // namespace
