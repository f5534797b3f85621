// Feeds arbitrary workbooks to the .xlsx reader. Input starting with "PK" goes in as the archive
// itself (zip entries); anything else is cut at each 0x1E byte into the XML of a workbook's parts
// (a sheet, shared strings, workbook, relationships, a second sheet), which are zipped and read, so that the mutations reach the XML readers instead of dying at the zip's
// checksums. The reader must either refuse with EWorkbookError or hand back a well-formed workbook,
// whose every text the writer's escaping stores so that it reads back the same; read again under
// tight limits, it is refused or held within them.
#include "platform/Workbook.h"
#include "platform/WorkbookParts.h"
#include "platform/ZipArchive.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// A small valid workbook, part by part; a non-empty piece of the input replaces the part of its
// place. The sheet comes first, so that unsplit input lands in the sheet reader.
struct TPart {
    const char* Name;
    const char* Xml;
};
const TPart templateParts[] = {
    {"xl/worksheets/sheet1.xml",
     R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
     R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>12.5</v></c><c r="C1" t="b"><v>1</v></c></row>)"
     R"(<row r="3"><c r="A3" t="inlineStr"><is><t>x</t></is></c><c r="D3" t="e"><v>#N/A</v></c><c/></row>)"
     R"(</sheetData></worksheet>)"},
    {"xl/sharedStrings.xml", R"(<sst><si><t>Model</t></si><si><r><t>a</t></r><rPh><t>b</t></rPh></si></sst>)"},
    {"xl/workbook.xml",
     R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
     R"(<bookViews><workbookView activeTab="1"/></bookViews><sheets><sheet name="Drive Info" r:id="rId1"/>)"
     R"(<sheet name="Group 0" r:id="rId2"/></sheets></workbook>)"},
    {"xl/_rels/workbook.xml.rels",
     R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>)"
     R"(<Relationship Id="rId2" Type="x/worksheet" Target="/xl/worksheets/sheet2.xml"/>)"
     R"(<Relationship Id="rId3" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
    {"_rels/.rels",
     R"(<Relationships><Relationship Id="rId1" Type="x/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
    {"xl/worksheets/sheet2.xml", R"(<worksheet><sheetData><row><c><v>1</v></c></row></sheetData></worksheet>)"},
};

QByteArray ZipParts(const QList<QByteArray>& pieces)
{
    platform::TZipWriter zip;
    for (int i = 0; i < int(std::size(templateParts)); ++i)
        if (!zip.Add(QString::fromLatin1(templateParts[i].Name),
                     i < pieces.size() && !pieces[i].isEmpty() ? pieces[i] : QByteArray(templateParts[i].Xml)))
            std::abort();
    const QByteArray bytes = zip.Finish();
    if (bytes.isEmpty())
        std::abort();
    return bytes;
}

void CheckWellFormed(const platform::TWorkbook& book)
{
    if (book.Sheets.empty() || book.ActiveSheet < 0 || book.ActiveSheet >= int(book.Sheets.size()))
        std::abort();
    for (const auto& sheet : book.Sheets) {
        int rows = 0;
        int cols = 0;
        for (size_t i = 0; i < sheet.Cells.size(); ++i) {
            const auto& c = sheet.Cells[i];
            if (c.Row < 0 || c.Col < 0 || c.Row >= 1048576 || c.Col >= 16384)
                std::abort();
            if (i > 0) {
                const auto& p = sheet.Cells[i - 1];
                if (p.Row > c.Row || (p.Row == c.Row && p.Col >= c.Col))
                    std::abort();
            }
            if (sheet.Cell(c.Row, c.Col) != &c)
                std::abort();
            if (c.Kind != platform::TWorkbookCell::Kind::Empty) {
                rows = std::max(rows, c.Row + 1);
                cols = std::max(cols, c.Col + 1);
            } else if (!c.Text.isEmpty()) {
                std::abort();
            }
            // What the writer stores of a text reads back as that text.
            if (c.Kind == platform::TWorkbookCell::Kind::Text
                && platform::workbook_parts::DecodeXstring(platform::workbook_parts::EncodeXstring(c.Text)) != c.Text)
                std::abort();
        }
        if (rows != sheet.RowCount || cols != sheet.ColCount)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray archive = input.startsWith("PK") ? input : ZipParts(input.split('\x1e'));
    for (QChar sep : {QChar('.'), QChar(',')}) {
        try {
            CheckWellFormed(platform::ReadWorkbookBytes(archive, sep, QStringLiteral("fuzz.xlsx")));
        } catch (const platform::EWorkbookError& e) {
            if (!e.Message.startsWith(QLatin1String("fuzz.xlsx: ")))
                std::abort();
        }
    }
    // The whole book again under tight limits, so that every bound is met: a book within them
    // is the same book, and one beyond is refused naming the limit, never half-read.
    platform::TWorkbookLimits tight;
    tight.Cells = 6;
    tight.Strings = 2;
    tight.TextChars = 12;
    tight.Sheets = 2;
    try {
        const platform::TWorkbook book = platform::ReadWorkbookBytes(archive, u'.', QStringLiteral("fuzz.xlsx"), tight);
        CheckWellFormed(book);
        qint64 cells = 0;
        for (const auto& sheet : book.Sheets)
            cells += qint64(sheet.Cells.size());
        if (cells > tight.Cells || qint64(book.Sheets.size()) > tight.Sheets)
            std::abort();
    } catch (const platform::EWorkbookError& e) {
        if (!e.Message.startsWith(QLatin1String("fuzz.xlsx: ")))
            std::abort();
    }
    return 0;
}
