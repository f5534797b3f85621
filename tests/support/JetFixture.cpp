/*
 * Builds a small Jet 4 database image in memory and writes it to a file. JetDatabase is the core:
 * it puts a catalogue table ahead of the caller's tables, turns each row into bytes with JetRow,
 * and packs the rows of a table into one page with JetRowsPage. The image is the header page, the
 * page of page maps, then a definition page and a rows page for each table. Pages refer to each
 * other by number, and a number is just the position in the image, so the order in which pages are
 * appended must match the numbers computed for them. Content that breaks the one-page limits or
 * the column types ends in an exception.
 */
#include "JetFixture.h"

#include <QFile>
#include <QtEndian>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace jetfixture {

namespace {

constexpr int kJetPageSize = 4096;

// Page kinds, first byte of a page.
constexpr char kJetDataPage = 0x01;
constexpr char kJetTablePage = 0x02;

// Column type codes and column flags of a table definition.
constexpr quint8 kJetTypeLong = 0x04;
constexpr quint8 kJetTypeText = 0x0a;
constexpr quint8 kJetTypeOle = 0x0b;
constexpr quint8 kJetColumnFixed = 0x01;
constexpr quint8 kJetColumnNullable = 0x02;

// Where a table definition keeps its counts and the row pointers of its page maps.
constexpr int kJetDefRows = 16;
constexpr int kJetDefTableType = 40;
constexpr int kJetDefMaxCols = 41;
constexpr int kJetDefVarCols = 43;
constexpr int kJetDefCols = 45;
constexpr int kJetDefUsageMap = 55;
constexpr int kJetDefFreeMap = 59;
constexpr int kJetDefColumns = 63;
constexpr int kJetColumnEntrySize = 25;

// Data pages: owner, row count and the row offset table.
constexpr int kJetDataOwner = 4;
constexpr int kJetDataRowCount = 12;
constexpr int kJetDataRowOffsets = 14;

// The catalogue is always read from this page; the page maps live on the page before it.
constexpr quint32 kJetCataloguePage = 2;
constexpr quint32 kJetMapsPage = 1;

// Shared by JetDefinitionPage, which describes the column, and JetRow, which stores its values;
// both must see the same columns in the same order.
struct TJetColumnLayout {
    QString Name;
    quint8 Type;
    bool Fixed;
    // In bytes. For a fixed column it is also the step to the next fixed column's offset, so it
    // must be 4, the width JetRow writes.
    quint16 Size;
};

using TJetValues = std::vector<std::optional<QString>>;

void JetPut16(QByteArray& bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void JetPut32(QByteArray& bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Two bytes per UTF-16 unit, low byte first and without a terminator: "Id" becomes 49 00 64 00. A
// character outside the basic plane takes four bytes.
QByteArray JetUcs2(const QString& text)
{
    QByteArray out(text.size() * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        JetPut16(out, int(i * 2), text[i].unicode());
    return out;
}

// The header's settings (database key, password, code page) are stored RC4-encrypted under a
// fixed key; zero settings mean: pages not encrypted, no password.
void JetEncryptHeader(unsigned char* data, int length)
{
    const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xff;
        std::swap(s[i], s[j]);
    }
    // RC4 XORs the key stream into the data, so running it a second time would restore the plain
    // bytes.
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        data[n] ^= s[(s[i] + s[j]) & 0xff];
    }
}

QByteArray JetHeaderPage()
{
    QByteArray page(kJetPageSize, '\0');
    page[1] = 0x01;
    // The 15 characters fill bytes 4 to 18; byte 19 stays zero and ends the string just before the
    // version at 0x14.
    std::memcpy(page.data() + 4, "Standard Jet DB", 15);
    JetPut32(page, 0x14, 1); // Jet 4
    JetEncryptHeader(reinterpret_cast<unsigned char*>(page.data()) + 0x18, 128);
    return page;
}

// Rows are stored from the page's end downwards; the offset table grows from the top.
QByteArray JetRowsPage(quint32 owner, const std::vector<QByteArray>& rows)
{
    QByteArray page(kJetPageSize, '\0');
    page[0] = kJetDataPage;
    page[1] = 0x01;
    JetPut32(page, kJetDataOwner, owner);
    JetPut16(page, kJetDataRowCount, quint16(rows.size()));
    // First byte after the offset table. A row that would start below it is refused before it is
    // copied, so rows cannot overwrite the offsets.
    const int tableEnd = kJetDataRowOffsets + 2 * int(rows.size());
    int end = kJetPageSize;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int start = end - int(rows[i].size());
        if (start < tableEnd)
            throw std::length_error("jetfixture: the rows do not fit one page");
        std::memcpy(page.data() + start, rows[i].constData(), size_t(rows[i].size()));
        JetPut16(page, kJetDataRowOffsets + 2 * int(i), quint16(start));
        end = start;
    }
    // The gap between the offset table and the lowest row; for a table without rows it is 4096 -
    // 14 = 4082.
    JetPut16(page, 2, quint16(end - tableEnd)); // free space
    return page;
}

// A row: column count, the fixed columns, the variable columns, their offsets from last to
// first, their count, and the null mask (a set bit is a value).
QByteArray JetRow(const std::vector<TJetColumnLayout>& columns, const TJetValues& values)
{
    QByteArray fixed;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].Fixed)
            continue;
        // Stays true for a null, which is stored as 0 and told apart by the null mask. It still
        // takes its four bytes, so the fixed columns after it keep their offsets. An empty text is
        // no number and throws.
        bool ok = true;
        const qint32 number = values[i] ? values[i]->toInt(&ok) : 0;
        if (!ok)
            throw std::invalid_argument("jetfixture: a long column's text is no number");
        QByteArray field(4, '\0');
        JetPut32(field, 0, quint32(number));
        fixed += field;
    }
    const int varBase = 2 + int(fixed.size());
    QByteArray var;
    std::vector<quint16> starts;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].Fixed)
            continue;
        // A null column gets a start too, equal to the next one's: null and empty text both take
        // no bytes and differ only in the null mask.
        starts.push_back(quint16(varBase + var.size()));
        if (values[i])
            var += JetUcs2(*values[i]);
    }
    const size_t varCount = starts.size();
    // One more entry marks the end of the last variable column. With one long column and the text
    // "AB", varBase is 6 and starts is {6, 10}; the row then holds 10, 6 and the count 1.
    starts.push_back(quint16(varBase + var.size()));

    QByteArray row(2, '\0');
    JetPut16(row, 0, quint16(columns.size()));
    row += fixed;
    row += var;
    if (varCount > 0) {
        QByteArray offsets(int(2 * starts.size()) + 2, '\0');
        for (size_t k = 0; k < starts.size(); ++k)
            JetPut16(offsets, int(2 * (starts.size() - 1 - k)), starts[k]);
        JetPut16(offsets, int(2 * starts.size()), quint16(varCount));
        row += offsets;
    }
    // One bit per column, rounded up to whole bytes: 5 columns take one byte, 9 take two. A
    // catalogue row, whose LvProp is null, gets 0x0f.
    QByteArray nulls(int((columns.size() + 7) / 8), '\0');
    for (size_t i = 0; i < columns.size(); ++i)
        if (values[i])
            nulls[int(i / 8)] = char(nulls[int(i / 8)] | (1 << (i % 8)));
    return row + nulls;
}

