// The grid's default in-place editor: the characters each editor type takes (with the number
// separators pinned both ways), beeps, the length limit, paste, completion, Escape, validation
// before the cursor leaves, walking out with the arrows, the fixed-cell edit, and the advanced
// tool's command grid driven end to end by keys.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridInplaceEdit.h"
#include "platform/FormatSettings.h"
#include "platform/MessageBeep.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

QString CellText(int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r); }

// Qt's key codes for Latin-1 letters are those of the upper-case character and for digits and
// punctuation those of the character itself: 'a' gives 0x41, which is Qt::Key_A, and '1' gives
// 0x31.
int KeyOf(QChar ch)
{
    return ch.toUpper().unicode();
}

// Sends the press alone, straight to the widget, and returns after it is handled. Tests that
// depend on the whole stroke add Release themselves.
void Press(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = {})
{
    QKeyEvent event(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &event);
}

void Release(QWidget* w, int key, Qt::KeyboardModifiers mods = {})
{
    QKeyEvent event(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &event);
}

// Only the two separators differ from a default-made FormatSettings. Float input depends on both,
// so tests pin them and do not rely on the machine's locale.
platform::FormatSettings Separators(QChar dec, QChar thousands)
{
    platform::FormatSettings fs;
    fs.DecimalSeparator = dec;
    fs.ThousandSeparator = thousands;
    return fs;
}

class InplaceEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before anything can change it. The default settings are global, and TearDown puts
        // them back so that one test's separators don't reach the next.
        saved = platform::DefaultFormatSettings();
        grid.resize(480, 260);
        grid.SetColCount(6);
        grid.SetRowCount(8);
        grid.SetDefaultColWidth(70);
        grid.SetDefaultRowHeight(20);
        grid.SetOptions(grid.Options() | goEditing);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c)
                grid.SetCells(c, r, CellText(c, r));
        // Reads the fixture's type at each call, so a test switches the editor type by assigning
        // type before it opens an editor.
        grid.OnGetEditorType = [this](TProStringGrid*, int, int, TEditorType& e) { e = type; };
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
        grid.activateWindow();
        grid.setFocus();
    }
    void TearDown() override { platform::SetDefaultFormatSettings(saved); }

    // Opens the editor on (2, 3) holding text, with the selection given (start, length; a
    // length of 0 puts the caret at start).
    TProInplaceEdit* Open(const QString& text, int start, int length)
    {
        // Moving the cursor first matters, since ShowInplaceEdit opens on the current cell. The
        // text is set only afterwards, and so replaces what the cell put into the editor.
        grid.FocusCell(2, 3, true);
        grid.ShowInplaceEdit();
        auto* editor = dynamic_cast<TProInplaceEdit*>(grid.InplaceEditor());
        EXPECT_TRUE(editor && grid.EditorMode());
        // EXPECT only records the failure, so the null pointer is returned and the callers stop on
        // it with ASSERT_TRUE.
        if (!editor)
            return nullptr;
        editor->setText(text);
        if (length > 0)
            editor->setSelection(start, length);
        else
            editor->setCursorPosition(start);
        return editor;
    }
    // One key press for each character, so the editor's filter judges every character against the
    // text as it stands at that moment.
    void TypeText(QWidget* w, const QString& text, Qt::KeyboardModifiers mods = {})
    {
        for (QChar ch : text)
            Press(w, KeyOf(ch), QString(ch), mods);
    }

    platform::FormatSettings saved;
    TEditorType type = edNormal;
    TProStringGrid grid;
};

