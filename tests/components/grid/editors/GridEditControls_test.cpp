// The grid's editor controls as a cell's editor type opens them: which control each type opens,
// whether the typed character reaches it, what goes back into the cell, the keys that end each
// control's edit, validation that refuses a value, and the texts a control cannot read.
#include "components/grid/core/Progrid.h"
#include "components/grid/editors/GridEditControls.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/MessageBeep.h"
#include "support/EventLoop.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Keeps one shown grid with the cursor at column 2, row 3. A test picks the editor through type,
// opens it with Open and ends the edit with HideInplaceEdit or a key. Only that cell's text and
// the grid's state tell what was written.
class GridEditControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the separators and the date order, so that "1,234.5" and "3/4/2024" read the same
        // on every machine. These are the process-wide defaults, not settings of this grid.
        platform::FormatSettings fs;
        fs.DecimalSeparator = '.';
        fs.ThousandSeparator = ',';
        fs.ShortDateFormat = "m/d/yyyy";
        platform::SetDefaultFormatSettings(fs);
        grid.resize(420, 240);
        grid.SetColCount(6);
        grid.SetRowCount(8);
        grid.SetDefaultColWidth(60);
        grid.SetDefaultRowHeight(20);
        grid.SetOptions(grid.Options() | goEditing | goTabs);
        // Reads the member at each call and ignores the cell, so a change of type holds for all
        // cells from the next opening on.
        grid.OnGetEditorType = [this](TProStringGrid*, int, int, TEditorType& e) { e = type; };
        ASSERT_TRUE(testsupport::ShowAndWait(&grid));
        grid.activateWindow();
        grid.setFocus();
        grid.FocusCell(2, 3, true);
    }
    // Opens the current cell's editor the way a key on the grid does: F2, or a typed character.
    void Open(QChar typed = QChar())
    {
        if (typed.isNull()) {
            Key(&grid, Qt::Key_F2);
        } else {
            // Qt names letter keys by their upper-case code, while the text keeps the case as
            // typed: 'x' is sent as Key_X with the text "x".
            const int key = typed.toUpper().unicode();
            Key(&grid, key, QString(typed));
        }
        QApplication::processEvents(); // the posted start character
        QApplication::processEvents();
    }
    // Both events are handled before this returns, but whatever they post is not. Open therefore
    // runs the event loop afterwards.
    static void Key(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(w, &release);
    }
    // The widget the control's keys go to.
    QWidget* Open(TEditorType t, const QString& cell, QChar typed = QChar())
    {
        // Set first, because the grid asks for the type through OnGetEditorType while the calls
        // below run.
        type = t;
        grid.SetCells(2, 3, cell);
        grid.FocusCell(2, 3, true);
        Open(typed);
        // Null if no control of this type has been created yet. Callers cast the result to the
        // class that belongs to the type they passed, so the two must match.
        return grid.EditControl(t);
    }
    TEditorType type = edNormal;
    TProStringGrid grid;
};

// Covers the line edits, combo boxes and buttons. A control of another kind, such as a date
// picker, gives an empty string.
QString ControlText(QWidget* w)
{
    if (auto* e = dynamic_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = dynamic_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* b = dynamic_cast<QAbstractButton*>(w))
        return b->text();
    return {};
}