// The row takes the low 8 bits and so must stay below 256; page 1, row 3 gives 0x103.
quint32 JetRowPointer(quint32 page, int row)
{
    return (page << 8) | quint32(row);
}

QByteArray JetDefinitionPage(const std::vector<TJetColumnLayout>& columns, size_t rowCount, bool system,
                             int mapsRow)
{
    QByteArray page(kJetPageSize, '\0');
    page[0] = kJetTablePage;
    page[1] = 0x01;
    page[2] = 'V';
    page[3] = 'C';
    JetPut32(page, kJetDefRows, quint32(rowCount));
    page[kJetDefTableType] = system ? 0x53 : 0x4e;
    int varCount = 0;
    for (const auto& c : columns)
        varCount += c.Fixed ? 0 : 1;
    JetPut16(page, kJetDefMaxCols, quint16(columns.size()));
    JetPut16(page, kJetDefVarCols, quint16(varCount));
    JetPut16(page, kJetDefCols, quint16(columns.size()));
    JetPut32(page, kJetDefUsageMap, JetRowPointer(kJetMapsPage, mapsRow));
    JetPut32(page, kJetDefFreeMap, JetRowPointer(kJetMapsPage, mapsRow + 1));

    int at = kJetDefColumns;
    // Both count in column order, as JetRow lays the values out. In the catalogue, Id, Type and
    // Flags get the fixed offsets 0, 4 and 8, while Name and LvProp get the variable indexes 0 and
    // 1.
    int varIndex = 0, fixedOffset = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto& c = columns[i];
        page[at] = char(c.Type);
        JetPut16(page, at + 5, quint16(i));
        JetPut16(page, at + 7, quint16(c.Fixed ? 0 : varIndex++));
        JetPut16(page, at + 9, quint16(i));
        page[at + 15] = char(kJetColumnNullable | (c.Fixed ? kJetColumnFixed : 0));
        JetPut16(page, at + 21, quint16(c.Fixed ? fixedOffset : 0));
        JetPut16(page, at + 23, c.Size);
        if (c.Fixed)
            fixedOffset += c.Size;
        at += kJetColumnEntrySize;
    }
    // The names follow after the last column entry, in the same order, each behind its length in
    // bytes, not characters.
    for (const auto& c : columns) {
        const QByteArray name = JetUcs2(c.Name);
        JetPut16(page, at, quint16(name.size()));
        std::memcpy(page.data() + at + 2, name.constData(), size_t(name.size()));
        at += 2 + int(name.size());
    }
    if (at > kJetPageSize)
        throw std::length_error("jetfixture: the table definition does not fit one page");
    JetPut32(page, 8, quint32(at)); // length of the definition
    return page;
}

