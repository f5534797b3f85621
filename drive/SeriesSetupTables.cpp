/*
 * Keeps the unit and scale of each series' status values in constant tables and derives the value
 * count and the link's decoding fields from them. Description picks the table by series number;
 * names, captions and the grid layout are chosen in branches of their own. Entry i of a table,
 * name i and the grid's value i all mean the same status value, so adding or moving a value means
 * changing these places together. Nothing is kept between calls, so their order does not matter.
 */
#include "drive/SeriesSetup.h"
#include <span>

namespace {

// A scale stands for a set of divisor, decimals and format, which ApplyStatusDescription spells
// out; a new one needs a case there, or its values are treated as Raw.
enum class Scale { Hundredth, Tenth, Raw, TenthTwoDecimalsWhole };

struct ValueDef {
    const char* unit;
    Scale scale;
};

using S = Scale;
// In these tables an entry's index is the value's number and the table's length is the series'
// value count. Fourteen entries is the limit: five standard names and nine items are all
// StatusValueNames can draw on, and the grid ends at value 13.
constexpr ValueDef Harrow[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Tenth}, {"V", S::Tenth},
    {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth}, {"", S::Hundredth}, {"", S::Raw},
    {"", S::Tenth}, {"Hz", S::Hundredth}, {"Hz", S::Hundredth}};
// The current has two decimals here and value 3 is unscaled, unlike in Harrow, so entries cannot
// be copied between series by their unit.
constexpr ValueDef Wicket[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Hundredth}, {"V", S::Raw},
    {"V", S::Hundredth}, {"", S::Raw}, {"", S::Raw}, {"Sec", S::Raw},
    {"", S::TenthTwoDecimalsWhole}};
constexpr ValueDef Quill[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Tenth}, {"V", S::Tenth},
    {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth}, {"N-M", S::Tenth}, {"RPM", S::Raw},
    {"", S::Raw}, {"", S::Raw}, {"KW", S::Hundredth}};
constexpr ValueDef Tansy[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Raw}, {"V", S::Raw},
    {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Raw}};
constexpr ValueDef Corvel[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Hundredth}, {"Vdc", S::Tenth},
    {"Vac", S::Tenth}, {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth},
    {"N-M", S::Tenth}, {"RPM", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"kW", S::Hundredth}};
constexpr ValueDef Pennon[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Tenth}, {"V", S::Tenth},
    {"", S::Hundredth}, {"", S::Hundredth}, {"", S::Tenth}, {"%", S::Hundredth},
    {"", S::Hundredth}, {"", S::Raw}, {"", S::Raw}};
// Entries 3 to 5 are the values named "Reserved". The voltages therefore stand at 6 and 7, where
// StatusValueNames puts standard[3] and standard[4]; moving an entry would break that match.
constexpr ValueDef Rook[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"", S::Raw}, {"", S::Raw},
    {"", S::Raw}, {"V", S::Tenth}, {"V", S::Tenth}, {"", S::Tenth}};
// The voltages stand at 6 and 7 as in Rook, but entries 3 to 5 are real values, named by items[0]
// to items[2].
constexpr ValueDef Rooklet[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"", S::Raw},
    {"", S::Hundredth}, {"", S::Raw}, {"V", S::Tenth}, {"V", S::Tenth}, {"", S::Tenth},
    {"", S::Raw}, {"V", S::Tenth}, {"mA", S::Tenth}, {"", S::Raw}, {"kw", S::Hundredth}};
// Entry for entry the same as Corvel, but a separate table: a change to one does not reach the
// other.
constexpr ValueDef Corvan[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Hundredth}, {"Vdc", S::Tenth},
    {"Vac", S::Tenth}, {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth},
    {"N-M", S::Tenth}, {"RPM", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"kW", S::Hundredth}};

// The tables have static storage, so the returned span stays valid after the call. Number 7 has no
// table and, like any other unlisted number, gives an empty span.
std::span<const ValueDef> Description(int series)
{
    switch (series) {
    case 0: return Harrow;
    case 1: return Wicket;
    case 2: return Quill;
    case 3: return Tansy;
    case 4: return Corvel;
    case 5: return Pennon;
    case 6: return Rook;
    case 8: return Rooklet;
    case 9: return Corvan;
    default: return {};
    }
}

} // namespace

