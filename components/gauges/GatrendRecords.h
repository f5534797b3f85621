#pragma once
// Trend records and the record list of the trend recorder. Qt Core only: the .trd loader and its
// fuzz target build without widgets.
#include <QtGlobal>

#include <vector>

constexpr int TrendChannelCount = 8;
constexpr int TrendRecordSize = 24;
constexpr int SeparatorRunLength = 5;

// One record, identical in memory (on a little-endian host) and in a .trd file: the time stamp as
// days since 1899-12-30 (0.0 marks a separator), then the eight channel words.
struct TTrendRecord {
    double Time = 0.0;
    quint16 Words[TrendChannelCount] = {};
};
static_assert(sizeof(TTrendRecord) == TrendRecordSize, "a trend record is 24 bytes, no padding");

inline bool IsSeparator(const TTrendRecord& r) { return r.Time == 0.0; }

// A time stamp a recorder can have written: a separator (exactly 0.0) or a moment after
// 1899-12-30 00:00 and before the year 10000. NaN, infinities and absurd magnitudes are not.
bool IsPlausibleRecordTime(double time);

// Records oldest first, in one contiguous array. Trimming the oldest records only moves the start
// index; the array is compacted once the dead head outweighs the live records, so a rolling
// window of a million records trims in amortised constant time.
class TTrendRecordList {
public:
    int Count() const { return int(Records.size() - Head); }
    bool IsEmpty() const { return Count() == 0; }

    const TTrendRecord& operator[](int index) const { return Records[Head + index]; }
    TTrendRecord& operator[](int index) { return Records[Head + index]; }
    // The records index .. Count()-1 lie contiguously from this address.
    const TTrendRecord* Data(int index = 0) const { return Records.data() + Head + index; }
    TTrendRecord* Data(int index = 0) { return Records.data() + Head + index; }

    void Append(const TTrendRecord& record);
    void AppendRange(const TTrendRecord* first, qsizetype count);
    // Inserts n copies of record before index (0 <= index <= Count()).
    void Insert(int index, const TTrendRecord& record, int n = 1);
    // Removes the n oldest records (0 <= n <= Count()).
    void DeleteFirst(int n);
    void Clear();
    void Swap(TTrendRecordList& other) noexcept;
    // Appends count zeroed records and returns the first of them, for a reader to fill in place.
    TTrendRecord* AppendZeroed(qsizetype count);

private:
    void Compact();

    std::vector<TTrendRecord> Records;
    qsizetype Head = 0;
};
