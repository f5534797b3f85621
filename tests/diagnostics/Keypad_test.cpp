// The keypad fed records directly: lamps, flashing, display pages, the user page, the fault
// page, the parameter page and list; then the keys' commands as they land on the main window's
// queue (no link runs here; the end-to-end run against the simulated drive is in
// KeypadDrive_test.cpp).
#include "support/ProgramWindows.h"

#include "app/MainForm.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/Keypad.h"
#include "parameters/Inputvalue.h"
#include "platform/DialogService.h"
#include "platform/TextDraw.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

using platform::DialogService;

// GoogleTest finds this overload through argument-dependent lookup, so it has to stay in the
// global namespace where QString lives. Moved into the unnamed namespace below, it would not be
// found and failures would no longer print the text in quotes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Builds the smallest record the form decodes: a new status, the series cut to a byte, and the
// status word in RawValues[1]. Everything else keeps its default, so a test sets only the fields
// it is about, such as RawValues[2] for the frequency command.
ADDRESSINFO Status(int series, quint32 word)
{
    ADDRESSINFO info;
    info.NewStatus = 1;
    info.DriveSeries = quint8(series);
    info.RawValues[1] = word;
    return info;
}

// ---- lamps ------------------------------------------------------------------------------------

TEST(KeypadLamps, TheStatusWordLightsAndFlashesTheLamps)
{
    // The low two bits give the run state: 0 is stopped, 1 stopped with RUN flashing, 2 running
    // with STOP flashing, 3 running. In 0x07 the added bit 2 lights JOG. Bits 3 and 4 give the
    // direction in the same way: 0x08 is forward with REV flashing, 0x10 reverse with FWD
    // flashing, 0x18 reverse.
    struct Case {
        quint32 word;
        bool run, stop, fwd, rev, jog;
        quint8 runFlash, stopFlash, fwdFlash, revFlash;
    };
    // A flashing lamp starts dark from a fresh window.
    const Case cases[] = {
        {0x00, false, true, true, false, false, 0, 0, 0, 0},
        {0x01, false, true, true, false, false, 1, 0, 0, 0},
        {0x02, true, false, true, false, false, 0, 1, 0, 0},
        {0x03, true, false, true, false, false, 0, 0, 0, 0},
        {0x07, true, false, true, false, true, 0, 0, 0, 0},
        {0x08, false, true, true, false, false, 0, 0, 0, 1},
        {0x10, false, true, false, true, false, 0, 0, 1, 0},
        {0x18, false, true, false, true, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new form for each word, because the flash marks and the phase of a flashing lamp
        // belong to the form and would carry over from the row before.
        TKeypadForm f;
        f.ProcessLEDstatus(Status(2, c.word), {});
        EXPECT_EQ(TKeypadForm::Lit(f.RUNledLabel), c.run) << c.word;
        EXPECT_EQ(TKeypadForm::Lit(f.STOPledLabel), c.stop) << c.word;
        EXPECT_EQ(TKeypadForm::Lit(f.FWDledLabel), c.fwd) << c.word;
        EXPECT_EQ(TKeypadForm::Lit(f.REVledLabel), c.rev) << c.word;
        EXPECT_EQ(TKeypadForm::Lit(f.JOGledLabel), c.jog) << c.word;
        EXPECT_EQ(f.RunFlash, c.runFlash) << c.word;
        EXPECT_EQ(f.StopFlash, c.stopFlash) << c.word;
        EXPECT_EQ(f.FwdFlash, c.fwdFlash) << c.word;
        EXPECT_EQ(f.RevFlash, c.revFlash) << c.word;
    }
}

TEST(KeypadLamps, AFlashingLampTogglesEverySixthFlashTickAndTheDecodingDoesNotHoldTheTimer)
{
    TKeypadForm f;
    f.ProcessLEDstatus(Status(2, 0x01), {});
    EXPECT_TRUE(f.FlashTimer->isActive());
    // Restarting a running QTimer puts its full interval back, so a decode that did so would raise
    // the remaining time. If each status record restarted it, records arriving faster than the
    // interval would keep the lamps from ever flashing. Equal values are allowed because both
    // readings can fall in the same millisecond.
    const int remaining = f.FlashTimer->remainingTime();
    f.ProcessLEDstatus(Status(2, 0x01), {});
    EXPECT_LE(f.FlashTimer->remainingTime(), remaining) << "decoding restarted the flash timer";
    std::vector<bool> seen;
    for (int tick = 0; tick < 12; ++tick) {
        // The handler is called directly and no event loop runs here, so the real timer adds no
        // ticks. The lamp starts dark, stays dark for ticks 1 to 5, lights on tick 6 and goes dark
        // again on tick 12.
        f.FlashTimerTimer();
        seen.push_back(TKeypadForm::Lit(f.RUNledLabel));
    }
    const std::vector<bool> expected = {false, false, false, false, false, true,
                                        true,  true,  true,  true,  true,  false};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(TKeypadForm::Lit(f.STOPledLabel)) << "STOP does not flash here";
}

TEST(KeypadLamps, BitNineShowsExternalControlAndHidesTheFrequencyControls)
{
    TKeypadForm f;
    f.ShowIdentified(0); // page 0, F lit
    // 0x100 is bit 8 alone, and the frequency controls stay. 0x300 adds bit 9, which hides them
    // and lights EXT. 0x500 is bits 8 and 10, and bit 10 lights PU.
    f.ProcessLEDstatus(Status(2, 0x100), {});
    EXPECT_FALSE(f.FreqScrollBar->isHidden());
    EXPECT_FALSE(TKeypadForm::Lit(f.EXTledLabel));
    f.ProcessLEDstatus(Status(2, 0x300), {});
    EXPECT_TRUE(f.FreqScrollBar->isHidden());
    EXPECT_TRUE(f.InputEdit->isHidden());
    EXPECT_TRUE(TKeypadForm::Lit(f.EXTledLabel));
    f.ProcessLEDstatus(Status(2, 0x500), {});
    EXPECT_TRUE(TKeypadForm::Lit(f.PUledLabel));
}

// ---- display pages ----------------------------------------------------------------------------

TEST(KeypadPages, ModeCyclesFivePagesAndProgComesBackToThePageLeft)
{
    TKeypadForm f;
    f.ShowIdentified(0);
    ASSERT_EQ(f.DisplayMode, 0);
    // Five presses from page 0 give pages 1, 2, 3, 4 and then 0 again, which is what i % 5
    // expects.
    for (int i = 1; i <= 5; ++i) {
        f.ModeTransparentButtonClick();
        EXPECT_EQ(f.DisplayMode, i % 5);
    }
    EXPECT_EQ(f.HeadInfoLabel->text(), QStringLiteral("Reference Frequency"));
    EXPECT_TRUE(TKeypadForm::Lit(f.FledLabel));

    for (int page = 0; page < 5; ++page) {
        // MODE steps one page on, so the form is set one page short and the press lands on the
        // wanted page with its widgets set up as well. For page 0 that start is -1, which is why
        // DisplayMode has to be signed.
        f.DisplayMode = qint8(page - 1);
        f.ModeTransparentButtonClick();
        ASSERT_EQ(f.DisplayMode, page);
        // PROG goes to the parameter page without changing DisplayMode. The next MODE only returns
        // to the page that was left and does not step on: from page 4 it must give 4, not 0.
        f.PROGTransparentButtonClick();
        EXPECT_EQ(f.PageControl1->currentWidget(), f.ParaInfoTabSheet);
        EXPECT_FALSE(TKeypadForm::Lit(f.FledLabel) || TKeypadForm::Lit(f.HledLabel)
                     || TKeypadForm::Lit(f.UledLabel));
        f.ModeTransparentButtonClick();
        EXPECT_EQ(f.DisplayMode, page) << "PROG then MODE from page " << page;
        EXPECT_EQ(f.PageControl1->currentWidget(), f.MainTabSheet);
    }
    // Page 4 shows the three lines in place of the single value.
    f.DisplayMode = 3;
    f.ModeTransparentButtonClick();
    EXPECT_FALSE(f.FUiLabel->isHidden());
    EXPECT_TRUE(f.displayUiLabel->isHidden());
    f.ModeTransparentButtonClick();
    EXPECT_TRUE(f.FUiLabel->isHidden());
    EXPECT_FALSE(f.displayUiLabel->isHidden());
}

TEST(KeypadPages, EachPageShowsItsValue)
{
    // One record serves all the pages. The texts are shown as they come, while the scroll bar
    // works in raw hundredths: AuxWord 6000 becomes its maximum and RawValues[2], 5000, its
    // position, matching the text "50.00".
    ADDRESSINFO info = Status(2, 0);
    info.ValueTexts[0] = QStringLiteral("50.00");
    info.ValueTexts[1] = QStringLiteral("49.50");
    info.ValueTexts[2] = QStringLiteral("3.2");
    info.AuxWord = 6000;
    info.RawValues[2] = 5000;
    TKeypadForm f;
    struct Case { int page; const char* lead; const char* value; };
    // Page 2 is left out because its value comes from DisplayWords and not from ValueTexts; it has
    // its own test below. Page 4 shows three labels at once and is checked at the end.
    const Case cases[] = {{0, "", "50.00"}, {1, "", "49.50"}, {3, "A", "3.2"}};
    for (const Case& c : cases) {
        f.DisplayMode = qint8(c.page);
        f.ProcessLEDstatus(info, {});
        EXPECT_EQ(f.LeadChUiLabel->Caption(), QString::fromLatin1(c.lead)) << c.page;
        EXPECT_EQ(f.displayUiLabel->Caption(), QString::fromLatin1(c.value)) << c.page;
    }
    f.DisplayMode = 0;
    f.ProcessLEDstatus(info, {});
    EXPECT_EQ(f.FreqScrollBar->maximum(), 6000);
    EXPECT_EQ(f.FreqScrollBar->value(), 5000);
    f.DisplayMode = 4;
    f.ProcessLEDstatus(info, {});
    EXPECT_EQ(f.FUiLabel->Caption(), QStringLiteral("50.00"));
    EXPECT_EQ(f.HUiLabel->Caption(), QStringLiteral("49.50"));
    EXPECT_EQ(f.AUiLabel->Caption(), QStringLiteral("3.2"));
}

TEST(KeypadPages, TheUserPageDecodesValueAndAttributeBySeries)
{
    struct Case {
        int series;
        quint16 value, attribute;
        const char* display;
        const char* lead; // "--" is the design text: the lead left alone
    };
    // The attribute decides how the raw word is read, and the series decides how the attribute is
    // read. In series 4, 0xFFFB is taken as the signed number -5 and shown with one decimal as
    // "-0.5", while 0x00FF under another attribute is shown as four hex digits, "00FF".
    const Case cases[] = {
        {9, 255, 0x107E, "00FF", "A"},
        {2, 5, 0x0441, "5", "A."},
        {3, 7, 0x0000, "7", "--"},
        {3, 1234, 0x0041, "12.34", "--"},
        {1, 1234, 0x0241, "12.34", "A"},
        {1, 1234, 0xFF41, "1.234", "A"}, // the high byte kept to 3 decimals
        {4, 0xFFFB, 0x8146, "-0.5", "n"},
        {4, 0x00FF, 0x1504, "00FF", "-."},
        {9, 5, 0x0000, "5", ""},
    };
    for (const Case& c : cases) {
        // The series 3 rows expect the lead left alone, so each row needs a form that still has
        // its design text. On a form reused after the series 2 row the lead would still be "A.".
        TKeypadForm f;
        f.DisplayMode = 2;
        ADDRESSINFO info = Status(c.series, 0);
        // The value goes first and its attribute second. Swapped, the form would take the
        // attribute for the number to show.
        info.DisplayWords = {c.value, c.attribute, 0};
        f.ProcessLEDstatus(info, {});
        EXPECT_EQ(f.displayUiLabel->Caption(), QString::fromLatin1(c.display)) << c.series;
        EXPECT_EQ(f.LeadChUiLabel->Caption(), QString::fromLatin1(c.lead)) << c.series;
    }
}

TEST(KeypadPages, TheFaultPageNamesTheFaultBySeriesOnceItsTextIsIn)
{
    struct Case {
        int series;
        quint8 code;
        const char* name;
        const char* description;
    };
    // Series 1 and 3 take the name from the form's own tables, so a code past the table's end
    // gives an empty name. Series 2 shows the text that came from the drive. Series 3 shows no
    // description even though the record carries one.
    const Case cases[] = {
        {1, 5, "oL1", "drive text"},
        {1, 60, "", "drive text"},      // past the table: no name
        {3, 17, "b.b.", ""},            // no description of its own, not an older one
        {3, 200, "", ""},
        {2, 9, "ocA!", "drive text"},   // the drive's own name
    };
    for (const Case& c : cases) {
        TKeypadForm f;
        // Planted so that the series 3 rows prove the description is cleared; on an empty label
        // they would pass even if the form never touched it.
        f.ErrDescriptLabel->setText(QStringLiteral("older fault"));
        ADDRESSINFO info = Status(c.series, 0);
        info.FaultCode = c.code;
        // Every row carries this text, so a series 1 or 3 row that showed "ocA!" would reveal that
        // the form took the drive's name where it should have used its table.
        info.FaultCodeText = QStringLiteral("ocA!");
        info.ExceptionText = QStringLiteral("drive text");
        // A fault code alone does not open the fault page. The same record is sent again with
        // FaultTextRead set, and only then may the page change, so the user never sees a fault
        // page with texts that have not arrived.
        info.FaultTextRead = 0;
        f.ProcessLEDstatus(info, {});
        EXPECT_NE(f.PageControl1->currentWidget(), f.ErrInfoTabSheet) << "text not in yet";
        info.FaultTextRead = 1;
        f.ProcessLEDstatus(info, {});
        EXPECT_EQ(f.PageControl1->currentWidget(), f.ErrInfoTabSheet);
        EXPECT_EQ(f.ErrNameUiLabel->Caption(), QString::fromLatin1(c.name)) << int(c.code);
        EXPECT_EQ(f.ErrDescriptLabel->text(), QString::fromLatin1(c.description)) << int(c.code);
        info.FaultCode = 0;
        f.ProcessLEDstatus(info, {});
        EXPECT_EQ(f.PageControl1->currentWidget(), f.MainTabSheet);
    }
    // The parameter page stays when no fault is reported.
    TKeypadForm f;
    // The record has fault code 0, which just above led from the fault page back to the main page.
    // It must not do the same from the parameter page, or each status record would throw the user
    // out of it.
    f.PROGTransparentButtonClick();
    f.ProcessLEDstatus(Status(2, 0), {});
    EXPECT_EQ(f.PageControl1->currentWidget(), f.ParaInfoTabSheet);
}

// ---- parameter page and list --------------------------------------------------------------------

TEST(KeypadParameters, ThePageShowsARecordOncePerRead)
{
    struct Case {
        int series;
        quint16 attribute, value, def;
        const char* shown;
        const char* defShown;
        quint8 decimals;
    };
    // The same raw word reads differently by series: 0xFFFB is -5 with two decimals in series 4,
    // shown as "-0.05", but the unsigned 65531 in series 5. The decimals also count for the
    // default, where 100 becomes "1.00" with two. Series 3 keeps "--" in place of a default.
    const Case cases[] = {
        {1, 0x0001, 1234, 100, "12.34", "1.00", 2},
        {1, 0x0200, 1234, 100, "1234", "100", 0},
        {3, 0x0100, 1234, 100, "123.4", "--", 1},
        {4, 0x0280, 0xFFFB, 5, "-0.05", "0.05", 2},
        {5, 0x0080, 0xFFFB, 5, "65531", "5", 0},
    };
    for (const Case& c : cases) {
        TKeypadForm f;
        PARAMETERINFO para;
        para.ParaAttribute = c.attribute;
        para.Value = c.value;
        para.DefaultValue = c.def;
        para.MinValue = 0;
        para.MaxValue = 9999;
        para.Description = QStringLiteral("Max Output Freq");
        para.UnitText = QStringLiteral("Hz");
        para.ReadDone = 1;
        // ParaShown at 0 says that a record is awaited. Showing a record whose ReadDone is set
        // turns it to 1, and from then on later records are ignored until it is 0 again.
        f.ParaShown = 0;
        f.ProcessLEDstatus(Status(c.series, 0), para);
        EXPECT_EQ(f.DataUiLabel->Caption(), QString::fromLatin1(c.shown)) << c.series;
        EXPECT_EQ(f.DefLabel->text(), QString::fromLatin1(c.defShown)) << c.series;
        EXPECT_EQ(f.ParaDecimals, c.decimals) << c.series;
        EXPECT_EQ(f.PrNameLabel->text(), QStringLiteral("Max Output Freq"));
        EXPECT_EQ(f.ParaShown, 1);
        EXPECT_TRUE(f.LockImage->isHidden());
        // Shown once: a later record is not shown until the next read is asked for.
        para.Value = 1;
        f.ProcessLEDstatus(Status(c.series, 0), para);
        EXPECT_EQ(f.DataUiLabel->Caption(), QString::fromLatin1(c.shown));
    }
    TKeypadForm f;
    PARAMETERINFO locked;
    // Bit 3 of the attribute marks the parameter as locked. None of the attributes in the table
    // above has it, which is why those rows expect the lock picture hidden.
    locked.ParaAttribute = 0x08;
    locked.ReadDone = 1;
    f.ParaShown = 0;
    f.ProcessLEDstatus(Status(2, 0), locked);
    EXPECT_FALSE(f.LockImage->isHidden());
}

TEST(KeypadParameters, TheListIsBuiltPerSeriesWithinItsBoundsAndAgainAfterIdentification)
{
    TKeypadForm f;
    ADDRESSINFO info = Status(2, 0);
    info.GroupCount = 2;
    // A group's size is its highest index, not its count: 3 gives the four entries 00-00 to 00-03,
    // and 105 gives 106 entries. The second group therefore starts at list index 4, so index 5 is
    // 01-01 and index 109 is 01-105.
    info.GroupSizes[0] = 3;
    info.GroupSizes[1] = 105;
    f.ProcessLEDstatus(info, {});
    ASSERT_EQ(f.SelPrComboBox->count(), 4 + 106);
    EXPECT_EQ(f.SelPrComboBox->itemText(0), QStringLiteral("00-00"));
    EXPECT_EQ(f.SelPrComboBox->itemText(5), QStringLiteral("01-01"));
    EXPECT_EQ(f.SelPrComboBox->itemText(109), QStringLiteral("01-105"));
    EXPECT_EQ(f.ParaAddress[5], QStringLiteral("0101"));
    // The list shows the index in decimal, but the address holds it as two hex digits: 105 is
    // 0x69, hence "0169".
    EXPECT_EQ(f.ParaAddress[109], QStringLiteral("0169"));
    EXPECT_EQ(f.SelPrComboBox->currentIndex(), 0);

    // Built once...
    info.GroupCount = 1;
    f.ProcessLEDstatus(info, {});
    EXPECT_EQ(f.SelPrComboBox->count(), 110);
    // ...and again for the drive identified next.
    f.ShowIdentified(1);
    f.ProcessLEDstatus(info, {});
    EXPECT_EQ(f.SelPrComboBox->count(), 4);

    // Series 0: one flat list whatever the group count.
    TKeypadForm flat;
    ADDRESSINFO harrow = Status(0, 0);
    harrow.GroupCount = 3;
    harrow.GroupSizes[0] = 2;
    flat.ProcessLEDstatus(harrow, {});
    ASSERT_EQ(flat.SelPrComboBox->count(), 3);
    EXPECT_EQ(flat.SelPrComboBox->itemText(2), QStringLiteral("2"));
    EXPECT_EQ(flat.ParaAddress[2], QStringLiteral("0002"));

    // Never past 600 entries, and never an index that two hex digits cannot address.
    TKeypadForm big;
    ADDRESSINFO many = Status(2, 0);
    many.GroupCount = 19;
    many.GroupSizes.fill(300);
    // Each group stops at index 255, the largest that two hex digits hold, so entry 255 is "00FF"
    // and entry 256 already opens the next group with "0100". Two full groups take 512 entries,
    // and the third is cut off where the address table ends.
    big.ProcessLEDstatus(many, {});
    EXPECT_EQ(big.SelPrComboBox->count(), TKeypadForm::ParaAddressCount);
    EXPECT_EQ(big.ParaAddress[255], QStringLiteral("00FF"));
    EXPECT_EQ(big.ParaAddress[256], QStringLiteral("0100"));
}

// ---- keys on the main window's queue ------------------------------------------------------------

class KeypadKeys : public ::testing::Test {
protected:
    // The windows are built first because MainForm and KeypadForm are only then valid to copy. The
    // flush drops whatever the building queued, so each test sees its own frames alone.
    void SetUp() override
    {
        logo = testsupport::BuildWindows<KeypadForm, InputValueForm>();
        form = MainForm;
        keypad = KeypadForm;
        form->RequestQueue.Flush();
        // The link runs, a poll on the line: the keys queue behind it. (A STOP with the link
        // stopped goes nowhere: the user is told, StopWithTheLinkStoppedIsTold.)
        form->RxTimer->start(3600 * 1000);
    }
    // The receive timer is stopped while the main window still exists; after DestroyWindows the
    // form and keypad pointers must not be used.
    void TearDown() override
    {
        form->RxTimer->stop();
        testsupport::DestroyWindows();
    }

    // Copies the texts of the waiting requests in queue order and leaves the queue as it is. With
    // the default kind of -1 all are returned; a kind of 0 or more picks out its own, so a test
    // can ignore reads that were queued in between.
    QStringList Queued(qint8 kind = -1) const
    {
        QStringList texts;
        for (qsizetype i = 0; i < form->RequestQueue.Size(); ++i)
            if (kind < 0 || form->RequestQueue.At(i).Kind == kind)
                texts << form->RequestQueue.At(i).Text;
        return texts;
    }
    void Series(int series) { form->AddressInfo.DriveSeries = quint8(series); }

    // Declared first, so the scripted dialogs are in place before SetUp builds the windows and, as
    // members are destroyed in reverse order, outlast the logo form.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
    TKeypadForm* keypad = nullptr;
};

TEST_F(KeypadKeys, EveryKeyQueuesItsFrameBySeries)
{
    // The key's handler as a function, not a member pointer: GCC's sanitizers check a call through
    // a member pointer taken from a table wrongly.
    using Key = void (*)(TKeypadForm*);
    struct Case {
        const char* name;
        Key key;
        int series;
        const char* frame; // nullptr: nothing queued
    };
    // A frame's text reads FF, then 06 for a register write, four hex digits of register and four
    // of value: "FF0620000002" writes 0002 to register 2000. The left arrow writes 0001 to
    // register 2005 in series 0 and 0006 in series 2, 4, 5 and 9; in series 1, 3, 6 and 8 it
    // queues nothing.
    const Case cases[] = {
        {"RUN", [](TKeypadForm* k) { k->RUNTransparentButtonClick(nullptr); }, 2, "FF0620000002"},
        {"STOP", [](TKeypadForm* k) { k->STOPTransparentButtonClick(nullptr); }, 2, "FF0620000001"},
        {"DIR", [](TKeypadForm* k) { k->DIRTransparentButtonClick(nullptr); }, 5, "FF0620000030"},
        {"PU", [](TKeypadForm* k) { k->PUTransparentButtonClick(nullptr); }, 2, nullptr},
        {"left", [](TKeypadForm* k) { k->LeftArrowTransparentButtonClick(nullptr); }, 0, "FF0620050001"},
        {"left", [](TKeypadForm* k) { k->LeftArrowTransparentButtonClick(nullptr); }, 1, nullptr},
        {"left", [](TKeypadForm* k) { k->LeftArrowTransparentButtonClick(nullptr); }, 2, "FF0620050006"},
        {"left", [](TKeypadForm* k) { k->LeftArrowTransparentButtonClick(nullptr); }, 3, nullptr},
        {"left", [](TKeypadForm* k) { k->LeftArrowTransparentButtonClick(nullptr); }, 4, "FF0620050006"},
        {"left", [](TKeypadForm* k) { k->LeftArrowTransparentButtonClick(nullptr); }, 5, "FF0620050006"},
        {"left", [](TKeypadForm* k) { k->LeftArrowTransparentButtonClick(nullptr); }, 6, nullptr},
        {"left", [](TKeypadForm* k) { k->LeftArrowTransparentButtonClick(nullptr); }, 8, nullptr},
        {"left", [](TKeypadForm* k) { k->LeftArrowTransparentButtonClick(nullptr); }, 9, "FF0620050006"},
    };
    for (const Case& c : cases) {
        // Emptied before each row, so that a row expecting no frame does not find the one from the
        // row before.
        form->RequestQueue.Flush();
        Series(c.series);
        c.key(keypad);
        EXPECT_EQ(Queued(), c.frame ? QStringList {QString::fromLatin1(c.frame)} : QStringList {})
            << c.name << " series " << c.series;
    }
    EXPECT_FALSE(form->TxTimer->isActive()) << "the keypad never starts the send timer";
}

TEST_F(KeypadKeys, StopResetsAFaultAndSendsNoStop)
{
    // With a fault present the STOP key becomes a reset: it writes 0002 to register 2002 in place
    // of the usual 0001 to register 2000, and the list below proves that the reset goes alone.
    form->AddressInfo.FaultCode = 6;
    keypad->STOPTransparentButtonClick(nullptr);
    EXPECT_EQ(Queued(), QStringList {QStringLiteral("FF0620020002")});
}

TEST_F(KeypadKeys, StopWithTheLinkStoppedIsTold)
{
    form->RxTimer->stop(); // the port closed, as before a set-up or after an Abort
    ASSERT_FALSE(form->LinkPortOpen());
    keypad->STOPTransparentButtonClick(nullptr);
    keypad->JOGTransparentButtonMouseDown(nullptr);
    keypad->JOGTransparentButtonMouseUp(nullptr);
    EXPECT_EQ(Queued(), QStringList {QStringLiteral("FF0620000003")}) << "no STOP waits unseen";
    // Comparing a text gives 0 or 1, so this sum counts the dialogs with exactly this message. Two
    // are expected: one for the STOP key and one for the STOP with which the JOG release would
    // have ended the jog.
    int told = 0;
    for (const platform::ShownDialog& d : platform::DialogService::Shown())
        told += d.text == QStringLiteral("The status is Off-Line now ! Please On-Line first.");
    EXPECT_EQ(told, 2) << "each STOP that cannot go is told";
}

TEST_F(KeypadKeys, AJogPressAlwaysEndsWithOneStop)
{
    // The keypad has to go by its own record of the press. If the release waited for the poll to
    // report the JOG, a press shorter than one poll would queue no STOP and leave the drive
    // jogging.
    form->AddressInfo.JogActive = 0; // the poll has not seen the JOG yet
    keypad->JOGTransparentButtonMouseDown(nullptr);
    keypad->JOGTransparentButtonMouseDown(nullptr); // the press repeats
    keypad->JOGTransparentButtonMouseUp(nullptr);
    EXPECT_EQ(Queued(), (QStringList {QStringLiteral("FF0620000003"),
                                      QStringLiteral("FF0620000001")}));
    form->RequestQueue.Flush();
    keypad->JOGTransparentButtonMouseUp(nullptr); // a release without a press of its own
    EXPECT_TRUE(Queued().isEmpty());
    // A window closed while JOG is held stops the drive as it goes.
    keypad->FormShow();
    // Held on purpose: no release follows, so the second frame in the queue can only come from
    // FormClose.
    keypad->JOGTransparentButtonMouseDown(nullptr);
    keypad->FormClose();
    EXPECT_EQ(Queued(), (QStringList {QStringLiteral("FF0620000003"),
                                      QStringLiteral("FF0620000001")}));
}

// From the keyboard the JOG key jogs while Space holds it and stops on the release, or when the
// focus leaves it held; its Alt key is a press and a release, so it too ends with STOP. Every
// key of the keypad with a letter has an Alt key of its own.
TEST_F(KeypadKeys, AJogHeldWithSpaceEndsWithOneStopAndEveryKeyHasItsOwnAltKey)
{
    // Sends the key straight to the widget and returns once it has been handled. It needs no focus
    // and no shown window, which is why the first press and release work before the keypad is on
    // the screen.
    const auto key = [](QWidget* to, QEvent::Type type) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(to, &event);
    };
    const QStringList jogThenStop = {QStringLiteral("FF0620000003"), QStringLiteral("FF0620000001")};
    form->AddressInfo.JogActive = 0;
    keypad->FormShow();
    TTransparentButton* jog = keypad->JOGTransparentButton;
    key(jog, QEvent::KeyPress);
    EXPECT_EQ(Queued(), QStringList{QStringLiteral("FF0620000003")}) << "jogs while held";
    key(jog, QEvent::KeyRelease);
    EXPECT_EQ(Queued(), jogThenStop);
    form->RequestQueue.Flush();
    keypad->ShowIdentified(0); // the keys show once a drive is identified
    form->RequestQueue.Flush();
    keypad->show();
    // A widget gets the keyboard focus only in the active window, so without this the waits for
    // JOG to gain and lose the focus would run out.
    keypad->activateWindow();
    QApplication::setActiveWindow(keypad);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return keypad->isActiveWindow(); }));
    jog->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return jog->hasFocus(); }));
    keypad->grab().save(QDir::tempPath() + QStringLiteral("/keypad-jog-focus.png")); // to look at
    // Pressed but not released: moving the focus to STOP is then the only thing that can end the
    // jog, and it has to queue the STOP frame by itself.
    key(jog, QEvent::KeyPress);
    keypad->STOPTransparentButton->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !jog->hasFocus(); }));
    EXPECT_EQ(Queued(), jogThenStop) << "the focus left the held key";
    form->RequestQueue.Flush();
    // Hands the button its Alt letter directly; true means that the button took it. No release
    // ever follows such a call, so the call has to queue both the jog and its STOP.
    EXPECT_TRUE(jog->CMDialogChar(platform::AcceleratorOf(jog->KeyedCaption())));
    EXPECT_EQ(Queued(), jogThenStop) << "its Alt key";
    keypad->hide();

    QSet<QChar> keys;
    for (TTransparentButton* b : {keypad->ModeTransparentButton, keypad->PROGTransparentButton,
                                  keypad->PUTransparentButton, keypad->RUNTransparentButton,
                                  keypad->STOPTransparentButton, keypad->JOGTransparentButton,
                                  keypad->DIRTransparentButton}) {
        const QChar k = platform::AcceleratorOf(b->KeyedCaption());
        EXPECT_FALSE(k.isNull()) << b->objectName().toStdString();
        EXPECT_FALSE(keys.contains(k)) << b->objectName().toStdString();
        keys.insert(k);
        EXPECT_NE(b->focusPolicy() & Qt::TabFocus, 0) << b->objectName().toStdString();
    }
}

