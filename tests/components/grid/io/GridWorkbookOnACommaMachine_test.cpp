// The grid's workbooks on a machine that writes decimals with a comma: a sheet added to a
// workbook a point machine wrote keeps the other sheets' numbers as the format writes them (with
// a point), the workbook still opens, and the grid shows those numbers in the user's language.
#include "components/grid/core/Progrid.h"
#include "platform/Workbook.h"
#include "platform/WorkbookInspect.h"
#include "support/CommaMachine.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

const bool kCommaMachine = support::RunAsCommaMachine();

// A workbook as a machine that writes decimals with a point writes it: its C library prints
// numbers with a point whatever this process's locale is.
void WriteOnAPointMachine(const QString& file)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    platform::TWorkbookWriter writer;
    const int values = writer.AddSheet(QStringLiteral("Values"));
    writer.WriteNumber(values, 0, 0, 12.5);
    writer.WriteNumber(values, 1, 0, -0.25);
    writer.WriteNumber(values, 2, 0, 3);
    writer.WriteText(values, 0, 1, QStringLiteral("speed"));
    writer.Save(file);
    std::setlocale(LC_NUMERIC, before.c_str());
}

} // namespace

TEST(GridWorkbookOnACommaMachine, AddingASheetKeepsTheOtherSheetsNumbers)
{
    SKIP_UNLESS_COMMA_MACHINE(kCommaMachine);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.xlsx"));
    WriteOnAPointMachine(file);
    ASSERT_TRUE(workbookinspect::ZipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<v>12.5</v>"));

    TProStringGrid added;
    added.SetColCount(2);
    added.SetRowCount(1);
    added.SetCells(0, 0, QStringLiteral("1,5"));
    added.SetCells(1, 0, QStringLiteral("two"));
    added.SaveToXLSSheet(file, QStringLiteral("Added"));

    const QString values = QString::fromUtf8(workbookinspect::ZipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    for (const char* number : {"<v>12.5</v>", "<v>-0.25</v>", "<v>3</v>"})
        EXPECT_TRUE(values.contains(QLatin1String(number))) << number << "\n" << values.toStdString();
    EXPECT_FALSE(values.contains(QRegularExpression(QStringLiteral("<v>-?[0-9]+,[0-9]+</v>"))))
        << values.toStdString();

    // The whole workbook opens again, in the grid as in the reader.
    EXPECT_EQ(added.GetXLSSheets(file), (QStringList{"Values", "Added"}));
    TProStringGrid back;
    back.LoadFromXLSSheet(file, QStringLiteral("Values"));
    ASSERT_EQ(back.RowCount(), 3);
    EXPECT_EQ(back.Cells(0, 0), QStringLiteral("12,5"));
    EXPECT_EQ(back.Cells(0, 1), QStringLiteral("-0,25"));
    EXPECT_EQ(back.Cells(0, 2), QStringLiteral("3"));
    EXPECT_EQ(back.Cells(1, 0), QStringLiteral("speed"));
    back.LoadFromXLSSheet(file, QStringLiteral("Added"));
    EXPECT_EQ(back.Cells(0, 0), QStringLiteral("1,5")) << "a grid's own texts stay texts";
}
