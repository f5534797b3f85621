#pragma once
// What the per-series set-up after identification writes, computed from the series records
// (SeriesRecord.h): the status value description the link decodes with, the names of the status
// values, the series caption and the cells of the scope's status grid. Plain functions of the
// series number and the settings object's texts; a series without a record gets nothing.
#include "app/texts/LanguageFile.h"
#include "drive/SeriesRecord.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// How the link scales and labels each status value of a series.
struct TStatusDescription {
    int ValueCount = 0;
    std::array<quint8, 16> Divisors {};
    std::array<quint8, 16> Decimals {};
    std::array<QString, 16> Formats;
    std::array<QString, 16> Units;
};

// The description of a series; nothing for a series without a record.
std::optional<TStatusDescription> StatusDescription(int series);
int StatusValueCount(int series); // 0 for a series without a description

// Writes ValueCount and the Divisors, Decimals, Formats and Units of values 0..ValueCount-1 into
// the link's status record; entries past the count are left as they are. False (nothing
// written) for a series without a description. Written over the record's fields by name, so
// this layer needs nothing from the link.
template <class StatusRecord>
bool ApplyStatusDescription(StatusRecord& info, int series)
{
    const std::optional<TStatusDescription> description = StatusDescription(series);
    if (!description)
        return false;
    info.ValueCount = quint8(description->ValueCount);
    for (int i = 0; i < description->ValueCount; ++i) {
        info.Divisors[i] = description->Divisors[i];
        info.Decimals[i] = description->Decimals[i];
        info.Formats[i] = description->Formats[i];
        info.Units[i] = description->Units[i];
    }
    return true;
}

// The texts a series' value names are made from: the five standard names and the nine items.
struct TSeriesTexts {
    std::array<QString, 5> Standard;
    std::array<QString, 9> Items;
};

// The five standard names and a series' nine items as a language's tables hold them (empty items
// for a series slot past the tables).
TSeriesTexts SeriesTextsOf(const LANGUAGETABLES& language, int series);

// The items of the channel lists before any drive is identified: the design's nine English
// names ("Frequency command", "Output Freuency", ...: the five standard values and the first four
// values of the Wicket series), each as the language names that value where it names it
// otherwise than the built-in English, so that the lists speak the language shown and stay the
// design's own in English.
QStringList DesignChannelNames(const LANGUAGETABLES& language);

// The names of the series' status values in value order, from the five standard names and the
// series' nine item texts.
QStringList StatusValueNames(int series, const std::array<QString, 5>& standard,
                             const std::array<QString, 9>& items);

// The names the scope's status grid shows: a series named "standard then items" shows every
// item slot as it stands past its own values; the others show their value names.
QStringList StatusGridNames(const TSeriesRecord& record, const TSeriesTexts& texts);

// The caption of DriveUiLabel: "Harrow" ... "Corvan"; series 6 by brand variant ("Rook",
// "Ostrel series", "Fenwick series"); "Stray-?" for any other series.
QString SeriesCaption(int series, int brandVariant);
// The series whose caption (for the brand variant) the text is, or -1: what a file that stored
// only the caption was made for.
int SeriesOfCaption(const QString& caption, int brandVariant);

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
