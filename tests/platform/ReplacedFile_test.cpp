// A save keeps what the replaced file was: its owner, group, mode and hard links, through every
// writer that goes through the shared atomic writer (whole, in pieces, text lines, workbooks,
// printing to a file) and the block copy. Root's save of another user's file leaves it theirs; a
// team member's save in a group-shared file keeps the team's group and write access (a forked
// child under the member's uid); a file with two names keeps one content under both. What already
// held stays: a 0600 file stays 0600, a link stays a link, a new file follows the umask, a full
// disk loses nothing, and a name swapped for a link meanwhile is never written through.
// Another user's file (root's, after a run with sudo) in the saver's own folder gives way to the
// saver's save; under sudo a file made new in the calling user's folder is that user's.
#include "platform/AtomicFile.h"
#include "platform/BlockCopy.h"
#include "platform/PrintFile.h"
#include "platform/ReplacedFile.h"
#include "platform/TextFile.h"
#include "platform/Workbook.h"
#include "support/AnotherUser.h"
#include "support/SmallVolume.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct stat StatOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

bool MakeFile(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush()
        && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// One kind of save: writes new content to `path`; false when it failed.
struct Writer {
    const char* name;
    std::function<bool(const QString& path)> write;
};

// The saves that need nothing but files (safe in a forked child).
std::vector<Writer> FileWriters(const QString& copySource)
{
    return {
        {"whole", [](const QString& p) { return platform::WriteFileAtomically(p, "new contents, longer than the old\r\n"); }},
        {"in pieces",
         [](const QString& p) {
             platform::AtomicFileWriter w(p);
             return w.Open() && w.Write("new ") && w.Write("in pieces") && w.Commit();
         }},
        {"text lines", [](const QString& p) { return platform::WriteTextLines(p, {"[Language]", "LangID=4"}); }},
        {"block copy",
         [copySource](const QString& p) {
             platform::BlockCopy copy;
             if (!copy.OpenSource(copySource) || !copy.CreateTarget(p))
                 return false;
             while (true) {
                 const qint64 n = copy.CopyBlock(4096);
                 if (n < 0)
                     return false;
                 if (n == 0)
                     break;
             }
             return copy.Commit();
         }},
    };
}

// Every kind of save: the above, a workbook and a printed file.
std::vector<Writer> AllWriters(const QString& copySource)
{
    std::vector<Writer> all = FileWriters(copySource);
    all.push_back({"workbook", [](const QString& p) {
                       platform::TWorkbookWriter book;
                       book.WriteText(book.AddSheet(QStringLiteral("Parameter")), 0, 0, QStringLiteral("new"));
                       try {
                           book.Save(p);
                       } catch (const platform::EWorkbookError&) {
                           return false;
                       }
                       return true;
                   }});
    all.push_back({"print to a file", [](const QString& p) {
                       QPrinter printer(QPrinter::ScreenResolution);
                       printer.setOutputFormat(QPrinter::PdfFormat);
                       printer.setOutputFileName(p);
                       return platform::PrintToFile(printer, [](QPagedPaintDevice&, QPainter& painter) {
                           painter.drawText(QPointF(10, 20), QStringLiteral("new"));
                           return true;
                       });
                   }});
    return all;
}

class ReplacedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Other users reach the folder (the team member's child) but cannot write it.
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        source = dir.filePath(QStringLiteral("source.bin"));
        ASSERT_TRUE(MakeFile(source, "new copied contents\n", 0644));
    }
    QString P(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    QString source;
};

constexpr uid_t kOwner = 4201;
constexpr uid_t kMember = 4202;
constexpr gid_t kTeam = 4300;
constexpr gid_t kMemberGroup = 4302;

TEST_F(ReplacedFileTest, RootsSaveKeepsAnotherUsersOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    for (const Writer& w : AllWriters(source)) {
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (throughLink ? ", through a link" : ""));
            const QString file = P(QStringLiteral("owned-%1%2").arg(QString::fromLatin1(w.name)).arg(throughLink));
            ASSERT_TRUE(MakeFile(file, "old", 0640));
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), kOwner, kTeam), 0);
            QString named = file;
            if (throughLink) {
                named = file + QStringLiteral(".link");
                ASSERT_TRUE(QFile::link(file, named));
            }
            ASSERT_TRUE(w.write(named));
            const struct stat st = StatOf(file);
            EXPECT_EQ(st.st_uid, kOwner);
            EXPECT_EQ(st.st_gid, kTeam);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_NE(Contents(file), "old");
            EXPECT_FALSE(Contents(file).isEmpty());
            if (throughLink) {
                EXPECT_TRUE(QFileInfo(named).isSymLink());
            }
        }
    }
}

