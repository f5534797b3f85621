// Workbooks, Access records and ODT documents exchanged with a grid: files written by the grid
// are opened as archives and read back through the project's own reader; bad files change
// nothing and name themselves.
#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridAccess.h"
#include "components/grid/io/GridWorkbook.h"
#include "platform/Workbook.h"
#include "platform/ZipArchive.h"
#include "support/JetFixture.h"
#include "support/CommaMachine.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <limits>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

QByteArray FileBytes(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray ArchivePart(const QString& archive, const QString& part)
{
    return platform::TZipReader(FileBytes(archive)).ReadNamed(part);
}

void WriteBytes(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every texts of a grid, row by row.
QStringList GridTexts(TProStringGrid& grid)
{
    QStringList out;
    for (int r = 0; r < grid.RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.ColCount(); ++c)
            row << grid.Cells(c, r);
        out << row.join('|');
    }
    return out;
}

// A grid of cols x rows whose fixed columns hold fixedText and whose other cells hold cellText:
// what an import must trim, keep or overwrite.
void FillForImport(TProStringGrid& grid, int cols, int rows, int fixedCols, int fixedRows, const QString& fixedText,
                   const QString& cellText)
{
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    grid.SetFixedCols(fixedCols);
    grid.SetFixedRows(fixedRows);
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int col = 0; col < grid.ColCount(); ++col)
            grid.SetCells(col, r, col < fixedCols ? fixedText : cellText);
}

class GridExchangeTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    void MakeWorkbook(const QString& name, const std::vector<std::pair<QString, std::vector<std::tuple<int, int, QString>>>>& sheets)
    {
        platform::TWorkbookWriter writer;
        for (const auto& [sheetName, cells] : sheets) {
            const int s = writer.AddSheet(sheetName);
            for (const auto& [row, col, text] : cells)
                writer.WriteText(s, row, col, text);
        }
        writer.Save(Path(name));
    }
    QTemporaryDir dir;
};

TEST(GridWorkbookLetters, ColumnLettersAreBijectiveBase26)
{
    const std::vector<std::pair<int, QString>> cases = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {0, ""}};
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(gridworkbook::ColumnLetters(column), letters) << column;
    EXPECT_EQ(gridworkbook::SaveRangeText(27, 4), "A1:AA4");
    EXPECT_EQ(gridworkbook::SaveRangeText(26, 1), "A1:Z1");
}

