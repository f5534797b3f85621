// "Save Lang" end to end over the ten windows of the language switch: the 397-line layout, texts
// edited in place, the scope's padded group boxes, the series items the scope names, cancels and
// failed writes leaving the settings object as it was, and a file exported into the program's
// "Language file" folder that the language menu reads back onto every control, any number of
// times.
#include "support/Mouse.h"
#include "support/ProgramWindows.h"
#include "support/SmallVolume.h"

#include "advanced/Advance.h"
#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "app/design/ControlCaption.h"
#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "drive/SeriesRecord.h"
#include "drive/SeriesSetup.h"
#include "parameters/Parameter.h"
#include "platform/DialogService.h"
#include "platform/TextDraw.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "project/Edit.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DialogService;
using platform::TFileDialog;

namespace {

// The series the fixture pretends is connected. Each series owns nine consecutive entries of
// SeriesMonitorItems, so this one has 2 * 9 = 18 up to 26.
constexpr int kQuill = 2;

// A file that can't be opened gives the same empty result as an empty file, so a caller comparing
// two results must first check that one holds something.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed read is recorded but doesn't stop the test, so callers check the size, or use value(),
// before relying on an index.
QStringList Lines(const QString& path)
{
    QStringList lines;
    EXPECT_TRUE(platform::ReadTextLines(path, 4, &lines)) << path.toStdString();
    return lines;
}

// The lines of one section, header included, up to the next header.
QStringList Section(const QStringList& lines, const QString& header)
{
    // A missing header gives an empty list, which the callers' size checks report before any line
    // is indexed.
    const qsizetype at = lines.indexOf(header);
    if (at < 0)
        return {};
    // Starting one past the header keeps the section's own "[" from ending it at once. The blank
    // line before the next header stays in, so "[Main Form]" counts 41: the header, 39 texts and
    // the blank.
    qsizetype end = at + 1;
    while (end < lines.size() && !lines[end].startsWith(u'['))
        ++end;
    return lines.mid(at, end - at);
}

// Starts each test as if a drive of series 2 were identified, without a link: the series number is
// set directly and the scope is handed its names.
class LangExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderForTests(folder.path());
        // The tests that go through the language menu export into this folder, so it has to exist
        // beforehand.
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Language file")));
        logo = testsupport::BuildWindows<ComSetupForm, ScopeForm, MonitorForm, ParameterForm,
                                         QuickSetupForm, QSsourceForm, AdvanceForm,
                                         AutoTuningForm, PIDForm, EditForm>();
        MainForm->AddressInfo.DriveSeries = kQuill;
        // Every name is different, so a text that lands under the wrong label shows up in the
        // comparison.
        TSeriesTexts texts;
        for (int i = 0; i < 5; ++i)
            texts.Standard[size_t(i)] = QStringLiteral("Standard %1").arg(i);
        for (int i = 0; i < 9; ++i)
            texts.Items[size_t(i)] = QStringLiteral("Quill item %1").arg(i);
        const auto description = StatusDescription(kQuill);
        ASSERT_TRUE(description.has_value());
        // This fills the scope's status grid, from which the export is expected to take the
        // current series' names.
        ScopeForm->SetSeries(*FindSeriesRecord(kQuill), texts, description->Formats,
                             description->Units);
    }
    // The queued file names outlive the fixture; one left over would answer the next test's file
    // dialog.
    void TearDown() override
    {
        TFileDialog::ClearQueuedFileNames();
        testsupport::DestroyWindows();
        platform::SetProgramFolderForTests(QString());
    }

    // Gives back the name as it was passed, not the name of the file written: "texts" ends up as
    // "texts.txt". It doesn't tell whether the export worked, so the caller has to look at the
    // file or at the boxes shown.
    QString Export(const QString& name)
    {
        TFileDialog::QueueFileName(name);
        MainForm->LangTransparentButtonClick(MainForm);
        return name;
    }

    // Every text group of the settings object set to one text, and applied: every control of
    // the ten windows then shows something else than a file would give it.
    static void Scramble()
    {
        // Messages and series items are left alone; just these nine groups change.
        for (FORMTEXTS* t : {&LogoForm->MainText, &LogoForm->ComSetupText, &LogoForm->QSourceText,
                             &LogoForm->QuickSetupText, &LogoForm->ParameterText,
                             &LogoForm->TrendText, &LogoForm->MonitorText,
                             &LogoForm->AutoTuningText, &LogoForm->PIDText}) {
            t->Caption = QStringLiteral("zz");
            for (int i = 0; i < 20; ++i)
                t->Button[i] = t->Hint[i] = t->Label[i] = QStringLiteral("zz");
        }
        // Without this the controls would keep their old captions, and a read-back that did
        // nothing would still pass.
        MainForm->ChangeLanguage();
    }

    QString Program(const QString& relative) const { return platform::ProgramPath(relative); }

    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
};