TEST_F(InplaceEditTest, EachEditorTypeTakesItsCharacters)
{
    // The start text and selection are in place before the typing; beeps counts the refusals that
    // are heard, which tells them from characters dropped silently.
    struct Case {
        const char* name;
        TEditorType type;
        QChar dec, thousands;
        const char* start;
        int selStart, selLength;
        const char* typed;
        const char* expected;
        int beeps;
    };
    // For example, "-12a3" as numeric keeps the leading minus and beeps once for the letter,
    // leaving "-123". With '.' as the point, "1,234.5.6" as float loses the comma and the second
    // point without a sound and becomes "1234.56"; with the separators swapped, "1.234,5,6"
    // becomes "1234,56".
    const Case cases[] = {
        {"numeric: digits and one leading minus", edNumeric, '.', ',', "", 0, 0, "-12a3", "-123", 1},
        {"numeric: minus not at the start", edNumeric, '.', ',', "5", 1, 0, "-", "5", 1},
        {"numeric: a second minus", edNumeric, '.', ',', "-5", 0, 0, "-", "-5", 1},
        {"numeric: separators beep", edNumeric, '.', ',', "1", 1, 0, ".,", "1", 2},
        {"positive: no minus at all", edPositiveNumeric, '.', ',', "", 0, 0, "1-x2", "12", 2},
        {"float '.': thousands and a second point dropped silently", edFloat, '.', ',', "", 0, 0, "1,234.5.6", "1234.56", 0},
        {"float ',': the same the other way round", edFloat, ',', '.', "", 0, 0, "1.234,5,6", "1234,56", 0},
        {"float: the point inside the selection may be replaced", edFloat, '.', ',', "1.5", 0, 3, "2.5", "2.5", 0},
        {"float: letters dropped silently", edFloat, '.', ',', "", 0, 0, "x1", "1", 0},
        {"float: minus after the start beeps", edFloat, '.', ',', "5", 1, 0, "-", "5", 1},
        {"float: minus replacing the selected minus", edFloat, '.', ',', "-5", 0, 1, "-", "-5", 0},
        {"capital", edCapital, '.', ',', "", 0, 0, "ab\u00e4", "AB\u00c4", 0},
        {"upper case", edUpperCase, '.', ',', "x", 1, 0, "yz", "xYZ", 0},
        {"lower case", edLowerCase, '.', ',', "", 0, 0, "AbC", "abc", 0},
        {"mixed case rewrites the whole text", edMixedCase, '.', ',', "", 0, 0, "hello wORLD", "Hello World", 0},
        {"normal takes everything", edNormal, '.', ',', "ab", 2, 0, "\u00e9!-", "ab\u00e9!-", 0},
        {"password takes everything", edPassword, '.', ',', "", 0, 0, "s3-cr!", "s3-cr!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetDefaultFormatSettings(Separators(c.dec, c.thousands));
        type = c.type;
        // Closes the editor of the case before, so that Open starts a new edit that takes up the
        // new type and separators.
        grid.HideInplaceEdit();
        TProInplaceEdit* editor = Open(QString::fromUtf8(c.start), c.selStart, c.selLength);
        ASSERT_TRUE(editor);
        EXPECT_EQ(grid.EditorType, c.type);
        // The counter runs on through the whole process, so only its growth during the typing is
        // compared.
        const int before = platform::MessageBeepCount();
        TypeText(editor, QString::fromUtf8(c.typed));
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(platform::MessageBeepCount() - before, c.beeps);
        EXPECT_EQ(editor->echoMode() == QLineEdit::Password, c.type == edPassword);
    }
}

TEST_F(InplaceEditTest, TheEditorTakesTheCellsColourAndFont)
{
    grid.SetColors(2, 3, 0x0000FFFF);     // yellow (0x00BBGGRR)
    grid.SetFontColors(2, 3, 0x000000FF); // red
    TProInplaceEdit* editor = Open("x", 1, 0);
    ASSERT_TRUE(editor);
    // The grid's colours hold blue in the high byte and red in the low one: 0x0000FFFF has red and
    // green at 255 and blue at 0, which is yellow in QColor's order.
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(InplaceEditTest, LineBreaksSurviveAnUnchangedEditAndCtrlEnterAddsOne)
{
    grid.SetCells(2, 3, "first\r\nsecond");
    grid.FocusCell(2, 3, true);
    // The first Enter goes to the grid and opens the editor, the second goes to the editor and
    // ends the edit. Nothing was typed in between, so the CR LF must come back as it was.
    Press(&grid, Qt::Key_Return, "\r");
    ASSERT_TRUE(grid.EditorMode());
    Press(grid.InplaceEditor(), Qt::Key_Return, "\r");
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Cells(2, 3), "first\r\nsecond");

    grid.Navigation()->SetLineFeedOnEnter(true);
    TProInplaceEdit* editor = Open("ab", 1, 0);
    ASSERT_TRUE(editor);
    // The caret stands between the two letters, so the break goes there; the edit stays open.
    Press(editor, Qt::Key_Return, "\r", Qt::ControlModifier);
    EXPECT_TRUE(grid.EditorMode());
    EXPECT_EQ(editor->text(), "a\r\nb");
}

TEST_F(InplaceEditTest, UpWalksTheLinesOfATextButDownLeavesTheCell)
{
    grid.SetRowHeights(3, 70);
    const QString lines = "one\r\ntwo\r\nthree";
    struct Case {
        const char* name;
        int caret;
        int key;
        int row;        // the grid's row afterwards
        int caretLine;  // the caret's line afterwards, while the editor stays open
    };
    // Caret positions count CR and LF separately: "two" lies from 5 to 8 and "three" begins at 10,
    // so 13 is inside the last line. Down leaves the cell even from the first line, while Up
    // leaves it only from there. A caretLine of -1 means that the cell was left.
    const Case cases[] = {
        {"Up on the last line", 13, Qt::Key_Up, 3, 1},
        {"Down on the first line leaves", 0, Qt::Key_Down, 4, -1},
        {"Up on the first line leaves", 0, Qt::Key_Up, 2, -1},
        {"Down on the last line leaves", 13, Qt::Key_Down, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.HideInplaceEdit();
        grid.SetCells(2, 3, lines);
        TProInplaceEdit* editor = Open(lines, c.caret, 0);
        ASSERT_TRUE(editor);
        // Open has moved the cursor and set the text already; setting it again together with the
        // caret fixes the state right before the key.
        editor->setText(lines); // as the cell gave it: an unchanged edit
        editor->setCursorPosition(c.caret);
        ASSERT_EQ(editor->LineCount(), 3);
        Press(editor, c.key);
        EXPECT_EQ(grid.Row(), c.row);
        // The row is part of the condition because an editor open on another row would not mean
        // that the caret stayed in this text.
        EXPECT_EQ(grid.EditorMode() && grid.Row() == 3, c.caretLine >= 0);
        if (c.caretLine >= 0) {
            EXPECT_EQ(editor->CaretLine(), c.caretLine);
        }
        EXPECT_EQ(grid.Cells(2, 3), lines) << "an unchanged text keeps its CR LF";
    }

    // An edit on the middle line keeps the other lines and their breaks.
    grid.HideInplaceEdit();
    TProInplaceEdit* editor = Open(lines, 13, 0);
    ASSERT_TRUE(editor);
    editor->setText(lines);
    editor->setCursorPosition(13);
    Press(editor, Qt::Key_Up);
    // Position 8 is right behind "two": three letters, two characters for the break, three
    // letters. The X therefore ends up on the middle line.
    editor->setCursorPosition(8);
    TypeText(editor, "X");
    Press(editor, Qt::Key_Return, "\r");
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Cells(2, 3), "one\r\ntwoX\r\nthree");

    // A text broken by LF alone keeps LF.
    editor = Open("a\nb", 3, 0);
    ASSERT_TRUE(editor);
    TypeText(editor, "c");
    EXPECT_EQ(editor->text(), "a\nbc");
    // A lone LF counts as one position: 'a', the break and 'b' make 3, and the typed 'c' moves the
    // caret to 4.
    EXPECT_EQ(editor->cursorPosition(), 4);
}

TEST_F(InplaceEditTest, EnterWithLineFeedOnEnterBreaksTheLineOfTextTypesOnly)
{
    grid.Navigation()->SetLineFeedOnEnter(true);
    struct Case {
        TEditorType type;
        Qt::KeyboardModifiers mods;
        const char* text;  // the editor's text afterwards
        bool open;         // the editor is still open
    };
    // Enter breaks the line of text types, with or without Ctrl for edNormal. For a number it ends
    // the edit and stores "12", and Ctrl+Enter in a password neither breaks the line nor closes
    // the editor.
    const Case cases[] = {
        {edNormal, Qt::NoModifier, "1\r\n2", true},
        {edUpperCase, Qt::NoModifier, "1\r\n2", true},
        {edNormal, Qt::ControlModifier, "1\r\n2", true},
        {edNumeric, Qt::NoModifier, "12", false},
        {edPassword, Qt::ControlModifier, "12", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        grid.HideInplaceEdit();
        type = c.type;
        TProInplaceEdit* editor = Open("12", 1, 0);
        ASSERT_TRUE(editor);
        Press(editor, Qt::Key_Return, "\r", c.mods);
        EXPECT_EQ(grid.EditorMode(), c.open);
        // While the editor is open its text is the result; once it has closed, the result has to
        // be read from the cell.
        if (c.open)
            EXPECT_EQ(editor->text(), c.text);
        else
            EXPECT_EQ(grid.Cells(2, 3), c.text);
        // Ending the edit does not move the cursor, as AdvanceOnEnter is not switched on here.
        EXPECT_EQ(grid.Col(), 2);
    }
}

TEST_F(InplaceEditTest, PlacementWrappingAndThePasswordCharacter)
{
    TProInplaceEdit* editor = Open("x", 1, 0);
    ASSERT_TRUE(editor);
    // One pixel is left free on the right and at the bottom, so the editor does not cover the grid
    // line.
    EXPECT_EQ(editor->geometry(), grid.CellRect(2, 3).adjusted(0, 0, -1, -1));
    EXPECT_EQ(editor->textMargins(), QMargins(2, 2, 2, 0));
    // Despite its name the call sets the horizontal alignment: true aligns the text to the right.
    editor->SetVAlign(true);
    EXPECT_TRUE(editor->alignment() & Qt::AlignRight);

    // The grid's WordWrap wraps a long text over the editor's lines; Up stays among them.
    const QString words = "alpha beta gamma delta";
    grid.SetWordWrap(true);
    // The word-wrap setting is taken up by the next edit, so the open one is ended before the cell
    // is changed and opened again.
    grid.HideInplaceEdit();
    grid.SetCells(2, 3, words);
    grid.SetRowHeights(3, 80);
    editor = Open(words, 0, 0);
    ASSERT_TRUE(editor);
    editor->setText(words);
    EXPECT_TRUE(editor->WordWrapping());
    EXPECT_GT(editor->LineCount(), 1);
    editor->setCursorPosition(int(words.size()));
    // The 22 characters do not fit on one line of a 70 pixel column, so the line above the caret
    // is a wrapped part of the same text, and Up must not leave the cell.
    Press(editor, Qt::Key_Up);
    EXPECT_TRUE(grid.EditorMode());
    EXPECT_EQ(grid.Row(), 3);
    grid.SetWordWrap(false);
    grid.HideInplaceEdit();
    editor = Open(words, 0, 0);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->WordWrapping());
    EXPECT_EQ(editor->LineCount(), 1);
    // Unwrapped, the text scrolls sideways so the caret at its end stays in view.
    editor->setCursorPosition(int(words.size()));
    // Gives the editor the chance to finish scrolling before the caret's rectangle is read.
    QApplication::processEvents();
    EXPECT_LE(editor->cursorRect().right(), editor->width());
    EXPECT_GE(editor->cursorRect().left(), 0);

    // A password is one line showing the grid's password character.
    grid.HideInplaceEdit();
    grid.SetPasswordChar(QLatin1Char('#'));
    type = edPassword;
    grid.SetCells(2, 3, "old");
    grid.FocusCell(2, 3, true);
    // With EditSelectAll the opening edit selects the cell's whole text. The check proves that the
    // selection reaches the single line that edits passwords; the setting is then taken back for
    // the steps below.
    grid.Navigation()->SetEditSelectAll(true);
    grid.ShowInplaceEdit();
    EXPECT_EQ(grid.InplaceEditor()->selectedText(), "old") << "the selection goes over to the line";
    grid.Navigation()->SetEditSelectAll(false);
    grid.HideInplaceEdit();
    editor = Open("", 0, 0);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->IsLineMode());
    TypeText(editor, "ab");
    EXPECT_EQ(editor->text(), "ab");
    // Only the display is masked: text() still returns the characters typed, and those are what
    // the cell receives.
    EXPECT_EQ(editor->displayText(), "##");
    // Both characters of the break are dropped, so "ab" becomes "abcd" on one line.
    editor->insert("c\r\nd");
    EXPECT_EQ(editor->text(), "abcd") << "never a line break";
    // The keyboard reaches the line inside; the editor's rules still see the keys.
    QWidget* line = QApplication::focusWidget();
    ASSERT_TRUE(line && line != editor && editor->isAncestorOf(line));
    TypeText(line, "e");
    Press(line, Qt::Key_Return, "\r");
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Cells(2, 3), "abcde");
    type = edNormal;
    editor = Open("back", 4, 0);
    ASSERT_TRUE(editor);
    // Line mode belongs to the password type, not to the editor for good: an edit of a normal cell
    // has to switch back and take the focus from the inner line.
    EXPECT_FALSE(editor->IsLineMode()) << "the next text cell edits several lines again";
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