TEST_F(GridEditControlsTest, EachControlTypeOpensItsControlTakesTheStartCharacterAndWritesBack)
{
    grid.AddComboString("red");
    grid.AddComboString("green");
    struct Case {
        TEditorType type;
        const char* cell;
        QChar typed;
        const char* shown;   // the control's text once open (and typed into)
        const char* written; // the cell after the edit closes
    };
    // A typed character replaces the whole text, so "12" and '7' give "7". The unit edit shows
    // only the number but writes its unit back with it. An open list combo has to stand on an
    // item, so "blue" shows "red", and closing writes that even though nobody chose it.
    const Case cases[] = {
        {edSpinEdit, "12", QChar(), "12", "12"},
        {edSpinEdit, "12", '7', "7", "7"},
        {edTimeSpinEdit, "10:30", QChar(), "10:30", "10:30"},
        {edComboEdit, "green", QChar(), "green", "green"},
        {edComboEdit, "", 'x', "x", "x"},
        {edComboList, "green", QChar(), "green", "green"},
        {edComboList, "blue", QChar(), "red", "red"}, // unmatched: item 0
        {edEditBtn, "abc", QChar(), "abc", "abc"},
        {edEditBtn, "abc", 'q', "q", "q"},
        {edNumericEditBtn, "42", '5', "5", "5"},
        {edCheckBox, "caption", 'x', "caption", "caption"}, // no start character, nothing written
        {edButton, "press", 'x', "press", "press"},
        {edUnitEditBtn, "12 mm", QChar(), "12", "12 mm"},
        {edUnitEditBtn, "5 m2", QChar(), "5", "5 m2"},
        {edUniEdit, "wide", QChar(), "wide", "wide"},
        {edUniEdit, "wide", 'w', "w", "w"},
        {edUniComboEdit, "green", 'x', "green", "green"}, // no start character
        {edUniComboList, "green", QChar(), "green", "green"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 cell '%2' typed '%3'").arg(c.type).arg(c.cell).arg(c.typed).toStdString());
        QWidget* control = Open(c.type, c.cell, c.typed);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
        EXPECT_FALSE(grid.EditorMode()) << "the default editor stays closed";
        EXPECT_TRUE(grid.EditControlActive);
        EXPECT_EQ(ControlText(control), QString::fromUtf8(c.shown));
        int done = 0;
        // Set only around the close, so the count covers that alone. It is taken away again
        // because it refers to the local done.
        grid.OnEditingDone = [&](QObject*) { ++done; };
        grid.HideInplaceEdit();
        grid.OnEditingDone = nullptr;
        EXPECT_FALSE(control->isVisible());
        EXPECT_FALSE(grid.EditControlActive);
        EXPECT_EQ(done, 1);
        // The three wide types keep their text apart from the ordinary cells, so it is read back
        // with GetWideCells.
        const bool wide = c.type == edUniEdit || c.type == edUniComboEdit || c.type == edUniComboList;
        EXPECT_EQ(wide ? grid.GetWideCells(2, 3) : grid.Cells(2, 3), QString::fromUtf8(c.written));
    }
}

TEST_F(GridEditControlsTest, DefaultTypesOpenTheDefaultEditor)
{
    for (TEditorType t : {edNormal, edDataCheckBox, edNumeric, edPositiveNumeric, edFloat, edCapital, edMixedCase,
                          edPassword, edLowerCase, edUpperCase}) {
        SCOPED_TRACE(int(t));
        EXPECT_FALSE(TProStringGrid::IsControlEditor(t));
        Open(t, "1");
        EXPECT_TRUE(grid.EditorMode());
        grid.HideInplaceEdit();
    }
    // Walks the rest of the enumeration by number, so it relies on the order of the values: the
    // types from edNumeric to edPassword must stay together, and edLowerCase and edUpperCase lie
    // outside that range. A type added after edSpinEdit is expected to open a control unless it is
    // excluded here.
    for (int t = edSpinEdit; t <= edUniComboList; ++t)
        if (t != edDataCheckBox && (t < edNumeric || t > edPassword) && t != edLowerCase && t != edUpperCase) {
            EXPECT_TRUE(TProStringGrid::IsControlEditor(TEditorType(t))) << t;
        }
}

TEST_F(GridEditControlsTest, TypedValuesGoBackThroughTheTypedSetters)
{
    auto* spin = static_cast<TGridSpin*>(Open(edFloatSpinEdit, "0"));
    ASSERT_NE(spin, nullptr);
    // Raised before the second opening, which needs room for 1234.5. The grid keeps its control
    // between edits, so the limit still holds then.
    spin->SetMaxFloatValue(1e6);
    grid.HideInplaceEdit();
    spin = static_cast<TGridSpin*>(Open(edFloatSpinEdit, "1,234.5"));
    EXPECT_DOUBLE_EQ(spin->FloatValue(), 1234.5);
    spin->SetFloatValue(2.5);
    grid.HideInplaceEdit();
    grid.SetFloatFormat("%.2f");
    // Compared as a number, so "2.5" and "2.50" would both do.
    EXPECT_EQ(grid.Cells(2, 3).toDouble(), 2.5);

    spin = static_cast<TGridSpin*>(Open(edDateSpinEdit, "3/4/2024"));
    EXPECT_DOUBLE_EQ(spin->DateValue(), platform::EncodeDate(2024, 3, 4));
    spin->SetDateValue(platform::EncodeDate(2025, 1, 2));
    grid.HideInplaceEdit();
    EXPECT_EQ(grid.Cells(2, 3), "1/2/2025");

    auto* picker = static_cast<TGridDatePicker*>(Open(edDateEdit, "3/4/2024"));
    // The whole part of the value is the day and the fraction the time, so floor leaves just the
    // date.
    EXPECT_DOUBLE_EQ(std::floor(picker->DateTime()), platform::EncodeDate(2024, 3, 4));
    grid.HideInplaceEdit();
    EXPECT_EQ(grid.Cells(2, 3), "3/4/2024");
    picker = static_cast<TGridDatePicker*>(Open(edDateEditUpDown, "3/4/2024"));
    EXPECT_FALSE(picker->calendarPopup());
    // The date is still in the picker, but unchecked counts as no date, and leaving the edit
    // clears the cell.
    picker->Checked = false;
    grid.HideInplaceEdit();
    EXPECT_EQ(grid.Cells(2, 3), "") << "an unchecked picker writes the empty text";
}

TEST_F(GridEditControlsTest, TextsTheControlCannotReadFallBack)
{
    auto* spin = static_cast<TGridSpin*>(Open(edSpinEdit, "abc"));
    EXPECT_EQ(spin->Value(), spin->MinValue());
    grid.HideInplaceEdit();

    // Taken once, before the first picker opens. The tolerance 1.0 / 24 is one hour in units of
    // days; the date spin further down is given a whole day.
    const double now = platform::NowDateTime();
    for (TEditorType t : {edDateEdit, edDateEditUpDown, edTimeEdit}) {
        SCOPED_TRACE(int(t));
        for (const char* text : {"", "no date"}) {
            auto* picker = static_cast<TGridDatePicker*>(Open(t, text));
            EXPECT_NEAR(picker->DateTime(), now, 1.0 / 24) << text;
            grid.HideInplaceEdit();
        }
    }
    spin = static_cast<TGridSpin*>(Open(edDateSpinEdit, "no date"));
    EXPECT_NEAR(spin->DateValue(), now, 1.0);
    grid.HideInplaceEdit();
}

TEST_F(GridEditControlsTest, ListComboSelectsByTheCellTextOrTheComboSelectionAndNeverBeyondItsItems)
{
    struct Case {
        int items;
        int selection;
        const char* cell;
        int index;
    };
    // A match with the cell's text wins: "i0" gives 0 although the selection is 2. Without a match
    // the selection is used, and -1 there means the first item. A selection past the end, as 7
    // with three items, or an empty list leaves nothing selected.
    const Case cases[] = {
        {3, -1, "i1", 1}, {3, -1, "none", 0}, {3, 2, "none", 2}, {3, 2, "i0", 0},
        {0, -1, "none", -1}, {3, 7, "none", -1}, {0, 0, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 items, selection %2, '%3'").arg(c.items).arg(c.selection).arg(c.cell).toStdString());
        // The strings add up over the cases, so the list has to be emptied before each one.
        grid.ClearComboString();
        for (int i = 0; i < c.items; ++i)
            grid.AddComboString(QStringLiteral("i%1").arg(i));
        grid.SetComboSelection(c.selection);
        for (TEditorType t : {edComboList, edUniComboList}) {
            auto* combo = dynamic_cast<QComboBox*>(Open(t, c.cell));
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->currentIndex(), c.index) << int(t);
            grid.HideInplaceEdit();
        }
    }
}

TEST_F(GridEditControlsTest, UnitTextSplitsAtTheEndOfTheLeadingNumber)
{
    struct Case {
        const char* text;
        const char* number;
        const char* unit;
    };
    // Only the number at the start counts: the 2 in "5 m2" stays with the unit. The space goes to
    // the unit as well, so number and unit put together always give the text back unchanged.
    // Either part may be empty.
    const Case cases[] = {{"12 mm", "12", " mm"}, {"5 m2", "5", " m2"}, {"-1.5kg", "-1.5", "kg"},
                          {"", "", ""},           {"mm", "", "mm"},     {"3,5 m/s2", "3,5", " m/s2"}};
    for (const Case& c : cases) {
        QString number, unit;
        editors::SplitUnitText(c.text, number, unit);
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
        EXPECT_EQ(number + unit, c.text);
    }
}

// The keys that end each text control's edit, with a validator that refuses "bad".
TEST_F(GridEditControlsTest, EndingKeysWriteValidateAndMoveOn)
{
    grid.AddComboString("bad");
    grid.AddComboString("good");
    struct Case {
        TEditorType type;
        std::function<void(QWidget*, const QString&)> set;
        QString old;  // the cell's text
        QString good; // what the control writes for "good"
    };
    const auto setLine = [](QWidget* w, const QString& t) { static_cast<QLineEdit*>(w)->setText(t); };
    const auto setCombo = [](QWidget* w, const QString& t) { static_cast<QComboBox*>(w)->setEditText(t); };
    // A spin edit gets numbers in place of words: 66 stands for "bad" and 7 for "good". The unit
    // edit adds its unit on writing, so "good" over "1 mm" becomes "good mm".
    const Case cases[] = {
        {edSpinEdit, [](QWidget* w, const QString& t) { static_cast<TGridSpin*>(w)->setText(t == "bad" ? "66" : "7"); }, "old", "7"},
        {edEditBtn, setLine, "old", "good"},
        {edUniEdit, setLine, "old", "good"},
        {edComboEdit, setCombo, "old", "good"},
        {edUnitEditBtn, setLine, "1 mm", "good mm"},
    };
    const auto refuse = [](TProStringGrid*, int, int, QString& value, bool& valid) {
        // startsWith is needed for the unit edit, whose value arrives as "bad mm".
        valid = !value.startsWith("bad") && value != "66";
    };
    // Ordinary and wide cells are validated through separate events, so the same rule is set on
    // both.
    grid.OnCellValidate = refuse;
    grid.OnCellValidateWide = refuse;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const QString good = c.type == edSpinEdit ? "7" : "good"; // what is typed
        const QString old = c.old;
        const auto cell = [&] { return c.type == edUniEdit ? grid.GetWideCells(2, 3) : grid.Cells(2, 3); };

        // Enter with a refused value: the control stays open and shows the cell's text again.
        QWidget* w = Open(c.type, old);
        c.set(w, "bad");
        Key(w, Qt::Key_Return, "\r");
        EXPECT_TRUE(w->isVisible()) << "refused on Enter";
        EXPECT_EQ(cell(), old);
        // The unit edit goes back to "1" and not "1 mm", since the unit is not part of its text.
        EXPECT_EQ(ControlText(w), c.type == edUnitEditBtn ? QString("1") : old);
        // Focus loss with the refused value: the cell keeps its text.
        c.set(w, "bad");
        // The control is still open from the refused Enter. Leaving it this way has to close it
        // whatever the validator says, and only the write is dropped.
        grid.HideInplaceEdit();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(cell(), old) << "refused on leaving";

        // Escape: the cell keeps its text.
        w = Open(c.type, old);
        c.set(w, good);
        Key(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << "Escape";
        EXPECT_EQ(cell(), old);

        // Tab with goTabs: written, next cell; Shift+Tab: back.
        w = Open(c.type, old);
        c.set(w, good);
        Key(w, Qt::Key_Tab);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(cell(), c.good);
        EXPECT_EQ(grid.Col(), 3);
        grid.FocusCell(2, 3, true);
        w = Open(c.type, old);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab. Nothing was typed this time, so
        // only the step from column 2 to 1 is checked.
        Key(w, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        EXPECT_EQ(grid.Col(), 1);
        grid.FocusCell(2, 3, true);

        // Down: written, the cursor goes down.
        w = Open(c.type, old);
        c.set(w, good);
        Key(w, Qt::Key_Down);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(cell(), c.good);
        EXPECT_EQ(grid.Row(), 4);
        grid.FocusCell(2, 3, true);
    }
}

TEST_F(GridEditControlsTest, TabIsTheControlsOnlyWithGoTabs)
{
    grid.SetOptions(grid.Options() & ~goTabs);
    QWidget* w = Open(edEditBtn, "x");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &tab);
    EXPECT_EQ(grid.Col(), 2) << "Tab was not handed to the grid's cursor";
    grid.HideInplaceEdit();
}

TEST_F(GridEditControlsTest, SpinPagingKeysStepWithinTheLimitsAndFireTheSpinEvent)
{
    std::vector<std::pair<int, bool>> clicks;
    grid.OnSpinClick = [&](TProStringGrid*, int, int, int v, bool up) { clicks.emplace_back(v, up); };
    auto* spin = static_cast<TGridSpin*>(Open(edSpinEdit, "99"));
    EXPECT_EQ(spin->MaxValue(), 100);
    struct Step {
        int key;
        int value;
        bool up;
    };
    // From 99 the first PageUp reaches the limit 100 and the second stays there, yet still fires
    // the event. End goes to the lowest value and Home to the highest. The flag tells the key's
    // direction, not whether the value changed.
    const Step steps[] = {{Qt::Key_PageUp, 100, true}, {Qt::Key_PageUp, 100, true}, {Qt::Key_End, 0, false},
                          {Qt::Key_PageDown, 0, false}, {Qt::Key_Home, 100, true}, {Qt::Key_PageDown, 99, false}};
    for (const Step& s : steps) {
        Key(spin, s.key);
        EXPECT_EQ(spin->Value(), s.value) << s.key;
        ASSERT_FALSE(clicks.empty());
        EXPECT_EQ(clicks.back(), std::make_pair(s.value, s.up));
    }
    // One event for each key, including those that left the value where it was.
    EXPECT_EQ(clicks.size(), std::size(steps));
    grid.HideInplaceEdit();
    EXPECT_EQ(grid.Cells(2, 3), "99");
}

TEST_F(GridEditControlsTest, ButtonEditCharacterFiltersBeepOnlyForTheNumericEdit)
{
    struct Case {
        TEditorType type;
        const char* start;
        int cursor;
        QChar typed;
        const char* result;
        int beeps;
    };
    // A minus is taken only in first place and beeps elsewhere, in the numeric and in the float
    // edit. A letter beeps in the numeric edit, while the float edit drops letters, the thousands
    // comma and a second point without a sound. The plain edit takes everything.
    const Case cases[] = {
        {edNumericEditBtn, "", 0, '-', "-", 0},   {edNumericEditBtn, "-1", 2, '-', "-1", 1},
        {edNumericEditBtn, "1", 1, '-', "1", 1},  {edNumericEditBtn, "1", 1, 'a', "1", 1},
        {edNumericEditBtn, "1", 1, '2', "12", 0}, {edFloatEditBtn, "1", 1, ',', "1", 0},
        {edFloatEditBtn, "1", 1, '.', "1.", 0},   {edFloatEditBtn, "1.5", 3, '.', "1.5", 0},
        {edFloatEditBtn, "1", 1, 'a', "1", 0},    {edFloatEditBtn, "1", 1, '-', "1", 1},
        {edFloatEditBtn, "1", 0, '-', "-1", 0},   {edEditBtn, "1", 1, 'a', "1a", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 '%2' + '%3'").arg(c.type).arg(c.start).arg(c.typed).toStdString());
        auto* e = static_cast<TGridEditBtn*>(Open(c.type, c.start));
        // The control opens with its text selected, and a typed character would replace it all
        // instead of going in at the cursor.
        e->deselect();
        e->setCursorPosition(c.cursor);
        // The counter runs on through the whole program, so only the difference belongs to this
        // key.
        const int before = platform::MessageBeepCount();
        Key(e, c.typed.unicode() < 128 ? c.typed.toUpper().unicode() : 0, QString(c.typed));
        EXPECT_EQ(e->text(), c.result);
        EXPECT_EQ(platform::MessageBeepCount() - before, c.beeps);
        grid.HideInplaceEdit();
    }
}

TEST_F(GridEditControlsTest, EllipsisRunsTheGridsEllipsClickOnTheText)
{
    // The string is passed in and out: it arrives as the control's "t" and leaves as "t:2:3", with
    // column before row.
    grid.OnEllipsClick = [](TProStringGrid*, int col, int row, QString& s) { s = QStringLiteral("%1:%2:%3").arg(s).arg(col).arg(row); };
    auto* e = static_cast<TGridEditBtn*>(Open(edEditBtn, "t"));
    EXPECT_EQ(e->ButtonCaption(), "...");
    e->ExtClick(e);
    EXPECT_EQ(e->text(), "t:2:3");
    EXPECT_EQ(e->selectedText(), "t:2:3");
    grid.HideInplaceEdit();
    EXPECT_EQ(grid.Cells(2, 3), "t:2:3");
}

TEST_F(GridEditControlsTest, CheckBoxTogglesWithSpaceAndEndsWithTheCursorKeys)
{
    auto* box = static_cast<TGridCheckBox*>(Open(edCheckBox, "c"));
    EXPECT_FALSE(box->isChecked());
    Key(box, Qt::Key_Space, " ");
    EXPECT_TRUE(box->isChecked());
    Key(box, Qt::Key_Space, " ");
    EXPECT_FALSE(box->isChecked());
    Key(box, Qt::Key_Down);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(grid.Row(), 4);
    // Neither the toggling nor the closing writes to the cell, which keeps the caption.
    EXPECT_EQ(grid.Cells(2, 3), "c");
}

TEST_F(GridEditControlsTest, ButtonEscapeRestoresTheCellsOldText)
{
    auto* button = static_cast<TGridButton*>(Open(edButton, "old"));
    // The cell changes while the button is open. Escape must bring back the text from the time of
    // opening, not the one that stands there now.
    grid.SetCells(2, 3, "changed by a handler");
    Key(button, Qt::Key_Escape);
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(grid.Cells(2, 3), "old");
}

TEST_F(GridEditControlsTest, ComboCompletesTypedTextFromItemsThenLookupItems)
{
    grid.AddComboString("Abc");
    grid.AddComboString("abd");
    grid.SetLookupItems({"zeta"});
    grid.SetLookup(true);
    struct Case {
        bool caseSensitive;
        const char* typed;
        const char* completed;
    };
    // Without regard to case "ab" finds "Abc" first, but the typed letters stay, so the text is
    // "abc". With regard to case "Abc" is passed over for "abd". "ze" fits no item and is
    // completed from the lookup items, and "q" fits nothing.
    const Case cases[] = {{false, "ab", "abc"}, {true, "ab", "abd"}, {false, "ze", "zeta"}, {false, "q", "q"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        grid.SetLookupCaseSensitive(c.caseSensitive);
        auto* combo = static_cast<TGridCombo*>(Open(edComboEdit, ""));
        for (QChar ch : QString(c.typed))
            Key(combo, ch.toUpper().unicode(), QString(ch));
        EXPECT_EQ(combo->currentText(), c.completed);
        // The added part is selected, so the next typed letter replaces it.
        EXPECT_EQ(combo->lineEdit()->selectedText(), QString(c.completed).mid(int(strlen(c.typed))));
        Key(combo, Qt::Key_Backspace);
        // Backspace removes the selected completion and leaves what was typed: "abc" becomes "ab".
        // Where nothing was completed it takes the last typed letter, so "q" becomes empty.
        QString left = c.typed;
        if (QString(c.completed) == left)
            left.chop(1);
        EXPECT_EQ(combo->currentText(), left) << "Backspace never completes";
        grid.HideInplaceEdit();
    }
}

TEST_F(GridEditControlsTest, DropDownWidthFitsTheWidestItem)
{
    auto* combo = static_cast<TGridCombo*>(Open(edComboList, ""));
    const QString item = QStringLiteral("a rather long item text");
    const int t = QFontMetrics(grid.font()).horizontalAdvance(item);
    // Made narrower than the item, so the width of the list must come from the text and not from
    // the control.
    combo->resize(t - 20, combo->height());
    for (int n : {10, 3}) {
        combo->clear();
        for (int i = 0; i < n; ++i)
            combo->addItem(item);
        combo->SetDropDownCount(8);
        combo->SizeDropDownWidth();
        // Ten items are more than the eight the list shows at once, which gives t + 25. Three
        // items fit and give t + 8.
        EXPECT_EQ(combo->DropWidth(), n > 8 ? t + 25 : t + 8) << n;
    }
    grid.HideInplaceEdit();
}

TEST_F(GridEditControlsTest, GridShrinkingUnderAnOpenControlClosesItWithoutWriting)
{
    grid.FocusCell(2, 7, true);
    type = edEditBtn;
    grid.SetCells(2, 7, "last");
    Open();
    auto* e = static_cast<TGridEditBtn*>(grid.EditControl(edEditBtn));
    ASSERT_TRUE(e && e->isVisible());
    e->setText("typed");
    // Takes away row 7, the cell being edited, so there is no longer a place the typed text could
    // go.
    grid.SetRowCount(5);
    EXPECT_FALSE(e->isVisible());
    EXPECT_FALSE(grid.EditControlActive);
    grid.SetRowCount(8);
    // The row's old text is there again once the grid grows back. The loop below makes sure the
    // typed text did not land in one of the rows that stayed.
    EXPECT_EQ(grid.Cells(2, 7), "last");
    for (int r = 0; r < 5; ++r)
        EXPECT_NE(grid.Cells(2, r), "typed");
}

TEST_F(GridEditControlsTest, ControlsRefuseAnOwnerThatIsNoGrid)
{
    QWidget other;
    // std::bad_cast is what a failed dynamic_cast to a reference throws, so a wrong parent is
    // noticed on construction and not at the first use of the grid.
    EXPECT_THROW(TGridSpin{&other}, std::bad_cast);
    EXPECT_THROW(TGridCombo{&other}, std::bad_cast);
    EXPECT_THROW(TGridCheckBox{&other}, std::bad_cast);
}

TEST_F(GridEditControlsTest, CellsEditedByTheirDecorationNeverOpenAControl)
{
    // The check box takes over the cell's editing, so the spin edit asked for on the next line
    // must be ignored.
    grid.AddCheckBox(2, 3, false, false);
    type = edSpinEdit;
    grid.FocusCell(2, 3, true);
    EXPECT_FALSE(grid.CanEditShow());
    EXPECT_FALSE(grid.EditControlActive);
    EXPECT_EQ(grid.EditControl(edSpinEdit), nullptr) << "created on first use only";
}

TEST_F(GridEditControlsTest, SelectCellFiresTheChangingEventsAndHonoursTheirVeto)
{
    std::vector<QString> log;
    bool allowCell = true;
    // The log writes the column before the row, although OnCellChanging passes each row first.
    grid.OnRowChanging = [&](TProStringGrid*, int from, int to, bool&) { log.push_back(QStringLiteral("row %1>%2").arg(from).arg(to)); };
    grid.OnColChanging = [&](TProStringGrid*, int from, int to, bool&) { log.push_back(QStringLiteral("col %1>%2").arg(from).arg(to)); };
    grid.OnCellChanging = [&](TProStringGrid*, int r0, int c0, int r1, int c1, bool& allow) {
        log.push_back(QStringLiteral("cell %1,%2>%3,%4").arg(c0).arg(r0).arg(c1).arg(r1));
        allow = allowCell;
    };
    grid.FocusCell(2, 3, true);
    log.clear();
    Key(&grid, Qt::Key_Right);
    // Only the direction that changes fires its event, and it comes before the one for the cell.
    EXPECT_EQ(log, (std::vector<QString>{"col 2>3", "cell 2,3>3,3"}));
    EXPECT_EQ(grid.Col(), 3);
    allowCell = false;
    log.clear();
    Key(&grid, Qt::Key_Down);
    EXPECT_EQ(log, (std::vector<QString>{"row 3>4", "cell 3,3>3,4"}));
    EXPECT_EQ(grid.Row(), 3) << "vetoed";
    log.clear();
    // allowCell is still false here, so the move to row 4 succeeds only because the question is
    // skipped. The flag has to be put back, or later moves would pass without asking too.
    grid.AdvancingCell = true;
    Key(&grid, Qt::Key_Down);
    grid.AdvancingCell = false;
    EXPECT_EQ(log, (std::vector<QString>{"row 3>4"})) << "an advance does not ask OnCellChanging";
    EXPECT_EQ(grid.Row(), 4);
}

TEST_F(GridEditControlsTest, SelectCellSwitchesEditingOffOnReadOnlyCellsAndBackOn)
{
    // Makes row 5 read-only. On entering it the grid drops goEditing from its own options, and
    // EditingSuspended remembers that it did, so the option can return on the next editable cell.
    grid.OnCanEditCell = [](TProStringGrid*, int row, int, bool& can) { can = row != 5; };
    grid.FocusCell(2, 5, true);
    EXPECT_FALSE(grid.HasOption(goEditing));
    EXPECT_TRUE(grid.EditingSuspended);
    grid.FocusCell(2, 4, true);
    EXPECT_TRUE(grid.HasOption(goEditing));
    EXPECT_FALSE(grid.EditingSuspended);
    EXPECT_EQ(grid.OldCellText, grid.Cells(2, 4));
}

TEST_F(GridEditControlsTest, RestoreCachePutsTheOldTextBack)
{
    grid.SetCells(2, 3, "before");
    // The old text is taken when the cursor enters a cell. Going away and back makes the grid
    // store "before".
    grid.FocusCell(2, 4, true);
    grid.FocusCell(2, 3, true);
    EXPECT_EQ(grid.OldCellText, "before");
    grid.SetCells(2, 3, "after");
    grid.RestoreCache();
    EXPECT_EQ(grid.Cells(2, 3), "before");
}

TEST_F(GridEditControlsTest, ShowCellEditStartsEditingAsF2Does)
{
    type = edEditBtn;
    grid.ShowCellEdit();
    // The edit does not start within the call but once the event loop runs, so the test waits for
    // it, for at most 5000 ms.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return grid.EditControlActive; }, 5000));
    EXPECT_TRUE(grid.EditControl(edEditBtn)->isVisible());
    grid.HideInplaceEdit();
}

TEST_F(GridEditControlsTest, DatePickerEscapeResetsFromTheCellAndEnterEnds)
{
    const double now = platform::NowDateTime();
    auto* picker = static_cast<TGridDatePicker*>(Open(edTimeEdit, "no time"));
    // Moves the picker far from now, so the check after Escape cannot pass by chance.
    picker->SetDateTime(platform::EncodeDate(2001, 1, 1));
    Key(picker, Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());
    // Escape reads the cell again instead of just closing. "no time" cannot be read, so the picker
    // goes to the current time and the cell then holds that time as text.
    EXPECT_EQ(grid.Cells(2, 3), platform::TimeToStr(picker->DateTime()));
    EXPECT_NEAR(picker->DateTime(), now, 1.0 / 24) << "a text that is no time gives now";

    picker = static_cast<TGridDatePicker*>(Open(edDateEdit, "3/4/2024"));
    EXPECT_TRUE(picker->isVisible());
    EXPECT_DOUBLE_EQ(std::floor(picker->DateTime()), platform::EncodeDate(2024, 3, 4));
    picker->SetDateTime(platform::EncodeDate(2024, 5, 6));
    EXPECT_DOUBLE_EQ(std::floor(picker->DateTime()), platform::EncodeDate(2024, 5, 6));
    Key(picker, Qt::Key_Return, "\r");
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(grid.Cells(2, 3), "5/6/2024");
}

TEST_F(GridEditControlsTest, AltDownOpensTheComboListButEndsTheWideCombosEdit)
{
    grid.AddComboString("one");
    grid.AddComboString("two");
    auto* combo = static_cast<TGridCombo*>(Open(edComboEdit, "one"));
    // In the plain combo Alt+Down belongs to the list and the edit stays open. The wide combo
    // treats it like Down alone and closes.
    Key(combo, Qt::Key_Down, QString(), Qt::AltModifier);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_TRUE(grid.EditControlActive);
    combo->hidePopup();
    grid.HideInplaceEdit();

    auto* wide = static_cast<TGridUniCombo*>(Open(edUniComboEdit, "one"));
    Key(wide, Qt::Key_Down, QString(), Qt::AltModifier);
    EXPECT_FALSE(wide->isVisible());
    EXPECT_FALSE(grid.EditControlActive);
}

TEST_F(GridEditControlsTest, WheelStepsTheComboSelectionAndTellsTheGrid)
{
    grid.AddComboString("one");
    grid.AddComboString("two");
    std::vector<int> changes;
    grid.OnComboChange = [&](TProStringGrid*, int, int, int index, const QString&) { changes.push_back(index); };
    auto* combo = static_cast<TGridCombo*>(Open(edComboList, "one"));
    const QPointF at(5, 5);
    for (int delta : {-120, -120, 120, 120, 120}) {
        QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    }
    // From item 0 the first step down selects 1 and the second stays there, since it is the last.
    // The three steps up give 0 each time. The event fires at the ends as well, so a handler may
    // see the same index twice in a row.
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0, 0, 0}));
    grid.HideInplaceEdit();
    EXPECT_EQ(grid.Cells(2, 3), "one");

    changes.clear();
    auto* wide = static_cast<TGridUniCombo*>(Open(edUniComboList, "one"));
    // Emitting the signal stands for the user's pick, and the grid has to pass the index on.
    emit wide->activated(1); // an item picked from the list
    EXPECT_EQ(changes, (std::vector<int>{1}));
    grid.HideInplaceEdit();
}

