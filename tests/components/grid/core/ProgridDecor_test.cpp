// Cell decorations: check boxes (plain and data), radio groups, pictures, markers, rotated text,
// nodes, and what a decoration owns.
#include "components/grid/core/Progrid.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class DecorTest : public ::testing::Test {
protected:
    // Plain grid without an image list and without goEditing being set. Tests that need either of
    // them add it themselves.
    void SetUp() override
    {
        grid.SetColCount(4);
        grid.SetRowCount(8);
    }
    TProStringGrid grid;
};

// GetCheckBoxState returns whether the cell has a box and hands the state back through its last
// argument. For a plain box the state is the stored flag; for a data box it follows from the text.
TEST_F(DecorTest, CheckBoxStateOfCellsWithAndWithoutBoxes)
{
    grid.AddCheckBox(1, 1, true, false);
    grid.AddCheckBox(1, 2, false, false);
    // The data boxes are all added with false, yet the one whose text is "Y" reports true, so the
    // flag passed here does not decide their state.
    grid.AddCheckBox(2, 1, false, true);
    grid.AddCheckBox(2, 2, false, true);
    grid.AddCheckBox(2, 3, false, true);
    grid.SetCells(2, 1, "Y");
    grid.SetCells(2, 2, "y"); // data boxes compare case-sensitively with the check-true text
    grid.SetCells(2, 3, "N");
    grid.SetCells(3, 1, "Y"); // a text alone is no box
    struct Case {
        int col, row;
        bool has, state;
    } cases[] = {{1, 1, true, true}, {1, 2, true, false}, {2, 1, true, true}, {2, 2, true, false},
                 {2, 3, true, false}, {3, 1, false, false}, {0, 5, false, false}};
    for (const Case& k : cases) {
        // Starting from the opposite value proves that the call writes the state, even for cells
        // without a box, where it must come back false.
        bool state = !k.state;
        EXPECT_EQ(grid.GetCheckBoxState(k.col, k.row, state), k.has) << k.col << "," << k.row;
        EXPECT_EQ(state, k.state) << k.col << "," << k.row;
    }
    // Check boxes take no alignment argument, and this is the one they are given.
    EXPECT_EQ(grid.GetCellGraphic(1, 1)->CellHAlign, haBeforeText);
}

TEST_F(DecorTest, SettingAndTogglingBoxes)
{
    grid.AddCheckBox(1, 1, false, false);
    grid.AddCheckBox(2, 1, false, true);
    grid.SetCells(2, 1, "y");
    bool state = false;
    EXPECT_TRUE(grid.SetCheckBoxState(1, 1, true));
    EXPECT_TRUE(grid.GetCheckBoxState(1, 1, state) && state);
    // Setting a data box writes its text: false gives "N", whatever was there before.
    EXPECT_TRUE(grid.SetCheckBoxState(2, 1, false));
    EXPECT_EQ(grid.Cells(2, 1), "N");
    EXPECT_FALSE(grid.SetCheckBoxState(3, 1, true)); // no box: nothing happens
    EXPECT_EQ(grid.Cells(3, 1), "");
    grid.SetCells(2, 1, "y");
    // The last argument says whether to ask for permission to edit. The text "y" counts as
    // unchecked, so toggling writes "Y", and the next toggle turns that into "N".
    EXPECT_TRUE(grid.ToggleCheck(2, 1, false));
    EXPECT_EQ(grid.Cells(2, 1), "Y");
    grid.ToggleCheckBox(2, 1);
    EXPECT_EQ(grid.Cells(2, 1), "N");
    // A user's toggle asks whether the cell may be edited.
    grid.GetCellProperties(1, 1)->ReadOnly = true;
    // Editing is enabled for the grid, so the refusal that follows comes from the cell's ReadOnly
    // flag alone.
    grid.SetOptions(grid.Options() | goEditing);
    EXPECT_FALSE(grid.ToggleCheck(1, 1, true));
    EXPECT_TRUE(grid.GetCheckBoxState(1, 1, state) && state);
    // Without the permission check the same read-only box does change, so code that toggles on a
    // user's behalf must pass true.
    EXPECT_TRUE(grid.ToggleCheck(1, 1, false));
    EXPECT_TRUE(grid.GetCheckBoxState(1, 1, state) && !state);
}

