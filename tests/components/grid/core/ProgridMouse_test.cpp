// The grid under the mouse: header clicks that sort, reverse and restore the order, the places a
// click does not sort, sizing a column by a double click on its header border, check boxes that
// check a whole column, node glyphs, cell buttons, anchors, fixed-cell editing, and presses and
// releases the grid must survive without changing anything.
#include "components/grid/core/Progrid.h"
#include "platform/DesktopOpener.h"
#include "support/Mouse.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <stdexcept>
#include <algorithm>

namespace {

using testsupport::Press;
using testsupport::Release;
using testsupport::SendMouse;

// A grid whose column 3 carries a filter button.
class FilterGrid : public TProStringGrid {
public:
    // The button takes up only part of the header of column 3, so this one grid has headers that
    // sort from any plain spot and one where the place of the click matters.
    bool GetFilter(int ACol) override { return ACol == 3; }
};

// Row r holds kNumbers[r - 1], so column 1 reads 3, 1, 5, 2, 4 from the top. That is neither
// ascending nor descending, so each of the three sort states gives a different list.
const QStringList kNumbers {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2"),
                            QStringLiteral("4")};

// gtest builds a new fixture for each test, so handlers and settings do not carry over between
// tests. Inside a test that loops over cases they do, and the loop has to reset what matters.
class MouseTest : public ::testing::Test {
public: // the case tables' lambdas reach the fixture through a reference
    void SetUp() override
    {
        // Five columns of 80 and six rows of 20 take about 400 by 120 pixels, which leaves free
        // space to the right and below for the clicks beside the cells.
        grid.resize(520, 300);
        grid.SetColCount(5);
        grid.SetRowCount(6);
        grid.SetDefaultColWidth(80);
        grid.SetDefaultRowHeight(20);
        for (int c = 0; c < 5; ++c)
            grid.SetCells(c, 0, QStringLiteral("H%1").arg(c));
        // Column 2 tags each row with its first position. After a sort the tag shows whether the
        // rest of the row travelled with the value in column 1.
        for (int r = 1; r < 6; ++r) {
            grid.SetCells(0, r, QString::number(r));
            grid.SetCells(1, r, kNumbers[r - 1]);
            grid.SetCells(2, r, QStringLiteral("t%1").arg(r));
        }
        // A fatal failure in SetUp makes gtest skip the test body, so no mouse event is sent to a
        // grid that never appeared.
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    }
    // The opener is set through a free function and outlives the fixture. The lambda of the anchor
    // test refers to a local list that is already gone when TearDown runs, so it must not stay
    // installed.
    void TearDown() override { platform::SetDesktopOpenerForTests({}); }

    // Takes the column first, while several of the grid's handlers report the row first. The
    // rectangle is read on each call, so the point follows changed sizes, merged cells and hidden
    // columns.
    QPoint At(int col, int row) { return grid.CellRect(col, row).center(); }
    void Click(QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        Press(grid.viewport(), at, b);
        Release(grid.viewport(), at, b);
    }
    // Qt delivers the second press of a double click as MouseButtonDblClick instead of a press.
    // The grid therefore sees press, release, double click, release, and the first half is a
    // complete single click.
    void DoubleClick(QPoint at)
    {
        Click(at);
        SendMouse(grid.viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, at);
        Release(grid.viewport(), at);
    }
    // Starts below the header, so a grid with its fixed row only gives an empty list.
    QStringList Column(int col)
    {
        QStringList out;
        for (int r = 1; r < grid.RowCount(); ++r)
            out << grid.Cells(col, r);
        return out;
    }
    // Nothing of a gesture is left over.
    void ExpectIdle(const char* what)
    {
        // The checks are not fatal: a case loop runs on, and the text names the case that left
        // something behind.
        EXPECT_EQ(grid.GridState(), gsNormal) << what;
        EXPECT_FALSE(grid.MouseState().MouseIsDown) << what;
        EXPECT_FALSE(grid.MouseState().ButtonCaptured) << what;
        EXPECT_EQ(grid.MouseState().SelectMode, TProStringGrid::msNormal) << what;
    }
    FilterGrid grid;
};

TEST_F(MouseTest, HeaderClicksSortAscendingThenDescendingThenRestoreTheOrder)
{
    // With UndoSort the clicks on one header go through three states: ascending, descending, and
    // back to the order before the first sort.
    grid.SortSettings()->SetShow(true);
    grid.SortSettings()->SetUndoSort(true);
    std::vector<int> sorted;
    grid.OnClickSort = [&](TProStringGrid*, int col) { sorted.push_back(col); };
    // The fourth step proves that the restored state is a true start: if the column were still
    // remembered as sorted, the click would not begin with ascending again.
    const struct {
        QStringList column;
        int sortColumn;
        TSortDirection direction;
    } steps[] = {
        {{"1", "2", "3", "4", "5"}, 1, sdAscending},
        {{"5", "4", "3", "2", "1"}, 1, sdDescending},
        {kNumbers, -1, sdAscending},
        {{"1", "2", "3", "4", "5"}, 1, sdAscending},
    };
    int n = 0;
    for (const auto& s : steps) {
        Click(At(1, 0));
        EXPECT_EQ(Column(1), s.column) << "click " << n;
        EXPECT_EQ(grid.SortSettings()->Column(), s.sortColumn) << "click " << n;
        EXPECT_EQ(grid.SortSettings()->Direction(), s.direction) << "click " << n;
        ++n;
    }
    // The handler gets the column that is sorted after the click, so the restoring click reports
    // -1 and not the header that was pressed.
    EXPECT_EQ(sorted, (std::vector<int>{1, 1, -1, 1}));
    // The rows moved whole.
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("t2"));
    // Five rows can sort too fast to measure, so zero is a valid duration.
    EXPECT_GE(grid.ClickSortDuration(), 0);