// A grid wider than "Z" with a line break in a cell: the sheet's block is "A1:AB3", the text is
// stored with LF alone, and the workbook loads back into the same cells.
TEST_F(GridExchangeTest, SavedWorkbookHoldsTheBlockAndReadsBack)
{
    TProStringGrid grid;
    grid.SetColCount(28);
    grid.SetRowCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 28; ++c)
            grid.SetCells(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    grid.SetCells(1, 1, "first\r\nsecond");
    grid.SaveToXLS(Path("grid.xlsx"));

    const QString sheet = QString::fromUtf8(ArchivePart(Path("grid.xlsx"), "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<dimension ref=\"A1:AB3\"/>")) << sheet.left(400).toStdString();
    EXPECT_TRUE(sheet.contains("r=\"AB3\""));
    const QString strings = QString::fromUtf8(ArchivePart(Path("grid.xlsx"), "xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains("first\nsecond"));
    EXPECT_FALSE(strings.contains('\r'));
    EXPECT_EQ(grid.GetXLSSheets(Path("grid.xlsx")), QStringList{"Sheet1"});

    TProStringGrid back;
    back.SetColCount(2);
    back.SetRowCount(9);
    back.LoadFromXLS(Path("grid.xlsx"));
    EXPECT_EQ(back.ColCount(), 28);
    EXPECT_EQ(back.RowCount(), 3);
    EXPECT_EQ(back.Cells(27, 2), "r2c27");
    EXPECT_EQ(back.Cells(1, 1), "first\nsecond");
    EXPECT_EQ(back.Cells(0, 0), "r0c0");
}

// Without the fixed cells the block starts at the first data cell and lands at A1; loading it
// back puts it after the fixed cells again.
TEST_F(GridExchangeTest, SaveWithoutFixedCellsWritesTheDataBlock)
{
    TProStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetOutputFixedCells(false);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.SetCells(c, r, QStringLiteral("%1%2").arg(c).arg(r));
    grid.SaveToXLSSheet(Path("data.xlsx"), "Data");
    const platform::TWorkbook book = platform::ReadWorkbook(Path("data.xlsx"), '.');
    ASSERT_EQ(book.Sheets.size(), 1u);
    EXPECT_EQ(book.Sheets[0].Name, "Data");
    EXPECT_EQ(book.Sheets[0].ColCount, 2);
    EXPECT_EQ(book.Sheets[0].RowCount, 2);
    EXPECT_EQ(book.Sheets[0].Text(0, 0), "11");
    EXPECT_EQ(book.Sheets[0].Text(1, 1), "22");

    TProStringGrid back;
    back.SetFixedCols(1);
    back.SetFixedRows(1);
    back.SetOutputFixedCells(false);
    back.LoadFromXLS(Path("data.xlsx"));
    EXPECT_EQ(back.ColCount(), 3);
    EXPECT_EQ(back.RowCount(), 3);
    EXPECT_EQ(back.Cells(1, 1), "11");
    EXPECT_EQ(back.Cells(2, 2), "22");
}

// The used range is the rectangle of the cells with values, placed from the grid's start (after
// the fixed cells when the grid saves without them); a hole in it keeps the grid's old text; a
// single cell is the cell named, not A1.
TEST_F(GridExchangeTest, UsedRangeSizesAndPlacesTheLoad)
{
    MakeWorkbook("range.xlsx", {{"Data", {{2, 1, "B3"}, {3, 3, "D4"}, {3, 1, "B4"}}}, {"One", {{4, 2, "C5"}}}});
    struct Case {
        const char* label;
        bool withFixed;
        QString sheet;
        int cols, rows;
        std::vector<std::tuple<int, int, QString>> expected; // col, row, text
    };
    const std::vector<Case> cases = {
        {"fixed included", true, "Data", 3, 2, {{0, 0, "B3"}, {2, 1, "D4"}, {0, 1, "B4"}, {1, 0, "old"}}},
        {"after the fixed cells", false, "Data", 4, 3, {{1, 1, "B3"}, {3, 2, "D4"}, {0, 0, "old"}, {2, 1, "old"}}},
        {"single cell", true, "One", 1, 1, {{0, 0, "C5"}}},
    };
    for (const auto& c : cases) {
        TProStringGrid grid;
        grid.SetColCount(6);
        grid.SetRowCount(6);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 6; ++col)
                grid.SetCells(col, r, "old");
        grid.SetOutputFixedCells(c.withFixed);
        grid.LoadFromXLSSheet(Path("range.xlsx"), c.sheet);
        EXPECT_EQ(grid.ColCount(), c.cols) << c.label;
        EXPECT_EQ(grid.RowCount(), c.rows) << c.label;
        EXPECT_EQ(grid.FixedCols(), c.cols > 1 ? 1 : grid.FixedCols()) << c.label;
        for (const auto& [col, row, text] : c.expected)
            EXPECT_EQ(grid.Cells(col, row), text) << c.label << " " << col << "," << row;
    }
}

TEST_F(GridExchangeTest, MissingSheetIsReportedAndChangesNothing)
{
    MakeWorkbook("two.xlsx", {{"One", {{0, 0, "a"}}}});
    TProStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetCells(2, 3, "kept");
    try {
        grid.LoadFromXLSSheet(Path("two.xlsx"), "Nope");
        FAIL() << "loaded a sheet that is not there";
    } catch (const EProGridError& e) {
        EXPECT_EQ(e.Message(), "Excel worksheet Nope not found");
    }
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(2, 3), "kept");
}

