// The wizard's per-series set-up and its tables: the table facts of every series (registers,
// read commands, list sizes and their exact first and last texts), and that setting up a series
// after any other leaves the wizard exactly as a fresh set-up of that series does.
#include "support/ProgramWindows.h"
#include "quicksetup/Quicksetup.h"
#include "quicksetup/tables/SeriesTables.h"
#include "app/design/MenuItem.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// Sets up the wizard for one drive series after another and compares what its forty slots,
// terminal captions, picture page and stop group then show. A test picks the series through
// SetUpSeries, which stores it in MainForm and runs Initial(), and then reads the controls
// directly or through Fingerprint, which flattens them into one text. The windows are globals
// shared by the whole test, so a set-up starts from whatever the previous one left behind. This
// list holds the series whose tables are checked; 7 is absent because it has no table and gets its
// own test.
constexpr int kSeries[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};

// Builds the windows anew for each test and destroys them in TearDown, while the `logo` member is
// still alive.
class QuickSetupSetup : public ::testing::Test {
protected:
    void SetUp() override { logo = testsupport::BuildWindows<QuickSetupForm>(); }
    void TearDown() override { testsupport::DestroyWindows(); }

    // Looks the global up on every call, since a test may rebuild the windows; a reference kept
    // across a rebuild would dangle.
    TQuickSetupForm& Form() { return *QuickSetupForm; }
    void SetUpSeries(int series)
    {
        // Initial() takes no argument, so the series has to be in AddressInfo before the call. The
        // field is eight bits wide; the numbers used here, up to 20, fit.
        MainForm->AddressInfo.DriveSeries = static_cast<quint8>(series);
        Form().Initial();
    }
    // Everything the set-up decides, as one text.
    QString Fingerprint()
    {
        TQuickSetupForm& f = Form();
        QStringList out;
        // Slots count from 1, so index 0 of the arrays is left out.
        for (int s = 1; s <= 40; ++s) {
            QString line = QStringLiteral("%1|%2|%3|%4|%5").arg(s)
                               .arg(f.SlotLabels[s]->isHidden()).arg(f.SlotLabels[s]->text())
                               .arg(f.SlotAddresses[s], f.ReadCommands[s]);
            // A slot holds either a combo or an edit with a unit label. A null combo selects the
            // second form, which needs both the edit and the unit to exist.
            if (QComboBox* c = f.SlotCombos[s]) {
                // isHidden() reads the control's own flag, so the result does not depend on the
                // window being on screen.
                line += QStringLiteral("|%1|%2").arg(c->isHidden()).arg(c->currentIndex());
                // The item texts go in as well as the index, so a list left over from another
                // series shows up even when the same index is selected.
                for (int i = 0; i < c->count(); ++i)
                    line += QLatin1Char('|') + c->itemText(i);
            } else {
                line += QStringLiteral("|%1|%2|%3").arg(f.SlotEdits[s]->isHidden())
                            .arg(f.SlotUnits[s]->isHidden()).arg(f.SlotUnits[s]->text());
            }
            out << line;
        }
        out << QStringLiteral("pic %1 %2").arg(f.S1para7Image->isHidden()).arg(f.S1Label6->isHidden());
        for (QLabel* di : f.DILabels)
            out << di->text();
        out << f.PageControl3->currentWidget()->objectName();
        // The stop group spans controls outside the slot arrays, plus the combo of slot 24, which
        // must exist in every series.
        out << QStringLiteral("stop %1 %2 %3").arg(f.Panel3->isHidden()).arg(f.Image7->isHidden())
                   .arg(f.SlotCombos[24]->isHidden());
        return out.join(QLatin1Char('\n'));
    }

    std::unique_ptr<TLogoForm> logo;
};

TEST_F(QuickSetupSetup, EverySeriesAfterAnyOtherLooksAsWhenSetUpAlone)
{
    std::map<int, QString> alone;
    for (int b : kSeries) {
        // The old windows go first: in the assignment below, the new ones are built before the old
        // `logo` is released.
        testsupport::DestroyWindows();
        logo = testsupport::BuildWindows<QuickSetupForm>();
        SetUpSeries(b);
        alone[b] = Fingerprint();
    }
    // All 81 ordered pairs run on one set of windows, including a series followed by itself, which
    // shows that repeating a set-up changes nothing.
    for (int a : kSeries) {
        for (int b : kSeries) {
            SetUpSeries(a);
            SetUpSeries(b);
            EXPECT_EQ(Fingerprint(), alone[b]) << "series " << b << " after " << a;
        }
    }
}

