// Value entry in the wizard, headless with the dialog service answering: the key filter (Tab and
// the other keys that are no typed character pass), Enter with decimals, the range check against
// the slot's own limits (on leaving and on Enter), values that do not fit the register, the S1.7
// pole count checked like the others, a project's values edited before any read, list picks from
// code storing nothing, and a project's list texts checked before anything is loaded.
#include "support/ProgramWindows.h"
#include "quicksetup/Quicksetup.h"
#include "platform/DialogService.h"

#include "support/Mouse.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using platform::DialogService;

namespace {

class QuickSetupEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<QuickSetupForm>();
        DialogService::BeginScript();
        MainForm->AddressInfo.DriveSeries = 4;
        w().Initial();
    }
    void TearDown() override
    {
        DialogService::EndScript();
        testsupport::DestroyWindows();
    }
    TQuickSetupForm& w() { return *QuickSetupForm; }
    // A slot as a read from the drive leaves it.
    void Read(int slot, qint32 value, qint32 low, qint32 high, quint8 decimals, bool isSigned = false)
    {
        w().SlotValues[slot] = value;
        w().SlotLows[slot] = low;
        w().SlotHighs[slot] = high;
        w().SlotDecimals[slot] = decimals;
        w().SlotLimitsKnown[slot] = true;
        w().SlotReadFromDrive[slot] = true;
        w().SlotSigned[slot] = isSigned;
        w().SlotEdits[slot] ? w().SlotEdits[slot]->setText(w().ValueText(slot, value)) : void();
    }
    QStringList Messages()
    {
        QStringList out;
        for (const auto& s : DialogService::Shown())
            out << s.caption + QLatin1Char('|') + s.text;
        return out;
    }
    // What the user's typing leaves: the text, marked as edited.
    void Type(int slot, const QString& text)
    {
        w().SlotEdits[slot]->setText(text);
        w().SlotEdits[slot]->setModified(true);
    }
    static void SendKey(QWidget* to, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(to, &release);
    }
    std::unique_ptr<TLogoForm> logo;
};

TEST_F(QuickSetupEntry, KeyFilterPassesOnlyNumberKeys)
{
    for (QChar c : QStringLiteral("0123456789-.,"))
        EXPECT_TRUE(w().ProcessLabeledEditKeyPress(8, c)) << c.toLatin1();
    EXPECT_TRUE(w().ProcessLabeledEditKeyPress(8, QChar(8)));
    for (QChar c : QStringLiteral("aZ +e"))
        EXPECT_FALSE(w().ProcessLabeledEditKeyPress(8, c)) << c.toLatin1();
}

TEST_F(QuickSetupEntry, EnterAndExitCheckAgainstTheSlotsOwnLimits)
{
    const QString illegal = QStringLiteral("Error|Value is not Legal !! Please check it ...");
    const QString small = QStringLiteral("Error|Value is too small !! Please check it ...");
    const QString large = QStringLiteral("Error|Value is too large !! Please check it ...");
    struct Case {
        int slot;
        const char* typed;
        bool enter;
        qint32 stored;
        const char* shown;
        QString message;
    };
    const Case cases[] = {
        {11, "12.5", true, 1250, "12.5", {}},        // S2.4, 2 decimals
        {11, "12,5", true, 1250, "12,5", {}},        // either separator
        {11, "60.01", true, 1000, "10.00", large},   // above S2.4's own upper limit 50.00
        {11, "60.01", false, 1000, "10.00", large},
        {20, "0.5", false, 100, "10.0", small},      // S2.13 against its own lower limit 1.0
        {20, "2.0", false, 20, "2.0", {}},
        {11, "1.234", true, 1000, "10.00", illegal}, // more decimals than the slot has
        {11, "abc", false, 1000, "10.00", illegal},
    };
    for (const Case& c : cases) {
        DialogService::EndScript();
        DialogService::BeginScript();
        Read(11, 1000, 0, 5000, 2);   // S2.4: 0.00 .. 50.00
        Read(20, 100, 10, 6000, 1);   // S2.13: 1.0 .. 600.0
        Type(c.slot, QString::fromLatin1(c.typed));
        if (c.enter)
            w().ProcessLabeledEditKeyPress(c.slot, QLatin1Char('\r'));
        else
            w().LabeledEditExit(c.slot);
        EXPECT_EQ(w().SlotValues[c.slot], c.stored) << c.typed;
        EXPECT_EQ(w().SlotEdits[c.slot]->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList {c.message})
            << c.typed;
    }
}