    // Without UndoSort the third click sorts ascending again.
    grid.SortSettings()->SetUndoSort(false);
    // Column 2 was not the sorted column, so the first click sorts ascending, the second
    // descending and the third ascending. Had the undo still been on, the third would have left
    // the sort column at -1.
    Click(At(2, 0));
    Click(At(2, 0));
    Click(At(2, 0));
    EXPECT_EQ(grid.SortSettings()->Column(), 2);
    EXPECT_EQ(grid.SortSettings()->Direction(), sdAscending);
}

TEST_F(MouseTest, ClicksThatDoNotSort)
{
    // The loop first resets the grid, then runs setUp, then the gesture. A setUp states only what
    // differs from a grid that would sort.
    const struct {
        const char* name;
        std::function<void(MouseTest&)> setUp;
        std::function<void(MouseTest&)> gesture;
    } cases[] = {
        {"sorting not shown", [](MouseTest& t) { t.grid.SortSettings()->SetShow(false); },
         [](MouseTest& t) { t.Click(t.At(1, 0)); }},
        {"2 pixels from a header border with column sizing",
         [](MouseTest& t) { t.grid.SetOptions(t.grid.Options() | goColSizing); },
         [](MouseTest& t) {
             // Two pixels inside the left edge still belongs to the border zone shared with column
             // 0, so with goColSizing the press is about sizing and not about sorting.
             const QRect r = t.grid.CellRect(1, 0);
             t.Click(QPoint(r.left() + 2, r.center().y()));
         }},
        {"on the filter button", [](MouseTest&) {},
         [](MouseTest& t) {
             // Eight pixels in from the right edge is on the filter button. The click at the end
             // of this test hits the same header about 60 pixels further left and does sort.
             const QRect r = t.grid.CellRect(3, 0);
             t.Click(QPoint(r.right() - 8, r.center().y()));
         }},
        {"refused by OnCanSort",
         [](MouseTest& t) { t.grid.OnCanSort = [](TProStringGrid*, int, bool& doSort) { doSort = false; }; },
         [](MouseTest& t) { t.Click(t.At(1, 0)); }},
        {"pressed on one header, released on another", [](MouseTest&) {},
         [](MouseTest& t) {
             // A sort needs press and release on the same header. The sort column stays 0, so
             // neither the pressed column 2 nor the released column 1 may have been taken.
             Press(t.grid.viewport(), t.At(2, 0));
             Release(t.grid.viewport(), t.At(1, 0));
         }},
        {"released after the pointer left the grid", [](MouseTest&) {},
         [](MouseTest& t) {
             Press(t.grid.viewport(), t.At(1, 0));
             testsupport::Move(t.grid.viewport(), QPoint(-40, -40));
             Release(t.grid.viewport(), QPoint(-40, -40));
         }},
        {"a data cell", [](MouseTest&) {}, [](MouseTest& t) { t.Click(t.At(1, 2)); }},
        {"only the fixed row", [](MouseTest& t) { t.grid.SetRowCount(2); },
         [](MouseTest& t) { t.Click(t.At(1, 0)); }},
    };
    // Outside the loop: the handler stays set for the click after it.
    int events = 0;
    grid.OnClickSort = [&](TProStringGrid*, int) { ++events; };
    for (const auto& k : cases) {
        // Changes made by a case stay on the shared grid, so everything a setUp may touch is put
        // back here. The row count comes first, because the cells can only be filled once their
        // rows exist.
        grid.SetRowCount(6);
        for (int r = 1; r < 6; ++r)
            grid.SetCells(1, r, kNumbers[r - 1]);
        grid.SortSettings()->SetShow(true);
        // No case clicks the header of column 0, so a sort column other than 0 afterwards can only
        // come from the gesture.
        grid.SortSettings()->SetColumn(0);
        grid.SetOptions(grid.Options() & ~goColSizing);
        grid.OnCanSort = nullptr;
        for (int r = 1; r < 6; ++r)
            grid.SetCells(3, r, kNumbers[r - 1]);
        k.setUp(*this);
        events = 0;
        // Taken after setUp, which may have shortened the grid: with two rows left the list is
        // just "3".
        const QStringList before = Column(1);
        k.gesture(*this);
        EXPECT_EQ(events, 0) << k.name;
        EXPECT_EQ(Column(1), before) << k.name;
        EXPECT_EQ(grid.SortSettings()->Column(), 0) << k.name;
        ExpectIdle(k.name);
    }
    // The filtered column sorts from the rest of its header.
    grid.SetRowCount(6);
    grid.SortSettings()->SetShow(true);
    Click(QPoint(grid.CellRect(3, 0).left() + 10, At(3, 0).y()));
    EXPECT_EQ(grid.SortSettings()->Column(), 3);
}