// The caret after the last character stands inside the editor's visible text area for both
// alignments, a right-aligned number in a tall row included; the text keeps its 2 pixels.
TEST_F(InplaceEditTest, TheCaretAtTheEndOfTheTextIsVisibleForEitherAlignment)
{
    grid.SetRowHeights(3, 44);
    // The column is the second of the two integers here, whereas OnClipboardBeforePasteCell passes
    // it first. Only column 2 is set to the right; column 3 keeps its default alignment and serves
    // as the left-aligned case.
    grid.OnGetAlignment = [](TProStringGrid*, int, int col, TAlignment& h, TVAlignment&) {
        if (col == 2)
            h = taRightJustify;
    };
    for (int col : {2, 3}) {
        SCOPED_TRACE(col == 2 ? "right-aligned" : "left-aligned");
        grid.HideInplaceEdit();
        grid.SetCells(col, 3, "1500");
        grid.FocusCell(col, 3, true);
        grid.ShowInplaceEdit();
        TInplaceEdit* editor = grid.InplaceEditor();
        ASSERT_TRUE(editor && grid.EditorMode());
        EXPECT_EQ(bool(editor->alignment() & Qt::AlignRight), col == 2);
        EXPECT_EQ(editor->textMargins(), QMargins(2, 2, 2, 0));
        editor->setCursorPosition(4);
        QApplication::processEvents();
        const QRect visible = editor->viewport()->geometry();
        const QRect caret = editor->cursorRect();
        // Both ends of the caret are tested, so a caret cut off at the top or the bottom of the
        // tall row fails as well.
        EXPECT_TRUE(visible.contains(caret.topLeft()) && visible.contains(caret.bottomLeft()))
            << "caret at x " << caret.x() << ", text area " << visible.left() << ".." << visible.right();
        if (col == 2) {
            // The right text margin of 2 pixels is where the caret stands behind the last digit.
            EXPECT_EQ(caret.x(), editor->width() - 2);
        }
        editor->setCursorPosition(0);
        if (col == 3) {
            EXPECT_EQ(editor->cursorRect().x(), 2);
        }
    }
}

