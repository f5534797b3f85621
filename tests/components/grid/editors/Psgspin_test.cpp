// The spin edit's values: reading with fallbacks, clamps, stepping of every kind (the date or
// time field under the caret, in the locale's date order) and the key rules; then the spin
// button's layout, keys and repeat, and the spin edit widget itself.
#include "components/grid/editors/PsgspinEdit.h"
#include "components/grid/editors/PsgspinValues.h"

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/MessageBeep.h"
#include "support/EventLoop.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Checks spin values from plain text functions up to the finished widget: reading, clamping,
// stepping and key filtering first, then the arrow buttons, then the edit that joins them.
// Separators, date order and the clock are process-wide state, so the value and widget tests pin
// them before each test and restore them afterwards, which makes the expected texts independent of
// the machine. The table-driven tests may swap in the day-first settings once that pinning is
// done. The button tests need neither and count steps through callbacks instead.
platform::FormatSettings DayFirst()
{
    platform::FormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    return fs;
}

// The default for the value tests. Decimal and thousand separators are the reverse of the
// day-first settings, so the same comma is a decimal sign in one set and a grouping sign in the
// other.
platform::FormatSettings MonthFirst()
{
    platform::FormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    fs.ShortDateFormat = "mm/dd/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    return fs;
}

// Pins the separators and the clock for one test.
class SpinValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetDefaultFormatSettings(MonthFirst());
        platform::SetClockForTests(&clock);
    }
    // The clock is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    void TearDown() override
    {
        platform::SetClockForTests(nullptr);
        platform::SetDefaultFormatSettings(platform::FormatSettings::FromSystemLocale());
    }
    // Every "now" in the expected texts comes from this moment: 03/14/2026 month first, or
    // 14/03/2027 after one year step day first.
    platform::ManualClock clock{QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26))};
};

// Sets the kind alone and leaves the rest at defaults. The integer step cases lean on those
// defaults: "100" stays put going up, "0" stays put going down.
TSpinSettings Kind(TPsgSpinType t)
{
    TSpinSettings s;
    s.SpinType = t;
    return s;
}

TEST_F(SpinValues, UnreadableTextFallsBackPerKind)
{
    TSpinSettings s;
    // Each kind gets a different minimum, so a wrong result shows which fallback was taken.
    s.MinValue = 7;
    s.MinFloatValue = 2.5;
    s.MinDateValue = 100;
    EXPECT_EQ(SpinTextToInt(s, "abc"), 7);
    EXPECT_EQ(SpinTextToInt(s, "99999999999"), 7); // beyond the integer range
    // The dollar sign marks hexadecimal: 1F is 16 + 15 = 31.
    EXPECT_EQ(SpinTextToInt(s, "$1F"), 31);
    EXPECT_DOUBLE_EQ(SpinTextToFloat(s, "1,5"), 2.5); // comma is no decimal separator here
    EXPECT_DOUBLE_EQ(SpinTextToFloat(s, "1.5"), 1.5);
    // Times take no settings and so have no minimum to fall back on; an impossible hour gives 0,
    // which is midnight.
    EXPECT_DOUBLE_EQ(SpinTextToTime("25:00:00"), 0.0);
    EXPECT_DOUBLE_EQ(SpinTextToDate(s, "13/45/2003"), 100.0);
    // Exact comparison with the current time works only because the clock is pinned.
    const double now = platform::NowDateTime();
    EXPECT_DOUBLE_EQ(SpinTextToDate(s, "0"), now);
    EXPECT_DOUBLE_EQ(SpinTextToDate(s, ""), now);
}

TEST_F(SpinValues, EqualLimitsMeanNoClamp)
{
    TSpinSettings s;
    s.MinValue = s.MaxValue = 5;
    EXPECT_EQ(CheckValue(s, 1000), 1000);
    EXPECT_EQ(CheckValue(s, -3), -3);
    // The limits now differ, 5 and 10, so clamping is back: 1000 becomes 10 and -3 becomes 5.
    s.MaxValue = 10;
    EXPECT_EQ(CheckValue(s, 1000), 10);
    EXPECT_EQ(CheckValue(s, -3), 5);
    s.MinFloatValue = s.MaxFloatValue = 1;
    EXPECT_DOUBLE_EQ(CheckFloatValue(s, 55.5), 55.5);
    // Without limits a step past the integer range stops at its end instead of wrapping.
    s.MinValue = s.MaxValue = 0;
    s.Increment = 1000;
    // 2147483000 + 1000 would be 2147484000, past the largest 32-bit integer, 2147483647.
    EXPECT_EQ(SpinStepText(s, "2147483000", 0, true), "2147483647");
}

