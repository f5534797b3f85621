/*
 * Checks the way between a text file's bytes and its lines: the code page for a language number,
 * decoding, splitting, and files written and read back in a temporary folder. The language number
 * decides only for bytes that have no byte-order mark and are not valid UTF-8. Writing produces
 * UTF-8 without a mark and ends every line, the last one included.
 */
#include "platform/TextFile.h"
#include "support/LimitedChild.h"
#include "support/TempProgramFolder.h"
#include <QFile>
#include <unistd.h>

using testsupport::TempFolderTest;

namespace {

// Returns the same empty array for an empty file and for one that cannot be opened, so it is only
// useful against expected bytes that are not empty.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Numbers without an entry of their own, such as 0 and 42, fall back to CP1252.
TEST(TextFile, CodePageOfEachLanguage)
{
    const std::pair<int, const char*> table[] = {
        {1, "CP950"}, {2, "CP936"}, {3, "CP1252"}, {4, "CP1252"}, {5, "CP1252"}, {6, "CP932"},
        {7, "CP949"}, {8, "CP1252"}, {9, "CP1251"}, {10, "CP1252"}, {0, "CP1252"}, {42, "CP1252"}};
    for (const auto& [lang, page] : table)
        EXPECT_EQ(platform::CodePageForLanguage(lang), QByteArray(page)) << lang;
}

struct DecodeCase { int lang; QByteArray bytes; QString text; };

TEST(TextFile, NonUtf8TextIsReadInTheLanguagesCodePage)
{
    // The UTF-16 rows pass their length because a zero byte would otherwise end the literal: 2
    // bytes of mark and 6 units of 2 bytes make 14. The literal with \xFF is split because a hex
    // escape would take the following B as another digit.
    const DecodeCase cases[] = {
        {4, QByteArray("caf\xE9 \x80"), QStringLiteral("caf\u00E9 \u20AC")},
        {1, QByteArray("\xA4\xA4\xA4\xE5"), QStringLiteral("\u4E2D\u6587")},
        {2, QByteArray("\xD6\xD0\xCE\xC4"), QStringLiteral("\u4E2D\u6587")},
        {6, QByteArray("\x93\xFA\x96\x7B"), QStringLiteral("\u65E5\u672C")},
        {7, QByteArray("\xC7\xD1\xB1\xB9"), QStringLiteral("\uD55C\uAD6D")},
        {9, QByteArray("\xCF\xF3\xF1\xEA"), QStringLiteral("\u041F\u0443\u0441\u043A")},
        // Valid UTF-8 is UTF-8 whatever the language; a byte-order mark is dropped.
        {1, QByteArray("\xE4\xB8\xAD A"), QStringLiteral("\u4E2D A")},
        {4, QByteArray("\xEF\xBB\xBFKey=1"), QStringLiteral("Key=1")},
        // A byte the code page cannot map is marked, and the rest still reads.
        {1, QByteArray("A\xFF" "B"), QStringLiteral("A\uFFFDB")},
        {6, QByteArray("x\x93"), QStringLiteral("x\uFFFD")},
        // Behind a UTF-16 byte-order mark ("Unicode" of a Windows editor), in either order.
        {4, QByteArray("\xFF\xFE[\0a\0]\0\r\0\n\0\x2D\x4E", 14), QStringLiteral("[a]\r\n\u4E2D")},
        {9, QByteArray("\xFE\xFF\0K\x04\x1F", 6), QStringLiteral("K\u041F")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DecodeText(c.bytes, c.lang), c.text) << c.bytes.toHex().constData();
}

// CR, LF and CRLF each end a line, and CRLF counts once. A line end closes a line and does not
// open another, so "a\r\nb\r\n" gives two lines, empty text gives none and a lone CRLF gives one
// empty line.
TEST(TextFile, SplitLines)
{
    const std::pair<QString, QStringList> table[] = {
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb\r\n\r\nc"), {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}},
        {QString(), {}},
        {QStringLiteral("\r\n"), {QString()}},
    };
    for (const auto& [text, lines] : table)
        EXPECT_EQ(platform::SplitLines(text), lines) << text.toStdString();
}

class TextFileIo : public TempFolderTest {};

// The empty last line must survive: it is written as a bare CRLF and has to come back as a fourth
// line. Reading with language 4 does no harm, since the bytes are valid UTF-8.
TEST_F(TextFileIo, WrittenLinesReadBackInUtf8WithCrLf)
{
    const QStringList lines = {QStringLiteral("[Language]"), QStringLiteral("LangID=1"),
                               QStringLiteral("\u4E2D\u6587"), QString()};
    QString error;
    ASSERT_TRUE(platform::WriteTextLines(Path("a.txt"), lines, &error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(Path("a.txt")),
              QByteArray("[Language]\r\nLangID=1\r\n\xE4\xB8\xAD\xE6\x96\x87\r\n\r\n"));
    QStringList back;
    ASSERT_TRUE(platform::ReadTextLines(Path("a.txt"), 4, &back));
    EXPECT_EQ(back, lines);

    ASSERT_TRUE(platform::WriteTextLines(Path("b.txt"), {QStringLiteral("x")}, nullptr,
                                         platform::LineEnd::Lf));
    EXPECT_EQ(ReadBytes(Path("b.txt")), QByteArray("x\n"));
}

// A4 cannot start a UTF-8 character, so the file is not UTF-8 and language 1 selects CP950, where
// A4 A4 is U+4E2D.
TEST_F(TextFileIo, AWindowsFileReadsInItsCodePage)
{
    ASSERT_TRUE(WriteBytes(Path("Lang_CHT.txt"), QByteArray("[Main Form]\r\nCaption=\xA4\xA4\r\n")));
    QStringList lines;
    ASSERT_TRUE(platform::ReadTextLines(Path("Lang_CHT.txt"), 1, &lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("[Main Form]"), QStringLiteral("Caption=\u4E2D")}));
}

TEST_F(TextFileIo, FailuresAreReportedAndChangeNothing)
{
    QStringList lines = {QStringLiteral("kept")};
    QString error;
    EXPECT_FALSE(platform::ReadTextLines(Path("missing.txt"), 4, &lines, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.txt")));
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});

    ASSERT_TRUE(WriteBytes(Path("old.txt"), "old\r\n"));
    error.clear();
    EXPECT_FALSE(platform::WriteTextLines(Path("no-folder/new.txt"), lines, &error));
    EXPECT_FALSE(error.isEmpty());

    // 2 GB that take no disk, read in a child under a memory limit: refused by the size before a
    // byte is read.
    const QString big = Path("big.txt");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(::ftruncate(f.handle(), qint64(2) << 30), 0);
    }
    // The file's 2147483648 bytes are far beyond the 64 MiB passed here, so loading it whole could
    // not succeed. The child's outcome comes back as text, with "read" standing for an unwanted
    // success.
    const auto got = testsupport::RunLimited(qint64(64) << 20, 180000, {}, [&] {
        QString why;
        return platform::ReadTextLines(big, 4, &lines, &why) ? QStringLiteral("read") : why;
    });
    ASSERT_TRUE(got.Finished) << qPrintable(got.Why);
    EXPECT_EQ(got.Text, QStringLiteral("Cannot open %1: too large: more than 67108864 bytes").arg(big));
}

} // namespace