// Root's own private file stays private and root's; a new file follows the umask.
TEST_F(ReplacedFileTest, PrivateFilesStayPrivateAndNewFilesFollowTheUmask)
{
    const mode_t oldMask = ::umask(027);
    for (const Writer& w : FileWriters(source)) {
        SCOPED_TRACE(w.name);
        const QString secret = P(QStringLiteral("secret-%1").arg(QString::fromLatin1(w.name)));
        ASSERT_TRUE(MakeFile(secret, "old", 0600));
        ASSERT_TRUE(w.write(secret));
        EXPECT_EQ(StatOf(secret).st_mode & 07777, 0600u);
        EXPECT_EQ(StatOf(secret).st_uid, ::geteuid());
        const QString fresh = P(QStringLiteral("new-%1").arg(QString::fromLatin1(w.name)));
        ASSERT_TRUE(w.write(fresh));
        EXPECT_EQ(StatOf(fresh).st_mode & 07777, 0640u);
    }
    ::umask(oldMask);
}

// A file with a second name (hard link) keeps one content under both names, and its owner.
TEST_F(ReplacedFileTest, AFileWithTwoNamesKeepsThemOneFile)
{
    for (const Writer& w : AllWriters(source)) {
        SCOPED_TRACE(w.name);
        const QString first = P(QStringLiteral("first-%1").arg(QString::fromLatin1(w.name)));
        const QString second = P(QStringLiteral("second-%1").arg(QString::fromLatin1(w.name)));
        ASSERT_TRUE(MakeFile(first, "old contents that are rather longer than some of the new ones", 0644));
        ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
        ASSERT_TRUE(w.write(first));
        EXPECT_NE(Contents(first).left(3), "old");
        EXPECT_EQ(Contents(second), Contents(first));
        EXPECT_EQ(StatOf(second).st_ino, StatOf(first).st_ino);
        EXPECT_EQ(StatOf(first).st_nlink, 2u);
    }
}

// Runs `body` in a child under the team member's ids (user kMember, groups kMemberGroup and the
// team's); its result is the child's. Empty when the ids could not be taken (the reason).
QString AsTeamMember(const std::function<bool()>& body, bool* ok)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const gid_t groups[] = {kMemberGroup, kTeam};
        char verdict = 'r';
        if (::setgroups(2, groups) == 0 && ::setresgid(kMemberGroup, kMemberGroup, kMemberGroup) == 0
            && ::setresuid(kMember, kMember, kMember) == 0)
            verdict = body() ? 'y' : 'n';
        if (::write(channel[1], &verdict, 1) != 1)
            ::_exit(3);
        ::_exit(0);
    }
    ::close(channel[1]);
    char verdict = 0;
    const bool got = ::read(channel[0], &verdict, 1) == 1;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!got || verdict == 'r')
        return QStringLiteral("the system refused another user's ids to a child");
    *ok = verdict == 'y';
    return {};
}

