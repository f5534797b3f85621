// Project files through the windows: File > Save of set control states against the bytes the
// layout gives, Save and Open through the dialog service with every target restored and its
// handlers run, the variants a user's files bring (RTU with seven data bits, a port beyond the
// list, an index another series left), damaged files and the settings file refused with nothing
// applied, cancels, failed writes, a running link left in its framing, and two closes in a row
// writing the same settings file.
#include "support/OnLineWindowTest.h"
#include "support/ProgramWindows.h"
#include "support/SmallVolume.h"
#include "support/TempProgramFolder.h"
#include "link/LinkTestSupport.h"

#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "drive/SeriesRecord.h"
#include "drive/SeriesSetup.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "quicksetup/Quicksetup.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBlock>
#include <gtest/gtest.h>

using platform::DialogService;
using platform::TFileDialog;

namespace {

constexpr int kSeries = 4;

QByteArray CrLf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QStringList& lines)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(CrLf(lines));
}

void Select(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
}

QString LastHistoryLine()
{
    const QPlainTextEdit* memo = MainForm->MessageMemo;
    return memo->document()->lastBlock().text();
}

// The windows a project touches, over a temporary program folder, the wizard and the lists set
// up for one identified series, and every dialog answered by script.
class ProjectWindows : public testsupport::TempFolderTest {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderForTests(dir.path());
        logo = testsupport::BuildWindows<ComSetupForm, MonitorForm, MeterTypeForm, ScopeForm,
                                         QuickSetupForm>();
        LogoForm->LangID = 4;
        LogoForm->DecimalSep = QStringLiteral(",");
        MainForm->AddressInfo.DriveSeries = kSeries;
        QuickSetupForm->Initial();
        QStringList names;
        for (int i = 0; i < 9; ++i)
            names << QStringLiteral("value %1").arg(i);
        MonitorForm->SetSeriesChannels(names);
        TSeriesTexts texts;
        for (int i = 0; i < 5; ++i)
            texts.Standard[size_t(i)] = QStringLiteral("std %1").arg(i);
        for (int i = 0; i < 9; ++i)
            texts.Items[size_t(i)] = QStringLiteral("item %1").arg(i);
        const auto description = StatusDescription(kSeries);
        ASSERT_TRUE(description.has_value());
        ScopeForm->SetSeries(*FindSeriesRecord(kSeries), texts, description->Formats,
                             description->Units);
    }
    void TearDown() override
    {
        TFileDialog::ClearQueuedFileNames();
        testsupport::DestroyWindows();
        platform::SetProgramFolderForTests(QString());
    }

    // The control states of the golden file.
    void SetGoldenStates()
    {
        TComSetupForm& c = *ComSetupForm;
        Select(c.ComPortComboBox, "4");
        Select(c.ModeComboBox, "RTU");
        Select(c.BaudComboBox, "19200");
        Select(c.DataBitsComboBox, "8");
        Select(c.ParityComboBox, "E");
        Select(c.StopBitsComboBox, "1");
        TMonitorForm& m = *MonitorForm;
        m.ComboBox1st->setCurrentIndex(0);
        m.ComboBox2nd->setCurrentIndex(1);
        m.UiMeterComboBox->setCurrentIndex(2);
        m.Ch1ComboBox->setCurrentIndex(-1);
        m.PageControl1->setCurrentIndex(1); // thermometer
        m.PageControl2->setCurrentIndex(2); // horizontal meter
        const auto boxes = ScopeForm->ChannelBoxes();
        for (int c2 = 0; c2 < 8; ++c2) {
            boxes[size_t(c2)]->setCurrentIndex(kChannels[c2]);
            ScopeForm->GaTrend1->GetChannel(c2 + 1)->SetPenWidth(kWidths[c2]);
        }
        const QString drive[5] = {"Tansy 3", "2.10", "5.5 ( 7.5 )", "380", "13"};
        TUiLabel* const labels[] = {MainForm->DriveUiLabel, MainForm->VersionUiLabel,
                                    MainForm->HPUiLabel, MainForm->RatedVoltageUiLabel,
                                    MainForm->RatedCurrentUiLabel};
        for (int k = 0; k < 5; ++k)
            labels[k]->SetCaption(drive[k]);
        TQuickSetupForm& q = *QuickSetupForm;
        for (int slot = 1; slot <= 40; ++slot) {
            if (QComboBox* combo = q.SlotCombos[size_t(slot)]) {
                combo->setCurrentIndex(ListIndex(slot));
            } else {
                q.SlotEdits[size_t(slot)]->setText(QStringLiteral("%1,5").arg(slot));
            }
        }
        q.SlotEdits[7]->setText(QString());        // S1para7LabeledEdit empty
        q.SlotEdits[8]->setText(QStringLiteral("50,00")); // S2para1LabeledEdit
        // As a read from the drive or the user's entries leave them: values to keep.
        q.SlotFilled.fill(true);
    }

    // The item each list slot shows: alternating, none where the series leaves a list empty.
    static int ListIndex(int slot)
    {
        return QuickSetupForm->SlotCombos[size_t(slot)]->count() >= 2 ? slot % 2 : -1;
    }

    // The golden file, line by line from the layout's table.
    static QStringList GoldenLines()
    {
        QStringList slots1, slots2;
        for (int slot = 1; slot <= 7; ++slot)
            slots1 << (slot == 1 || slot == 2 || slot == 4 ? QString::number(ListIndex(slot))
                       : slot == 7                          ? QString()
                                                            : QStringLiteral("%1,5").arg(slot));
        for (int slot = 8; slot <= 21; ++slot)
            slots2 << (slot == 8 ? QStringLiteral("50,00") : QStringLiteral("%1,5").arg(slot));
        auto indexes = [](int first, int count) {
            QStringList items;
            for (int slot = first; slot < first + count; ++slot)
                items << QString::number(ListIndex(slot));
            return items.join(u',');
        };
        return {"[Language]",
                "Language = 4",
                "",
                "[Com Setup]",
                "Com port     = 4",
                "Modbus Mode  = RTU",
                "Baud Rate    = 19200",
                "Dtatabits    = 8",
                "Parity Check = E",
                "Stopbits     = 1",
                "",
                "[Monitor Form]",
                "Meter1stIndex = 0",
                "Meter2ndIndex = 1",
                "Meter3rdIndex = 2",
                "TrendIndex    = -1",
                "Meter1stkind  = 2",
                "Meter2ndkind  = 3",
                "",
                "[Trend Form]",
                "ChannelIndex = 3,0,8,1,-1,2,5,4",
                "ChannelWidth = 1,2,3,4,1,2,3,4",
                "",
                "[Parameter Form]",
                "",
                "[QuickSetup Form]",
                "Drive    = Tansy 3",
                "Version  = 2.10",
                "kW(Hp)   = 5.5 ( 7.5 )",
                "Rated_V  = 380",
                "Rated_A  = 13",
                "Step1    = " + slots1.join(u'|'),
                "Step2    = " + slots2.join(u'|'),
                "Step3    = " + indexes(22, 3),
                "Step4Out = " + indexes(25, 8),
                "Step4In  = " + indexes(33, 8),
                ""};
    }

    // Every target of a project away from the golden states.
    void SetOtherStates()
    {
        TComSetupForm& c = *ComSetupForm;
        Select(c.ComPortComboBox, "7");
        Select(c.ModeComboBox, "ASCII");
        c.ModeComboBoxChange(c.ModeComboBox);
        Select(c.BaudComboBox, "9600");
        Select(c.DataBitsComboBox, "7");
        Select(c.ParityComboBox, "N");
        Select(c.StopBitsComboBox, "2");
        for (QComboBox* box : {MonitorForm->ComboBox1st, MonitorForm->ComboBox2nd,
                               MonitorForm->UiMeterComboBox, MonitorForm->Ch1ComboBox})
            box->setCurrentIndex(5);
        MonitorForm->PageControl1->setCurrentIndex(0);
        MonitorForm->PageControl2->setCurrentIndex(0);
        for (QComboBox* box : ScopeForm->ChannelBoxes())
            box->setCurrentIndex(6);
        for (int ch = 1; ch <= 8; ++ch)
            ScopeForm->GaTrend1->GetChannel(ch)->SetPenWidth(7);
        QuickSetupForm->DriveInfo = {};
        QuickSetupForm->FileValues.fill(QStringLiteral("old"));
        QuickSetupForm->SlotValues.fill(-5);
    }

    // What a project restores, to compare before and after a refused open.
    static QStringList Snapshot()
    {
        QStringList s = ComSetupForm->PortSettings();
        for (int i : MonitorForm->MeterChoices())
            s << QString::number(i);
        for (int i : MonitorForm->MeterKinds())
            s << QString::number(i);
        for (int i : ScopeForm->ChannelChoices())
            s << QString::number(i);
        for (int i : ScopeForm->PenWidths())
            s << QString::number(i);
        s << QuickSetupForm->DriveInfo.Drive << QuickSetupForm->FileValues[1]
          << QString::number(QuickSetupForm->SlotValues[1]) << QString::number(MainForm->ModbusMode);
        return s;
    }

    void Open(const QString& path)
    {
        TFileDialog::QueueFileName(path);
        MainForm->OpenTransparentButtonClick(MainForm);
    }

    static constexpr int kChannels[8] = {3, 0, 8, 1, -1, 2, 5, 4};
    static constexpr int kWidths[8] = {1, 2, 3, 4, 1, 2, 3, 4};
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
};

