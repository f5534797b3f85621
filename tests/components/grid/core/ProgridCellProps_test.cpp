// Per-cell fonts, alignment and read-only flags, cell objects by real row (hidden rows
// included), the normal cursor, the fixed-cell gradient colours and the mouse wheel.
#include "components/grid/core/Progrid.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Drives the string grid through its public calls and checks what it stores, shows and scrolls.
// The cell tests take a new heap grid from NewGrid, which the caller must own, change cells by
// display or real position, and then hide or unhide columns and rows to see whether the data stays
// with its cell. The wheel tests share a fixture that shows a grid larger than its window and
// sends Qt wheel events to the viewport, so a turn passes through the grid's own event handling
// before row, left column or zoom level is read back.
TProStringGrid* NewGrid(int cols, int rows)
{
    auto* grid = new TProStringGrid;
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    return grid;
}

// Each property: set a value, read it back, set the not-set value again. A cell whose object
// then holds nothing loses it, so a table of thousands of cells reset to defaults costs nothing.
struct PropCase {
    // Streamed into every failure message, because all the properties run through one test body.
    const char* name;
    std::function<void(TProStringGrid&, int, int)> set;
    std::function<bool(TProStringGrid&, int, int)> isSet;   // reads back the set value
    std::function<void(TProStringGrid&, int, int)> reset;
    std::function<bool(TProStringGrid&, int, int)> isUnset; // the not-set value
};

// Runs the same steps for each property: read unset, set, check the neighbour, reset, then repeat
// beside a check box. HasCellProperties tells whether the cell still holds a property object.
TEST(CellPropsTest, EachPropertyReadsBackAndItsNotSetValueFreesTheObject)
{
    const std::vector<PropCase> cases{
        {"FontStyles", [](auto& g, int c, int r) { g.SetFontStyles(c, r, 3); },
         [](auto& g, int c, int r) { return g.FontStyles(c, r) == 3; },
         [](auto& g, int c, int r) { g.SetFontStyles(c, r, 0); },
         [](auto& g, int c, int r) { return g.FontStyles(c, r) == 0; }},
        {"FontSizes", [](auto& g, int c, int r) { g.SetFontSizes(c, r, 14); },
         [](auto& g, int c, int r) { return g.FontSizes(c, r) == 14; },
         [](auto& g, int c, int r) { g.SetFontSizes(c, r, 0); },
         [](auto& g, int c, int r) { return g.FontSizes(c, r) == 0; }},
        {"FontNames", [](auto& g, int c, int r) { g.SetFontNames(c, r, "Courier New"); },
         [](auto& g, int c, int r) { return g.FontNames(c, r) == "Courier New"; },
         [](auto& g, int c, int r) { g.SetFontNames(c, r, QString()); },
         [](auto& g, int c, int r) { return g.FontNames(c, r).isEmpty(); }},
        {"Alignments", [](auto& g, int c, int r) { g.SetAlignments(c, r, taCenter); },
         [](auto& g, int c, int r) { return g.Alignments(c, r) == taCenter; },
         [](auto& g, int c, int r) { g.SetAlignments(c, r, taLeftJustify); },
         [](auto& g, int c, int r) { return g.Alignments(c, r) == taLeftJustify; }},
        {"ReadOnly", [](auto& g, int c, int r) { g.SetReadOnly(c, r, true); },
         [](auto& g, int c, int r) { return g.ReadOnly(c, r); },
         [](auto& g, int c, int r) { g.SetReadOnly(c, r, false); },
         [](auto& g, int c, int r) { return !g.ReadOnly(c, r); }},
    };
    for (const PropCase& k : cases) {
        // Each case needs its own grid. The check box added at (1, 1) further down keeps an object
        // alive there, which would otherwise carry over into the next property.
        std::unique_ptr<TProStringGrid> grid(NewGrid(4, 4));
        EXPECT_TRUE(k.isUnset(*grid, 2, 2)) << k.name << ": a cell without properties";
        EXPECT_FALSE(grid->HasCellProperties(2, 2)) << k.name << ": reading creates nothing";
        k.set(*grid, 2, 2);
        EXPECT_TRUE(k.isSet(*grid, 2, 2)) << k.name;
        EXPECT_TRUE(k.isUnset(*grid, 1, 2)) << k.name << ": the neighbour keeps its own";
        k.reset(*grid, 2, 2);
        EXPECT_TRUE(k.isUnset(*grid, 2, 2)) << k.name;
        EXPECT_FALSE(grid->HasCellProperties(2, 2)) << k.name;

        // A check box keeps the property object alive when the property goes back to not-set.
        grid->AddCheckBox(1, 1, true, false);
        k.set(*grid, 1, 1);
        k.reset(*grid, 1, 1);
        EXPECT_TRUE(grid->HasCellProperties(1, 1)) << k.name;
        // Starts as false, so the check passes only if GetCheckBoxState really writes true.
        bool state = false;
        EXPECT_TRUE(grid->GetCheckBoxState(1, 1, state) && state) << k.name;
    }
}

