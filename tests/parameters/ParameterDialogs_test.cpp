/*
 * Drives the parameter dialogs as live widgets and checks what they accept, refuse and leave
 * selected. The fixture publishes a settings object with the English texts through the global
 * LogoForm before a test builds its form, and a scripted dialog service keeps a list of the
 * dialogs shown, from which the tests read refusals back. Input Value is covered twice: a table
 * calls its range check directly, and a second fixture sends it key events and clicks. The
 * remaining tests click through the choice and progress dialogs, counting closes by the QDialog
 * finished signal.
 */
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "parameters/Inputvalue.h"
#include "parameters/Progress.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selfileformat.h"
#include "parameters/Selgroupload.h"
#include "parameters/Selparaprint.h"
#include "parameters/Selparasource.h"
#include "platform/DialogService.h"
#include "support/EventLoop.h"
#include "support/Mouse.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using testsupport::Key;
using testsupport::Press;
using testsupport::Release;

namespace {

// A settings object with the English messages, so the refusals show their real texts.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = std::make_unique<TLogoForm>();
        StoreEnglishDefaults(*logo);
        // LogoForm only borrows the object that logo owns. It has to be set before a test
        // constructs a form, which is why the forms are built in the tests or after this SetUp.
        LogoForm = logo.get();
    }
    // The fixture's members are destroyed after TearDown, so the global is cleared first and never
    // points at a deleted object.
    void TearDown() override { LogoForm = nullptr; }

    // A full click near the top left corner of the widget. The point is fixed, so the widget must
    // be larger than 5 by 5 pixels for the click to land on it.
    static void Click(QWidget* w)
    {
        Press(w, {5, 5});
        Release(w, {5, 5});
    }
    // Looks the expected text up by its number in the English table, so that rewording a message
    // does not mean editing the tests.
    static QString Msg(int index) { return EnglishDesignTexts().MsgStr[index]; }

    std::unique_ptr<TLogoForm> logo;
    // Declared after logo and therefore destroyed before it.
    ScriptedDialogs script;
};

// Counts how often a dialog closed while it lives.
struct Closes {
    int count = 0;
    QMetaObject::Connection connection;
    // The dialog is also the context object, so the connection ends by itself if the dialog goes
    // first. The destructor covers the other order, where the lambda would be left with a dangling
    // this.
    explicit Closes(QDialog* d)
        : connection(QObject::connect(d, &QDialog::finished, d, [this] { ++count; }))
    {
    }
    ~Closes() { QObject::disconnect(connection); }
    // A copy would not be counted, since the lambda holds the address of the original, and its
    // destructor would cut the original's connection.
    Closes(const Closes&) = delete;
    Closes& operator=(const Closes&) = delete;
};

// ---- Input Value: the range check ----

enum class Outcome { Accepted, Empty, NotANumber, TooSmall, TooLarge };

struct RangeCase {
    const char* name;
    int decimals;
    const char* sep;
    // Limits in units of the last decimal place: with decimals 1, a max of 600 stands for 60.0,
    // and with decimals 2, a min of -32768 stands for -327.68.
    qint32 min, max;
    const char* input;
    Outcome outcome;
    const char* shown; // the edit text afterwards
};

// A refusal puts this text back whatever the limits of the case are, so it also appears with
// limits such as -100 to -10 that it would not pass itself.
const char* const kOld = "50.0";

