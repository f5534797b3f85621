/*
 * Checks how lists of files travel over the clipboard as text, and then over the system clipboard
 * itself. The parsers are fed raw bytes first, then the output of the matching writers, so that
 * both directions agree on escaping and on the cut or copy mode. The clipboard test writes and
 * reads through QGuiApplication's clipboard, which is shared state: each step there replaces what
 * the step before left.
 */
#include "platform/FileClipboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FileUriListTest, OnlyLocalAbsolutePathsComeOut)
{
    struct Case {
        QByteArray data;
        QStringList paths;
    };
    // Lines may end in CRLF or a bare LF, and percent escapes are decoded as UTF-8. A refused line
    // drops out alone: the web and trash entries leave "/ok" standing.
    const Case cases[] = {
        {"file:///tmp/a.txt\r\nfile:///tmp/b%20c.txt\r\n", {"/tmp/a.txt", "/tmp/b c.txt"}},
        {"# comment\r\nfile:///x\n", {"/x"}},
        {"http://example.com/a\r\ntrash:///gone\r\nfile:///ok\r\n", {"/ok"}},
        {"file://otherhost/remote\r\nnot a url\r\n", {}},
        {"file:///with%00nul\r\n", {}},
        {"", {}},
        {"\r\n\r\n", {}},
        {"file:///%E2%82%AC.txt", {QString::fromUtf8("/\u20ac.txt")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalPathsFromUriList(c.data), c.paths) << c.data.toStdString();
}

TEST(FileUriListTest, CopiedFilesCarryTheirMode)
{
    FileUriList cut = ParseCopiedFiles("cut\nfile:///a\nfile:///b");
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.paths, (QStringList{"/a", "/b"}));
    FileUriList copy = ParseCopiedFiles("copy\nfile:///a");
    EXPECT_FALSE(copy.cut);
    EXPECT_EQ(copy.paths, QStringList{"/a"});
    // A first line that is neither "cut" nor "copy" voids the whole list, even though a valid file
    // address follows.
    EXPECT_TRUE(ParseCopiedFiles("move\nfile:///a").paths.isEmpty());
    EXPECT_TRUE(ParseCopiedFiles("").paths.isEmpty());

    // What is written reads back.
    const QStringList paths = {"/tmp/a b.txt", QString::fromUtf8("/tmp/\u00e4.csv")};
    EXPECT_EQ(LocalPathsFromUriList(UriListOf(paths)), paths);
    const FileUriList back = ParseCopiedFiles(CopiedFilesOf(paths, true));
    EXPECT_TRUE(back.cut);
    EXPECT_EQ(back.paths, paths);
}

TEST(FileClipboardTest, SystemClipboardRoundTripSkipsMissingFiles)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.txt"), gone = dir.filePath("gone.txt");
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The second path was never created, so only the first may come back.
    WriteFilesToClipboard({a, gone}, true);
    FileUriList read = ReadFilesFromClipboard();
    EXPECT_EQ(read.paths, QStringList{a});
    EXPECT_TRUE(read.cut);

    // Another program's plain uri-list counts as copied.
    auto* mime = new QMimeData;
    mime->setData("text/uri-list", UriListOf({a}));
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    read = ReadFilesFromClipboard();
    EXPECT_EQ(read.paths, QStringList{a});
    EXPECT_FALSE(read.cut);

    // A clipboard without files gives none.
    QGuiApplication::clipboard()->setText("just text");
    EXPECT_TRUE(ReadFilesFromClipboard().paths.isEmpty());
}

} // namespace
