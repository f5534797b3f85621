/*
 * Checks the per-series records and the functions that read them: captions, value counts, scaling
 * and units, and the names shown in the status grid. Series numbers with no record, such as 7, run
 * through the same functions, which must answer with a fallback caption, a zero count or an empty
 * result. The grid tests use made-up labels, so they check order and choice of slots and not
 * wording.
 */
#include "drive/SeriesRecord.h"
#include "drive/SeriesSetup.h"

#include <gtest/gtest.h>

namespace {

// What each series the drive may report gets; -1 marks "no record".
struct SeriesCase {
    int series;
    bool known;
    bool autoTuning;
    bool pid;
    int valueCount;
    const char* caption; // brand variant 0
};

const SeriesCase kSeries[] = {
    {0, true, true, true, 14, "Harrow"},     {1, true, false, true, 9, "Wicket"},
    {2, true, true, true, 14, "Quill"},      {3, true, false, false, 9, "Tansy"},
    {4, true, true, true, 14, "Corvel"},     {5, true, false, true, 12, "Pennon"},
    {6, true, true, true, 9, "Rook"},        {7, false, false, false, 0, "Stray-?"},
    {8, true, false, true, 14, "Rooklet"},   {9, true, true, false, 14, "Corvan"},
    {10, false, false, false, 0, "Stray-?"}, {20, false, false, false, 0, "Stray-?"},
    {-1, false, false, false, 0, "Stray-?"}, {255, false, false, false, 0, "Stray-?"},
};

TEST(SeriesRecord, EachSeriesGetsItsToolsCaptionAndValues)
{
    for (const SeriesCase& c : kSeries) {
        SCOPED_TRACE(c.series);
        const TSeriesRecord* record = FindSeriesRecord(c.series);
        // ASSERT leaves the whole test, so after a mismatch here the remaining series are not
        // checked.
        ASSERT_EQ(record != nullptr, c.known);
        EXPECT_EQ(SeriesCaption(c.series, 0), QString::fromLatin1(c.caption));
        EXPECT_EQ(StatusValueCount(c.series), c.valueCount);
        EXPECT_EQ(StatusDescription(c.series).has_value(), c.known);
        // Series without a record stop here, after their caption, value count and missing
        // description have been checked; the lines below dereference the pointer.
        if (!record)
            continue;
        EXPECT_EQ(record->Series, c.series);
        EXPECT_EQ(record->AutoTuning, c.autoTuning);
        EXPECT_EQ(record->PID, c.pid);
    }
}

TEST(SeriesRecord, RecordsAreInSeriesOrderAndEachIsFoundUnderItsOwnNumber)
{
    // Starting at -1 lets series 0 pass the first comparison. The strict "greater than" rules out
    // duplicate numbers as well as wrong order.
    int previous = -1;
    for (const TSeriesRecord& record : SeriesRecords()) {
        EXPECT_GT(record.Series, previous);
        previous = record.Series;
        // Compares addresses, not contents: the lookup must return the very element of the list,
        // so returning a copy would fail.
        EXPECT_EQ(FindSeriesRecord(record.Series), &record);
        // The link's status record has room for 16 values.
        EXPECT_LE(record.StatusValues.size(), 16u) << record.Series;
    }
}

TEST(SeriesRecord, OnlySeries6IsCaptionedByBrand)
{
    struct Case { int series; int variant; const char* caption; };
    // For series 6 only variants 1 and 2 change the caption; 3 and -1 fall back to that of variant
    // 0. Other series ignore the variant.
    const Case cases[] = {
        {6, 0, "Rook"},   {6, 1, "Ostrel series"}, {6, 2, "Fenwick series"},
        {6, 3, "Rook"},   {6, -1, "Rook"},         {0, 1, "Harrow"},
        {8, 2, "Rooklet"}, {7, 1, "Stray-?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeriesCaption(c.series, c.variant), QString::fromLatin1(c.caption))
            << c.series << "/" << c.variant;
}

TEST(StatusDescription, ScalesAndUnitsFollowTheSeriesValues)
{
    struct Case {
        int series;
        int value;
        int divisor;
        int decimals;
        const char* format;
        const char* unit;
    };
    // Divisor, decimals and format are separate entries and need not agree: series 1 value 8 has
    // divisor 10 and two decimals but the format "##0". A divisor of 0 is a valid entry, so code
    // that divides by it must test for it first.
    const Case cases[] = {
        {0, 0, 100, 2, "##0.00", "Hz"}, {0, 2, 10, 1, "##0.0", "A"},
        {0, 5, 0, 0, "##0", ""},        {1, 2, 100, 2, "##0.00", "A"},
        {1, 7, 0, 0, "##0", "Sec"},     {1, 8, 10, 2, "##0", ""},
        {4, 3, 10, 1, "##0.0", "Vdc"},  {5, 8, 100, 2, "##0.00", "%"},
        {8, 11, 10, 1, "##0.0", "mA"},  {9, 13, 100, 2, "##0.00", "kW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.series << ":" << c.value);
        const auto description = StatusDescription(c.series);
        // The optional must hold a value before the lines below dereference it.
        ASSERT_TRUE(description.has_value());
        EXPECT_EQ(description->Divisors[c.value], c.divisor);
        EXPECT_EQ(description->Decimals[c.value], c.decimals);
        EXPECT_EQ(description->Formats[c.value], QString::fromLatin1(c.format));
        EXPECT_EQ(description->Units[c.value], QString::fromLatin1(c.unit));
    }
}

// Any record with the link's field names takes the description.
struct StatusRecord {
    quint8 ValueCount = 0;
    std::array<quint8, 16> Divisors {};
    std::array<quint8, 16> Decimals {};
    std::array<QString, 16> Formats;
    std::array<QString, 16> Units;
};

TEST(StatusDescription, ApplyingItLeavesTheValuesPastTheSeriesCountAlone)
{
    StatusRecord info;
    // Marker values that series 3 does not use in the slots checked, so an overwritten slot can be
    // told from one left alone.
    info.Divisors.fill(7);
    info.Units.fill(QStringLiteral("old"));
    ASSERT_TRUE(ApplyStatusDescription(info, 3)); // nine values
    EXPECT_EQ(info.ValueCount, 9);
    EXPECT_EQ(info.Divisors[0], 100);
    // Index 8 is the last of the nine values. Its unit is empty, which shows that "old" was
    // overwritten and not skipped; index 9 is the first slot that must keep its marker.
    EXPECT_EQ(info.Units[8], QString());
    EXPECT_EQ(info.Divisors[9], 7);
    EXPECT_EQ(info.Units[15], QStringLiteral("old"));

    StatusRecord untouched;
    // A non-zero count set beforehand shows that a failed call leaves it as it was and does not
    // reset it to 0.
    untouched.ValueCount = 5;
    EXPECT_FALSE(ApplyStatusDescription(untouched, 7));
    EXPECT_EQ(untouched.ValueCount, 5);
}

TSeriesTexts Texts()
{
    TSeriesTexts texts;
    // Each label carries its source and index, so a name in the wrong place shows in the failure
    // text where it came from.
    for (int i = 0; i < 5; ++i)
        texts.Standard[i] = QStringLiteral("s%1").arg(i);
    for (int i = 0; i < 9; ++i)
        texts.Items[i] = QStringLiteral("i%1").arg(i);
    return texts;
}

TEST(StatusGridNames, SeriesNamedInOrderShowEveryItemSlotTheOthersTheirOwnNames)
{
    const TSeriesTexts texts = Texts();
    struct Case { int series; QStringList names; };
    const QStringList allSlots = {"s0", "s1", "s2", "s3", "s4", "i0", "i1", "i2", "i3", "i4",
                                  "i5", "i6", "i7", "i8"};
    // Series 6 puts three "Reserved" names before s3, and its list ends at i0 with nine names.
    // Series 8 moves i0 to i2 ahead of s3 and still shows all fourteen.
    const Case cases[] = {
        {1, allSlots}, // nine values of its own, yet the grid shows all fourteen slots
        {3, allSlots},
        {6, {"s0", "s1", "s2", "Reserved", "Reserved", "Reserved", "s3", "s4", "i0"}},
        {8, {"s0", "s1", "s2", "i0", "i1", "i2", "s3", "s4", "i3", "i4", "i5", "i6", "i7", "i8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        const TSeriesRecord* record = FindSeriesRecord(c.series);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(StatusGridNames(*record, texts), c.names);
    }
    // The channel lists, unlike the grid, offer only the series' own values.
    EXPECT_EQ(StatusValueNames(1, texts.Standard, texts.Items), allSlots.mid(0, 9));
    // An unknown series gives an empty list, not the standard names.
    EXPECT_TRUE(StatusValueNames(7, texts.Standard, texts.Items).isEmpty());
}

} // namespace