// Into an existing workbook: the named sheet is replaced where it stood (the later of two of the
// same name), a new name is appended, the other sheets keep their values.
TEST_F(GridExchangeTest, SaveIntoExistingWorkbookKeepsTheOtherSheets)
{
    {
        platform::TWorkbookWriter writer;
        const int one = writer.AddSheet("One");
        writer.WriteText(one, 0, 0, "a");
        writer.WriteText(one, 1, 1, "b");
        writer.WriteNumber(one, 2, 0, 12.5);
        writer.WriteBoolean(one, 2, 1, true);
        const int two = writer.AddSheet("Two");
        writer.WriteText(two, 0, 0, "old");
        writer.WriteText(two, 5, 5, "gone");
        writer.Save(Path("book.xlsx"));
    }
    TProStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCells(0, 0, "x");
    grid.SetCells(1, 1, "y");
    grid.SaveToXLSSheet(Path("book.xlsx"), "Two");
    grid.SaveToXLSSheet(Path("book.xlsx"), "Three");
    const platform::TWorkbook book = platform::ReadWorkbook(Path("book.xlsx"), '.');
    ASSERT_EQ(book.Sheets.size(), 3u);
    EXPECT_EQ(grid.GetXLSSheets(Path("book.xlsx")), (QStringList{"One", "Two", "Three"}));
    EXPECT_EQ(book.Sheets[0].Text(1, 1), "b");
    ASSERT_NE(book.Sheets[0].Cell(2, 0), nullptr);
    EXPECT_EQ(book.Sheets[0].Cell(2, 0)->Kind, platform::TWorkbookCell::Kind::Number);
    EXPECT_EQ(book.Sheets[0].Text(2, 0), "12.5");
    ASSERT_NE(book.Sheets[0].Cell(2, 1), nullptr);
    EXPECT_EQ(book.Sheets[0].Cell(2, 1)->Kind, platform::TWorkbookCell::Kind::Boolean);
    EXPECT_EQ(book.Sheets[1].Text(0, 0), "x");
    EXPECT_EQ(book.Sheets[1].Text(5, 5), "");
    EXPECT_EQ(book.Sheets[1].RowCount, 2);
    EXPECT_EQ(book.Sheets[2].Text(1, 1), "y");

    // A plain save makes a new workbook of one sheet over the file.
    grid.SaveToXLS(Path("book.xlsx"));
    EXPECT_EQ(grid.GetXLSSheets(Path("book.xlsx")), QStringList{"Sheet1"});
}

// The legacy fixture with its first sheet named "a<c>b c" (the name's ten bytes read as five
// UTF-16 characters): an .xls may name a sheet with any character, and is read by its content
// whatever the file's name.
QByteArray LegacyWithFirstSheetNamed(char16_t c)
{
    QByteArray bytes = FileBytes(QStringLiteral(TORQUIN_TEST_DATA "/legacy.xls"));
    const qsizetype at = bytes.indexOf("Drive Info");
    if (at < 12 || bytes.mid(at - 12, 2) != QByteArray("\x85\x00", 2) || quint8(bytes[at - 2]) != 10)
        return {};
    bytes[at - 2] = 5; // characters
    bytes[at - 1] = 1; // stored as UTF-16
    const char16_t name[] = {u'a', c, u'b', u' ', u'c'};
    for (int i = 0; i < 5; ++i) {
        bytes[at + 2 * i] = char(name[i] & 0xFF);
        bytes[at + 2 * i + 1] = char(name[i] >> 8);
    }
    return bytes;
}

