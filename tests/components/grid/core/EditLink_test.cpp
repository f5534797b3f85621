// Custom editor links: the calling order when an edCustom cell opens, the keys that end the edit
// (Escape writes the old text back, Enter advances, WantKey flags keep keys), the popup, and
// links that have no control or no cell to go back to.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridEditLink.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// sendEvent delivers at once and to the given widget, so the effects of the key can be checked on
// the next line whether or not the widget has the focus.
void Press(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = {})
{
    QKeyEvent event(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &event);
}

// A link that edits with a line edit and notes the calls the grid makes.
class TLineLink : public TEditLink {
public:
    // The control is usually a child of the grid or the popup and may have been deleted with it.
    // The QPointer is null by then, so nothing is deleted twice.
    ~TLineLink() override { delete Edit.data(); }
    QPointer<QLineEdit> Edit;
    QStringList Calls;
    QWidget* GetEditControl() override { return Edit; }
    // A control left from an earlier edit is reused and only moved to the new parent, which is the
    // popup or the grid's side depending on the edit style.
    void CreateEditor(QWidget* AParent) override
    {
        Calls << "CreateEditor";
        if (!Edit)
            Edit = new QLineEdit(AParent);
        else
            Edit->setParent(AParent);
    }
    // The overrides that act on the control note the call and then let the base class do the work;
    // SetProperties and SetCellProps only note it.
    void SetFocus(bool Value) override
    {
        Calls << "SetFocus";
        TEditLink::SetFocus(Value);
    }
    void SetRect(QRect R) override
    {
        Calls << "SetRect";
        TEditLink::SetRect(R);
    }
    void SetVisible(bool Value) override
    {
        Calls << (Value ? "SetVisible(true)" : "SetVisible(false)");
        TEditLink::SetVisible(Value);
    }
    void SetProperties() override { Calls << "SetProperties"; }
    void SetCellProps(TColor, const QFont&) override { Calls << "SetCellProps"; }
    QString GetEditorValue() override { return Edit ? Edit->text() : QString(); }
    void SetEditorValue(const QString& Value) override
    {
        Calls << "SetEditorValue";
        if (Edit)
            Edit->setText(Value);
    }
};

class EditLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(480, 240);
        grid.SetColCount(6);
        grid.SetRowCount(8);
        grid.SetDefaultColWidth(70);
        grid.SetDefaultRowHeight(20);
        grid.SetOptions(grid.Options() | goEditing | goTabs);
        // Each text names its own column and row, so a failed check shows which cell was read or
        // written.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c)
                grid.SetCells(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        grid.SetEditLink(&link);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a grid
        // that never appeared.
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
        grid.activateWindow();
        grid.setFocus();
    }
    // Opens the link on (2, 3) as the dispatch does: the old text noted first.
    void Open()
    {
        grid.FocusCell(2, 3, true);
        grid.OldCellText = grid.Cells(2, 3);
        grid.ShowEditLinkControl(2, 3);
    }
    TProStringGrid grid;
    // Declared after the grid and therefore destroyed before it, so the end of each test also
    // takes the path where the link goes first.
    TLineLink link;
};

TEST_F(EditLinkTest, OpensInTheCallingOrderOverTheCell)
{
    // The handler writes into the same list as the link, which fixes its place in the order: after
    // SetProperties and before SetEditorValue.
    grid.OnGetEditorProp = [this](TProStringGrid* g, int c, int r, TEditLink* l) {
        EXPECT_EQ(g, &grid);
        EXPECT_EQ(l, &link);
        link.Calls << QStringLiteral("OnGetEditorProp(%1,%2)").arg(c).arg(r);
    };
    grid.HideColumn(1); // display column 2 is real column 3
    grid.FocusCell(2, 3, true);
    grid.ShowEditLinkControl(2, 3);
    // The value goes in only after the control is placed, shown and set up, and the focus comes
    // last. The handler is given the real column 3, though the edit was opened on display column
    // 2.
    EXPECT_EQ(link.Calls, (QStringList{"CreateEditor", "SetRect", "SetVisible(true)", "SetCellProps", "SetProperties",
                                       "OnGetEditorProp(3,3)", "SetEditorValue", "SetFocus"}));
    ASSERT_TRUE(link.Edit);
    EXPECT_EQ(link.Grid, &grid);
    EXPECT_EQ(link.EditCell, QPoint(3, 3));
    EXPECT_EQ(link.Edit->text(), "c3r3");
    EXPECT_TRUE(link.Edit->hasFocus());
    // Geometry goes by the display column 2, while EditCell and the text above go by the real
    // column 3.
    const QRect cell = grid.CellRect(2, 3);
    EXPECT_EQ(link.Edit->geometry(), QRect(cell.topLeft(), cell.size() - QSize(1, 1))) << "less the grid line";
    EXPECT_TRUE(grid.InplaceEditShown);
}

