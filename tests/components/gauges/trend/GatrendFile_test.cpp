/*
 * Checks the trend file functions against a layout written out by hand: records of 24 bytes, an
 * 8-byte time followed by eight 16-bit words, little-endian, with no header around them. The same
 * bytes go through the in-memory decoder and the file reader, which must agree on the result code
 * and leave the list empty on refusal. Saving, appending and files of huge size follow, and the
 * record list itself is tested at the end. Result codes share one int with system error numbers
 * such as ENOENT.
 */
#include "components/gauges/trend/GatrendFile.h"
#include "support/LimitedChild.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>
#include <limits>

using testsupport::TempFolderTest;

namespace {

// Fills the words from index 0 in the order given. The loop has no bound of its own, so the list
// may hold no more than the record's eight words.
TTrendRecord Rec(double time, std::initializer_list<quint16> words)
{
    TTrendRecord r;
    r.Time = time;
    int i = 0;
    for (quint16 w : words)
        r.Words[i++] = w;
    return r;
}

// Two records laid out by hand: 45000.5 days (0x40E5F91000000000) then a separator (0.0), each
// followed by the words 1, 2, 3, 0x1234, 0xFFFF, 0, 0x8000, 7, all little-endian.
const QByteArray Golden = QByteArray::fromHex(
    "00000000" "10f9e540" "0100" "0200" "0300" "3412" "ffff" "0000" "0080" "0700"
    "00000000" "00000000" "0100" "0200" "0300" "3412" "ffff" "0000" "0080" "0700");

const TTrendRecord GoldenRecords[2] = {
    Rec(45000.5, {1, 2, 3, 0x1234, 0xFFFF, 0, 0x8000, 7}),
    Rec(0.0, {1, 2, 3, 0x1234, 0xFFFF, 0, 0x8000, 7}),
};

// Compares raw memory, which is stricter than comparing values: 0.0 and -0.0 differ here. It works
// because the 8 + 16 bytes of a record leave no padding with undefined content.
bool Same(const TTrendRecord& a, const TTrendRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A file that cannot be opened reads as empty, which then fails the comparison with the expected
// bytes.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves just this helper, and the
// calling test goes on. The file is flushed and closed when f goes out of scope.
void WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TrendFileTest : public TempFolderTest {};

TEST_F(TrendFileTest, WritesTheRecordLayoutByteForByte)
{
    const QString path = Path("golden.trd");
    ASSERT_EQ(WriteTrendFile(path, GoldenRecords, 2), trdOk);
    // Compared as hex so that a mismatch can be read in the test output.
    EXPECT_EQ(ReadAll(path).toHex(), Golden.toHex());
}

TEST_F(TrendFileTest, ReadsTheRecordLayout)
{
    const QString path = Path("golden.trd");
    WriteRaw(path, Golden);
    TTrendRecordList list;
    ASSERT_EQ(ReadTrendFile(path, list), trdOk);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(Same(list[0], GoldenRecords[0]));
    EXPECT_TRUE(Same(list[1], GoldenRecords[1]));
    EXPECT_TRUE(IsSeparator(list[1]));
}

TEST_F(TrendFileTest, RoundTripsManyRecords)
{
    TTrendRecordList list;
    for (int i = 0; i < 5000; ++i)
        list.Append(Rec(46000.0 + i / 86400.0, {quint16(i), quint16(i * 3), 0, 65535, 1, 2, 3, quint16(~i)}));
    const QString path = Path("many.trd");
    ASSERT_EQ(WriteTrendFile(path, list.Data(), list.Count()), trdOk);
    // 5000 records of 24 bytes make exactly 120000 bytes, which leaves no room for a header or
    // trailer.
    EXPECT_EQ(QFileInfo(path).size(), 5000 * 24);
    TTrendRecordList back;
    ASSERT_EQ(ReadTrendFile(path, back), trdOk);
    ASSERT_EQ(back.Count(), list.Count());
    EXPECT_EQ(std::memcmp(back.Data(), list.Data(), size_t(list.Count()) * 24), 0);
}

// A file cut short, or holding no record, is refused whole: nothing of it is taken.
TEST_F(TrendFileTest, RefusesFilesThatAreNoWholeRecords)
{
    // The size decides the code: 48 + 23 = 71 bytes leave a remainder after division by 24 and
    // count as a partial record, as does anything from 1 to 23 bytes. An empty file leaves no
    // remainder, so it has a code of its own.
    const struct {
        const char* what;
        QByteArray bytes;
        int rc;
    } cases[] = {
        {"two records and a partial one", Golden + QByteArray(23, '\x7f'), trdErrPartialRecord},
        {"two records and 10 bytes", Golden + QByteArray(10, '\0'), trdErrPartialRecord},
        {"less than a record", QByteArray(23, '\x7f'), trdErrPartialRecord},
        {"one byte", QByteArray(1, '\0'), trdErrPartialRecord},
        {"empty", QByteArray(), trdErrNoRecords},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TTrendRecordList list;
        // The list starts with a record in it, so that finding it empty afterwards proves the
        // refusal cleared it. It is filled again before the file is read for the same reason.
        list.Append(GoldenRecords[0]);
        EXPECT_EQ(DecodeTrendRecords(c.bytes.constData(), c.bytes.size(), list), c.rc);
        EXPECT_TRUE(list.IsEmpty());
        const QString path = Path("partial.trd");
        WriteRaw(path, c.bytes);
        list.Append(GoldenRecords[0]);
        EXPECT_EQ(ReadTrendFile(path, list), c.rc);
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_FALSE(TrendFileErrorText(c.rc).isEmpty());
    }
}

// One impossible time refuses the whole input, even though the record before it is good. Day
// 2958465 is 9999-12-31, so 2958466.0 is the first value past the range, and a negative time is
// refused however close to zero it lies.
TEST_F(TrendFileTest, RefusesRecordsThatNoRecorderWrites)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double time;
    } cases[] = {
        {"NaN", nan}, {"infinity", inf}, {"minus infinity", -inf}, {"before 1899-12-30", -1.0},
        {"after year 9999", 2958466.0}, {"absurd", 1e300}, {"denormal-small negative", -1e-310},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = Golden;
        std::memcpy(bytes.data() + 24, &c.time, 8); // the second record is the broken one
        TTrendRecordList list;
        list.Append(GoldenRecords[0]);
        EXPECT_EQ(DecodeTrendRecords(bytes.constData(), bytes.size(), list), trdErrNotTrendFile);
        EXPECT_TRUE(list.IsEmpty());

        const QString path = Path("broken.trd");
        WriteRaw(path, bytes);
        EXPECT_EQ(ReadTrendFile(path, list), trdErrNotTrendFile);
        EXPECT_TRUE(list.IsEmpty());
    }
}

