/*
 * Exercises workbook reading and writing in both directions: tests build input bytes, read them
 * into a TWorkbook and compare names, cells, kinds and sizes. Xlsx input comes from Zip and Xlsx,
 * which assemble an archive part by part, or from TWorkbookWriter, whose saved archive is also
 * opened directly so that a mistake shared by writer and reader cannot hide. Legacy input starts
 * from fixture files that are patched at offsets found by Record. Refusals go through
 * ExpectRefused or a local try block, which check that the message begins with the file's name.
 * The save tests also compare the old file's bytes and, in places, the folder's listing, so a
 * failed save has to leave both as they were.
 */
#include "platform/Workbook.h"
#include "platform/WorkbookInspect.h"
#include "platform/WorkbookParts.h"
#include "support/TempProgramFolder.h"
#include "tests/fuzz/XlsPatch.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtEndian>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <map>

using platform::EWorkbookError;
using platform::ReadWorkbook;
using platform::ReadWorkbookBytes;
using platform::TWorkbook;
using platform::TWorkbookCell;
using platform::TWorkbookFormat;
using platform::TWorkbookWriter;
using testsupport::TempFolderTest;
using workbookinspect::CellStyles;
using workbookinspect::Elements;
using workbookinspect::TCellStyle;
using workbookinspect::ZipPart;
// The cell's member of the same name hides the enum's name.
using Kind = enum TWorkbookCell::Kind;

namespace {

// An archive built part by part, for workbooks the writer would never make.
QByteArray Zip(const std::vector<std::pair<QString, QByteArray>>& parts)
{
    // The EXPECT checks only record a failure, so a rejected part still lets the function return
    // whatever Finish gives. Parts are stored in the order of the vector.
    platform::TZipWriter zip;
    for (const auto& [name, data] : parts)
        EXPECT_TRUE(zip.Add(name, data));
    const QByteArray bytes = zip.Finish();
    EXPECT_FALSE(bytes.isEmpty());
    return bytes;
}

// The reader starts from this part, so a handmade archive has to hold its workbook under
// xl/workbook.xml, the target named here.
const QByteArray rootRels =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// A workbook of the given sheets (name, sheet XML body inside <sheetData>) and shared strings.
QByteArray Xlsx(const std::vector<std::pair<QString, QByteArray>>& sheets, const QByteArray& sharedStrings = {},
                int activeTab = 0, const QByteArray& dimension = {})
{
    // Three texts grow side by side: the workbook's sheet list, its relationships and the parts
    // themselves. The id written in a sheet element has to match one relationship, whose target in
    // turn has to match a part's name. Sheet names go in without XML escaping, so callers must
    // pass names free of markup characters.
    QByteArray book = R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";
    book += "<bookViews><workbookView activeTab=\"" + QByteArray::number(activeTab) + "\"/></bookViews><sheets>";
    QByteArray rels = R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    std::vector<std::pair<QString, QByteArray>> parts{{"_rels/.rels", rootRels}};
    // Sheets listed in reverse part order: the workbook's order is what counts, not the part names.
    for (size_t i = 0; i < sheets.size(); ++i) {
        // Sheet ids start at rId10, which leaves rId1 free for the shared strings. With two
        // sheets, the first gets rId10 and worksheets/s2.xml, the second rId11 and
        // worksheets/s1.xml. A test with a single sheet can therefore count on finding it in
        // s1.xml.
        const QByteArray id = "rId" + QByteArray::number(int(i) + 10);
        const QByteArray part = "worksheets/s" + QByteArray::number(int(sheets.size() - i)) + ".xml";
        book += "<sheet name=\"" + sheets[i].first.toUtf8() + "\" sheetId=\"" + QByteArray::number(int(i) + 1) +
                "\" r:id=\"" + id + "\"/>";
        rels += R"(<Relationship Id=")" + id +
                R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target=")" +
                part + "\"/>";
        parts.push_back({"xl/" + QString::fromUtf8(part),
                         R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                             dimension + "<sheetData>" + sheets[i].second + "</sheetData></worksheet>"});
    }
    book += "</sheets></workbook>";
    // The shared strings are named by an absolute target, while the sheets use targets relative to
    // xl/, so a reader has to resolve both forms. Without strings neither the part nor its
    // relationship exists.
    if (!sharedStrings.isEmpty()) {
        rels += R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="/xl/strings.xml"/>)";
        parts.push_back({"xl/strings.xml",
                         R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                             sharedStrings + "</sst>"});
    }
    rels += "</Relationships>";
    parts.push_back({"xl/workbook.xml", book});
    parts.push_back({"xl/_rels/workbook.xml.rels", rels});
    return Zip(parts);
}

// The archive with a 16-bit field of one part's record in its directory changed by `flip`.
QByteArray WithDirectoryField(QByteArray bytes, const QByteArray& part, int offset, char flip)
{
    // A part's name occurs more than once in an archive: in its local header and again in the
    // directory. A directory record has 46 fixed bytes before the name and begins with PK 01 02,
    // so the signature is looked for 46 bytes back and other hits are passed over. The test at >=
    // 46 keeps that look-back inside the array.
    for (qsizetype at = bytes.indexOf(part); at >= 0; at = bytes.indexOf(part, at + 1))
        if (at >= 46 && bytes.mid(at - 46, 4) == QByteArray("PK\x01\x02", 4)) {
            // Exclusive or changes just the bits set in flip, in the one byte at offset. The
            // record keeps its length, so everything else in the archive stays where it was.
            bytes[at - 46 + offset] = char(bytes[at - 46 + offset] ^ flip);
            return bytes;
        }
    ADD_FAILURE() << "no directory record of " << part.constData();
    return bytes;
}

// Bytes a reader must refuse, and a text its message must hold besides the file's name.
struct TRefusal {
    const char* Label;
    QByteArray Bytes;
    const char* Says;
};

void ExpectRefused(const std::vector<TRefusal>& cases, const QString& name)
{
    // Each case runs even when an earlier one failed, and the label tells them apart. Only
    // EWorkbookError counts as a refusal: another exception type leaves the loop and fails the
    // test.
    for (const auto& c : cases) {
        try {
            ReadWorkbookBytes(c.Bytes, '.', name);
            ADD_FAILURE() << c.Label << ": read without an error";
        } catch (const EWorkbookError& e) {
            EXPECT_TRUE(e.Message.startsWith(name + ": ")) << c.Label << ": " << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(c.Says)) << c.Label << ": " << e.Message.toStdString();
        }
    }
}

} // namespace

// The base supplies the folder behind Path and dir. Tests that list the folder expect to find only
// the file they saved, so nothing else may be put there.
class WorkbookTest : public TempFolderTest {};

