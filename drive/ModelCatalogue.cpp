/*
 * Builds the rating texts of the drive series from the constant tables and looks them up by series
 * and model code. Build must run before Lookup, which otherwise finds empty lists and returns
 * empty texts. EntryCount reads the tables directly and works without Build.
 */
#include "drive/ModelCatalogue.h"
#include "drive/ModelCatalogueTables.h"

namespace {

QString Join(const char* text, const QString& decimalSep, bool literal = false)
{
    QString built = QString::fromLatin1(text);
    // With "," as separator "12.5" becomes "12,5"; a literal text keeps its dot.
    if (!literal)
        built.replace(QLatin1Char('.'), decimalSep);
    return built;
}

const TCatalogueSeries* SeriesRows(int series)
{
    for (const TCatalogueSeries& s : CatalogueSeriesTable)
        if (s.Series == series)
            return &s;
    return nullptr;
}

} // namespace

int TModelCatalogue::EntryCount(int series)
{
    const TCatalogueSeries* s = SeriesRows(series);
    return s ? s->Entries : 0;
}

void TModelCatalogue::Build(const QString& decimalSep)
{
    for (int series = 0; series < 10; ++series) {
        const int entries = EntryCount(series);
        // Sized with empty strings up front, so codes can be assigned in any order and one without
        // a row stays empty.
        ModelVoltageTexts[series] = QStringList(entries);
        ModelCurrentTexts[series] = QStringList(entries);
        ModelPowerTexts[series] = QStringList(entries);
    }
    // Series without a copy first, so that a copy finds its source built.
    for (int pass = 0; pass < 2; ++pass) {
        for (const TCatalogueSeries& s : CatalogueSeriesTable) {
            // Pass 0 takes the series without a source, pass 1 the copies. A copy of a copy would
            // need its source earlier in the table.
            if ((s.CopyFrom >= 0) != (pass == 1))
                continue;
            for (int code = s.CopyFirst; s.CopyFrom >= 0 && code <= s.CopyLast; ++code) {
                ModelVoltageTexts[s.Series][code] = ModelVoltageTexts[s.CopyFrom][code];
                ModelCurrentTexts[s.Series][code] = ModelCurrentTexts[s.CopyFrom][code];
                ModelPowerTexts[s.Series][code] = ModelPowerTexts[s.CopyFrom][code];
            }
            // Written after the copy, so a row replaces the copied text of the same code.
            for (const TCatalogueRow& row : s.Rows) {
                ModelVoltageTexts[s.Series][row.Code] = Join(row.Voltage, decimalSep);
                ModelCurrentTexts[s.Series][row.Code] =
                    Join(row.Current, decimalSep, row.LiteralCurrent);
                ModelPowerTexts[s.Series][row.Code] = Join(row.Power, decimalSep);
            }
        }
    }
}

TModelRating TModelCatalogue::Lookup(int series, int code) const
{
    if (series < 0 || series >= 10 || code < 0 || code >= ModelVoltageTexts[series].size())
        return {};
    return {ModelVoltageTexts[series][code], ModelCurrentTexts[series][code],
            ModelPowerTexts[series][code]};
}