TEST_F(EditLinkTest, TheCharacterThatStartedTheEditGoesToTheControl)
{
    grid.EditStartChar = QLatin1Char('x');
    Open();
    // The character may arrive only through the event loop, so the test waits for it, two seconds
    // at most. It is added after the old text and does not replace it.
    testsupport::WaitUntil([&] { return link.Edit && link.Edit->text().endsWith('x'); }, 2000);
    EXPECT_EQ(link.Edit->text(), "c2r3x");
    // Cleared once used, so that the next edit does not begin with the same character.
    EXPECT_TRUE(grid.EditStartChar.isNull());
}

TEST_F(EditLinkTest, KeysThatEndTheEdit)
{
    grid.Navigation()->SetAdvanceOnEnter(true);
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers shift;
        const char* cell; // (2, 3) afterwards
        int col, row;
        bool nextEdit; // Enter opens the editor of the cell it advances to
    };
    // With advancing on, Enter goes from column 2 to 3, and with Shift to 1, and opens an editor
    // there. Tab and Down also move but leave the next cell closed; Home stores the text and
    // stays. Only Escape discards "typed".
    const Case cases[] = {
        {"Escape writes the old text back", Qt::Key_Escape, {}, "c2r3", 2, 3, false},
        {"Enter advances", Qt::Key_Return, {}, "typed", 3, 3, true},
        {"Shift+Enter goes back", Qt::Key_Return, Qt::ShiftModifier, "typed", 1, 3, true},
        {"Tab moves on", Qt::Key_Tab, {}, "typed", 3, 3, false},
        {"Down moves down", Qt::Key_Down, {}, "typed", 2, 4, false},
        {"Home ends in place", Qt::Key_Home, {}, "typed", 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left "typed" in the cell, which would become the old text of
        // this one.
        grid.SetCells(2, 3, "c2r3");
        Open();
        ASSERT_TRUE(link.Edit && link.Edit->isVisible());
        link.Edit->setText("typed");
        Press(link.Edit, c.key, QString(), c.shift);
        EXPECT_EQ(grid.Cells(2, 3), c.cell);
        EXPECT_FALSE(link.Edit->isVisible());
        EXPECT_EQ(grid.Col(), c.col);
        EXPECT_EQ(grid.Row(), c.row);
        // The edit that Enter opens on the next cell is an edit in progress of its own.
        EXPECT_EQ(grid.EditorMode(), c.nextEdit);
        EXPECT_EQ(grid.EditControlActive, c.nextEdit);
        // Closes the editor that an advancing Enter opened on the neighbouring cell, so that the
        // next case starts with none.
        grid.HideInplaceEdit();
    }
}

TEST_F(EditLinkTest, WantedKeysStayInTheControl)
{
    link.WantKeyUpDown = true;
    link.WantKeyLeftRight = true;
    Open();
    // The row check matters beside the visible control: a wanted key must neither end the edit nor
    // move the grid's cursor.
    for (int key : {int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_Left), int(Qt::Key_Right)}) {
        Press(link.Edit, key);
        EXPECT_TRUE(link.Edit->isVisible()) << key;
        EXPECT_EQ(grid.Row(), 3);
    }
    Press(link.Edit, Qt::Key_PageDown);
    EXPECT_FALSE(link.Edit->isVisible()) << "Page Down is not wanted";
}

TEST_F(EditLinkTest, PopupTakesTheCellWidthAndStoresWhenItCloses)
{
    link.EditStyle = esPopup;
    link.AutoPopupWidth = true;
    link.PopupHeight = 90;
    Open();
    ASSERT_TRUE(link.PopupForm);
    // PopupWidth is not set; the width of 70 comes from the cell through AutoPopupWidth, while the
    // height is the link's own.
    EXPECT_EQ(link.PopupForm->width(), grid.CellRect(2, 3).width());
    EXPECT_EQ(link.PopupForm->height(), 90);
    EXPECT_EQ(link.PopupForm->pos(), grid.viewport()->mapToGlobal(grid.CellRect(2, 3).topLeft()));
    EXPECT_EQ(link.Edit->parentWidget(), link.PopupForm);
    EXPECT_EQ(link.GetParent(), link.PopupForm);
    link.Edit->setText("from popup");
    // Kept apart because the link forgets its popup as soon as it closes, and the test still has
    // to see the widget freed.
    QPointer<QWidget> popup = link.PopupForm;
    popup->close(); // what a click elsewhere does to a popup
    EXPECT_EQ(grid.Cells(2, 3), "from popup");
    EXPECT_EQ(link.PopupForm, nullptr);
    // The popup outlives its own close and is freed later from the event loop, hence the wait.
    testsupport::WaitUntil([&] { return popup.isNull(); }, 2000);
    EXPECT_TRUE(popup.isNull()) << "the popup is freed";
}