// The checks use fixed positions. In "[Main Form]" the header is at 0, the caption at 1, the
// buttons start at 3 and the labels at 25, so Label15 is at 25 + 14 = 39. A line added or dropped
// moves everything after it.
TEST_F(LangExport, TheFileHas397LinesInTheReadersLayout)
{
    // A text holding "=" and a PID memo of several lines.
    MainForm->ComSetupTransparentButton->SetCaption(QStringLiteral("Port=Setup"));
    // The line break is dropped, not turned into a space: the blank in the expected "first line
    // second line" is the one typed before the break.
    PIDForm->Case1Memo->setPlainText(QStringLiteral("first line \nsecond line"));
    Export(folder.filePath(QStringLiteral("texts")));
    const QStringList lines = Lines(folder.filePath(QStringLiteral("texts.txt")));
    ASSERT_EQ(lines.size(), 397) << "a name without extension gets .txt";
    EXPECT_FALSE(lines.contains(QStringLiteral("[Language]")));
    const QStringList main = Section(lines, QStringLiteral("[Main Form]"));
    ASSERT_EQ(main.size(), 41);
    EXPECT_EQ(main[1], "Caption=" + MainForm->windowTitle());
    // The text goes out unescaped, so the first "=" of a line is the separator and later ones
    // belong to the text.
    EXPECT_EQ(main[3], "Button01=Port=Setup");
    EXPECT_EQ(main[25], "Label01=" + MainForm->DispDriveUiLabel->Caption());
    EXPECT_EQ(main[39], "Label15=" + MainForm->SetupLanguage->title());
    EXPECT_EQ(main[40], "");
    // Labels in the file count from 1 and the array from 0, so MsgStr37 is element 36. The last
    // section has no blank line after it, which puts this line second from the end.
    EXPECT_EQ(lines[lines.size() - 2],
              "MsgStr37=" + QString(LogoForm->MsgStr[36]).replace(u'\n', "\\n"));
    EXPECT_EQ(lines.last(), "MsgStr38=" + LogoForm->MsgStr[37]) << "the file's label after them";
    EXPECT_TRUE(lines.contains("MsgStr01=" + QString(LogoForm->MsgStr[0]).replace(u'\n', "\\n")))
        << "a line break inside a message is written as \\n";
    const QStringList pid = Section(lines, QStringLiteral("[PID Form]"));
    ASSERT_EQ(pid.size(), 31);
    EXPECT_EQ(pid[26], "Label12=first line second line");
    const QStringList tuning = Section(lines, QStringLiteral("[AutoTuning Form]"));
    ASSERT_EQ(tuning.size(), 33);
    // Here the labels start at 15: Label06 is at 15 + 5 = 20 and Label17 at 15 + 16 = 31.
    EXPECT_EQ(tuning[20], "Label06=" + AutoTuningForm->MethodDescTexts[0]);
    EXPECT_EQ(tuning[31], "Label17=" + AutoTuningForm->MotorMethodItemTexts[3]);
    const QStringList trend = Section(lines, QStringLiteral("[Trend Form]"));
    ASSERT_EQ(trend.size(), 54);
    // The trend labels start at 35, so Label14 is at 35 + 13 = 48.
    EXPECT_EQ(trend[48], "Label14=Standard 0") << "the status grid's first standard name";
    EXPECT_EQ(trend[52], "Label18=Standard 4");
    const QStringList parameter = Section(lines, QStringLiteral("[Parameter Form]"));
    ASSERT_EQ(parameter.size(), 27);
    EXPECT_EQ(parameter[21], "Label01=" + controltext::Caption(ParameterForm->FolderTabSheet));
    // Rules out a match of two empty texts in the check above.
    EXPECT_FALSE(controltext::Caption(ParameterForm->FolderTabSheet).isEmpty());
    EXPECT_TRUE(DialogService::Shown().empty());
}