// The setters take display columns, but the value belongs to the stored cell. With column 1
// hidden, writing to display column 1 reaches stored column 2, so after unhiding the values are
// found at column 2 and column 1 still has its defaults.
TEST(CellPropsTest, PropertiesFollowTheirCellPastAHiddenColumnAndReachTheDrawing)
{
    std::unique_ptr<TProStringGrid> grid(NewGrid(5, 3));
    grid->HideColumn(1); // display column 1 now shows stored column 2
    grid->SetFontSizes(1, 1, 17);
    grid->SetAlignments(1, 1, taRightJustify);
    grid->SetReadOnly(1, 1, true);
    grid->UnHideColumn(1);
    EXPECT_EQ(grid->FontSizes(2, 1), 17);
    EXPECT_EQ(grid->FontSizes(1, 1), 0);
    // Only the low byte is compared with the horizontal alignment; higher bits of the result are
    // left out of the check.
    EXPECT_EQ(grid->GetCellAlignment(2, 1) & 0xFF, taRightJustify);
    // The cell at (1, 1) has to be editable for the test to mean something: it shows that the
    // refusal at (2, 1) comes from the read-only flag and not from the grid's options.
    grid->SetOptions(grid->Options() | goEditing);
    EXPECT_FALSE(grid->IsEditable(2, 1));
    EXPECT_TRUE(grid->IsEditable(1, 1));
}

// SetObjectsEx and GetObjectsEx count real rows, while Objects counts displayed ones. Hiding rows
// 2 and 3 moves real row 4 up to display row 2 (4 - 2), so the two numberings differ until all
// rows are shown again.
TEST(CellPropsTest, ObjectsByRealRowReachHiddenRowsAndComeBackWithThem)
{
    std::unique_ptr<TProStringGrid> grid(NewGrid(3, 6));
    // Only the addresses matter, as distinct pointer values. The grid is destroyed after these
    // variables, so it must not own or free what it is given.
    int a = 1, b = 2, c = 3;
    grid->SetObjectsEx(1, 2, &a);      // shown row: its object slot
    grid->AddCheckBox(2, 3, true, false);
    grid->HideRows(2, 3);
    EXPECT_EQ(grid->GetObjectsEx(1, 2), &a) << "the kept row's property object carries it";
    EXPECT_EQ(grid->GetObjectsEx(2, 3), nullptr) << "a property object without an object";
    EXPECT_EQ(grid->GetObjectsEx(7, 3), nullptr) << "beyond the kept texts";
    grid->SetObjectsEx(0, 3, &b);      // hidden, no property object yet
    grid->SetObjectsEx(2, 3, &c);      // hidden, beside the check box
    grid->SetObjectsEx(1, 4, &a);      // shown row 4 is displayed as row 2
    EXPECT_EQ(grid->Objects(1, 2), &a);
    EXPECT_EQ(grid->GetObjectsEx(0, 3), &b);
    grid->UnHideRowsAll();
    // Display row 2 is real row 2 again, so this is the pointer stored before the rows were
    // hidden, not the one written to real row 4.
    EXPECT_EQ(grid->Objects(1, 2), &a);
    EXPECT_EQ(grid->Objects(0, 3), &b);
    EXPECT_EQ(grid->Objects(2, 3), &c);
    bool state = false;
    EXPECT_TRUE(grid->GetCheckBoxState(2, 3, state) && state) << "the check box stayed with the object";
    EXPECT_EQ(grid->Objects(1, 4), &a);
}

TEST(CellPropsTest, CursorAndGradientColours)
{
    std::unique_ptr<TProStringGrid> grid(NewGrid(3, 3));
    grid->SetCursorEx(Qt::CrossCursor);
    EXPECT_EQ(grid->GetCursorEx(), Qt::CrossCursor);
    EXPECT_EQ(grid->NormalCursor(), Qt::CrossCursor);

    grid->SetZorGradFrom(platform::clBtnFace);
    EXPECT_EQ(grid->ZorGradFrom(), platform::ColorToRGB(platform::clBtnFace));
    EXPECT_NE(grid->ZorGradFrom(), platform::clBtnFace) << "stored as RGB, not as a system colour";
    grid->SetZorGradTo(0x123456);
    EXPECT_EQ(grid->ZorGradTo(), 0x123456u);

    // Once the look is glZor and Loaded has run, both ends hold the look's own pair of colours;
    // the two set above do not survive.
    grid->SetLook(glZor);
    grid->Loaded();
    EXPECT_EQ(grid->ZorGradFrom(), 0xC0C0C0u);
    EXPECT_EQ(grid->ZorGradTo(), 0xFFFFFFu);
}