TEST_F(ProjectWindows, SaveWritesTheThirtySevenLinesOfTheControlsAsTheyStand)
{
    SetGoldenStates();
    TFileDialog::QueueFileName(Path("machine"));
    MainForm->FileSave(MainForm);
    EXPECT_EQ(ReadAll(Path("machine.prj")), CrLf(GoldenLines())) << "default extension prj";
    EXPECT_TRUE(DialogService::Shown().empty()) << "no message on success";
    EXPECT_EQ(MainForm->SaveDialog.Filter, "Project File(*.prj)|*.prj");
}

TEST_F(ProjectWindows, SaveCancelledOrFailingWritesNothing)
{
    WriteAll(Path("old.prj"), {"kept"});
    TFileDialog::QueueFileName(QString());
    MainForm->SaveTransparentButtonClick(MainForm);
    EXPECT_EQ(ReadAll(Path("old.prj")), QByteArray("kept\r\n"));
    EXPECT_TRUE(DialogService::Shown().empty());

    const QString unwritable = Path("no such folder/p.prj");
    TFileDialog::QueueFileName(unwritable);
    MainForm->SaveTransparentButtonClick(MainForm);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_TRUE(DialogService::Shown()[0].text.contains("p.prj"));
    EXPECT_EQ(DialogService::Shown()[0].caption, "Error");
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"old.prj"})
        << "no temporary file left";
}

