/*
 * Turns a series' record and a language's texts into what the set-up shows and decodes with:
 * scales and units, value names, a caption and the cells of the status grid. The functions keep no
 * state between calls, and those given a series number look its record up afresh. Position ties
 * their results together: entry i of the units, of the value names and of the grid's numbering all
 * mean status value i, so a change of order in one has to be made in the others.
 */
#include "drive/SeriesSetup.h"

#include "app/texts/EnglishTexts.h"

#include <span>

namespace {

// Views the values without copying them. A series without a record gives the same empty span as a
// record with no values, so callers need only test for emptiness.
std::span<const TStatusValue> Description(int series)
{
    const TSeriesRecord* record = FindSeriesRecord(series);
    return record ? record->StatusValues : std::span<const TStatusValue>();
}

} // namespace

int StatusValueCount(int series)
{
    return int(Description(series).size());
}

std::optional<TStatusDescription> StatusDescription(int series)
{
    const auto values = Description(series);
    if (values.empty())
        return std::nullopt;
    // The description's arrays hold 16 entries and the loop below does not check its index, so a
    // record may have at most 16 values.
    TStatusDescription info;
    info.ValueCount = int(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // A Raw value keeps these defaults: divisor 0 (not 1), no decimals and the whole-number
        // format.
        quint8 divisor = 0, decimals = 0;
        QString format = QStringLiteral("##0");
        switch (values[i].Scale) {
        case TValueScale::Hundredth:
            divisor = 100;
            decimals = 2;
            format = QStringLiteral("##0.00");
            break;
        case TValueScale::Tenth:
            divisor = 10;
            decimals = 1;
            format = QStringLiteral("##0.0");
            break;
        case TValueScale::Raw: break;
        // Keeps the default whole-number format although it sets two decimals, so here Decimals
        // and Formats cannot be derived from each other as in the cases above.
        case TValueScale::TenthTwoDecimalsWhole:
            divisor = 10;
            decimals = 2;
            break;
        }
        info.Divisors[i] = divisor;
        info.Decimals[i] = decimals;
        info.Formats[i] = format;
        info.Units[i] = QString::fromLatin1(values[i].Unit);
    }
    return info;
}

TSeriesTexts SeriesTextsOf(const LANGUAGETABLES& language, int series)
{
    TSeriesTexts texts;
    for (int i = 0; i < 5; ++i)
        texts.Standard[size_t(i)] = language.TrendText.Label[13 + i];
    // Each series has nine consecutive items: series 1 reads 9 to 17, series 11 reads 99 to 107.
    // Series 12 would start at 108, so the loop ends at once and its items stay empty. A negative
    // series is stopped before an index is formed.
    for (int k = 0; k < 9 && series >= 0 && 9 * series + k < 108; ++k)
        texts.Items[size_t(k)] = language.SeriesMonitorItems[9 * series + k];
    return texts;
}

QStringList DesignChannelNames(const LANGUAGETABLES& language)
{
    static const char* const kDesign[] = {
        "Frequency command", "Output Freuency", "Output Current A", "DC-BUS Voltage U",
        "Output Voltage E", "Step number of Multi-Step Speed Operation",
        "Step number of PLC operation", "Time of PLC operation", "Counter value"};
    constexpr int kWicket = 1; // the series whose first four values the design lists
    const auto entries = [](const TSeriesTexts& t) {
        QStringList names(t.Standard.begin(), t.Standard.end());
        // Five standard names and four items make nine entries, in step with kDesign and the loop
        // below.
        names << QStringList(t.Items.begin(), t.Items.begin() + 4);
        return names;
    };
    const QStringList english = entries(SeriesTextsOf(EnglishDesignTexts(), kWicket));
    const QStringList named = entries(SeriesTextsOf(language, kWicket));
    QStringList names;
    for (int i = 0; i < 9; ++i) {
        // The text is compared with the built-in English, not with kDesign: a name equal to the
        // English one, or empty, gives the kDesign wording even where the two are spelled
        // differently.
        const bool otherwise = !named[i].isEmpty() && named[i] != english[i];
        names << (otherwise ? named[i] : QString::fromLatin1(kDesign[i]));
    }
    return names;
}

