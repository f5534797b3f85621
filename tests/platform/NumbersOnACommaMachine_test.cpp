// The number routines and the workbook writer on a machine that writes decimals with a comma:
// texts in the user's language read as numbers, and the workbook's XML parts hold numbers with
// a point, as the format requires, whatever the language.
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/Workbook.h"
#include "platform/WorkbookInspect.h"
#include "support/CommaMachine.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const bool kCommaMachine = support::RunAsCommaMachine();

// Every number in an XML part, in an attribute or between tags, that is written with a comma.
QStringList DecimalCommas(const QByteArray& xml)
{
    static const QRegularExpression comma(QStringLiteral("(=\"|>)(-?[0-9]+,[0-9]+)(\"|<)"));
    QStringList found;
    for (auto it = comma.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

QStringList XmlParts(const QString& file)
{
    QStringList parts;
    for (const QString& name : workbookinspect::ZipPartNames(file))
        if (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels")))
            parts << name;
    return parts;
}

} // namespace

TEST(NumbersOnACommaMachine, TextsInEitherSettingsReadAsNumbers)
{
    SKIP_UNLESS_COMMA_MACHINE(kCommaMachine);
    const platform::FormatSettings user = platform::FormatSettings::FromSystemLocale();
    ASSERT_EQ(user.DecimalSeparator, QLatin1Char(','));
    platform::FormatSettings point;
    point.DecimalSeparator = QLatin1Char('.');
    const struct {
        const char* text;
        bool commaSettings;
        bool ok;
        double value;
    } cases[] = {
        {"2,5", true, true, 2.5},       {"-0,25", true, true, -0.25}, {" 12,5 ", true, true, 12.5},
        {"1,5E3", true, true, 1500},    {"2.5", false, true, 2.5},    {"-0.25", false, true, -0.25},
        {"7", true, true, 7},           {"2.5", true, false, 0},      {"2,5", false, false, 0},
        {"1,2,3", true, false, 0},      {",", true, false, 0},        {"", true, false, 0},
    };
    for (const auto& c : cases) {
        double value = 0;
        const bool ok = platform::TryStrToFloat(QString::fromLatin1(c.text), value,
                                                c.commaSettings ? user : point);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok && c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

// Column widths, page margins and number cells, in every sheet.
TEST(NumbersOnACommaMachine, WorkbookPartsHoldNoDecimalComma)
{
    SKIP_UNLESS_COMMA_MACHINE(kCommaMachine);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.xlsx"));
    platform::TWorkbookWriter writer;
    for (const QString& name : {QStringLiteral("One"), QStringLiteral("Two")}) {
        const int sheet = writer.AddSheet(name);
        writer.SetColumnWidth(sheet, 0, 15);
        writer.SetColumnWidth(sheet, 3, 20.5);
        writer.WriteNumber(sheet, 0, 0, 12.5);
        writer.WriteNumber(sheet, 1, 0, -0.25);
        writer.WriteText(sheet, 2, 0, QStringLiteral("a text keeps its comma: 1,5"));
    }
    writer.Save(file);

    const QStringList parts = XmlParts(file);
    ASSERT_TRUE(parts.contains(QStringLiteral("xl/worksheets/sheet2.xml"))) << parts.join(' ').toStdString();
    // The shared strings are the cells' texts, which keep what was typed.
    for (const QString& part : parts) {
        if (part != QLatin1String("xl/sharedStrings.xml")) {
            EXPECT_EQ(DecimalCommas(workbookinspect::ZipPart(file, part)).join(QLatin1Char(' ')).toStdString(), "")
                << part.toStdString();
        }
    }
    const QByteArray sheet = workbookinspect::ZipPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<v>12.5</v>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("left=\"0.7\"")) << sheet.toStdString();

    const platform::TWorkbook book = platform::ReadWorkbook(file, QLatin1Char(','));
    ASSERT_EQ(book.Sheets.size(), 2u);
    EXPECT_EQ(book.Sheets[1].Text(0, 0), QStringLiteral("12,5"));
    EXPECT_EQ(book.Sheets[1].Text(1, 0), QStringLiteral("-0,25"));
    EXPECT_EQ(book.Sheets[1].Text(2, 0), QStringLiteral("a text keeps its comma: 1,5"));
}