// Some rows sit right on an edge. "59.99" becomes "59.9" because the extra digit is cut, not
// rounded, which would give "60.0". "-327.69" is -32769 in units, one below the limit.
// "4294967896" is 2^32 + 600, so arithmetic that wraps at 32 bits would see the allowed 600 and
// accept it.
const RangeCase kRangeCases[] = {
    {"in range, fraction zeros added", 1, ".", 0, 600, "60", Outcome::Accepted, "60.0"},
    {"upper limit inclusive", 1, ".", 0, 600, "60.0", Outcome::Accepted, "60.0"},
    {"lower limit inclusive", 1, ".", 0, 600, "0", Outcome::Accepted, "0.0"},
    {"one step above the limit", 1, ".", 0, 600, "60.1", Outcome::TooLarge, kOld},
    {"extra fraction digits dropped", 1, ".", 0, 600, "59.99", Outcome::Accepted, "59.9"},
    {"leading zeros normalised", 1, ".", 0, 600, "060", Outcome::Accepted, "60.0"},
    {"fraction only", 1, ".", 0, 600, ".5", Outcome::Accepted, "0.5"},
    {"empty", 1, ".", 0, 600, "", Outcome::Empty, kOld},
    {"letters", 1, ".", 0, 600, "abc", Outcome::NotANumber, kOld},
    {"sign alone is no zero", 1, ".", 0, 600, "-", Outcome::NotANumber, kOld},
    {"separator alone is no zero", 1, ".", 0, 600, ".", Outcome::NotANumber, kOld},
    {"two separators", 1, ".", 0, 600, "1.2.3", Outcome::NotANumber, kOld},
    {"other separator", 1, ".", 0, 600, "60,5", Outcome::NotANumber, kOld},
    {"negative below zero limit", 1, ".", 0, 600, "-0.1", Outcome::TooSmall, kOld},
    {"comma separator accepted", 1, ",", 0, 600, "59,5", Outcome::Accepted, "59,5"},
    {"comma separator, point refused", 1, ",", 0, 600, "60.5", Outcome::NotANumber, kOld},
    {"negative limits: upper", 0, ".", -100, -10, "-10", Outcome::Accepted, "-10"},
    {"negative limits: lower", 0, ".", -100, -10, "-100", Outcome::Accepted, "-100"},
    {"negative limits: above", 0, ".", -100, -10, "-9", Outcome::TooLarge, kOld},
    {"negative limits: below", 0, ".", -100, -10, "-101", Outcome::TooSmall, kOld},
    {"signed register, small fraction", 2, ".", -32768, 32767, "-0.05", Outcome::Accepted,
     "-0.05"},
    {"signed register, below", 2, ".", -32768, 32767, "-327.69", Outcome::TooSmall, kOld},
    {"huge positive", 1, ".", 0, 600, "99999999999999999999999", Outcome::TooLarge, kOld},
    {"huge negative", 1, ".", 0, 600, "-99999999999999999999999", Outcome::TooSmall, kOld},
    {"wraps to an allowed value in 32 bits", 0, ".", 0, 600, "4294967896", Outcome::TooLarge,
     kOld},
    {"32-bit maximum", 0, ".", INT32_MIN, INT32_MAX, "2147483647", Outcome::Accepted,
     "2147483647"},
    {"32-bit maximum + 1", 0, ".", INT32_MIN, INT32_MAX, "2147483648", Outcome::TooLarge, kOld},
    {"32-bit minimum", 0, ".", INT32_MIN, INT32_MAX, "-2147483648", Outcome::Accepted,
     "-2147483648"},
    {"32-bit minimum - 1", 0, ".", INT32_MIN, INT32_MAX, "-2147483649", Outcome::TooSmall, kOld},
};

// DialogTest already derives from testing::Test, so the parameter comes from WithParamInterface
// alone; TestWithParam would bring in a second Test base.
class InputValueRange : public DialogTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(InputValueRange, ChecksTheTypedValue)
{
    const RangeCase& c = GetParam();
    logo->DecimalSep = QString::fromLatin1(c.sep);
    TInputValueForm form;
    Closes closes(&form);
    form.Decimals = quint8(c.decimals);
    form.MinValue = c.min;
    form.MaxValue = c.max;
    form.OldText = QString::fromLatin1(kOld);
    // Cleared before the check, so that a 1 afterwards can only come from the check itself.
    form.Accepted = 0;
    form.InputEdit->setText(QString::fromLatin1(c.input));

    // Called directly instead of through Enter, because the edit box filters keys: inputs such as
    // "abc" could not be typed but still have to be refused by the check.
    form.CheckInputValue();