TEST_F(WorkbookTest, WrittenWorkbookReadsBackWithItsLayout)
{
    // Rows and columns are zero-based in the writer and in TWorkbook, but one-based in the file:
    // row 7, column 3 here is cell D8 there. The checks on the archive below use the file's
    // numbering.
    TWorkbookWriter w;
    const int info = w.AddSheet("Drive Info");
    const int group = w.AddSheet("Group 0");
    w.WriteText(info, 0, 0, "Model");
    w.WriteText(info, 0, 1, "VFD 2.2kW");
    w.WriteText(info, 7, 3, "12.50");         // a number-like text stays text
    w.WriteText(info, 2, 1, "a very long value that is never cut");
    // Row 5 has no cells, so the writer must emit a row element just to carry the hidden flag. Row
    // 7 has a cell and needs the flag on the row that holds it.
    w.HideRow(info, 5);
    w.HideRow(info, 7);
    w.SetColumnWidth(info, 0, 15);
    w.Merge(group, 0, 0, 0, 9, "Basic parameters", {.Bold = true});
    w.WriteText(group, 2, 0, "Check", {.FillIndex = 14, .FontIndex = 2});
    w.WriteText(group, 3, 5, "60.00", {.FillIndex = 6});
    w.WriteText(group, 3, 6, "Grüße ü");
    // Columns 10 and 12 are hidden with 11 left visible between them, so joining hidden columns
    // into one range from first to last would be caught.
    w.HideColumn(group, 10);
    w.HideColumn(group, 12);
    w.SetColumnWidth(group, 3, 20);
    const QString file = Path("table.xlsx");
    w.Save(file);

    const TWorkbook book = ReadWorkbook(file, QChar('.'));
    ASSERT_EQ(book.Sheets.size(), 2u);
    EXPECT_EQ(book.Sheets[0].Name, "Drive Info");
    EXPECT_EQ(book.Sheets[1].Name, "Group 0");
    EXPECT_EQ(book.ActiveSheet, 0);
    const auto& s0 = book.Sheets[0];
    EXPECT_EQ(s0.Text(0, 0), "Model");
    EXPECT_EQ(s0.Text(0, 1), "VFD 2.2kW");
    EXPECT_EQ(s0.Text(2, 1), "a very long value that is never cut");
    ASSERT_NE(s0.Cell(7, 3), nullptr);
    EXPECT_EQ(s0.Cell(7, 3)->Kind, Kind::Text);
    EXPECT_EQ(s0.Text(7, 3), "12.50");
    EXPECT_EQ(s0.Text(4, 4), "");
    // The size is the highest index holding a value plus one. The text at row 7, column 3 gives 8
    // rows and 4 columns.
    EXPECT_EQ(s0.RowCount, 8);
    EXPECT_EQ(s0.ColCount, 4);
    const auto& s1 = book.Sheets[1];
    EXPECT_EQ(s1.Text(0, 0), "Basic parameters");
    EXPECT_EQ(s1.Text(3, 6), "Grüße ü");

    // The archive itself: sheet order, hidden rows and columns, widths, the merge and the styles.
    const auto sheets = Elements(ZipPart(file, "xl/workbook.xml"), "sheet");
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].at("name"), "Drive Info");
    EXPECT_EQ(sheets[1].at("name"), "Group 0");

    const QByteArray infoXml = ZipPart(file, "xl/worksheets/sheet1.xml");
    // Rows without a hidden attribute are entered as "0", so a visible row can be told from one
    // that is missing from the XML, for which operator[] gives an empty string.
    std::map<QString, QString> hiddenRows;
    for (const auto& row : Elements(infoXml, "row"))
        hiddenRows[row.at("r")] = row.count("hidden") ? row.at("hidden") : "0";
    EXPECT_EQ(hiddenRows["6"], "1");
    EXPECT_EQ(hiddenRows["8"], "1");
    EXPECT_EQ(hiddenRows["1"], "0");
    const auto infoCols = Elements(infoXml, "col");
    ASSERT_EQ(infoCols.size(), 1u);
    EXPECT_EQ(infoCols[0].at("min"), "1");
    EXPECT_NEAR(infoCols[0].at("width").toDouble(), 15.71, 0.01); // 15 characters and the padding

    const QByteArray groupXml = ZipPart(file, "xl/worksheets/sheet2.xml");
    const auto merges = Elements(groupXml, "mergeCell");
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].at("ref"), "A1:J1");
    // Keyed by the first column of each range, in the file's one-based numbering: indexes 3, 10
    // and 12 appear as "4", "11" and "13".
    std::map<QString, std::map<QString, QString>> cols;
    for (const auto& c : Elements(groupXml, "col"))
        cols[c.at("min")] = c;
    EXPECT_NEAR(cols["4"].at("width").toDouble(), 20.71, 0.01);
    EXPECT_EQ(cols["11"].at("hidden"), "1");
    EXPECT_EQ(cols["13"].at("hidden"), "1");
    // Index 11 was given neither a width nor a hidden flag, so no col element may start at it.
    EXPECT_EQ(cols.count("12"), 0u);

    const auto styles = CellStyles(ZipPart(file, "xl/styles.xml"));
    // A cell without an s attribute uses style 0, hence the fallback. With the lookup done here,
    // the checks below can name a cell and see its resolved colours instead of a style number.
    std::map<QString, TCellStyle> byCell;
    for (const auto& c : Elements(groupXml, "c"))
        byCell[c.at("r")] = styles.at(c.count("s") ? c.at("s").toInt() : 0);
    EXPECT_TRUE(byCell["A1"].Bold);
    // Palette index 14 resolves to 008080 and index 2 to FFFFFF, each stored with FF in front for
    // full opacity. PaletteIndexesAreTheDefaultPalette pins the same two entries.
    EXPECT_EQ(byCell["A3"].Fill, "FF008080");
    EXPECT_EQ(byCell["A3"].Font, "FFFFFFFF");
    EXPECT_FALSE(byCell["A3"].Bold);
    EXPECT_EQ(byCell["F4"].Fill, "FFFFFF00");
    EXPECT_EQ(byCell["G4"].Fill, "");
    // The "@" format marks a cell as text, so a spreadsheet does not turn an entry such as "60.00"
    // into a number when it is edited. Coloured, bold and plain cells all need it.
    for (const auto& [ref, style] : byCell)
        EXPECT_EQ(style.NumberFormat.toStdString(), "@") << ref.toStdString() << " is not written as text";
}

TEST_F(WorkbookTest, PaletteIndexesAreTheDefaultPalette)
{
    // Colours are packed as 0xRRGGBB, so -1 can stand for an index outside the palette without
    // clashing with a colour. Both sides are tried: 0 lies below the palette and 57 above it.
    EXPECT_EQ(platform::WorkbookPaletteRgb(2), 0xFFFFFF);
    EXPECT_EQ(platform::WorkbookPaletteRgb(6), 0xFFFF00);
    EXPECT_EQ(platform::WorkbookPaletteRgb(14), 0x008080);
    EXPECT_EQ(platform::WorkbookPaletteRgb(15), 0xC0C0C0);
    EXPECT_EQ(platform::WorkbookPaletteRgb(0), -1);
    EXPECT_EQ(platform::WorkbookPaletteRgb(57), -1);
}