TEST_F(TrendFileTest, AcceptsSeparatorsAndTheWholeDateRange)
{
    // -0.0 has its sign bit set but is not less than zero, so it passes where -1e-310 does not.
    // 2958465.99 lies late on the last day allowed.
    for (double t : {0.0, -0.0, 1e-9, 1.0, 46000.25, 2958465.99}) {
        QByteArray bytes = Golden;
        std::memcpy(bytes.data(), &t, 8);
        TTrendRecordList list;
        EXPECT_EQ(DecodeTrendRecords(bytes.constData(), bytes.size(), list), trdOk) << t;
        EXPECT_EQ(list.Count(), 2);
    }
}

TEST_F(TrendFileTest, OpenErrorsReturnTheSystemErrorNumber)
{
    TTrendRecordList list;
    EXPECT_EQ(ReadTrendFile(Path("missing.trd"), list), ENOENT);
    // A folder is reported as such, and the append further down shows that a missing folder is not
    // created, although a missing file is.
    EXPECT_EQ(ReadTrendFile(dir.path(), list), EISDIR);
    // A pipe is refused without being opened (an open would wait for a writer).
    const QString pipe = Path("pipe.trd");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(ReadTrendFile(pipe, list), ENODEV);
    EXPECT_EQ(WriteTrendFile(Path("no-folder/x.trd"), GoldenRecords, 2), ENOENT);
    EXPECT_EQ(AppendTrendFile(Path("no-folder/x.trd"), GoldenRecords, 2), ENOENT);
}

TEST_F(TrendFileTest, FailedSaveKeepsTheOldFile)
{
    const QString path = Path("keep.trd");
    ASSERT_EQ(WriteTrendFile(path, GoldenRecords, 2), trdOk);
    // Write permission is taken from the folder, not from the file. The expected EACCES therefore
    // means that saving needs to write in the folder and does not simply overwrite the old file.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const int rc = WriteTrendFile(path, GoldenRecords, 1);
    // Restored before the first check, so that the temporary folder can be cleaned up whichever
    // way the test ends.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (rc == trdOk)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(rc, EACCES);
    EXPECT_EQ(ReadAll(path), Golden);
}

TEST_F(TrendFileTest, AppendExtendsAndCreates)
{
    const QString path = Path("append.trd");
    ASSERT_EQ(AppendTrendFile(path, GoldenRecords, 1), trdOk);
    // The first call created the file; this one adds at its end. The result equals a file saved in
    // one go, since records simply follow one another.
    ASSERT_EQ(AppendTrendFile(path, GoldenRecords + 1, 1), trdOk);
    EXPECT_EQ(ReadAll(path), Golden);
}

