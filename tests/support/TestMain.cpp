// One main for every test program: the widgets and timers under test need a QApplication,
// and headless runs need the offscreen platform even when the caller forgot to set it; the
// application palette is the program's, as the program start-up sets it.
//
// Each test program runs in a home of its own (HOME and the XDG configuration, cache and data
// folders inside a temporary folder, removed at the end): what Qt and the desktop libraries keep
// for the user (the file dialogs' history in QtProject.conf, font caches, the trash) never
// reaches the user's own settings or home, whichever folder the suite runs in. A test that
// leaves anything else in that home fails the run, naming it. A program a test starts (a second
// instance of the test program, the program itself) shares its starter's home, as a second start
// by the same user shares the first one's folders.
//
// The temporary folder (TMPDIR) is one inside that home, removed with it: what a test's child
// leaves there (GoogleTest's death test children end by exit, before their cases' temporary
// folders are removed) never stays in the machine's temporary folder. So is the private runtime
// folder (XDG_RUNTIME_DIR), which the children share as they share the home. The program folder is one of
// the test program's own too (support/OwnProgramFolder.h). A test run that the machine spoiled,
// as its fixture tells, is run again (support/RunAgain.h). From the start the main thread's event
// loop notes how long a loaded machine held the thread back (support/MainThreadHeldBack.h).
#include "platform/DialogService.h"
#include "platform/NumericLocale.h"
#include "platform/SystemPalette.h"
#include "support/MainThreadHeldBack.h"
#include "support/OwnProgramFolder.h"
#include "support/RunAgain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

// Set for the programs a test program starts: the home they share with it.
constexpr char kStarterHome[] = "TORQUIN_TEST_HOME";

// The folders under a home that the XDG variables name; anything else left there is a test's.
const char* const kHomeFolders[][2] = {
    {"XDG_CONFIG_HOME", ".config"},
    {"XDG_CACHE_HOME", ".cache"},
    {"XDG_DATA_HOME", ".local"},
};

// The temporary folder under the home; every user may write to it, as to /tmp.
constexpr char kTemporaryFolder[] = "tmp";

// The user's private runtime folder under the home (XDG_RUNTIME_DIR, mode 0700 as a session
// gives it): Qt and the program keep their runtime files there (the single-instance lock and
// socket). Where the suite runs without one (CI, root, a plain ssh session) Qt would make its
// own, "runtime-<user>", in the temporary folder of whichever process asked first.
constexpr char kRuntimeFolder[] = "runtime";

void EnterOwnHome(const QTemporaryDir& home)
{
    // Others may pass through: a test's child under another user's ids may look below it.
    ::chmod(QFile::encodeName(home.path()).constData(), 0755);
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const auto& [variable, folder] : kHomeFolders) {
        QString path = home.filePath(QString::fromLatin1(folder));
        if (QLatin1String(folder) == QLatin1String(".local"))
            path += QStringLiteral("/share");
        qputenv(variable, QFile::encodeName(path));
    }
    const QString temporary = home.filePath(QString::fromLatin1(kTemporaryFolder));
    QDir().mkpath(temporary);
    ::chmod(QFile::encodeName(temporary).constData(), 01777);
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const QString runtime = home.filePath(QString::fromLatin1(kRuntimeFolder));
    QDir().mkpath(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

// What a test program left in its home besides the XDG folders.
QStringList LeftInHome(const QTemporaryDir& home)
{
    QStringList left = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const auto& [variable, folder] : kHomeFolders)
        left.removeAll(QString::fromLatin1(folder));
    left.removeAll(QString::fromLatin1(kTemporaryFolder));
    left.removeAll(QString::fromLatin1(kRuntimeFolder));
    return left;
}

} // namespace

int main(int argc, char** argv)
{
    if (!testsupport::EnterOwnProgramFolder(argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Started by a test program: its home is this one's too, and the starter looks after it.
    const bool started = qEnvironmentVariableIsSet(kStarterHome);
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/torquin-test-home-XXXXXX"));
    if (started) {
        home.remove();
    } else if (!home.isValid()) {
        std::fprintf(stderr, "no temporary home for the tests: %s\n", qPrintable(home.errorString()));
        return 1;
    } else {
        EnterOwnHome(home);
        qputenv(kStarterHome, QFile::encodeName(home.path()));
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        platform::KeepNumbersInC();
        // The windows under test see the palette the program start-up gives them.
        platform::UseFixedPalette();
        // Waits held to their bound are allowed what a loaded machine held this thread back.
        testsupport::StartNotingMainThreadHeldBack();
        ::testing::InitGoogleTest(&argc, argv);
        // A window shown for real in a test that never closes itself fails the test.
        platform::DialogService::SetDeadlineHandler([](const QString& window) {
            ADD_FAILURE() << "the modal window \"" << window.toStdString()
                          << "\" did not close itself before its deadline";
        });
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        result = testsupport::RunAllTestsAndThoseSpoiled(program.toStdString());
    }
    testsupport::LeaveOwnProgramFolder();
    const QStringList left = started ? QStringList() : LeftInHome(home);
    if (!left.isEmpty()) {
        std::fprintf(stderr, "left in the home ($HOME): %s\n", qPrintable(left.join(QStringLiteral(", "))));
        return 1;
    }
    return result;
}