TEST_F(QuickSetupEntry, ValuesThatDoNotFitTheRegisterAreRefused)
{
    // Limits never read (a file source): only the register's own range applies.
    w().SlotValues[8] = 5;
    w().SlotDecimals[8] = 0;
    Type(8, QStringLiteral("65536"));
    w().LabeledEditExit(8);
    EXPECT_EQ(w().SlotValues[8], 5);
    Type(8, QStringLiteral("65535"));
    w().LabeledEditExit(8);
    EXPECT_EQ(w().SlotValues[8], 65535);
    // A signed slot of series 4: -1 is legal and is written as FFFF.
    Read(9, -1, -32768, 32767, 0, true);
    Type(9, QStringLiteral("-32769"));
    w().LabeledEditExit(9);
    EXPECT_EQ(w().SlotValues[9], -1);
    EXPECT_EQ(w().SlotEdits[9]->text(), QStringLiteral("-1"));
    EXPECT_EQ(Messages().size(), 2);
}

// The pole count is checked like every other edit, on leaving and on Enter, against the drive's
// limits; a refused entry puts back the value from before it and nothing is cut to 16 bits.
TEST_F(QuickSetupEntry, PoleCountIsCheckedAgainstTheDrivesLimitsAndNeverCut)
{
    const QString large = QStringLiteral("Error|Value is too large !! Please check it ...");
    const QString illegal = QStringLiteral("Error|Value is not Legal !! Please check it ...");
    struct Case {
        const char* typed;
        bool enter;
        qint32 stored;
        QString message;
    };
    const Case cases[] = {
        {"30", false, 4, large},  {"30", true, 4, large},   {"70000", false, 4, large},
        {"65540", true, 4, large}, {"", false, 4, illegal}, {"12", false, 12, {}},
        {"6", true, 6, {}},
    };
    for (const Case& c : cases) {
        DialogService::EndScript();
        DialogService::BeginScript();
        Read(7, 4, 2, 20, 0);
        // Typed key by key, as the user does: every keystroke changes the edit's text.
        QLineEdit* edit = w().SlotEdits[7];
        edit->selectAll();
        SendKey(edit, Qt::Key_Backspace);
        for (QChar ch : QString::fromLatin1(c.typed))
            SendKey(edit, ch.unicode(), {}, QString(ch));
        ASSERT_EQ(edit->text(), QString::fromLatin1(c.typed));
        if (c.enter)
            SendKey(w().SlotEdits[7], Qt::Key_Return, {}, QStringLiteral("\r"));
        else
            w().LabeledEditExit(7);
        EXPECT_EQ(w().SlotValues[7], c.stored) << c.typed;
        EXPECT_EQ(w().SlotEdits[7]->text(), QString::number(c.stored)) << c.typed;
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList {c.message}) << c.typed;
    }
}

// A project opened before any drive read: its texts carry their own decimals, so "10.0" is 100
// in tenths; an edit nobody typed in is left alone, and what is typed is read with the project's
// decimals.
TEST_F(QuickSetupEntry, AProjectsValuesBeforeAnyReadAreEditedWithTheirOwnDecimals)
{
    const QString large = QStringLiteral("Error|Value is too large !! Please check it ...");
    for (int s = 1; s <= 40; ++s)
        w().FileValues[s] = w().SlotCombos[s] ? QStringLiteral("1") : QStringLiteral("10.0");
    w().FileValues[7] = QStringLiteral("4");
    w().SlotValues[8] = 100; // as the project reader leaves it: the text without its separator
    w().LoadParaFromFile();
    QLineEdit* edit = w().SlotEdits[8];
    ASSERT_EQ(edit->text(), QStringLiteral("10.0"));
    w().LabeledEditExit(8); // clicked into and out of again
    w().ProcessLabeledEditKeyPress(8, QLatin1Char('\r'));
    EXPECT_EQ(edit->text(), QStringLiteral("10.0"));
    EXPECT_EQ(w().SlotValues[8], 100);
    EXPECT_TRUE(Messages().isEmpty());
    Type(8, QStringLiteral("13.0"));
    w().LabeledEditExit(8);
    EXPECT_EQ(w().SlotValues[8], 130);
    EXPECT_EQ(edit->text(), QStringLiteral("13.0"));
    EXPECT_TRUE(Messages().isEmpty());
    Type(8, QStringLiteral("6553.6"));
    w().LabeledEditExit(8);
    EXPECT_EQ(Messages(), QStringList {large});
    EXPECT_EQ(w().SlotValues[8], 130);
    EXPECT_EQ(edit->text(), QStringLiteral("13.0"));
}