    EXPECT_EQ(form.InputEdit->text(), QString::fromLatin1(c.shown));
    const auto& shown = DialogService::Shown();
    if (c.outcome == Outcome::Accepted) {
        EXPECT_EQ(form.Accepted, 1);
        EXPECT_EQ(closes.count, 1);
        EXPECT_TRUE(shown.empty());
        return;
    }
    EXPECT_EQ(form.Accepted, 0);
    EXPECT_EQ(closes.count, 0);
    // Fatal on purpose: the lines below index shown[0]. Exactly one message also rules out a
    // second complaint about the same input.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, MsgDlgType::mtError);
    // An empty input and one that is no number share message 22. They differ in the caption, and
    // for the empty one the selection is left unchecked.
    struct Expected { int msg; const char* caption; bool selectsAll; };
    const Expected expected = c.outcome == Outcome::Empty        ? Expected{22, "Error", false}
                            : c.outcome == Outcome::NotANumber   ? Expected{22, "Error Message", true}
                            : c.outcome == Outcome::TooSmall     ? Expected{27, "Error", true}
                                                                 : Expected{28, "Error", true};
    EXPECT_EQ(shown[0].text, Msg(expected.msg));
    EXPECT_EQ(shown[0].caption, QString::fromLatin1(expected.caption));
    if (expected.selectsAll) {
        // The selected text equals the old text, which shows two things at once: the old value is
        // back, and all of it is selected so the next key replaces it.
        EXPECT_EQ(form.InputEdit->selectedText(), QString::fromLatin1(kOld));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InputValueRange, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so "32-bit maximum + 1" becomes "32_bit_maximum___1".
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// ---- Input Value: keys, the list and the OK path ----

class InputValueKeys : public DialogTest {
protected:
    void SetUp() override
    {
        // This override replaces the base version, so it has to call it, and before the form is
        // built.
        DialogTest::SetUp();
        form = std::make_unique<TInputValueForm>();
        form->Decimals = 1;
        // With one decimal the limits are -10.0 and 60.0.
        form->MinValue = -100;
        form->MaxValue = 600;
        form->OldText = QStringLiteral("50.0");
        // The key tests compare the whole edit text, so typing must start from an empty box.
        form->InputEdit->clear();
    }
    // Sends one key press per character. Qt's codes for letter keys are those of the capitals,
    // hence toUpper; a backspace is sent as its key code without text, as it inserts nothing.
    void Type(QWidget* w, const QString& keys)
    {
        for (QChar ch : keys) {
            const int key = ch == u'\b' ? int(Qt::Key_Backspace) : int(ch.toUpper().unicode());
            Key(w, QEvent::KeyPress, key, ch == u'\b' ? QString() : QString(ch));
        }
    }
    std::unique_ptr<TInputValueForm> form;
};

TEST_F(InputValueKeys, OnlySignSeparatorsDigitsAndBackspaceReachTheEditBox)
{
    // The letters, the blank and the plus sign are dropped, which leaves "-12.3,9", and the
    // backspace then removes the 9. Both separators pass the key filter whatever the settings say;
    // refusing the wrong one is the job of the range check.
    Type(form->InputEdit, QStringLiteral("a-1b2 .x3,+e9\b"));
    EXPECT_EQ(form->InputEdit->text(), QStringLiteral("-12.3,"));
}

TEST_F(InputValueKeys, EnterRunsTheCheckAndIsNotTyped)
{
    Closes closes(form.get());
    Type(form->InputEdit, QStringLiteral("-5"));
    // The event carries "\r" as its text, so an Enter that was passed on to the edit box as well
    // would show up in the compared text.
    Key(form->InputEdit, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(form->Accepted, 1);
    EXPECT_EQ(form->InputEdit->text(), QStringLiteral("-5.0"));
    EXPECT_EQ(closes.count, 1);
}

TEST_F(InputValueKeys, OkTakesTheListTextWhenTheListIsShown)
{
    Closes closes(form.get());
    form->InputComboBox->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    form->InputComboBox->setCurrentIndex(2);
    // Differs from the list's "2", so the "2.0" below can only have come from the list.
    form->InputEdit->setText(QStringLiteral("9"));
    form->InputComboBox->show();
    Click(form->OKTransparentButton);
    EXPECT_EQ(form->Accepted, 1);
    EXPECT_EQ(form->InputEdit->text(), QStringLiteral("2.0"));
    EXPECT_EQ(closes.count, 1);
}

// Nothing here hides the list: the test relies on it being hidden in a new form.
TEST_F(InputValueKeys, OkTakesTheEditTextWhenTheListIsHidden)
{
    form->InputComboBox->addItems({QStringLiteral("2")});
    form->InputEdit->setText(QStringLiteral("7"));
    Click(form->OKTransparentButton);
    EXPECT_EQ(form->InputEdit->text(), QStringLiteral("7.0"));
}

TEST_F(InputValueKeys, EnterInTheListTakesItsText)
{
    form->InputComboBox->addItems({QStringLiteral("3")});
    form->InputComboBox->show();
    Key(form->InputComboBox, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(form->Accepted, 1);
    EXPECT_EQ(form->InputEdit->text(), QStringLiteral("3.0"));
}

TEST_F(InputValueKeys, ARefusedListTextIsNotReportedAsTaken)
{
    // "5" is 50 units against a maximum of 10, so it is refused as too large with message 28. The
    // old text "50.0" returns even though it lies above the lowered limit too.
    form->MaxValue = 10; // 1.0
    form->InputComboBox->addItems({QStringLiteral("5")});
    form->InputComboBox->show();
    Key(form->InputComboBox, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(form->Accepted, 0);
    EXPECT_EQ(form->InputEdit->text(), QStringLiteral("50.0"));
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, Msg(28));
}

TEST_F(InputValueKeys, ShowingSelectsTheWholeText)
{
    form->InputEdit->setText(QStringLiteral("12.5"));
    // Drops any selection first, so the one checked below must come from showing the window.
    form->InputEdit->deselect();
    ASSERT_TRUE(testsupport::ShowAndWait(form.get()));
    EXPECT_EQ(form->InputEdit->selectedText(), QStringLiteral("12.5"));
    form->hide();
}

// Escape leaves the window with nothing taken, whatever was typed; the keys reach the window as
// the window system delivers them.
TEST_F(InputValueKeys, EscapeLeavesWithoutTaking)
{
    // The lambda runs while the dialog is open. Keys sent to a window handle end up in the focus
    // widget, so the window must be active and the edit box focused before the first key. A failed
    // ASSERT here leaves only the lambda, not the test.
    DialogService::QueueShownModal(60000, [this](QDialog* shown) {
        ASSERT_TRUE(testsupport::WaitUntil([shown] { return shown->isActiveWindow(); }, 10000));
        form->InputEdit->setFocus();
        QTest::keyClick(shown->windowHandle(), Qt::Key_7);
        EXPECT_EQ(form->InputEdit->text(), QStringLiteral("7"));
        QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
    });
    form->Accepted = 0;
    DialogService::ShowModal(form.get());
    // Guards the back() calls below, which need at least one entry.
    ASSERT_FALSE(DialogService::Shown().empty());
    EXPECT_FALSE(DialogService::Shown().back().deadlinePassed) << "Escape closes the window";
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Accepted, 0);
    EXPECT_TRUE(DialogService::Shown().size() == 1) << "no refusal is shown";
}

// ---- Choice dialogs ----

TEST_F(DialogTest, FileFormatLedsAreExclusive)
{
    TSelFileFormatForm form;
    const std::vector<TGaLED*> leds = {form.TxtGaLED, form.CsvGaLED, form.ExcelGaLED};
    EXPECT_TRUE(form.TxtGaLED->Checked());
    // Each click, including a second click on the lit one, leaves exactly that one lit.
    for (TGaLED* clicked : {form.CsvGaLED, form.CsvGaLED, form.ExcelGaLED, form.TxtGaLED,
                            form.TxtGaLED}) {
        Click(clicked);
        // Looks at all three lamps after each click, which catches both a second lamp left on and
        // a repeated click that switches the lit one off.
        for (TGaLED* led : leds)
            EXPECT_EQ(led->Checked(), led == clicked) << led->Caption().toStdString();
    }
}

TEST_F(DialogTest, ParameterSourceLedsAreExclusive)
{
    TSelParaSourceForm form;
    EXPECT_TRUE(form.DriveGaLED->Checked());
    EXPECT_FALSE(form.FileGaLED->Checked());
    // FileGaLED is clicked twice in a row, so a lamp that toggled instead of staying lit would
    // fail.
    for (TGaLED* clicked : {form.FileGaLED, form.FileGaLED, form.DriveGaLED}) {
        Click(clicked);
        EXPECT_EQ(form.DriveGaLED->Checked(), clicked == form.DriveGaLED);
        EXPECT_EQ(form.FileGaLED->Checked(), clicked == form.FileGaLED);
    }
}

TEST_F(DialogTest, SelectAllThenCancelAllLeavesNothingTicked)
{
    TSelGroupLoadForm form;
    for (const char* group : {"00 Drive", "01 Basic", "02 Digital"})
        form.GrpNameCheckListBox->addItem(QString::fromLatin1(group));
    auto ticked = [&form] {
        int n = 0;
        for (int i = 0; i < form.GrpNameCheckListBox->count(); ++i)
            n += form.GrpNameCheckListBox->item(i)->checkState() == Qt::Checked;
        return n;
    };
    // A line added as plain text shows its check box.
    EXPECT_TRUE(form.GrpNameCheckListBox->item(0)->data(Qt::CheckStateRole).isValid());
    // Adding lines ticks none of them, so the three ticks below are the work of the button.
    EXPECT_EQ(ticked(), 0);
    Click(form.SelAllTransparentButton);
    EXPECT_EQ(ticked(), 3);
    Click(form.CancelAllTransparentButton);
    EXPECT_EQ(ticked(), 0);
}

TEST_F(DialogTest, EveryButtonClosesItsDialog)
{
    TSelParaSourceForm source;
    TSelFileFormatForm format;
    TSelCompKindForm compare;
    TSelParaPrintForm print;
    TSelGroupLoadForm groups;
    const std::vector<std::pair<QDialog*, TTransparentButton*>> buttons = {
        {&source, source.OKTransparentButton},   {&format, format.OKTransparentButton},
        {&compare, compare.OKTransparentButton}, {&print, print.OKTransparentButton},
        {&groups, groups.OKTransparentButton},   {&groups, groups.CancelTransparentButton},
    };
    for (const auto& [dialog, button] : buttons) {
        // Made anew for each button, so the count starts at zero for the group dialog's second
        // turn with Cancel.
        Closes closes(dialog);
        Click(button);
        EXPECT_EQ(closes.count, 1) << button->objectName().toStdString();
    }
}

TEST_F(DialogTest, ChoiceDialogsOpenAtTheirSizesWithTheChoiceFirstInTheTabOrder)
{
    TSelParaSourceForm source;
    TSelFileFormatForm format;
    TSelCompKindForm compare;
    TSelParaPrintForm print;
    TSelGroupLoadForm groups;
    struct Case { QDialog* dialog; QWidget* choice; QWidget* firstButton; QSize size; };
    const Case cases[] = {
        {&source, source.DriveGaLED, source.OKTransparentButton, {320, 150}},
        {&format, format.TxtGaLED, format.OKTransparentButton, {320, 170}},
        {&compare, compare.ParameterComboBox, compare.OKTransparentButton, {320, 130}},
        {&print, print.ParameterComboBox, print.OKTransparentButton, {320, 130}},
        {&groups, groups.GrpNameCheckListBox, groups.SelAllTransparentButton, {320, 324}},
    };
    for (const Case& c : cases) {
        const std::string name = c.dialog->objectName().toStdString();
        EXPECT_EQ(c.dialog->size(), c.size) << name;
        c.dialog->layout()->activate(); // places the controls as a show would
        // The controls sit inside the window, below the banner, the buttons right of the choice.
        const QRect inside(QPoint(0, 44), c.size - QSize(0, 44));
        // The checked area starts 44 pixels down and is that much shorter: for a 320 by 150 dialog
        // it is 320 by 106.
        EXPECT_TRUE(inside.contains(c.choice->geometry())) << name;
        EXPECT_TRUE(inside.contains(c.firstButton->geometry())) << name;
        EXPECT_GE(c.firstButton->x(), c.choice->geometry().right()) << name;
        QWidget* next = c.choice->nextInFocusChain();
        // A compound control such as a combo box may have its inner widgets in the focus chain.
        // Only direct children of the dialog count as the next stop.
        while (next != nullptr && next->parentWidget() != c.dialog)
            next = next->nextInFocusChain(); // past the choice's own inner widgets
        // In the two lamp dialogs each lamp is a tab stop of its own, so the second lamp follows
        // the first; in the others the first button follows the choice directly.
        EXPECT_EQ(next, c.choice == source.DriveGaLED   ? source.FileGaLED
                        : c.choice == format.TxtGaLED   ? format.CsvGaLED
                                                        : c.firstButton)
            << name;
    }
}

TEST_F(DialogTest, TheChoicesStayBetweenUses)
{
    TSelFileFormatForm form;
    // Closing with OK does not reset the lamps, so a caller can read the choice after the dialog
    // has finished.
    Click(form.CsvGaLED);
    Click(form.OKTransparentButton);
    EXPECT_TRUE(form.CsvGaLED->Checked());
    EXPECT_FALSE(form.TxtGaLED->Checked());
}

// ---- Progress ----

TEST_F(DialogTest, ProgressCancelSetsTheTagAndItStays)
{
    TProgressForm form;
    Closes closes(&form);
    EXPECT_EQ(form.CancelTransparentButton->Tag, 0);
    Click(form.CancelTransparentButton);
    EXPECT_EQ(form.CancelTransparentButton->Tag, 1);
    EXPECT_EQ(closes.count, 0); // Cancel only asks; the command closes the window
    Click(form.CancelTransparentButton);
    ASSERT_TRUE(testsupport::ShowAndWait(&form));
    form.close();
    // Neither showing nor closing the window clears the tag, so whoever uses the same window again
    // has to set it back to 0 first.
    EXPECT_EQ(form.CancelTransparentButton->Tag, 1);
}

} // namespace