TEST_F(WorkbookTest, CellKindsAndNumbersAreToldApart)
{
    // The second string is split into two runs that must be joined as "rich text". Its rPh element
    // is a pronunciation hint, which also contains a t element, so collecting every t would
    // wrongly give "rich texthint".
    const QByteArray shared = "<si><t>shared</t></si><si><r><t>rich </t></r><r><t>text</t></r><rPh><t>hint</t></rPh></si>";
    // The fourth row and its cells carry no references. Their place then follows from what came
    // before: the row after 3, index 3, with its cells in columns 0 and 1.
    const QByteArray rows =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>inline</t></is></c></row>)"
        R"(<row r="2"><c r="A2"><v>12.5</v></c><c r="B2" t="n"><v>-0.001</v></c><c r="C2"><v>100</v></c><c r="D2"><v>1E+21</v></c><c r="E2"><v>0.30000000000000004</v></c><c r="F2"><v>1e-8</v></c></row>)"
        R"(<row r="3"><c r="A3" t="b"><v>1</v></c><c r="B3" t="b"><v>0</v></c><c r="C3" t="e"><v>#DIV/0!</v></c><c r="D3" s="2"/><c r="E3" t="str"><f>A1</f><v>formula</v></c></row>)"
        R"(<row><c><v>7</v></c><c t="inlineStr"><is><t>next</t></is></c></row>)";
    const QByteArray bytes = Xlsx({{"Only", rows}}, shared);

    struct TCase {
        int Row, Col;
        Kind Expected;
        QString Dot, Comma;
    };
    // The separator replaces only the point of a number: 12.5 becomes 12,5, while 1E+21 has none
    // to replace. Exponents come out in one form, so 1e-8 reads as 1E-08. The cell at row 2,
    // column 3 has a style but no value, and is expected to be present with the kind Empty.
    const std::vector<TCase> cases = {
        {0, 0, Kind::Text, "shared", "shared"},
        {0, 1, Kind::Text, "rich text", "rich text"},
        {0, 2, Kind::Text, "inline", "inline"},
        {1, 0, Kind::Number, "12.5", "12,5"},
        {1, 1, Kind::Number, "-0.001", "-0,001"},
        {1, 2, Kind::Number, "100", "100"},
        {1, 3, Kind::Number, "1E+21", "1E+21"},
        {1, 4, Kind::Number, "0.30000000000000004", "0,30000000000000004"},
        {1, 5, Kind::Number, "1E-08", "1E-08"},
        {2, 0, Kind::Boolean, "TRUE", "TRUE"},
        {2, 1, Kind::Boolean, "FALSE", "FALSE"},
        {2, 2, Kind::Error, "#DIV/0!", "#DIV/0!"},
        {2, 3, Kind::Empty, "", ""},
        {2, 4, Kind::Text, "formula", "formula"},
        {3, 0, Kind::Number, "7", "7"},
        {3, 1, Kind::Text, "next", "next"},
    };
    for (QChar sep : {QChar('.'), QChar(',')}) {
        const TWorkbook book = ReadWorkbookBytes(bytes, sep, "kinds.xlsx");
        ASSERT_EQ(book.Sheets.size(), 1u);
        for (const auto& c : cases) {
            const auto* cell = book.Sheets[0].Cell(c.Row, c.Col);
            ASSERT_NE(cell, nullptr) << c.Row << "," << c.Col;
            EXPECT_EQ(cell->Kind, c.Expected) << c.Row << "," << c.Col;
            EXPECT_EQ(cell->Text, sep == '.' ? c.Dot : c.Comma) << c.Row << "," << c.Col;
        }
    }
}