TEST_F(KeypadKeys, ScrollingWritesTheLastPositionOnceAfterTheDebounce)
{
    // AuxWord is the frequency limit in hundredths, so 6000 is 60.00. It has to be decoded once
    // before the loop, because a scroll bar cuts a position above its maximum and the positions up
    // to 6000 would not be reached.
    form->AddressInfo = Status(2, 0x100);
    form->AddressInfo.AuxWord = 6000;
    keypad->FormShow();
    keypad->GetDataTimerTimer(); // the first decoded status
    ASSERT_EQ(keypad->FreqScrollBar->maximum(), 6000);
    form->RequestQueue.Flush();
    for (int pos = 5100; pos <= 6000; pos += 100) {
        keypad->FreqScrollBar->setValue(pos);
        keypad->FreqScrollBarScroll();
        keypad->GetDataTimerTimer();
    }
    // The record still holds a frequency command of 0, so "60.00" can only be the scrolled
    // position. While a write is pending, status records must not overwrite it.
    EXPECT_EQ(keypad->displayUiLabel->Caption(), QStringLiteral("60.00")) << "the display froze";
    // One tick already ran after the last scroll, inside the loop, so these 18 make 19 and nothing
    // may be queued yet. The next is the twentieth and sends 6000, which is 0x1770. Each scroll
    // starts the count again, so the nine earlier positions are never sent.
    for (int tick = 0; tick < 18; ++tick)
        keypad->GetDataTimerTimer();
    EXPECT_TRUE(Queued(rkKeypadPoll).isEmpty());
    keypad->GetDataTimerTimer(); // 20 ticks after the last scroll
    EXPECT_EQ(Queued(rkKeypadPoll), QStringList {QStringLiteral("FF0620011770")});
    EXPECT_EQ(form->AddressInfo.KeypadDataReady, 0);
    EXPECT_EQ(keypad->FreqPending, 0);
}

