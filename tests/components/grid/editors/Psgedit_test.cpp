// The edit with a button and the unit edit: the first text, F4, typing rules, the holder's
// minimum width, the text area's right edge and the unit menu.
#include "components/grid/editors/Psgedit.h"

#include "support/EventLoop.h"
#include "support/Mouse.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Drives an edit with an attached button through synthetic key, mouse, clipboard and input-method
// events, then compares its text, geometry and click count. The tests that need a live edit get it
// from one helper, which hooks the click handler to a counter shared with the test body, shows the
// window and focuses the edit. The holder test builds its widget alone, because only its size rule
// matters there.
class EditBtn : public ::testing::Test {
protected:
    template <class Edit>
    Edit* Place(int width)
    {
        // The window becomes the parent and deletes the edit, so a test must not delete it.
        auto* edit = new Edit(&window);
        edit->setGeometry(10, 10, width, 24);
        edit->OnClickBtn = [this](QObject*) { ++clicks; };
        testsupport::ShowAndWait(&window);
        window.activateWindow();
        // Focus is asked for last: a widget reports hasFocus only once its window is shown and
        // active.
        edit->setFocus();
        return edit;
    }
    QWidget window;
    int clicks = 0;
};

TEST_F(EditBtn, ShowsZeroAndF4Clicks)
{
    auto* edit = Place<TPsgEditBtn>(150);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(edit->Button->width(), 18);
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_F4);
    EXPECT_EQ(clicks, 1);
    // A press on the button fires at once and leaves the focus in the edit.
    testsupport::Press(edit->Button->Button, QPoint(4, 4));
    testsupport::Release(edit->Button->Button, QPoint(4, 4));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(edit->hasFocus());
    edit->resize(150, 2);
    EXPECT_EQ(edit->height(), edit->GetMinHeight());
}

TEST_F(EditBtn, EditorDisabledKeepsTheText)
{
    auto* edit = Place<TPsgEditBtn>(150);
    // Clipboard and edit hold different texts, so a paste that got through would change the edit
    // and a cut would change the clipboard.
    QApplication::clipboard()->setText("99");
    edit->setText("12");
    edit->EditorEnabled = false;
    edit->setCursorPosition(2);
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_3, "3");
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_Backspace, "\b");
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(edit, &paste);
    edit->PasteFromClipboard();
    edit->selectAll();
    edit->CutToClipboard();
    // Committed input-method text arrives without a key press, so blocking keys alone would not
    // stop it.
    QInputMethodEvent commit;
    commit.setCommitString("45");
    QApplication::sendEvent(edit, &commit);
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(QApplication::clipboard()->text(), "99");
    testsupport::Press(edit->Button->Button, QPoint(4, 4));
    EXPECT_EQ(clicks, 1);
    edit->EditorEnabled = true;
    // Moving the caret also drops the selection left by selectAll; otherwise the 3 would replace
    // "12" instead of extending it to "123".
    edit->setCursorPosition(2);
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_3, "3");
    EXPECT_EQ(edit->text(), "123");
}

TEST_F(EditBtn, HolderNeverNarrowerThan15)
{
    TPsgEditButton holder;
    holder.SetBounds(0, 0, 10, 20);
    EXPECT_EQ(holder.width(), 15);
    EXPECT_EQ(holder.Button->geometry(), QRect(0, 0, 15, 20));
    // Qt holds back resize events for hidden widgets, so the holder must be shown before a plain
    // resize can exercise the minimum.
    holder.show();
    holder.resize(12, 20);
    EXPECT_EQ(holder.width(), 15);
}

TEST_F(EditBtn, UnitEditTextAreaAndMenu)
{
    auto* edit = Place<TPsgUnitEditBtn>(124); // client width 120 inside the 2-pixel frame
    ASSERT_EQ(edit->ClientWidth(), 120);
    EXPECT_EQ(edit->UnitSpace(), 20);
    EXPECT_TRUE(edit->RightAlign());
    // The client width loses the 18-pixel button, a gap of 3 and the 20 kept for the unit, which
    // leaves 79; with no unit space it is 99.
    EXPECT_EQ(edit->EditRect().Right, 120 - 18 - 3 - 20);
    edit->SetUnitSpace(0);
    EXPECT_EQ(edit->EditRect().Right, 120 - 18 - 3);
    edit->SetUnitSpace(20);

    const QStringList units{"mm", "cm", "m"};
    edit->SetUnits(&units);
    edit->SetUnits(nullptr); // ignored
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_F4);
    EXPECT_EQ(clicks, 0); // the menu replaces the click
    QMenu* menu = edit->UnitMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(testsupport::WaitUntil([menu] { return menu->isVisible(); }));
    EXPECT_EQ(edit->UnitMenuPos(), edit->mapToGlobal(QPoint(2 + 120 - 15, 2 + edit->ClientHeight())));
    ASSERT_EQ(menu->actions().size(), 3);
    // Index 2 is the third entry, "m"; the out-of-range command that follows must leave this
    // choice standing.
    menu->actions().at(2)->trigger();
    EXPECT_EQ(edit->UnitID(), "m");
    edit->UnitCommand(4); // no such unit
    EXPECT_EQ(edit->UnitID(), "m");
    menu->close();
}

} // namespace