TEST_F(QuickSetupSetup, ASeriesWithoutTableChangesOnlyCaptionsTerminalsPictureAndStopGroup)
{
    SetUpSeries(9); // hides the stop-method group and sets its own lists
    // Slot 40's command and slot 25's item count serve as samples of table data that series 7 must
    // leave as series 9 set them.
    const QString s40 = Form().ReadCommands[40];
    const int outItems = Form().SlotCombos[25]->count();
    SetUpSeries(7);
    EXPECT_EQ(Form().ReadCommands[40], s40);
    EXPECT_EQ(Form().SlotCombos[25]->count(), outItems);
    // The caption is cleared although the list under it stays, and the stop group hidden by series
    // 9 is shown again.
    EXPECT_EQ(Form().SlotLabels[25]->text(), QString());
    EXPECT_FALSE(Form().Panel3->isHidden());
    EXPECT_EQ(Form().DILabels[0]->text(), QStringLiteral("MI0"));

    // Taken after series 7, so series 20 must keep that mixed state down to the last text.
    const QString before = Fingerprint();
    SetUpSeries(20); // a keypad read: no row of the caption tables
    EXPECT_EQ(Fingerprint(), before);
}

TEST_F(QuickSetupSetup, PicturePageFollowsSeriesAndChineseMenu)
{
    // Series 4 has its own pair of pages and the other series tried share one; either Chinese menu
    // item selects the Cht page of the pair.
    const struct { int series; bool cht; bool chs; const char* page; } cases[] = {
        {4, false, false, "VonlyEngTabSheet"}, {4, true, false, "VonlyChtTabSheet"},
        {4, false, true, "VonlyChtTabSheet"},  {2, false, false, "OtherEngTabSheet"},
        {0, true, false, "OtherChtTabSheet"},
    };
    for (const auto& c : cases) {
        // Both items are written for every row, before the set-up, so that no check mark from the
        // previous row carries over.
        MainForm->ChineseT->setChecked(c.cht);
        MainForm->ChineseS->setChecked(c.chs);
        SetUpSeries(c.series);
        EXPECT_EQ(Form().PageControl3->currentWidget()->objectName(), QString::fromLatin1(c.page))
            << c.series;
    }
}

TEST_F(QuickSetupSetup, TableFacts)
{
    struct ListFact { int series; int slot; int count; const char* first; const char* last; };
    // A null `first` means that only the count is checked. Otherwise both texts are given, and the
    // last one's number is the count less one: 25 items end at "24".
    const ListFact lists[] = {
        {0, 25, 25, "00: AC drive operational", "24: Zero Speed (Includes Drive Stop)"},
        {0, 34, 33, "00: No Function", "32: Virtual Timer Input"},
        {0, 33, 3, "00: M0:FWD/STOP, M1:REV/STOP", "02: M0, M1, M2:3-wire operation control mode"},
        {0, 24, 2, "00: Ramp to stop", "01: Coast to stop)"},
        // Listed in numeric order, so that the index sent is the number shown.
        {0, 22, 5, "00: Master Frequency determined by digital keypad (RT-H37B)",
         "04: Master Frequency operated by RS-485 communication port"},
        {1, 25, 17, nullptr, nullptr}, {1, 33, 22, nullptr, nullptr},
        {2, 25, 30, nullptr, nullptr}, {2, 33, 37, nullptr, nullptr},
        {2, 4, 4, "00: V/F Control", "03: Vector + PG Control"},
        {3, 25, 17, nullptr, nullptr}, {3, 33, 21, nullptr, nullptr},
        {4, 25, 41, nullptr, nullptr}, {4, 33, 44, nullptr, nullptr},
        {5, 25, 38, "00: No function", "37: PLC Operation Paused"},
        {5, 33, 34, "00: No Function", "33: Pause PLC Program"},
        {6, 25, 22, nullptr, nullptr}, {6, 34, 25, nullptr, nullptr},
        {6, 4, 2, "00: V/F control", "01: Vector control"},
        {8, 25, 22, nullptr, nullptr}, {8, 34, 23, nullptr, nullptr},
        {8, 33, 3, "0: 2-wire: FWD/STOP, REV/STOP ", "2: 3-wire Operation"},
        {9, 25, 43, nullptr, nullptr}, {9, 33, 44, nullptr, nullptr},
        {9, 22, 3, "00: RS-485 serial communication", "02: Digital keypad (HDNS-TT53)"},
    };
    for (const ListFact& f : lists) {
        SetUpSeries(f.series);
        QComboBox* c = Form().SlotCombos[f.slot];
        // A wrong count ends the whole test here, before the texts are compared at positions
        // derived from it.
        ASSERT_EQ(c->count(), f.count) << f.series << " slot " << f.slot;
        if (f.first) {
            EXPECT_EQ(c->itemText(0), QString::fromLatin1(f.first)) << f.series << " " << f.slot;
            EXPECT_EQ(c->itemText(f.count - 1), QString::fromLatin1(f.last));
        }
        // Every list of every series: the item numbered N stands at index N.
        for (int s = 1; s <= 40; ++s) {
            // Slots without a combo are skipped. The number is what stands before the first colon,
            // so "04: Master Frequency..." gives 4 and must be at index 4; one-digit forms such as
            // "2:" work too.
            QComboBox* l = Form().SlotCombos[s];
            for (int i = 0; l && i < l->count(); ++i)
                EXPECT_EQ(l->itemText(i).section(QLatin1Char(':'), 0, 0).trimmed().toInt(), i)
                    << f.series << " slot " << s << " " << l->itemText(i).toStdString();
        }
    }

    struct WordedItem { int series; int slot; int index; const char* text; };
    // Wording from inside the lists, which the first and last texts above do not reach.
    const WordedItem worded[] = {
        {4, 25, 32, "32: Triangle (mesh) connection for the Motor Coil"},
        {4, 33, 30, "30: Signal confirmation for triangle (mesh) connection"},
        {9, 40, 30, "30: Signal confirmation for triangle (mesh) connection"},
        {9, 40, 29, "29: Signal confirmation for Y-connection"},
    };
    for (const WordedItem& w : worded) {
        SetUpSeries(w.series);
        EXPECT_EQ(Form().SlotCombos[w.slot]->itemText(w.index), QString::fromLatin1(w.text));
    }
}