TEST_F(GridEditControlsTest, ARefusedValueKeepsTheCursorWhenItMovesAway)
{
    grid.OnCellValidate = [](TProStringGrid*, int, int, QString& value, bool& valid) { valid = value != "bad"; };
    auto* e = static_cast<TGridEditBtn*>(Open(edEditBtn, "old"));
    e->setText("bad");
    // Leaving the cell validates first. A refusal keeps the cursor at column 2, row 3 and opens
    // the control again with the cell's own text, so "bad" is gone from it.
    grid.FocusCell(4, 5, true);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Cells(2, 3), "old");
    EXPECT_TRUE(e->isVisible()) << "the control opens again on its cell";
    EXPECT_EQ(e->text(), "old");
    e->setText("fine");
    grid.FocusCell(4, 5, true);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(grid.Cells(2, 3), "fine");
    EXPECT_FALSE(e->isVisible());
}

// The unit editor in a cell of the default width: the number's text runs exactly up to the unit's
// place (the line edit's own frame and margins counted), a unit of an earlier cell takes no room
// from it, and a number wider than its place shows from its first character.
TEST_F(GridEditControlsTest, UnitEditorShowsTheNumberFromItsFirstCharacter)
{
    grid.SetColWidths(2, 64);
    // The longest unit comes first. The control is kept between edits, so room still held for "
    // kHz" would show up as a wrong place with " mm" and " m".
    for (const char* cell : {"-0.5 kHz", "12 mm", "1234 m"}) {
        SCOPED_TRACE(cell);
        auto* u = dynamic_cast<TGridUnitEditBtn*>(Open(edUnitEditBtn, cell));
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->UnitSpace(), std::max(20, u->fontMetrics().horizontalAdvance(u->UnitID()) + 2));
        // Where the line edit puts its text: its style's contents rectangle, less the margins and
        // the 2 pixels it keeps inside them.
        QStyleOptionFrame option;
        option.initFrom(u);
        option.lineWidth = u->hasFrame() ? u->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, u) : 0;
        option.features = QStyleOptionFrame::None;
        const QRect contents = u->style()->subElementRect(QStyle::SE_LineEditContents, &option, u);
        // QRect's right() is the last pixel inside, so 1 is added to get the edge itself.
        const int textRight = contents.right() + 1 - u->textMargins().right() - 2;
        // Worked out from the left: the frame on one side, then the client width, less the button,
        // a gap of 3 pixels and the unit's own space.
        const int unitLeft = (u->width() - u->ClientWidth()) / 2 + u->ClientWidth() - u->Button->width() - 3 - u->UnitSpace();
        EXPECT_EQ(textRight, unitLeft);
        EXPECT_EQ(u->cursorPosition(), 0) << "the caret at the first character keeps it in view";
        EXPECT_EQ(u->selectedText(), u->text()) << "a typed character still replaces the number";
        grid.HideInplaceEdit();
    }
}

