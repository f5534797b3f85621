// The close sequence's settings files as a user's machine meets them: a program folder with no
// room left (the old files stay whole, a box each), and the session's end (SIGTERM, SIGHUP),
// which writes both files as a close does, in this process and in a real one.
#include "support/EventLoop.h"
#include "support/ProgramProcess.h"
#include "support/ProgramWindows.h"
#include "support/SmallVolume.h"

#include "advanced/Advance.h"
#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "diagnostics/Scope.h"
#include "platform/DialogService.h"
#include "platform/EndRequests.h"
#include "platform/ProgramFolder.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

const QByteArray kOldPrj = "[Language]\r\nLangID=4\r\n\r\n[Trend Form]\r\nCh1ComboBox=2\r\n";
const QByteArray kOldCml = "[Com Setup]\r\nCommand List      = FF0321000002\r\n";

// A program folder on a volume with no room, or with room for part of the files: closing the
// program keeps both old files byte for byte, says so in one box each with the system's reason,
// and leaves nothing beside them.
TEST(CloseSequenceOnAFullDisk, KeepsBothSettingsFilesAndSaysSoForEach)
{
    for (const qint64 leave : {qint64(0), qint64(300)}) {
        SCOPED_TRACE(std::to_string(leave) + " bytes free");
        testsupport::SmallVolume volume;
        if (!volume.Mounted())
            GTEST_SKIP() << qPrintable(volume.Why());
        platform::SetProgramFolderForTests(volume.Root());
        WriteAll(volume.Path("default.prj"), kOldPrj);
        WriteAll(volume.Path("default.cml"), kOldCml);
        {
            platform::ScriptedDialogs dialogs;
            auto logo = testsupport::BuildWindows<AdvanceForm, ScopeForm>();
            volume.Fill(leave);
            MainForm->close();
            QStringList boxes;
            for (const auto& d : DialogService::Shown())
                if (d.kind == platform::ShownDialog::Kind::Message)
                    boxes << d.text;
            ASSERT_EQ(boxes.size(), 2) << qPrintable(boxes.join("\n--\n"));
            EXPECT_TRUE(boxes[0].startsWith("Can't write default.cml !")) << qPrintable(boxes[0]);
            EXPECT_TRUE(boxes[1].startsWith("Can't write default.prj !")) << qPrintable(boxes[1]);
            for (const QString& box : boxes)
                EXPECT_TRUE(box.endsWith(": No space left on device")) << qPrintable(box);
            testsupport::DestroyWindows();
        }
        EXPECT_EQ(ReadAll(volume.Path("default.prj")), kOldPrj);
        EXPECT_EQ(ReadAll(volume.Path("default.cml")), kOldCml);
        EXPECT_EQ(volume.Entries(), (QStringList{"default.cml", "default.prj"}));
        platform::SetProgramFolderForTests(QString());
    }
}

// A close by root (a start with sudo to reach a serial port) writes both settings files and
// leaves them the user's: owner, group and mode stay, so the user's next close can write them.
TEST(CloseSequenceAsRoot, LeavesBothSettingsFilesTheUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    constexpr uid_t kUser = 4201;
    constexpr gid_t kGroup = 4300;
    QTemporaryDir folder;
    platform::SetProgramFolderForTests(folder.path());
    for (const char* name : {"default.prj", "default.cml"}) {
        WriteAll(folder.filePath(name), name == QLatin1String("default.prj") ? kOldPrj : kOldCml);
        ASSERT_EQ(::chown(QFile::encodeName(folder.filePath(name)).constData(), kUser, kGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath(name)).constData(), 0664), 0);
    }
    {
        platform::ScriptedDialogs dialogs;
        auto logo = testsupport::BuildWindows<AdvanceForm, ScopeForm>();
        AdvanceForm->CmdProStringGrid->SetCells(1, 1, QStringLiteral("FF0621010005"));
        MainForm->close();
        EXPECT_TRUE(DialogService::Shown().empty());
        testsupport::DestroyWindows();
    }
    EXPECT_TRUE(ReadAll(folder.filePath("default.cml")).contains("Command List      = FF0621010005\r\n"));
    for (const char* name : {"default.prj", "default.cml"}) {
        SCOPED_TRACE(name);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder.filePath(name)).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, kUser);
        EXPECT_EQ(st.st_gid, kGroup);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }
    platform::SetProgramFolderForTests(QString());
}

