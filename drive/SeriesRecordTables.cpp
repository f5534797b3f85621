/*
 * Holds the constant tables that describe the drive series and finds a record by series number.
 * Each record points to an array of units and scales, whose order must match both the drive's
 * reports and the names composed by the record's naming rule. A change to one of these arrays
 * therefore has to be checked against that rule. The data is constant and lives as long as the
 * program, so returned pointers and spans stay valid.
 */
#include "drive/SeriesRecord.h"

namespace {

using S = TValueScale;
// Fourteen values: the five standard ones, then all nine items.
constexpr TStatusValue HarrowValues[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Tenth}, {"V", S::Tenth},
    {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth}, {"", S::Hundredth}, {"", S::Raw},
    {"", S::Tenth}, {"Hz", S::Hundredth}, {"Hz", S::Hundredth}};
// Nine values, so the first four items are used. The current has two decimals here: a raw 1234 is
// 12.34 A, where a scale of Tenth would make it 123.4 A.
constexpr TStatusValue WicketValues[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Hundredth}, {"V", S::Raw},
    {"V", S::Hundredth}, {"", S::Raw}, {"", S::Raw}, {"Sec", S::Raw},
    {"", S::TenthTwoDecimalsWhole}};
constexpr TStatusValue QuillValues[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Tenth}, {"V", S::Tenth},
    {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth}, {"N-M", S::Tenth}, {"RPM", S::Raw},
    {"", S::Raw}, {"", S::Raw}, {"KW", S::Hundredth}};
constexpr TStatusValue TansyValues[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Raw}, {"V", S::Raw},
    {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Raw}};
constexpr TStatusValue CorvelValues[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Hundredth}, {"Vdc", S::Tenth},
    {"Vac", S::Tenth}, {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth},
    {"N-M", S::Tenth}, {"RPM", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"kW", S::Hundredth}};
constexpr TStatusValue PennonValues[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Tenth}, {"V", S::Tenth},
    {"", S::Hundredth}, {"", S::Hundredth}, {"", S::Tenth}, {"%", S::Hundredth},
    {"", S::Hundredth}, {"", S::Raw}, {"", S::Raw}};
// Follows ReservedBetween: three standard values, three reserved ones without a unit, the two
// voltages, then one item, nine in all.
constexpr TStatusValue RookValues[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"", S::Raw}, {"", S::Raw},
    {"", S::Raw}, {"V", S::Tenth}, {"V", S::Tenth}, {"", S::Tenth}};
// Follows ItemsBetween: the two voltages stand at positions 6 and 7, after three items, and six
// more items bring the total to 14.
constexpr TStatusValue RookletValues[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"", S::Raw},
    {"", S::Hundredth}, {"", S::Raw}, {"V", S::Tenth}, {"V", S::Tenth}, {"", S::Tenth},
    {"", S::Raw}, {"V", S::Tenth}, {"mA", S::Tenth}, {"", S::Raw}, {"kw", S::Hundredth}};
// Same units and scales as CorvelValues, but a separate array, so a change to one does not reach
// the other.
constexpr TStatusValue CorvanValues[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Hundredth}, {"Vdc", S::Tenth},
    {"Vac", S::Tenth}, {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth},
    {"N-M", S::Tenth}, {"RPM", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"kW", S::Hundredth}};

using N = TChannelNaming;
using G = TStatusGridLayout;
constexpr N InOrder = N::StandardThenItems;
constexpr G Pairs = G::TwoColumnPairs;
// There is no series 7, so a record's position is not its series number: series 8 sits at index 7.
// Captions not given are null pointers.
constexpr TSeriesRecord Records[] = {
    // series, captions by brand variant, status values, naming, grid, auto-tuning, PID
    {0, {"Harrow"}, HarrowValues, InOrder, Pairs, true, true},
    {1, {"Wicket"}, WicketValues, InOrder, Pairs, false, true},
    {2, {"Quill"}, QuillValues, InOrder, Pairs, true, true},
    {3, {"Tansy"}, TansyValues, InOrder, Pairs, false, false},
    {4, {"Corvel"}, CorvelValues, InOrder, Pairs, true, true},
    {5, {"Pennon"}, PennonValues, InOrder, Pairs, false, true},
    {6, {"Rook", "Ostrel series", "Fenwick series"}, RookValues, N::ReservedBetween,
     G::OneColumnSkipReserved, true, true},
    {8, {"Rooklet"}, RookletValues, N::ItemsBetween, Pairs, false, true},
    {9, {"Corvan"}, CorvanValues, InOrder, Pairs, true, false},
};

} // namespace

std::span<const TSeriesRecord> SeriesRecords()
{
    return Records;
}

// Compares the stored number instead of indexing, so gaps and negative numbers simply give
// nullptr.
const TSeriesRecord* FindSeriesRecord(int series)
{
    for (const TSeriesRecord& record : Records)
        if (record.Series == series)
            return &record;
    return nullptr;
}
