#pragma once
// The fixed status layouts of the advanced tool's page A, one per entry of the series list, as
// data: how many status registers each series shows from 2100h, the default command that reads
// them, their units and decimals, and where the row names come from. The status page builds its
// table from these rows only; nothing here touches a widget, so the tables are tested as data.
#include <QString>
#include <QStringList>
#include <array>

struct LANGUAGETABLES;

struct TSeriesMonitorLayout {
    int DataRows;               // rows below the header
    const char* DefaultCommand; // the status read the polling sends
    const char* Units[16];      // per data row from row 1; nullptr: empty
    const char* Decimals;       // one digit per data row
    int SeriesSlot;             // the drive series whose SeriesMonitorItems name rows 8..
    bool RookNames;             // rows 6..11 carry the Rook series' own names
};

// Layout index 0..8: Harrow, Wicket, Quill, Tansy, Corvel, Pennon, Rook, Rooklet, Corvan.
constexpr int kFixedLayoutCount = 9;
// The index of the user's own table ("Others").
constexpr int kOthersLayout = 9;
const std::array<TSeriesMonitorLayout, kFixedLayoutCount>& SeriesMonitorLayout();

// The layout index of a series-list entry: the item index, plus 4 for the distributors' builds.
// Their "Others" entry is the user table (its text decides, as every other handler tests it).
int LayoutIndexOf(int itemIndex, const QString& itemText, int brandVariant);

// The names of the data rows of a fixed layout in the current language: rows 1-2 and 3-7 from
// the trend window's labels 6, 7 and 13-17, rows 8.. from the series' monitor items, and the
// Rook overwrite of rows 6-11.
QStringList SeriesMonitorNames(int layout, const LANGUAGETABLES& texts);
