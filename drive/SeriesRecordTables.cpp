#include "drive/SeriesRecord.h"

namespace {

using S = TValueScale;
constexpr TStatusValue Harrow[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Tenth}, {"V", S::Tenth},
    {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth}, {"", S::Hundredth}, {"", S::Raw},
    {"", S::Tenth}, {"Hz", S::Hundredth}, {"Hz", S::Hundredth}};
constexpr TStatusValue Wicket[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Hundredth}, {"V", S::Raw},
    {"V", S::Hundredth}, {"", S::Raw}, {"", S::Raw}, {"Sec", S::Raw},
    {"", S::TenthTwoDecimalsWhole}};
constexpr TStatusValue Quill[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Tenth}, {"V", S::Tenth},
    {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth}, {"N-M", S::Tenth}, {"RPM", S::Raw},
    {"", S::Raw}, {"", S::Raw}, {"KW", S::Hundredth}};
constexpr TStatusValue Tansy[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Raw}, {"V", S::Raw},
    {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Raw}};
constexpr TStatusValue Corvel[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Hundredth}, {"Vdc", S::Tenth},
    {"Vac", S::Tenth}, {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth},
    {"N-M", S::Tenth}, {"RPM", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"kW", S::Hundredth}};
constexpr TStatusValue Pennon[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"V", S::Tenth}, {"V", S::Tenth},
    {"", S::Hundredth}, {"", S::Hundredth}, {"", S::Tenth}, {"%", S::Hundredth},
    {"", S::Hundredth}, {"", S::Raw}, {"", S::Raw}};
constexpr TStatusValue Rook[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"", S::Raw}, {"", S::Raw},
    {"", S::Raw}, {"V", S::Tenth}, {"V", S::Tenth}, {"", S::Tenth}};
constexpr TStatusValue Rooklet[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Tenth}, {"", S::Raw},
    {"", S::Hundredth}, {"", S::Raw}, {"V", S::Tenth}, {"V", S::Tenth}, {"", S::Tenth},
    {"", S::Raw}, {"V", S::Tenth}, {"mA", S::Tenth}, {"", S::Raw}, {"kw", S::Hundredth}};
constexpr TStatusValue Corvan[] = {
    {"Hz", S::Hundredth}, {"Hz", S::Hundredth}, {"A", S::Hundredth}, {"Vdc", S::Tenth},
    {"Vac", S::Tenth}, {"", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"", S::Tenth},
    {"N-M", S::Tenth}, {"RPM", S::Raw}, {"", S::Raw}, {"", S::Raw}, {"kW", S::Hundredth}};

using N = TChannelNaming;
using G = TStatusGridLayout;
constexpr N InOrder = N::StandardThenItems;
constexpr G Pairs = G::TwoColumnPairs;
constexpr TSeriesRecord Records[] = {
    // series, captions by brand variant, status values, naming, grid, auto-tuning, PID
    {0, {"Harrow"}, Harrow, InOrder, Pairs, true, true},
    {1, {"Wicket"}, Wicket, InOrder, Pairs, false, true},
    {2, {"Quill"}, Quill, InOrder, Pairs, true, true},
    {3, {"Tansy"}, Tansy, InOrder, Pairs, false, false},
    {4, {"Corvel"}, Corvel, InOrder, Pairs, true, true},
    {5, {"Pennon"}, Pennon, InOrder, Pairs, false, true},
    {6, {"Rook", "Ostrel series", "Fenwick series"}, Rook, N::ReservedBetween,
     G::OneColumnSkipReserved, true, true},
    {8, {"Rooklet"}, Rooklet, N::ItemsBetween, Pairs, false, true},
    {9, {"Corvan"}, Corvan, InOrder, Pairs, true, false},
};

} // namespace

std::span<const TSeriesRecord> SeriesRecords()
{
    return Records;
}

const TSeriesRecord* FindSeriesRecord(int series)
{
    for (const TSeriesRecord& record : Records)
        if (record.Series == series)
            return &record;
    return nullptr;
}