TEST_F(DecorTest, MergedBlockQueriesLookAtTheBaseOrAtTheCell)
{
    grid.AddCheckBox(1, 1, true, false);
    // The block covers columns 1 and 2 of row 1, with the box in its base cell (1, 1). Callers
    // have to know which queries resolve to the base cell, because the answers for (2, 1) differ.
    grid.MergeCells(1, 1, 2, 1);
    bool state = false;
    EXPECT_TRUE(grid.HasCheckBox(2, 1));                // base cell's box
    EXPECT_FALSE(grid.GetCheckBoxState(2, 1, state));   // the covered cell itself has none
    EXPECT_TRUE(grid.HasStaticEdit(2, 1));
}

TEST_F(DecorTest, AddingADecorationReplacesTheOldOneAndFreesWhatItMade)
{
    // CreatePicture makes the image itself and marks it with CellCreated, so it lives only as long
    // as the decoration. The returned pointer must not be used once the cell gets another one.
    QImage* picture = grid.CreatePicture(1, 1, false, noStretch, 0, haLeft, vaTop);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(grid.GetCellGraphic(1, 1)->CellCreated);
    grid.AddCheckBox(1, 1, false, false); // the created picture goes with the old decoration
    EXPECT_EQ(grid.GetCellType(1, 1), ctCheckBox);
    EXPECT_EQ(grid.GetPicture(1, 1), nullptr);

    QImage mine(4, 4, QImage::Format_RGB32);
    grid.AddBitmap(2, 2, &mine, true, haLeft, vaTop);
    // A bitmap passed in by the caller is kept by address and not marked as created. Deleting it
    // with the decoration would be an error, since here it lives on the stack.
    EXPECT_FALSE(grid.GetCellGraphic(2, 2)->CellCreated);
    EXPECT_EQ(grid.GetBitmap(2, 2), &mine);
    grid.ClearRect(2, 2, 2, 2); // the caller's bitmap stays the caller's
    EXPECT_EQ(grid.GetCellType(2, 2), ctEmpty);
    EXPECT_EQ(mine.width(), 4);
}

TEST_F(DecorTest, RadioGroupsWrapAndDataRadiosFollowTheText)
{
    QStringList items{"a", "b", "c"};
    // The last item, index 2, is chosen, so a single toggle has to wrap round to index 0. The
    // toggle also writes the item's caption into the cell.
    grid.AddRadio(1, 1, 0, 2, &items);
    grid.ToggleRadio(1, 1, false);
    int idx = -1;
    EXPECT_TRUE(grid.GetRadioIdx(1, 1, idx));
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(grid.Cells(1, 1), "a");
    // The list comes back empty and is filled by the test. The index of -1 makes the cell's text
    // choose the item, so "y" selects index 1.
    QStringList* owned = grid.CreateRadio(2, 1, 1, -1);
    *owned << "x" << "y";
    grid.SetCells(2, 1, "y");
    EXPECT_TRUE(grid.GetRadioIdx(2, 1, idx));
    EXPECT_EQ(idx, 1);
    // From index 1 of two items the toggle wraps to 0. For this kind the choice is stored by
    // changing the text to "x", and the index keeps its -1.
    grid.ToggleRadio(2, 1, false);
    EXPECT_EQ(grid.Cells(2, 1), "x");
    EXPECT_EQ(grid.GetCellGraphic(2, 1)->CellIndex, -1); // still a data radio
    // A cell without a radio group answers false.
    EXPECT_FALSE(grid.GetRadioIdx(3, 1, idx));
}

// Angles are brought into the range 0 to 360 with both ends possible: positive multiples of 360
// stay 360, while 0 and -360 become 0. Otherwise -30 turns into 330 and 361 into 1.
TEST_F(DecorTest, RotatedAnglesAreNormalised)
{
    struct Case {
        int in, out;
    } cases[] = {{-30, 330}, {720, 360}, {360, 360}, {361, 1}, {0, 0}, {-360, 0}, {45, 45}};
    for (const Case& k : cases) {
        grid.SetRotated(1, 1, k.in);
        int angle = -1;
        EXPECT_TRUE(grid.IsRotated(1, 1, angle));
        EXPECT_EQ(angle, k.out) << k.in;
    }
}