TEST_F(LangExport, ACaptionEditedInPlaceAndThePaddedGroupBoxesGoInAsTheFileGaveThem)
{
    MainForm->ShowLanguageEditing();
    // The answer is queued before the click because the edit dialog is modal: the function plays
    // the user, typing the new text and choosing OK.
    DialogService::QueueModal([](QDialog* d) {
        static_cast<TEditForm*>(d)->UpdateEdit->setText(QStringLiteral("Antrieb:"));
        return int(platform::mrOk);
    });
    testsupport::Press(MainForm->DispDriveUiLabel, QPoint(4, 4), Qt::RightButton);
    testsupport::Release(MainForm->DispDriveUiLabel, QPoint(4, 4), Qt::RightButton);
    ASSERT_EQ(MainForm->DispDriveUiLabel->Caption(), "Antrieb:");
    MainForm->ChangeLanguage(); // pads the three scope group boxes
    // Makes sure the padding is really there; otherwise the label checks below would prove
    // nothing.
    ASSERT_TRUE(ScopeForm->ChSelGroupBox->title().startsWith(u' '));

    const QStringList lines = Lines(Export(folder.filePath(QStringLiteral("edited.txt"))));
    const QStringList main = Section(lines, QStringLiteral("[Main Form]"));
    ASSERT_EQ(main.size(), 41);
    // ChangeLanguage gave the label the settings object's text back; the edit goes in first.
    EXPECT_EQ(main[25], "Label01=" + LogoForm->MainText.Label[0]);
    const QStringList trend = Section(lines, QStringLiteral("[Trend Form]"));
    ASSERT_EQ(trend.size(), 54);
    // The box shows its title padded, but the file must hold the plain text. If the padding were
    // written too, each export and switch would widen the title.
    EXPECT_EQ(trend[39], "Label05=" + LogoForm->TrendText.Label[4]);
    EXPECT_EQ(trend[40], "Label06=" + LogoForm->TrendText.Label[5]);
    EXPECT_EQ(trend[42], "Label08=" + LogoForm->TrendText.Label[7]);

    // An edit made after the switch is what the file holds.
    DialogService::QueueModal([](QDialog* d) {
        static_cast<TEditForm*>(d)->UpdateEdit->setText(QStringLiteral("Antrieb:"));
        return int(platform::mrOk);
    });
    testsupport::Press(MainForm->DispDriveUiLabel, QPoint(4, 4), Qt::RightButton);
    testsupport::Release(MainForm->DispDriveUiLabel, QPoint(4, 4), Qt::RightButton);
    const QStringList again = Lines(Export(folder.filePath(QStringLiteral("again.txt"))));
    // The settings object still has the old label here, so this text can only come from the
    // control. value() gives an empty string if the section is too short.
    EXPECT_EQ(Section(again, QStringLiteral("[Main Form]")).value(25), "Label01=Antrieb:");
}

TEST_F(LangExport, TheCurrentSeriesItemsComeFromTheScopeAndReachTheSettingsObjectOnceWritten)
{
    const int b = kQuill * 9;
    QString shown[9];
    // The nine names sit in two places of the grid: items 0 and 1 in column 0, rows 6 and 7, and
    // items 2 to 8 in column 4, rows 1 to 7. Row 1 thus fills shown[2] and row 7 shown[8].
    shown[0] = ScopeForm->InfoProStringGrid->Cells(0, 6);
    shown[1] = ScopeForm->InfoProStringGrid->Cells(0, 7);
    for (int row = 1; row <= 7; ++row)
        shown[1 + row] = ScopeForm->InfoProStringGrid->Cells(4, row);
    // Makes the stored items differ from those on the scope, so the checks can tell which of the
    // two was written.
    for (int k = 0; k < 9; ++k)
        LogoForm->SeriesMonitorItems[b + k] = QStringLiteral("stored %1").arg(k);

    // Cancelled, or the file cannot be written: the settings object keeps its items.
    TFileDialog::QueueFileName(QString());
    MainForm->LangTransparentButtonClick(MainForm);
    // The directory "no folder" doesn't exist, so the file can't be created.
    Export(folder.filePath(QStringLiteral("no folder/x.txt")));
    // One box after two attempts: the failed write reports itself, the cancel stays silent.
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].caption, "Error");
    EXPECT_TRUE(DialogService::Shown()[0].text.contains("x.txt"));
    EXPECT_EQ(LogoForm->SeriesMonitorItems[b], "stored 0");
    // The failed export leaves no file behind. The "Language file" directory isn't counted, as
    // QDir::Files lists files alone.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList {});

    const QStringList lines = Lines(Export(folder.filePath(QStringLiteral("quill.txt"))));
    const QStringList quill = Section(lines, QStringLiteral("[Quilltype]"));
    // The header, nine items and the closing blank line.
    ASSERT_EQ(quill.size(), 11);
    for (int k = 0; k < 9; ++k) {
        EXPECT_FALSE(shown[k].isEmpty()) << k;
        EXPECT_EQ(quill[1 + k], QStringLiteral("Label%1=").arg(k + 1, 2, 10, QLatin1Char('0')) + shown[k]);
        // After a successful write the settings object has taken over the scope's names in place
        // of "stored 0" to "stored 8".
        EXPECT_EQ(LogoForm->SeriesMonitorItems[b + k], shown[k]) << k;
    }

    // No drive, or the keypad link: the stored items go out unchanged.
    for (int series : {7, 20}) {
        MainForm->AddressInfo.DriveSeries = quint8(series);
        // Copies just the table part of the object, before the nine items are changed below. That
        // is why the last loop skips entries 18 to 26.
        LANGUAGETABLES before = *LogoForm;
        for (int k = 0; k < 9; ++k)
            LogoForm->SeriesMonitorItems[b + k] = QStringLiteral("kept %1").arg(k);
        const QStringList out =
            Lines(Export(folder.filePath(QStringLiteral("series%1.txt").arg(series))));
        // The scope's grid was last filled for series 2, so the export has to go by DriveSeries
        // and not by what the grid shows.
        EXPECT_EQ(Section(out, QStringLiteral("[Quilltype]")).value(1), "Label01=kept 0");
        for (int i = 0; i < 108; ++i)
            if (i < b || i >= b + 9) {
                EXPECT_EQ(LogoForm->SeriesMonitorItems[i], before.SeriesMonitorItems[i]) << i;
            }
    }
}

