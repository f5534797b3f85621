/*
 * Turns a workbook file, or bytes already in memory, into sheets of text cells, and holds the
 * helpers that readers and writer have in common. ReadWorkbook has ReadWorkbookFile check
 * signature and size, then ReadWorkbookBytes picks the .xlsx or .xls reader by the leading bytes;
 * refusals leave through Fail as exceptions. TSheetCells drops repeated places as cells arrive,
 * while TBookBudget adds up running totals and throws once one passes its limit. FinishSheet
 * establishes the sorted order that the binary search in TWorkbookSheet::Cell depends on, so it
 * has to run before any lookup.
 */
#include "platform/Workbook.h"
#include "platform/WorkbookParts.h"
#include "platform/AtomicFile.h"

#include <QFile>

#include <cerrno>
#include <new>
#include <utility>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <tuple>

namespace platform {

namespace workbook_parts {

QString NumberText(double value, QChar decimalSep)
{
    // Negative zero compares equal to 0 as well, so it loses its sign here instead of coming out
    // as "-0".
    if (value == 0)
        return QStringLiteral("0");
    // Shortest round-trip digits in scientific form, then laid out plainly for everyday sizes.
    std::array<char, 64> buf{};
    // Without a precision argument to_chars gives the fewest digits that read back as the same
    // double. That is at most 24 characters, so the buffer cannot run out and the error code needs
    // no test.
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
            // 0.001 has digits "1" and exponent -3: two zeros go between the point and the digits.
            out = "0." + std::string(-exponent - 1, '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            // 1200 has digits "12" and exponent 3: four places are needed before the point, so two
            // zeros are added.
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
    // The separator is swapped last, when the text holds at most one point, so the layout above
    // can work with '.' alone.
    text.replace(QLatin1Char('.'), decimalSep);
    return negative ? QLatin1Char('-') + text : text;
}

namespace {

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The "_xHHHH" of an escape at text[i], without its closing underscore; -1 when there is none.
int EscapeBody(QStringView text, qsizetype i)
{
    // Six units must remain, and the x must be lower case; the hex digits may be of either case.
    if (i + 6 > text.size() || text[i] != u'_' || text[i + 1] != u'x')
        return -1;
    int value = 0;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const int h = HexValue(text[k]);
        if (h < 0)
            return -1;
        value = value * 16 + h;
    }
    return value;
}

bool NeedsEscape(QStringView text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    // Tab and line feed survive in XML text as they are. A carriage return does not, since an XML
    // parser turns it into a line feed, so it is escaped with the other controls.
    if (u < 0x20)
        return u != u'\t' && u != u'\n';
    if (u == 0xFFFE || u == 0xFFFF)
        return true;
    // A high surrogate is fine only with a low one right after it, and a low one only with a high
    // one right before it, so both halves of a whole pair pass unescaped.
    if (QChar::isHighSurrogate(u))
        return i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode());
    if (QChar::isLowSurrogate(u))
        return i == 0 || !QChar::isHighSurrogate(text[i - 1].unicode());
    return false;
}

void AppendEscape(QString& out, char16_t u)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    out += QLatin1String("_x");
    for (int shift = 12; shift >= 0; shift -= 4)
        out += QLatin1Char(Digits[(u >> shift) & 15]);
    out += QLatin1Char('_');
}

} // namespace

QString DecodeXstring(QStringView stored)
{
    if (!stored.contains(QLatin1String("_x")))
        return stored.toString();
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const int value = EscapeBody(stored, i);
        // The closing underscore is checked here and not in EscapeBody, because the encoder asks
        // the same question of texts where that underscore is yet to be written.
        if (value >= 0 && i + 6 < stored.size() && stored[i + 6] == u'_') {
            out += QChar(char16_t(value));
            // With the loop's own step this skips all seven units. Decoded output is never scanned
            // again, so "_x005F_x0041_" becomes the literal "_x0041_" and not "A".
            i += 6;
        } else {
            out += stored[i];
        }
    }
    return out;
}

