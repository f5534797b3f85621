#pragma once
// Trend records and the record list of the trend recorder. Qt Core only: the .trd loader and its
// fuzz target build without widgets.
#include <QtGlobal>

#include <type_traits>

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
static_assert(std::is_trivially_copyable_v<TTrendRecord>, "records are moved as bytes");

inline bool IsSeparator(const TTrendRecord& r) { return r.Time == 0.0; }

// A time stamp a recorder can have written: a separator (exactly 0.0) or a moment after
// 1899-12-30 00:00 and before the year 10000. NaN, infinities and absurd magnitudes are not.
bool IsPlausibleRecordTime(double time);

// Records oldest first, in one contiguous array. Trimming the oldest records only moves the start
// index; the array is compacted once the dead head outweighs the live records, so a rolling
// window of a million records trims in amortised constant time. The array grows with realloc,
// which the C library serves for large blocks by remapping pages rather than copying them, so
// a recording tick never stalls on copying a long list. Growth that fails throws std::bad_alloc
// and leaves the list as it was.
class TTrendRecordList {
public:
    TTrendRecordList() = default;
    TTrendRecordList(const TTrendRecordList&) = delete;
    TTrendRecordList& operator=(const TTrendRecordList&) = delete;
    ~TTrendRecordList();

    int Count() const { return int(Size - Head); }
    bool IsEmpty() const { return Count() == 0; }

    const TTrendRecord& operator[](int index) const { return Buffer[Head + index]; }
    TTrendRecord& operator[](int index) { return Buffer[Head + index]; }
    // The records index .. Count()-1 lie contiguously from this address.
    const TTrendRecord* Data(int index = 0) const { return Buffer + Head + index; }
    TTrendRecord* Data(int index = 0) { return Buffer + Head + index; }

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

    // Makes room for `more` records behind the last one, so that adding them cannot fail.
    void Reserve(qsizetype more);

private:
    void Compact();

    TTrendRecord* Buffer = nullptr;
    qsizetype Size = 0;     // records in the buffer, the dead head included
    qsizetype Capacity = 0;
    qsizetype Head = 0;
};