// --- the wheel -------------------------------------------------------------------------------
class WheelTest : public ::testing::Test {
protected:
    // Columns take 12 x 60 = 720 pixels and rows 20 x 20 = 400, against a 300 x 200 window, so the
    // grid can scroll both ways. If it does not get shown, the fatal assertion keeps the test body
    // from running.
    void SetUp() override
    {
        grid.resize(300, 200);
        grid.SetColCount(12);
        grid.SetRowCount(20);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(20);
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    }
    // One notch; towards the user (down the rows) when down is true.
    void Turn(bool down, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPointF at(50, 50);
        // Qt counts 120 units of angle delta as one notch, negative towards the user. The pixel
        // delta stays empty, so the angle is all the grid has to go by.
        QWheelEvent e(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        // sendEvent returns after the event is handled, so tests can read the grid straight after
        // a turn.
        QApplication::sendEvent(grid.viewport(), &e);
    }
    TProStringGrid grid;
};

// Rows run from 0 to 19 and the last two are footers, which leaves 17 as the last data row (20 - 2
// - 1). Ten further notches each way push against both ends, where the row must stop.
TEST_F(WheelTest, MovesByTheWheelLinesWithinTheDataRows)
{
    grid.SetFixedFooters(2);
    grid.FocusCell(1, 1, true);
    Turn(true);
    EXPECT_EQ(grid.Row(), 1 + grid.WheelScrollLines());
    for (int i = 0; i < 10; ++i)
        Turn(true);
    EXPECT_EQ(grid.Row(), 17) << "the footer rows are not wheeled into";
    EXPECT_GE(grid.TopRow() + grid.VisibleRowCount(), 17) << "the row is shown";
    for (int i = 0; i < 10; ++i)
        Turn(false);
    EXPECT_EQ(grid.Row(), grid.FixedRows());
    EXPECT_EQ(grid.Col(), 1);
}

// One notch then moves 4 to 5 and back, whatever WheelScrollLines says.
TEST_F(WheelTest, WithoutEnableWheelTheFrameworkStepsOneRow)
{
    grid.SetEnableWheel(false);
    grid.FocusCell(1, 4, true);
    Turn(true);
    EXPECT_EQ(grid.Row(), 5);
    Turn(false);
    EXPECT_EQ(grid.Row(), 4);
}

// A Ctrl notch changes the zoom level by WheelScrollLines, upwards when turned towards the user,
// and the opposite notch brings it back to 0. With IntelliZoom off, the same Ctrl notch moves the
// row instead.
TEST_F(WheelTest, ControlWheelZoomsAndLeavesTheRow)
{
    grid.FocusCell(1, 4, true);
    Turn(true, Qt::ControlModifier);
    EXPECT_EQ(grid.ZoomLevel(), grid.WheelScrollLines());
    Turn(false, Qt::ControlModifier);
    EXPECT_EQ(grid.ZoomLevel(), 0);
    EXPECT_EQ(grid.Row(), 4);
    grid.SetIntelliZoom(false);
    Turn(true, Qt::ControlModifier);
    EXPECT_EQ(grid.ZoomLevel(), 0);
    EXPECT_EQ(grid.Row(), 4 + grid.WheelScrollLines());
}

TEST_F(WheelTest, KeepHorizScrollHoldsTheScrolledColumnsInRowSelect)
{
    grid.SetOptions(grid.Options() | goRowSelect);
    grid.Navigation()->SetKeepHorizScroll(true);
    grid.FocusCell(1, 1, true);
    // Set after FocusCell, so the focused column 1 is already scrolled out to the left when the
    // wheel moves the row. The move must not pull it back into view.
    grid.SetLeftCol(6);
    Turn(true);
    EXPECT_EQ(grid.Row(), 1 + grid.WheelScrollLines());
    EXPECT_EQ(grid.LeftCol(), 6);
}

// The row and top row are noted beforehand and compared, since a grid without data rows has no row
// for the wheel to go to.
TEST_F(WheelTest, AGridOfOnlyItsFixedRowIgnoresTheWheel)
{
    grid.SetFixedRowAlways(true);
    grid.SetRowCount(1);
    const int row = grid.Row(), top = grid.TopRow();
    Turn(true);
    Turn(false);
    EXPECT_EQ(grid.Row(), row);
    EXPECT_EQ(grid.TopRow(), top);
}

} // namespace