TEST_F(SpinValues, FloatTextsGeneralOrFixed)
{
    TSpinSettings s = Kind(sptFloat);
    // Puts the upper limit far above 12345.678, the largest value formatted below, so no upper
    // clamp can alter it.
    s.MaxFloatValue = 1e9;
    EXPECT_EQ(SpinFloatToText(s, 1.5), "1.5");
    // In binary the sum is slightly more than 0.3; with no precision set, the general format must
    // not show that tail.
    EXPECT_EQ(SpinFloatToText(s, 0.1 + 0.2), "0.3");
    s.Precision = 2;
    EXPECT_EQ(SpinFloatToText(s, 1.5), "1.50");
    EXPECT_EQ(SpinFloatToText(s, 12345.678), "12345.68");
    s.MinFloatValue = -10;
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(SpinFloatToText(s, -0.001), "0.00");
    EXPECT_EQ(SpinFloatToText(s, -2.25), "-2.25");
    platform::SetDefaultFormatSettings(DayFirst());
    // 3.125 is exact in binary, so this is a true tie, and it goes up to 3,13 rather than to the
    // even 3,12.
    EXPECT_EQ(SpinFloatToText(s, 3.125), "3,13");
}

struct StepCase {
    const char* name;
    TPsgSpinType type;
    bool dayFirst;
    const char* text;
    // Offset into the text before the step. For dates and times it picks the field between
    // separators; the integer and float cases leave it at 0.
    int caret;
    bool up;
    const char* expected;
};

class SpinSteps : public SpinValues, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpinSteps, StepsTheFieldUnderTheCaret)
{
    const StepCase& c = GetParam();
    // Runs after SetUp, which has already installed the month-first settings, and so overrides
    // them for this case.
    platform::SetDefaultFormatSettings(c.dayFirst ? DayFirst() : MonthFirst());
    TSpinSettings s = Kind(c.type);
    s.IncrementFloat = 0.25;
    s.Precision = c.type == sptFloat ? 2 : 0;
    EXPECT_EQ(SpinStepText(s, c.text, c.caret, c.up), QString(c.expected));
}

// Day and time steps carry into the next field, and time wraps at midnight: 10:59:00 with the
// caret in the minutes gives 11:00:00, and 31/01/2003 plus a day gives 01/02/2003. Month and year
// steps keep the day only as far as the target month allows: 31/01/2003 plus a month gives
// 28/02/2003, and 29/02/2024 plus a year gives 28/02/2025. A text without separators steps the
// seconds of a time and the year of a date.
const StepCase stepCases[] = {
    {"IntUp", sptNormal, false, "41", 0, true, "42"},
    {"IntNoNumberStepsFromMin", sptNormal, false, "abc", 0, true, "1"},
    {"IntClampedAtMax", sptNormal, false, "100", 0, true, "100"},
    {"IntClampedAtMin", sptNormal, false, "0", 0, false, "0"},
    {"FloatUp", sptFloat, false, "1.25", 0, true, "1.50"},
    {"FloatDownDayFirst", sptFloat, true, "1,25", 0, false, "1,00"},
    {"TimeHoursWrapUp", sptTime, false, "23:30:00", 1, true, "00:30:00"},
    {"TimeHoursWrapDown", sptTime, false, "00:10:00", 0, false, "23:10:00"},
    {"TimeMinutes", sptTime, false, "10:59:00", 4, true, "11:00:00"},
    {"TimeSeconds", sptTime, false, "10:00:00", 8, false, "09:59:59"},
    {"TimeNoSeparatorStepsSeconds", sptTime, false, "7", 0, true, "07:00:01"},
    {"DateDayFirstMonthField", sptDate, true, "31/01/2003", 4, true, "28/02/2003"},
    {"DateDayFirstDayField", sptDate, true, "31/01/2003", 1, true, "01/02/2003"},
    {"DateDayFirstYearField", sptDate, true, "31/01/2003", 8, false, "31/01/2002"},
    {"DateMonthFirstMonthField", sptDate, false, "01/31/2003", 1, true, "02/28/2003"},
    {"DateMonthFirstDayField", sptDate, false, "01/31/2003", 4, true, "02/01/2003"},
    {"DateLeapDayYearUp", sptDate, true, "29/02/2024", 9, true, "28/02/2025"},
    {"DateLeapDayYearDown", sptDate, false, "02/29/2024", 9, false, "02/28/2023"},
    {"DateNoSeparatorStepsYear", sptDate, true, "0", 1, true, "14/03/2027"},
};
// The case name becomes part of the test name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, SpinSteps, ::testing::ValuesIn(stepCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    TPsgSpinType type;
    bool dayFirst;
    char16_t key;
    const char* text;
    int caret;
    bool selected;
    bool editorEnabled;
    bool accepted;
    // The character the key must have turned into; compared only when the key is accepted, so
    // refused cases leave it 0.
    char16_t becomes;
};