TEST_F(DecorTest, ImagesNeedAnImageList)
{
    // Without a list the call is ignored completely, and not even cell properties are created.
    grid.AddImageIdx(1, 1, 3, haLeft, vaTop);
    EXPECT_EQ(grid.GetCellType(1, 1), ctEmpty);
    EXPECT_FALSE(grid.HasCellProperties(1, 1));
    const QList<QImage> images{QImage(8, 8, QImage::Format_RGB32)};
    grid.SetImages(&images);
    // The list has one image, yet index 3 is stored as given. The range is not checked when
    // adding, so drawing has to cope with an index past the end.
    grid.AddImageIdx(1, 1, 3, haLeft, vaTop);
    int idx = -1;
    EXPECT_TRUE(grid.GetImageIdx(1, 1, idx));
    EXPECT_EQ(idx, 3);
}

TEST_F(DecorTest, MarkersSitBesideOtherDecorations)
{
    grid.AddComment(1, 1, "note");
    grid.AddMarker(1, 1, 2, 3);
    int from = 0, len = 0;
    grid.GetMarker(1, 1, from, len);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(len, 3);
    // Removing the marker must leave the comment that shares the cell's graphic.
    grid.RemoveMarker(1, 1);
    QString comment;
    EXPECT_TRUE(grid.IsComment(1, 1, comment));
    EXPECT_EQ(comment, "note");
    // A marker on its own needs a graphic too, but the cell type stays ctEmpty. Removing it then
    // drops the graphic, as nothing else uses it.
    grid.AddMarker(2, 2, 1, 1);
    EXPECT_EQ(grid.GetCellType(2, 2), ctEmpty);
    grid.RemoveMarker(2, 2);
    EXPECT_EQ(grid.GetCellGraphic(2, 2), nullptr);
    // from and len still hold 2 and 3 here, so the zero sum shows that the call resets them for a
    // cell without a marker.
    grid.GetMarker(3, 3, from, len);
    EXPECT_EQ(from + len, 0);
}

TEST_F(DecorTest, PictureSizesByStretchMode)
{
    TCellGraphic g;
    QImage image(40, 20, QImage::Format_RGB32);
    g.SetImage(&image);
    g.CellType = ctPicture;
    g.CellIndex = 0;
    // The image is 40 x 20. With the aspect ratio kept, the smaller factor wins: a cell of 100 x
    // 30 gives min(2.5, 1.5) and so 60 x 30. The shrinking modes leave an image that fits alone,
    // but plain Shrink takes the whole cell size once one side is too large, so 30 x 50 even
    // raises the height.
    struct Case {
        TStretchMode mode;
        int cw, ch;
        QSize size;
    } cases[] = {{noStretch, 10, 10, {40, 20}},          {Stretch, 30, 50, {30, 50}},
                 {StretchWithAspectRatio, 80, 80, {80, 40}}, {StretchWithAspectRatio, 100, 30, {60, 30}},
                 {Shrink, 50, 50, {40, 20}},             {Shrink, 30, 50, {30, 50}},
                 {ShrinkWithAspectRatio, 50, 50, {40, 20}}, {ShrinkWithAspectRatio, 20, 50, {20, 10}}};
    for (const Case& k : cases) {
        // For pictures CellAngle carries the stretch mode, not an angle.
        g.CellAngle = k.mode;
        EXPECT_EQ(g.GetPictureSize(k.cw, k.ch), k.size) << int(k.mode) << " " << k.cw << "x" << k.ch;
    }
}

TEST_F(DecorTest, ButtonsAndProgress)
{
    grid.AddButton(1, 1, 30, 12, "Go", haLeft, vaTop);
    EXPECT_TRUE(grid.HasButton(1, 1));
    EXPECT_EQ(grid.ButtonRect(1, 1).size(), QSize(30, 12));
    // The pressed state of a button is kept in CellBoolean.
    grid.PushButton(1, 1, true);
    EXPECT_TRUE(grid.GetCellGraphic(1, 1)->CellBoolean);
    grid.SetButtonText(1, 1, "Stop");
    EXPECT_EQ(grid.GetCellGraphic(1, 1)->CellText, "Stop");
    grid.RemoveButton(1, 1);
    EXPECT_FALSE(grid.HasButton(1, 1));
    grid.AddProgressPie(2, 1, platform::clRed, 10);
    grid.SetProgressPie(2, 1, 75);
    // A progress pie keeps its percentage in CellAngle, so the field's meaning depends on the cell
    // type.
    EXPECT_EQ(grid.GetCellGraphic(2, 1)->CellAngle, 75);
    grid.RemoveProgress(2, 1); // another kind: stays
    EXPECT_EQ(grid.GetCellType(2, 1), ctProgressPie);
}

