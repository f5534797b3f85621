// Workbooks of hostile shape: archives of a few hundred KB that claim millions of strings, cells
// or sheets, read in a child under a memory limit. Each is refused with the reader's message and
// the reason, or read as what it holds, within seconds and a few hundred MB.
#include "platform/Workbook.h"
#include "platform/ZipArchive.h"
#include "support/LimitedChild.h"
#include "support/TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using platform::EWorkbookError;
using platform::TWorkbook;
using testsupport::RunLimited;

namespace {

constexpr qint64 MiB = 1024 * 1024;
// Generous for a loaded machine: a sound read takes a few seconds at most.
constexpr int DeadlineMs = 180000;

const QByteArray rootRels =
    R"(<Relationships><Relationship Id="rId1" Type="x/officeDocument" Target="xl/workbook.xml"/></Relationships>)";

// An archive whose workbook lists `sheets` sheets, all naming one sheet part, beside shared
// strings.
QByteArray Book(const QByteArray& sheetData, const QByteArray& sharedStrings = "<sst/>", int sheets = 1)
{
    QByteArray book = R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    for (int i = 0; i < sheets; ++i)
        book += "<sheet name=\"S" + QByteArray::number(i) + "\" r:id=\"rId1\"/>";
    book += "</sheets></workbook>";
    const QByteArray rels = R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>)"
                            R"(<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
    platform::TZipWriter zip;
    const bool added = zip.Add(QStringLiteral("_rels/.rels"), rootRels) && zip.Add(QStringLiteral("xl/workbook.xml"), book)
                       && zip.Add(QStringLiteral("xl/_rels/workbook.xml.rels"), rels)
                       && zip.Add(QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>")
                       && zip.Add(QStringLiteral("xl/sharedStrings.xml"), sharedStrings);
    return added ? zip.Finish() : QByteArray();
}

// What a read gives: the refusal's message, or the sheets' cell counts and a few texts.
QString ReadOutcome(const QByteArray& archive, const platform::TWorkbookLimits& limits = {})
{
    try {
        const TWorkbook book = platform::ReadWorkbookBytes(archive, u'.', QStringLiteral("book.xlsx"), limits);
        QString out;
        for (const auto& sheet : book.Sheets)
            out += QStringLiteral("%1 cells %2 [%3] ").arg(sheet.Name).arg(sheet.Cells.size()).arg(sheet.Text(0, 0));
        return out.trimmed();
    } catch (const EWorkbookError& e) {
        return e.Message;
    }
}

struct THostileBook {
    const char* name;
    std::function<QByteArray()> build;
    QString expected;
    // Room beyond the child's own: what a sound read of the unpacked part needs, and far below
    // what the faults took.
    qint64 allowance;
};

} // namespace