TEST(EditLinkFaults, NoLinkNoControlAndAGridThatShrank)
{
    TProStringGrid grid;
    grid.resize(300, 200);
    grid.SetColCount(4);
    grid.SetRowCount(6);
    grid.SetCells(2, 3, "kept");
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    grid.ShowEditLinkControl(2, 3);
    EXPECT_FALSE(grid.InplaceEditShown) << "no link: nothing shows";

    TEditLink bare; // its GetEditControl returns none
    grid.SetEditLink(&bare);
    grid.FocusCell(2, 3, true);
    grid.ShowEditLinkControl(2, 3);
    grid.HideEditLinkControl(2, 3);
    EXPECT_EQ(grid.Cells(2, 3), "kept") << "a link without a control writes nothing";

    TLineLink link;
    grid.SetEditLink(&link);
    grid.ShowEditLinkControl(2, 3);
    link.Edit->setText("lost");
    // The edited row 3 disappears while the editor is open. Hiding must neither write the text nor
    // make the grid grow again.
    grid.SetRowCount(2);
    grid.HideEditLinkControl(2, 3);
    EXPECT_EQ(grid.RowCount(), 2);
    // Bringing the rows back shows that the store still holds "kept" for the cell and that "lost"
    // went nowhere.
    grid.SetRowCount(6);
    EXPECT_EQ(grid.Cells(2, 3), "kept") << "a row the grid no longer has is not written";
    grid.SetEditLink(nullptr);
}

// Either side may go first while a link's edit is open. A grid deleted first lets go of the link
// before anything it deletes later (the link's control, the popup) could reach the link or the
// half-destroyed grid; a link deleted first, with its control, is not asked anything while it
// goes, and the grid is left with no link.
TEST(EditLinkDestroyed, NeitherSideReachesTheOtherWhileItGoes)
{
    // The body of a derived destructor runs before those of its bases, so Dying is already true
    // throughout the teardown of TProStringGrid.
    struct TProbeGrid : TProStringGrid {
        bool* Dying = nullptr;
        ~TProbeGrid() override { *Dying = true; }
    };
    // Counts the questions put to the link once the flag is set, then answers as usual, so the
    // edit itself behaves as with TLineLink.
    struct TProbeLink : TLineLink {
        const bool* Dying = nullptr;
        int CallsWhileDying = 0;
        QString GetEditorValue() override
        {
            CallsWhileDying += *Dying ? 1 : 0;
            return TLineLink::GetEditorValue();
        }
        QWidget* GetEditControl() override
        {
            CallsWhileDying += *Dying ? 1 : 0;
            return TLineLink::GetEditControl();
        }
    };
    struct Case {
        const char* name;
        TEditStyle style;
        bool linkFirst;
    };
    const Case cases[] = {
        {"grid deleted, in place", esInplace, false},
        {"grid deleted, popup", esPopup, false},
        {"link deleted, in place", esInplace, true},
        {"link deleted, popup", esPopup, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared ahead of the grid and the link, because both hold a pointer to it until they
        // are destroyed.
        bool dying = false;
        auto* grid = new TProbeGrid;
        grid->Dying = &dying;
        grid->resize(300, 200);
        grid->SetColCount(4);
        grid->SetRowCount(6);
        grid->SetOptions(grid->Options() | goEditing);
        // Held by a unique_ptr so the test decides who goes first: reset() deletes the link while
        // the grid lives, and otherwise it goes at the end of the round, after the grid.
        auto link = std::make_unique<TProbeLink>();
        link->Dying = &dying;
        link->EditStyle = c.style;
        link->PopupWidth = 80;
        link->PopupHeight = 60;
        grid->SetEditLink(link.get());
        ASSERT_TRUE(testsupport::ShowAndWait(grid));
        grid->activateWindow();
        grid->FocusCell(2, 3, true);
        grid->ShowEditLinkControl(2, 3);
        ASSERT_TRUE(link->Edit);
        // With the focus inside the control, its removal also brings focus changes while the edit
        // is open.
        link->Edit->setFocus();
        QCoreApplication::processEvents();
        if (c.linkFirst) {
            link.reset();
            EXPECT_EQ(grid->EditLink(), nullptr);
            delete grid;
        } else {
            delete grid;
            // The link survives here, so it can be checked that the grid cut the connection and
            // asked it nothing on the way out.
            EXPECT_EQ(link->Grid, nullptr);
            EXPECT_EQ(link->CallsWhileDying, 0) << "the link was asked while the grid went";
        }
    }
}

} // namespace