class SpinKeys : public SpinValues, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SpinKeys, FiveKeyRules)
{
    const KeyCase& c = GetParam();
    platform::SetDefaultFormatSettings(c.dayFirst ? DayFirst() : MonthFirst());
    TSpinSettings s = Kind(c.type);
    s.Precision = 2;
    // A modifiable local, because the call may rewrite the key as well as judge it.
    QChar key(c.key);
    EXPECT_EQ(SpinIsValidChar(s, key, c.text, c.caret, c.selected, c.editorEnabled), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(key, QChar(c.becomes));
    }
}

// Precision is 2 throughout. "1.25" with the caret at 4 already has two decimals, so a further
// digit is refused, yet at caret 1 it lands before the separator and passes, and with a selection
// it replaces text and passes. Codes 8, 13 and 27 are backspace, return and escape. With the
// editor disabled, the digit and backspace are refused while escape still passes.
const KeyCase keyCases[] = {
    {"Digit", sptNormal, false, u'7', "1", 1, false, true, true, u'7'},
    {"Letter", sptNormal, false, u'x', "1", 1, false, true, false, 0},
    {"ReturnRefused", sptNormal, false, 13, "1", 1, false, true, false, 0},
    {"BackspaceAccepted", sptNormal, false, 8, "1", 1, false, true, true, 8},
    {"TimeSepOnlyInTime", sptNormal, false, u':', "1", 1, false, true, false, 0},
    {"TimeSepInTime", sptTime, false, u':', "1", 1, false, true, true, u':'},
    {"ThirdTimeSepRefused", sptTime, false, u':', "1:2:3", 5, false, true, false, 0},
    {"DateSepOnlyInDate", sptTime, false, u'/', "1", 1, false, true, false, 0},
    {"DateSepInDate", sptDate, false, u'/', "1", 1, false, true, true, u'/'},
    {"FloatPrecisionFull", sptFloat, false, u'5', "1.25", 4, false, true, false, 0},
    {"FloatBeforeSeparator", sptFloat, false, u'5', "1.25", 1, false, true, true, u'5'},
    {"FloatSelectionReplaces", sptFloat, false, u'5', "1.25", 4, true, true, true, u'5'},
    {"FloatBackspaceAtLimit", sptFloat, false, 8, "1.25", 4, false, true, true, 8},
    {"ThousandBecomesDecimal", sptFloat, false, u',', "12", 2, false, true, true, u'.'},
    {"ThousandBecomesDecimalDayFirst", sptFloat, true, u'.', "12", 2, false, true, true, u','},
    {"SecondDecimalRefused", sptFloat, false, u',', "1.2", 3, false, true, false, 0},
    {"DisabledDigitRefused", sptNormal, false, u'7', "1", 1, false, false, false, 0},
    {"DisabledBackspaceRefused", sptNormal, false, 8, "1", 1, false, false, false, 0},
    {"DisabledEscapeAccepted", sptNormal, false, 27, "1", 1, false, false, true, 27},
};
INSTANTIATE_TEST_SUITE_P(Rules, SpinKeys, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The spin button pair

struct LayoutCase {
    TSpinDirection direction;
    int width, height;
    QRect up, down;
    // Width after the minimum is applied: at least 15 for the vertical pair and 20 for the
    // horizontal one.
    int laidOutWidth;
};

TEST(SpinButton, LayoutArithmetic)
{
    // Vertical, height 25: the upper button takes 25 / 2 = 12 rows, and the lower one starts a row
    // earlier, at 11, and runs 14 rows to the bottom, so the two share one row. Horizontal pairs
    // put down on the left at 0 and up on the right at 11.
    const LayoutCase cases[] = {
        {spVertical, 10, 25, QRect(0, 0, 15, 12), QRect(0, 11, 15, 14), 15},
        {spVertical, 17, 20, QRect(0, 0, 17, 10), QRect(0, 9, 17, 11), 17},
        {spHorizontal, 15, 25, QRect(11, 0, 10, 25), QRect(0, 0, 10, 25), 20},
        {spHorizontal, 21, 18, QRect(11, 0, 10, 18), QRect(0, 0, 10, 18), 21},
    };
    for (const LayoutCase& c : cases) {
        TPsgSpinButton spin;
        // The direction comes before the bounds because the minimum width depends on it.
        spin.SetDirection(c.direction);
        spin.SetBounds(0, 0, c.width, c.height);
        EXPECT_EQ(spin.width(), c.laidOutWidth);
        EXPECT_EQ(spin.UpButton->geometry(), c.up) << c.width << "x" << c.height;
        EXPECT_EQ(spin.DownButton->geometry(), c.down) << c.width << "x" << c.height;
        // A plain resize of a shown control keeps the same rule.
        spin.show();
        spin.resize(c.width, c.height);
        EXPECT_EQ(spin.width(), c.laidOutWidth);
    }
    TPsgSpinButton spin;
    spin.SetDirection(spHorizontal);
    EXPECT_EQ(spin.UpButton->ButtonDirection, bdRight);
    EXPECT_EQ(spin.DownButton->ButtonDirection, bdLeft);
}

// A spin button beside a focusable control, counting its steps.
class SpinButtonFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 60);
        edit = new QLineEdit(&window);
        other = new QLineEdit(&window);
        other->move(0, 30);
        spin = new TPsgSpinButton(&window);
        spin->SetBounds(150, 0, 15, 25);
        spin->SetFocusControl(edit);
        spin->OnUpClick = [this](QObject*) { ++ups; };
        spin->OnDownClick = [this](QObject*) { ++downs; };
        testsupport::ShowAndWait(&window);
        window.activateWindow();
        // Focus starts on a third control, so a press that hands it to the edit can be told from
        // one that leaves it alone.
        other->setFocus();
    }
    QWidget window;
    QLineEdit* edit;
    QLineEdit* other;
    TPsgSpinButton* spin;
    int ups = 0, downs = 0;
};