TEST_F(QuickSetupSetup, RegistersAndReadCommandsOfEverySeries)
{
    struct Fact { int series; int used; int slot; const char* reg; const char* read; };
    // `used` is the number of slots with a real read command, the same in every row of a series.
    // The register's four digits recur inside the command: "0040" in "FF0300400004". The rows of
    // series 5 end in 0001, the others in 0004. An empty register goes with "cmdSkip", and a null
    // `read` leaves the command unchecked.
    const Fact facts[] = {
        {0, 25, 2, "0040", "FF0300400004"}, {0, 25, 3, "0041", "FF0300410004"},
        {0, 25, 1, "", "cmdSkip"},          {0, 25, 22, "0000", "FF0300000004"},
        {1, 26, 5, "0700", "FF0307000004"}, {2, 31, 4, "0009", "FF0300090004"},
        {3, 23, 25, "0303", "FF0303030004"},       {4, 34, 21, "010D", "FF03010D0004"},
        {4, 34, 24, "0016", nullptr},       {5, 35, 25, "0300", "FF0303000001"},
        {5, 35, 32, "0307", "FF0303070001"}, {5, 35, 40, "0407", "FF0304070001"},
        {5, 35, 4, "", "cmdSkip"},          {6, 27, 4, "000A", "FF03000A0004"},
        {8, 27, 4, "000A", "FF03000A0004"}, {9, 37, 23, "000F", "FF03000F0004"},
        {9, 37, 24, "", "cmdSkip"},         {9, 37, 25, "020B", "FF03020B0004"},
    };
    for (const Fact& f : facts) {
        SetUpSeries(f.series);
        int used = 0;
        // Each comparison adds 0 or 1. Hidden slots count too, as long as they have a command.
        for (int s = 1; s <= 40; ++s)
            used += Form().ReadCommands[s] != QStringLiteral("cmdSkip");
        EXPECT_EQ(used, f.used) << f.series;
        EXPECT_EQ(Form().SlotAddresses[f.slot], QString::fromLatin1(f.reg)) << f.series << " " << f.slot;
        if (f.read) {
            EXPECT_EQ(Form().ReadCommands[f.slot], QString::fromLatin1(f.read));
        }
    }
    // Hidden yet read: Pennon's outputs 5-8, Rooklet's S1.4 (with an empty list).
    SetUpSeries(5);
    EXPECT_TRUE(Form().SlotCombos[29]->isHidden());
    SetUpSeries(8);
    EXPECT_TRUE(Form().SlotCombos[4]->isHidden());
    EXPECT_EQ(Form().SlotCombos[4]->count(), 0);
    // The reverse case: slot 26 is shown although its caption is empty.
    EXPECT_FALSE(Form().SlotCombos[26]->isHidden());
    EXPECT_EQ(Form().SlotLabels[26]->text(), QString());
    EXPECT_EQ(Form().DILabels[6]->text(), QStringLiteral("DCM"));
    SetUpSeries(3);
    EXPECT_EQ(Form().DILabels[0]->text(), QStringLiteral("M0"));
    EXPECT_EQ(Form().DILabels[4]->text(), QString());
    // Pennon sets no units: the window's own stand.
    SetUpSeries(0);
    SetUpSeries(5);
    EXPECT_EQ(Form().SlotUnits[18]->text(), QStringLiteral("%"));
    EXPECT_EQ(Form().SlotUnits[5]->text(), QStringLiteral("A"));
    // Captions are compared exactly, double spaces included. The number 01-09 belongs to slot 20
    // here but to slot 17 in series 9 below, so a parameter number does not identify a slot across
    // series.
    EXPECT_EQ(Form().SlotLabels[20]->text(), QStringLiteral("01-09  Acceleration Time1 (Taccel 1)"));
    SetUpSeries(9);
    EXPECT_EQ(Form().SlotLabels[17]->text(), QStringLiteral("01-09  Start  Frequency"));
}

} // namespace
