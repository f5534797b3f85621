#pragma once
// What the per-series set-up after identification writes: the status value description of each
// series, the names of its status values, and the series caption.
#include "app/link/LinkRecords.h"
#include <QString>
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