TEST_F(SpinButtonFixture, HeldArrowRepeatsAfter400ThenEvery100)
{
    TProTimerSpeedButton* up = spin->UpButton;
    // The timer does not exist until the first press creates it.
    EXPECT_EQ(up->RepeatTimer(), nullptr);
    testsupport::Press(up, QPoint(3, 3));
    ASSERT_NE(up->RepeatTimer(), nullptr);
    EXPECT_TRUE(up->RepeatTimer()->isActive());
    EXPECT_EQ(up->RepeatTimer()->interval(), 400);
    EXPECT_EQ(ups, 0);
    // The timer's ticks, stepped by hand: 400 ms, then every 100 ms up to one second.
    for (int tick = 0; tick < 7; ++tick)
        up->TimerExpired();
    EXPECT_EQ(up->RepeatTimer()->interval(), 100);
    // Seven ticks fill one second: 400 ms plus six times 100 ms. The press itself steps nothing,
    // so each tick accounts for one step.
    EXPECT_EQ(ups, 7);
    testsupport::Release(up, QPoint(3, 3)); // the button's own click on release over it
    EXPECT_EQ(ups, 8);
    EXPECT_FALSE(up->RepeatTimer()->isActive());
    up->TimerExpired(); // a late tick after release clicks nothing
    EXPECT_EQ(ups, 8);
    EXPECT_EQ(downs, 0);
    EXPECT_TRUE(edit->hasFocus()); // the press handed the focus to FocusControl
}

