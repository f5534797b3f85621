#pragma once
// What the per-series set-up after identification writes: the status value description of each
// series, the names of its status values, and the series caption.
#include "app/link/LinkRecords.h"
#include <QString>
#include <QList>
#include <QStringList>
#include <array>

// Writes ValueCount and the Divisors, Decimals, Formats and Units of values 0..ValueCount-1 for
// the series; entries past the count are left as they are. False (nothing written) for a
// series without a description.
bool ApplyStatusDescription(ADDRESSINFO& info, int series);
int StatusValueCount(int series); // 0 for a series without a description

// The names of the series' status values in value order, from the five standard names and the
// series' nine item texts.
QStringList StatusValueNames(int series, const std::array<QString, 5>& standard,
                             const std::array<QString, 9>& items);

// The caption of DriveUiLabel: "Harrow" ... "Corvan"; series 6 by brand variant ("Rook",
// "Ostrel series", "Fenwick series"); "Stray-?" for any other series.
QString SeriesCaption(int series, int brandVariant);

// One cell of the scope's status grid written by the set-up.
struct TGridCell {
    int Col;
    int Row;
    QString Text;
};

// The names and units of the scope's status grid (7 columns, rows 1..7): series 6 in one
// column with its three reserved values skipped, every other series values 0..6 in columns 0
// and 2 and values 7..13 in columns 4 and 6. `names` are the value names of the series (slots
// past its count empty), `units` the Units of the record.
QList<TGridCell> ScopeGridCells(int series, const QStringList& names,
                                const std::array<QString, 16>& units);
