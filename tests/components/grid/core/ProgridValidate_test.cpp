// Validation of an ended edit driven by real keys on an offscreen grid, the edit-text hooks
// (tags, right alignment), the footer kept up to date by a validated edit, and rich text
// stored back into a cell.
#include "components/grid/core/BasegridUndo.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridRtf.h"
#include "support/Mouse.h"
#include "support/CommaMachine.h"

#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

// A text that names its column and row, so a value written to or restored in the wrong cell shows
// up.
QString Text(int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r); }

class ValidateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(420, 240);
        grid.SetColCount(6);
        grid.SetRowCount(12);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(20);
        grid.SetOptions(grid.Options() | goEditing);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 6; ++c)
                grid.SetCells(c, r, Text(c, r));
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
        grid.setFocus();
        // Set last, so nothing from filling and showing the grid gets into the list.
        grid.OnCellsChanged = [this](TProStringGrid*, const TGridRect& r) { changed.push_back(r); };
    }
    // Sends a key press straight to the widget and returns once it has been handled. It does not
    // depend on which widget has the focus, and no release follows.
    static void Type(QWidget* w, int key, const QString& text = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &event);
    }
    // Opens the editor with Enter, replaces its text by typing and ends the edit with Enter.
    void EditWithKeys(const QString& typed)
    {
        Type(&grid, Qt::Key_Return, "\r");
        // A failed ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(grid.EditorMode());
        // Null and empty differ here: a null text skips the typing, while an empty one selects the
        // old text and types nothing.
        if (!typed.isNull()) {
            grid.InplaceEditor()->selectAll();
            // The characters go without a key code, as the editor takes them from the event's
            // text. The first one replaces the selection.
            for (QChar ch : typed)
                Type(grid.InplaceEditor(), 0, QString(ch));
        }
        Type(grid.InplaceEditor(), Qt::Key_Return, "\r");
    }
    TProStringGrid grid;
    std::vector<TGridRect> changed;
};

// One call of the validation handler, with the text as it came in. The defaulted comparison covers
// column, row and value.
struct TValidateCall {
    int col, row;
    QString value;
    bool operator==(const TValidateCall&) const = default;
};