// File > Save onto a volume with no room: the old project stays byte for byte, one box gives
// the system's reason, nothing is left beside it and the status line is unchanged.
TEST_F(ProjectWindows, SaveOnAFullDiskKeepsTheOldProject)
{
    testsupport::SmallVolume volume;
    if (!volume.Mounted())
        GTEST_SKIP() << qPrintable(volume.Why());
    const QString path = volume.Path("machine.prj");
    WriteAll(path, {"kept"});
    volume.Fill(0);
    const QString status = MainForm->StatusLine->PanelText(0);
    TFileDialog::QueueFileName(path);
    MainForm->SaveTransparentButtonClick(MainForm);
    EXPECT_EQ(ReadAll(path), QByteArray("kept\r\n"));
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text,
              "Can't write machine.prj !\nCannot write " + path + ": No space left on device");
    EXPECT_EQ(volume.Entries(), QStringList{"machine.prj"});
    EXPECT_EQ(MainForm->StatusLine->PanelText(0), status);
}

TEST_F(ProjectWindows, OpenRestoresEveryTargetAndRunsItsHandlers)
{
    SetGoldenStates();
    TFileDialog::QueueFileName(Path("a.prj"));
    MainForm->SaveTransparentButtonClick(MainForm);
    SetOtherStates();
    MainForm->ModbusMode = 0;

    Open(Path("a.prj"));
    EXPECT_TRUE(DialogService::Shown().empty());
    TComSetupForm& c = *ComSetupForm;
    EXPECT_EQ(c.PortSettings(), (QStringList {"4", "19200", "RTU", "8", "E", "1"}));
    EXPECT_EQ(c.ApdComPort1->ComNumber(), 4);
    EXPECT_EQ(c.ApdComPort1->Baud(), 19200);
    EXPECT_EQ(c.ApdComPort1->DataBits(), 8);
    EXPECT_EQ(c.ApdComPort1->Parity(), TApdComPort::pEven);
    EXPECT_EQ(c.ApdComPort1->StopBits(), 1);
    EXPECT_FALSE(c.DataBitsComboBox->isEnabled());
    EXPECT_EQ(MainForm->ModbusMode, 1) << "off line the mode handler sets the framing";

    EXPECT_EQ(MonitorForm->MeterChoices(), (std::array<int, 4> {0, 1, 2, -1}));
    EXPECT_EQ(MonitorForm->Meter1stIndex, 0) << "close-up ran";
    EXPECT_EQ(MonitorForm->Meter3rdIndex, 2);
    EXPECT_EQ(MonitorForm->TrendIndex, -1);
    EXPECT_EQ(MonitorForm->MeterKinds(), (std::array<int, 2> {2, 3}));
    EXPECT_EQ(MeterTypeForm->MeterKind, 3);

    for (int ch = 0; ch < 8; ++ch) {
        EXPECT_EQ(ScopeForm->ChannelChoices()[size_t(ch)], kChannels[ch]) << ch;
        EXPECT_EQ(ScopeForm->ChannelItem[size_t(ch + 1)], kChannels[ch])
            << "channel " << ch + 1 << " records what its list shows";
        EXPECT_EQ(ScopeForm->PenWidths()[size_t(ch)], kWidths[ch]) << ch;
    }

    const TQuickSetupForm& q = *QuickSetupForm;
    EXPECT_EQ(q.DriveInfo.Drive, "Tansy 3");
    EXPECT_EQ(q.DriveInfo.Power, "5.5 ( 7.5 )");
    EXPECT_EQ(q.DriveInfo.RatedCurrent, "13");
    EXPECT_EQ(q.FileValues[3], "3,5") << "texts keep their separator";
    EXPECT_EQ(q.SlotValues[3], 35);
    EXPECT_EQ(q.FileValues[7], "");
    EXPECT_EQ(q.SlotValues[7], 0);
    EXPECT_EQ(q.FileValues[8], "50,00");
    EXPECT_EQ(q.SlotValues[8], 5000);
    EXPECT_EQ(q.SlotValues[21], 215);
    for (int slot = 22; slot <= 40; ++slot)
        EXPECT_EQ(q.SlotValues[size_t(slot)], ListIndex(slot)) << slot;

    const QRegularExpression history(QStringLiteral("^\\d.* \\d\\d:\\d\\d:\\d\\d > Open ")
                                     + QRegularExpression::escape(Path("a.prj")) + "$");
    EXPECT_TRUE(history.match(LastHistoryLine()).hasMatch()) << LastHistoryLine().toStdString();
    EXPECT_EQ(MainForm->StatusLine->PanelText(0), "Open " + Path("a.prj"));
}