TEST_F(SpinButtonFixture, RightButtonAndKeysAndFocusRules)
{
    spin->SetTabStop(true);
    testsupport::Press(spin->DownButton, QPoint(3, 3), Qt::RightButton);
    testsupport::Release(spin->DownButton, QPoint(3, 3), Qt::RightButton);
    // A right click neither steps, nor moves the focused arrow, nor takes the keyboard focus.
    EXPECT_EQ(spin->FocusedButton, spin->UpButton);
    EXPECT_TRUE(other->hasFocus());

    testsupport::Key(spin, QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(spin->FocusedButton, spin->DownButton);
    // Space repeats whichever arrow is focused, here the lower one that the Down key has just
    // selected.
    testsupport::Key(spin, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(downs, 2);
    testsupport::Key(spin, QEvent::KeyPress, Qt::Key_Left); // no step, whatever the direction
    EXPECT_EQ(ups + downs, 2);

    spin->SetTabStop(false);
    testsupport::Key(spin, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(spin->FocusedButton, spin->DownButton); // without TabStop it stays

    delete edit; // the focus control goes away; the arrows keep working
    // The pair must forget a deleted focus control; a kept pointer would be used by the next
    // press.
    EXPECT_EQ(spin->FocusControl(), nullptr);
    testsupport::Press(spin->UpButton, QPoint(3, 3));
    testsupport::Release(spin->UpButton, QPoint(3, 3));
    EXPECT_EQ(ups, 2);
    EXPECT_TRUE(other->hasFocus());
}

TEST(SpinButton, DefaultGlyphsAndCounts)
{
    TPsgSpinButton spin;
    EXPECT_FALSE(spin.UpGlyph().isNull());
    EXPECT_EQ(spin.UpGlyph(), SpinGlyph("psgspinup")); // looked up by name, any case
    EXPECT_NE(spin.UpGlyph(), spin.DownGlyph());
    spin.SetUpNumGlyphs(2);
    spin.SetDownNumGlyphs(3);
    // Clearing the glyph also puts its count back to 1, which shows only because 3 was set first.
    spin.SetDownGlyph(nullptr);
    EXPECT_EQ(spin.UpNumGlyphs(), 2);
    EXPECT_EQ(spin.DownNumGlyphs(), 1);
    QImage own(14, 7, QImage::Format_ARGB32);
    own.fill(Qt::red);
    spin.SetUpGlyph(&own);
    EXPECT_EQ(spin.UpGlyph(), own);
}

// ---- The spin edit widget

class SpinEditFixture : public SpinValues {
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, so it must call it, and first: the edit then
        // builds its text under the pinned separators and clock.
        SpinValues::SetUp();
        window.resize(300, 80);
        edit = new TPsgSpinEdit(&window);
        edit->setGeometry(10, 10, 120, 24);
        next = new QLineEdit(&window);
        next->setGeometry(10, 40, 120, 24);
        testsupport::ShowAndWait(&window);
        window.activateWindow();
        edit->setFocus();
    }
    // Sends one key press per character with key code 0, so the edit has only the text to judge,
    // and a refused character does not hold up the ones after it.
    void Type(const QString& text)
    {
        for (QChar c : text)
            testsupport::Key(edit, QEvent::KeyPress, 0, QString(c));
    }
    QWidget window;
    TPsgSpinEdit* edit;
    QLineEdit* next;
};

TEST_F(SpinEditFixture, NewEditAndKindSwitch)
{
    EXPECT_EQ(edit->text(), "0");
    edit->SetSpinType(sptDate);
    EXPECT_EQ(edit->text(), "03/14/2026"); // "0" reads as now
    edit->SetSpinType(sptTime);
    EXPECT_EQ(edit->text(), "00:00:00"); // a date text is no time
    edit->SetSpinType(sptNormal);
    // "00:00:00" is no integer, so the value falls back to the minimum, still 0 here.
    EXPECT_EQ(edit->Value(), 0);
    edit->SetMinValue(5);
    edit->SetMaxValue(5);
    // Equal limits switch clamping off, so 1000 stays although both limits are 5.
    edit->SetValue(1000);
    EXPECT_EQ(edit->text(), "1000");
}

TEST_F(SpinEditFixture, KeysStepAndFilter)
{
    edit->setText("41");
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "42");
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_Down);
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "40");

    edit->SetSpinType(sptFloat);
    edit->SetPrecision(2);
    edit->SetFloatValue(1.25);
    edit->setCursorPosition(4);
    // The beep counter is global and may not start at 0, so the test compares differences.
    const int beeps = platform::MessageBeepCount();
    Type("5");
    EXPECT_EQ(edit->text(), "1.25");
    EXPECT_EQ(platform::MessageBeepCount(), beeps + 1);
    edit->setCursorPosition(1);
    Type("5");
    EXPECT_EQ(edit->text(), "15.25");
    edit->setText("12");
    edit->setCursorPosition(2);
    Type(",");
    EXPECT_EQ(edit->text(), "12."); // the thousand separator types the decimal one
    Type("x");
    EXPECT_EQ(edit->text(), "12.");
    // One beep more, for the "x"; the translated comma was accepted silently.
    EXPECT_EQ(platform::MessageBeepCount(), beeps + 2);

    edit->setReadOnly(true);
    // A step on a read-only edit is refused with a beep.
    edit->UpClick(edit);
    EXPECT_EQ(platform::MessageBeepCount(), beeps + 3);
}

