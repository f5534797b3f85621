// The cell events the windows handle: double click, cell selected, typed keys. A handler gets
// the cell as the accessors take it, so reading Cells at the reported place gives what was shown
// there, also with rows and columns hidden.
#include "components/grid/core/Progrid.h"
#include "support/Mouse.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

QString Text(int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r); }

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(520, 300);
        grid.SetColCount(6);
        grid.SetRowCount(8);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(20);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c)
                grid.SetCells(c, r, Text(c, r));
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    }
    QPoint At(int col, int row) { return grid.CellRect(col, row).center(); }
    void Click(QPoint at)
    {
        testsupport::Press(grid.viewport(), at);
        testsupport::Release(grid.viewport(), at);
    }
    void DoubleClick(QPoint at)
    {
        Click(at);
        testsupport::SendMouse(grid.viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, at);
        testsupport::Release(grid.viewport(), at);
    }
    // A typed key as the keyboard delivers it to a widget.
    static void Type(QWidget* w, int key, const QString& text = QString())
    {
        testsupport::Key(w, QEvent::KeyPress, key, text);
    }
    TProStringGrid grid;
};

TEST_F(InputTest, DoubleClickReportsRowThenColumnOfTheCellShown)
{
    struct Case {
        const char* name;
        std::function<void(TProStringGrid&)> setUp;
        int displayCol, displayRow;
        int row, col;      // as reported
        QString shown;     // what the handler reads at the reported place
    };
    const Case cases[] = {
        {"plain", [](TProStringGrid&) {}, 2, 3, 3, 2, Text(2, 3)},
        {"column hidden to the left", [](TProStringGrid& g) { g.HideColumn(1); }, 2, 3, 3, 3, Text(3, 3)},
        {"row hidden above", [](TProStringGrid& g) { g.HideRow(2); }, 2, 3, 3, 2, Text(2, 4)},
        {"both hidden", [](TProStringGrid& g) { g.HideColumn(1); g.HideRow(2); }, 4, 5, 5, 5, Text(5, 6)},
        {"title cell", [](TProStringGrid&) {}, 0, 0, 0, 0, Text(0, 0)},
        {"covered cell of a block",
         [](TProStringGrid& g) { g.HideColumn(1); g.MergeCells(3, 5, 2, 1); }, 3, 5, 5, 3, Text(3, 5)},
    };
    for (const Case& k : cases) {
        grid.UnHideColumnsAll();
        grid.UnHideRowsAll();
        grid.SplitAllCells();
        k.setUp(grid);
        std::vector<std::pair<int, int>> reported;
        QString read;
        grid.OnDblClickCell = [&](TProStringGrid* g, int row, int col) {
            reported.emplace_back(row, col);
            read = g->Cells(col, row);
        };
        DoubleClick(At(k.displayCol, k.displayRow));
        ASSERT_EQ(reported.size(), 1u) << k.name;
        EXPECT_EQ(reported[0], std::make_pair(k.row, k.col)) << k.name;
        EXPECT_EQ(read, k.shown) << k.name;
    }
}

TEST_F(InputTest, DoubleClickBesideTheCellsReportsNoCell)
{
    int events = 0;
    grid.OnDblClickCell = [&](TProStringGrid*, int, int) { ++events; };
    const QRect last = grid.CellRect(grid.ColCount() - 1, 3);
    ASSERT_LT(last.right() + 20, grid.viewport()->width());
    DoubleClick(QPoint(last.right() + 20, last.center().y()));
    EXPECT_EQ(events, 0);
}

TEST_F(InputTest, CellSelectedReportsTheRealColumnAndCanKeepTheCursor)
{
    grid.HideColumn(1);
    std::vector<std::pair<int, int>> selected; // (column, row)
    bool allow = true;
    grid.OnSelectCell = [&](TProStringGrid* g, int col, int row, bool& canSelect) {
        selected.emplace_back(col, row);
        EXPECT_EQ(g->Cells(col, row), Text(col, row));
        canSelect = allow;
    };
    Click(At(2, 3));
    EXPECT_EQ(grid.Row(), 3);
    grid.setFocus();
    Type(&grid, Qt::Key_Down);
    EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{3, 3}, {3, 4}}));
    EXPECT_EQ(grid.Row(), 4);

    allow = false;
    Click(At(4, 6));
    EXPECT_EQ(selected.back(), std::make_pair(5, 6));
    EXPECT_EQ(grid.Col(), 2) << "refused: the cursor stays";
    EXPECT_EQ(grid.Row(), 4);
}

// The parameter window discards every key: nothing is typed into a cell and Enter opens no
// editor, while the handler still sees each key.
TEST_F(InputTest, DiscardedKeyStartsNoEditAndReachesNothing)
{
    grid.SetOptions(grid.Options() | goEditing);
    grid.FocusCell(2, 3, true);
    grid.setFocus();
    QString seen;
    grid.OnKeyPress = [&](TProStringGrid*, QChar& key) {
        seen += key;
        key = QChar();
    };
    Type(&grid, Qt::Key_X, "x");
    Type(&grid, Qt::Key_Return);
    Type(&grid, Qt::Key_Backspace, "\b");
    EXPECT_EQ(seen, QStringLiteral("x\r\b"));
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Cells(2, 3), Text(2, 3));

    // An editor opened otherwise: a discarded character is not inserted, a discarded Enter
    // neither closes it nor writes the cell.
    grid.ShowEditor();
    ASSERT_TRUE(grid.EditorMode());
    TInplaceEdit* editor = grid.InplaceEditor();
    editor->setText("5");
    Type(editor, Qt::Key_1, "1");
    Type(editor, Qt::Key_Return);
    EXPECT_TRUE(grid.EditorMode());
    EXPECT_EQ(editor->text(), "5");
    EXPECT_EQ(grid.Cells(2, 3), Text(2, 3));

    grid.OnKeyPress = nullptr;
    Type(editor, Qt::Key_Return);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Cells(2, 3), "5");
}

// The advanced tool upper-cases letters: the changed key is what the grid and its editor take.
TEST_F(InputTest, ChangedKeyIsTheOneTyped)
{
    grid.SetOptions(grid.Options() | goEditing);
    grid.FocusCell(2, 3, true);
    grid.setFocus();
    grid.OnKeyPress = [](TProStringGrid*, QChar& key) { key = key.toUpper(); };
    Type(&grid, Qt::Key_A, "a");
    ASSERT_TRUE(grid.EditorMode());
    TInplaceEdit* editor = grid.InplaceEditor();
    EXPECT_EQ(editor->text(), "A");
    Type(editor, Qt::Key_B, "b");
    EXPECT_EQ(editor->text(), "AB");
    Type(editor, Qt::Key_Return);
    EXPECT_EQ(grid.Cells(2, 3), "AB");
}

} // namespace