// Saving into an existing workbook carries its other sheets over under their names: a name the
// saved file cannot carry (a control character, U+FFFE, U+FFFF, a tab, a lone surrogate) is
// refused naming that sheet, and the user's file stays byte for byte; the grid's own sheet
// name is refused the same way. A carried sheet's 17-digit numbers, largest double and empty
// texts read back exactly.
TEST_F(GridExchangeTest, SaveIntoAnExistingWorkbookKeepsItWholeOrChangesNothing)
{
    TProStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCells(1, 1, "mine");
    std::vector<char16_t> refused;
    for (char16_t u = 1; u < 0x20; ++u)
        refused.push_back(u);
    refused.insert(refused.end(), {0xFFFE, 0xFFFF, 0xD800, 0xDC00});
    for (char16_t u : refused) {
        const QString code = QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
        SCOPED_TRACE(code.toStdString());
        const QByteArray legacy = LegacyWithFirstSheetNamed(u);
        ASSERT_FALSE(legacy.isEmpty());
        WriteBytes(Path("book.xlsx"), legacy);
        ASSERT_EQ(grid.GetXLSSheets(Path("book.xlsx")).value(0), QStringLiteral("a") + QChar(u) + QStringLiteral("b c"));
        try {
            grid.SaveToXLSSheet(Path("book.xlsx"), "New");
            ADD_FAILURE() << "saved";
        } catch (const EProGridError& e) {
            EXPECT_TRUE(e.Message().startsWith(Path("book.xlsx") + ": sheet 1 of the workbook cannot be kept"))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(code)) << e.Message().toStdString();
        }
        EXPECT_TRUE(FileBytes(Path("book.xlsx")) == legacy) << "the workbook changed";
        // The grid's own sheet name is refused the same way, into a workbook or a new file.
        const QByteArray plain = FileBytes(Path("plain.xlsx"));
        EXPECT_THROW(grid.SaveToXLSSheet(Path("plain.xlsx"), QStringLiteral("x") + QChar(u)), EProGridError);
        EXPECT_TRUE(FileBytes(Path("plain.xlsx")) == plain) << "the workbook changed";
        if (plain.isEmpty())
            grid.SaveToXLSSheet(Path("plain.xlsx"), "Plain");
    }

    {
        platform::TWorkbookWriter writer;
        const int one = writer.AddSheet("One");
        writer.WriteNumber(one, 0, 0, 0.1 + 0.2);
        writer.WriteNumber(one, 0, 1, 123456.78901234567);
        writer.WriteNumber(one, 1, 0, std::numeric_limits<double>::max());
        writer.WriteNumber(one, 1, 1, -std::numeric_limits<double>::max());
        writer.WriteNumber(one, 2, 0, std::numeric_limits<double>::denorm_min());
        writer.WriteEmptyText(one, 6, 4);
        writer.AddSheet("Two");
        writer.Save(Path("numbers.xlsx"));
    }
    const platform::TWorkbook before = platform::ReadWorkbook(Path("numbers.xlsx"), '.');
    grid.SaveToXLSSheet(Path("numbers.xlsx"), "Two");
    const platform::TWorkbook after = platform::ReadWorkbook(Path("numbers.xlsx"), '.');
    ASSERT_EQ(after.Sheets.size(), 2u);
    const auto& kept = after.Sheets[0];
    EXPECT_EQ(kept.Text(0, 0), "0.30000000000000004");
    EXPECT_EQ(kept.Text(0, 1), "123456.78901234567");
    EXPECT_EQ(kept.Text(1, 0), "1.7976931348623157E+308");
    EXPECT_EQ(kept.Text(1, 1), "-1.7976931348623157E+308");
    EXPECT_EQ(kept.Text(2, 0), "5E-324");
    ASSERT_NE(kept.Cell(6, 4), nullptr);
    EXPECT_EQ(kept.Cell(6, 4)->Kind, platform::TWorkbookCell::Kind::Text);
    EXPECT_EQ(kept.RowCount, 7);
    EXPECT_EQ(kept.ColCount, 5);
    EXPECT_EQ(kept.Cells.size(), before.Sheets[0].Cells.size());
    EXPECT_EQ(after.Sheets[1].Text(1, 1), "mine");
}

TEST_F(GridExchangeTest, LegacyWorkbookLoadsItsFirstSheet)
{
    TProStringGrid grid;
    grid.LoadFromXLS(QStringLiteral(TORQUIN_TEST_DATA "/legacy.xls"));
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(1, 0), "VFD-A 2.2kW");
    EXPECT_EQ(grid.Cells(1, 1), "12.5");
    EXPECT_EQ(grid.Cells(0, 4), QString::fromUtf8("Grüße"));
    EXPECT_EQ(grid.GetXLSSheets(QStringLiteral(TORQUIN_TEST_DATA "/legacy.xls")), (QStringList{"Drive Info", "Group 0"}));
}

// Every bad file raises an error naming the file, and neither the grid nor the file changes.
TEST_F(GridExchangeTest, BadWorkbooksChangeNothing)
{
    WriteBytes(Path("junk.xlsx"), "this is no workbook at all");
    WriteBytes(Path("kept.xls"), "legacy bytes");
    TProStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCells(1, 1, "mine");
    struct Case {
        const char* label;
        QString file;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"load junk", Path("junk.xlsx"), [&] { grid.LoadFromXLS(Path("junk.xlsx")); }},
        {"sheets of junk", Path("junk.xlsx"), [&] { grid.GetXLSSheets(Path("junk.xlsx")); }},
        {"save into junk", Path("junk.xlsx"), [&] { grid.SaveToXLSSheet(Path("junk.xlsx"), "S"); }},
        {"legacy name", Path("kept.xls"), [&] { grid.SaveToXLS(Path("kept.xls")); }},
        {"load missing", Path("absent.xlsx"), [&] { grid.LoadFromXLS(Path("absent.xlsx")); }},
        {"no folder", Path("none/new.xlsx"), [&] { grid.SaveToXLS(Path("none/new.xlsx")); }},
    };
    for (const auto& c : cases) {
        const QByteArray before = FileBytes(c.file);
        try {
            c.act();
            ADD_FAILURE() << c.label << ": no error";
        } catch (const EProGridError& e) {
            EXPECT_TRUE(e.Message().startsWith(c.file)) << c.label << ": " << e.Message().toStdString();
        }
        EXPECT_EQ(FileBytes(c.file), before) << c.label;
        EXPECT_EQ(GridTexts(grid), (QStringList{"|", "|mine"})) << c.label;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"junk.xlsx", "kept.xls"}));
}

