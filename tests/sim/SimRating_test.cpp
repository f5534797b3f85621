// The simulated drive states one rating: the rated current and voltage its identification names
// (the model code it reports, looked up in the program's model catalogue) are the values of its
// own read-only "Rated Current" and "Rated Voltage" parameters, in every series.
#include "drive/ModelCatalogue.h"
#include "sim/SimTables.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Decimal places a parameter of the tables has as the program reads them (series 1 reports
// only two places, in bit 0, which the drive makes of the tables' two-place mark).
int DecimalsOf(int series, quint16 attribute)
{
    if (series == 1)
        return (attribute & 0x300) == sim::AttrDec2 ? 2 : 0;
    return (attribute >> 8) & 0x3;
}

// The value the parameter window shows for a parameter of the series' tables, or nullopt when
// the series has no parameter of that name.
std::optional<double> ParameterValue(const sim::SeriesTable& table, const char* name)
{
    for (const sim::GroupDef& group : table.groups)
        for (const sim::ParamDef& p : group.params)
            if (QByteArray(p.name).trimmed() == name) {
                double value = p.value;
                for (int d = DecimalsOf(table.series, p.attribute); d > 0; --d)
                    value /= 10;
                return value;
            }
    return std::nullopt;
}

// The number a catalogue text starts with ("5.0A", "230V", "2.5(1.6)A").
std::optional<double> LeadingNumber(const QString& text)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*([0-9]+(\\.[0-9]+)?)")).match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

TEST(SimRating, IdentificationAndRatingParametersAgreeInEverySeries)
{
    TModelCatalogue catalogue;
    catalogue.Build(QStringLiteral("."));
    for (int series : sim::KnownSeries()) {
        SCOPED_TRACE(series);
        const sim::SeriesTable* table = sim::SeriesTableFor(series);
        ASSERT_NE(table, nullptr);
        const TModelRating rating = catalogue.Lookup(series, table->defaultModelCode);
        struct Quantity { const char* parameter; QString shown; };
        for (const Quantity& q : {Quantity{"Rated Current", rating.Current},
                                  Quantity{"Rated Voltage", rating.Voltage}}) {
            SCOPED_TRACE(q.parameter);
            const std::optional<double> parameter = ParameterValue(*table, q.parameter);
            if (!parameter)
                continue; // the series has no such parameter: nothing can disagree
            const std::optional<double> shown = LeadingNumber(q.shown);
            ASSERT_TRUE(shown.has_value()) << "identification shows " << q.shown.toStdString();
            EXPECT_DOUBLE_EQ(*parameter, *shown) << "identification shows " << q.shown.toStdString();
        }
        EXPECT_TRUE(ParameterValue(*table, "Rated Current").has_value()) << "every series states its rated current";
    }
}

} // namespace