// Texts come back as they went: the format's "_xHHHH_" escapes are decoded where the format puts
// them (shared strings, inline strings, a formula's text), and our writer escapes what it must,
// literal escapes included.
TEST_F(WorkbookTest, EscapedCharactersRoundTrip)
{
    // "a\x01" and "b" are separate literals because \x01b would be taken as one longer escape.
    // Some texts catch escaping done once per match: if only the first underscore of
    // "_x0041_x0042_" were escaped, the remaining "_x0042_" would decode as B. In "_x0041\x01" the
    // underscore that opens the escape of \x01 would close the literal "_x0041" and turn it into
    // A.
    const QString written[] = {
        QStringLiteral("a\x01" "b"), QStringLiteral("esc \x1b[0m"), QStringLiteral("_x0041_"), QStringLiteral("_x005F_"),
        QStringLiteral("_x0041_x0042_"), QStringLiteral("_x0041\x01"), QStringLiteral("__x0041__"),
        QStringLiteral("_x004_ _xZZZZ_ _X0041_ x0041_"), QStringLiteral("tab\tline\nbreak\r\nend\r"),
        QString(QChar(0)) + QStringLiteral("nul"), QString(QChar(0xFFFE)) + QChar(0xFFFF),
        QString(QChar(0xD800)) + QStringLiteral("lone"), QStringLiteral("pair \U0001F600 _x1"),
        QStringLiteral("plain_text"),
    };
    TWorkbookWriter writer;
    const int sheet = writer.AddSheet(QStringLiteral("Texts"));
    int row = 0;
    for (const QString& text : written)
        writer.WriteText(sheet, row++, 0, text);
    // Merge takes its text by a separate call, so a text that needs escaping goes through it too.
    // After the loop, row is one below the last text written, and the merge overlaps none of them.
    writer.Merge(sheet, row, 0, row, 2, written[2]);
    const QString path = Path("escapes.xlsx");
    writer.Save(path);
    const TWorkbook back = ReadWorkbook(path, '.');
    ASSERT_EQ(back.Sheets.size(), 1u);
    row = 0;
    for (const QString& text : written) {
        EXPECT_EQ(back.Sheets[0].Text(row, 0), text) << "row " << row;
        ++row;
    }
    EXPECT_EQ(back.Sheets[0].Text(row, 0), written[2]) << "merge";
    // The stored form is the format's: a spreadsheet reads it the same way.
    const QByteArray stored = ZipPart(path, QStringLiteral("xl/sharedStrings.xml"));
    // Looking at the stored bytes catches a writer and reader that agree on a private form. The
    // literal "_x0041_" is stored with its first underscore escaped as _x005F_, and the
    // surrounding > and < make sure nothing else was added.
    EXPECT_TRUE(stored.contains("a_x0001_b")) << stored.constData();
    EXPECT_TRUE(stored.contains(">_x005F_x0041_<")) << stored.constData();

    // Made by a spreadsheet: shared strings, runs, inline strings and a formula's text.
    const QByteArray shared = "<si><t>_x005F_x0041_</t></si><si><t>a_x0001_b</t></si>"
                              "<si><r><t>esc _x001b_</t></r><r><t>[0m_x000D__x000A_</t></r></si>"
                              "<si><t>_x41_ _x00411_ _X0041_ _x0041</t></si>";
    const QByteArray rows =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>_x0041__x0042_</t></is></c><c r="B2" t="str"><f>A1</f><v>_x0009_</v></c></row>)";
    const TWorkbook book = ReadWorkbookBytes(Xlsx({{"S", rows}}, shared), '.', "escapes.xlsx");
    // An escape needs a lower-case x, exactly four hex digits and both underscores, so none of the
    // four attempts in D1 is decoded. The hex digits themselves may be lower-case, as in _x001b_.
    // Decoding is a single pass: _x005F_x0041_ gives "_x0041_" and must not be decoded again into
    // A.
    const struct {
        int row, col;
        QString text;
    } cases[] = {
        {0, 0, QStringLiteral("_x0041_")},
        {0, 1, QStringLiteral("a\x01" "b")},
        {0, 2, QStringLiteral("esc \x1b[0m\r\n")},
        {0, 3, QStringLiteral("_x41_ _x00411_ _X0041_ _x0041")},
        {1, 0, QStringLiteral("AB")},
        {1, 1, QStringLiteral("\t")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(book.Sheets[0].Text(c.row, c.col), c.text) << c.row << "," << c.col;
}

TEST_F(WorkbookTest, SizeComesFromCellsHoldingValuesAndSheetsKeepWorkbookOrder)
{
    // The declared range is far larger than the data, so a reader that trusted it would report 100
    // rows and 26 columns.
    const QByteArray dimension = R"(<dimension ref="A1:Z100"/>)";
    // Only B2 holds a value. The styled cell H9 and the hidden row 40 have none, so they must not
    // stretch the size beyond 2 rows and 2 columns.
    const QByteArray first = R"(<row r="2"><c r="B2" t="inlineStr"><is><t>x</t></is></c><c r="H9" s="1"/></row><row r="40" hidden="1"/>)";
    // Zeta is stored in s2.xml and Alpha in s1.xml, so ordering by part name would swap them. The
    // active tab 1 has to select Alpha, which also shows that a sheet without cells is kept and
    // has size 0 by 0.
    const TWorkbook book = ReadWorkbookBytes(Xlsx({{"Zeta", first}, {"Alpha", ""}}, {}, 1, dimension), '.', "size.xlsx");
    ASSERT_EQ(book.Sheets.size(), 2u);
    EXPECT_EQ(book.Sheets[0].Name, "Zeta");
    EXPECT_EQ(book.Sheets[1].Name, "Alpha");
    EXPECT_EQ(book.ActiveSheet, 1);
    EXPECT_EQ(book.Sheets[0].RowCount, 2);
    EXPECT_EQ(book.Sheets[0].ColCount, 2);
    EXPECT_EQ(book.Sheets[1].RowCount, 0);
    EXPECT_EQ(book.Sheets[1].ColCount, 0);
}

TEST_F(WorkbookTest, DamagedWorkbooksAreErrorsNamingTheFile)
{
    const QByteArray good = Xlsx({{"S", R"(<row r="1"><c r="A1"><v>1</v></c></row>)"}});
    // A zip's directory stands at its end, so cutting the archive in half removes it.
    QByteArray truncated = good.left(good.size() / 2);
    // The workbook names a sheet part the archive does not hold.
    const QByteArray missingPart = Zip({
        {"_rels/.rels", rootRels},
        {"xl/workbook.xml", R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                            R"(<sheets><sheet name="S" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels", R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/gone.xml"/></Relationships>)"},
    });

    // In a directory record, offset 16 is the start of the part's checksum and offset 8 that of
    // its flags, whose lowest bit marks encryption. Flipping one bit therefore gives a wrong
    // checksum or an encrypted part, with the data itself unchanged. The cell cases expect the
    // cell's reference in the message, so a user can find the place in a large sheet.
    const std::vector<TRefusal> cases = {
        {"truncated zip", truncated, ""},
        {"missing part", missingPart, "xl/worksheets/gone.xml"},
        {"part fails its checksum", WithDirectoryField(good, "xl/worksheets/s1.xml", 16, 1), "xl/worksheets/s1.xml is damaged"},
        {"part encrypted", WithDirectoryField(good, "xl/worksheets/s1.xml", 8, 1), "xl/worksheets/s1.xml is encrypted"},
        {"broken XML", Xlsx({{"S", R"(<row r="1"><c r="A1"><v>1</c></row>)"}}), "broken XML"},
        {"unknown shared string", Xlsx({{"S", R"(<row r="1"><c r="A1" t="s"><v>3</v></c></row>)"}}), "A1"},
        {"bad number", Xlsx({{"S", R"(<row r="1"><c r="B1"><v>12x</v></c></row>)"}}), "B1"},
        {"bad reference", Xlsx({{"S", R"(<row r="1"><c r="1A"><v>1</v></c></row>)"}}), "1A"},
        {"no sheets", Xlsx({}), "no sheets"},
        {"not a workbook", QByteArray("plain text, neither zip nor BIFF"), ""},
        {"empty file", QByteArray(), ""},
    };
    ExpectRefused(cases, "damaged.xlsx");
    // A file that cannot be opened has to arrive as the same exception type as a damaged one, so
    // callers need just one catch.
    EXPECT_THROW(ReadWorkbook(Path("absent.xlsx"), '.'), EWorkbookError);
}

TEST_F(WorkbookTest, LegacyXlsIsReadWhateverItsExtension)
{
    QFile fixture(QStringLiteral(TORQUIN_TEST_DATA "/legacy.xls"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray bytes = fixture.readAll();
    // Named .xlsx on purpose: the bytes decide.
    QFile copy(Path("legacy.xlsx"));
    // The copy is closed before it is read again, since buffered bytes might otherwise not have
    // reached the disk.
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    copy.close();

    // The same checks run on the result of the file reader and on that of the byte reader. The
    // books are held by the braced list, which lives until the loop ends, so the reference stays
    // valid.
    for (const TWorkbook& book : {ReadWorkbook(copy.fileName(), ','), ReadWorkbookBytes(bytes, ',', "legacy.xls")}) {
        ASSERT_EQ(book.Sheets.size(), 2u);
        EXPECT_EQ(book.ActiveSheet, 0);
        const auto& info = book.Sheets[0];
        EXPECT_EQ(info.Name, "Drive Info");
        EXPECT_EQ(info.Text(0, 0), "Model");
        EXPECT_EQ(info.Text(0, 1), "VFD-A 2.2kW");
        EXPECT_EQ(info.Text(1, 1), "12,5");
        EXPECT_EQ(info.Cell(1, 1)->Kind, Kind::Number);
        EXPECT_EQ(info.Text(2, 1), "3");
        EXPECT_EQ(info.Text(3, 1), "-0,001");
        EXPECT_EQ(info.Text(4, 0), "Grüße");
        EXPECT_EQ(info.RowCount, 5); // the formatted empty cell at J21 holds no value
        EXPECT_EQ(info.ColCount, 2);
        const auto& group = book.Sheets[1];
        EXPECT_EQ(group.Name, "Group 0");
        // This stays "50.00" although the comma is asked for, because the cell is a text. The
        // separator applies to numbers alone, as with 12,5 above.
        EXPECT_EQ(group.Text(3, 5), "50.00");
        EXPECT_EQ(group.Cell(3, 5)->Kind, Kind::Text);
    }
}

namespace {

QByteArray DataFile(const QString& name)
{
    // If the file cannot be opened, a failure is recorded and the caller gets an empty array.
    // Tests that go on to compute offsets therefore check them before use.
    QFile f(QStringLiteral(TORQUIN_TEST_DATA "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Every text a book hands back (sheet names and text cells), for checking where they came from.
QStringList TextsOf(const TWorkbook& book)
{
    // Numbers, booleans and errors are left out because their texts are made while reading and
    // need not occur in the file's bytes.
    QStringList texts;
    for (const auto& sheet : book.Sheets) {
        texts << sheet.Name;
        for (const auto& c : sheet.Cells)
            if (c.Kind == Kind::Text)
                texts << c.Text;
    }
    return texts;
}

// Whether the file holds the text in one of the two ways the format stores texts.
bool FileHolds(const QByteArray& file, const QString& text)
{
    // An empty text occupies no characters that could be searched for, so it counts as held.
    if (text.isEmpty())
        return true;
    // The wide form is UTF-16 with the low byte first: Ω, U+03A9, becomes the bytes A9 03. The
    // other form has one byte per character. Finding either is enough, since the format picks one
    // for each text.
    QByteArray wide;
    for (QChar c : text) {
        wide += char(c.unicode() & 0xFF);
        wide += char(c.unicode() >> 8);
    }
    return file.contains(text.toLatin1()) || file.contains(wide);
}

// The offset in the file of the first record of the given type in a part of the workbook stream
// (0 the globals, 1 the first sheet ...; the fixture's stream lies in consecutive sectors), or -1.
qsizetype Record(const QByteArray& file, quint16 type, int part = 0)
{
    // The walk starts at the first match of the opening record. A record is a two-byte type, a
    // two-byte length and then its data, both numbers low byte first, so the next one lies 4 plus
    // the length further on. A match that did not begin a record would put the whole walk out of
    // step.
    qsizetype at = file.indexOf(QByteArray("\x09\x08\x10\x00\x00\x06\x05\x00", 8));
    // The size check keeps the four header bytes inside the file even when a length points past
    // its end. The loop also stops once the wanted part has ended, so a record found only in a
    // later part gives -1.
    for (int ends = 0; at >= 0 && at + 4 <= file.size() && ends <= part;) {
        const quint16 t = qFromLittleEndian<quint16>(file.constData() + at);
        if (t == type && ends == part)
            return at;
        // Type 0x000A closes a part. It is counted after the comparison, so the closing record
        // still belongs to the part it ends.
        ends += t == 0x000A;
        at += 4 + qFromLittleEndian<quint16>(file.constData() + at + 2);
    }
    return -1;
}

} // namespace

// One table written by an office suite as .xls and as .xlsx reads alike from both, as the suite
// shows it: formulas as their cached results, booleans, errors, dates, times and date-times
// formatted from the cell's number format, long texts that the legacy format carries on in
// continuation records.
TEST_F(WorkbookTest, OfficeSuiteWorkbooksReadAlikeAsXlsAndXlsx)
{
    // The phrase has 27 characters, so 400 copies make 10800 and the cut leaves 9500. That is more
    // than the 8224 bytes one legacy record can hold, as is the text of 10000 characters below, so
    // both have to be joined from several records.
    const QString longText = QString("Lorem ipsum dolor sit amet ").repeated(400).left(9500);
    struct TCase {
        int Sheet, Row, Col;
        Kind Expected;
        QString Text;
    };
    // Dates and times come back as Kind::Text in one fixed form, whatever the cell's own format:
    // the date shown as 05.03.2024 still reads 2024-03-05. Plain numbers keep Kind::Number and
    // take the comma.
    const std::vector<TCase> cases = {
        {0, 0, 1, Kind::Text, "Value"},
        {0, 1, 1, Kind::Number, "-25"},                  // =-5*5
        {0, 2, 1, Kind::Text, "Drive A-7"},              // a joined text
        {0, 3, 1, Kind::Number, "1234567890110,5"},
        {0, 4, 1, Kind::Text, "2024-03-05"},             // =DATE(2024;3;5)
        {0, 5, 1, Kind::Boolean, "TRUE"},
        {0, 6, 1, Kind::Boolean, "TRUE"},                // =1<2
        {0, 7, 1, Kind::Text, "2024-03-05"},
        {0, 8, 1, Kind::Text, "2024-03-05 14:07:30"},
        {0, 9, 1, Kind::Text, "06:30:00"},
        {0, 10, 1, Kind::Boolean, "FALSE"},
        {0, 11, 1, Kind::Error, "#DIV/0!"},              // =1/0
        {0, 12, 1, Kind::Number, "12,5"},
        {0, 13, 1, Kind::Text, "2024-03-05"},            // shown as 05.03.2024
        {0, 14, 1, Kind::Number, "15,5"},
        {0, 15, 1, Kind::Text, "23:59:59"},
        {1, 0, 0, Kind::Text, "Grüße 日本"},
        {1, 0, 1, Kind::Number, "-50"},                  // a formula reading the other sheet
        {1, 1, 0, Kind::Text, longText},
        {1, 1, 1, Kind::Text, QString("ab").repeated(5000)},
        {1, 2, 0, Kind::Text, "line 1\nline 2"},
        {1, 2, 1, Kind::Text, "Übergröße Ω"},
    };
    // Both files are held to one table, so any difference between the two readers fails for one of
    // them, and the trace says which.
    for (const char* file : {"office.xls", "office.xlsx"}) {
        SCOPED_TRACE(file);
        const TWorkbook book = ReadWorkbookBytes(DataFile(file), ',', file);
        ASSERT_EQ(book.Sheets.size(), 2u);
        EXPECT_EQ(book.Sheets[0].Name, "Values");
        EXPECT_EQ(book.Sheets[1].Name, "Second");
        EXPECT_EQ(book.Sheets[0].RowCount, 16);
        EXPECT_EQ(book.Sheets[1].RowCount, 3);
        for (const auto& c : cases) {
            const auto* cell = book.Sheets[size_t(c.Sheet)].Cell(c.Row, c.Col);
            ASSERT_NE(cell, nullptr) << c.Sheet << ":" << c.Row << "," << c.Col;
            EXPECT_EQ(cell->Kind, c.Expected) << c.Sheet << ":" << c.Row << "," << c.Col;
            EXPECT_EQ(cell->Text, c.Text) << c.Sheet << ":" << c.Row << "," << c.Col;
        }
    }
}

// Which number formats show dates, times and booleans, and the texts they give, alike for both
// readers.
TEST_F(WorkbookTest, NumberFormatsShowingDatesAndTimes)
{
    using platform::workbook_parts::NumberFormatShape;
    using platform::workbook_parts::ShapedNumberText;
    using Shape = platform::workbook_parts::TNumberShape;
    struct TCase {
        int Id;
        const char* Code;
        Shape Expected;
    };
    // An empty code leaves the decision to the built-in id. Otherwise the code is judged by its
    // live letters: those in quotes, as in "days", or in a colour such as [Red] say nothing about
    // dates. The letter m is a month on its own and minutes beside hours or seconds. Square
    // brackets around h ask for elapsed time. Only the quoted words TRUE and FALSE make a boolean,
    // so "on" and "off" remain a number format.
    const std::vector<TCase> formats = {
        {0, "", Shape::Number},          {2, "", Shape::Number},           {14, "", Shape::Date},
        {17, "", Shape::Date},           {20, "", Shape::Time},            {22, "", Shape::DateTime},
        {45, "", Shape::Time},           {46, "", Shape::Elapsed},         {49, "", Shape::Number},
        {164, "General", Shape::Number}, {164, "0.00E+00", Shape::Number}, {164, "@", Shape::Number},
        {164, "[Red]#,##0.00", Shape::Number},
        {164, "0 \"days\"", Shape::Number},
        {164, "yyyy\\-mm\\-dd", Shape::Date},
        {164, "DD.MM.YYYY", Shape::Date},
        {164, "[$-409]mmmm", Shape::Date},
        {164, "hh:mm", Shape::Time},
        {164, "h:mm AM/PM", Shape::Time},
        {164, "mm:ss.0", Shape::Time},
        {164, "[h]:mm:ss", Shape::Elapsed},
        {164, "yyyy-mm-dd hh:mm:ss;@", Shape::DateTime},
        {164, "\"TRUE\";\"TRUE\";\"FALSE\"", Shape::Boolean},
        {164, "\"on\";\"on\";\"off\"", Shape::Number},
        {14, "0.00", Shape::Number}, // a file's own code for an id wins
    };
    for (const auto& f : formats)
        EXPECT_EQ(NumberFormatShape(f.Id, QString::fromUtf8(f.Code)), f.Expected) << f.Id << " " << f.Code;

    struct TText {
        double Value;
        Shape Kind;
        bool Date1904;
        const char* Expected;
    };
    // A value counts days, and its fraction is the time: 0.5885416667 of 86400 seconds is 50850,
    // or 14:07:30. Times are rounded to the second, since 0.270833333333333 lies just under
    // 06:30:00 and cutting it off would give 06:29:59. The 1904 system starts 1462 days later, so
    // 43894 there is the same day as 45356. Elapsed time does not wrap at 24 hours: 1.5 days are
    // 36:00:00.
    const std::vector<TText> texts = {
        {45356, Shape::Date, false, "2024-03-05"},
        {45356.5885416667, Shape::DateTime, false, "2024-03-05 14:07:30"},
        {0.270833333333333, Shape::Time, false, "06:30:00"},
        {0.99999999, Shape::Time, false, "00:00:00"}, // rounds to the next day's midnight
        {43894, Shape::Date, true, "2024-03-05"},
        {1.5, Shape::Elapsed, false, "36:00:00"},
        {-1, Shape::Date, false, "-1"},               // before the first day: the number
        {3e6, Shape::Date, false, "3000000"},         // after 9999-12-31: the number
        {12.5, Shape::Number, false, "12,5"},
        {1, Shape::Boolean, false, "TRUE"},
        {0, Shape::Boolean, false, "FALSE"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(ShapedNumberText(t.Value, t.Kind, t.Date1904, ','), t.Expected) << t.Value;
}

// Inputs that once made the legacy reader read past its buffers: each file is refused with a
// message naming it, or read with no text the file does not hold.
TEST_F(WorkbookTest, DamagedLegacyWorkbooksFoundByFuzzingHandBackOnlyTheirOwnTexts)
{
    const QByteArray fixture = DataFile("legacy.xls");
    QDirIterator it(QStringLiteral(TORQUIN_FUZZ_CORPUS "/xls_fuzz"), QDir::Files);
    int inputs = 0;
    while (it.hasNext()) {
        QFile input(it.next());
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        // A corpus input is not a whole workbook but is laid over the fixture, so replacing
        // legacy.xls changes what every input tests.
        const QByteArray bytes = xlspatch::LayOver(fixture, input.readAll());
        ++inputs;
        try {
            // The texts are looked for in the patched bytes, not in the fixture, because the input
            // may itself have changed a text. A text found in neither form would have come from
            // memory outside the file.
            for (const QString& text : TextsOf(ReadWorkbookBytes(bytes, '.', "found.xls")))
                EXPECT_TRUE(FileHolds(bytes, text)) << input.fileName().toStdString() << ": " << text.toStdString();
        } catch (const EWorkbookError& e) {
            EXPECT_TRUE(e.Message.startsWith("found.xls: ")) << e.Message.toStdString();
        }
    }
    // Without this check a wrong path or an empty corpus folder would let the test pass without
    // reading anything.
    EXPECT_GT(inputs, 0);
}

// A legacy workbook damaged in its container or its records, or one the reader must refuse:
// each an error naming the file and saying why.
TEST_F(WorkbookTest, DamagedLegacyWorkbooksAreRefusedNamingTheFile)
{
    const QByteArray good = DataFile("legacy.xls");
    // Replaces as many bytes as it inserts, so the file keeps its size and offsets computed from
    // the good bytes stay valid. Each call starts from a fresh copy, which keeps the cases
    // independent.
    const auto patched = [&](qsizetype at, QByteArray with) {
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    const auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    // Offsets are taken from the undamaged fixture. Record gives -1 when nothing is found, and the
    // asserts below stop the test before such a value is used as a position to patch.
    const qsizetype writeAccess = Record(good, 0x005C);
    const qsizetype firstSheet = Record(good, 0x0085);
    const qsizetype sst = Record(good, 0x00FC);
    ASSERT_GT(writeAccess, 0);
    ASSERT_GT(firstSheet, 0);
    const qsizetype firstText = Record(good, 0x00FD, 1);
    ASSERT_GT(sst, 0);
    ASSERT_GT(firstText, 0);
    // The container's header names the first sector of the allocation table at 0x4C and the first
    // directory sector at 0x30. The header fills the first 512 bytes, so sector n starts at (n +
    // 1) * 512: sector 0 is at byte 512.
    const quint32 firstFatSector = qFromLittleEndian<quint32>(good.constData() + 0x4C);
    const qsizetype fatAt = (firstFatSector + 1) * 512;
    const quint32 dirSector = qFromLittleEndian<quint32>(good.constData() + 0x30);
    QByteArray noSheets = good;
    // Changing the low byte of the type hides the record from the next search, so each turn finds
    // the following sheet until none is left. The length is untouched, and the walk over the
    // records stays in step.
    for (qsizetype at = firstSheet; at >= 0; at = Record(noSheets, 0x0085))
        noSheets[at] = '\x86'; // no longer a sheet's record
    // A record's length changed so that the records after it run out of step (found by fuzzing).
    QByteArray outOfStep = good;
    // The offset is fixed, so the assert guards against a changed fixture in which this byte would
    // be something else. The patch raises the byte from 34 to 245.
    ASSERT_EQ(outOfStep[1850], '\x22');
    outOfStep[1850] = '\xF5';

    // The circle is made by the directory sector's own table entry, four bytes per sector,
    // pointing back at itself, so a reader following the chain needs a stop. 0x7FFF gives the
    // string table a length of 32767. In a text cell's record the string index follows the 4-byte
    // header and 6 bytes of row, column and format, hence + 4 + 6. The password case changes only
    // a record's type and keeps its length, so the records after it can still be reached.
    const std::vector<TRefusal> cases = {
        {"cut short", good.left(1500), "damaged"},
        {"header only", good.left(512), "damaged"},
        {"records out of step", outOfStep, ""},
        {"sector size", patched(0x1E, QByteArray("\x0A\x00", 2)), "damaged"},
        {"directory beyond the end", patched(0x30, le32(4000)), "damaged"},
        {"chain in a circle", patched(fatAt + 4 * dirSector, le32(dirSector)), "damaged"},
        {"allocation table larger than the file", patched(0x2C, le32(100000)), "damaged"},
        {"record past the stream", patched(sst + 2, QByteArray("\xFF\x7F", 2)), "damaged"},
        {"unknown shared string", patched(firstText + 4 + 6, le32(70000)), "sheet \"Drive Info\" cell A1"},
        {"password", patched(writeAccess, QByteArray("\x2F\x00", 2)), "password"},
        {"no sheets", noSheets, "no sheets"},
        {"not a workbook", QByteArray("plain text, neither zip nor BIFF"), "neither"},
        {"empty", QByteArray(), "neither"},
    };
    ExpectRefused(cases, "damaged.xls");
}

TEST_F(WorkbookTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporary)
{
    const QString file = Path("table.xlsx");
    {
        // The inner block closes the file before any Save tries to replace it, and makes sure its
        // bytes are on disk for the comparisons.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old workbook");
    }
    // Compares the folder's whole listing as well as the content. Hidden files are included
    // because a temporary file left behind might be one.
    const auto expectUntouched = [&](const char* label) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("the old workbook")) << label;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"table.xlsx"}) << label;
    };

    // A cell longer than a spreadsheet cell can hold fails while the workbook is being written.
    TWorkbookWriter tooLong;
    // A spreadsheet cell holds at most 32767 characters, and this text has 40000.
    tooLong.WriteText(tooLong.AddSheet("S"), 0, 0, QString(40000, 'x'));
    try {
        tooLong.Save(file);
        ADD_FAILURE() << "an oversized cell was saved";
    } catch (const EWorkbookError& e) {
        EXPECT_TRUE(e.Message.startsWith(file)) << e.Message.toStdString();
    }
    expectUntouched("oversized cell");

    // The names differ only in case. Spreadsheets treat such names as the same, so the writer has
    // to compare them without regard to case.
    TWorkbookWriter twice;
    twice.AddSheet("Group 0");
    twice.AddSheet("group 0");
    EXPECT_THROW(twice.Save(file), EWorkbookError);
    expectUntouched("repeated sheet name");

    // The upper-case extension checks that the legacy format is recognised however it is spelled.
    // The second path is refused because its folder does not exist, and the folder must not be
    // created along the way.
    TWorkbookWriter legacyName;
    legacyName.AddSheet("S");
    EXPECT_THROW(legacyName.Save(Path("table.XLS")), EWorkbookError);
    EXPECT_THROW(legacyName.Save(Path("no-folder/table.xlsx")), EWorkbookError);
    expectUntouched("refused names");

    // A good save replaces the old file whole.
    TWorkbookWriter good;
    good.WriteText(good.AddSheet("S"), 0, 0, "new");
    good.Save(file);
    EXPECT_EQ(ReadWorkbook(file, '.').Sheets[0].Text(0, 0), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"table.xlsx"});
}

namespace {

// A file that cannot be read gives an empty array, which differs from any saved workbook, so a
// vanished file shows up as a change.
QByteArray BytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every cell of a book as "sheet!B3 kind text", for comparing two books whole.
QStringList CellsOf(const TWorkbook& book)
{
    // Each sheet adds a line with its name and size, such as "Old 1x1", before its cells, so a
    // difference in size is seen even when the cells agree. The kind is written as its number,
    // which tells an empty text from a blank cell. Lines follow the order of Cells, so equal lists
    // also mean equal order.
    QStringList cells;
    for (const auto& sheet : book.Sheets) {
        cells << sheet.Name + QStringLiteral(" %1x%2").arg(sheet.RowCount).arg(sheet.ColCount);
        for (const auto& c : sheet.Cells)
            cells << QStringLiteral("%1!%2 %3 %4")
                         .arg(sheet.Name, platform::workbook_parts::CellName(c.Row, c.Col))
                         .arg(int(c.Kind))
                         .arg(c.Text);
    }
    return cells;
}

} // namespace

// A sheet name is an XML attribute of xl/workbook.xml: a character XML cannot carry there would
// make a workbook that no program opens (the reader refuses it as broken XML), and a tab, line
// feed or carriage return would come back as a space. Each is refused at Save, naming the
// character, before anything is written; a name of other characters (a pair of surrogates
// among them) is written and reads back.
TEST_F(WorkbookTest, SheetNamesTheFormatCannotCarryAreRefusedAndTheOldFileStays)
{
    const QString file = Path("names.xlsx");
    {
        TWorkbookWriter old;
        old.WriteText(old.AddSheet("Old"), 0, 0, "old");
        old.Save(file);
    }
    const QByteArray before = BytesOf(file);
    std::vector<std::pair<QString, QString>> refused; // name, the character named
    // Covers all 32 control characters, tab, line feed and carriage return among them. The code is
    // padded to four digits and upper-cased, so 0x1F is expected as U+001F.
    for (char16_t u = 0; u < 0x20; ++u)
        refused.push_back({QStringLiteral("a") + QChar(u) + QStringLiteral("b"), QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper()});
    refused.push_back({QStringLiteral("a") + QChar(0xFFFE), "U+FFFE"});
    refused.push_back({QStringLiteral("a") + QChar(0xFFFF), "U+FFFF"});
    refused.push_back({QStringLiteral("lone ") + QChar(0xD800), "U+D800"});
    refused.push_back({QChar(0xDC00) + QStringLiteral(" lone"), "U+DC00"});
    // Both halves are present but in the wrong order, so neither forms a pair. The message is
    // expected to name the first of them, U+DC00.
    refused.push_back({QStringLiteral("reversed ") + QChar(0xDC00) + QChar(0xD800), "U+DC00"});
    for (const auto& [name, character] : refused) {
        SCOPED_TRACE(character.toStdString());
        // The same check can be asked for without saving, and its answer has to name the character
        // just as the exception does.
        EXPECT_TRUE(platform::WorkbookSheetNameProblem(name).contains(character));
        TWorkbookWriter writer;
        writer.WriteText(writer.AddSheet("Fine"), 0, 0, "x");
        // The bad name belongs to the second sheet, after one that could be written, so a writer
        // that checked names only as it reached them might already have touched the file.
        writer.WriteNumber(writer.AddSheet(name), 0, 0, 1);
        try {
            writer.Save(file);
            ADD_FAILURE() << "saved";
        } catch (const EWorkbookError& e) {
            EXPECT_TRUE(e.Message.startsWith(file + ": the sheet name \"")) << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(character)) << e.Message.toStdString();
        }
        EXPECT_TRUE(BytesOf(file) == before) << "the old file changed";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"names.xlsx"});
    }

    // These lie just inside what is allowed. U+007F, U+0085 and U+FFFD are permitted XML
    // characters close to refused ones, and 31 characters is the longest sheet name a spreadsheet
    // takes.
    const QString written[] = {QStringLiteral("Grüße"), QStringLiteral("pair \U0001F600"), QStringLiteral("a b"),
                               QString(QChar(0x7F)) + QChar(0x85) + QChar(0xFFFD), QStringLiteral("x").repeated(31)};
    TWorkbookWriter writer;
    for (const QString& name : written)
        writer.WriteText(writer.AddSheet(name), 0, 0, name);
    writer.Save(file);
    const TWorkbook back = ReadWorkbook(file, '.');
    ASSERT_EQ(back.Sheets.size(), std::size(written));
    for (size_t i = 0; i < back.Sheets.size(); ++i) {
        EXPECT_EQ(back.Sheets[i].Name, written[i]);
        EXPECT_EQ(back.Sheets[i].Text(0, 0), written[i]);
    }
}

// Numbers are written with the shortest text that reads back as the same double: 16 significant
// digits changed 0.1 + 0.2 into 0.3, and wrote the largest double past the range, so that the
// reader refused the whole workbook the save had reported as done. NaN and infinities, which no
// cell holds, are refused at Save with the old file kept.
TEST_F(WorkbookTest, NumbersReadBackAsTheSameDouble)
{
    // The values sit where digits or range run out. The next double after 1 is 1.0000000000000002
    // and needs 17 digits, the limits and denormals test the exponents, and 9007199254740993 has
    // no double of its own, so it is already 9007199254740992 when it reaches the writer.
    const double values[] = {0.1 + 0.2,
                             123456.78901234567,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             -std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             std::nextafter(1.0, 2.0),
                             9007199254740993.0,
                             1e21,
                             1e-7,
                             1.0 / 3,
                             -2.5,
                             0.0,
                             -0.0,
                             12.5};
    const QString file = Path("numbers.xlsx");
    TWorkbookWriter writer;
    const int sheet = writer.AddSheet("Numbers");
    const int copy = writer.AddSheet("Copy");
    int row = 0;
    for (double v : values) {
        writer.WriteNumber(sheet, row, 0, v);
        // A text beside every number shows that an extreme value does not disturb the rest of its
        // row.
        writer.WriteText(sheet, row, 1, QStringLiteral("beside"));
        ++row;
    }
    writer.Merge(copy, 0, 0, 0, 1, "merged");
    writer.WriteNumber(copy, 0, 1, 0.1 + 0.2); // under the merge: the merge's blank wins
    // D4 lies outside the merged A1:B1, so it shows that the merge blanks only the cells it
    // covers.
    writer.WriteNumber(copy, 3, 3, 0.1 + 0.2);
    writer.Save(file);
    const TWorkbook back = ReadWorkbook(file, '.');
    ASSERT_EQ(back.Sheets.size(), 2u);
    row = 0;
    for (double v : values) {
        const TWorkbookCell* cell = back.Sheets[0].Cell(row, 0);
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->Kind, Kind::Number) << row;
        EXPECT_EQ(cell->Text, platform::workbook_parts::NumberText(v, '.')) << row;
        bool ok = false;
        // Compares the values themselves, since two texts could agree and both be wrong. Zero and
        // minus zero compare equal here, so it is the text comparison above that ties each to its
        // expected form.
        EXPECT_EQ(cell->Text.toDouble(&ok), v) << cell->Text.toStdString();
        EXPECT_TRUE(ok) << cell->Text.toStdString();
        EXPECT_EQ(back.Sheets[0].Text(row, 1), "beside");
        ++row;
    }
    EXPECT_EQ(back.Sheets[1].Text(0, 0), "merged");
    EXPECT_EQ(back.Sheets[1].Text(0, 1), "");
    EXPECT_EQ(back.Sheets[1].Text(3, 3), "0.30000000000000004");
    // The stored text is the shortest, as a spreadsheet writes it.
    const QByteArray part = ZipPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(part.contains("<v>0.30000000000000004</v>")) << part.constData();
    EXPECT_TRUE(part.contains("<v>1.7976931348623157E+308</v>")) << part.constData();

    // A sheet carried over keeps its numbers exactly, read with either separator.
    for (QChar sep : {QChar('.'), QChar(',')}) {
        const TWorkbook read = ReadWorkbook(file, sep);
        TWorkbookWriter again;
        // The cells' texts were made with sep, so CopySheet is given the same one to turn them
        // back into numbers: "0,30000000000000004" is a number only when the comma is known to be
        // the separator.
        again.CopySheet(read.Sheets[0], sep);
        const QString copied = Path("copied.xlsx");
        again.Save(copied);
        // The copy is read with a point whatever sep was, because back was read that way and the
        // texts have to be comparable. The first sheet is wrapped in a book of its own, as the
        // copied file has just that one.
        EXPECT_EQ(CellsOf(ReadWorkbook(copied, '.')), CellsOf(TWorkbook{{back.Sheets[0]}, 0}));
    }

    const QByteArray before = BytesOf(file);
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        TWorkbookWriter bad;
        // Row 1, column 2 is C2 in the message, which checks that the position is converted to the
        // file's numbering and not printed as it stands.
        bad.WriteNumber(bad.AddSheet("S"), 1, 2, v);
        try {
            bad.Save(file);
            ADD_FAILURE() << v << " saved";
        } catch (const EWorkbookError& e) {
            EXPECT_TRUE(e.Message.startsWith(file + ": sheet \"S\" cell C2: ")) << e.Message.toStdString();
        }
        EXPECT_TRUE(BytesOf(file) == before) << "the old file changed";
    }
}