// In a folder the team shares (owner:team 0775, without the set-group-id bit that would hand
// new files the team's group anyway), a team member's save of the owner's file (owner:team 0664)
// leaves it the owner's, the team's and writable by both; the member's save of a file of their
// own in the team's group keeps the team's group.
TEST_F(ReplacedFileTest, ATeamMembersSaveKeepsTheTeamsGroupAndWriteAccess)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a second user's child needs root";
    const QString shared = P(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), kOwner, kTeam), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0775), 0);
    ::chmod(QFile::encodeName(source).constData(), 0644);
    for (const Writer& w : FileWriters(source)) {
        for (const uid_t fileOwner : {kOwner, kMember}) {
            SCOPED_TRACE(std::string(w.name) + (fileOwner == kOwner ? ", the owner's file" : ", the member's file"));
            const QString file = shared + QStringLiteral("/table-%1-%2.txt").arg(QString::fromLatin1(w.name)).arg(fileOwner);
            ASSERT_TRUE(MakeFile(file, "old", 0664));
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), fileOwner, kTeam), 0);
            bool written = false;
            const QString refused = AsTeamMember([&] { return w.write(file); }, &written);
            if (!refused.isEmpty())
                GTEST_SKIP() << qPrintable(refused);
            EXPECT_TRUE(written);
            const struct stat st = StatOf(file);
            EXPECT_EQ(st.st_uid, fileOwner);
            EXPECT_EQ(st.st_gid, kTeam);
            EXPECT_EQ(st.st_mode & 07777, 0664u);
            EXPECT_NE(Contents(file), "old");
        }
    }
}

// The in-place write on a full disk: the old content stays under both names and nothing is
// left beside it; with room again the same save succeeds.
TEST(ReplacedFileVolumeTest, AFullDiskLosesNothingWrittenInPlace)
{
    testsupport::SmallVolume volume;
    if (!volume.Mounted())
        GTEST_SKIP() << qPrintable(volume.Why());
    const QString first = volume.Path("default.prj");
    const QString second = volume.Path("copy.prj");
    const QByteArray old("[Language]\r\nLangID=4\r\n");
    ASSERT_TRUE(platform::WriteFileAtomically(first, old));
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
    for (const qint64 leave : {qint64(0), qint64(40000)}) {
        SCOPED_TRACE(leave);
        volume.Fill(leave);
        const QByteArray data(60000, 'x');
        QString error;
        EXPECT_FALSE(platform::WriteFileAtomically(first, data, &error));
        EXPECT_EQ(error.toStdString(), ("Cannot write " + first + ": No space left on device").toStdString());
        EXPECT_EQ(Contents(first), old);
        EXPECT_EQ(Contents(second), old);
        EXPECT_EQ(volume.Entries(), (QStringList{"copy.prj", "default.prj"}));
        volume.Free();
    }
    ASSERT_TRUE(platform::WriteFileAtomically(first, QByteArray(60000, 'x')));
    EXPECT_EQ(Contents(second), QByteArray(60000, 'x'));
}

// A name given to something else between the look and the write (here a link put in the file's
// place) is refused, and the file the link names is not touched.
TEST_F(ReplacedFileTest, ANameSwappedForALinkIsNeverWrittenThrough)
{
    const QString file = P(QStringLiteral("table.txt"));
    const QString elsewhere = P(QStringLiteral("elsewhere.txt"));
    ASSERT_TRUE(MakeFile(file, "old", 0644));
    ASSERT_TRUE(MakeFile(elsewhere, "not yours", 0644));
    const struct stat looked = StatOf(file);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::link(elsewhere, file));
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    QString reason;
    int number = 0;
    EXPECT_FALSE(platform::WriteInPlace(in, file, looked, &reason, &number));
    ::close(in);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(Contents(elsewhere), "not yours");
}