// An export onto a volume with no room, or room for part of the file, keeps the old file byte
// for byte and gives the system's reason in one box.
TEST_F(LangExport, AnExportOnAFullDiskKeepsTheOldFile)
{
    for (const qint64 leave : {qint64(0), qint64(8192)}) {
        SCOPED_TRACE(std::to_string(leave) + " bytes free");
        // A new volume for each pass, so the first pass can't use up the space of the second.
        testsupport::SmallVolume volume;
        if (!volume.Mounted())
            GTEST_SKIP() << qPrintable(volume.Why());
        const QString path = volume.Path("Lang_EN.txt");
        {
            // The inner block closes the file, which flushes it to the volume before the rest of
            // the space is filled.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("[Main Form]\r\nCaption=old\r\n");
        }
        volume.Fill(leave);
        // Each pass expects exactly one box, so the one from the pass before must go.
        DialogService::ClearShown();
        Export(path);
        EXPECT_EQ(ReadAll(path), QByteArray("[Main Form]\r\nCaption=old\r\n"));
        ASSERT_EQ(DialogService::Shown().size(), 1u);
        EXPECT_EQ(DialogService::Shown()[0].text,
                  "Can't write Lang_EN.txt !\nCannot write " + path + ": No space left on device");
        // No temporary or half-written file may remain beside the old one.
        EXPECT_EQ(volume.Entries(), QStringList{"Lang_EN.txt"});
    }
}

TEST_F(LangExport, AnExportedFileReadsBackThroughTheLanguageMenuOntoEveryControl)
{
    PIDForm->Case2Memo->setPlainText(QStringLiteral("one\ntwo"));
    MainForm->ExitTransparentButton->SetCaption(QStringLiteral("Quit=now"));
    const QString file = Program(QStringLiteral("Language file/Lang_EN.txt"));
    // The bytes are kept in memory because the file is removed and written again at the end.
    const QByteArray exported = ReadAll(Export(file));
    ASSERT_FALSE(exported.isEmpty());
    const quint8 langId = LogoForm->LangID;

    Scramble();
    // Proves the scramble reached the controls, so the texts found after the switch must have come
    // from the file.
    ASSERT_EQ(MainForm->ExitTransparentButton->Caption(), "zz");
    MainForm->EnglishClick(MainForm);
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_EQ(LogoForm->LangID, langId) << "an exported file carries no language code";
    EXPECT_EQ(MainForm->ExitTransparentButton->Caption(), "Quit=now");
    // The menu item takes the button's caption, with the key its menu gives it.
    EXPECT_EQ(platform::WithoutAccelKey(MainForm->FileExitItem->text()), "Quit=now");
    // The break between "one" and "two" was lost in the export, and the file has nothing to
    // restore it from.
    EXPECT_EQ(PIDForm->Case2Memo->toPlainText(), "onetwo");
    // The scope pads its group box titles, so a title left scrambled would read " zz " and not
    // "zz".
    EXPECT_NE(ScopeForm->ChSelGroupBox->title(), " zz ");
    EXPECT_NE(ParameterForm->PageControl1->tabText(0), "zz");
    EXPECT_NE(AutoTuningForm->MethodDescTexts[0], "zz");
    EXPECT_NE(QSsourceForm->windowTitle(), "zz");

    // Every control now shows what the file holds: exporting again gives the same bytes.
    QFile::remove(file);
    EXPECT_EQ(ReadAll(Export(file)), exported);
}