// At the larger fonts a 64-pixel cell leaves less room than the number needs beside its unit and
// button: the editor reaches over the next cells so the whole number is seen ("12", never "1"),
// and stays inside the grid's view, also in the last column.
TEST_F(GridEditControlsTest, UnitEditorShowsTheWholeNumberAtEveryFontSize)
{
    grid.SetColWidths(2, 64);
    // Column 5 is the last of six, where the editor cannot simply grow to the right.
    grid.SetColWidths(5, 64);
    for (const int pt : {8, 9, 10, 12}) {
        QFont f = grid.font();
        f.setPointSize(pt);
        grid.setFont(f);
        for (const int col : {2, 5}) {
            for (const char* cell : {"12 mm", "-0.5 kHz", "123456 m"}) {
                SCOPED_TRACE(testing::Message() << pt << " pt, column " << col << ", " << cell);
                type = edUnitEditBtn;
                grid.SetCells(col, 3, cell);
                grid.FocusCell(col, 3, true);
                // The Open that takes a type and a text always uses column 2, so the cell is
                // prepared by hand here and only the key is sent.
                Open();
                auto* u = dynamic_cast<TGridUnitEditBtn*>(grid.EditControl(edUnitEditBtn));
                ASSERT_NE(u, nullptr);
                const QRect cellRect = u->geometry();
                EXPECT_GE(cellRect.left(), 0);
                EXPECT_LE(cellRect.right(), grid.viewport()->width() - 1);
                // Unscrolled, the caret moves from the first character to past the last by the
                // text's whole advance; a scrolled text moves it less. The line edit works out
                // its scrolling as it paints.
                u->grab();
                const int first = u->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
                u->setCursorPosition(int(u->text().size()));
                u->grab();
                const int last = u->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
                // Less than the text's full width would mean that the control had scrolled and
                // part of the number was hidden. One pixel is allowed for rounding.
                EXPECT_GE(last - first, u->fontMetrics().horizontalAdvance(u->text()) - 1);
                grid.HideInplaceEdit();
            }
        }
    }
}

} // namespace