TEST_F(MouseTest, ACompareHandlerThatThrowsLeavesTheGridAsItWas)
{
    grid.SortSettings()->SetShow(true);
    // ssCustom sends each comparison to OnCustomCompare, which is how the exception gets into the
    // middle of the sort.
    grid.OnGetFormat = [](TProStringGrid*, int, TSortStyle& style, QString&, QString&) { style = ssCustom; };
    grid.OnCustomCompare = [](TProStringGrid*, const QString&, const QString&, int&) {
        throw std::runtime_error("compare failed");
    };
    int events = 0;
    grid.OnClickSort = [&](TProStringGrid*, int) { ++events; };
    // Qt does not support exceptions that pass through its event delivery, so the exception must
    // end inside the grid's own handler.
    EXPECT_NO_THROW(Click(At(1, 0)));
    EXPECT_EQ(Column(1), kNumbers);
    // The settings have to go back together with the rows. If column 1 were kept as sorted
    // ascending, the next click would count as the second one and sort descending, and the check
    // after it would fail.
    EXPECT_EQ(grid.SortSettings()->Column(), 0);
    EXPECT_EQ(grid.SortSettings()->Direction(), sdAscending);
    EXPECT_EQ(events, 0);
    ExpectIdle("after the failed sort");

    // The next click, with a working handler, sorts.
    grid.OnCustomCompare = [](TProStringGrid*, const QString& a, const QString& b, int& res) {
        // Compares as numbers and gives -1, 1 or 0.
        res = a.toInt() < b.toInt() ? -1 : a.toInt() > b.toInt() ? 1 : 0;
    };
    Click(At(1, 0));
    EXPECT_EQ(Column(1), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(events, 1);
}

TEST_F(MouseTest, DoubleClickOnAHeaderBorderSizesTheColumnToItsTextAndDoesNotSort)
{
    grid.SetOptions(grid.Options() | goColSizing);
    grid.SortSettings()->SetShow(true);
    // The wide text stands in a data row, so the column has to be measured over its rows and not
    // by its header "H2".
    grid.SetCells(2, 3, QStringLiteral("a text much wider than the eighty pixels of the column"));
    std::vector<int> asked, ended;
    // Read by reference in the handler, so the test can switch from refusing to allowing without a
    // new handler.
    bool allow = false;
    grid.OnColumnSize = [&](TProStringGrid*, int col, bool& a) { asked.push_back(col); a = allow; };
    grid.OnEndColumnSize = [&](TProStringGrid*, int col) { ended.push_back(col); };
    int sorts = 0;
    grid.OnClickSort = [&](TProStringGrid*, int) { ++sorts; };
    // QRect::right() is the last pixel inside the rectangle, so this point is still in column 2
    // but within its border zone.
    const QPoint border(grid.CellRect(2, 0).right() - 1, At(2, 0).y());

    DoubleClick(border); // refused
    // Asked by the press that finds the border and again by the double click: only ever column 2.
    ASSERT_FALSE(asked.empty());
    // The number of questions is left open; the count of 2s equals the size only if no other
    // column was ever asked about.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 2), std::ptrdiff_t(asked.size()));
    EXPECT_EQ(grid.ColWidths(2), 80);
    allow = true;
    // Forget what the refused double click may have reported, so that the last entry belongs to
    // the allowed one.
    ended.clear();
    DoubleClick(border);
    // The exact width depends on the font, so the check only asks for far more than the 80 pixels
    // before.
    EXPECT_GT(grid.ColWidths(2), 200);
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.back(), 2);
    // The left border of column 3 sizes column 2 as well.
    grid.SetColWidths(2, 80);
    // A border belongs to the column on its left, whichever side of it the pointer is on. The
    // width was set back to 80 first, so the growth comes from this double click.
    DoubleClick(QPoint(grid.CellRect(3, 0).left() + 1, At(3, 0).y()));
    EXPECT_GT(grid.ColWidths(2), 200);
    EXPECT_EQ(sorts, 0);
    ExpectIdle("after sizing");
    // The next plain click sorts.
    Click(At(1, 0));
    EXPECT_EQ(sorts, 1);
}