// --- Access ------------------------------------------------------------------------------------
TEST(GridAccessRecords, FieldNamesAndRecordsFillTheGrid)
{
    const QStringList fields = {"Name", "Count"};
    const std::vector<gridaccess::TRecord> rows = {
        {QString("pump"), QString("3")}, {QString("fan"), std::nullopt}, {std::nullopt, QString("7")}};
    struct Case {
        const char* label;
        int fixedCols, fixedRows, rowsBefore;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"no fixed cells", 0, 0, 1, {"pump|3", "fan|", "|7"}},
        {"two fixed rows", 1, 2, 9, {"old||", "old|Name|Count", "old|pump|3", "old|fan|", "old||7"}},
    };
    for (const auto& c : cases) {
        TProStringGrid grid;
        FillForImport(grid, 4, c.rowsBefore, c.fixedCols, c.fixedRows, "old", "");
        gridaccess::LoadRecords(grid, fields, rows);
        EXPECT_EQ(grid.ColCount(), c.fixedCols + 2) << c.label;
        EXPECT_EQ(GridTexts(grid), c.expected) << c.label;
    }
}

// A database of two tables: text and integer fields with NULLs in both, and a name with a blank.
class GridAccessTest : public GridExchangeTest {
protected:
    void SetUp() override
    {
        using jetfixture::TJetType;
        const std::vector<jetfixture::TJetTable> tables = {
            {"Pumps",
             {{"Name", TJetType::Text}, {"Count", TJetType::Long}},
             {{QString("pump"), QString("3")},
              {QString("fan"), std::nullopt},
              {std::nullopt, QString("7")},
              {QString("Lüfter"), QString("-12")}}},
            {"Drive Faults",
             {{"Code", TJetType::Long}, {"Text", TJetType::Text}},
             {{QString("12"), QString("Overcurrent")}, {QString("31"), QString("Phase loss")}}},
        };
        ASSERT_TRUE(jetfixture::WriteJetDatabase(Path("plant.mdb"), tables));
    }
};

TEST_F(GridAccessTest, TableFillsTheGrid)
{
    struct Case {
        const char* table;
        int fixedCols, fixedRows, rowsBefore;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"Pumps", 0, 0, 9, {"pump|3", "fan|", "|7", "Lüfter|-12"}},
        // Rows the grid grows by have empty fixed cells.
        {"Pumps", 1, 1, 2, {"x|Name|Count", "x|pump|3", "|fan|", "||7", "|Lüfter|-12"}},
        {"Drive Faults", 0, 1, 2, {"Code|Text", "12|Overcurrent", "31|Phase loss"}},
        {"drive faults", 0, 0, 1, {"12|Overcurrent", "31|Phase loss"}},
    };
    for (const auto& c : cases) {
        TProStringGrid grid;
        FillForImport(grid, 5, c.rowsBefore, c.fixedCols, c.fixedRows, "x", "old");
        grid.LoadFromMDBTable(Path("plant.mdb"), c.table);
        EXPECT_EQ(GridTexts(grid).join(" / ").toStdString(), c.expected.join(" / ").toStdString())
            << c.table << ", fixed rows " << c.fixedRows;
    }
}

TEST_F(GridAccessTest, QueryFillsTheGrid)
{
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"SELECT * FROM Pumps", {"Name|Count", "pump|3", "fan|", "|7", "Lüfter|-12"}},
        {"SELECT Count, Name FROM Pumps WHERE Count > 2", {"Count|Name", "3|pump", "7|"}},
        {"SELECT Name FROM Pumps WHERE Count < 0", {"Name", "Lüfter"}},
        {"SELECT Code FROM [Drive Faults] WHERE Text = 'Phase loss'", {"Code", "31"}},
        {"SELECT * FROM Pumps WHERE Count > 100", {"Name|Count"}},
        {"SELECT TOP 2 Name FROM Pumps", {"Name", "pump", "fan"}},
        {"SELECT COUNT(*) FROM Pumps", {"count", "4"}},
    };
    for (const auto& [sql, expected] : cases) {
        TProStringGrid grid;
        grid.SetColCount(4);
        grid.SetRowCount(8);
        grid.SetFixedCols(0);
        grid.SetFixedRows(1);
        grid.SetCells(3, 5, "old");
        grid.LoadFromMDBSQL(Path("plant.mdb"), sql);
        EXPECT_EQ(GridTexts(grid).join(" / ").toStdString(), expected.join(" / ").toStdString()) << sql.toStdString();
    }
}