TEST_F(InplaceEditTest, AFullMaskedEditorAdvancesWithAdvanceAuto)
{
    grid.Navigation()->SetAdvanceOnEnter(true);
    TProInplaceEdit* editor = Open("", 0, 0);
    ASSERT_TRUE(editor);
    // The mask asks for two digits, so the text is full after the second one. It is set on the
    // open editor, and the caret is put back to the first place.
    editor->setInputMask("99");
    editor->setCursorPosition(0);
    TypeText(editor, "12");
    EXPECT_EQ(grid.Col(), 2) << "AdvanceAuto off";
    editor->setText("");
    editor->setCursorPosition(0);
    // Switched on only after the first pass, so the same typing is seen both with and without the
    // automatic advance.
    grid.Navigation()->SetAdvanceAuto(true);
    TypeText(editor, "1");
    EXPECT_EQ(grid.Col(), 2) << "not full yet";
    // The second digit fills the mask, which stores "12" and moves the cursor to column 3 without
    // Enter.
    TypeText(editor, "2");
    EXPECT_EQ(grid.Cells(2, 3), "12");
    EXPECT_EQ(grid.Col(), 3);
    editor->setInputMask(QString());
}

TEST_F(InplaceEditTest, MixedCasePutsTheCaretAfterTheTypedCharacter)
{
    type = edMixedCase;
    TProInplaceEdit* editor = Open("ab cd", 2, 0);
    ASSERT_TRUE(editor);
    TypeText(editor, "x");
    EXPECT_EQ(editor->text(), "Abx Cd");
    // The whole text is rewritten for the x, "ab cd" to "Abx Cd". The caret must still end up
    // behind the x at 3, not at the end of the new text, which is 6.
    EXPECT_EQ(editor->cursorPosition(), 3);
}

TEST_F(InplaceEditTest, KeypadDecimalKeyTypesTheLocaleSeparatorWithExcelStyle)
{
    // The comma is the decimal separator and the point the thousands separator, so the keypad's
    // '.' would be dropped from a float silently.
    platform::SetDefaultFormatSettings(Separators(',', '.'));
    type = edFloat;
    TProInplaceEdit* editor = Open("1", 1, 0);
    ASSERT_TRUE(editor);
    Press(editor, Qt::Key_Period, ".", Qt::KeypadModifier);
    EXPECT_EQ(editor->text(), "1") << "without ExcelStyleDecimalSeparator the '.' is a thousands separator";
    // From here on the keypad's '.' is turned into the locale's comma, so the same key and a 5
    // make "1,5" out of "1".
    grid.SetExcelStyleDecimalSeparator(true);
    Press(editor, Qt::Key_Period, ".", Qt::KeypadModifier);
    Press(editor, Qt::Key_5, "5");
    EXPECT_EQ(editor->text(), "1,5");
}

TEST_F(InplaceEditTest, AFullLengthLimitDropsCharactersSilentlyUnlessASelectionIsReplaced)
{
    type = edNumeric;
    TProInplaceEdit* editor = Open("12", 2, 0);
    ASSERT_TRUE(editor);
    // The text already has two characters, so it is full from the start.
    editor->LengthLimit = 2;
    const int before = platform::MessageBeepCount();
    // The 'a' would beep in a numeric editor with room left. The silence shows that the length is
    // checked before the kind of character.
    TypeText(editor, "3a");
    EXPECT_EQ(editor->text(), "12");
    EXPECT_EQ(platform::MessageBeepCount(), before) << "the full editor drops before the type's filter";
    // A full editor still has to let Backspace through, or the text could not be shortened.
    Press(editor, Qt::Key_Backspace, "\b");
    EXPECT_EQ(editor->text(), "1");
    editor->setText("12");
    // One of two characters is selected, so typing replaces it and the length stays at 2; the
    // limit must not refuse the key.
    editor->setSelection(1, 1);
    TypeText(editor, "7");
    EXPECT_EQ(editor->text(), "17");

    // 0 takes the grid's edit limit.
    editor->LengthLimit = 0;
    grid.SetMaxEditLength(3);
    EXPECT_EQ(editor->EffectiveLengthLimit(), 3);
}