// A project opened and saved again with no drive read in between: the drive's description and
// the wizard's forty values come back as the project brought them, not as the empty controls
// show them, until the wizard takes them into its controls; from then on Save writes what the
// controls and the main window's labels show.
TEST_F(ProjectWindows, SaveAfterOpenKeepsTheProjectsDriveAndWizardValuesUntilTheWizardTakesThem)
{
    // A project the wizard takes whole: the pole count, empty in the golden file, holds a value.
    QStringList golden = GoldenLines();
    golden[31] += QStringLiteral("4");
    WriteAll(Path("full.prj"), golden);
    Open(Path("full.prj"));
    ASSERT_TRUE(DialogService::Shown().empty());
    ScopeForm->Ch2ComboBox->setCurrentIndex(6);

    TFileDialog::QueueFileName(Path("again.prj"));
    MainForm->SaveTransparentButtonClick(MainForm);
    QStringList again = QString::fromUtf8(ReadAll(Path("again.prj"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(again.size(), golden.size() + 1);
    EXPECT_EQ(again[20], "ChannelIndex = 3,6,8,1,-1,2,5,4") << "the change is saved";
    EXPECT_EQ(again.mid(25, 12), golden.mid(25, 12)) << "drive and Step lines as opened";

    // A second save writes them once more: nothing of the held values is used up.
    TFileDialog::QueueFileName(Path("third.prj"));
    MainForm->SaveTransparentButtonClick(MainForm);
    EXPECT_EQ(ReadAll(Path("third.prj")), ReadAll(Path("again.prj")));

    // The wizard takes the project into its controls; what the user changes there is saved,
    // under the drive the main window shows.
    ASSERT_NO_THROW(QuickSetupForm->LoadParaFromFile());
    QuickSetupForm->SlotEdits[3]->setText(QStringLiteral("9,5"));
    MainForm->DriveUiLabel->SetCaption(QStringLiteral("Tansy 5"));
    TFileDialog::QueueFileName(Path("wizard.prj"));
    MainForm->SaveTransparentButtonClick(MainForm);
    again = QString::fromUtf8(ReadAll(Path("wizard.prj"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(again.size(), golden.size() + 1);
    EXPECT_EQ(again[26], "Drive    = Tansy 5");
    EXPECT_EQ(again[31].split(u'|').value(2), "9,5");
}

// Pen widths the option dialog does not offer are ignored, each channel keeping its own, and the
// history names the file, the section and the widths; the offered ones are taken.
TEST_F(ProjectWindows, PenWidthsOutsideWhatTheOptionDialogOffersAreIgnoredAndNamed)
{
    for (int ch = 1; ch <= 8; ++ch)
        ScopeForm->GaTrend1->GetChannel(ch)->SetPenWidth(2);
    QStringList lines = GoldenLines();
    lines[21] = "ChannelWidth = 0,6,2000000000,1,2,3,4,5";
    WriteAll(Path("pens.prj"), lines);
    Open(Path("pens.prj"));
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_EQ(ScopeForm->PenWidths(), (std::array<int, 8> {2, 2, 2, 1, 2, 3, 4, 5}));
    const QString history = MainForm->MessageMemo->toPlainText();
    EXPECT_EQ(history.count(QStringLiteral(" > pens.prj: [Trend Form] pen width 0,6,2000000000 ignored\n")),
              1)
        << history.toStdString();
    EXPECT_TRUE(LastHistoryLine().endsWith(" > Open " + Path("pens.prj")));
    EXPECT_EQ(ScopeForm->ChannelChoices()[0], 3) << "the section's other values are taken";

    // Widths 1 to 5 alone: no history line but the opening.
    lines[21] = "ChannelWidth = 5,4,3,2,1,1,2,3";
    WriteAll(Path("good.prj"), lines);
    Open(Path("good.prj"));
    EXPECT_EQ(ScopeForm->PenWidths(), (std::array<int, 8> {5, 4, 3, 2, 1, 1, 2, 3}));
    EXPECT_EQ(MainForm->MessageMemo->toPlainText().count(QStringLiteral("pen width")), 1);
}

TEST_F(ProjectWindows, OpenTakesSectionsAnywhereAndTheVariantsUsersFilesBring)
{
    QStringList lines = GoldenLines();
    // Another order, the set-up twice (the later last), a header with a trailing blank skipped,
    // RTU followed by seven data bits, a port beyond the list, indexes another series left, a
    // Step2 line ending empty and one of sixteen items.
    lines[3] = "[Com Setup] ";
    lines << "[Com Setup]" << "Com port     = 2" << "Modbus Mode  = RTU" << "Baud Rate    = 38400"
          << "Dtatabits    = 7" << "Parity Check = x" << "Stopbits     = 2";
    lines << "[Com Setup]" << "Com port     = 21" << "Modbus Mode  = RTU" << "Baud Rate    = 38400"
          << "Dtatabits    = 7" << "Parity Check = O" << "Stopbits     = 2";
    lines[12] = "Meter1stIndex = 40";
    lines[20] = "ChannelIndex = 3,0,8,99,-1,2,5,4";
    lines[32] = "Step2    = 1|2|3|4|5|6|7|8|9|10|11|12|13|";
    WriteAll(Path("b.prj"), lines);
    Open(Path("b.prj"));
    EXPECT_TRUE(DialogService::Shown().empty());
    TComSetupForm& c = *ComSetupForm;
    EXPECT_EQ(c.ComPortComboBox->currentText(), "21");
    EXPECT_EQ(c.ApdComPort1->ComNumber(), 21);
    EXPECT_EQ(c.DataBitsComboBox->currentText(), "7");
    EXPECT_FALSE(c.DataBitsComboBox->isEnabled());
    EXPECT_EQ(c.ApdComPort1->DataBits(), 7);
    EXPECT_EQ(c.ParityComboBox->currentIndex(), 2);
    EXPECT_EQ(c.ApdComPort1->Parity(), TApdComPort::pOdd);
    EXPECT_EQ(MonitorForm->ComboBox1st->currentIndex(), -1);
    EXPECT_EQ(MonitorForm->Meter1stIndex, -1) << "an index outside the list binds nothing";
    EXPECT_EQ(ScopeForm->Ch4ComboBox->currentIndex(), -1);
    EXPECT_EQ(ScopeForm->ChannelItem[4], -1);
    EXPECT_EQ(QuickSetupForm->FileValues[21], "");
    EXPECT_EQ(QuickSetupForm->SlotValues[21], 0);
    EXPECT_EQ(QuickSetupForm->SlotValues[20], 13);

    lines[32] = "Step2    = 1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16";
    WriteAll(Path("c.prj"), lines);
    Open(Path("c.prj"));
    EXPECT_EQ(QuickSetupForm->SlotValues[21], 14);
    EXPECT_EQ(QuickSetupForm->FileValues[22], "0") << "Step3's slot untouched by the extra items";
}

TEST_F(ProjectWindows, DamagedFilesAndTheSettingsFileChangeNothingAndSayWhy)
{
    SetOtherStates();
    const QStringList before = Snapshot();
    const int historyBefore = MainForm->MessageMemo->blockCount();

    QStringList damaged = GoldenLines();
    damaged[33] = "Step3    = 1,2"; // every section before it reads well
    WriteAll(Path("damaged.prj"), damaged);
    MainForm->SaveProject();
    for (const QString& path : {Path("damaged.prj"), platform::ProgramPath("default.prj")}) {
        DialogService::ClearShown();
        Open(path);
        ASSERT_EQ(DialogService::Shown().size(), 1u) << path.toStdString();
        const platform::ShownDialog& shown = DialogService::Shown()[0];
        EXPECT_EQ(shown.caption, "Warning");
        EXPECT_TRUE(shown.text.startsWith("File format not support !\nLine "))
            << shown.text.toStdString();
        EXPECT_EQ(Snapshot(), before) << "nothing applied from " << path.toStdString();
        EXPECT_EQ(MainForm->MessageMemo->blockCount(), historyBefore);
    }
    EXPECT_EQ(DialogService::Shown()[0].text, "File format not support !\nLine 13")
        << "the settings file's first trend line";

    DialogService::ClearShown();
    Open(Path("missing.prj"));
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, "Can't open the file !");
    EXPECT_EQ(DialogService::Shown()[0].caption, "Error");

    DialogService::ClearShown();
    TFileDialog::QueueFileName(QString());
    MainForm->FileOpen(MainForm);
    EXPECT_TRUE(DialogService::Shown().empty()) << "cancel shows nothing";
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(MainForm->MessageMemo->blockCount(), historyBefore);
}

// A file that holds no project is refused as such: the message and its reason, no history
// line, nothing changed. A project that an editor saved as "Unicode" (UTF-16 behind its
// byte-order mark) is read as the project it is.
TEST_F(ProjectWindows, FilesHoldingNoProjectAreRefusedAndAUnicodeProjectOpens)
{
    const auto utf16 = [](const QStringList& lines, bool withMark) {
        QByteArray bytes = withMark ? QByteArray("\xFF\xFE", 2) : QByteArray();
        for (const QChar ch : QString::fromUtf8(CrLf(lines))) {
            bytes += char(ch.unicode() & 0xFF);
            bytes += char(ch.unicode() >> 8);
        }
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason; // nullptr: a line of the file is named
    } cases[] = {
        {"a language file", CrLf(langfile::FormatLanguageLines(*LogoForm)), nullptr},
        {"UTF-16 without its mark", utf16(GoldenLines(), false), "no project section"},
        {"binary", QByteArray("\x7F" "ELF\x02\x01\x01\x00\x00\xFF\xC3\x28", 12), "no project section"},
        {"empty", QByteArray(), "no project section"},
        {"an 8 MB line", QByteArray(8 << 20, 'x'), "no project section"},
    };
    SetOtherStates();
    const QStringList before = Snapshot();
    const int historyBefore = MainForm->MessageMemo->blockCount();
    const QString status = MainForm->StatusLine->PanelText(0);
    for (const auto& c : cases) {
        QFile f(Path("none.prj"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        DialogService::ClearShown();
        Open(Path("none.prj"));
        ASSERT_EQ(DialogService::Shown().size(), 1u) << c.what;
        const platform::ShownDialog& shown = DialogService::Shown()[0];
        EXPECT_EQ(shown.caption, "Warning") << c.what;
        if (c.reason)
            EXPECT_EQ(shown.text, "File format not support !\n" + QString::fromLatin1(c.reason)) << c.what;
        else
            EXPECT_TRUE(shown.text.startsWith("File format not support !\n")) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
        EXPECT_EQ(MainForm->MessageMemo->blockCount(), historyBefore) << c.what;
        EXPECT_EQ(MainForm->StatusLine->PanelText(0), status) << c.what;
    }

    QFile f(Path("unicode.prj"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(utf16(GoldenLines(), true));
    f.close();
    DialogService::ClearShown();
    Open(Path("unicode.prj"));
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_EQ(ComSetupForm->PortSettings(), (QStringList {"4", "19200", "RTU", "8", "E", "1"}));
    EXPECT_EQ(MainForm->StatusLine->PanelText(0), "Open " + Path("unicode.prj"));
}

TEST(ProjectSettingsFile, TwoClosesWithoutAChangeWriteTheSameBytes)
{
    QTemporaryDir folder;
    platform::SetProgramFolderForTests(folder.path());
    const QString path = platform::ProgramPath("default.prj");
    QByteArray first;
    for (int run = 0; run < 2; ++run) {
        platform::ScriptedDialogs dialogs;
        auto logo = testsupport::BuildWindows<ComSetupForm, MonitorForm, ScopeForm>();
        if (run == 0) {
            ComSetupForm->ComPortComboBox->setCurrentIndex(5);
            ScopeForm->Ch3ComboBox->setCurrentIndex(-1);
        }
        MainForm->FormClose();
        EXPECT_TRUE(DialogService::Shown().empty());
        const QByteArray bytes = ReadAll(path);
        EXPECT_EQ(bytes.count("\r\n"), 35);
        if (run == 0)
            first = bytes;
        else
            EXPECT_EQ(bytes, first) << "the second start read the file back and wrote it again";
        testsupport::DestroyWindows();
    }
    platform::SetProgramFolderForTests(QString());
}

// A project opened while the link runs: the set-up texts wait in the dialog for the next
// Accept, the link keeps its framing and goes on polling.
class ProjectOnLine : public testsupport::OnLineWindowTest {
protected:
    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<ComSetupForm>();
    }
};

TEST_F(ProjectOnLine, OpeningAProjectKeepsTheRunningLinksFraming)
{
    linktest::DriveOnPort1 port(Config(kSeries, false));
    ASSERT_NO_FATAL_FAILURE(GoOnLine(false));
    QTemporaryDir folder;
    const QString path = folder.filePath("rtu.prj");
    QStringList lines = {"[Com Setup]",         "Com port     = 3", "Modbus Mode  = RTU",
                         "Baud Rate    = 19200", "Dtatabits    = 8", "Parity Check = E",
                         "Stopbits     = 1"};
    WriteAll(path, lines);
    TFileDialog::QueueFileName(path);
    form->OpenTransparentButtonClick(form);
    EXPECT_EQ(ComSetupForm->ModeComboBox->currentText(), "RTU");
    EXPECT_EQ(ComSetupForm->ApdComPort1->ComNumber(), 3);
    EXPECT_EQ(form->ModbusMode, 0);
    EXPECT_EQ(form->ApdComPort1->ComNumber(), 1) << "the live port is the Accept's business";
    form->AddressInfo.NewStatus = 0;
    EXPECT_TRUE(testsupport::WaitUntil([this] { return form->AddressInfo.NewStatus == 1; }, linktest::kOnLineWithinMs));
    EXPECT_TRUE(form->IsOnLine());
    TFileDialog::ClearQueuedFileNames();
}

} // namespace
