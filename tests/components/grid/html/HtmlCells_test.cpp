// HTML cells in a grid with the renderer linked: they are drawn as mark-up (a red value, a link in
// the link colour), a click on an anchor reaches OnAnchorClick and a "CELL://" anchor moves the
// cursor, pointer moves over an anchor fire OnAnchorEnter and OnAnchorExit, and presses on
// embedded controls toggle a CHECK, press a BUTTON and edit an EDIT's value in the cell text.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Psghtmle.h"
#include "support/Mouse.h"
#include "support/UiPixels.h"

#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using testsupport::Move;

class HtmlCells : public ::testing::Test {
protected:
    TProStringGrid grid;
    void SetUp() override
    {
        grid.resize(420, 200);
        grid.SetColCount(3);
        grid.SetRowCount(5);
        grid.SetDefaultColWidth(130);
        grid.SetDefaultRowHeight(22);
        grid.SetCells(1, 1, QStringLiteral("<B>Speed</B> <FONT COLOR=\"clRed\">50.00</FONT> Hz"));
        grid.SetCells(2, 1, QStringLiteral("<B>Speed</B> <FONT COLOR=\"clRed\">50.00</FONT> Hz"));
        grid.SetCells(1, 2, QStringLiteral("<A HREF=\"CELL://R4C2\">go to row four</A>"));
        grid.SetCells(2, 2, QStringLiteral("<I>plain</I> text"));
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    }
    // A point well inside the anchor of cell (1, 2): its text starts a few pixels into the cell.
    QPoint OnAnchor() { return grid.CellRect(1, 2).topLeft() + QPoint(30, 11); }
    void Click(QPoint at)
    {
        testsupport::Press(grid.viewport(), at);
        testsupport::Release(grid.viewport(), at);
    }
};

TEST_F(HtmlCells, DrawnAsMarkUp)
{
    const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("TORQUIN_PNG_DIR"))
        shot.save(qEnvironmentVariable("TORQUIN_PNG_DIR") + QStringLiteral("/html-cells.png"));
    EXPECT_TRUE(uitest::HasColour(shot, grid.CellRect(2, 1), qRgb(255, 0, 0)));
    // The selected current cell keeps its selection colours: tags change no colour there.
    EXPECT_FALSE(uitest::HasColour(shot, grid.CellRect(1, 1), qRgb(255, 0, 0)));
    EXPECT_TRUE(uitest::HasColour(shot, grid.CellRect(1, 2), qRgb(0, 0, 255)));
    EXPECT_FALSE(uitest::HasColour(shot, grid.CellRect(2, 2), qRgb(0, 0, 255)));
}

TEST_F(HtmlCells, AnchorClickAndHover)
{
    QStringList events;
    grid.OnAnchorEnter = [&](TProStringGrid*, int row, int col, const QString& a) {
        events << QStringLiteral("enter %1,%2 %3").arg(row).arg(col).arg(a);
    };
    grid.OnAnchorExit = [&](TProStringGrid*, int row, int col, const QString& a) {
        events << QStringLiteral("exit %1,%2 %3").arg(row).arg(col).arg(a);
    };
    Move(grid.viewport(), OnAnchor(), Qt::NoButton);
    Move(grid.viewport(), OnAnchor() + QPoint(2, 0), Qt::NoButton);
    Move(grid.viewport(), grid.CellRect(2, 3).center(), Qt::NoButton);
    EXPECT_EQ(events, (QStringList{"enter 2,1 CELL://R4C2", "exit 2,1 CELL://R4C2"}));

    QString clicked;
    grid.OnAnchorClick = [&](TProStringGrid*, int, int, const QString& a, bool&) { clicked = a; };
    Click(OnAnchor());
    EXPECT_EQ(clicked, "CELL://R4C2");
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 2);
    // Beside the anchor's text nothing is hit.
    clicked.clear();
    Click(grid.CellRect(1, 2).bottomRight() - QPoint(3, 3));
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(HtmlCells, EmbeddedControlsChangeTheCellText)
{
    grid.SetCells(1, 3, QStringLiteral("<CONTROL TYPE=\"CHECK\" WIDTH=\"20\" ID=\"c1\" VALUE=\"FALSE\"> <I>ok</I>"));
    grid.SetCells(2, 3, QStringLiteral("<CONTROL TYPE=\"EDIT\" WIDTH=\"90\" ID=\"e1\" VALUE=\"old\"><B></B>"));
    grid.SetCells(1, 4, QStringLiteral("<CONTROL TYPE=\"BUTTON\" WIDTH=\"60\" ID=\"b1\" VALUE=\"Go\"><B></B>"));
    QStringList clicks, done;
    grid.OnControlClick = [&](TProStringGrid*, int row, int col, const QString& id, const QString& type, const QString& v) {
        clicks << QStringLiteral("%1,%2 %3 %4 %5").arg(row).arg(col).arg(id, type, v);
    };
    grid.OnControlEditDone = [&](TProStringGrid*, int row, int col, const QString& id, const QString& type,
                                 const QString& v) { done << QStringLiteral("%1,%2 %3 %4 %5").arg(row).arg(col).arg(id, type, v); };
    if (qEnvironmentVariableIsSet("TORQUIN_PNG_DIR"))
        grid.viewport()->grab().save(qEnvironmentVariable("TORQUIN_PNG_DIR") + QStringLiteral("/html-controls.png"));
    const QPoint inCheck = grid.CellRect(1, 3).topLeft() + QPoint(9, 11);
    Click(inCheck);
    QString value;
    ASSERT_TRUE(GetControlValue(grid.Cells(1, 3), "c1", value));
    EXPECT_EQ(value, "TRUE");
    Click(inCheck);
    ASSERT_TRUE(GetControlValue(grid.Cells(1, 3), "c1", value));
    EXPECT_EQ(value, "FALSE");

    Click(grid.CellRect(1, 4).topLeft() + QPoint(30, 11));
    EXPECT_EQ(clicks, (QStringList{"3,1 c1 CHECK FALSE", "3,1 c1 CHECK TRUE", "4,1 b1 BUTTON Go"}));
    EXPECT_FALSE(grid.MouseState().HTMLButtonPressed); // released with the button

    // An EDIT control opens the grid's edit on its rectangle; Enter writes the value back.
    testsupport::Press(grid.viewport(), grid.CellRect(2, 3).topLeft() + QPoint(30, 11));
    auto* edit = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "old");
    EXPECT_TRUE(grid.CellRect(2, 3).intersects(edit->geometry()));
    testsupport::Release(grid.viewport(), grid.CellRect(2, 3).topLeft() + QPoint(30, 11));
    edit->setText("new <value>");
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    ASSERT_TRUE(GetControlValue(grid.Cells(2, 3), "e1", value));
    EXPECT_EQ(value, "new <value>");
    EXPECT_EQ(done, (QStringList{"3,2 e1 EDIT new <value>"}));
}

} // namespace