// A condition the database reader parses but cannot evaluate would let no record through, as if
// none matched: it is an error naming the file and the query, and the grid keeps what it showed.
TEST_F(GridAccessTest, QueryWithAConditionTheReaderCannotEvaluateChangesNothing)
{
    for (const QString sql : {"SELECT * FROM Pumps WHERE Name IS NULL", "SELECT Name FROM Pumps WHERE Count IS NOT NULL",
                              "SELECT * FROM Pumps WHERE Count > 2 AND Name IS NULL",
                              "SELECT * FROM Pumps WHERE Count LIKE '3'"}) {
        TProStringGrid grid;
        grid.SetColCount(2);
        grid.SetRowCount(3);
        grid.SetFixedRows(1);
        grid.SetCells(0, 1, "mine");
        try {
            grid.LoadFromMDBSQL(Path("plant.mdb"), sql);
            ADD_FAILURE() << sql.toStdString() << ": no error";
        } catch (const EProGridError& e) {
            EXPECT_TRUE(e.Message().startsWith(Path("plant.mdb"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(sql)) << e.Message().toStdString();
        }
        EXPECT_EQ(GridTexts(grid), (QStringList{"|", "mine|", "|"})) << sql.toStdString();
    }
    // What it does evaluate still reads: LIKE on text.
    TProStringGrid grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.LoadFromMDBSQL(Path("plant.mdb"), "SELECT Name FROM Pumps WHERE Name LIKE 'p%'");
    EXPECT_EQ(GridTexts(grid), (QStringList{"Name", "pump"}));
}

TEST_F(GridExchangeTest, BadDatabaseChangesNothing)
{
    WriteBytes(Path("plain.mdb"), QByteArray(4096, 'x'));
    const std::vector<jetfixture::TJetTable> plant = {
        {"Pumps", {{"Name", jetfixture::TJetType::Text}}, {{QString("pump")}}}};
    ASSERT_TRUE(jetfixture::WriteJetDatabase(Path("plant.mdb"), plant));
    // A copy cut short before the table's rows: it opens, and the rows are simply not there.
    const QByteArray whole = jetfixture::JetDatabase(plant);
    WriteBytes(Path("cut.mdb"), whole.left(whole.size() - 4096));
    TProStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCells(1, 1, "mine");
    const std::vector<std::pair<QString, std::function<void()>>> cases = {
        {Path("plain.mdb"), [&] { grid.LoadFromMDBTable(Path("plain.mdb"), "Orders"); }},
        {Path("plain.mdb"), [&] { grid.LoadFromMDBSQL(Path("plain.mdb"), "SELECT * FROM Orders"); }},
        {Path("absent.mdb"), [&] { grid.LoadFromMDBTable(Path("absent.mdb"), "Orders"); }},
        {Path("plant.mdb"), [&] { grid.LoadFromMDBTable(Path("plant.mdb"), "Orders"); }},
        {Path("plant.mdb"), [&] { grid.LoadFromMDBTable(Path("plant.mdb"), ""); }},
        {Path("plant.mdb"), [&] { grid.LoadFromMDBSQL(Path("plant.mdb"), "SELECT * FROM Orders"); }},
        {Path("plant.mdb"), [&] { grid.LoadFromMDBSQL(Path("plant.mdb"), "SELECT Speed FROM Pumps"); }},
        {Path("plant.mdb"), [&] { grid.LoadFromMDBSQL(Path("plant.mdb"), "SELEKT * FROM Pumps"); }},
        {Path("plant.mdb"), [&] { grid.LoadFromMDBSQL(Path("plant.mdb"), ""); }},
        {Path("cut.mdb"), [&] { grid.LoadFromMDBTable(Path("cut.mdb"), "Pumps"); }},
        {Path("cut.mdb"), [&] { grid.LoadFromMDBSQL(Path("cut.mdb"), "SELECT * FROM Pumps"); }},
    };
    for (const auto& [file, act] : cases) {
        try {
            act();
            ADD_FAILURE() << file.toStdString() << ": no error";
        } catch (const EProGridError& e) {
            EXPECT_TRUE(e.Message().startsWith(file)) << e.Message().toStdString();
        }
        EXPECT_EQ(GridTexts(grid), (QStringList{"|", "|mine"}));
    }
}

// A table definition that declares 65,535 fields (what its two-byte count allows) is refused by
// that count before a buffer is made for each field; the grid stays as it was.
TEST_F(GridExchangeTest, ATableDeclaringMoreFieldsThanATableHoldsIsRefused)
{
    QByteArray file = jetfixture::JetDatabase({{"Pumps", {{"Name", jetfixture::TJetType::Text}}, {{QString("pump")}}}});
    // The first table after the catalogue has its definition on page 4; the count at byte 45.
    constexpr int definition = 4 * 4096;
    ASSERT_EQ(file[definition], '\x02');
    file[definition + 45] = '\xFF';
    file[definition + 46] = '\xFF';
    WriteBytes(Path("wide.mdb"), file);
    TProStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCells(1, 1, "mine");
    try {
        grid.LoadFromMDBTable(Path("wide.mdb"), "Pumps");
        ADD_FAILURE() << "no error";
    } catch (const EProGridError& e) {
        EXPECT_EQ(e.Message(), Path("wide.mdb") + ": table \"Pumps\" is too large: more than 255 fields");
    }
    EXPECT_EQ(GridTexts(grid), (QStringList{"|", "|mine"}));
}

// --- ODT ---------------------------------------------------------------------------------------
// The text of the paragraph the reader stands at the start of, as a word processor gives it: a
// line break as LF, a tab as TAB, "<text:s text:c=n/>" as n blanks; the reader ends on its end.
QString ParagraphText(QXmlStreamReader& xml)
{
    QString text;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.qualifiedName() == QLatin1String("text:line-break"))
                text += '\n';
            else if (xml.qualifiedName() == QLatin1String("text:tab"))
                text += '\t';
            else if (xml.qualifiedName() == QLatin1String("text:s"))
                text += QString(std::max(1, xml.attributes().value("text:c").toInt()), ' ');
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Blanks between elements are the writer's indentation, which the format collapses.
            if (!xml.isWhitespace())
                text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

// The paragraph texts of the table cells of a document file (ParagraphText); `error` is the
// reader's error, empty when content.xml is well-formed.
QStringList DocumentCellTexts(const QString& odt, QString* error)
{
    QXmlStreamReader xml(ArchivePart(odt, "content.xml"));
    QStringList texts;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.qualifiedName() == QLatin1String("table:table-cell"))
            inCell = xml.isStartElement();
        else if (inCell && xml.isStartElement() && xml.qualifiedName() == QLatin1String("text:p"))
            texts << ParagraphText(xml);
    }
    *error = xml.hasError() ? xml.errorString() : QString();
    return texts;
}

