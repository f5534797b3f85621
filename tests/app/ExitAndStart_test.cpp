// What the user leaves set comes back at the next start: each case runs the program in a process
// of its own, over a program folder of the test's own (the settings object's whole language
// start-up and all 36 windows, as the program entry builds them), changes through the windows,
// closes through the main window and ends; the next process starts in the same folder. The
// set-up texts a project brought, a cut set-up section, a project opened and saved again without
// a drive read, English chosen back for good, a language file missing for one start, settings
// files without a language section, and pen widths a project brings.
//
// Each process reports what its windows show in "state.txt" of the folder (key=value lines);
// the cases compare those and the files the close wrote.
#include "app/Com_setup.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/Scope.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"

#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using platform::DialogService;

// Failures show the texts, not their bytes.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Run passes this prefix and the next one to the child on its command line, and the child reads
// both back through Argument, so the two sides must share these constants.
const QString kFolderArg = QStringLiteral("--program-folder=");
const QString kActionsArg = QStringLiteral("--actions=");

// Returns what follows the prefix in the first argument that starts with it. An absent argument
// and one with nothing after the prefix both give an empty string; the process case takes an empty
// folder as the sign to skip.
QString Argument(const QString& prefix)
{
    for (const QString& arg : QCoreApplication::arguments())
        if (arg.startsWith(prefix))
            return arg.mid(prefix.size());
    return {};
}

