// Which trash a deleted entry on a volume goes to, on a volume shared with other users (a small
// tmpfs of the test's own stands for the volume, its root the volume's top): the shared ".Trash"
// only as a real folder with the sticky bit, the user's folder in it and the user's own
// ".Trash-<uid>" only when they, their files/ and info/ are the user's and nobody else may write
// to them; else no trash at all, and the caller asks before deleting for good.
#include "platform/Trash.h"
#include "support/AnotherUser.h"
#include "support/SmallVolume.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Folder(const QString& path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return ::mkdir(name.constData(), mode) == 0 && ::chmod(name.constData(), mode) == 0;
}

bool Mode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Folders another user makes (uid 65534, as that user, modes as given).
bool MadeByAnotherUser(testsupport::AnotherUser& other, const QStringList& paths, mode_t mode)
{
    std::vector<QByteArray> names;
    for (const QString& path : paths)
        names.push_back(QFile::encodeName(path));
    return other.Run([&] {
        for (const QByteArray& name : names)
            if (::mkdir(name.constData(), mode) != 0)
                return false;
        return true;
    });
}

TEST(VolumeTrash, OnlyTheUsersOwnFolderIsUsed)
{
    QTemporaryDir dataHome; // the home trash lies elsewhere: entries on the volume use the volume's
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const QString uid = QString::number(::getuid());
    struct Case {
        const char* what;
        // Lays out the volume's top; false when the case cannot be made (another user refused).
        std::function<bool(const QString& top, testsupport::AnotherUser& other)> make;
        const char* expected; // the trash below the top, nullptr: none
    };
    const QString shared = ".Trash", mine = ".Trash/" + uid, own = ".Trash-" + uid;
    const auto sticky = [&](const QString& top) { return Folder(top + "/" + shared, 01777); };
    const Case cases[] = {
        {"no shared trash", [](const QString&, testsupport::AnotherUser&) { return true; }, ".Trash-"},
        {"the shared trash, the user's folder missing", [&](const QString& top, testsupport::AnotherUser&) { return sticky(top); }, ".Trash/"},
        {"the shared trash, the user's folder sound",
         [&](const QString& top, testsupport::AnotherUser&) {
             return sticky(top) && Folder(top + "/" + mine, 0700) && Folder(top + "/" + mine + "/files", 0700)
                    && Folder(top + "/" + mine + "/info", 0755);
         },
         ".Trash/"},
        {"the shared trash, the user's folder made by another user",
         [&](const QString& top, testsupport::AnotherUser& other) {
             return sticky(top)
                    && MadeByAnotherUser(other, {top + "/" + mine, top + "/" + mine + "/files", top + "/" + mine + "/info"}, 0777);
         },
         ".Trash-"},
        {"the shared trash, the user's folder others may write",
         [&](const QString& top, testsupport::AnotherUser&) { return sticky(top) && Folder(top + "/" + mine, 0777); },
         ".Trash-"},
        {"the shared trash, files/ in the user's folder made by another user",
         [&](const QString& top, testsupport::AnotherUser& other) {
             return sticky(top) && Folder(top + "/" + mine, 0777)
                    && MadeByAnotherUser(other, {top + "/" + mine + "/files"}, 0777) && Mode(top + "/" + mine, 0700);
         },
         ".Trash-"},
        {"the shared trash, the user's folder a link to a folder of the user's",
         [&](const QString& top, testsupport::AnotherUser&) {
             return sticky(top) && Folder(top + "/elsewhere", 0700)
                    && QFile::link(top + "/elsewhere", top + "/" + mine);
         },
         ".Trash-"},
        {"a shared trash without the sticky bit",
         [&](const QString& top, testsupport::AnotherUser&) { return Folder(top + "/" + shared, 0777); }, ".Trash-"},
        {"a shared trash that is a link to a sticky folder",
         [&](const QString& top, testsupport::AnotherUser&) {
             return Folder(top + "/sticky", 01777) && QFile::link(top + "/sticky", top + "/" + shared);
         },
         ".Trash-"},
        {"the user's own trash made by another user",
         [&](const QString& top, testsupport::AnotherUser& other) { return MadeByAnotherUser(other, {top + "/" + own}, 0700); },
         nullptr},
        {"the user's own trash others may write",
         [&](const QString& top, testsupport::AnotherUser&) { return Folder(top + "/" + own, 0777); }, nullptr},
        {"the user's own trash with info/ made by another user",
         [&](const QString& top, testsupport::AnotherUser& other) {
             return Folder(top + "/" + own, 0777) && MadeByAnotherUser(other, {top + "/" + own + "/info"}, 0700)
                    && Mode(top + "/" + own, 0700);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::SmallVolume volume(1024);
        if (!volume.Mounted())
            GTEST_SKIP() << volume.Why().toStdString();
        const QString top = volume.Root();
        ASSERT_TRUE(Mode(top, 01777)); // a volume every user may write to, as /tmp is
        ASSERT_TRUE(Folder(top + "/data", 0700));
        QFile entry(top + "/data/a.txt");
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.close();
        testsupport::AnotherUser other;
        if (!c.make(top, other)) {
            if (!other.Why().isEmpty())
                GTEST_SKIP() << other.Why().toStdString();
            FAIL() << "the case could not be laid out";
        }
        const QString expected = !c.expected ? QString() : QString(c.expected) == ".Trash/" ? top + "/" + mine : top + "/" + own;
        EXPECT_EQ(platform::TrashFolderFor(entry.fileName()).toStdString(), expected.toStdString());
        platform::TrashEntry claimed;
        EXPECT_EQ(platform::ClaimTrashEntry(entry.fileName(), &claimed), !expected.isEmpty());
        if (!expected.isEmpty()) {
            EXPECT_EQ(claimed.info.toStdString(), (expected + "/info/a.txt.trashinfo").toStdString());
            EXPECT_EQ(claimed.files.toStdString(), (expected + "/files/a.txt").toStdString());
            platform::ReleaseTrashEntry(claimed);
        }
    }
    qputenv("XDG_DATA_HOME", savedDataHome);
}

} // namespace