TEST_F(InplaceEditTest, PasteIsAllOrNothing)
{
    struct Case {
        const char* name;
        TEditorType type;
        int limit;
        const char* start;
        int selStart, selLength;
        const char* clip;
        const char* expected;
        int caret; // -1: the pasted text is selected
    };
    // The limit is compared with the result as well as with the pasted text: "12" and "345" make
    // five characters, one over 4, and the paste is refused. Pasting "XY" over "bc" in "abcd"
    // gives "aXYd" with "XY" selected, hence the caret of -1.
    const Case cases[] = {
        {"numeric takes a number", edNumeric, 0, "12", 2, 0, "34", "1234", 4},
        {"numeric refuses letters whole", edNumeric, 0, "12", 2, 0, "3a", "12", 2},
        {"float takes a decimal", edFloat, 0, "", 0, 0, "2.5", "2.5", 3},
        {"float refuses text", edFloat, 0, "1", 1, 0, "x", "1", 1},
        {"a paste longer than the limit is ignored, never cut", edNormal, 4, "", 0, 0, "12345", "", 0},
        {"a result longer than the limit is ignored", edNormal, 4, "12", 2, 0, "345", "12", 2},
        {"a replaced selection keeps the pasted text selected", edNormal, 0, "abcd", 1, 2, "XY", "aXYd", -1},
        {"upper case converts", edUpperCase, 0, "", 0, 0, "ab", "AB", 2},
        {"mixed case rewrites", edMixedCase, 0, "", 0, 0, "two words", "Two Words", 9},
    };
    // Pinned so that the '.' in "2.5" is the decimal point whatever the machine's locale says.
    platform::SetDefaultFormatSettings(Separators('.', ','));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type = c.type;
        grid.HideInplaceEdit();
        TProInplaceEdit* editor = Open(QString::fromUtf8(c.start), c.selStart, c.selLength);
        ASSERT_TRUE(editor);
        // Set anew for each case, so no limit is carried over from the case before; 0 falls back
        // to the grid's own limit.
        editor->LengthLimit = qint16(c.limit);
        QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        Press(editor, Qt::Key_V, "\x16", Qt::ControlModifier);
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.expected));
        if (c.caret >= 0) {
            EXPECT_EQ(editor->cursorPosition(), c.caret);
        } else {
            EXPECT_EQ(editor->selectionStart(), c.selStart);
            EXPECT_EQ(editor->selectedText().size(), qsizetype(strlen(c.clip)));
        }
    }
}

TEST_F(InplaceEditTest, PasteAndCopyAskTheGridsHandlers)
{
    TProInplaceEdit* editor = Open("ab", 0, 1);
    ASSERT_TRUE(editor);
    std::vector<std::tuple<int, int, QString>> asked;
    // Notes what it was asked and swaps the text, so the editor must insert "Y", not the "x" from
    // the clipboard. It replaces the selected 'a' and leaves "Yb".
    grid.OnClipboardBeforePasteCell = [&](TProStringGrid*, int c, int r, QString& v, bool&) {
        asked.emplace_back(c, r, v);
        v = "Y";
    };
    QApplication::clipboard()->setText("x");
    Press(editor, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "Yb");
    // One paste asks once, with the edited cell and the text from the clipboard before the swap.
    EXPECT_EQ(asked, (std::vector<std::tuple<int, int, QString>>{{2, 3, "x"}}));

    // Refuses the paste as a whole, so the text stays the same even with the other handler still
    // in place.
    grid.OnClipboardPaste = [](TProStringGrid*, bool& allow) { allow = false; };
    Press(editor, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "Yb");

    // A known text on the clipboard makes it visible whether a copy took place.
    QApplication::clipboard()->setText("unchanged");
    grid.OnClipboardCopy = [](TProStringGrid*, bool& allow) { allow = false; };
    editor->selectAll();
    Press(editor, Qt::Key_C, "\x03", Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "unchanged");
    // Without the handler the same selection and key do copy, which shows that the refusal came
    // from the handler.
    grid.OnClipboardCopy = nullptr;
    Press(editor, Qt::Key_C, "\x03", Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Yb");
}

TEST_F(InplaceEditTest, TypingCompletesFromTheLookupItems)
{
    grid.SetLookup(true);
    // "Beta" and the capital in "Alpha" matter: the match goes by the prefix and not by the first
    // item, and ignores case at first. "alpine" is matched only once case counts.
    grid.SetLookupItems({"Beta", "Alpha", "alpine"});
    TProInplaceEdit* editor = Open("", 0, 0);
    ASSERT_TRUE(editor);
    Press(editor, Qt::Key_A, "a");
    Release(editor, Qt::Key_A);
    EXPECT_EQ(editor->text(), "alpha") << "the typed prefix keeps its case, the tail comes from the first match";
    // The added tail is selected from behind the typed 'a', so the next character typed overwrites
    // it.
    EXPECT_EQ(editor->selectionStart(), 1);
    EXPECT_EQ(editor->selectedText(), "lpha");

    // Backspace disarms the completion, so the shortened text stays as typed.
    Press(editor, Qt::Key_Backspace, "\b");
    Release(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), "a");

    grid.SetLookupCaseSensitive(true);
    // The text is "al" now. "Alpha" differs in its first letter, so the first match is "alpine".
    Press(editor, Qt::Key_L, "l");
    Release(editor, Qt::Key_L);
    EXPECT_EQ(editor->text(), "alpine") << "case-sensitive: Alpha no longer matches";

    // LookupHistory keeps what was typed when the editor loses the focus to another control.
    grid.SetLookupHistory(true);
    editor->setText("gamma");
    QLineEdit other(grid.window());
    other.show();
    // Taking the focus away ends the edit, and that is the moment the text goes into the lookup
    // list.
    other.setFocus();
    EXPECT_TRUE(grid.LookupItems().contains("gamma"));
}