// A file that can't be opened reads as empty, so a missing file shows up as a failed comparison in
// the calling case, not as an error here.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content of an existing file. The ASSERT leaves only this helper: the caller
// goes on after a failed open, with the failure recorded.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The last line gets its line end too, so splitting the result at CR LF gives one more item than
// went in, an empty one at the end.
QByteArray CrLf(const QStringList& lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// ---- inside the started process -------------------------------------------------------------

// One action of a process, "name:argument": "open:a.prj" (File > Open), "save:b.prj"
// (File > Save), "channel:2=6" (the scope's channel 2 list to item 6), "language:Russian" or
// "language:English" (Options > Setup Language).
void Act(const QString& folder, const QString& action)
{
    // Only the first colon separates, so an argument may hold further colons. The actions find
    // their windows through the form globals and so need CreateForms to have run.
    const QString name = action.section(u':', 0, 0);
    const QString arg = action.section(u':', 1);
    if (name == QLatin1String("open")) {
        // The name has to be queued before the menu handler is called, since no user is there to
        // answer the file dialog it brings up.
        platform::TFileDialog::QueueFileName(QDir(folder).filePath(arg));
        MainForm->FileOpen(MainForm);
    } else if (name == QLatin1String("save")) {
        platform::TFileDialog::QueueFileName(QDir(folder).filePath(arg));
        MainForm->FileSave(MainForm);
    } else if (name == QLatin1String("channel")) {
        // Channels are counted from 1 in the action but from 0 in the list: "2=6" takes box 1 and
        // item 6. Neither number is checked against a range, so a case must name an existing
        // channel.
        QComboBox* box = ScopeForm->ChannelBoxes()[size_t(arg.section(u'=', 0, 0).toInt() - 1)];
        const int item = arg.section(u'=', 1).toInt();
        box->setCurrentIndex(item);
        // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex,
        // so it is sent here by hand for slots that listen to it.
        emit box->activated(item);
    } else if (name == QLatin1String("language")) {
        // trigger() does not open the menu, so the signal a real opening sends comes first by
        // hand. Any argument other than "English" chooses Russian.
        emit MainForm->SetupLanguage->aboutToShow();
        (arg == QLatin1String("English") ? MainForm->English : MainForm->Russian)->trigger();
    } else {
        // The failure counts against the child's own test, so Run misses the "PASSED" line in its
        // output and the calling case fails with that output.
        ADD_FAILURE() << "unknown action " << action.toStdString();
    }
}

// What the windows show, one key a line.
QStringList State()
{
    // Of each history line only the part after the first " > " is kept; a line without that
    // separator adds an empty entry.
    QStringList history;
    for (const QString& line : MainForm->MessageMemo->toPlainText().split(u'\n'))
        if (!line.isEmpty())
            history << line.section(QStringLiteral(" > "), 1);
    QStringList messages;
    // State's lines are read back one key each, so a line break inside a message is written as a
    // backslash and an n. Expected texts in the cases must be spelled the same way.
    for (const platform::ShownDialog& d : DialogService::Shown())
        messages << QString(d.text).replace(u'\n', QStringLiteral("\\n"));
    // These values come from the port object itself, while "setup" comes from the dialog, so a
    // case can tell whether one changed without the other.
    const TApdComPort& port = *MainForm->ApdComPort1;
    QStringList widths;
    for (int w : ScopeForm->PenWidths())
        widths << QString::number(w);
    // The action group may have nothing checked; the key is then written with an empty value.
    const QAction* checked = MainForm->English->actionGroup()->checkedAction();
    return {QStringLiteral("setup=") + ComSetupForm->PortSettings().join(u','),
            QStringLiteral("mainport=%1,%2,%3,%4,%5")
                .arg(port.ComNumber())
                .arg(port.Baud())
                .arg(port.DataBits())
                .arg(int(port.Parity()))
                .arg(port.StopBits()),
            QStringLiteral("langid=%1").arg(LogoForm->LangID),
            QStringLiteral("langloaded=%1").arg(LogoForm->LangLoaded),
            QStringLiteral("title=") + MainForm->windowTitle(),
            QStringLiteral("checked=") + (checked ? checked->text() : QString()),
            QStringLiteral("messages=") + messages.join(QStringLiteral(" | ")),
            QStringLiteral("history=") + history.join(QStringLiteral(" | ")),
            QStringLiteral("widths=") + widths.join(u',')};
}

// The program as its entry starts it, run by a case below in a process of its own.
TEST(ExitAndStartProcess, RunsTheProgramOnce)
{
    // In an ordinary run of the whole test program no folder is given, so this case skips itself
    // and does its work only when Run starts it.
    const QString folder = Argument(kFolderArg);
    if (folder.isEmpty())
        GTEST_SKIP() << "started by the cases of this file with a program folder";
    // The folder and the scripted dialogs are in place before the settings object is built,
    // because its start-up already reads from the folder and may show a message, which State
    // reports later.
    platform::SetProgramFolderForTests(folder);
    platform::ScriptedDialogs dialogs;
    auto logo = std::make_unique<TLogoForm>(nullptr, true);
    // The global is set before CreateForms, so windows that look at the settings object while they
    // are being built find it.
    LogoForm = logo.get();
    forms::CreateForms();
    MainForm->show();
    const QString actions = Argument(kActionsArg);
    for (const QString& action : actions.split(u';', Qt::SkipEmptyParts))
        Act(folder, action);
    // The state is taken while the windows still exist and before the close. It therefore shows
    // what the user saw; what the close stored is checked through default.prj.
    WriteAll(QDir(folder).filePath(QStringLiteral("state.txt")), CrLf(State()));
    MainForm->close();
    // The windows go first, while the settings object still lives. The global is then cleared
    // before the unique_ptr frees the object at the end of the case, so it never points to a freed
    // object.
    forms::DestroyForms();
    LogoForm = nullptr;
    platform::SetProgramFolderForTests(QString());
}

// ---- the cases --------------------------------------------------------------------------------

// A program folder as the build ships it (the English language file and default.prj), in which
// processes start one after the other.
class ExitAndStart : public ::testing::Test {
protected:
    // Runs before each case with a new temporary folder, so settings written by one case don't
    // reach another; only the processes within one case share them.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // QFile::copy does not create directories, so the subfolder must exist before the language
        // file is copied.
        QDir(folder.path()).mkpath(QStringLiteral("Language file"));
        const QDir shipped(QCoreApplication::applicationDirPath());
        for (const QString& name : {QStringLiteral("Language file/Lang_EN.txt"),
                                   QStringLiteral("default.prj")})
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), Path(name))) << name.toStdString();
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // Starts the program, runs the actions (";" between them), lets it close through its main
    // window and returns what it reported.
    QMap<QString, QString> Run(const QString& actions = {})
    {
        // Without this, a child that died early would leave the report of the run before it, and
        // the case would compare old values. Now the returned map is empty instead.
        QFile::remove(Path(QStringLiteral("state.txt")));
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The child is this same test program, with the filter narrowed to the process case. The
        // filter also keeps the child from running the cases below, which would start further
        // processes.
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=ExitAndStartProcess.RunsTheProgramOnce"),
                       kFolderArg + folder.path(), kActionsArg + actions});
        // Waits at most two minutes. The checks that follow are EXPECTs, so a timeout or crash is
        // recorded with the child's output and Run still returns whatever state it finds.
        const bool finished = process.waitForFinished(120000);
        const QByteArray output = process.readAll();
        EXPECT_TRUE(finished) << output.toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
        // The exit code alone is not enough: it is also 0 when the case was skipped or the filter
        // matched no test. Exactly one passed test proves that the program really ran.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        QMap<QString, QString> state;
        // Each line is split at its first equals sign only, so a value such as a window title may
        // contain more of them.
        for (const QString& line :
             QString::fromUtf8(ReadAll(Path(QStringLiteral("state.txt")))).split(QStringLiteral("\r\n")))
            if (!line.isEmpty())
                state.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        return state;
    }

    // The lines of default.prj as the last close wrote them.
    QStringList SettingsFile() const
    {
        // Cases address these lines by position: item 0 is the [Language] heading and item 1 the
        // LangID line. A file that ends with a line end gives a last, empty item.
        return QString::fromUtf8(ReadAll(Path(QStringLiteral("default.prj"))))
            .split(QStringLiteral("\r\n"));
    }

    // Removed from the disk with the fixture, after the last process of the case has ended.
    QTemporaryDir folder;
};