TEST_F(MouseTest, AHeaderCheckBoxWithCheckAllCheckSetsTheWholeColumn)
{
    grid.SetOptions(grid.Options() | goEditing);
    grid.MouseActions()->SetCheckAllCheck(true);
    // Rows 0, 2 and 4 start checked and rows 1, 3 and 5 unchecked. After the header click all must
    // be unchecked, so the header's state is copied to the rows; flipping each row would leave 1,
    // 3 and 5 checked.
    for (int r = 0; r < 6; ++r)
        grid.AddCheckBox(3, r, r % 2 == 0, false);
    std::vector<std::tuple<int, int, bool>> clicked;
    grid.OnCheckBoxClick = [&](TProStringGrid*, int c, int r, bool s) { clicked.emplace_back(c, r, s); };
    // Scans the middle line of the cell from left to right for the first pixel the grid counts as
    // its box, and goes 2 pixels further in. Without a box it falls back to the centre of the
    // cell.
    const auto boxAt = [&](int col, int row) {
        const QRect r = grid.CellRect(col, row);
        for (int x = r.left(); x < r.right(); ++x)
            if (grid.IsInCheckBox(col, row, x, r.center().y()))
                return QPoint(x + 2, r.center().y());
        return r.center();
    };
    Click(boxAt(3, 0)); // checked -> unchecked, and every row with it
    // Spreading the state to the other rows raises no events of its own: one click, one report.
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], std::make_tuple(3, 0, false));
    for (int r = 0; r < 6; ++r) {
        // Starts as the opposite of the expected value, so a call that writes nothing fails the
        // check.
        bool s = true;
        EXPECT_TRUE(grid.GetCheckBoxState(3, r, s));
        EXPECT_FALSE(s) << r;
    }
    // A data row's box toggles alone; without CheckAllCheck the header box does not spread.
    Click(boxAt(3, 2));
    bool s = false;
    grid.GetCheckBoxState(3, 2, s);
    EXPECT_TRUE(s);
    grid.GetCheckBoxState(3, 3, s);
    EXPECT_FALSE(s);
    // The header box has been unchecked since the first click, so a toggle would now show as true.
    grid.MouseActions()->SetCheckAllCheck(false);
    Click(boxAt(3, 0));
    grid.GetCheckBoxState(3, 0, s);
    EXPECT_FALSE(s) << "a header box needs CheckAllCheck";
}

TEST_F(MouseTest, NodeGlyphsContractAndExpandUnlessRefused)
{
    grid.SetRowCount(6);
    grid.AddNode(1, 3); // rows 1..3
    // The glyph sits in the indent at the left of column 0, on the first row of the node; half the
    // indent is its middle.
    const QPoint glyph(grid.CellRect(0, 1).left() + grid.CellNode()->NodeIndent() / 2, At(0, 1).y());
    std::vector<std::pair<int, int>> before;
    bool allow = false;
    grid.OnBeforeContractNode = [&](TProStringGrid*, int row, int real, bool& a) {
        before.emplace_back(row, real);
        a = allow;
    };
    int contracted = 0, expanded = 0;
    grid.OnContractNode = [&](TProStringGrid*, int, int) { ++contracted; };
    grid.OnExpandNode = [&](TProStringGrid*, int, int) { ++expanded; };
    Click(glyph);
    EXPECT_EQ(grid.RowCount(), 6) << "refused";
    // Asked once, and both row numbers are 1 because no row above the node is hidden.
    EXPECT_EQ(before, (std::vector<std::pair<int, int>>{{1, 1}}));
    allow = true;
    Click(glyph);
    // Rows 2 and 3 fold into row 1, so 6 rows become 4.
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(contracted, 1);
    Click(glyph);
    EXPECT_EQ(grid.RowCount(), 6);
    // The same point works for both directions, because the node's first row stays visible where
    // it was.
    EXPECT_EQ(expanded, 1);
    // Beside the glyph the press is an ordinary one.
    Click(QPoint(grid.CellRect(0, 1).right() - 2, At(0, 1).y()));
    EXPECT_EQ(grid.RowCount(), 6);
}