int StatusValueCount(int series)
{
    return int(Description(series).size());
}

bool ApplyStatusDescription(ADDRESSINFO& info, int series)
{
    const auto values = Description(series);
    // Tested before the first write, so info is untouched when the result is false.
    if (values.empty())
        return false;
    info.ValueCount = quint8(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // A Tenth value ends up with divisor 10, one decimal and "##0.0"; a Raw value keeps
        // divisor 0, not 1.
        quint8 divisor = 0, decimals = 0;
        QString format = QStringLiteral("##0");
        switch (values[i].scale) {
        case Scale::Hundredth: divisor = 100; decimals = 2; format = QStringLiteral("##0.00"); break;
        case Scale::Tenth: divisor = 10; decimals = 1; format = QStringLiteral("##0.0"); break;
        case Scale::Raw: break;
        case Scale::TenthTwoDecimalsWhole: divisor = 10; decimals = 2; break;
        }
        info.Divisors[i] = divisor;
        info.Decimals[i] = decimals;
        info.Formats[i] = format;
        // Units pass through as the tables spell them, so "KW", "kW" and "kw" stay different
        // texts.
        info.Units[i] = QString::fromLatin1(values[i].unit);
    }
    return true;
}

QStringList StatusValueNames(int series, const std::array<QString, 5>& standard,
                             const std::array<QString, 9>& items)
{
    const int count = StatusValueCount(series);
    QStringList names;
    // This list and the next are written out and do not use count, so they must be kept as long as
    // their tables: nine names here, fourteen below.
    if (series == dsRook) {
        const QString reserved = QStringLiteral("Reserved");
        return {standard[0], standard[1], standard[2], reserved, reserved, reserved,
                standard[3], standard[4], items[0]};
    }
    if (series == dsRooklet) {
        return {standard[0], standard[1], standard[2], items[0], items[1], items[2],
                standard[3], standard[4], items[3], items[4], items[5], items[6], items[7],
                items[8]};
    }
    // Pennon's 12 values take the five standard names and items[0] to items[6]. A series without a
    // table has count 0 and gets an empty list.
    for (int i = 0; i < count; ++i)
        names << (i < 5 ? standard[i] : items[i - 5]);
    return names;
}

QString SeriesCaption(int series, int brandVariant)
{
    switch (series) {
    case 0: return QStringLiteral("Harrow");
    case 1: return QStringLiteral("Wicket");
    case 2: return QStringLiteral("Quill");
    case 3: return QStringLiteral("Tansy");
    case 4: return QStringLiteral("Corvel");
    case 5: return QStringLiteral("Pennon");
    // The only series that looks at brandVariant; any value but 1 or 2, negative ones included,
    // gives "Rook".
    case 6:
        if (brandVariant == 1)
            return QStringLiteral("Ostrel series");
        if (brandVariant == 2)
            return QStringLiteral("Fenwick series");
        return QStringLiteral("Rook");
    case 8: return QStringLiteral("Rooklet");
    case 9: return QStringLiteral("Corvan");
    default: return QStringLiteral("Stray-?");
    }
}

QList<TGridCell> ScopeGridCells(int series, const QStringList& names,
                                const std::array<QString, 16>& units)
{
    QList<TGridCell> cells;
    // The names may be fewer than the grid's places, so they are checked; units has 16 entries and
    // the highest index used is 13.
    const auto name = [&](int i) { return i < names.size() ? names[i] : QString(); };
    if (series == dsRook) {
        // Leaves out the reserved values 3 to 5, so row 4 shows value 6 with its unit "V".
        const int values[] = {0, 1, 2, 6, 7, 8};
        for (int row = 1; row <= 6; ++row) {
            cells.append({0, row, name(values[row - 1])});
            cells.append({2, row, units[values[row - 1]]});
        }
        return cells;
    }
    // The right half runs seven values ahead of the left: row 3 shows value 2 in columns 0 and 2,
    // and value 9 in columns 4 and 6.
    for (int row = 1; row <= 7; ++row) {
        cells.append({0, row, name(row - 1)});
        cells.append({4, row, name(row + 6)});
        cells.append({2, row, units[row - 1]});
        cells.append({6, row, units[row + 6]});
    }
    return cells;
}