TEST_F(DecorTest, NodesRaiseLevelsAndContractTheirRows)
{
    // Each row is labelled with its original number, so the text shows which row stands at a
    // displayed position after contracting.
    for (int r = 0; r < 8; ++r)
        grid.SetCells(1, r, QString::number(r));
    // The focus starts in column 0, where the nodes are drawn. Adding a node must move it to
    // column 1.
    grid.SetCol(0);
    grid.FocusCell(0, 1, true);
    grid.AddNode(2, 3);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_TRUE(grid.HasNodes());
    for (int r : {2, 3, 4})
        EXPECT_EQ(grid.GetCellProperties(0, r)->NodeLevel, 1) << r;
    EXPECT_EQ(grid.GetNodeLevel(2), 1);
    // NodeLevel in the properties is set on every row of the span, but GetNodeLevel answers only
    // for the row that carries the node and gives -1 for the rows below it.
    EXPECT_EQ(grid.GetNodeLevel(3), -1);
    EXPECT_EQ(grid.GetParentRow(4), 2);
    EXPECT_EQ(grid.GetParentRow(5), -1);
    // The node spans rows 2 to 4 and its own row stays visible, so two rows disappear: 8 becomes 6
    // and displayed row 3 shows "5". GetNodeState returns true for a contracted node.
    grid.ContractNode(2);
    EXPECT_TRUE(grid.GetNodeState(2));
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(1, 3), "5");
    grid.ExpandNode(2);
    EXPECT_FALSE(grid.GetNodeState(2));
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.Cells(1, 3), "3");
    grid.ContractAll();
    EXPECT_EQ(grid.RowCount(), 6);
    // The node is removed while contracted. Its hidden rows must come back and their level return
    // to 0, or they would be lost.
    grid.RemoveNode(2);
    EXPECT_FALSE(grid.HasNodes());
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.GetCellProperties(0, 3)->NodeLevel, 0);
}

// With ExpandOne, expanding a node contracts the others; the node asked for is found again by
// its real row however the contraction moved it, and ends expanded.
TEST_F(DecorTest, ExpandOneExpandsTheNodeAskedForAndContractsTheOthers)
{
    struct Case {
        int contracted; // real row of the node contracted first, or -1
        int expand;     // real row of the node expanded
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {5, 5, {2, 3}}, // the node below moves up when the one above contracts
        {1, 1, {6, 7}},
        {-1, 5, {2, 3}}, // already expanded: stays so
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expand);
        // The grid is shared between cases, so nodes and row count are rebuilt each time before
        // the real row numbers below can hold.
        grid.RemoveAllNodes();
        grid.SetRowCount(9);
        grid.CellNode()->SetExpandOne(true);
        grid.AddNode(1, 3); // real rows 1..3
        grid.AddNode(5, 3); // real rows 5..7
        if (k.contracted >= 0)
            grid.ContractNode(k.contracted);
        // ExpandNode takes a displayed row, so the real one is converted first. In the first case
        // node 5 is expanded and node 1 contracts, hiding rows 2 and 3, which moves node 5 up to
        // displayed row 3.
        grid.ExpandNode(grid.DisplRowIndex(k.expand));
        std::vector<int> hidden;
        // The loop runs over all real rows, hidden ones included; RowCount would leave those out.
        for (int r = 0; r < grid.GetAllRowCount(); ++r)
            if (grid.IsHiddenRow(r))
                hidden.push_back(r);
        EXPECT_EQ(hidden, k.hidden);
        EXPECT_FALSE(grid.GetNodeState(grid.DisplRowIndex(k.expand)));
        EXPECT_TRUE(grid.GetNodeState(grid.DisplRowIndex(k.expand == 1 ? 5 : 1)));
    }
}

