#pragma once
// What a drive series gets in this program, one record per series: its caption, its status
// values (unit and scale of each, in the order the drive reports them), how the names of those
// values are composed from the settings object's texts, how the scope's status grid places
// them, and which tool windows the series offers. The rows are data (SeriesRecordTables.cpp).
// Callers look a series up by the number the drive reports; a series this program does not know
// has no record, and every caller treats that as "nothing to set up".
#include <span>

// How a raw status value is scaled for display.
enum class TValueScale {
    Hundredth,            // divided by 100, two decimals
    Tenth,                // divided by 10, one decimal
    Raw,                  // the register as it is
    TenthTwoDecimalsWhole // divided by 10, two decimals, shown without a fraction pattern
};

struct TStatusValue {
    const char* Unit;
    TValueScale Scale;
};

// How the names of a series' status values are made from the five standard names (frequency
// command, output frequency, output current, DC bus, output voltage) and the series' nine items.
enum class TChannelNaming {
    StandardThenItems, // the standard names, then the items in order
    ReservedBetween,   // three standard, three "Reserved", two standard, the first item
    ItemsBetween       // three standard, three items, two standard, the other six items
};

// How the scope's status grid (7 rows) places the names and units.
enum class TStatusGridLayout {
    TwoColumnPairs,      // values 0..6 in columns 0 and 2, values 7..13 in columns 4 and 6
    OneColumnSkipReserved // the named values in columns 0 and 2, the reserved ones left out
};

struct TSeriesRecord {
    int Series;                          // the number the drive reports
    const char* Captions[3];             // by brand variant 0, 1, 2; none given: as variant 0
    std::span<const TStatusValue> StatusValues;
    TChannelNaming Naming;
    TStatusGridLayout GridLayout;
    bool AutoTuning;                     // the auto-tuning window is offered
    bool PID;                            // the PID window is offered
};

// The record of a series; nullptr for a series this program does not know.
const TSeriesRecord* FindSeriesRecord(int series);
// Every record, in series order.
std::span<const TSeriesRecord> SeriesRecords();