// A cell holding an empty text (a formula whose cached result is an empty string, an empty
// label) keeps its kind through a read, a copied sheet and a read, and with it the sheet's size.
TEST_F(WorkbookTest, EmptyTextsKeepTheirKindThroughACopiedSheet)
{
    // B4 is a formula with an empty cached result and E4 an empty inline string. E4 lies furthest
    // out, so the size of 4 rows and 5 columns is right only if an empty text counts as a value.
    const QByteArray rows =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c></row>)"
        R"(<row r="4"><c r="B4" t="str"><f>""</f><v></v></c><c r="E4" t="inlineStr"><is><t></t></is></c></row>)";
    const TWorkbook read = ReadWorkbookBytes(Xlsx({{"Empty", rows}}), '.', "empty.xlsx");
    ASSERT_EQ(read.Sheets.size(), 1u);
    ASSERT_NE(read.Sheets[0].Cell(3, 4), nullptr);
    EXPECT_EQ(read.Sheets[0].Cell(3, 4)->Kind, Kind::Text);
    EXPECT_EQ(read.Sheets[0].RowCount, 4);
    EXPECT_EQ(read.Sheets[0].ColCount, 5);

    TWorkbookWriter writer;
    // No separator is passed, which makes no difference here because the sheet holds only texts.
    writer.CopySheet(read.Sheets[0]);
    const int formatted = writer.AddSheet("Blank");
    writer.WriteBlank(formatted, 2, 2, TWorkbookFormat{true, 6, -1}); // a filled blank stays a blank
    writer.Save(Path("empty.xlsx"));
    const TWorkbook back = ReadWorkbook(Path("empty.xlsx"), '.');
    ASSERT_EQ(back.Sheets.size(), 2u);
    // The whole listing is compared, so the kinds of both empty texts, the sheet's name and its
    // size all have to survive.
    EXPECT_EQ(CellsOf(TWorkbook{{back.Sheets[0]}, 0}), CellsOf(read));
    EXPECT_EQ(back.Sheets[1].RowCount, 0);
    const auto* blank = back.Sheets[1].Cell(2, 2);
    // A reader may drop a cell without a value or keep it as Empty, and either is accepted. It
    // must not come back as a text, which would also have given the sheet a size.
    EXPECT_TRUE(blank == nullptr || blank->Kind == Kind::Empty);
}