// SIGTERM and SIGHUP reach the program through its event loop: the choices made since the start
// (a language, a scope channel, a command) are written to both files, no box is put up, and the
// program is told to end.
TEST(SessionEnd, SignalsWriteBothSettingsFilesWithoutABox)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        QTemporaryDir folder;
        platform::SetProgramFolderForTests(folder.path());
        // A second language to switch to: the English texts under the German name and code (3).
        ASSERT_TRUE(QDir(folder.path()).mkdir("Language file"));
        QByteArray german = ReadAll(QStringLiteral(TORQUIN_LANGUAGE_FILES "/Lang_EN.txt"));
        ASSERT_FALSE(german.startsWith("<missing>"));
        if (german.contains("LangID=4"))
            german.replace("LangID=4", "LangID=3");
        else
            german.prepend("[Language]\r\nLangID=3\r\n\r\n");
        WriteAll(folder.filePath("Language file/Lang_DE.txt"), german);
        platform::ScriptedDialogs dialogs;
        auto logo = testsupport::BuildWindows<AdvanceForm, ScopeForm>();
        MainForm->DeutschClick(MainForm);
        ASSERT_TRUE(MainForm->Deutsch->isChecked());
        const int langId = LogoForm->LangID;
        ASSERT_EQ(langId, 3);
        ScopeForm->Ch3ComboBox->addItem(QStringLiteral("Output frequency"));
        ScopeForm->Ch3ComboBox->setCurrentIndex(ScopeForm->Ch3ComboBox->count() - 1);
        const QString channel = QStringLiteral("Ch3ComboBox=%1").arg(ScopeForm->Ch3ComboBox->count() - 1);
        AdvanceForm->CmdProStringGrid->SetCells(1, 1, QStringLiteral("FF0621010005"));
        bool ended = false;
        platform::WatchEndRequests([&ended] {
            MainForm->EndSession();
            ended = true;
        });
        ::raise(signal);
        ASSERT_TRUE(WaitUntil([&] { return ended; }));
        const QByteArray prj = ReadAll(folder.filePath("default.prj"));
        EXPECT_TRUE(prj.startsWith("[Language]\r\nLangID=" + QByteArray::number(langId) + "\r\n"))
            << prj.toStdString();
        EXPECT_TRUE(prj.contains("\r\n" + channel.toUtf8() + "\r\n")) << prj.toStdString();
        EXPECT_TRUE(ReadAll(folder.filePath("default.cml")).contains("Command List      = FF0621010005\r\n"));
        EXPECT_TRUE(DialogService::Shown().empty());
        platform::WatchEndRequests({});
        testsupport::DestroyWindows();
        platform::SetProgramFolderForTests(QString());
    }
}

struct RunResult {
    bool ended = false;
    qint64 ms = 0;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QByteArray errors;
};

// Starts the program copied into `folder`, sends it `signal` once it waits in its event loop
// (up, or a question of its start open) and waits for its end.
RunResult RunAndSignal(const QString& folder, int signal, bool fillFirst, testsupport::SmallVolume* volume)
{
    RunResult result;
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // An instance name of its own, so that no other running copy is asked to come forward.
    env.insert("USER", QStringLiteral("torquin-test-%1").arg(QCoreApplication::applicationPid()));
    run.setProcessEnvironment(env);
    run.start(folder + "/torquin", {});
    if (!run.waitForStarted(20000))
        return result;
    if (!testsupport::SettlesInItsEventLoop(run)) {
        run.kill();
        run.waitForFinished(20000);
        return result;
    }
    if (fillFirst)
        volume->Fill(0);
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(run.processId()), signal);
    result.ended = run.waitForFinished(20000);
    result.ms = clock.elapsed();
    if (!result.ended) {
        run.kill();
        run.waitForFinished(20000);
    }
    result.status = run.exitStatus();
    result.code = run.exitCode();
    result.errors = run.readAllStandardError();
    return result;
}