// Recordings of hostile size, read in a child under a memory limit: files of 2 GB or more that
// take no disk (sparse) are refused by their first record or their size before the rest is read,
// and an append that would pass the bound leaves the file as it was.
TEST_F(TrendFileTest, LargeRecordingsAreRefusedBeforeTheyAreRead)
{
    // Writes the head and then extends the file to the wanted size. The extension reads as zeros
    // and occupies no disk space.
    const auto sparse = [&](const char* name, const QByteArray& head, qint64 size) {
        const QString path = Path(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly) && f.write(head) == head.size()) {
            EXPECT_EQ(::ftruncate(f.handle(), size), 0);
        }
        return path;
    };
    constexpr qint64 GiB = qint64(1) << 30;
    // A time stamp no recorder writes: negative.
    const QByteArray impossible = QByteArray::fromRawData(reinterpret_cast<const char*>(&GoldenRecords[0]), 24)
                                      .replace(0, 8, QByteArray("\0\0\0\0\0\0\xF0\xBF", 8));
    // Both sizes are whole multiples of 24, so neither file is refused as partial. Zeros decode as
    // valid separators, which leaves the size as the reason for EFBIG. The second file is too
    // large as well, but its first record has the time -1.0, and the expected code shows that this
    // record is judged before the size.
    const struct {
        const char* name;
        QString path;
        int expected;
    } cases[] = {
        {"2 GB of zeros", sparse("zeros.trd", {}, 2 * GiB - 2 * GiB % 24), EFBIG},
        {"2.4 GB behind an impossible first record", sparse("bad.trd", impossible, 24 * (GiB / 10)), trdErrNotTrendFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The child may use 128 MB, far less than either file, so reading a file whole could not
        // succeed. It hands back the code and the record count as text, and the "0" expected below
        // means that no record was kept.
        const auto got = testsupport::RunLimited(qint64(128) << 20, 180000, {}, [&] {
            TTrendRecordList records;
            return QString::number(ReadTrendFile(c.path, records)) + QStringLiteral(" ") + QString::number(records.Count());
        });
        ASSERT_TRUE(got.Finished) << qPrintable(got.Why);
        EXPECT_EQ(got.Text, QStringLiteral("%1 0").arg(c.expected));
    }
    EXPECT_TRUE(TrendFileErrorText(EFBIG).contains(QLatin1String("too large")));

    // An append that would pass the bound is refused before the file is read; the file stays.
    const QString full = sparse("full.trd", QByteArray(reinterpret_cast<const char*>(GoldenRecords), 24),
                                MaxTrendFileBytes - MaxTrendFileBytes % 24);
    // The file already has the largest size that is a multiple of 24 within the bound, so a single
    // further record exceeds it.
    const auto appended = testsupport::RunLimited(qint64(64) << 20, 180000, {}, [&] {
        return QString::number(AppendTrendFile(full, GoldenRecords, 1));
    });
    ASSERT_TRUE(appended.Finished) << qPrintable(appended.Why);
    EXPECT_EQ(appended.Text, QString::number(EFBIG));
    EXPECT_EQ(QFileInfo(full).size(), MaxTrendFileBytes - MaxTrendFileBytes % 24);
}

TEST(TrendRecordList, TrimsTheOldestAndInsertsRuns)
{
    TTrendRecordList list;
    for (int i = 1; i <= 1000; ++i)
        list.Append(Rec(i, {quint16(i)}));
    // Word 0 holds the record's number, so after ten deletions index 0 shows 11. After 600 more,
    // 610 are gone and it shows 611, with 1000 at index 389.
    list.DeleteFirst(10);
    EXPECT_EQ(list.Count(), 990);
    EXPECT_EQ(list[0].Words[0], 11);
    list.DeleteFirst(600); // past half: the array compacts
    EXPECT_EQ(list.Count(), 390);
    EXPECT_EQ(list[0].Words[0], 611);
    EXPECT_EQ(list[389].Words[0], 1000);
    // Inserts a run of equal records in front of the last one. The count goes from 390 to 395, so
    // a run is five long: it fills 389 to 393 and pushes record 1000 to 394.
    list.Insert(389, Rec(0.0, {999}), SeparatorRunLength);
    EXPECT_EQ(list.Count(), 395);
    EXPECT_TRUE(IsSeparator(list[389]));
    EXPECT_TRUE(IsSeparator(list[393]));
    EXPECT_EQ(list[394].Words[0], 1000);
    list.DeleteFirst(list.Count());
    EXPECT_TRUE(list.IsEmpty());
}