TEST_F(ValidateTest, AnEndedEditIsValidatedOnceAndAcceptedRefusedOrChanged)
{
    struct Case {
        const char* name;
        QString typed;                                  // null: the text is left as it was
        std::function<void(QString&, bool&)> handler;
        QString cell;                                   // the cell's text afterwards
        bool editorOpen;                                // reopened on the same cell
        int validations;
    };
    // The handler can change the value and refuse it independently. Refused and untouched, the old
    // text comes back; refused with a value of its own, that value is stored. Both leave the
    // editor open.
    const Case cases[] = {
        {"no change fires nothing", QString(), [](QString&, bool&) {}, Text(2, 3), false, 0},
        {"accepted", "new", [](QString&, bool&) {}, "new", false, 1},
        {"accepted and changed", "new", [](QString& v, bool&) { v = v.toUpper(); }, "NEW", false, 1},
        {"refused restores and reopens", "bad", [](QString&, bool& ok) { ok = false; }, Text(2, 3), true, 1},
        {"refused with a changed value keeps it", "bad",
         [](QString& v, bool& ok) {
             v = "fixed";
             ok = false;
         },
         "fixed", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetCells(2, 3, Text(2, 3));
        grid.FocusCell(2, 3, true);
        // Cleared after the cell is reset, so that the changes counted below come from the edit.
        changed.clear();
        std::vector<TValidateCall> calls;
        grid.OnCellValidate = [&](TProStringGrid*, int col, int row, QString& v, bool& ok) {
            // Recorded before the case's handler runs, as that may overwrite the value.
            calls.push_back({col, row, v});
            c.handler(v, ok);
        };
        EditWithKeys(c.typed);
        EXPECT_EQ(int(calls.size()), c.validations);
        if (!calls.empty()) {
            EXPECT_EQ(calls[0], (TValidateCall{2, 3, c.typed}));
        }
        // A refused edit reports a change as well, once, just like an accepted one. An edit that
        // changed nothing reports none.
        EXPECT_EQ(int(changed.size()), c.validations);
        EXPECT_EQ(grid.Cells(2, 3), c.cell);
        EXPECT_EQ(grid.EditorMode(), c.editorOpen);
        EXPECT_EQ(grid.Col(), 2);
        EXPECT_EQ(grid.Row(), 3);
        if (c.editorOpen) {
            // The reopened editor shows what the cell holds now, not the text that was refused.
            EXPECT_EQ(grid.InplaceEditor()->text(), c.cell);
            EXPECT_TRUE(grid.ValidateArmed()) << "the reopened editor validates again";
            // Without a handler the second Enter is accepted and closes the editor, so the next
            // case starts with no edit open.
            grid.OnCellValidate = nullptr;
            Type(grid.InplaceEditor(), Qt::Key_Return, "\r");
            EXPECT_FALSE(grid.EditorMode());
        }
    }
}

TEST_F(ValidateTest, ARefusedValueNeverEntersTheUndoList)
{
    // An accepted edit, then a refused one on the same cell: the list holds what the cell came to
    // hold (the handler's own value where it put one), never the refused text.
    struct Case {
        const char* name;
        std::function<void(QString&, bool&)> refuse;
        QStringList values; // the list's new values, oldest first
    };
    // In the second case the refused edit still adds a step, because the handler's "fixed" did
    // reach the cell.
    const Case cases[] = {
        {"refused", [](QString&, bool& ok) { ok = false; }, {"good"}},
        {"refused with the handler's value",
         [](QString& v, bool& ok) {
             v = "fixed";
             ok = false;
         },
         {"good", "fixed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProGridUndoRedo undo;
        grid.SetUndoRedo(&undo);
        // Written by the program and not by an edit: the lists expected below have no entry for
        // it, although the undo object is already attached.
        grid.SetCells(2, 3, Text(2, 3));
        grid.FocusCell(2, 3, true);
        grid.OnCellValidate = nullptr;
        EditWithKeys("good");
        grid.OnCellValidate = [&](TProStringGrid*, int, int, QString& v, bool& ok) { c.refuse(v, ok); };
        EditWithKeys("bad");
        // The refusal left the editor open. Escape drops it, so no further edit can add to the
        // list.
        grid.OnCellValidate = nullptr;
        Type(grid.InplaceEditor(), Qt::Key_Escape, "\x1b");
        QStringList values;
        for (const auto& item : undo.Items())
            values << item.Value;
        EXPECT_EQ(values, c.values);
        // One step back for each value: "fixed" goes back to "good", and "good" to the text from
        // before both edits.
        for (int i = 0; i < c.values.size(); ++i)
            undo.Undo();
        EXPECT_EQ(grid.Cells(2, 3), Text(2, 3)) << "every Undo shows a step back";
        // Three calls are more than the list holds in either case. The surplus ones must do
        // nothing, and the cell ends on the last value.
        for (int i = 0; i < 3; ++i) {
            undo.Redo();
            EXPECT_NE(grid.Cells(2, 3), "bad");
        }
        EXPECT_EQ(grid.Cells(2, 3), c.values.back());
        // The undo object ends with this round while the grid lives on, so it has to be detached
        // first.
        grid.SetUndoRedo(nullptr);
    }
}

TEST_F(ValidateTest, ARefusedEditKeepsTheCursorWhenAKeyWouldMoveIt)
{
    // Without goTabs the Tab key would not be one that moves the cursor.
    grid.SetOptions(grid.Options() | goTabs);
    grid.FocusCell(2, 3, true);
    grid.OnCellValidate = [](TProStringGrid*, int, int, QString&, bool& ok) { ok = false; };
    for (int key : {int(Qt::Key_Down), int(Qt::Key_Tab)}) {
        SCOPED_TRACE(key);
        // A key opens the editor in the first round. In the second it is still open, because the
        // refusal kept it so.
        if (!grid.EditorMode())
            Type(&grid, Qt::Key_X, "x");
        ASSERT_TRUE(grid.EditorMode());
        // Set directly, so that the key below is the one that ends the edit.
        grid.InplaceEditor()->setText("refused");
        Type(grid.InplaceEditor(), key);
        EXPECT_EQ(grid.Col(), 2);
        EXPECT_EQ(grid.Row(), 3);
        EXPECT_TRUE(grid.EditorMode());
        EXPECT_EQ(grid.Cells(2, 3), Text(2, 3));
    }
}

// A refused edit ended by the focus going to another control of the window reopens the editor on
// the refused cell, as the keys and a click do; the other control does not keep the focus.
TEST(ValidateFocus, ARefusedEditEndedByTheFocusLeavingReopensTheEditor)
{
    QWidget window;
    window.resize(500, 300);
    // Grid and line edit are children of the window, which deletes them; nothing here has to.
    auto* grid = new TProStringGrid(&window);
    grid->setGeometry(0, 0, 400, 240);
    auto* other = new QLineEdit(&window);
    other->setGeometry(0, 250, 200, 24);
    grid->SetColCount(4);
    grid->SetRowCount(6);
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetCells(2, 3, "old");
    ASSERT_TRUE(testsupport::ShowAndWait(&window));
    window.activateWindow();
    grid->setFocus();
    grid->FocusCell(2, 3, true);
    int refusals = 0;
    grid->OnCellValidate = [&](TProStringGrid*, int, int, QString&, bool& ok) {
        ++refusals;
        ok = false;
    };
    grid->ShowInplaceEdit();
    ASSERT_TRUE(grid->EditorMode());
    grid->InplaceEditor()->setText("refused");
    other->setFocus(Qt::MouseFocusReason);
    // The refusal can come later than setFocus, through the event loop, so the test waits for it.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return refusals > 0; }));
    // Leaves time for work put off to the event loop: reopening the editor, and any second refusal
    // that the count below would catch.
    testsupport::Pump(50);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(grid->Cells(2, 3), "old");
    EXPECT_TRUE(grid->EditorMode()) << "the editor is open again on the refused cell";
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(QApplication::focusWidget(), grid->InplaceEditor());
    EXPECT_TRUE(grid->ValidateArmed());
    // The focus has come back to the editor, so the refusal needs no mark in the status; the next
    // test covers the case where it cannot.
    EXPECT_TRUE(grid->ValidationStatus().isEmpty());
}

// Ended with the focus in another window, the refused edit does not take the focus back: the
// editor stays open on the refused cell and the grid's status says the value was refused, until
// an edit there is taken.
TEST(ValidateFocus, ARefusedEditEndedInAnotherWindowIsMarkedInTheStatus)
{
    TProStringGrid grid;
    grid.resize(400, 240);
    grid.SetColCount(4);
    grid.SetRowCount(6);
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetCells(2, 3, "old");
    // A window of its own, so the focus leaves the grid's window altogether.
    QLineEdit elsewhere;
    ASSERT_TRUE(testsupport::ShowAndWait(&grid));
    ASSERT_TRUE(testsupport::ShowAndWait(&elsewhere));
    grid.activateWindow();
    grid.setFocus();
    grid.FocusCell(2, 3, true);
    // The handler reads this variable on each call, so changing it later switches from refusing to
    // accepting without a new handler.
    bool accept = false;
    grid.OnCellValidate = [&](TProStringGrid*, int, int, QString&, bool& ok) { ok = accept; };
    grid.ShowInplaceEdit();
    ASSERT_TRUE(grid.EditorMode());
    grid.InplaceEditor()->setText("refused");
    elsewhere.activateWindow();
    elsewhere.setFocus();
    // The focus must really be in the other window before the edit ends, since that is what
    // decides between taking it back and marking the status.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return QApplication::focusWidget() == &elsewhere; }));
    // The edit ends as it does when the focus moves on (window activation alone leaves it open).
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(grid.InplaceEditor(), &out);
    EXPECT_EQ(grid.Cells(2, 3), "old");
    EXPECT_TRUE(grid.EditorMode());
    EXPECT_EQ(QApplication::focusWidget(), &elsewhere);
    EXPECT_FALSE(grid.ValidationStatus().isEmpty());
    // The same message is the widget's status tip, so the user can see it without the grid having
    // the focus.
    EXPECT_EQ(grid.statusTip(), grid.ValidationStatus());

    accept = true;
    grid.InplaceEditor()->setText("taken");
    // The editor is still open, so the same event ends the edit once more. This time the value is
    // stored and the mark goes.
    QApplication::sendEvent(grid.InplaceEditor(), &out);
    EXPECT_EQ(grid.Cells(2, 3), "taken");
    EXPECT_TRUE(grid.ValidationStatus().isEmpty());
}

TEST_F(ValidateTest, TheCellValidatedIsTheOneEditedAfterTheKeysMovedTheCursor)
{
    grid.FocusCell(1, 1, true);
    // Validation is prepared for cell 1, 1, and the two keys then move the cursor to 2, 2. The
    // edit begun there must prepare it anew, or the handler would be given the old cell.
    grid.InitValidate(1, 1); // as entering the grid does
    Type(&grid, Qt::Key_Down);
    Type(&grid, Qt::Key_Right);
    std::vector<TValidateCall> calls;
    grid.OnCellValidate = [&](TProStringGrid*, int col, int row, QString& v, bool&) { calls.push_back({col, row, v}); };
    // The character opens the editor and replaces the old text, so the value is "q" and not
    // "c2r2q".
    Type(&grid, Qt::Key_Q, "q");
    Type(grid.InplaceEditor(), Qt::Key_Return, "\r");
    EXPECT_EQ(calls, (std::vector<TValidateCall>{{2, 2, "q"}}));
    EXPECT_EQ(grid.Cells(2, 2), "q");
    EXPECT_EQ(grid.Cells(1, 1), Text(1, 1));
}

TEST_F(ValidateTest, WideValidationRefusesAndRestoresTheWideText)
{
    // The first letter lies outside ASCII, so a restore through a narrow text could not give it
    // back unchanged.
    grid.SetWideCells(2, 3, QStringLiteral("\u00e4lt"));
    grid.FocusCell(2, 3, true);
    grid.OnCellValidateWide = [](TProStringGrid*, int, int, QString&, bool& ok) { ok = false; };
    grid.ShowInplaceEdit();
    // Called directly, with no key ending the edit. ShowInplaceEdit has prepared the validation,
    // and the refusal must leave it prepared, as the next accepted call needs it.
    EXPECT_FALSE(grid.ValidateCellWide(QStringLiteral("neu")));
    EXPECT_EQ(grid.GetWideCells(2, 3), QStringLiteral("\u00e4lt"));
    EXPECT_TRUE(grid.EditorMode());
    grid.OnCellValidateWide = [](TProStringGrid*, int, int, QString& v, bool&) { v += "!"; };
    EXPECT_TRUE(grid.ValidateCellWide(QStringLiteral("neu")));
    EXPECT_EQ(grid.GetWideCells(2, 3), QStringLiteral("neu!"));
    // The accepted call used up the preparation. The handler would add another "!", so the
    // unchanged cell shows that it did not run.
    EXPECT_TRUE(grid.ValidateCellWide(QStringLiteral("again"))) << "not armed: nothing happens";
    EXPECT_EQ(grid.GetWideCells(2, 3), QStringLiteral("neu!"));
}

TEST_F(ValidateTest, AValidatedEditRecalculatesTheFooterRow)
{
    // Rows 1 to 10 get a 1 each, and row 11, the last, becomes the footer that shows their sum of
    // 10.
    for (int r = 1; r < 11; ++r)
        grid.SetCells(1, r, "1");
    grid.FloatingFooter()->SetVisible(true);
    grid.FloatingFooter()->SetColumnCalc(1, acSUM);
    grid.CalcFooter(-1);
    ASSERT_EQ(grid.Cells(1, 11), "10.00");
    grid.FocusCell(1, 4, true);
    EditWithKeys("5");
    // The 5 takes the place of one 1: 10 - 1 + 5 = 14. CalcFooter is not called again, so the edit
    // itself has to bring the footer up to date.
    EXPECT_EQ(grid.Cells(1, 11), "14.00");
}

TEST_F(ValidateTest, TheEditorShowsTheVisibleTextAndKeepsTheTagsOfAnUnchangedCell)
{
    grid.SetCells(2, 3, "<B>bold</B>");
    grid.FocusCell(2, 3, true);
    Type(&grid, Qt::Key_Return, "\r");
    EXPECT_EQ(grid.InplaceEditor()->text(), "bold");
    Type(grid.InplaceEditor(), Qt::Key_Return, "\r");
    EXPECT_EQ(grid.Cells(2, 3), "<B>bold</B>") << "closing unchanged writes nothing";

    // Now the tags are part of the text being edited.
    grid.SetEditWithTags(true);
    Type(&grid, Qt::Key_Return, "\r");
    EXPECT_EQ(grid.InplaceEditor()->text(), "<B>bold</B>");
    Type(grid.InplaceEditor(), Qt::Key_Return, "\r");

    // Belongs to cell 2, 3 alone. The editor takes its alignment from the cell when it opens, so
    // cell 3, 3 below must be left aligned again.
    grid.SetAlignments(2, 3, taRightJustify);
    Type(&grid, Qt::Key_Return, "\r");
    EXPECT_TRUE(grid.InplaceEditor()->alignment() & Qt::AlignRight);
    Type(grid.InplaceEditor(), Qt::Key_Return, "\r");
    grid.FocusCell(3, 3, true);
    Type(&grid, Qt::Key_Return, "\r");
    EXPECT_TRUE(grid.InplaceEditor()->alignment() & Qt::AlignLeft);
}

TEST_F(ValidateTest, RichTextGoesBackIntoTheCellAsTheReaderReadsIt)
{
    TProRichEdit* rich = grid.RichEditor();
    EXPECT_EQ(grid.RichToString(rich), QString()) << "an empty control gives an empty text";
    QTextCursor cursor(rich->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Braces and the backslash below are control characters in RTF, and the accented letter is not
    // ASCII. Each must be escaped when stored, or the text read back would differ.
    cursor.insertText("plain {x} \u00e9 ");
    cursor.insertText("strong", bold);
    cursor.insertBlock();
    cursor.insertText("second\\line");
    grid.RichToCell(2, 3, rich);
    const QString stored = grid.Cells(2, 3);
    // The cell holds the RTF source itself, which begins with this header.
    EXPECT_TRUE(stored.startsWith("{\\rtf1"));
    QTextDocument back;
    // Read back with the grid's own reader, since it is that reader the stored text has to suit.
    ReadRtfSubset(stored, back);
    EXPECT_EQ(back.toPlainText(), rich->document()->toPlainText());
    QTextCursor at(&back);
    // A cursor gives the format of the character before it. The length up to and including the "s"
    // is 13, so this is the first letter of the bold word.
    at.setPosition(int(QStringLiteral("plain {x} \u00e9 s").size()));
    EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold);
    // Inside "plain", to show that bold did not spread over the text in front of it.
    at.setPosition(3);
    EXPECT_LT(at.charFormat().fontWeight(), QFont::Bold);
}

} // namespace
