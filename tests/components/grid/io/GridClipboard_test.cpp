// The grid's clipboard on the offscreen platform's in-process clipboard: the copied text byte for
// byte, the clipboard text read back into lines and fields, copy and paste within one grid,
// between two grids (by their keys) and from another program, growth, cut of editable cells only,
// the before-paste events and the paste veto, the smart paste series, rich text, and the private
// cell format with a stream that does and one that does not read.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/io/GridClipboard.h"
#include "components/grid/io/GridClipboardText.h"
#include "platform/FormatSettings.h"
#include "support/Mouse.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The clipboard belongs to the application object and is one for the whole process, so both grids
// and all tests share it.
QClipboard* Clip() { return QGuiApplication::clipboard(); }

// Remembers every PasteNotify.
class NotifyGrid : public TProStringGrid {
public:
    // Each call overwrites the fields, so they tell of the latest paste only, and Notified stays
    // true once it is set. The base class's method is not called.
    void PasteNotify(QPoint From, const TGridRect& To, TClipOperation Operation) override
    {
        Notified = true;
        LastFrom = From;
        LastTo = To;
        LastOp = Operation;
    }
    bool Notified = false;
    QPoint LastFrom;
    TGridRect LastTo{};
    TClipOperation LastOp = coCopy;
};

// Grids of 4 x 5 data cells without fixed cells, editable, texts "c,r".
class ClipboardTest : public ::testing::Test {
protected:
    // One test also calls this between its cases to get the starting texts back, so it has to work
    // on grids that were already used.
    void SetUp() override
    {
        // Contents left by an earlier test would otherwise still be there to paste.
        Clip()->clear();
        for (NotifyGrid* g : {&grid, &other}) {
            g->SetColCount(4);
            g->SetRowCount(5);
            // Without fixed columns and rows, (0,0) is an ordinary data cell and indexes in the
            // tests need no offset.
            g->SetFixedCols(0);
            g->SetFixedRows(0);
            g->SetOptions(g->Options() | goEditing);
        }
        // Only the first grid gets texts. The other one stays empty, so whatever a test finds in
        // it was pasted.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c)
                grid.SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    }
    void Select(TProStringGrid& g, int l, int t, int r, int b) { g.SetSelection({l, t, r, b}); }
    NotifyGrid grid;
    NotifyGrid other;
};