// What the main port and the dialog show with the design's settings.
const QString kDesignSetup = QStringLiteral("1,4800,ASCII,7,N,2");
// Number, baud, data bits, parity as its enum number, stop bits. Port and baud differ from the
// dialog's 1 and 4800, so the two texts can't stand in for each other.
const QString kDesignMainPort = QStringLiteral("4,9600,8,0,2");

// The arguments follow the order of the lines in a project, with the mode before the baud rate,
// whereas the "setup" key shows the baud rate first. Heading and spacing also differ from the
// section that the close writes to default.prj.
QStringList ComSetupProject(const QString& port, const QString& mode, const QString& baud,
                            const QString& dataBits, const QString& parity, const QString& stopBits)
{
    return {QStringLiteral("[Com Setup]"),
            QStringLiteral("Com port     = ") + port,
            QStringLiteral("Modbus Mode  = ") + mode,
            QStringLiteral("Baud Rate    = ") + baud,
            QStringLiteral("Dtatabits    = ") + dataBits,
            QStringLiteral("Parity Check = ") + parity,
            QStringLiteral("Stopbits     = ") + stopBits,
            QString()};
}

// Each row takes three processes: one opens the project, the next must show the same setup with no
// project opened, and a third proves that the second one's close did not lose it.
TEST_F(ExitAndStart, SetUpTextsAProjectBroughtComeBackAtTheNextStart)
{
    const struct {
        const char* what;
        QStringList project;
        QString shown;
    } cases[] = {
        {"port 25", ComSetupProject("25", "RTU", "38400", "8", "E", "1"), "25,38400,RTU,8,E,1"},
        {"baud 14400", ComSetupProject("3", "ASCII", "14400", "7", "O", "2"), "3,14400,ASCII,7,O,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(Path(QStringLiteral("p.prj")), CrLf(c.project));
        EXPECT_EQ(Run(QStringLiteral("open:p.prj"))[QStringLiteral("setup")], c.shown);
        const QMap<QString, QString> next = Run();
        EXPECT_EQ(next[QStringLiteral("setup")], c.shown);
        EXPECT_FALSE(next[QStringLiteral("history")].contains(QStringLiteral("not read")));
        EXPECT_EQ(next[QStringLiteral("messages")], QString());
        // And again: the exit wrote what the start read.
        EXPECT_EQ(Run()[QStringLiteral("setup")], c.shown);
    }
    // The file now holds the last row, port 3 with 14400 baud. Items 0 to 3 are the language
    // heading, its code, a blank line and the set-up heading, so the six values begin at item 4.
    const QStringList settings = SettingsFile();
    EXPECT_EQ(settings.mid(4, 6),
              (QStringList {"Com port    =3", "Modbus Mode =ASCII", "Baud Rate   =14400",
                            "Dtatabits   =7", "Parity Check=O", "Stopbits    =2"}));
}

TEST_F(ExitAndStart, ASetUpSectionCutShortChangesNothingAndSaysSo)
{
    // Data bits, parity and stop bits are missing. The three values present all differ from the
    // design's, so taking over even one of them, such as port 5, would show in "setup".
    WriteAll(Path(QStringLiteral("default.prj")),
             "[Language]\r\nLangID=4\r\n\r\n[ComSetup Form]\r\nCom port    =5\r\n"
             "Modbus Mode =RTU\r\nBaud Rate   =19200\r\n");
    const QMap<QString, QString> state = Run();
    EXPECT_EQ(state[QStringLiteral("setup")], kDesignSetup);
    EXPECT_EQ(state[QStringLiteral("mainport")], kDesignMainPort);
    // One cut section must give one history line, not one for each missing value.
    EXPECT_EQ(state[QStringLiteral("history")].count(QStringLiteral("not read")), 1)
        << state[QStringLiteral("history")].toStdString();
    EXPECT_TRUE(state[QStringLiteral("history")].contains(
        QStringLiteral("default.prj: [ComSetup Form] not read")));
    EXPECT_EQ(state[QStringLiteral("messages")], QString());
}

TEST_F(ExitAndStart, AProjectOpenedAndSavedWithoutADriveReadKeepsItsDriveAndWizardLines)
{
    // The positions in this list matter below: the [QuickSetup Form] heading is item 25 and the
    // blank line after Step4In is item 36.
    const QStringList project = {
        QStringLiteral("[Language]"),
        QStringLiteral("Language = 4"),
        QString(),
        QStringLiteral("[Com Setup]"),
        QStringLiteral("Com port     = 2"),
        QStringLiteral("Modbus Mode  = RTU"),
        QStringLiteral("Baud Rate    = 19200"),
        QStringLiteral("Dtatabits    = 8"),
        QStringLiteral("Parity Check = E"),
        QStringLiteral("Stopbits     = 1"),
        QString(),
        QStringLiteral("[Monitor Form]"),
        QStringLiteral("Meter1stIndex = 0"),
        QStringLiteral("Meter2ndIndex = 1"),
        QStringLiteral("Meter3rdIndex = 2"),
        QStringLiteral("TrendIndex    = 3"),
        QStringLiteral("Meter1stkind  = 1"),
        QStringLiteral("Meter2ndkind  = 1"),
        QString(),
        QStringLiteral("[Trend Form]"),
        QStringLiteral("ChannelIndex = 0,1,2,3,4,5,6,7"),
        QStringLiteral("ChannelWidth = 1,1,1,1,1,1,1,1"),
        QString(),
        QStringLiteral("[Parameter Form]"),
        QString(),
        QStringLiteral("[QuickSetup Form]"),
        QStringLiteral("Drive    = Corvel 2"),
        QStringLiteral("Version  = 1.07"),
        QStringLiteral("kW(Hp)   = 2.2 ( 3 )"),
        QStringLiteral("Rated_V  = 230"),
        QStringLiteral("Rated_A  = 11"),
        QStringLiteral("Step1    = 1|0|60.00|2|10.0|10.0|4"),
        QStringLiteral("Step2    = 60.00|50.00|220.0|1.50|10.0|0.50|50.00|1.0|3.0|60.00|0.00|2.0|1.0|"),
        QStringLiteral("Step3    = 1,0,2"),
        QStringLiteral("Step4Out = 1,2,3,0,0,0,0,0"),
        QStringLiteral("Step4In  = 1,2,3,4,5,6,0,0"),
        QString()};
    WriteAll(Path(QStringLiteral("full.prj")), CrLf(project));
    // The channel list is changed between opening and saving, so the file is saved from a changed
    // state and its [Trend Form] lines need not match the project's. That is why only the last
    // section is compared line by line.
    Run(QStringLiteral("open:full.prj;channel:2=0;save:saved.prj"));
    const QStringList saved =
        QString::fromUtf8(ReadAll(Path(QStringLiteral("saved.prj")))).split(QStringLiteral("\r\n"));
    // The project has 37 items, and the split adds an empty one after the final line end, so 38
    // are expected. The check comes first because the positions used next hold only if no line was
    // added or dropped.
    ASSERT_EQ(saved.size(), project.size() + 1);
    EXPECT_EQ(saved.mid(25, 12), project.mid(25, 12));
}

// A Russian file to switch to; its main caption tells it from English.
QByteArray RussianFile()
{
    // Starting from the full English table gives a complete language file in which only the
    // caption differs.
    LANGUAGETABLES t = EnglishDesignTexts();
    t.MainText.Caption = QStringLiteral("Russian caption");
    return CrLf(QStringList {QStringLiteral("[Language]"), QStringLiteral("LangID=9"), QString()}
                + langfile::FormatLanguageLines(t));
}

// The runs build on one another: a row without actions checks what the close before it stored, so
// their order can't be changed. The Russian file is there from the start, yet the first run must
// stay English.
TEST_F(ExitAndStart, EnglishChosenBackStaysChosen)
{
    WriteAll(Path(QStringLiteral("Language file/Lang_RU.txt")), RussianFile());
    const QString english = EnglishDesignTexts().MainText.Caption;
    const struct {
        const char* actions;
        const char* title; // what the windows show at the end of the process
        const char* langid;
        const char* checked;
    } runs[] = {
        {"", nullptr, "4", "English"},
        {"language:Russian", "Russian caption", "9", "Russian"},
        {"", "Russian caption", "9", "Russian"},
        {"language:English", nullptr, "4", "English"},
        {"", nullptr, "4", "English"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.actions);
        const QMap<QString, QString> state = Run(QString::fromLatin1(r.actions));
        // A null title in the table stands for the English caption, which is known only at run
        // time.
        EXPECT_EQ(state[QStringLiteral("title")], r.title ? QString::fromLatin1(r.title) : english);
        EXPECT_EQ(state[QStringLiteral("langid")], r.langid);
        EXPECT_EQ(state[QStringLiteral("checked")], r.checked);
        EXPECT_EQ(state[QStringLiteral("messages")], QString());
        // Read after the process has ended, so this is the code its close wrote: LangID=9 after
        // the switch to Russian and LangID=4 after the switch back.
        EXPECT_EQ(SettingsFile().value(1), QStringLiteral("LangID=") + r.langid);
    }
}

TEST_F(ExitAndStart, ALanguageFileMissingAtOneStartKeepsTheStoredCode)
{
    // Code 9 is stored, but SetUp copies only the English file, so this start has no file for the
    // stored language.
    WriteAll(Path(QStringLiteral("default.prj")), "[Language]\r\nLangID=9\r\n");
    const QMap<QString, QString> state = Run();
    EXPECT_EQ(state[QStringLiteral("messages")],
              "Can't open the file !\\nThe software will be set English interface.");
    EXPECT_EQ(state[QStringLiteral("title")], EnglishDesignTexts().MainText.Caption);
    EXPECT_EQ(state[QStringLiteral("checked")], "English") << "the mark is where the texts are";
    // The texts fell back to English, but the close must still write 9. If it wrote 4, the second
    // start below would stay English although the file is back.
    EXPECT_EQ(SettingsFile().value(1), "LangID=9");

    // The file is back: so is the language.
    WriteAll(Path(QStringLiteral("Language file/Lang_RU.txt")), RussianFile());
    const QMap<QString, QString> back = Run();
    EXPECT_EQ(back[QStringLiteral("title")], "Russian caption");
    EXPECT_EQ(back[QStringLiteral("checked")], "Russian");
    EXPECT_EQ(back[QStringLiteral("messages")], QString());
}

TEST_F(ExitAndStart, ASettingsFileWithoutALanguageSectionIsWrittenBackWithTheEnglishCode)
{
    // The binary row gives its length explicitly because its first byte is zero, where a plain C
    // string would end and leave the row as empty as the first one.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"binary bytes", QByteArray("\x00\x01\x02\xFF\xFE\x80\x7F PK\x03\x04", 13)},
        {"one 16 MB line", QByteArray(16 * 1024 * 1024, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(Path(QStringLiteral("default.prj")), c.bytes);
        const QMap<QString, QString> state = Run();
        EXPECT_EQ(state[QStringLiteral("langid")], "4");
        EXPECT_EQ(state[QStringLiteral("title")], EnglishDesignTexts().MainText.Caption);
        // The damaged content is gone after one start and close: the file begins with a proper
        // language section again.
        EXPECT_EQ(SettingsFile().value(1), "LangID=4");
    }
}

TEST_F(ExitAndStart, PenWidthsAProjectBringsAreTakenOnlyWhereTheOptionDialogOffersThem)
{
    // A start without a project supplies the widths to compare with, so the case doesn't depend on
    // their values. The size is checked because the first three are used below.
    const QStringList design = Run()[QStringLiteral("widths")].split(u',');
    ASSERT_EQ(design.size(), 8);
    // Widths 0, 6 and 2000000000 lie outside the range of 1 to 5 that is taken, and they stand at
    // channels 1 to 3. Those keep the design's widths, while channels 4 to 8 become 1, 2, 3, 4 and
    // 5.
    const QStringList project = {QStringLiteral("[Trend Form]"),
                                 QStringLiteral("ChannelIndex = -1,-1,-1,-1,-1,-1,-1,-1"),
                                 QStringLiteral("ChannelWidth = 0,6,2000000000,1,2,3,4,5"),
                                 QString()};
    WriteAll(Path(QStringLiteral("pens.prj")), CrLf(project));
    const QMap<QString, QString> state = Run(QStringLiteral("open:pens.prj"));
    EXPECT_EQ(state[QStringLiteral("widths")],
              (QStringList(design.mid(0, 3)) << "1" << "2" << "3" << "4" << "5").join(u','));
    // The refused widths are reported together in one history line, in channel order, and no
    // message box appears.
    EXPECT_TRUE(state[QStringLiteral("history")].contains(
        QStringLiteral("pens.prj: [Trend Form] pen width 0,6,2000000000 ignored")))
        << state[QStringLiteral("history")].toStdString();
    EXPECT_EQ(state[QStringLiteral("messages")], QString());
}

} // namespace