QString EncodeXstring(QStringView text)
{
    // Most texts hold nothing to escape: they go out as they are.
    if (std::none_of(text.begin(), text.end(), [](QChar c) {
            const char16_t u = c.unicode();
            // A coarse test that may catch too much, such as a tab or a whole surrogate pair; the
            // loop below then copies those unchanged.
            return u < 0x20 || u == u'_' || u >= 0xD800;
        }))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (NeedsEscape(text, i)) {
            AppendEscape(out, text[i].unicode());
            continue;
        }
        // A literal "_xHHHH" reads as an escape when what follows is stored starting with an
        // underscore: an underscore itself or a character written as its escape.
        if (EscapeBody(text, i) >= 0 && i + 6 < text.size() && (text[i + 6] == u'_' || NeedsEscape(text, i + 6))) {
            // Only the underscore is replaced; the "xHHHH" after it is copied by the following
            // passes. The second condition matters for "_x0041" followed by U+0001: stored plainly
            // as "_x0041_x0001_", it would decode to "A" and "x0001_".
            out += QLatin1String("_x005F_");
            continue;
        }
        out += text[i];
    }
    return out;
}

// Needs a stable sort: cells of one place must stay in the order they were stored, or the wrong
// one would count as the last.
void FinishSheet(TWorkbookSheet& sheet)
{
    auto& cells = sheet.Cells;
    const auto before = [](const TWorkbookCell& a, const TWorkbookCell& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
    };
    // Files store their cells in order, which is then kept as it stands.
    if (!std::is_sorted(cells.begin(), cells.end(), before))
        std::stable_sort(cells.begin(), cells.end(), before);
    // A place stored twice keeps its last cell, as a spreadsheet would show it.
    size_t kept = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (kept == 0 || cells[kept - 1].Row != cells[i].Row || cells[kept - 1].Col != cells[i].Col)
            ++kept;
        // Compacts in place. A repeat leaves kept unchanged and so overwrites the cell held for
        // that place; the test avoids moving a cell onto itself.
        if (kept - 1 != i)
            cells[kept - 1] = std::move(cells[i]);
    }
    cells.erase(cells.begin() + qsizetype(kept), cells.end());
    sheet.RowCount = sheet.ColCount = 0;
    for (const auto& c : cells) {
        // Empty cells stay in the list but do not widen the sheet.
        if (c.Kind == TWorkbookCell::Kind::Empty)
            continue;
        sheet.RowCount = std::max(sheet.RowCount, c.Row + 1);
        sheet.ColCount = std::max(sheet.ColCount, c.Col + 1);
    }
}

// Reaching the limit exactly is allowed. The callers add before they check, and the exception ends
// the read, so the total is not rolled back.
void TBookBudget::Check(qint64 used, qint64 limit, const char* what) const
{
    if (used > limit)
        Fail(Name, QStringLiteral("too large: more than %1 %2").arg(limit).arg(QLatin1String(what)));
}

void TBookBudget::AddCells(qint64 count)
{
    Check(Cells += count, Limits.Cells, "cells");
}

void TBookBudget::AddStrings(qint64 count)
{
    Check(Strings += count, Limits.Strings, "shared strings");
}

void TBookBudget::AddText(qint64 chars)
{
    Check(Text += chars, Limits.TextChars, "characters of text");
}

void TBookBudget::AddSheets(qint64 count)
{
    Check(Sheets += count, Limits.Sheets, "sheets");
}

// While Places is empty, comparing with the last cell is enough, as all held cells are in strictly
// rising order. The first cell that breaks the order builds the index, and every later one goes
// through it.
void TSheetCells::Keep(TWorkbookCell&& cell)
{
    if (Places.isEmpty()) {
        if (Cells.empty() || Cells.back().Row < cell.Row
            || (Cells.back().Row == cell.Row && Cells.back().Col < cell.Col)) {
            Cells.push_back(std::move(cell));
            return;
        }
        if (Cells.back().Row == cell.Row && Cells.back().Col == cell.Col) {
            Cells.back() = std::move(cell);
            return;
        }
        // Up to here every place was new and in order, so each is held once.
        Places.reserve(qsizetype(Cells.size()) + 1);
        for (size_t i = 0; i < Cells.size(); ++i)
            Places.insert(Key(Cells[i]), i);
    }
    const auto found = Places.constFind(Key(cell));
    if (found != Places.constEnd()) {
        Cells[*found] = std::move(cell);
        return;
    }
    // The size before the push is the new cell's position, and the key has to be taken before the
    // cell is moved away.
    Places.insert(Key(cell), Cells.size());
    Cells.push_back(std::move(cell));
}

// Leaves the object empty and back on its in-order path, ready for another sheet. The cells may be
// out of order if the index was used.
std::vector<TWorkbookCell> TSheetCells::Take()
{
    Places.clear();
    return std::exchange(Cells, {});
}