TEST_F(SpinEditFixture, InputMethodTextPassesTheKeyRules)
{
    edit->setText("");
    const int beeps = platform::MessageBeepCount();
    QInputMethodEvent commit;
    // Committed text is filtered character by character. The letter and the full-width 2 are both
    // dropped, each with a beep; only the ASCII digits 1 and 3 stay.
    commit.setCommitString(QString::fromUtf8("1a２3"));
    QApplication::sendEvent(edit, &commit);
    EXPECT_EQ(edit->text(), "13");
    EXPECT_EQ(platform::MessageBeepCount(), beeps + 2);
}

TEST_F(SpinEditFixture, EditorDisabledBlocksTypingButNotArrows)
{
    QApplication::clipboard()->setText("77");
    edit->setText("12");
    edit->SetEditorEnabled(false);
    edit->setCursorPosition(2);
    const int beeps = platform::MessageBeepCount();
    Type("3");
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_Backspace, "\b");
    EXPECT_EQ(platform::MessageBeepCount(), beeps + 2);
    // With the caret at the start, Delete has a character to remove, so unchanged text proves it
    // was blocked.
    edit->setCursorPosition(0);
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_Delete);
    edit->PasteFromClipboard();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(edit, &paste);
    edit->selectAll();
    edit->CutToClipboard();
    EXPECT_EQ(edit->text(), "12");
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "13");
    // A step leaves the new number fully selected.
    EXPECT_EQ(edit->selectedText(), "13");
}

TEST_F(SpinEditFixture, ReturnIsTabAndClampOnExit)
{
    edit->ReturnIsTab = true;
    edit->setText("500");
    testsupport::Key(edit, QEvent::KeyPress, Qt::Key_Return, "\r");
    ASSERT_TRUE(testsupport::WaitUntil([this] { return next->hasFocus(); }));
    EXPECT_EQ(edit->text(), "100"); // leaving clamps into MinValue..MaxValue

    // The edit needs the focus again, since the clamp runs when focus leaves it.
    edit->setFocus();
    edit->SetSpinType(sptDate);
    edit->SetMinDateValue(platform::EncodeDate(2026, 1, 1));
    edit->SetMaxDateValue(platform::EncodeDate(2026, 12, 31));
    // Read month first, this is July 4, 2031, past the upper limit, so leaving the edit gives the
    // last day of 2026.
    edit->setText("07/04/2031");
    next->setFocus();
    EXPECT_EQ(edit->text(), "12/31/2026");
}

TEST_F(SpinEditFixture, GeometryKeepsTheButtonRight)
{
    edit->resize(120, 5);
    EXPECT_EQ(edit->height(), edit->GetMinHeight());
    edit->resize(120, 30);
    TPsgSpinButton* button = edit->Button();
    EXPECT_EQ(button->width(), 15);
    // QRect's right() is the last column inside, so columns run 0 to 119: the frame takes 118 and
    // 119, 117 stays clear and the button ends at 116.
    EXPECT_EQ(button->geometry().right(), 120 - 3 - 1); // inside the frame, one pixel clear
    // Here 116 is the width inside the 2-pixel frame on both sides; less the 15-pixel button and a
    // gap of 2, the text ends at 99.
    EXPECT_EQ(edit->EditRect().Right, 116 - 15 - 2);
}

} // namespace