TEST_F(MouseTest, ACellButtonClicksOnlyWhenReleasedOverIt)
{
    // At 40 by 16 in the middle of a cell of 80 by 20, the button leaves part of its cell free.
    grid.AddButton(2, 2, 40, 16, QStringLiteral("Go"), haCenter, vaCenter);
    std::vector<std::pair<int, int>> clicks;
    grid.OnButtonClick = [&](TProStringGrid*, int c, int r) { clicks.emplace_back(c, r); };
    const QPoint on = grid.ButtonRect(2, 2).center();
    Press(grid.viewport(), on);
    // The capture lasts from the press to the release, and the release decides whether it was a
    // click.
    EXPECT_TRUE(grid.MouseState().ButtonCaptured);
    Release(grid.viewport(), on);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 2}}));
    // Dragged off before the release: no click, and the button is up again.
    Press(grid.viewport(), on);
    testsupport::Move(grid.viewport(), At(4, 4));
    Release(grid.viewport(), At(4, 4));
    // Still the one click from the first half of the test.
    EXPECT_EQ(clicks.size(), 1u);
    ExpectIdle("after the dragged-off button");
}

TEST_F(MouseTest, AnchorsInPlainUrlCells)
{
    grid.SetURLShow(true);
    QStringList opened;
    // Keeps the test from starting a browser or mail program and records each string that would
    // have been handed to the desktop.
    platform::SetDesktopOpenerForTests([&](const QString& u) { opened << u; return true; });
    const struct {
        const char* text;
        int row, col;         // cursor after the click
        const char* opened;   // what the desktop got, or ""
    } cases[] = {
        {"CELL://R2C3", 2, 3, ""},
        {"cell://r4c1", 4, 1, ""},
        {"http://example.com/a", 3, 2, "http://example.com/a"},
        {"mailto:someone@example.com", 3, 2, "mailto:someone@example.com"},
        {"file:///etc/passwd", 3, 2, ""},
        {"smb://server/share", 3, 2, ""},
        {"CELL://R99C99", 3, 2, ""},
    };
    for (const auto& k : cases) {
        opened.clear();
        grid.SetCells(2, 3, QString::fromLatin1(k.text));
        // A case before this one may have moved the cursor, and the expected position only means
        // something from a known start.
        grid.FocusCell(2, 3, true);
        Click(At(2, 3));
        EXPECT_EQ(grid.Row(), k.row) << k.text;
        EXPECT_EQ(grid.Col(), k.col) << k.text;
        // An empty string in the table means no call at all, so it becomes an empty list and not a
        // list with one empty text.
        EXPECT_EQ(opened, QString::fromLatin1(k.opened).isEmpty() ? QStringList() : QStringList{k.opened}) << k.text;
    }
    // The handler may keep the anchor for itself.
    grid.SetCells(2, 3, QStringLiteral("CELL://R2C3"));
    grid.FocusCell(2, 3, true);
    QString seen;
    grid.OnAnchorClick = [&](TProStringGrid*, int row, int col, const QString& a, bool& autoHandle) {
        seen = QStringLiteral("%1,%2 %3").arg(row).arg(col).arg(a);
        // Turning off autoHandle stops the jump: the cursor stays on row 3 although the anchor
        // names row 2.
        autoHandle = false;
    };
    Click(At(2, 3));
    EXPECT_EQ(seen, QStringLiteral("3,2 CELL://R2C3"));
    EXPECT_EQ(grid.Row(), 3);
    // Without URLShow the text is no anchor.
    grid.OnAnchorClick = nullptr;
    grid.SetURLShow(false);
    Click(At(2, 3));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
}

TEST_F(MouseTest, FixedCellsOpenTheirEditorOnTheClickTheSettingNames)
{
    const struct {
        TGridFixedCellEdit setting;
        Qt::MouseButton button;
        bool opens;
    } cases[] = {
        {fceRightClick, Qt::RightButton, true},
        {fceRightClick, Qt::LeftButton, false},
        {fceLeftClick, Qt::LeftButton, true},
        {fceLeftClick, Qt::RightButton, false},
        {fceNone, Qt::LeftButton, false},
    };
    for (const auto& k : cases) {
        // The editor may not exist before the first edit, and once created it is kept. Hiding it
        // stops an editor opened by one case from passing as opened by the next.
        if (grid.FixedCellEditor())
            grid.FixedCellEditor()->hide();
        grid.MouseActions()->SetFixedRowsEdit(k.setting);
        Click(At(2, 0), k.button);
        const bool open = grid.FixedCellEditor() && grid.FixedCellEditor()->isVisible();
        EXPECT_EQ(open, k.opens) << int(k.setting) << " button " << int(k.button);
        if (open) {
            EXPECT_EQ(grid.FixedCellEditor()->text(), QStringLiteral("H2"));
            // One pixel is left free on each side, so the editor does not cover the cell's edge.
            EXPECT_EQ(grid.FixedCellEditor()->geometry(), grid.CellRect(2, 0).adjusted(1, 1, -1, -1));
        }
    }
    // The edit is written back into the header.
    grid.StartFixedEdit(2, 0);
    grid.FixedCellEditor()->setText(QStringLiteral("Speed"));
    // QLineEdit sends this signal on Enter or when it loses the focus; raising it by hand needs
    // neither.
    emit grid.FixedCellEditor()->editingFinished();
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("Speed"));
    EXPECT_FALSE(grid.FixedCellEditor()->isVisible());
}