TEST_F(InplaceEditTest, EscapeRestoresTheTextTheCellHadWhenTheEditBegan)
{
    grid.FocusCell(2, 3, true);
    // The key starts the edit from the grid, so "z" is in the editor before anything is typed
    // there. Escape must bring back the cell's text from before that key.
    Press(&grid, Qt::Key_Z, "z");
    ASSERT_TRUE(grid.EditorMode());
    TInplaceEdit* editor = grid.InplaceEditor();
    TypeText(editor, "zz");
    Press(editor, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Cells(2, 3), CellText(2, 3));
}

TEST_F(InplaceEditTest, UpAndDownWaitForValidation)
{
    // Refuses exactly one text, so the same key can be tried with a refused value and then with an
    // accepted one.
    grid.OnCellValidate = [](TProStringGrid*, int, int, QString& v, bool& ok) { ok = v != "bad"; };
    for (int key : {int(Qt::Key_Down), int(Qt::Key_Up)}) {
        SCOPED_TRACE(key);
        grid.HideInplaceEdit();
        grid.FocusCell(2, 3, true);
        Press(&grid, Qt::Key_B, "b");
        TInplaceEdit* editor = grid.InplaceEditor();
        editor->setText("bad");
        // The key asks to leave, validation refuses, and so the cursor stays in row 3 with the
        // editor open. The editor no longer shows "bad" but the cell's old text.
        Press(editor, key);
        EXPECT_EQ(grid.Row(), 3);
        EXPECT_TRUE(grid.EditorMode());
        EXPECT_EQ(editor->text(), CellText(2, 3)) << "the editor shows what validation left";
        EXPECT_EQ(grid.Cells(2, 3), CellText(2, 3));
        editor->setText("good");
        // The same key now moves, Down to row 4 and Up to row 2, and stores the text on the way.
        Press(editor, key);
        EXPECT_EQ(grid.Row(), key == Qt::Key_Down ? 4 : 2);
        EXPECT_EQ(grid.Cells(2, 3), "good");
        // Puts the old text back, which the second key's checks compare with.
        grid.SetCells(2, 3, CellText(2, 3));
    }
}

TEST(InplaceEditFocus, FocusGoingElsewhereEndsTheEditWithoutLeavingARefusedValue)
{
    QWidget window;
    window.resize(500, 260);
    // The grid and the line edit share a window, so the focus can go to a widget that is not part
    // of the grid.
    auto* grid = new TProStringGrid(&window);
    grid->setGeometry(0, 0, 400, 200);
    grid->SetColCount(4);
    grid->SetRowCount(6);
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetCells(2, 3, "c2r3");
    auto* other = new QLineEdit(&window);
    other->setGeometry(0, 220, 100, 24);
    ASSERT_TRUE(testsupport::ShowAndWait(&window));
    window.activateWindow();
    int done = 0;
    grid->OnEditingDone = [&](TProStringGrid*) { ++done; };
    grid->OnCellValidate = [](TProStringGrid*, int, int, QString& v, bool& ok) { ok = v != "bad"; };
    // A refused text is not written, and the edit goes on in the refused cell (the editor open
    // again with the focus), as after the keys and a click; a taken one ends the edit.
    struct Case {
        const char* typed;
        const char* cell;
        TEditorType type;
        bool refused;
    };
    TEditorType type = edNormal;
    grid->OnGetEditorType = [&type](TProStringGrid*, int, int, TEditorType& e) { e = type; };
    // The password case is included because its focus lies in a line inside the editor, and the
    // loss of focus has to be noticed from there too.
    for (const Case& c : {Case{"bad", "c2r3", edNormal, true}, Case{"good", "good", edNormal, false},
                          Case{"pass", "pass", edPassword, false}}) {
        SCOPED_TRACE(c.typed);
        type = c.type;
        grid->setFocus();
        grid->FocusCell(2, 3, true);
        Press(grid, Qt::Key_X, "x");
        ASSERT_TRUE(grid->EditorMode());
        grid->InplaceEditor()->setText(c.typed);
        // No key and no click on the grid: the loss of focus alone has to end the edit or, for
        // "bad", bring the focus back.
        other->setFocus();
        EXPECT_EQ(grid->EditorMode(), c.refused);
        EXPECT_EQ(grid->Cells(2, 3), c.cell);
        if (c.refused) {
            EXPECT_EQ(QApplication::focusWidget(), grid->InplaceEditor()) << "the edit goes on in the refused cell";
            EXPECT_EQ(grid->Col(), 2);
            EXPECT_EQ(grid->Row(), 3);
            // The refused edit is still open. It is given a text that validates, closed, and its
            // flag cleared by hand, so the next case starts without an edit.
            grid->InplaceEditor()->setText("c2r3");
            grid->HideInplaceEdit();
            grid->InplaceEditShown = false;
        } else {
            EXPECT_FALSE(grid->InplaceEditShown);
            EXPECT_TRUE(other->hasFocus()) << "the focus stays where it went";
        }
    }
    // A lower bound: the three cases must account for at least one ending each.
    EXPECT_GE(done, 3);
}