// A text reads back as the text it was, one of no characters too, whatever empty string the
// caller holds: a null string (a default value's), an empty one, with or without a format.
TEST_F(WorkbookTest, EveryTextWrittenReadsBackAsAText)
{
    struct Case { const char* name; QString text; };
    // A null QString and an empty one compare equal but are distinct states, so code that asks
    // isNull would treat the first two cases differently.
    const Case cases[] = {
        {"null", QString()},
        {"empty", QStringLiteral("")},
        {"x", QStringLiteral("x")},
    };
    const TWorkbookFormat formats[] = {TWorkbookFormat{}, TWorkbookFormat{true, 6, -1}};
    TWorkbookWriter writer;
    const int sheet = writer.AddSheet("Texts");
    // Each text takes a row and each format a column, which tries every pairing in a grid of 3
    // rows and 2 columns.
    for (int row = 0; row < int(std::size(cases)); ++row)
        for (int col = 0; col < int(std::size(formats)); ++col)
            writer.WriteText(sheet, row, col, cases[row].text, formats[col]);
    writer.Save(Path("texts.xlsx"));
    const TWorkbook back = ReadWorkbook(Path("texts.xlsx"), '.');
    ASSERT_EQ(back.Sheets.size(), 1u);
    EXPECT_EQ(back.Sheets[0].RowCount, int(std::size(cases)));
    EXPECT_EQ(back.Sheets[0].ColCount, int(std::size(formats)));
    for (int row = 0; row < int(std::size(cases)); ++row)
        for (int col = 0; col < int(std::size(formats)); ++col) {
            SCOPED_TRACE(testing::Message() << cases[row].name << ", format " << col);
            const TWorkbookCell* cell = back.Sheets[0].Cell(row, col);
            ASSERT_NE(cell, nullptr) << "read back as no cell";
            // The kind is what separates an empty text from a blank, since the text comparison
            // below would pass for a blank cell as well.
            EXPECT_EQ(cell->Kind, Kind::Text);
            EXPECT_EQ(cell->Text, cases[row].text);
        }
}
