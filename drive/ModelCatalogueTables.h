#pragma once
// The catalogue as data: rows of texts per series, with "." as the decimal point.
#include <span>

struct TCatalogueRow {
    int Code;
    const char* Voltage;
    const char* Current;
    const char* Power;
    bool LiteralCurrent = false; // the current's "." is not a decimal point
};
using TCatalogueSpan = std::span<const TCatalogueRow>;

struct TCatalogueSeries {
    int Series;
    int Entries;
    int CopyFrom;       // -1, or the series whose texts at codes CopyFirst..CopyLast come first
    int CopyFirst;
    int CopyLast;
    TCatalogueSpan Rows; // written after the copy
};
using TCatalogueSpanOfSeries = std::span<const TCatalogueSeries>;

extern const TCatalogueSpanOfSeries CatalogueSeriesTable;