// A grid without goTabs keeps no Tab: from its editor, as from the grid, Tab moves the focus on
// to the window's next control, and the edit ends written (for a password line too).
TEST(InplaceEditFocus, TabWithoutGoTabsMovesTheFocusOnAndWritesTheEdit)
{
    QWidget window;
    window.resize(500, 300);
    // Qt's Tab order follows the order of creation, so the line edit before the grid, the grid and
    // the one after it have to be made in this sequence.
    auto* before = new QLineEdit(&window);
    before->setGeometry(0, 0, 100, 24);
    auto* grid = new TProStringGrid(&window);
    grid->setGeometry(0, 30, 400, 200);
    grid->SetColCount(4);
    grid->SetRowCount(6);
    // goTabs is taken out explicitly, so the test doesn't hang on the grid's default options.
    grid->SetOptions((grid->Options() | goEditing) & ~goTabs);
    auto* after = new QLineEdit(&window);
    after->setGeometry(0, 250, 100, 24);
    ASSERT_TRUE(testsupport::ShowAndWait(&window));
    window.activateWindow();
    TEditorType type = edNormal;
    grid->OnGetEditorType = [&type](TProStringGrid*, int, int, TEditorType& e) { e = type; };
    struct Case {
        TEditorType type;
        Qt::KeyboardModifiers mods;
        QWidget* focus;
    };
    for (const Case& c : {Case{edNormal, Qt::NoModifier, after}, Case{edNormal, Qt::ShiftModifier, before},
                          Case{edPassword, Qt::NoModifier, after}}) {
        SCOPED_TRACE(testing::Message() << int(c.type) << (c.focus == after ? " Tab" : " Shift+Tab"));
        type = c.type;
        grid->SetCells(2, 3, "old");
        grid->setFocus();
        grid->FocusCell(2, 3, true);
        Press(grid, Qt::Key_N, "n");
        ASSERT_TRUE(grid->EditorMode());
        // Asks for the widget that has the focus and not for InplaceEditor(), because for a
        // password the keys go to the line inside the editor.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && grid->isAncestorOf(editor));
        // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
        Press(editor, c.mods ? Qt::Key_Backtab : Qt::Key_Tab, "\t", c.mods);
        EXPECT_FALSE(grid->EditorMode());
        // The "n" that opened the edit replaced "old" and is stored as the focus moves on; the
        // grid's own cursor stays in column 2.
        EXPECT_EQ(grid->Cells(2, 3), "n");
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        EXPECT_EQ(grid->Col(), 2);
    }
}

TEST_F(InplaceEditTest, ArrowsWalkOutOfTheTextIntoTheNeighbouringCell)
{
    grid.Navigation()->SetCursorWalkEditor(true);
    TProInplaceEdit* editor = Open("ab", 2, 0);
    ASSERT_TRUE(editor);
    // The caret is already behind the last character, so Right has nowhere to go in the text. It
    // stores "ab" and opens the cell to the right.
    Press(editor, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_TRUE(grid.EditorMode()) << "the next cell's editor is open";
    EXPECT_EQ(grid.Cells(2, 3), "ab");
    TInplaceEdit* next = grid.InplaceEditor();
    // First from inside the text, where Left only moves the caret, then from position 0, where it
    // leaves the cell.
    next->setCursorPosition(1);
    Press(next, Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 3) << "the caret was not at the start";
    next->setCursorPosition(0);
    Press(next, Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 2);

    // A check box next door is reached only by a text that validates.
    grid.HideInplaceEdit();
    // A check box has no text editor to open, so after the move the grid stands on the cell with
    // no edit in progress.
    grid.AddCheckBox(3, 3, false, false);
    grid.OnCellValidate = [](TProStringGrid*, int, int, QString& v, bool& ok) { ok = v != "bad"; };
    editor = Open("bad", 3, 0);
    // The caret is at the end, so the key would leave the cell, but "bad" is refused and the
    // cursor stays in column 2.
    Press(editor, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 2);
    editor->setText("ok");
    editor->setCursorPosition(2);
    Press(editor, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Cells(2, 3), "ok");
}

TEST_F(InplaceEditTest, FixedCellEditDropsEnterAndStoresItsTextOnLeaving)
{
    grid.StartFixedEdit(2, 0);
    auto* edit = dynamic_cast<TGridTransEdit*>(grid.FixedCellEditor());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->EditCol, 2);
    EXPECT_EQ(edit->EditRow, 0);
    edit->setText("Speed");
    // The cell must still hold its old text after Enter: in a fixed cell only leaving the editor
    // stores.
    Press(edit, Qt::Key_Return, "\r");
    EXPECT_TRUE(edit->isVisible()) << "Enter does nothing";
    EXPECT_EQ(grid.Cells(2, 0), CellText(2, 0));
    // Giving the focus back to the grid is what hides the editor and writes "Speed" into the
    // heading.
    grid.setFocus();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(grid.Cells(2, 0), "Speed");
}

// The advanced tool's command grid: editing with Tab, the editor kept open, a handler that
// upper-cases a-z, the cursor advancing left to right.
class CommandGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(520, 200);
        grid.SetColCount(5);
        grid.SetRowCount(3);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SetOptions(grid.Options() | goEditing | goTabs);
        grid.Navigation()->SetAlwaysEdit(true);
        // Left to right, so the next cell after (1, 1) is (2, 1), which holds "old2"; the tests
        // read their results along row 1.
        grid.Navigation()->SetAdvanceDirection(adLeftRight);
        for (int c = 2; c < 5; ++c)
            grid.SetCells(c, 1, QStringLiteral("old%1").arg(c));
        // Only a to z are changed, so digits pass as typed. The change happens before the
        // character reaches the text, and validation later sees capitals.
        grid.OnKeyPress = [](TProStringGrid*, QChar& key) {
            if (key.unicode() >= 'a' && key.unicode() <= 'z')
                key = key.toUpper();
        };
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
        grid.activateWindow();
        grid.setFocus();
        grid.FocusCell(1, 1, true);
    }
    // Keys go where the keyboard would send them: the open editor, else the grid.
    QWidget* Target() { return grid.EditorMode() ? static_cast<QWidget*>(grid.InplaceEditor()) : &grid; }
    void Type(const QString& text)
    {
        for (QChar ch : text) {
            QWidget* w = Target();
            Press(w, KeyOf(ch), QString(ch));
            Release(w, KeyOf(ch));
        }
    }
    void Key(int key, const QString& text = QString(), Qt::KeyboardModifiers mods = {})
    {
        Press(Target(), key, text, mods);
        // The press may have closed the editor or opened one on another cell, so the release goes
        // to the widget that has the focus now and not to the one that got the press.
        Release(QApplication::focusWidget() ? QApplication::focusWidget() : Target(), key, mods);
    }
    TProStringGrid grid;
};