// A real process sent SIGTERM or SIGHUP writes both settings files, the choices it read at start
// included, and ends by itself within seconds; the next start reads them and writes them back
// unchanged.
TEST(SessionEnd, ARealProcessWritesItsSettingsAndEnds)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        QTemporaryDir folder;
        ASSERT_TRUE(QFile::copy(QStringLiteral(TORQUIN_PROGRAM), folder.filePath("torquin")));
        ASSERT_TRUE(QDir(folder.path()).mkdir("Language file"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TORQUIN_LANGUAGE_FILES "/Lang_EN.txt"),
                                folder.filePath("Language file/Lang_EN.txt")));
        const QByteArray chosen = "Ch2UiPowerButton=True";
        WriteAll(folder.filePath("default.prj"),
                 "[Language]\r\nLangID=4\r\n\r\n[Trend Form]\r\n" + chosen + "\r\n");
        QByteArray first;
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start == 0 ? "first start" : "next start");
            const RunResult r = RunAndSignal(folder.path(), signal, false, nullptr);
            ASSERT_TRUE(r.ended) << "the program did not end";
            EXPECT_EQ(r.status, QProcess::NormalExit) << r.errors.toStdString();
            EXPECT_LT(r.ms, 5000) << "ms from the signal to the end";
            const QByteArray prj = ReadAll(folder.filePath("default.prj"));
            EXPECT_EQ(prj.count("\r\n"), 35) << prj.toStdString();
            EXPECT_TRUE(prj.contains("\r\n" + chosen + "\r\n")) << prj.toStdString();
            EXPECT_TRUE(ReadAll(folder.filePath("default.cml")).startsWith("[Com Setup]\r\n"));
            if (start == 0)
                first = prj;
            else
                EXPECT_EQ(prj, first);
        }
    }
}

// A log-out or shutdown while a first start (no default.prj) waits for the answer to its
// question ends the program by itself within seconds, also when a second question (no language
// file) would follow. Nothing was chosen yet, so nothing is written: the next start is a first
// start again.
TEST(SessionEnd, ARealProcessAskingAtItsFirstStartEndsAndWritesNothing)
{
    const struct {
        const char* what;
        int signal;
        bool languageFile;
    } cases[] = {
        {"SIGTERM, one question", SIGTERM, true},
        {"SIGHUP, one question", SIGHUP, true},
        {"SIGTERM, a second question to come", SIGTERM, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(QFile::copy(QStringLiteral(TORQUIN_PROGRAM), folder.filePath("torquin")));
        QStringList expected{"torquin"};
        if (c.languageFile) {
            ASSERT_TRUE(QDir(folder.path()).mkdir("Language file"));
            ASSERT_TRUE(QFile::copy(QStringLiteral(TORQUIN_LANGUAGE_FILES "/Lang_EN.txt"),
                                    folder.filePath("Language file/Lang_EN.txt")));
            expected.prepend("Language file");
        }
        const RunResult r = RunAndSignal(folder.path(), c.signal, false, nullptr);
        ASSERT_TRUE(r.ended) << "the program did not end";
        EXPECT_EQ(r.status, QProcess::NormalExit) << "killed by the signal";
        EXPECT_EQ(r.code, 0) << r.errors.toStdString();
        EXPECT_LT(r.ms, 5000) << "ms from the signal to the end";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  expected);
    }
}

// The same with a program folder that has no room left: both old files stay whole, the reason
// goes to standard error (nobody is there to answer a box), and the program still ends.
TEST(SessionEnd, ARealProcessOnAFullDiskKeepsItsSettingsAndEnds)
{
    const qint64 programSize = QFileInfo(QStringLiteral(TORQUIN_PROGRAM)).size();
    testsupport::SmallVolume volume(int(programSize / 1024) + 512);
    if (!volume.Mounted())
        GTEST_SKIP() << qPrintable(volume.Why());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TORQUIN_PROGRAM), volume.Path("torquin")));
    ASSERT_TRUE(QDir(volume.Root()).mkdir("Language file"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TORQUIN_LANGUAGE_FILES "/Lang_EN.txt"),
                            volume.Path("Language file/Lang_EN.txt")));
    WriteAll(volume.Path("default.prj"), kOldPrj);
    WriteAll(volume.Path("default.cml"), kOldCml);
    const RunResult r = RunAndSignal(volume.Root(), SIGTERM, true, &volume);
    ASSERT_TRUE(r.ended) << "the program did not end";
    EXPECT_EQ(r.status, QProcess::NormalExit);
    EXPECT_EQ(ReadAll(volume.Path("default.prj")), kOldPrj);
    EXPECT_EQ(ReadAll(volume.Path("default.cml")), kOldCml);
    EXPECT_EQ(r.errors.count("No space left on device"), 2) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains("Can't write default.prj !")) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains("Can't write default.cml !")) << r.errors.toStdString();
    EXPECT_EQ(volume.Entries(), (QStringList{"default.cml", "default.prj", "Language file", "torquin"}));
}

} // namespace