// A usage map of the kind that carries its bitmap inline: first page, then one bit per page.
QByteArray JetPageMap(quint32 firstPage, bool used)
{
    QByteArray map(6, '\0');
    JetPut32(map, 1, firstPage);
    // The lowest bit stands for firstPage itself, so a map names either that single page or none.
    map[5] = used ? 0x01 : 0x00;
    return map;
}

// Each row must hold one value per column, null or not, because JetRow indexes the values by
// column.
struct TJetLaidOutTable {
    QString Name;
    std::vector<TJetColumnLayout> Columns;
    std::vector<TJetValues> Rows;
    bool System;
};

} // namespace

// Throws std::invalid_argument for a row that is too long or a long column's text that is no
// number, and std::length_error when rows do not fit their page.
QByteArray JetDatabase(const std::vector<TJetTable>& tables)
{
    // Table k (the catalogue first) has its definition on page 2 + 2k and its rows on the page
    // after it.
    auto definitionPage = [](size_t k) { return quint32(kJetCataloguePage + 2 * k); };

    std::vector<TJetLaidOutTable> all;
    TJetLaidOutTable catalogue{"MSysObjects",
                               {{"Id", kJetTypeLong, true, 4},
                                {"Name", kJetTypeText, false, 510},
                                {"Type", kJetTypeLong, true, 4},
                                {"Flags", kJetTypeLong, true, 4},
                                {"LvProp", kJetTypeOle, false, 0}},
                               {},
                               true};
    // The Id is the page of the table's definition, t + 1 because the catalogue itself is table 0:
    // the first caller's table is on page 4. It is passed as text, which JetRow parses back into a
    // number.
    for (size_t t = 0; t < tables.size(); ++t)
        catalogue.Rows.push_back({QString::number(definitionPage(t + 1)), tables[t].Name, QString("1"),
                                  QString("0"), std::nullopt});
    all.push_back(std::move(catalogue));
    for (const auto& table : tables) {
        TJetLaidOutTable laid{table.Name, {}, {}, false};
        for (const auto& c : table.Columns)
            laid.Columns.push_back(c.Type == TJetType::Long ? TJetColumnLayout{c.Name, kJetTypeLong, true, 4}
                                                           : TJetColumnLayout{c.Name, kJetTypeText, false, 510});
        for (const auto& row : table.Rows) {
            if (row.size() > table.Columns.size())
                throw std::invalid_argument("jetfixture: a row has more values than the table has columns");
            TJetValues values = row;
            // A short row is filled up with nulls.
            values.resize(table.Columns.size());
            laid.Rows.push_back(std::move(values));
        }
        all.push_back(std::move(laid));
    }

    std::vector<QByteArray> maps;
    QByteArray pages;
    for (size_t k = 0; k < all.size(); ++k) {
        const quint32 dataPage = definitionPage(k) + 1;
        // Two maps per table, used pages first and then pages with free space, so table k owns
        // rows 2k and 2k + 1 of the maps page. JetDefinitionPage relies on this order.
        maps.push_back(JetPageMap(dataPage, true));
        maps.push_back(JetPageMap(dataPage, false));
        std::vector<QByteArray> rows;
        for (const auto& values : all[k].Rows)
            rows.push_back(JetRow(all[k].Columns, values));
        pages += JetDefinitionPage(all[k].Columns, rows.size(), all[k].System, int(2 * k));
        pages += JetRowsPage(definitionPage(k), rows);
    }
    // Header is page 0 and the maps page 1, which puts the first definition on page 2, as
    // kJetCataloguePage expects.
    return JetHeaderPage() + JetRowsPage(0, maps) + pages;
}

bool WriteJetDatabase(const QString& fileName, const std::vector<TJetTable>& tables)
{
    // Built before the file is opened, so an exception leaves an existing file as it was. False
    // means that the file could not be opened or took fewer bytes.
    const QByteArray bytes = JetDatabase(tables);
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace jetfixture
