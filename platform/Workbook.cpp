#include "platform/Workbook.h"
#include "platform/WorkbookParts.h"

#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <tuple>

namespace platform {

namespace workbook_parts {

QString NumberText(double value, QChar decimalSep)
{
    if (value == 0)
        return QStringLiteral("0");
    // Shortest round-trip digits in scientific form, then laid out plainly for everyday sizes.
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    std::string sci(buf.data(), res.ptr);
    bool negative = sci[0] == '-';
    if (negative)
        sci.erase(0, 1);
    const auto e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    std::string out;
    if (exponent >= -7 && exponent < 21) {
        if (exponent < 0) {
            out = "0." + std::string(-exponent - 1, '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            out = digits + std::string(exponent + 1 - digits.size(), '0');
        } else {
            out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        // Two exponent digits at least, as a spreadsheet shows them ("1E+21", "1E-08").
        const std::string e = std::to_string(std::abs(exponent));
        out += (e.size() < 2 ? "0" : "") + e;
    }
    QString text = QString::fromLatin1(out.c_str());
    text.replace(QLatin1Char('.'), decimalSep);
    return negative ? QLatin1Char('-') + text : text;
}

void FinishSheet(TWorkbookSheet& sheet)
{
    auto& cells = sheet.Cells;
    std::stable_sort(cells.begin(), cells.end(), [](const TWorkbookCell& a, const TWorkbookCell& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
    });
    // A place stored twice keeps its last cell, as a spreadsheet would show it.
    std::vector<TWorkbookCell> unique;
    unique.reserve(cells.size());
    for (auto& c : cells) {
        if (!unique.empty() && unique.back().Row == c.Row && unique.back().Col == c.Col)
            unique.back() = std::move(c);
        else
            unique.push_back(std::move(c));
    }
    cells = std::move(unique);
    sheet.RowCount = sheet.ColCount = 0;
    for (const auto& c : cells) {
        if (c.Kind == TWorkbookCell::Kind::Empty)
            continue;
        sheet.RowCount = std::max(sheet.RowCount, c.Row + 1);
        sheet.ColCount = std::max(sheet.ColCount, c.Col + 1);
    }
}

void Fail(const QString& name, const QString& what)
{
    throw EWorkbookError(QStringLiteral("%1: %2").arg(name, what));
}

QString CellName(int row, int col)
{
    QString letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

} // namespace workbook_parts

const TWorkbookCell* TWorkbookSheet::Cell(int row, int col) const
{
    auto it = std::lower_bound(Cells.begin(), Cells.end(), std::pair(row, col),
                               [](const TWorkbookCell& c, const std::pair<int, int>& p) {
                                   return c.Row != p.first ? c.Row < p.first : c.Col < p.second;
                               });
    return it != Cells.end() && it->Row == row && it->Col == col ? &*it : nullptr;
}

QString TWorkbookSheet::Text(int row, int col) const
{
    const auto* cell = Cell(row, col);
    return cell ? cell->Text : QString();
}

static bool IsZipArchive(const QByteArray& bytes)
{
    // A local file header, or the end record of an empty archive.
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

TWorkbook ReadWorkbook(const QString& fileName, QChar decimalSep)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        workbook_parts::Fail(fileName, QStringLiteral("cannot open the file (%1)").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        workbook_parts::Fail(fileName, QStringLiteral("cannot read the file (%1)").arg(file.errorString()));
    if (IsZipArchive(bytes))
        return workbook_parts::ReadXlsx(bytes, decimalSep, fileName);
    return workbook_parts::ReadXlsFile(fileName, decimalSep, fileName);
}

TWorkbook ReadWorkbookBytes(const QByteArray& bytes, QChar decimalSep, const QString& nameForErrors)
{
    if (IsZipArchive(bytes))
        return workbook_parts::ReadXlsx(bytes, decimalSep, nameForErrors);
    QTemporaryFile temp;
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush())
        workbook_parts::Fail(nameForErrors, QStringLiteral("cannot stage the workbook for reading"));
    return workbook_parts::ReadXlsFile(temp.fileName(), decimalSep, nameForErrors);
}

bool TWorkbookFormat::operator<(const TWorkbookFormat& o) const
{
    return std::tie(Bold, FillIndex, FontIndex) < std::tie(o.Bold, o.FillIndex, o.FontIndex);
}

int WorkbookPaletteRgb(int index)
{
    // The spreadsheet's default palette, colour indexes 1 to 56.
    static constexpr std::array<int, 56> palette = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    return index >= 1 && index <= 56 ? palette[index - 1] : -1;
}

} // namespace platform