// content.xml holds one table of the grid's size, fixed cells included, with the texts and the
// paragraph alignment of right-aligned and centred cells.
TEST_F(GridExchangeTest, DocumentHoldsOneTableOfTheGrid)
{
    TProStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            grid.SetCells(c, r, QStringLiteral("t%1%2").arg(c).arg(r));
    grid.SetAlignments(1, 2, taRightJustify);
    grid.SetAlignments(2, 3, taCenter);
    grid.SetCells(2, 1, "two\r\nlines");
    grid.SaveToDOC(Path("grid.odt"));

    const QByteArray content = ArchivePart(Path("grid.odt"), "content.xml");
    ASSERT_FALSE(content.isEmpty());
    QHash<QString, QString> align; // paragraph style -> fo:text-align
    QString style;
    int tables = 0, rows = 0, cells = 0;
    QStringList texts;
    QHash<QString, QString> cellAlign; // text -> alignment of its paragraph
    QXmlStreamReader xml(content);
    QString currentText;
    QString currentStyle;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            if (xml.qualifiedName() == QLatin1String("style:style"))
                style = a.value("style:name").toString();
            else if (xml.qualifiedName() == QLatin1String("style:paragraph-properties") && a.hasAttribute("fo:text-align"))
                align[style] = a.value("fo:text-align").toString();
            else if (xml.qualifiedName() == QLatin1String("table:table"))
                ++tables;
            else if (xml.qualifiedName() == QLatin1String("table:table-row"))
                ++rows;
            else if (xml.qualifiedName() == QLatin1String("table:table-cell")) {
                ++cells;
                inCell = true;
                currentText.clear();
                currentStyle.clear();
            } else if (inCell && xml.qualifiedName() == QLatin1String("text:p")) {
                if (currentStyle.isEmpty())
                    currentStyle = a.value("text:style-name").toString();
                if (!currentText.isEmpty())
                    currentText += '\n';
                currentText += ParagraphText(xml);
            }
        } else if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("table:table-cell")) {
            inCell = false;
            texts << currentText;
            cellAlign[currentText] = align.value(currentStyle);
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(cells, 12);
    EXPECT_EQ(texts.value(0), "t00");
    EXPECT_EQ(texts.value(5), "two\nlines");
    EXPECT_EQ(texts.value(11), "t23");
    EXPECT_EQ(cellAlign.value("t12"), "end");
    EXPECT_EQ(cellAlign.value("t23"), "center");
    EXPECT_NE(cellAlign.value("t11"), "end");
    EXPECT_NE(cellAlign.value("t11"), "center");
}