TEST_F(CommandGridTest, TypingTabEscapeAndARefusedEnter)
{
    Type("ff0321100003");
    ASSERT_TRUE(grid.EditorMode());
    EXPECT_EQ(grid.InplaceEditor()->text(), "FF0321100003");
    // Tab stores the text in column 1, moves to 2 and opens its editor, since the grid always
    // edits.
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid.Cells(1, 1), "FF0321100003");
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_TRUE(grid.EditorMode()) << "the next cell's editor is open";

    Type("zz");
    // Column 2 held "old2" before "zz" was typed; that text returns and the cursor stays.
    Key(Qt::Key_Escape, "\x1b");
    EXPECT_EQ(grid.Cells(2, 1), "old2");
    EXPECT_EQ(grid.Col(), 2);

    // Runs the same refused and accepted Enter with and without advancing, since a refusal has to
    // hold the cursor in both.
    for (bool advance : {false, true}) {
        SCOPED_TRACE(advance);
        grid.Navigation()->SetAdvanceOnEnter(advance);
        // The prefix is in capitals because OnKeyPress has already turned the typed "bad" into
        // "BAD" by the time the value is validated.
        grid.OnCellValidate = [](TProStringGrid*, int, int, QString& v, bool& ok) { ok = !v.startsWith("BAD"); };
        grid.FocusCell(3, 1, true);
        // Moving to the cell may already have opened its editor; F2 is sent only when it has not.
        if (!grid.EditorMode())
            Key(Qt::Key_F2);
        ASSERT_TRUE(grid.EditorMode());
        grid.InplaceEditor()->selectAll();
        Type("bad");
        Key(Qt::Key_Return, "\r");
        EXPECT_TRUE(grid.EditorMode()) << "a refused value keeps the editor open";
        EXPECT_EQ(grid.Col(), 3);
        EXPECT_EQ(grid.Cells(3, 1), "old3");
        // The text left after the refusal is selected, so "a1" replaces it and is not added to it.
        grid.InplaceEditor()->selectAll();
        Type("a1");
        Key(Qt::Key_Return, "\r");
        EXPECT_EQ(grid.Cells(3, 1), "A1");
        EXPECT_EQ(grid.Col(), advance ? 4 : 3);
        EXPECT_EQ(grid.EditorMode(), advance) << "an advancing Enter opens the next cell's editor";
        // The second round expects "old3" after its refusal, so the accepted "A1" is taken out
        // again.
        grid.SetCells(3, 1, "old3");
    }
}

} // namespace

TEST_F(InplaceEditTest, AClickWithCaretPositioningPutsTheCaretUnderThePointer)
{
    grid.SetCells(2, 3, QStringLiteral("abcdefgh"));
    // A single click opens the editor with this option. EditSelectAll would then select the whole
    // text, which is what caret positioning has to prevent.
    grid.SetOptions(grid.Options() | goAlwaysShowEditor);
    grid.Navigation()->SetEditSelectAll(true);
    QWidget* viewport = grid.viewport();
    const QRect cell = grid.CellRect(2, 3);
    const QFontMetrics fm(GridQFont(grid.Font()));
    for (bool positioning : {false, true}) {
        SCOPED_TRACE(positioning ? "CaretPositioning on" : "CaretPositioning off");
        grid.HideInplaceEdit();
        // Puts the cursor elsewhere, so the click really moves to the cell and opens a new editor
        // in both rounds.
        grid.FocusCell(0, 0, true);
        grid.MouseActions()->SetCaretPositioning(positioning);
        // Between the fourth and fifth character of the text, which starts 2 pixels in.
        const QPoint at(cell.left() + 3 + fm.horizontalAdvance(QStringLiteral("abcd")), cell.center().y());
        // The real pointer is moved as well, so code that reads the global cursor position finds
        // the same place as the mouse events give.
        QCursor::setPos(viewport->mapToGlobal(at));
        testsupport::Press(viewport, at);
        testsupport::Release(viewport, at);
        QCoreApplication::processEvents();
        auto* editor = dynamic_cast<TProInplaceEdit*>(grid.InplaceEditor());
        ASSERT_TRUE(editor && grid.EditorMode());
        ASSERT_EQ(grid.Col(), 2);
        if (positioning) {
            EXPECT_FALSE(editor->hasSelectedText());
            EXPECT_EQ(editor->cursorPosition(), 4);
            // The mark is used up by this edit; left standing, it would affect a later edit that
            // no click had started.
            EXPECT_FALSE(grid.CaretFromClick) << "the editor took the mark";
        } else {
            EXPECT_EQ(editor->selectedText(), QStringLiteral("abcdefgh")) << "EditSelectAll as usual";
        }
    }
}

TEST_F(InplaceEditTest, TheContextMenusPasteAndADropFollowThePasteRules)
{
    type = edNumeric;
    int pastes = 0;
    grid.OnClipboardPaste = [&](TProStringGrid*, bool&) { ++pastes; };
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"digits go in", "34", "1234"},
        {"a letter refuses the whole text", "3a", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The context menu's Paste.
        TProInplaceEdit* editor = Open(QStringLiteral("12"), 2, 0);
        ASSERT_TRUE(editor);
        QApplication::clipboard()->setText(QString::fromUtf8(c.text));
        // Goes past the key handling that Ctrl+V takes, and yet "3a" must be refused whole by the
        // numeric type.
        editor->paste();
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.expected));

        // A drop onto the editor.
        editor->setText(QStringLiteral("12"));
        editor->setCursorPosition(2);
        QMimeData mime;
        mime.setText(QString::fromUtf8(c.text));
        QWidget* target = editor->viewport();
        // Near the right edge, beyond the text, so the drop lands behind "12" and gives "1234", as
        // the paste does.
        const QPoint at(target->width() - 2, target->height() / 2);
        // The enter event goes first, as in a real drag. Both events are handled before sendEvent
        // returns, so the mime data on the stack outlives their use.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.expected));
    }
    // Two texts, each pasted once and dropped once. The refused "3a" counts as well, since the
    // grid is asked before the text is judged.
    EXPECT_EQ(pastes, 4) << "each paste and drop went through the grid's paste handling";
}