// The archive is built in the child before its limit is set, so the test program never holds the
// hundreds of MB of XML behind a small file.
TEST(WorkbookLimits, HostileArchivesAreRefusedOrReadAsWhatTheyHold)
{
    const THostileBook cases[] = {
        {"50 million empty shared strings (a 356 KB file)",
         [] { return Book("<row><c><v>1</v></c></row>", "<sst>" + QByteArray("<si/>").repeated(50'000'000) + "</sst>"); },
         "book.xlsx: too large: more than 4194304 shared strings", 400 * MiB},
        {"20 million cells all at A1",
         [] { return Book("<row r=\"1\">" + QByteArray("<c r=\"A1\"/>").repeated(20'000'000) + "</row>"); },
         "book.xlsx: too large: more than 4194304 cells", 400 * MiB},
        {"a place stored 4 million times keeps its last cell",
         [] {
             return Book("<row r=\"1\">" + QByteArray("<c r=\"B1\"><v>2</v></c><c r=\"A1\"><v>1</v></c>").repeated(2'000'000)
                         + "<c r=\"A1\" t=\"inlineStr\"><is><t>last</t></is></c></row>");
         },
         "S0 cells 2 [last]", 256 * MiB},
        {"64 sheet entries naming one part of 128 MB",
         [] {
             QByteArray cells;
             for (int r = 1; r <= 70'000; ++r)
                 cells += "<row r=\"" + QByteArray::number(r) + "\"><c><v>" + QByteArray::number(r) + "</v></c></row>";
             // Room the part takes without cells: what made each sheet reserve millions.
             cells += ("<!--" + QByteArray(4089, ' ') + "-->").repeated(128 * 1024 / 4);
             return Book(cells, "<sst/>", 64);
         },
         "book.xlsx: too large: more than 4194304 cells", 512 * MiB},
        {"unnumbered rows past the last row",
         [] { return Book(QByteArray("<row/>").repeated(1'048'576) + "<row><c><v>1</v></c></row>"); },
         "book.xlsx: sheet \"S0\": bad row number \"1048577\"", 128 * MiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray archive;
        const auto got = RunLimited(c.allowance, DeadlineMs, [&] { archive = c.build(); }, [&] { return ReadOutcome(archive); });
        EXPECT_TRUE(got.Finished) << qPrintable(got.Why);
        EXPECT_EQ(got.Text.toStdString(), c.expected.toStdString());
        std::printf("[ figures  ] %s: %.2f s, peak %lld MB resident\n", c.name, got.Seconds, got.PeakKiB / 1024);
    }
}

// Sheets naming one part show the same cells; the part is read once, and the copies count.
TEST(WorkbookLimits, SheetsNamingOnePartShareItsCellsWithinTheBooksLimit)
{
    const QByteArray cells = "<row r=\"1\"><c r=\"A1\"><v>7</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>x</t></is></c></row>";
    EXPECT_EQ(ReadOutcome(Book(cells, "<sst/>", 3)), "S0 cells 2 [7] S1 cells 2 [7] S2 cells 2 [7]");
    platform::TWorkbookLimits five;
    five.Cells = 5;
    EXPECT_EQ(ReadOutcome(Book(cells, "<sst/>", 3), five), "book.xlsx: too large: more than 5 cells");
    platform::TWorkbookLimits two;
    two.Sheets = 2;
    EXPECT_EQ(ReadOutcome(Book(cells, "<sst/>", 3), two), "book.xlsx: too large: more than 2 sheets");
    platform::TWorkbookLimits text;
    text.TextChars = 3;
    EXPECT_EQ(ReadOutcome(Book(cells, "<sst><si><t>abcd</t></si></sst>"), text),
              "book.xlsx: too large: more than 3 characters of text");
}

class WorkbookFileLimits : public testsupport::TempFolderTest {};

// 2 GB that take no disk (a sparse file): refused by its first bytes or its size without being
// read whole.
TEST_F(WorkbookFileLimits, LargeFilesAreRefusedBeforeTheyAreRead)
{
    const struct {
        const char* name;
        QByteArray head;
        const char* expected;
    } cases[] = {
        {"zeros.xls", QByteArray(), "neither an .xlsx archive nor a readable .xls workbook"},
        {"big.xlsx", QByteArray("PK\x03\x04", 4), "too large: more than 268435456 bytes"},
        {"big.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), "too large: more than 268435456 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.head);
        ASSERT_EQ(::ftruncate(file.handle(), 2 * 1024 * MiB), 0);
        file.close();
        const auto got = RunLimited(64 * MiB, DeadlineMs, {}, [&] {
            try {
                platform::ReadWorkbook(path, u'.');
                return QStringLiteral("read");
            } catch (const EWorkbookError& e) {
                return e.Message;
            }
        });
        ASSERT_TRUE(got.Finished) << qPrintable(got.Why);
        EXPECT_EQ(got.Text.toStdString(), (path + QStringLiteral(": ") + QLatin1String(c.expected)).toStdString());
    }
}