// A nested node expanded with ExpandOne keeps the nodes around it open: contracting them would
// hide the node asked for.
TEST_F(DecorTest, ExpandOneKeepsTheParentsOfTheNodeOpen)
{
    grid.SetRowCount(10);
    grid.CellNode()->SetExpandOne(true);
    grid.AddNode(1, 5); // real rows 1..5
    grid.AddNode(2, 2); // real rows 2..3, inside
    grid.AddNode(7, 2); // real rows 7..8
    // Only row 3 is hidden by this, as the inner node spans rows 2 and 3 and keeps its own row
    // visible.
    grid.ContractNode(2);
    grid.ExpandNode(grid.DisplRowIndex(2));
    EXPECT_FALSE(grid.IsHiddenRow(2));
    EXPECT_FALSE(grid.IsHiddenRow(3));
    EXPECT_FALSE(grid.GetNodeState(grid.DisplRowIndex(1)));
    EXPECT_FALSE(grid.GetNodeState(grid.DisplRowIndex(2)));
    // The separate node is contracted although the surrounding one stays open, so only nodes
    // outside the chain of parents are closed.
    EXPECT_TRUE(grid.GetNodeState(grid.DisplRowIndex(7)));
    EXPECT_TRUE(grid.IsHiddenRow(8));
}

TEST_F(DecorTest, CheckBoxesAreDrawnInTheirState)
{
    grid.resize(300, 200);
    grid.AddCheckBox(1, 1, false, false);
    grid.show();
    auto render = [&] {
        QImage image(grid.viewport()->size(), QImage::Format_RGB32);
        grid.viewport()->render(&image);
        // Only the cell is compared, so changes elsewhere in the viewport cannot make two states
        // look different.
        return image.copy(grid.CellRect(1, 1));
    };
    const QImage off = render();
    grid.SetCheckBoxState(1, 1, true);
    const QImage on = render();
    EXPECT_NE(off, on);
    grid.RemoveCheckBox(1, 1);
    EXPECT_NE(render(), on);
}

} // namespace

namespace {

// The room each kind of decoration takes in the text layout, and whether the text still shows.
struct GraphicCase {
    const char* name;
    std::function<void(TProStringGrid&)> add;
    int w, h;
    bool text;
};

TEST(GraphicDetailsTest, SizeAndTextByDecoration)
{
    const std::vector<GraphicCase> cases = {
        {"check box", [](TProStringGrid& g) { g.AddCheckBox(1, 1, true, false); }, 15, 15, true},
        {"data check box", [](TProStringGrid& g) { g.AddCheckBox(1, 1, true, true); }, 15, 15, false},
        {"progress pie", [](TProStringGrid& g) { g.AddProgressPie(1, 1, 0xFF, 50); }, 20, 20, true},
        {"progress bar", [](TProStringGrid& g) { g.AddProgress(1, 1, 0xFF, 0); }, 0, 0, false},
        {"button", [](TProStringGrid& g) { g.AddButton(1, 1, 40, 18, "Go", haLeft, vaTop); }, 40, 18, true},
        {"comment", [](TProStringGrid& g) { g.AddComment(1, 1, "note"); }, 0, 0, true},
    };
    for (const GraphicCase& c : cases) {
        // Every case gets a new grid, so all of them can use cell (1, 1) without clearing it.
        SCOPED_TRACE(c.name);
        TProStringGrid grid;
        grid.SetColCount(3);
        grid.SetRowCount(3);
        c.add(grid);
        int w = -1, h = -1;
        // The flag starts as the opposite of the expected value, so a call that left it alone
        // would fail.
        bool text = !c.text;
        TCellHAlign ha;
        TCellVAlign va;
        EXPECT_NE(grid.GetGraphicDetails(1, 1, w, h, text, ha, va), nullptr);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(text, c.text);
    }
    TProStringGrid plain;
    plain.SetColCount(2);
    plain.SetRowCount(2);
    int w = -1, h = -1;
    bool text = false;
    TCellHAlign ha;
    TCellVAlign va;
    // A cell without a decoration returns null but still fills in the results: no room taken and
    // the text shown. Callers can lay out the text without a separate null case.
    EXPECT_EQ(plain.GetGraphicDetails(1, 1, w, h, text, ha, va), nullptr);
    EXPECT_EQ(w + h, 0);
    EXPECT_TRUE(text);
}

} // namespace