void ShowSameCells(const TWorkbookSheet& first, TWorkbookSheet& sheet, TBookBudget& budget)
{
    // Counted before the copy, so a book over its limit fails without the cells being duplicated.
    budget.AddCells(qint64(first.Cells.size()));
    sheet.Cells = first.Cells;
    sheet.RowCount = first.RowCount;
    sheet.ColCount = first.ColCount;
}

void Fail(const QString& name, const QString& what)
{
    throw EWorkbookError(QStringLiteral("%1: %2").arg(name, what));
}

QString CellName(int row, int col)
{
    QString letters;
    // Letters have no zero digit, hence the c - 1. Column 27 starts as 28: 27 % 26 gives "B", then
    // 27 / 26 leaves 1, which gives "A", so "AB".
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

} // namespace workbook_parts

const TWorkbookCell* TWorkbookSheet::Cell(int row, int col) const
{
    // Finds the first cell not before the place, which may be a later one, so row and column are
    // compared again below. The pointer returned lasts only until Cells changes.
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

static bool IsZipArchive(QByteArrayView bytes)
{
    // A local file header, or the end record of an empty archive.
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

static bool IsCompoundFile(QByteArrayView bytes)
{
    return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

TWorkbookFileRead ReadWorkbookFile(const QString& fileName, QByteArray* bytes, QString* why)
{
    // The first bytes and the size decide before the file is read whole: 2 GB of anything else
    // named .xls costs one small read.
    QByteArray head;
    // Eight bytes cover the longer of the two signatures tested below.
    if (!ReadFileHead(fileName, 8, &head, why))
        return TWorkbookFileRead::Unopened;
    if (!IsZipArchive(head) && !IsCompoundFile(head)) {
        *why = QStringLiteral("neither an .xlsx archive nor a readable .xls workbook");
        return TWorkbookFileRead::Refused;
    }
    int error = 0;
    if (!ReadRegularFile(fileName, bytes, why, MaxWorkbookFileBytes, &error)) {
        // EFBIG marks a file over the size limit, which is a refusal; other errors keep the reason
        // already in *why.
        if (error != EFBIG)
            return TWorkbookFileRead::Unopened;
        *why = QStringLiteral("too large: more than %1 bytes").arg(MaxWorkbookFileBytes);
        return TWorkbookFileRead::Refused;
    }
    return TWorkbookFileRead::Ok;
}

TWorkbook ReadWorkbook(const QString& fileName, QChar decimalSep, const TWorkbookLimits& limits)
{
    QByteArray bytes;
    QString why;
    // Fail does not return, so the first two cases cannot run on into the next.
    switch (ReadWorkbookFile(fileName, &bytes, &why)) {
    case TWorkbookFileRead::Unopened:
        workbook_parts::Fail(fileName, QStringLiteral("cannot open the file (%1)").arg(why));
    case TWorkbookFileRead::Refused:
        workbook_parts::Fail(fileName, why);
    case TWorkbookFileRead::Ok:
        break;
    }
    return ReadWorkbookBytes(bytes, decimalSep, fileName, limits);
}

TWorkbook ReadWorkbookBytes(const QByteArray& bytes, QChar decimalSep, const QString& nameForErrors,
                            const TWorkbookLimits& limits)
{
    // Only memory exhaustion is translated; an EWorkbookError from a reader passes through with
    // its own message.
    try {
        if (IsZipArchive(bytes))
            return workbook_parts::ReadXlsx(bytes, decimalSep, nameForErrors, limits);
        return workbook_parts::ReadXls(bytes, decimalSep, nameForErrors, limits);
    } catch (const std::bad_alloc&) {
        // Within the limits this does not happen on a machine with memory to spare; where it
        // does, the read fails like any refused book and the program goes on.
        workbook_parts::Fail(nameForErrors, QStringLiteral("too large: not enough memory"));
    }
}

bool TWorkbookFormat::operator<(const TWorkbookFormat& o) const
{
    // The writer keys its map of made formats by this order, so a new field must be added here
    // too, or formats differing only in it would share one entry.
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
    // Index 6 reads palette[5], 0xFFFF00. Black is 0, so callers must test for a negative result
    // and not for zero.
    return index >= 1 && index <= 56 ? palette[index - 1] : -1;
}

} // namespace platform
