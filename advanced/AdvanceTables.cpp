// The series layouts of the status page as a table, and the names of their rows.
#include "advanced/AdvanceTables.h"

#include "app/texts/LanguageFile.h"

namespace {

// Slots of SeriesMonitorItems (nine names per drive series).
constexpr int kRookletSlot = 8;
// The slot is not the layout index: layout 7 uses slot 8 and layout 8 uses slot 9, so SeriesSlot
// is stored per row.
constexpr int kCorvanSlot = 9;

#define HZ "Hz"
// The position in this array is the layout index, so entries must keep their order. Decimals needs
// one digit per data row, 11 for an 11-row layout; units left out at the end become nullptr.
const std::array<TSeriesMonitorLayout, kFixedLayoutCount> kLayouts {{
    {16, "FF0321000010",
     {nullptr, nullptr, HZ, HZ, "A", "V", "V", nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, HZ, HZ},
     "0022111000120122", 0, false},
    {11, "FF032100000B", {nullptr, nullptr, HZ, HZ, "A", "V", "V"}, "00222020002", 1, false},
    {16, "FF0321000010",
     {nullptr, nullptr, HZ, HZ, "A", "V", "V", nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, nullptr, "KW"},
     "0022111000110002", 2, false},
    {11, "FF032100000B", {nullptr, nullptr, HZ, HZ, "A", "V", "V"}, "00221000000", 3, false},
    {16, "FF0321000010",
     {nullptr, nullptr, HZ, HZ, "A", "V", "V", nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, nullptr, "KW"},
     "0022211000110002", 4, false},
    {14, "FF032100000E", {nullptr, nullptr, HZ, HZ, "A", "V", "V"}, "00221112212200", 5, false},
    {11, "FF032100000B",
     {nullptr, nullptr, HZ, HZ, "A", nullptr, nullptr, nullptr, "V", "V"}, "00221000111", 6,
     true},
    // The Rooklet's default command reads 14 registers of its 16 rows, as the drive answers.
    {16, "FF032100000E",
     {nullptr, nullptr, HZ, HZ, "A", nullptr, nullptr, nullptr, "V", "V", nullptr, nullptr, "V",
      "mA", nullptr, "kW"},
     "0022102011101102", kRookletSlot, false},
    {16, "FF0321000010",
     {nullptr, nullptr, HZ, HZ, "A", "V", "V", nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, nullptr, "KW"},
     "0022211000110002", kCorvanSlot, false},
}};
#undef HZ

const char* const kRookRows6To11[] = {"Reserved", "Reserved", "Reserved", "DC-BUS Voltage U",
                                      "Output Voltage E", "Display temperature of IGBT"};

} // namespace

const std::array<TSeriesMonitorLayout, kFixedLayoutCount>& SeriesMonitorLayout()
{
    return kLayouts;
}

int LayoutIndexOf(int itemIndex, const QString& itemText, int brandVariant)
{
    // A negative index means no entry is selected, and this is tested before the text so that it
    // can never turn into a layout.
    if (itemIndex < 0)
        return -1;
    // The text is tested before the offset, otherwise "Others" in variants 1 and 2 would become
    // its item index plus 4.
    if (itemText == QLatin1String("Others"))
        return kOthersLayout;
    // In variants 1 and 2 item 0 is layout 4 and item 4 is layout 8. There is no upper bound here;
    // SeriesMonitorNames answers an index outside the table with an empty list.
    return brandVariant == 1 || brandVariant == 2 ? itemIndex + 4 : itemIndex;
}

QStringList SeriesMonitorNames(int layout, const LANGUAGETABLES& texts)
{
    QStringList names;
    if (layout < 0 || layout >= kFixedLayoutCount)
        return names;
    const TSeriesMonitorLayout& l = kLayouts[size_t(layout)];
    const QString* labels = texts.TrendText.Label;
    // These seven labels become list entries 0 to 6, which are table rows 1 to 7.
    for (int label : {6, 7, 13, 14, 15, 16, 17})
        names << labels[label];
    // The list's own size ends the loop: 11 data rows take 4 item names and 16 take all 9 of the
    // slot. More than 16 rows would run into the next slot's names.
    for (int k = 0; names.size() < l.DataRows; ++k)
        names << texts.SeriesMonitorItems[l.SeriesSlot * 9 + k];
    // Row r sits at list index r - 1, so row 6 replaces entry 5. This must run after the list is
    // filled, and it needs a layout of at least 11 rows.
    if (l.RookNames)
        for (int r = 6; r <= 11; ++r)
            names[r - 1] = QString::fromLatin1(kRookRows6To11[r - 6]);
    return names;
}