TEST_F(MouseTest, RightClickReportsRowThenColumn)
{
    // With column 1 hidden, the cell shown as column 2 is really column 3, and the handler gets
    // the real number: the click on (2, 4) is reported as row 4, column 3.
    grid.HideColumn(1);
    std::vector<std::pair<int, int>> reported;
    grid.OnRightClickCell = [&](TProStringGrid*, int r, int c) { reported.emplace_back(r, c); };
    Click(At(2, 4), Qt::RightButton);
    // Near the corner of the viewport there is no cell, so this click must add no entry.
    Click(QPoint(grid.viewport()->width() - 3, grid.viewport()->height() - 3), Qt::RightButton);
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{4, 3}}));
}

TEST_F(MouseTest, ARightClickEditsAUrlCellOnlyWithUrlEdit)
{
    // Editing is allowed from the start, so URLEdit alone decides between the two clicks.
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetURLShow(true);
    grid.SetCells(2, 3, QStringLiteral("http://drive.example/manual"));
    Click(At(2, 3), Qt::RightButton);
    EXPECT_FALSE(grid.EditorMode()) << "URLEdit off";
    grid.SetURLEdit(true);
    Click(At(2, 3), Qt::RightButton);
    EXPECT_TRUE(grid.EditorMode());
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(MouseTest, NoAutoRangeScrollKeepsAPressOnThePartlyShownLastRowFromSelecting)
{
    grid.SetDefaultRowHeight(40);
    grid.SetRowCount(12);
    // For example, a viewport 290 pixels high gives 290 / 40 = 7. Rows 0 to 6 fill at least 280
    // pixels, so row 7 is the one that is cut.
    const int partly = grid.viewport()->height() / 40; // the row cut by the viewport's bottom
    // The rest is only meaningful if that row really reaches below the viewport, so a different
    // frame or style stops the test here.
    ASSERT_GT(grid.CellRect(1, partly).bottom(), grid.viewport()->height());
    const QPoint at(grid.CellRect(1, partly).center().x(), grid.viewport()->height() - 3);
    for (const bool noScroll : {false, true}) {
        grid.MouseActions()->SetNoAutoRangeScroll(noScroll);
        Press(grid.viewport(), at);
        EXPECT_EQ(grid.GridState(), noScroll ? gsNormal : gsSelecting) << noScroll;
        Release(grid.viewport(), at);
        EXPECT_EQ(grid.GridState(), gsNormal);
    }
}

TEST_F(MouseTest, PressesTheGridSurvivesUnchanged)
{
    grid.SortSettings()->SetShow(true);
    const struct {
        const char* name;
        std::function<void(MouseTest&)> setUp;
        // Called after setUp, because the row count and cell rectangles it reads may have just
        // changed. A plain function pointer is enough, as these lambdas capture nothing.
        QPoint (*at)(MouseTest&);
    } cases[] = {
        {"beside the cells", [](MouseTest&) {},
         [](MouseTest& t) { return QPoint(t.grid.viewport()->width() - 3, t.grid.viewport()->height() - 3); }},
        {"a covered cell of a merged block", [](MouseTest& t) { t.grid.MergeCells(2, 2, 2, 2); },
         [](MouseTest& t) { return t.At(3, 3); }},
        {"the footer row", [](MouseTest& t) { t.grid.FloatingFooter()->SetVisible(true); },
         [](MouseTest& t) { return t.At(2, t.grid.RowCount() - 1); }},
        {"a hidden selection", [](MouseTest& t) { t.grid.HideSelection(); },
         [](MouseTest& t) { return t.At(2, 2); }},
        {"a grid of its fixed row only", [](MouseTest& t) { t.grid.SetRowCount(1); },
         [](MouseTest& t) { return t.At(1, 0); }},
    };
    // The changes pile up from case to case: the merged block, the footer and the hidden selection
    // are still there for the later ones. The case that cuts the grid to one row therefore comes
    // last.
    for (const auto& k : cases) {
        k.setUp(*this);
        const QStringList before = Column(1);
        int clicks = 0;
        grid.OnClickCell = [&](TProStringGrid*, int, int) { ++clicks; };
        EXPECT_NO_THROW(Click(k.at(*this))) << k.name;
        EXPECT_EQ(Column(1), before) << k.name;
        // Some of these presses hit no cell that can be clicked, so none or one report is right;
        // two would mean the press was handled twice.
        EXPECT_LE(clicks, 1) << k.name;
        ExpectIdle(k.name);
    }
    // A press on a covered cell acts on the block's base cell.
    grid.FloatingFooter()->SetVisible(false);
    grid.SetRowCount(6);
    grid.UnHideSelection();
    std::vector<std::pair<int, int>> cells;
    grid.OnClickCell = [&](TProStringGrid*, int r, int c) { cells.emplace_back(r, c); };
    Click(At(3, 3));
    // The block starts at (2, 2) and spans two columns and two rows, so the press on (3, 3) is
    // reported as row 2, column 2.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{2, 2}}));
}

// The program's check-box grids keep their boxes in fixed column 0 with SortSettings.FixedCols:
// the press toggles nothing and the release reports the state before the click once.
TEST_F(MouseTest, AProgramGridsBoxIsReportedOncePerClickAndNotToggledByTheGrid)
{
    // With goRowMoving a press in the fixed column could also begin a row drag; a release without
    // a move in between must still count as a click on the box.
    grid.SetOptions(grid.Options() | goEditing | goRowMoving);
    grid.SortSettings()->SetFixedCols(true);
    grid.SortSettings()->SetShow(true);
    for (int r = 1; r < 6; ++r)
        grid.AddCheckBox(0, r, false, false);
    std::vector<std::pair<int, bool>> reported;
    grid.OnCheckBoxMouseUp = [&](TProStringGrid* g, int c, int r, bool s) {
        reported.emplace_back(r, s);
        if (r != 4) // row 4 stands for a read-only row the window leaves alone
            g->SetCheckBoxState(c, r, !s);
    };
    int clicks = 0;
    grid.OnCheckBoxClick = [&](TProStringGrid*, int, int, bool) { ++clicks; };
    Click(At(0, 2));
    Click(At(0, 2));
    Click(At(0, 4));
    // Row 2 reports false and the handler checks it, then reports true and the handler unchecks
    // it. Row 4 reports false and is left alone.
    EXPECT_EQ(reported, (std::vector<std::pair<int, bool>>{{2, false}, {2, true}, {4, false}}));
    EXPECT_EQ(clicks, 0) << "the press toggles nothing";
    bool s = true;
    grid.GetCheckBoxState(0, 2, s);
    EXPECT_FALSE(s);
    grid.GetCheckBoxState(0, 4, s);
    EXPECT_FALSE(s);
    // Without SortSettings.FixedCols a fixed-column release reports nothing.
    grid.SortSettings()->SetFixedCols(false);
    Click(At(0, 3));
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(MouseTest, ARadioClickChoosesTheItemUnderThePointer)
{
    grid.SetOptions(grid.Options() | goEditing);
    QStringList items {QStringLiteral("Off"), QStringLiteral("Slow"), QStringLiteral("Fast")};
    // Gives the first cell the height for three stacked items and the second the width for three
    // side by side.
    grid.SetRowHeights(2, 70);
    grid.SetColWidths(3, 200);
    grid.AddRadio(2, 2, 0, 0, &items);           // stacked, stored index
    grid.AddRadio(3, 3, 1, -1, &items);          // side by side, the cell text is the value
    std::vector<std::tuple<int, int, int>> clicked, released;
    grid.OnRadioClick = [&](TProStringGrid*, int c, int r, int i) { clicked.emplace_back(c, r, i); };
    grid.OnRadioMouseUp = [&](TProStringGrid*, int c, int r, int i) { released.emplace_back(c, r, i); };
    const QRect stacked = grid.CellRect(2, 2);
    // The height of one stacked item: the font's height, but at least 16. With 16 the click lands
    // 16 + 8 = 24 pixels below the top, in the middle of the second item, index 1.
    const int band = std::max(QFontMetrics(grid.font()).height(), 16);
    Click(QPoint(stacked.left() + 5, stacked.top() + band + band / 2));
    int idx = -1;
    EXPECT_TRUE(grid.GetRadioIdx(2, 2, idx));
    EXPECT_EQ(idx, 1);
    const QRect side = grid.CellRect(3, 3);
    // The width taken by "Off" with its button. Four pixels beyond it the pointer is on the second
    // item, "Slow".
    const int first = QFontMetrics(grid.font()).horizontalAdvance(items[0]) + 16;
    Click(QPoint(side.left() + first + 4, side.center().y()));
    EXPECT_EQ(grid.Cells(3, 3), QStringLiteral("Slow"));
    EXPECT_EQ(clicked, (std::vector<std::tuple<int, int, int>>{{2, 2, 1}, {3, 3, 1}}));
    EXPECT_EQ(released, clicked) << "the release reports the chosen item";
    // A read-only cell keeps its choice.
    grid.OnCanEditCell = [](TProStringGrid*, int, int, bool& can) { can = false; };
    // Half a band from the top is the first item, so without the veto the index would become 0.
    Click(QPoint(stacked.left() + 5, stacked.top() + band / 2));
    grid.GetRadioIdx(2, 2, idx);
    EXPECT_EQ(idx, 1);
}

TEST(MouseLifetime, AGridGoesWithItsFixedCellEditorOpenAndFocused)
{
    // Created on the heap so that the test itself chooses the moment of destruction, with the
    // editor still open.
    auto* grid = new TProStringGrid;
    grid->resize(300, 200);
    ASSERT_TRUE(testsupport::ShowAndWait(grid));
    grid->activateWindow();
    grid->StartFixedEdit(1, 0);
    ASSERT_TRUE(grid->FixedCellEditor() && grid->FixedCellEditor()->isVisible());
    // Leaves an edit that was not written back. Child widgets still alive at that point are
    // deleted by QWidget's destructor, after the grid's own members are gone, so a late signal
    // from the editor must not reach the grid's code.
    grid->FixedCellEditor()->setText(QStringLiteral("edited"));
    EXPECT_NO_FATAL_FAILURE(delete grid);
}

} // namespace

// A press and release around a drag by a fixed cell: the framework moves the row or column once,
// and the release neither sorts nor reports the box under it.
TEST_F(MouseTest, AFixedCellDraggedAwayMovesOnceAndNeitherSortsNorReportsABox)
{
    QWidget* vp = grid.viewport();
    grid.SortSettings()->SetShow(true);
    grid.SortSettings()->SetFixedCols(true);
    grid.SetOptions(grid.Options() | goColMoving | goRowMoving);
    int sorts = 0, boxes = 0;
    grid.OnClickSort = [&](TProStringGrid*, int) { ++sorts; };
    grid.OnCheckBoxMouseUp = [&](TProStringGrid*, int, int, bool) { ++boxes; };

    Press(vp, At(1, 0));
    testsupport::Move(vp, At(2, 0));
    testsupport::Move(vp, At(3, 0));
    Release(vp, At(3, 0));
    // The headers H1, H2, H3 become H2, H3, H1. A column moved on each pointer move and again on
    // the release would end in another order.
    EXPECT_EQ(grid.Cells(3, 0), QStringLiteral("H1")) << "the column went where it was dropped";
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("H3"));
    EXPECT_EQ(sorts, 0);
    ExpectIdle("after the column move");

    grid.AddCheckBox(0, 2, false, false); // goes with its row under the release
    Press(vp, At(0, 2));
    testsupport::Move(vp, At(0, 3));
    testsupport::Move(vp, At(0, 4));
    Release(vp, At(0, 4));
    // The column drag before has put the "t" texts into column 1. Taking row 2 to row 4 gives t1,
    // t3, t4, t2, t5.
    EXPECT_EQ(Column(1), (QStringList{"t1", "t3", "t4", "t2", "t5"})) << "moved once";
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(sorts, 0);
    ExpectIdle("after the row move");

    Click(At(0, 4)); // the same box without a drag is reported
    EXPECT_EQ(boxes, 1);
}