// The first cycle supplies the reference and the next four must match it, in the file's bytes and
// in the titles. Padding that leaked into the file would grow from cycle to cycle.
TEST_F(LangExport, FiveExportAndSwitchCyclesLeaveTheGroupBoxTitlesAsAfterTheFirst)
{
    const QString file = Program(QStringLiteral("Language file/Lang_EN.txt"));
    QString titles[3];
    QByteArray first;
    for (int cycle = 0; cycle < 5; ++cycle) {
        const QByteArray bytes = ReadAll(Export(file));
        MainForm->EnglishClick(MainForm);
        const QString now[3] = {ScopeForm->ChSelGroupBox->title(), ScopeForm->FaultGroupBox->title(),
                                ScopeForm->StatusGroupBox->title()};
        if (cycle == 0) {
            first = bytes;
            for (int i = 0; i < 3; ++i)
                titles[i] = now[i];
            continue;
        }
        EXPECT_EQ(bytes, first) << "cycle " << cycle;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(now[i], titles[i]) << "cycle " << cycle;
    }
    // Exactly one leading space. The later titles were compared with these, so this covers all
    // five cycles.
    EXPECT_TRUE(titles[0].startsWith(u' ') && !titles[0].startsWith(QStringLiteral("  ")));
    EXPECT_TRUE(DialogService::Shown().empty());
}

// Right after start, before any drive has been identified: the scope's status grid names no
// series. Every series section goes out as the settings object stores it, and so do the
// scope's five standard item names (Label14-18 of "[Trend Form]"); the settings object keeps
// every item.
TEST(LangExportBeforeAnyDrive, WritesEverySeriesSectionAndTheStandardNamesAsStored)
{
    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
    platform::SetProgramFolderForTests(folder.path());
    std::unique_ptr<TLogoForm> logo = testsupport::BuildWindows<ScopeForm, MonitorForm, EditForm>();
    ASSERT_NE(MainForm->AddressInfo.DriveSeries, 0) << "no drive is not series 0";
    // Fills the gaps with distinct texts, so the sections can't match merely by being blank.
    for (int i = 0; i < 108; ++i)
        if (LogoForm->SeriesMonitorItems[i].isEmpty())
            LogoForm->SeriesMonitorItems[i] = QStringLiteral("stored %1").arg(i);
    // Elements 13 to 17 are Label14 to Label18 in the file.
    for (int i = 13; i < 18; ++i)
        if (LogoForm->TrendText.Label[i].isEmpty())
            LogoForm->TrendText.Label[i] = QStringLiteral("standard %1").arg(i);
    const LANGUAGETABLES before = *LogoForm;
    // The expected lines are made from the tables alone, without any window, and so show what a
    // purely stored export looks like.
    const QStringList stored = langfile::FormatLanguageLines(before);

    TFileDialog::QueueFileName(folder.filePath(QStringLiteral("early.txt")));
    MainForm->LangTransparentButtonClick(MainForm);
    const QStringList out = Lines(folder.filePath(QStringLiteral("early.txt")));
    ASSERT_EQ(out.size(), 397);
    for (const char* header : {"[Harrowtype]", "[Wickettype]", "[Quilltype]", "[Tansytype]",
                               "[Corveltype]", "[Pennontype]", "[Rooktype]", "[Rooklettype]",
                               "[Corvantype]"})
        EXPECT_EQ(Section(out, QLatin1String(header)), Section(stored, QLatin1String(header)))
            << header;
    const QStringList trend = Section(out, QStringLiteral("[Trend Form]"));
    ASSERT_EQ(trend.size(), 54);
    // Five lines from 48 on are Label14 to Label18, the names that would come from the status grid
    // if a drive were known.
    EXPECT_EQ(trend.mid(48, 5), Section(stored, QStringLiteral("[Trend Form]")).mid(48, 5));
    EXPECT_EQ(trend[48], "Label14=" + before.TrendText.Label[13]);
    EXPECT_FALSE(before.TrendText.Label[13].isEmpty());
    // The export must not copy the names of an unfilled grid back over the stored items.
    for (int i = 0; i < 108; ++i)
        EXPECT_EQ(LogoForm->SeriesMonitorItems[i], before.SeriesMonitorItems[i]) << i;
    EXPECT_TRUE(DialogService::Shown().empty());
    TFileDialog::ClearQueuedFileNames();
    testsupport::DestroyWindows();
    platform::SetProgramFolderForTests(QString());
}

} // namespace