QStringList StatusValueNames(int series, const std::array<QString, 5>& standard,
                             const std::array<QString, 9>& items)
{
    const TSeriesRecord* record = FindSeriesRecord(series);
    if (!record)
        return {};
    switch (record->Naming) {
    // Values 3 to 5 are placeholders, so standard[3] names value 6 and items[0] names value 8.
    case TChannelNaming::ReservedBetween: {
        const QString reserved = QStringLiteral("Reserved");
        return {standard[0], standard[1], standard[2], reserved, reserved, reserved,
                standard[3], standard[4], items[0]};
    }
    // Three items come before the last two standard names, so standard[3] again names value 6 and
    // items[3] names value 8.
    case TChannelNaming::ItemsBetween:
        return {standard[0], standard[1], standard[2], items[0], items[1], items[2],
                standard[3], standard[4], items[3], items[4], items[5], items[6], items[7],
                items[8]};
    case TChannelNaming::StandardThenItems:
        break;
    }
    QStringList names;
    // With 9 values the list ends at items[3]. The item index is not checked, so a record named
    // this way may have at most 14 values.
    const int count = int(record->StatusValues.size());
    for (int i = 0; i < count; ++i)
        names << (i < 5 ? standard[i] : items[i - 5]);
    return names;
}

QStringList StatusGridNames(const TSeriesRecord& record, const TSeriesTexts& texts)
{
    if (record.Naming != TChannelNaming::StandardThenItems)
        return StatusValueNames(record.Series, texts.Standard, texts.Items);
    // Gives 14 names whatever the record's count, one for each place of the two-column grid: with
    // 9 values, items[4] to items[8] still fill places 9 to 13.
    QStringList names(texts.Standard.begin(), texts.Standard.end());
    names << QStringList(texts.Items.begin(), texts.Items.end());
    return names;
}

QString SeriesCaption(int series, int brandVariant)
{
    const TSeriesRecord* record = FindSeriesRecord(series);
    if (!record)
        return QStringLiteral("Stray-?");
    // A variant outside 0 to 2 counts as 0, and a null caption also falls back to entry 0, so
    // entry 0 is the one a record cannot do without.
    const int variant = brandVariant >= 0 && brandVariant < 3 ? brandVariant : 0;
    const char* caption = record->Captions[variant];
    return QString::fromLatin1(caption ? caption : record->Captions[0]);
}

int SeriesOfCaption(const QString& caption, int brandVariant)
{
    constexpr int kSeriesNumbers = 16;
    // The record is checked first because a number without one has the caption "Stray-?", and that
    // text would otherwise match the first such number instead of giving -1. The lowest matching
    // series wins, and case matters.
    for (int series = 0; series < kSeriesNumbers; ++series)
        if (FindSeriesRecord(series) && SeriesCaption(series, brandVariant) == caption.trimmed())
            return series;
    return -1;
}

QList<TGridCell> ScopeGridCells(int series, const QStringList& names,
                                const std::array<QString, 16>& units)
{
    QList<TGridCell> cells;
    const auto name = [&](int i) { return i < names.size() ? names[i] : QString(); };
    const TSeriesRecord* record = FindSeriesRecord(series);
    if (record && record->GridLayout == TStatusGridLayout::OneColumnSkipReserved) {
        // The rows close up over the skipped values 3 to 5: row 4 shows value 6 and row 6 shows
        // value 8. Row 7 and columns 4 and 6 get no cells at all.
        const int values[] = {0, 1, 2, 6, 7, 8};
        for (int row = 1; row <= 6; ++row) {
            cells.append({0, row, name(values[row - 1])});
            cells.append({2, row, units[values[row - 1]]});
        }
        return cells;
    }
    // Row 1 pairs values 0 and 7, row 7 pairs 6 and 13. All 28 cells are returned even for a
    // shorter series, with empty text where the names run out.
    for (int row = 1; row <= 7; ++row) {
        cells.append({0, row, name(row - 1)});
        cells.append({4, row, name(row + 6)});
        cells.append({2, row, units[row - 1]});
        cells.append({6, row, units[row + 6]});
    }
    return cells;
}