TEST_F(KeypadKeys, AClosedKeypadDropsItsPendingWriteAndReadsNoLimit)
{
    form->AddressInfo = Status(2, 0x100);
    form->AddressInfo.AuxWord = 6000;
    form->AddressInfo.KeypadDataReady = 1;
    keypad->FormShow();
    keypad->GetDataTimerTimer();
    keypad->FreqScrollBar->setValue(3000);
    keypad->FreqScrollBarScroll();
    // Closes with the write still waiting out its ticks. FreqPending has to fall back to 0 here,
    // or the old position could be sent once the keypad was opened again.
    keypad->FormClose();
    EXPECT_FALSE(keypad->GetDataTimer->isActive());
    EXPECT_EQ(keypad->FreqPending, 0);
    // The status poll leaves a closed keypad alone, on the user page too.
    keypad->DisplayMode = 2;
    form->RequestQueue.Flush();
    form->OperatingMode = omMain;
    keypad->StartDataReads();
    EXPECT_FALSE(keypad->GetDataTimer->isActive());
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(KeypadKeys, TheFrequencyLimitIsReadOncePerHundredTicks)
{
    form->AddressInfo = Status(3, 0);
    // This first tick runs before the flush, so that whatever it queues is left out of the count.
    // The 300 ticks that follow must then give exactly three reads, one per 100 ticks or per
    // second.
    keypad->GetDataTimerTimer();
    form->RequestQueue.Flush();
    for (int tick = 0; tick < 300; ++tick)
        keypad->GetDataTimerTimer();
    EXPECT_EQ(Queued(rkAuxWordRead), QStringList(3, QStringLiteral("FF0301000001")));
    EXPECT_EQ(keypad->GetDataTimer->interval(), 10) << "one tick is 10 ms";
}

TEST_F(KeypadKeys, TheEntryFieldWritesHundredthsOrSaysWhatIsWrong)
{
    form->AddressInfo = Status(2, 0x100);
    form->AddressInfo.AuxWord = 6000;
    keypad->DisplayMode = 0;
    keypad->ProcessLEDstatus(form->AddressInfo, {});
    // Gives the display a known value, since a refused entry puts the displayed text back into the
    // field; the checks below look for this "12.00".
    keypad->displayUiLabel->SetCaption(QStringLiteral("12.00"));
    struct Case {
        const char* text;
        const char* frame;
        int message;
    };
    // The entry is turned into hundredths: "50" is 5000, sent as 0x1388, and "0.5" is 50, sent as
    // 0x0032. The limit itself is accepted, so "60" goes out while "60.01" gets message 28. Below
    // zero gives message 27, and text that is no number, the empty one included, message 22.
    const Case cases[] = {
        {"50", "FF0620011388", -1}, {"0.5", "FF0620010032", -1}, {"60", "FF0620011770", -1},
        {"", nullptr, 22},          {"1-2", nullptr, 22},        {"-1", nullptr, 27},
        {"60.01", nullptr, 28},
    };
    for (const Case& c : cases) {
        form->RequestQueue.Flush();
        DialogService::ClearShown();
        keypad->InputEdit->setText(QString::fromLatin1(c.text));
        // Enter comes back as a null character whether the entry was sent or refused, so the key
        // is used up here and does not reach the edit field.
        EXPECT_TRUE(keypad->InputEditKeyPress(nullptr, QChar(13)).isNull());
        EXPECT_EQ(Queued(), c.frame ? QStringList {QString::fromLatin1(c.frame)} : QStringList {})
            << c.text;
        if (c.message < 0) {
            EXPECT_TRUE(DialogService::Shown().empty()) << c.text;
            continue;
        }
        ASSERT_EQ(DialogService::Shown().size(), 1u) << c.text;
        EXPECT_EQ(DialogService::Shown()[0].text, logo->MsgStr[c.message]);
        EXPECT_EQ(DialogService::Shown()[0].caption, QStringLiteral("Error Message"));
        EXPECT_EQ(keypad->InputEdit->text(), QStringLiteral("12.00")) << "restored";
    }
    // The key filter.
    for (QChar k : {QChar('5'), QChar('-'), QChar('.'), QChar(','), QChar(8)})
        EXPECT_EQ(keypad->InputEditKeyPress(nullptr, k), k);
    // A refused key is also returned as a null character, while an accepted one comes back
    // unchanged. The minus sign passes this filter, so negative entries have to be caught by the
    // range check on Enter.
    for (QChar k : {QChar('a'), QChar(' '), QChar('+')})
        EXPECT_TRUE(keypad->InputEditKeyPress(nullptr, k).isNull());
}

TEST_F(KeypadKeys, AParameterEditWritesTheValueAndReadsItBack)
{
    form->AddressInfo = Status(2, 0);
    form->AddressInfo.GroupCount = 2;
    form->AddressInfo.GroupSizes[0] = 3;
    form->AddressInfo.GroupSizes[1] = 8;
    keypad->ProcessLEDstatus(form->AddressInfo, {});
    // Building the list selects its first entry and at once queues a read of it: function 03,
    // address 0000, 15 words (000F).
    EXPECT_EQ(Queued(rkParameterRead), QStringList {QStringLiteral("FF030000000F")});
    // Group 0 has four entries, 00-00 to 00-03, so 4 + 5 is parameter 5 of group 1, whose address
    // is 0105.
    keypad->SelPrComboBox->setCurrentIndex(4 + 5);
    keypad->SelPrComboBoxChange();
    // This attribute gives two decimals in series 2, so the raw 100 is shown as "1.00" and the
    // range of 0 to 6000 appears in the prompt as 0.00 to 60.00.
    form->ParameterInfo.ParaAttribute = 0x0200;
    form->ParameterInfo.Value = 100;
    form->ParameterInfo.MinValue = 0;
    form->ParameterInfo.MaxValue = 6000;
    form->ParameterInfo.DefaultValue = 600;
    form->ParameterInfo.ReadDone = 1;
    keypad->ProcessLEDstatus(form->AddressInfo, form->ParameterInfo);
    ASSERT_EQ(keypad->PrNumUiLabel->Caption(), QStringLiteral("01-05"));
    ASSERT_EQ(keypad->DataUiLabel->Caption(), QStringLiteral("1.00"));

    form->RequestQueue.Flush();
    QString prompt;
    // The dialogs run inside the double-click handler, so their scripts have to be queued before
    // it is called. They are used in order: the first fills in the input dialog, and the answer
    // queued after it goes to the confirmation.
    DialogService::QueueModal([&](QDialog* d) {
        auto* input = static_cast<TInputValueForm*>(d);
        prompt = input->PrInforUiLabel->Caption();
        EXPECT_FALSE(input->InputEdit->isHidden());
        input->InputEdit->setText(QStringLiteral("1.50"));
        input->CheckInputValue();
        return int(platform::mrOk);
    });
    DialogService::QueueAnswer(platform::mrOk);
    keypad->DataUiLabelDblClick();
    EXPECT_EQ(prompt, QStringLiteral("01-05:  (0.00 - 60.00 )"));
    // 1.50 is written as 150, which is 0x96. The read of the same address must follow the write,
    // since it is what brings the drive's own value back to the page.
    EXPECT_EQ(Queued(), (QStringList {QStringLiteral("FF0601050096"),
                                      QStringLiteral("FF030105000F")}));

    // Cancel at the confirmation writes nothing.
    form->RequestQueue.Flush();
    DialogService::QueueModal([](QDialog* d) {
        auto* input = static_cast<TInputValueForm*>(d);
        input->InputEdit->setText(QStringLiteral("2"));
        input->CheckInputValue();
        return int(platform::mrOk);
    });
    // The input dialog is still accepted with a valid value; only the confirmation is refused.
    // This shows that the write waits for the second answer.
    DialogService::QueueAnswer(platform::mrCancel);
    keypad->EditTransparentButtonClick(nullptr);
    EXPECT_TRUE(Queued().isEmpty());

    // A small list is offered as a choice.
    form->ParameterInfo.ParaAttribute = 0;
    form->ParameterInfo.Value = 2;
    form->ParameterInfo.MaxValue = 3;
    form->ParameterInfo.ReadDone = 1; // the read back has come
    // The earlier record has already been shown, so without this reset the page would ignore the
    // new one and the edit would still work with the old attribute and limits.
    keypad->ParaShown = 0;
    keypad->ProcessLEDstatus(form->AddressInfo, form->ParameterInfo);
    QStringList items;
    DialogService::QueueModal([&](QDialog* d) {
        auto* input = static_cast<TInputValueForm*>(d);
        EXPECT_TRUE(input->InputEdit->isHidden());
        for (int i = 0; i < input->InputComboBox->count(); ++i)
            items << input->InputComboBox->itemText(i);
        EXPECT_EQ(input->InputComboBox->currentIndex(), 2);
        return int(platform::mrCancel);
    });
    keypad->DataUiLabelDblClick();
    EXPECT_EQ(items, (QStringList {"0", "1", "2", "3"}));

    // A locked parameter is refused before any dialog.
    form->RequestQueue.Flush();
    DialogService::ClearShown();
    form->ParameterInfo.ParaAttribute = 0x08;
    form->ParameterInfo.ReadDone = 1;
    keypad->ParaShown = 0;
    keypad->ProcessLEDstatus(form->AddressInfo, form->ParameterInfo);
    keypad->DataUiLabelDblClick();
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, logo->MsgStr[25]);
    EXPECT_EQ(DialogService::Shown()[0].caption, QStringLiteral("Warning Message"));
    EXPECT_TRUE(Queued().isEmpty());
}

} // namespace
