/*
 * Checks the catalogue that turns a series and a model code into voltage, current and power texts.
 * The table cases build a catalogue with a given decimal separator, look up one code and compare
 * the three texts exactly, spaces included. A last test counts entries and filled codes over all
 * ten series, so a lost or added row shows even where no case names it.
 */
#include "drive/ModelCatalogue.h"
#include <gtest/gtest.h>

namespace {

struct Case {
    // Passed to Build. With "," the first row expects "2,5A", yet series 9 code 12 keeps "21.9A"
    // while its power becomes "5,5 ( 7,5 )".
    const char* sep;
    int series;
    int code;
    const char* voltage;
    const char* current;
    const char* power;
};

// "---" and "" are different results: series 0 gives dashes for code 14 but empty texts for code
// 23.
const Case kCases[] = {
    {",", 0, 0, "230V", "2,5A", "0,4 ( 0,5 )"},
    {",", 9, 12, "230V", "21.9A", "5,5 ( 7,5 )"},
    {".", 0, 1, "460V", "---", "0.4 ( 0.5 )"},
    {".", 0, 14, "---", "---", "---"},
    {".", 0, 23, "", "", ""},
    {".", 0, 40, "", "", ""},
    {".", 3, 1, "230V", "0.4A", ""},
    {".", 3, 0, "", "", ""},
    {".", 6, 16, "230V", "---", "Reserve"},
    {".", 2, 114, "575V", "100A", "75 ( 100 )"},
    {".", 2, 115, "", "", ""},
    {".", 4, 5, "460V", "3.0A", "0.75 ( 1 )"},   // changed from series 2
    {".", 4, 7, "460V", "4.2A", "1.5 ( 2 )"},    // as series 2
    {".", 5, 33, "460V", "150A", "75 ( 100 )"},  // as series 2
    {".", 5, 39, "460V", "260A", "130 ( 175 )"},
    {".", 8, 11, "460V", "8.5A", "3.7 ( 5 )"},   // as series 6
    {".", 8, 12, "", "", ""},
    {".", 9, 19, "460V", " 27 A", "15 ( 20 )"},
    {".", 1, 1, "---", "---", "0.56 ( 1/4 )"},
    // Outside the arrays and catalogues: empty, never a read past them.
    {".", 1, 10, "", "", ""},
    {".", 0, 255, "", "", ""},
    {".", 7, 0, "", "", ""},
    {".", 20, 0, "", "", ""},
    {".", -1, 0, "", "", ""},
};

class CatalogueCase : public ::testing::TestWithParam<Case> {};

TEST_P(CatalogueCase, GivesTheTextsOfTheCode)
{
    const Case& c = GetParam();
    TModelCatalogue catalogue;
    catalogue.Build(QString::fromLatin1(c.sep));
    const TModelRating r = catalogue.Lookup(c.series, c.code);
    EXPECT_EQ(r.Voltage, QString::fromLatin1(c.voltage));
    EXPECT_EQ(r.Current, QString::fromLatin1(c.current));
    EXPECT_EQ(r.Power, QString::fromLatin1(c.power));
}

INSTANTIATE_TEST_SUITE_P(Table, CatalogueCase, ::testing::ValuesIn(kCases));

TEST(ModelCatalogue, HasItsEntryCountsAnd199FilledCodes)
{
    TModelCatalogue catalogue;
    catalogue.Build(QStringLiteral("."));
    const int entries[10] = {60, 10, 140, 10, 40, 40, 40, 0, 40, 40};
    int total = 0, filled = 0;
    for (int s = 0; s < 10; ++s) {
        ASSERT_EQ(catalogue.ModelVoltageTexts[s].size(), entries[s]) << s;
        ASSERT_EQ(catalogue.ModelCurrentTexts[s].size(), entries[s]) << s;
        ASSERT_EQ(catalogue.ModelPowerTexts[s].size(), entries[s]) << s;
        total += entries[s];
        // Only voltage decides whether a code is filled, and "---" counts as filled because it is
        // not empty.
        for (const QString& v : catalogue.ModelVoltageTexts[s])
            filled += v.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(total, 420); // the sum of the entry counts per series
    EXPECT_EQ(filled, 199);
}

} // namespace