// Dragging the selection's resize handle: the old selection is kept through the press, and the
// release reports the old and the dragged-out selection.
TEST_F(MouseTest, TheResizeHandleReportsTheOldAndTheNewSelection)
{
    QWidget* vp = grid.viewport();
    grid.SetOptions(grid.Options() | goRangeSelect);
    grid.SetSelectionRectangle(true);
    grid.SetSelectionResizer(true);
    grid.SetSelection({1, 1, 2, 2});
    std::vector<std::pair<TGridRect, TGridRect>> resized;
    grid.OnSelectionResize = [&](TProStringGrid*, const TGridRect& o, const TGridRect& n) {
        resized.emplace_back(o, n);
    };
    const QRect r = grid.CellRect(2, 2);
    const QPoint handle = r.bottomRight() - QPoint(1, 1);
    // Hovering with no button down is what switches the grid to msResize, and the press then acts
    // on that mode. Without this move the press would be an ordinary one and begin a new
    // selection.
    testsupport::Move(vp, handle, Qt::NoButton);
    ASSERT_EQ(grid.MouseSelectMode(), TProStringGrid::msResize);
    Press(vp, handle);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2})) << "the press keeps the selection";
    testsupport::Move(vp, At(3, 4));
    Release(vp, At(3, 4));
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].first, (TGridRect{1, 1, 2, 2}));
    // Compared with the grid's own selection, so the handler must be called with the final
    // rectangle and not with one from the middle of the drag.
    EXPECT_EQ(resized[0].second, grid.Selection());
    EXPECT_NE(grid.Selection(), (TGridRect{1, 1, 2, 2})) << "the drag made the selection larger";
    ExpectIdle("after the resize drag");
}
