// The command file: its lines as golden bytes, the round trip of awkward cells, every broken
// variant refused whole (the window unchanged, one message through Open, one history line at
// construction), the atomic write at close, and the time-out dialog's texts.
#include "support/ProgramWindows.h"
#include "support/SmallVolume.h"

#include "advanced/Advance.h"
#include "advanced/CommandFile.h"
#include "advanced/Inputtimeout.h"
#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DialogService;

namespace {

// The last line gets its CR LF too, so a list written to disk this way ends in a line break, as
// the file saved at close does.
QByteArray CrLf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Three rows whose notes are a, empty and c; the Others table of two rows.
TCommandFile Sample()
{
    TCommandFile f;
    // The order here is the file's: port, mode, baud rate, data bits, parity, stop bits. The
    // set-up dialog's PortSettings gives the baud before the mode, so the two lists must not be
    // exchanged as they stand.
    f.ComSetup = {"4", "ASCII", "9600", "7", "N", "2"};
    // The count includes the heading row, which is why the three lists below start with an empty
    // entry: index 0 is the heading and the two data rows are at 1 and 2. The monitor's lists
    // further down start at their first data row instead.
    f.Others.RowCount = 3;
    f.Others.DefaultCommand = "FF0321000002";
    f.Others.Names = {"", "Freq", ""};
    f.Others.Units = {"", "Hz", "A"};
    f.Others.Decimals = {"", "2", "1"};
    f.MonitorRowCount = 3;
    // Each row is its tick and the grid's columns 1 to 4: command, reply, replied data and note.
    // Cells[3] is therefore the note, column 4 of the grid. The second row has a command alone, so
    // that the empty cells between filled ones are written too.
    f.Rows = {{true, {"FF0321000002", ":FF0304", "0000H", "a"}},
              {false, {"FF0621010005", "", "", ""}},
              {true, {"FF0300000001", "Time Out", "", "c"}}};
    f.FirstTimeout = 20;
    f.TimeoutDisplay = "20 ms";
    // The four break characters are separate hex pairs here and one run of digits in the file,
    // 0D0A0000.
    f.BreakChars[0] = "0D";
    f.BreakChars[1] = "0A";
    f.BreakChars[2] = "00";
    f.BreakChars[3] = "00";
    f.MonitorAddr = {"2100", "2101"};
    f.MonitorName = {"Freq", ""};
    f.MonitorUnit = {"Hz", "A"};
    f.MonitorDot = {"2", "1"};
    return f;
}

TEST(CommandFileText, LinesAreTheClassicLayoutByteForByte)
{
    // Counted from 0, as the tests below index it, page A starts at 8 and page B at 15. The
    // command grid's count is 4 for three rows because the heading is included. Page A's lists end
    // in a comma (Freq,,) while the monitor's do not (Freq,), and page A's values follow the
    // equals sign without a space.
    const QStringList golden {
        "[Com Setup]",
        "Com port     = 4",
        "Modbus Mode  = ASCII",
        "Baud Rate    = 9600",
        "Dtatabits    = 7",
        "Parity Check = N",
        "Stopbits     = 2",
        "",
        "[Page A]",
        "Default Command    =FF0321000002",
        "ProStringGrid1 Row =3",
        "ProStringGrid1 Name=Freq,,",
        "ProStringGrid1 Unit=Hz,A,",
        "ProStringGrid1 Deci=2,1,",
        "",
        "[Page B]",
        "CmdStringGrid Row = 4",
        "CheckBox State    = 1,0,1",
        "Command List      = FF0321000002,FF0621010005,FF0300000001",
        "Replied Message   = :FF0304,null,Time Out",
        "Replied Data      = 0000H,null,null",
        "Note List         = a,null,c",
        "Replied Format    = Replied Data (Hex)",
        "Timeout Interval  = 20",
        "Timeout Display   = 20 ms",
        "Auto break char   = 0D0A0000",
        "StringGrid1 Row   = 3",
        "StringGrid1 Addr  = 2100,2101",
        "StringGrid1 Name  = Freq,",
        "StringGrid1 Unit  = Hz,A",
        "StringGrid1 Dot   = 2,1",
    };
    // Sample sets no reply format, so that line comes from the structure's default. Joining both
    // sides into bytes makes a missing line, an extra one or a changed space before an equals sign
    // fail alike.
    EXPECT_EQ(CrLf(ComposeCommandFile(Sample())), CrLf(golden));
}

TEST(CommandFileText, AwkwardCellsComeBackIntactAndPlainOnesEmptyAsWritten)
{
    // Each changed cell would be misread if written plainly: a comma would split the note in two,
    // the word null is what the file writes for an empty cell, and a quote is what marks a quoted
    // cell.
    TCommandFile f = Sample();
    f.Rows[0].Cells[3] = "a,b";
    f.Rows[1].Cells[3] = "null";
    f.Rows[2].Cells[3] = "say \"hi\"";
    f.Others.Names[1] = "x,y";
    const auto read = ParseCommandFile(ComposeCommandFile(f), nullptr);
    ASSERT_TRUE(read && read->PageA && read->PageB);
    // The count has to hold before the rows are indexed. A comma that split the first note would
    // shift the later ones, which the checks on the next two notes would show.
    ASSERT_EQ(read->PageB->Rows.size(), 3);
    EXPECT_EQ(read->PageB->Rows[0].Cells[3], "a,b");
    EXPECT_EQ(read->PageB->Rows[1].Cells[3], "null");
    EXPECT_EQ(read->PageB->Rows[2].Cells[3], "say \"hi\"");
    EXPECT_TRUE(read->PageB->Rows[1].Cells[1].isEmpty()) << "written null, read empty";
    EXPECT_EQ(read->PageB->Rows[1].Ticked, false);
    // Names are read back with the heading's empty place at index 0, so the first data row is at
    // 1, just as Sample lays it out.
    EXPECT_EQ(read->PageA->Names.value(1), "x,y");
    EXPECT_EQ(read->PageA->Units.value(2), "A");
    EXPECT_EQ(read->PageB->FirstTimeout, 20u);
    EXPECT_EQ(read->PageB->TimeoutDisplay, "20 ms");
    EXPECT_EQ(read->PageB->BreakChars[1], "0A");
}

// Lines 3 and 4 carry the mode, then the baud; a file written with the two swapped reads the
// right way round, recognised by the values.
TEST(CommandFileText, ModeAndBaudReadAsMeantEvenWhenAFileHasThemSwapped)
{
    // The expected list has the mode second and the baud third whichever way the two lines stood
    // in the file.
    const QStringList meant {"4", "ASCII", "9600", "7", "N", "2"};
    const struct {
        const char* what;
        const char* line3;
        const char* line4;
        QStringList setup;
    } cases[] = {
        {"as written now", "Modbus Mode  = ASCII", "Baud Rate    = 9600", meant},
        {"swapped", "Modbus Mode  = 9600", "Baud Rate    = ASCII", meant},
        {"swapped, RTU", "Modbus Mode  = 38400", "Baud Rate    = RTU", {"4", "RTU", "38400", "7", "N", "2"}},
        {"neither a mode", "Modbus Mode  = 9600", "Baud Rate    = 19200", {"4", "9600", "19200", "7", "N", "2"}},
    };
    for (const auto& c : cases) {
        QStringList lines = ComposeCommandFile(Sample());
        lines[2] = QString::fromLatin1(c.line3);
        lines[3] = QString::fromLatin1(c.line4);
        const auto read = ParseCommandFile(lines, nullptr);
        ASSERT_TRUE(read && read->ComSetup && read->PageB) << c.what;
        EXPECT_EQ(*read->ComSetup, c.setup) << c.what;
    }
    // A cut or missing section is no reason to refuse the file.
    const auto cut = ParseCommandFile(ComposeCommandFile(Sample()).mid(7), nullptr);
    // Dropping the first seven lines removes the port section and leaves page A and page B. The
    // missing part comes back as an empty optional, so a caller must test ComSetup before using
    // it.
    ASSERT_TRUE(cut && cut->PageB);
    EXPECT_FALSE(cut->ComSetup);
}

TEST(CommandFileText, EveryBrokenVariantIsRefusedWhole)
{
    // A fresh composition is the base of each case, so a case breaks one thing and the rest of the
    // file stays valid.
    const QStringList good = ComposeCommandFile(Sample());
    struct Case {
        const char* what;
        std::function<void(QStringList&)> spoil;
    };
    // The indexes are places in the composed list: 10 and 11 are page A's count and names, 16 to
    // 18 the command grid's count, ticks and commands, 21 the notes and 23 the time-out. Cutting
    // to 25 lines stops page B just before its break characters, and cutting to 12 stops page A
    // after its names.
    const Case cases[] = {
        {"no sections", [](QStringList& l) { l = QStringList {"[Com Setup]", "x"}; }},
        {"page B cut short", [](QStringList& l) { l = l.mid(0, 25); }},
        {"page A cut short", [](QStringList& l) { l = l.mid(0, 12); }},
        {"row count no number", [](QStringList& l) { l[16] = "CmdStringGrid Row = four"; }},
        {"row count below 2", [](QStringList& l) { l[16] = "CmdStringGrid Row = 1"; }},
        {"page A row count below 1", [](QStringList& l) { l[10] = "ProStringGrid1 Row =0"; }},
        {"fewer commands than rows", [](QStringList& l) { l[18] = "Command List      = A,B"; }},
        {"fewer ticks than rows", [](QStringList& l) { l[17] = "CheckBox State    = 1"; }},
        {"a tick no number", [](QStringList& l) { l[17] = "CheckBox State    = 1,x,1"; }},
        {"fewer page A names", [](QStringList& l) { l[11] = "ProStringGrid1 Name=Freq"; }},
        {"time-out no number", [](QStringList& l) { l[23] = "Timeout Interval  = 1.5"; }},
        {"a page B line too short", [](QStringList& l) { l[21] = "Note List"; }},
    };
    // A refusal must also give a reason, since the window puts it into its message or its history
    // line. The file is judged whole: no case returns a result with just the good pages filled.
    for (const Case& c : cases) {
        QStringList lines = good;
        c.spoil(lines);
        QString error;
        EXPECT_FALSE(ParseCommandFile(lines, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    // The unspoiled list is accepted, which shows that the refusals above come from the spoiling
    // and not from the sample. It also shows that a null error pointer is allowed.
    EXPECT_TRUE(ParseCommandFile(good, nullptr));
}

// ---- the window ---------------------------------------------------------------------------------

class CommandFileWindow : public ::testing::Test {
protected:
    // The program folder is moved to a temporary one before any window exists, because the tool's
    // construction looks for default.cml there and its close writes the file back.
    void SetUp() override { platform::SetProgramFolderForTests(folder.path()); }
    void TearDown() override
    {
        // The windows go while the program folder still points at the temporary directory. The
        // names left in the file dialog's queue are dropped last, so that a test that stopped
        // early does not hand them to the next one.
        testsupport::DestroyWindows();
        platform::SetProgramFolderForTests(QString());
        platform::TFileDialog::ClearQueuedFileNames();
    }
    // Building is left out of SetUp because some tests must first put a default.cml in place for
    // the constructor to find.
    void Build() { logo = testsupport::BuildWindows<AdvanceForm>(); }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // The file is opened without text mode, so the CR LF pairs reach the disk unchanged on any
    // platform. A short write counts as a failure.
    static bool Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // Row 0 holds the headings, so the list starts at row 1 and has one entry fewer than RowCount.
    QStringList Commands() const
    {
        QStringList list;
        for (int r = 1; r < AdvanceForm->CmdProStringGrid->RowCount(); ++r)
            list << AdvanceForm->CmdProStringGrid->Cells(1, r);
        return list;
    }

    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
};

TEST_F(CommandFileWindow, ConstructionReadsDefaultCmlAndCloseWritesItBack)
{
    // The file must be there before Build, since it is the construction that reads it.
    ASSERT_TRUE(Write(Path("default.cml"), CrLf(ComposeCommandFile(Sample()))));
    Build();
    EXPECT_EQ(Commands(), (QStringList {"FF0321000002", "FF0621010005", "FF0300000001"}));
    EXPECT_EQ(AdvanceForm->TimeOutTransparentButton->Caption(), "20 ms");
    EXPECT_EQ(AdvanceForm->BreakProStringGrid->Cells(0, 0), "0D");
    // The page A names arrive in the monitor's own list with the heading's place kept, so Freq is
    // at 1 here as well.
    EXPECT_EQ(AdvanceForm->OthersMonitor.Names.value(1), "Freq");
    // The second row's note was empty and would be written as null. A comma and quotes are put in
    // to carry the quoting through the window and its save at close, not just through the
    // composing function.
    AdvanceForm->CmdProStringGrid->SetCells(4, 2, "b,\"q\"");
    AdvanceForm->close();
    QFile written(Path("default.cml"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The cell is wrapped in quotes and each quote inside it is doubled, while the plain notes a
    // and c beside it stay bare.
    EXPECT_TRUE(bytes.contains("Note List         = a,\"b,\"\"q\"\"\",c\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST_F(CommandFileWindow, ABrokenDefaultCmlChangesNothingAndLeavesOneHistoryLine)
{
    QStringList lines = ComposeCommandFile(Sample());
    // One command for three ticked or unticked rows makes the whole file invalid, although its
    // port section and page A are still good.
    lines[18] = "Command List      = A";
    ASSERT_TRUE(Write(Path("default.cml"), CrLf(lines)));
    Build();
    // Two rows, the headings and one line, and the caption TimeOut are the window's own starting
    // state. The sample would have given 4 rows and 20 ms, so a partly applied file would show
    // here.
    EXPECT_EQ(AdvanceForm->CmdProStringGrid->RowCount(), 2);
    EXPECT_EQ(AdvanceForm->TimeOutTransparentButton->Caption(), "TimeOut");
    // At construction the failure goes to the main window's history, once, and no dialog is
    // raised, so starting the program does not wait for an answer.
    EXPECT_EQ(MainForm->MessageMemo->toPlainText().count("default.cml not read"), 1);
    EXPECT_TRUE(DialogService::Shown().empty());
}

TEST_F(CommandFileWindow, OpenRefusesABrokenFileWithOneMessageAndSaveAsksBeforeReplacing)
{
    Build();
    ASSERT_TRUE(Write(Path("good.cml"), CrLf(ComposeCommandFile(Sample()))));
    QStringList broken = ComposeCommandFile(Sample());
    broken[16] = "CmdStringGrid Row = x";
    ASSERT_TRUE(Write(Path("broken.cml"), CrLf(broken)));

    // A queued name stands in for the user's choice in the file dialog, so it must be queued
    // before the click that opens the dialog.
    platform::TFileDialog::QueueFileName(Path("good.cml"));
    AdvanceForm->OpenClick(AdvanceForm);
    ASSERT_EQ(Commands().size(), 3);
    EXPECT_EQ(AdvanceForm->StatusLine->PanelText(7), Path("good.cml"));

    // The name is given without an extension to show that the dialog adds it: the file on disk is
    // broken.cml, and the message must name that one.
    platform::TFileDialog::QueueFileName(Path("broken"));
    AdvanceForm->OpenClick(AdvanceForm);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_TRUE(DialogService::Shown()[0].text.contains(Path("broken.cml")))
        << "the default extension is added and the file named";
    EXPECT_EQ(Commands().size(), 3) << "nothing changed";

    // Save over good.cml: "No" keeps the dialog open, the next name is taken.
    DialogService::ClearShown();
    // The answer and both names are queued ahead because one click uses them all: good.cml is
    // chosen, the question is answered with No, and the dialog then takes other.
    DialogService::QueueAnswer(platform::mrNo);
    platform::TFileDialog::QueueFileName(Path("good.cml"));
    platform::TFileDialog::QueueFileName(Path("other"));
    // The first command is changed so that the two files can be told apart afterwards: other.cml
    // must hold the one ending in 3, and good.cml must keep the one ending in 2.
    AdvanceForm->CmdProStringGrid->SetCells(1, 1, "FF0321000003");
    AdvanceForm->SaveClick(AdvanceForm);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, LogoForm->MsgStr[32]);
    EXPECT_EQ(DialogService::Shown()[0].caption, "MessageBox");
    QFile other(Path("other.cml"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_TRUE(other.readAll().contains("Command List      = FF0321000003,"));
    QFile good(Path("good.cml"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    EXPECT_TRUE(good.readAll().contains("Command List      = FF0321000002,"));
}

// The command file's Save and the receive log's Save onto a volume with no room: the old file
// (replaced after the tool's question) stays byte for byte, one box gives the system's reason.
TEST_F(CommandFileWindow, SavesOnAFullDiskKeepTheOldFile)
{
    Build();
    // The receive log needs some text, so that its save has bytes to write to the full volume.
    AdvanceForm->RxMemo->setPlainText(QStringLiteral("FF 03 04 00 01 00 02"));
    const struct {
        const char* name;
        const char* file;
        // not a member pointer: GCC's sanitizers check a call through a member pointer taken from a
        // table wrongly
        void (*save)(TAdvanceForm*);
    } saves[] = {{"command file", "old.cml", [](TAdvanceForm* f) { f->SaveClick(f); }},
                 {"receive log", "old.txt", [](TAdvanceForm* f) { f->SaveTransparentButtonClick(f); }}};
    for (const auto& c : saves) {
        SCOPED_TRACE(c.name);
        testsupport::SmallVolume volume;
        // Where a small volume cannot be mounted there is nothing to test, and the skip leaves the
        // whole test, not just this round of the loop.
        if (!volume.Mounted())
            GTEST_SKIP() << qPrintable(volume.Why());
        const QString path = volume.Path(QString::fromLatin1(c.file));
        // The old file has to be written before the volume is filled, since afterwards there is no
        // room for it.
        ASSERT_TRUE(Write(path, "old\r\n"));
        volume.Fill(0);
        DialogService::ClearShown();
        DialogService::QueueAnswer(platform::mrYes); // replace it
        platform::TFileDialog::QueueFileName(path);
        c.save(AdvanceForm);
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old\r\n"));
        // The first box is the question about replacing the file, answered with Yes above, and the
        // second is the error. A second error box would make the count 3.
        ASSERT_EQ(DialogService::Shown().size(), 2u);
        EXPECT_EQ(DialogService::Shown()[1].text,
                  "Can't write " + path + " !\nCannot write " + path + ": No space left on device");
        // The old file is the one entry left, so a failed save must also remove any temporary file
        // it made beside it.
        EXPECT_EQ(volume.Entries(), QStringList{QString::fromLatin1(c.file)});
    }
}

// The set-up dialog hands over port 4, ASCII, 9600: default.cml and a saved file carry the mode
// on line 3 and the baud on line 4.
TEST_F(CommandFileWindow, TheFileCarriesTheModeThenTheBaudTheSetUpHandedOver)
{
    // This test builds its own pair of windows instead of calling Build, because the settings have
    // to come from a live set-up dialog.
    logo = testsupport::BuildWindows<AdvanceForm, ComSetupForm>();
    // findText gives -1 for a text that is not in the list. The check after it reports that at
    // once, instead of leaving a wrong setting to show up later in the file.
    const auto select = [](QComboBox* box, const char* text) {
        box->setCurrentIndex(box->findText(QString::fromLatin1(text)));
        ASSERT_EQ(box->currentText(), QString::fromLatin1(text));
    };
    select(ComSetupForm->ComPortComboBox, "4");
    select(ComSetupForm->ModeComboBox, "ASCII");
    select(ComSetupForm->BaudComboBox, "9600");
    // The dialog hands over the baud second and the mode third, the reverse of the file. This pins
    // the starting order, so the lines checked below prove that the two are exchanged on the way.
    ASSERT_EQ(ComSetupForm->PortSettings().mid(0, 3), (QStringList {"4", "9600", "ASCII"}));

    platform::TFileDialog::QueueFileName(Path("saved"));
    AdvanceForm->SaveClick(AdvanceForm);
    AdvanceForm->close();
    for (const char* name : {"saved.cml", "default.cml"}) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        // Splitting at the line feed leaves the carriage return at the end of each piece, which is
        // why the expected lines end in one.
        const QList<QByteArray> lines = file.readAll().split('\n');
        ASSERT_GT(lines.size(), 4) << name;
        EXPECT_EQ(lines[1], "Com port     = 4\r") << name;
        EXPECT_EQ(lines[2], "Modbus Mode  = ASCII\r") << name;
        EXPECT_EQ(lines[3], "Baud Rate    = 9600\r") << name;
    }
}

// ---- the time-out dialog ------------------------------------------------------------------------

TEST(TimeoutText, EachRangeHasItsUnit)
{
    // Up to 999 the typed text is shown in ms; from 1000 to 99999 it is seconds with three
    // decimals and the given separator, so 2500 becomes 2,500; from 100000 it is whole seconds
    // with the rest cut off, so 123456 becomes 123 s.
    struct Case { const char* typed; quint32 value; const char* sep; const char* shown; };
    const Case cases[] = {
        {"20", 20, ".", "20 ms"},       {"999", 999, ".", "999 ms"},
        {"1000", 1000, ".", "1.000"},   {"1500", 1500, ".", "1.500"},
        {"2500", 2500, ",", "2,500"},   {"99999", 99999, ".", "99.999"},
        {"100000", 100000, ".", "100 s"}, {"123456", 123456, ".", "123 s"},
        {"0", 0, ".", "0 ms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeoutDisplayText(c.typed, c.value, c.sep), QString::fromLatin1(c.shown))
            << c.typed;
    // An empty text is refused rather than read as 0, and 4294967296 is one more than 32 unsigned
    // bits hold. The largest value that fits is accepted just below.
    for (const char* bad : {"", "1.5", "-1", "4294967296", "12a"})
        EXPECT_FALSE(ParseTimeout(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(ParseTimeout("4294967295"), 4294967295u);
}

TEST_F(CommandFileWindow, TheTimeOutDialogSetsEitherTimeOutAndItsButtons)
{
    logo = testsupport::BuildWindows<AdvanceForm, InputTimeOutForm>();
    // The tag picks the button to click: 1 is the first time-out, 2 the second. The two refused
    // entries come last, so the values checked after the loop also show that they changed nothing.
    struct Case { int tag; const char* typed; bool applied; };
    const Case cases[] = {{1, "1500", true}, {2, "30", true}, {1, "", false}, {2, "99999999999", false}};
    for (const Case& c : cases) {
        const quint32 first = AdvanceForm->FirstTimeout, second = AdvanceForm->SecondTimeout;
        DialogService::ClearShown();
        int result = -1;
        // The function runs in place of the dialog's modal loop, so it has to be queued before the
        // button is clicked. Setting Rejected first makes an Accepted result proof that OK took
        // the value.
        DialogService::QueueModal([&](QDialog* d) {
            d->setResult(QDialog::Rejected);
            InputTimeOutForm->InputLabeledEdit->setText(QString::fromLatin1(c.typed));
            InputTimeOutForm->OKBitBtnClick();
            result = d->result();
            return result;
        });
        if (c.tag == 1)
            AdvanceForm->TimeOutTransparentButtonClick(AdvanceForm);
        else
            AdvanceForm->TimeOut2TransparentButtonClick(AdvanceForm);
        // Both time-outs are compared, not just the one being set, so an entry that lands in the
        // wrong one is caught as well.
        if (!c.applied) {
            EXPECT_EQ(AdvanceForm->FirstTimeout, first);
            EXPECT_EQ(AdvanceForm->SecondTimeout, second);
            EXPECT_NE(result, QDialog::Accepted) << "the dialog stays open";
            continue;
        }
        EXPECT_EQ(result, QDialog::Accepted);
    }
    EXPECT_EQ(AdvanceForm->FirstTimeout, 1500u);
    EXPECT_EQ(AdvanceForm->TimeOutTransparentButton->Caption(), "1.500");
    // The first time-out is shown on two buttons, and the main window's link options must follow
    // it too, because a value kept in this form alone would not reach the link.
    EXPECT_EQ(AdvanceForm->FtimeoutTransparentButton->Caption(), "1.500");
    EXPECT_EQ(AdvanceForm->SecondTimeout, 30u);
    EXPECT_EQ(AdvanceForm->TimeOut2TransparentButton->Caption(), "30 ms");
    EXPECT_EQ(MainForm->AdvanceLinkOptions.FirstTimeoutMs, 1500u);
}

} // namespace