// Root's file in a user's own folder (left by one start with sudo): the user's save replaces it
// and the file becomes the user's, with the old permissions. Where the folder does not let the
// user replace the name (root's folder, a sticky folder of root's), and for the user's own file
// made read-only, the save is refused as before and the old content stays.
TEST_F(ReplacedFileTest, AUsersSaveTakesOverRootsFileWhereTheFolderAllowsIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files and folders to another user needs root";
    constexpr uid_t kUser = testsupport::AnotherUser::Uid;
    struct Case {
        const char* name;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t fileOwner;
        mode_t fileMode;
        bool saved;
    };
    const Case cases[] = {
        {"root's file in the user's folder", kUser, 0755, 0, 0644, true},
        {"root's private file in the user's folder", kUser, 0700, 0, 0600, true},
        {"the user's own read-only file", kUser, 0755, kUser, 0444, false},
        {"root's file in root's folder", 0, 0755, 0, 0644, false},
        {"root's file in a sticky folder open to all", 0, 01777, 0, 0644, false},
    };
    for (const Case& c : cases) {
        for (const Writer& w : FileWriters(source)) {
            SCOPED_TRACE(std::string(c.name) + ", " + w.name);
            const QString folder = P(QStringLiteral("%1-%2").arg(QString::fromLatin1(c.name), QString::fromLatin1(w.name)));
            ASSERT_TRUE(testsupport::MakeFolder(folder, c.folderMode, c.folderOwner));
            const QString file = folder + QStringLiteral("/default.cml");
            ASSERT_TRUE(MakeFile(file, "old", c.fileMode));
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), c.fileOwner, c.fileOwner), 0);
            testsupport::AnotherUser user;
            const bool saved = user.Run([&] { return w.write(file); });
            if (!saved && !user.Why().startsWith(QStringLiteral("the other user's work")))
                GTEST_SKIP() << qPrintable(user.Why());
            EXPECT_EQ(saved, c.saved);
            const struct stat st = StatOf(file);
            if (c.saved) {
                EXPECT_NE(Contents(file), "old");
                EXPECT_EQ(st.st_uid, kUser);
                EXPECT_EQ(st.st_mode & 07777, c.fileMode);
            } else {
                EXPECT_EQ(Contents(file), "old");
                EXPECT_EQ(st.st_uid, c.fileOwner);
            }
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {"default.cml"});
        }
    }
}

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value) : FName(name), FHad(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

// Root under sudo: a file made new in a folder of the user who called sudo is that user's, with
// the user's group; in root's own folder it stays root's, and a file that was there keeps its
// owner (root's stays root's) as every save keeps it.
TEST_F(ReplacedFileTest, UnderSudoANewFileInTheCallersFolderIsTheCallers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a new file to the user who called sudo needs root";
    constexpr uid_t kUser = testsupport::AnotherUser::Uid;
    const ScopedVariable sudoUid("SUDO_UID", QByteArray::number(kUser));
    const ScopedVariable sudoGid("SUDO_GID", QByteArray::number(kUser));
    struct Case {
        const char* name;
        uid_t folderOwner;
        bool existed;
        uid_t expectedOwner;
    };
    const Case cases[] = {
        {"a new file in the caller's folder", kUser, false, kUser},
        {"a new file in root's folder", 0, false, 0},
        {"root's file that was there in the caller's folder", kUser, true, 0},
    };
    for (const Case& c : cases) {
        for (const Writer& w : AllWriters(source)) {
            SCOPED_TRACE(std::string(c.name) + ", " + w.name);
            const QString folder = P(QStringLiteral("%1-%2").arg(QString::fromLatin1(c.name), QString::fromLatin1(w.name)));
            ASSERT_TRUE(testsupport::MakeFolder(folder, 0755, c.folderOwner));
            const QString file = folder + QStringLiteral("/default.prj");
            if (c.existed)
                ASSERT_TRUE(MakeFile(file, "old", 0644));
            ASSERT_TRUE(w.write(file));
            const struct stat st = StatOf(file);
            EXPECT_EQ(st.st_uid, c.expectedOwner);
            EXPECT_EQ(st.st_gid, c.expectedOwner);
        }
    }
}

} // namespace