// A cell's line breaks, CR LF, LF or a lone CR, are each one break of its paragraph, written
// alone: no tab before it that a word processor would show at the end of the line and a copy of
// the cell would carry. The cell's own tabs and blanks stay.
TEST_F(GridExchangeTest, DocumentWritesEachLineBreakAlone)
{
    const struct {
        const char* cell;
        const char* read;
    } cases[] = {
        {"line 1\r\nline 2", "line 1\nline 2"},
        {"line 1\nline 2\nline 3", "line 1\nline 2\nline 3"},
        {"CR\ronly", "CR\nonly"},
        {"ends\r\n", "ends\n"},
        {"own tab\t\r\nnext", "own tab\t\nnext"},
        {"two  blanks\tand a tab", "two  blanks\tand a tab"},
    };
    TProStringGrid grid;
    grid.SetColCount(1);
    grid.SetRowCount(int(std::size(cases)));
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    for (int r = 0; r < int(std::size(cases)); ++r)
        grid.SetCells(0, r, QString::fromLatin1(cases[r].cell));
    grid.SaveToDOC(Path("breaks.odt"));

    QString error;
    const QStringList texts = DocumentCellTexts(Path("breaks.odt"), &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(texts.size(), int(std::size(cases)));
    for (int r = 0; r < int(std::size(cases)); ++r)
        EXPECT_EQ(texts[r].toStdString(), cases[r].read) << cases[r].cell;
    // The archive is whole: the word processor's own part names, "mimetype" first and stored.
    const platform::TZipReader zip(FileBytes(Path("breaks.odt")));
    ASSERT_TRUE(zip.IsOpen());
    ASSERT_FALSE(zip.Entries().isEmpty());
    EXPECT_EQ(zip.Entries().first().Name, "mimetype");
    EXPECT_EQ(zip.Entries().first().Method, 0);
    EXPECT_EQ(ArchivePart(Path("breaks.odt"), "mimetype"), "application/vnd.oasis.opendocument.text");
    EXPECT_GE(zip.Find("META-INF/manifest.xml"), 0);
}

// Whatever a cell holds, content.xml is well-formed: a control character (a terminal sequence's
// BEL or ESC) or a lone surrogate comes back as U+FFFD, the rest as written.
TEST_F(GridExchangeTest, DocumentIsWellFormedWhateverTheCellsHold)
{
    const QString replacement(QChar::ReplacementCharacter);
    struct {
        const char* what;
        QString cell, read;
    } cases[] = {
        {"BEL", "ring\x07", "ring" + replacement},
        {"ESC sequence", "esc \x1b[0m", "esc " + replacement + "[0m"},
        {"lone surrogate", QString("x") + QChar(0xD800) + "y", "x" + replacement + "y"},
        {"noncharacter", QString("z") + QChar(0xFFFF), "z" + replacement},
        {"pair kept", QString::fromUtf8("u \xf0\x9f\x98\x80"), QString::fromUtf8("u \xf0\x9f\x98\x80")},
    };
    TProStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(1);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetCells(0, 0, "before");
    for (const auto& c : cases) {
        grid.SetCells(1, 0, c.cell);
        grid.SaveToDOC(Path("grid.odt"));
        QString error;
        const QStringList texts = DocumentCellTexts(Path("grid.odt"), &error);
        EXPECT_EQ(error, "") << c.what;
        EXPECT_EQ(texts.join(" | ").toStdString(), ("before | " + c.read).toStdString()) << c.what;
    }
}

TEST_F(GridExchangeTest, DocumentWriteFailureKeepsNothingHalfWritten)
{
    TProStringGrid grid;
    try {
        grid.SaveToDOC(Path("none/grid.odt"));
        FAIL() << "wrote into a missing folder";
    } catch (const EProGridError& e) {
        EXPECT_TRUE(e.Message().startsWith(Path("none/grid.odt"))) << e.Message().toStdString();
    }
}

} // namespace