TEST(ClipboardText, LinesAndFieldsOfAClipboardText)
{
    struct Case {
        const char* name;
        QString text;
        QList<QStringList> fields;
        QPoint size;
    };
    // In the size, x is the number of fields across and y counts line ends, not lines: "a\tb\r\nc"
    // has two lines but gives {2, 1}, and a single line without an end gives 0. Breaks inside a
    // quoted field do not count, so "x\ny" in quotes followed by one line end gives 1. Such inner
    // breaks come out as CR LF whichever way they were written.
    const Case cases[] = {
        {"two lines, the last without an end", "a\tb\r\nc", {{"a", "b"}, {"c"}}, {2, 1}},
        {"every line ended", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}, {2, 2}},
        {"lines ended by LF, as programs here write them", "1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}, {2, 2}},
        {"a lone CR ends a line", "a\rb", {{"a"}, {"b"}}, {1, 1}},
        {"an empty last field at the very end is none", "a\tb\t", {{"a", "b"}}, {2, 0}},
        {"an empty field inside stays", "a\t\tc", {{"a", "", "c"}}, {3, 0}},
        {"an empty line is one empty field", "a\r\n\r\nb", {{"a"}, {""}, {"b"}}, {1, 2}},
        {"quoted multi-line cell", "\"x\ny\"\tz\r\n", {{"x\r\ny", "z"}}, {2, 1}},
        {"quoted multi-line cell with doubled quotes", "\"say \"\"hi\"\"\r\nnow\"", {{"say \"hi\"\r\nnow"}}, {1, 0}},
        {"quotes of a one-line field stay", "\"abc\"\t\"d", {{"\"abc\"", "\"d"}}, {2, 0}},
        {"a quote that does not close stays text", "\"ab\ncd", {{"\"ab"}, {"cd"}}, {1, 1}},
        {"nothing", "", {}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QStringList> got;
        // The lines are reduced to their fields so that a failure prints plain lists.
        for (const TPasteLine& l : SplitPasteText(c.text))
            got << l.Fields;
        EXPECT_EQ(got, c.fields);
        EXPECT_EQ(PasteTextSize(c.text), c.size);
    }
}

TEST_F(ClipboardTest, CopiedTextByteForByte)
{
    // Row 3 and one cell of row 4 get the special texts; rows 0 to 2 keep "c,r" for the plain
    // cases.
    grid.SetCells(0, 3, "x\r\ny");
    grid.SetCells(1, 3, "say \"hi\"\r\nnow");
    grid.SetCells(2, 3, "<b>bold</b>");
    grid.SetCells(3, 3, "{\\rtf1\\ansi plain\\par second}");
    grid.SetCells(0, 4, "lone\rCR");
    struct Case {
        const char* name;
        TGridRect rect;
        bool tags;
        QString text;
    };
    // Two kinds of line end must stay apart: CR LF ends a row, while a break inside a cell becomes
    // a single LF and puts the cell in quotes. So the cell with say "hi", CR LF and now is copied
    // as "say ""hi""", LF and now, inside one pair of quotes.
    const Case cases[] = {
        {"2 x 2 block: every row ends", {0, 0, 1, 1}, true, "0,0\t1,0\r\n0,1\t1,1\r\n"},
        {"one row: no line end", {0, 0, 1, 0}, true, "0,0\t1,0"},
        {"one cell", {2, 2, 2, 2}, true, "2,2"},
        {"multi-line cells quoted, CRs gone, quotes doubled", {0, 3, 1, 3}, true, "\"x\ny\"\t\"say \"\"hi\"\"\nnow\""},
        {"tags kept", {2, 3, 2, 3}, true, "<b>bold</b>"},
        {"tags stripped", {2, 3, 2, 3}, false, "bold"},
        {"rich text as its plain text", {3, 3, 3, 3}, true, "\"plain\nsecond\""},
        {"a lone CR is a line break too", {0, 4, 0, 4}, true, "\"lone\nCR\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The option is set anew for each case because the grid is shared by all of them and would
        // keep the last value.
        grid.Navigation()->SetCopyHTMLTagsToClipboard(c.tags);
        grid.CopyFunc(c.rect, false);
        EXPECT_EQ(Clip()->text(), c.text);
        // The origin is the copied rectangle's top-left cell, which a later paste within the same
        // grid reports as its source.
        EXPECT_EQ(grid.ClipboardOrigin(), QPoint(c.rect.Left, c.rect.Top));
    }
}

TEST_F(ClipboardTest, DisjunctRowsAndColumnsCopyOnlyTheSelectedOnes)
{
    grid.MouseActions()->SetDisjunctRowSelect(true);
    grid.SetRowSelect(1, true);
    grid.SetRowSelect(3, true);
    grid.CopySelectionToClipboard();
    EXPECT_EQ(Clip()->text(), "0,1\t1,1\t2,1\t3,1\r\n0,3\t1,3\t2,3\t3,3\r\n");
    // Row mode goes off before column mode comes on, so that the second copy is ruled by the
    // selected column alone.
    grid.MouseActions()->SetDisjunctRowSelect(false);
    grid.MouseActions()->SetDisjunctColSelect(true);
    grid.SetColSelect(2, true);
    grid.CopySelectionToClipboard();
    // One field per row, yet all five rows end with a line end, since more than one row was
    // copied.
    EXPECT_EQ(Clip()->text(), "2,0\r\n2,1\r\n2,2\r\n2,3\r\n2,4\r\n");
}

TEST_F(ClipboardTest, RoundTripWithinOneGridKeepsEveryText)
{
    // The texts are those that a clipboard text could confuse: breaks inside and at the end of a
    // cell, quotes around a one-line text, and an empty cell. They fill a block of two columns and
    // three rows, index 3 going to (1,1) and index 5 to (1,2).
    const QStringList texts = {"x\r\ny", "say \"hi\"\r\nnow", "\"quoted\"", "tab-less, comma", "", "end\r\n"};
    for (int i = 0; i < texts.size(); ++i)
        grid.SetCells(i % 2, i / 2, texts[i]);
    Select(grid, 0, 0, 1, 2);
    grid.CopySelectionToClipboard();
    // One selected cell is enough as the target: the whole block spreads from it, here over
    // columns 2 to 3 and rows 1 to 3.
    Select(grid, 2, 1, 2, 1);
    grid.PasteSelectionFromClipboard();
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(grid.Cells(2 + i % 2, 1 + i / 2), texts[i]) << i;
    EXPECT_TRUE(grid.Notified);
    EXPECT_EQ(grid.LastFrom, QPoint(0, 0));
    EXPECT_EQ(grid.LastTo, (TGridRect{2, 1, 3, 3}));
    EXPECT_EQ(grid.LastOp, coCopy);
}

TEST_F(ClipboardTest, KeysCopyFromOneGridAndPasteIntoAnother)
{
    // The test turns the key handling on for both grids; the keys below depend on it.
    for (NotifyGrid* g : {&grid, &other})
        g->Navigation()->SetAllowClipboardShortCuts(true);
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    Select(grid, 1, 1, 2, 2);
    // The event is sent straight to the grid and is handled before sendEvent returns, so the
    // clipboard can be checked on the next line.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "\x03");
    QApplication::sendEvent(&grid, &copy);
    EXPECT_EQ(Clip()->text(), "1,1\t2,1\r\n1,2\t2,2\r\n");

    bool refuse = true;
    // The handler reads the flag by reference, so changing the flag later lets the same handler
    // allow the second paste.
    other.OnClipboardPaste = [&](TProStringGrid*, bool& allow) { allow = !refuse; };
    Select(other, 0, 3, 0, 3);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
    QApplication::sendEvent(&other, &paste);
    EXPECT_EQ(other.Cells(0, 3), "") << "the refused paste changed nothing";
    refuse = false;
    QApplication::sendEvent(&other, &paste);
    EXPECT_EQ(other.Cells(0, 3), "1,1");
    // The block moved from (1,1) to (0,3), one column left and two rows down, which takes (2,2) to
    // (1,4).
    EXPECT_EQ(other.Cells(1, 4), "2,2");
}

TEST_F(ClipboardTest, TextFromAnotherProgram)
{
    // Line feeds alone end the lines here, and the last field is quoted because it holds one
    // itself. In the cell that break becomes CR LF, the grid's own form.
    Clip()->setText("alpha\tbeta\ngamma\t\"two\nlines\"\n");
    EXPECT_EQ(other.PasteFunc(1, 1), 4);
    EXPECT_EQ(other.Cells(1, 1), "alpha");
    EXPECT_EQ(other.Cells(2, 1), "beta");
    EXPECT_EQ(other.Cells(1, 2), "gamma");
    EXPECT_EQ(other.Cells(2, 2), "two\r\nlines");
    EXPECT_EQ(other.RowCount(), 5) << "a line end at the end adds no row";
}

TEST_F(ClipboardTest, GrowthOnlyWhereAllowedAndNothingBeyondTheGrid)
{
    struct Case {
        const char* name;
        bool colGrow, rowGrow;
        int cols, rows;
    };
    // The paste starts at (3,4), the last cell of a 4 x 5 grid, so a 2 x 2 text needs one more
    // column and one more row. Each direction grows by its own option: with columns only, the grid
    // becomes 5 x 5 and "c" and "d" are dropped.
    const Case cases[] = {
        {"both grow", true, true, 5, 6},
        {"columns grow", true, false, 5, 5},
        {"rows grow", false, true, 4, 6},
        {"no growth", false, false, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotifyGrid g;
        g.SetColCount(4);
        g.SetRowCount(5);
        g.SetOptions(g.Options() | goEditing);
        g.Navigation()->SetAllowClipboardColGrow(c.colGrow);
        g.Navigation()->SetAllowClipboardRowGrow(c.rowGrow);
        // The result counts the fields of the text, including those that find no cell: it is 4
        // even when the grid does not grow and only "a" is written.
        EXPECT_EQ(g.PasteText(3, 4, "a\tb\r\nc\td"), 4);
        EXPECT_EQ(g.ColCount(), c.cols);
        EXPECT_EQ(g.RowCount(), c.rows);
        EXPECT_EQ(g.Cells(3, 4), "a");
        // GetGridCell answers with an empty text for a place outside the grid, so the same check
        // serves the cases without growth.
        EXPECT_EQ(g.GetGridCell(4, 4), c.colGrow ? "b" : "") << "never a field one column beyond";
        EXPECT_EQ(g.GetGridCell(3, 5), c.rowGrow ? "c" : "") << "never a line one row beyond";
        // The rectangle reported to PasteNotify is held within the grid as it is after any growth.
        EXPECT_LE(g.LastTo.Right, g.ColCount() - 1);
        EXPECT_LE(g.LastTo.Bottom, g.RowCount() - 1);
    }
}

TEST_F(ClipboardTest, PasteNeedsEditingAndWritesOnlyEditableCells)
{
    other.SetOptions(other.Options() & ~goEditing);
    EXPECT_EQ(other.PasteText(0, 0, "a\tb"), 0);
    EXPECT_EQ(other.Cells(0, 0), "");
    other.SetOptions(other.Options() | goEditing);
    other.SetReadOnly(1, 0, true);
    // The count is 3 although the read-only cell (1,0) is passed over. The skipped cell still uses
    // up its field, so "c" goes to column 2 and does not move up.
    EXPECT_EQ(other.PasteText(0, 0, "a\tb\tc"), 3);
    EXPECT_EQ(other.Cells(1, 0), "");
    EXPECT_EQ(other.Cells(2, 0), "c");
    // This option overrides the read-only state, so "b" now gets into (1,0).
    other.Navigation()->SetAllowClipboardAlways(true);
    other.PasteText(0, 0, "a\tb\tc");
    EXPECT_EQ(other.Cells(1, 0), "b");
    // A negative column makes the paste do nothing and return 0.
    EXPECT_EQ(other.PasteText(-1, 0, "a"), 0);
}

TEST_F(ClipboardTest, BeforePasteEventsMayChangeOrRefuseAValue)
{
    QStringList seen;
    // The handler gets the value by reference before it is written: "yes" is stored as "YES", and
    // for "no" the changed text is dropped because allow is false. The comparison comes before the
    // change to upper case.
    other.OnClipboardBeforePasteCell = [&](TProStringGrid*, int c, int r, QString& v, bool& allow) {
        seen << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(v);
        if (v == "no")
            allow = false;
        v = v.toUpper();
    };
    // A field in the encoded wide form comes here already decoded and does not go through the
    // other event too, which is why three fields leave exactly three entries in the list.
    other.OnClipboardBeforePasteWideCell = [&](TProStringGrid*, int, int, QString& v, bool&) {
        seen << "wide " + v;
        v += QChar(0x263A);
    };
    other.PasteText(0, 0, "yes\tno\t" + EncodeWideStr(QString::fromUtf8("\xce\xa9")));
    EXPECT_EQ(seen, (QStringList{"0,0=yes", "1,0=no", QString::fromUtf8("wide \xce\xa9")}));
    EXPECT_EQ(other.Cells(0, 0), "YES");
    EXPECT_EQ(other.Cells(1, 0), "");
    // What the handler returned was encoded again for storage, so the cell must be decoded before
    // comparing.
    EXPECT_EQ(DecodeWideStr(other.Cells(2, 0)), QString::fromUtf8("\xce\xa9") + QChar(0x263A));
}

TEST_F(ClipboardTest, CutEmptiesEditableCellsOnlyAndReportsACut)
{
    // The read-only cell is copied like the others and only the emptying leaves it out, so its
    // text is both on the clipboard and in the grid afterwards.
    grid.SetReadOnly(1, 1, true);
    Select(grid, 0, 0, 1, 1);
    grid.CutSelectionToClipboard();
    EXPECT_EQ(Clip()->text(), "0,0\t1,0\r\n0,1\t1,1\r\n");
    EXPECT_EQ(grid.Cells(0, 0), "");
    EXPECT_EQ(grid.Cells(1, 0), "");
    EXPECT_EQ(grid.Cells(1, 1), "1,1") << "read-only";
    EXPECT_EQ(grid.Cells(2, 0), "2,0") << "outside the selection";
    EXPECT_EQ(grid.LastClipOperation(), coCut);

    // This one takes the whole grid and not the selection, so (3,4) is emptied as well. The
    // clipboard now holds a 4 x 5 text whose only known remaining entry is "1,1" at column 1, row
    // 1.
    grid.CutToClipboard();
    EXPECT_EQ(grid.Cells(3, 4), "");
    EXPECT_EQ(grid.Cells(1, 1), "1,1");
    grid.SetCells(2, 2, "");
    Select(grid, 2, 2, 2, 2);
    grid.PasteSelectionFromClipboard();
    // A paste reports the operation that filled the clipboard, here the cut.
    EXPECT_EQ(grid.LastOp, coCut);
    // The block starts at (2,2), so its entry at (1,1) lands on (3,3); what would go past the edge
    // is dropped.
    EXPECT_EQ(grid.Cells(3, 3), "1,1") << "pasted with its offset";

    grid.Navigation()->SetAllowClipboardAlways(true);
    grid.CutToClipboard();
    EXPECT_EQ(grid.Cells(1, 1), "");
}

TEST_F(ClipboardTest, SmartPasteFillsAndContinuesSeries)
{
    // The format settings are global to the process. They are fixed here because dates, times and
    // numbers are read and written by them, and put back at the end; EXPECT lets the test run on
    // after a failure, so that last line is still reached.
    const platform::FormatSettings saved = platform::DefaultFormatSettings();
    platform::FormatSettings fs;
    fs.ShortDateFormat = "m/d/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    platform::SetDefaultFormatSettings(fs);
    struct Case {
        const char* name;
        QString copied;
        TGridRect sel;
        QStringList column; // column 1, rows 0..4 afterwards
    };
    // The first two values give the step. 1 and 3 go on with 5, 7, 9. With 1.5 and 2 the step is
    // 0.5, and from the second value on the cells are rewritten in the float format, so "2"
    // becomes "2.00". 1/15 and 2/15 share a day and step by months; a step of 31 days would give
    // 3/17. 1/30 to 2/1 steps by two days. Rows outside the selection keep their "1,r".
    const Case cases[] = {
        {"integers", "1\r\n3\r\n", {1, 0, 1, 4}, {"1", "3", "5", "7", "9"}},
        {"numbers in the float format", "1.5\r\n2\r\n", {1, 0, 1, 4}, {"1.5", "2.00", "2.50", "3.00", "3.50"}},
        {"months", "1/15/2024\r\n2/15/2024\r\n", {1, 0, 1, 4}, {"1/15/2024", "2/15/2024", "3/15/2024", "4/15/2024", "5/15/2024"}},
        {"days by the span", "1/30/2024\r\n2/1/2024\r\n", {1, 0, 1, 3}, {"1/30/2024", "2/1/2024", "2/3/2024", "2/5/2024", "1,4"}},
        {"times", "10:00:00\r\n10:30:00\r\n", {1, 0, 1, 3}, {"10:00:00", "10:30:00", "11:00:00", "11:30:00", "1,4"}},
        {"words repeat the block", "a\r\nb\r\n", {1, 0, 1, 4}, {"a", "b", "a", "b", "a"}},
        {"one value fills the selection", "v", {1, 1, 1, 3}, {"1,0", "v", "v", "v", "1,4"}},
    };
    grid.Navigation()->SetAllowSmartClipboard(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the grid's texts and clears the clipboard, so that a case does not see what the
        // previous one filled in.
        SetUp();
        grid.Navigation()->SetAllowSmartClipboard(true);
        Clip()->setText(c.copied);
        Select(grid, c.sel.Left, c.sel.Top, c.sel.Right, c.sel.Bottom);
        grid.PasteSelectionFromClipboard();
        QStringList got;
        for (int r = 0; r < 5; ++r)
            got << grid.Cells(1, r);
        EXPECT_EQ(got, c.column);
    }
    platform::SetDefaultFormatSettings(saved);
}

TEST_F(ClipboardTest, SmartPasteWritesOnlyEditableCellsAndAsksForEachButTheFirst)
{
    grid.Navigation()->SetAllowSmartClipboard(true);
    grid.SetReadOnly(2, 2, true);
    int asked = 0;
    grid.OnClipboardBeforePasteCell = [&](TProStringGrid*, int, int, QString&, bool&) { ++asked; };
    Clip()->setText("v");
    Select(grid, 0, 0, 2, 2);
    grid.PasteSelectionFromClipboard();
    // All nine cells of the 3 x 3 selection take the value, except the read-only one at (2,2).
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(grid.Cells(c, r), c == 2 && r == 2 ? "2,2" : "v") << c << "," << r;
    // Nine cells less the read-only one leave eight. The paste writes the top-left and asks once,
    // and the fill asks for the other seven.
    EXPECT_EQ(asked, 1 + 7) << "the paste itself, then every editable cell but the top-left";

    // A date series moves on over a read-only cell without writing it.
    const platform::FormatSettings saved = platform::DefaultFormatSettings();
    platform::FormatSettings fs;
    fs.ShortDateFormat = "m/d/yyyy";
    platform::SetDefaultFormatSettings(fs);
    Clip()->setText("1/1/2024\r\n1/2/2024\r\n");
    // Rows 0 and 1 take the two dates. Row 2 would be 1/3/2024 but is read-only, and row 3 must
    // still get 1/4/2024 instead of taking over the skipped date.
    Select(grid, 2, 0, 2, 3);
    grid.PasteSelectionFromClipboard();
    EXPECT_EQ(grid.Cells(2, 2), "2,2");
    EXPECT_EQ(grid.Cells(2, 3), "1/4/2024");
    platform::SetDefaultFormatSettings(saved);
}

TEST_F(ClipboardTest, RichTextTravelsWithItsOwnFormat)
{
    const QString rtf = "{\\rtf1\\ansi {\\b bold}\\par}";
    grid.SetCells(0, 0, rtf);
    grid.Navigation()->SetAllowRTFClipboard(true);
    other.Navigation()->SetAllowRTFClipboard(true);
    Select(grid, 0, 0, 1, 0);
    grid.CopySelectionToClipboard();
    ASSERT_TRUE(Clip()->mimeData()->hasFormat("text/rtf"));
    // The plain text goes along with the rich text: the first cell without its markup and the
    // second cell as it is.
    EXPECT_EQ(Clip()->text(), "bold\t1,0");
    // The rich text is written, but the count for this way of pasting is 0, so the result does not
    // tell whether something was pasted; the cell does.
    EXPECT_EQ(other.PasteFunc(2, 2), 0) << "rich text goes into one cell";
    EXPECT_EQ(other.Cells(2, 2), rtf);
    // A read-only cell refuses rich text just as it refuses plain text.
    other.SetReadOnly(3, 3, true);
    other.PasteFunc(3, 3);
    EXPECT_EQ(other.Cells(3, 3), "");

    // The rich text alone, added to what the clipboard holds.
    Clip()->setText("kept");
    grid.CopyRTFFunc(0, 0);
    EXPECT_EQ(Clip()->text(), "kept");
    EXPECT_EQ(Clip()->mimeData()->data("text/rtf"), rtf.toUtf8());
}

// A cell stream of texts only, standing in for the grid's binary cell stream.
class TextCellStream : public TGridCellStream {
public:
    // Writes the prefix, the grid's address, the number of columns and rows, and then the texts
    // row by row, all parted by bars. The address lets the reader tell whether the stream came
    // from the same grid object.
    QByteArray SaveRect(TProStringGrid& Grid, const TGridRect& R) override
    {
        QStringList parts{QString::number(quintptr(&Grid)), QString::number(R.Right - R.Left + 1),
                          QString::number(R.Bottom - R.Top + 1)};
        for (int r = R.Top; r <= R.Bottom; ++r)
            for (int c = R.Left; c <= R.Right; ++c)
                parts << Grid.Cells(c, r);
        return "cells|" + parts.join('|').toUtf8();
    }
    // Returns false before touching the grid if the prefix is absent, so the caller can fall back
    // on the text. Otherwise it fills Info and writes the cells from the given point on.
    bool LoadAtPoint(TProStringGrid& Grid, QPoint At, const QByteArray& S, TCellStreamInfo& Info) override
    {
        if (!S.startsWith("cells|"))
            return false;
        const QStringList p = QString::fromUtf8(S.mid(6)).split('|');
        Info.FromGrid = p[0] == QString::number(quintptr(&Grid));
        Info.ColCount = p[1].toInt();
        Info.RowCount = p[2].toInt();
        // The texts start at part 3 and run row by row: with two columns, part 4 goes to column 1
        // of row 0 and part 5 to column 0 of row 1. The added "bin:" shows that a cell came by
        // this stream and not by the clipboard text.
        for (int i = 3; i < p.size(); ++i)
            Grid.SetCells(At.x() + (i - 3) % Info.ColCount, At.y() + (i - 3) / Info.ColCount, "bin:" + p[i]);
        return true;
    }
};

TEST_F(ClipboardTest, PrivateFormatFromThisGridAnotherGridOrElsewhere)
{
    TextCellStream stream;
    // The registration is shared by the whole program and the new stream is a local object, so the
    // one found here is kept and registered again at the end.
    TGridCellStream* const binary = GridCellStream();
    RegisterGridCellStream(&stream);
    for (NotifyGrid* g : {&grid, &other})
        g->Navigation()->SetAllowFmtClipboard(true);
    Select(grid, 1, 1, 2, 1);
    grid.CopySelectionToClipboard();
    ASSERT_TRUE(Clip()->mimeData()->hasFormat(kGridCellsMimeType));
    EXPECT_EQ(Clip()->text(), "1,1\t2,1") << "the text goes along";

    EXPECT_EQ(grid.PasteFunc(0, 4), 2);
    EXPECT_EQ(grid.Cells(0, 4), "bin:1,1");
    EXPECT_EQ(grid.LastFrom, QPoint(1, 1)) << "from this grid: where the copy came from";
    EXPECT_EQ(grid.LastTo, (TGridRect{0, 4, 1, 4}));

    EXPECT_EQ(other.PasteFunc(0, 0), 2);
    EXPECT_EQ(other.Cells(1, 0), "bin:2,1");
    EXPECT_EQ(other.LastFrom, QPoint(-1, -1)) << "from another grid";

    // The clipboard takes ownership of the data object in setMimeData, so the test does not delete
    // it.
    auto* foreign = new QMimeData;
    foreign->setData(kGridCellsMimeType, QByteArray("\x01\x02garbage", 9));
    foreign->setText("plain");
    Clip()->setMimeData(foreign);
    EXPECT_EQ(other.PasteFunc(3, 3), 1);
    EXPECT_EQ(other.Cells(3, 3), "plain") << "a stream that does not read leaves the text";

    other.Navigation()->SetAllowFmtClipboard(false);
    // The copying grid still has the option on; only the pasting grid has it off, and the missing
    // "bin:" proves that it took the text.
    grid.CopySelectionToClipboard();
    other.PasteFunc(0, 2);
    EXPECT_EQ(other.Cells(0, 2), "1,1") << "without the option the text serves";
    RegisterGridCellStream(binary);
}

// The private format as the program links it: the binary cell stream carries colours along.
TEST_F(ClipboardTest, PrivateFormatCarriesCellColoursBetweenGrids)
{
    // Nothing is registered by this test, so the pointer must come from the linked program.
    // Without it there would be no private format to carry the colours.
    ASSERT_NE(GridCellStream(), nullptr);
    for (NotifyGrid* g : {&grid, &other})
        g->Navigation()->SetAllowFmtClipboard(true);
    grid.SetColors(2, 1, 0x123456);
    grid.SetFontColors(2, 1, 0x00FF00);
    Select(grid, 1, 1, 2, 1);
    grid.CopySelectionToClipboard();
    ASSERT_TRUE(Clip()->mimeData()->hasFormat(kGridCellsMimeType));

    EXPECT_EQ(other.PasteFunc(0, 3), 2);
    EXPECT_EQ(other.Cells(0, 3), "1,1");
    EXPECT_EQ(other.Cells(1, 3), "2,1");
    // The coloured cell was the second of the copied block, so its colours must arrive one column
    // to the right of the paste point.
    EXPECT_EQ(other.Colors(1, 3), TColor(0x123456));
    EXPECT_EQ(other.FontColors(1, 3), TColor(0x00FF00));
    EXPECT_EQ(other.LastFrom, QPoint(-1, -1)) << "from another grid";
    EXPECT_EQ(grid.PasteFunc(0, 4), 2);
    EXPECT_EQ(grid.LastFrom, QPoint(1, 1)) << "from this grid";
}

// Dragging the selection's resize handle copies the selection at the press and pastes it over
// the dragged-out selection at the release, where the smart paste continues the series.
TEST_F(ClipboardTest, SelectionResizeHandleContinuesASeries)
{
    grid.SetCells(1, 1, "1");
    grid.SetCells(1, 2, "2");
    grid.Navigation()->SetAllowSmartClipboard(true);
    // Range select and edit: the handle drags the selection, and the cells take the paste.
    grid.SetOptions((grid.Options() | goRangeSelect) & ~goEditing);
    grid.MouseActions()->SetRangeSelectAndEdit(true);
    grid.SetSelectionRectangle(true);
    grid.SetSelectionResizer(true);
    grid.resize(400, 200);
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    QWidget* vp = grid.viewport();
    grid.SetSelection({1, 1, 1, 2});
    // The handle sits just inside the bottom right corner of the last selected cell; cell
    // rectangles are in the viewport's coordinates, where the mouse events go.
    const QPoint handle = grid.CellRect(1, 2).bottomRight() - QPoint(1, 1);
    // Moving over the handle with no button down must already switch the mode, since the press
    // below acts by the mode it finds.
    testsupport::Move(vp, handle, Qt::NoButton);
    ASSERT_EQ(grid.MouseSelectMode(), TProStringGrid::msResize);
    testsupport::Press(vp, handle);
    EXPECT_EQ(Clip()->text(), "1\r\n2\r\n") << "copied at the press";
    const QPoint to = grid.CellRect(1, 4).center();
    testsupport::Move(vp, to);
    testsupport::Release(vp, to);
    ASSERT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 4}));
    // The release pasted "1" and "2" over rows 1 to 4, and the step of 1 gave "3" and "4".
    EXPECT_EQ(grid.Cells(1, 3), "3");
    EXPECT_EQ(grid.Cells(1, 4), "4");
    // The column next to the selection is untouched.
    EXPECT_EQ(grid.Cells(0, 3), "0,3");
}

} // namespace