// A project opened after the drive was read: its text is read with the drive's decimals, so
// the value written is the one the edit shows ("60.5" in a slot of hundredths is 6050, never the
// project reader's 605). A text with more decimals than the slot holds, or no number at all,
// refuses the load and changes nothing.
TEST_F(QuickSetupEntry, AProjectsValueAfterADriveReadIsTheValueItShows)
{
    const struct {
        const char* text;
        qint32 fromReader; // the text without its separator, as the project reader leaves it
        qint32 loaded;     // -1: the load is refused
    } cases[] = {{"60.5", 605, 6050}, {"60", 60, 6000}, {"60.00", 6000, 6000}, {"0.5", 5, 50},
                 {"60.555", 60555, -1}, {"6x", 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (int s = 1; s <= 40; ++s)
            w().FileValues[s] = w().SlotCombos[s] ? QStringLiteral("1") : QStringLiteral("10.0");
        w().FileValues[7] = QStringLiteral("4");
        Read(11, 1000, 0, 10000, 2);
        w().FileValues[11] = QString::fromLatin1(c.text);
        w().SlotValues[11] = c.fromReader;
        if (c.loaded < 0) {
            EXPECT_THROW(w().LoadParaFromFile(), std::runtime_error);
            EXPECT_EQ(w().SlotEdits[11]->text(), QStringLiteral("10.00"));
            continue;
        }
        w().LoadParaFromFile();
        EXPECT_EQ(w().SlotEdits[11]->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(w().SlotValues[11], c.loaded);
        w().LabeledEditExit(11); // clicked into and out of again: nothing changes
        EXPECT_EQ(w().SlotValues[11], c.loaded);
    }
    // The pole count has no decimals: "3.5" is no pole count, never 35.
    w().FileValues[11] = QStringLiteral("60.00");
    w().FileValues[7] = QStringLiteral("3.5");
    w().SlotValues[7] = 35;
    EXPECT_THROW(w().LoadParaFromFile(), std::runtime_error);
    EXPECT_NE(w().SlotEdits[7]->text(), QStringLiteral("3.5"));
}

// The key filter filters typed characters only: Tab and Shift+Tab leave the edit (and leaving
// checks it), Escape and the cursor keys are not swallowed.
TEST_F(QuickSetupEntry, TabAndShiftTabLeaveAValueEditAndRunItsCheck)
{
    ASSERT_TRUE(testsupport::ShowAndWait(&w()));
    w().activateWindow();
    QApplication::setActiveWindow(&w());
    w().PageControl1->setCurrentWidget(w().S2TabSheet);
    const QString large = QStringLiteral("Error|Value is too large !! Please check it ...");
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        DialogService::EndScript();
        DialogService::BeginScript();
        Read(11, 1000, 0, 5000, 2);
        QLineEdit* edit = w().SlotEdits[11];
        edit->setFocus();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return edit->hasFocus(); }));
        edit->selectAll();
        for (QChar c : QStringLiteral("60.01"))
            SendKey(edit, c.unicode(), {}, QString(c));
        EXPECT_EQ(edit->text(), QStringLiteral("60.01"));
        SendKey(edit, mods ? Qt::Key_Backtab : Qt::Key_Tab, mods, mods ? QString() : QStringLiteral("\t"));
        EXPECT_TRUE(testsupport::WaitUntil([&] { return !edit->hasFocus(); })) << "the focus moves on";
        EXPECT_EQ(Messages(), QStringList {large}) << "leaving runs the check";
        EXPECT_EQ(edit->text(), QStringLiteral("10.00"));
    }
    QLineEdit* edit = w().SlotEdits[11];
    edit->setFocus();
    edit->setText(QStringLiteral("123"));
    SendKey(edit, Qt::Key_Left);
    EXPECT_EQ(edit->cursorPosition(), 2) << "the cursor keys move within the edit";
    SendKey(edit, Qt::Key_Escape, {}, QStringLiteral("\x1b"));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !w().isVisible(); })) << "Escape closes the wizard";
}

TEST_F(QuickSetupEntry, OnlyTheUsersPickStoresAListValue)
{
    w().SlotValues[25] = 7;
    w().SlotCombos[25]->setCurrentIndex(3);
    EXPECT_EQ(w().SlotValues[25], 7);
    emit w().SlotCombos[25]->activated(5);
    EXPECT_EQ(w().SlotValues[25], 5);
}

TEST_F(QuickSetupEntry, ProjectWithABadListTextLoadsNothing)
{
    for (int s = 1; s <= 40; ++s)
        w().FileValues[s] = w().SlotCombos[s] ? QStringLiteral("1") : QStringLiteral("3.5");
    w().FileValues[7] = QStringLiteral("4"); // the pole count is a whole number
    w().FileValues[33] = QStringLiteral("44"); // one past Corvel's input list
    EXPECT_THROW(w().LoadParaFromFile(), std::runtime_error);
    EXPECT_EQ(w().SlotCombos[1]->currentIndex(), -1);
    EXPECT_NE(w().SlotEdits[3]->text(), QStringLiteral("3.5"));

    // A number the register cannot hold is refused the same way, never cut on its way out.
    w().FileValues[33] = QStringLiteral("2");
    w().FileValues[9] = QStringLiteral("7000.0");
    EXPECT_THROW(w().LoadParaFromFile(), std::runtime_error);
    EXPECT_EQ(w().SlotCombos[1]->currentIndex(), -1);
    w().FileValues[9] = QStringLiteral("3.5");
    w().LoadParaFromFile();
    EXPECT_EQ(w().SlotCombos[1]->currentIndex(), 1);
    EXPECT_EQ(w().SlotCombos[33]->currentIndex(), 2);
    EXPECT_EQ(w().SlotEdits[3]->text(), QStringLiteral("3.5"));
}

} // namespace
