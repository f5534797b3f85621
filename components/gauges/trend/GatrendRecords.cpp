/*
 * Keeps trend records in an array grown by realloc, whose live part runs from Head up to Size, and
 * judges whether a time stamp is plausible. The adding methods call Reserve before they write, so
 * a failed growth leaves the records as they were. Reserve reclaims the dead head before it asks
 * for more memory. Since both steps move records, an address taken from the list is good only
 * until the next change to it.
 */
#include "components/gauges/trend/GatrendRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {
// 31 December 9999, the last day the date-time form can hold, plus one.
constexpr double EndOfDateRange = 2958466.0;
constexpr qsizetype MinimumCapacity = 256;
} // namespace

bool IsPlausibleRecordTime(double time)
{
    if (time == 0.0)
        return true;
    return std::isfinite(time) && time > 0.0 && time < EndOfDateRange;
}

TTrendRecordList::~TTrendRecordList()
{
    std::free(Buffer);
}

void TTrendRecordList::Reserve(qsizetype more)
{
    if (Size + more <= Capacity)
        return;
    if (Head > 0)
        Compact();
    if (Size + more <= Capacity)
        return;
    // Doubling keeps single appends cheap, but a large request wins: a full list of 256 asked for
    // 300 more grows to 556, not 512.
    const qsizetype wanted = std::max({Size + more, Capacity * 2, MinimumCapacity});
    void* grown = std::realloc(Buffer, size_t(wanted) * sizeof(TTrendRecord));
    // A failed realloc leaves the old block valid, so Buffer is replaced only after this test.
    if (!grown)
        throw std::bad_alloc();
    Buffer = static_cast<TTrendRecord*>(grown);
    Capacity = wanted;
}

void TTrendRecordList::Append(const TTrendRecord& record)
{
    // May move the buffer, so record must not refer to an element of this same list.
    Reserve(1);
    Buffer[Size++] = record;
}

void TTrendRecordList::AppendRange(const TTrendRecord* first, qsizetype count)
{
    if (count <= 0)
        return;
    Reserve(count);
    std::memcpy(static_cast<void*>(Buffer + Size), first, size_t(count) * sizeof(TTrendRecord));
    Size += count;
}

void TTrendRecordList::Insert(int index, const TTrendRecord& record, int n)
{
    Q_ASSERT(index >= 0 && index <= Count());
    if (n <= 0)
        return;
    Reserve(n);
    TTrendRecord* at = Buffer + Head + index;
    std::memmove(static_cast<void*>(at + n), at, size_t(Size - Head - index) * sizeof(TTrendRecord));
    for (int i = 0; i < n; ++i)
        at[i] = record;
    Size += n;
}

void TTrendRecordList::DeleteFirst(int n)
{
    Q_ASSERT(n >= 0 && n <= Count());
    Head += n;
    // With Size 1000, removing 500 records just moves Head; at 501 the 499 live ones are moved to
    // the front.
    if (Head == Size)
        Clear();
    else if (Head > Size - Head)
        Compact();
}

void TTrendRecordList::Clear()
{
    std::free(Buffer);
    Buffer = nullptr;
    Size = Capacity = Head = 0;
}

void TTrendRecordList::Swap(TTrendRecordList& other) noexcept
{
    std::swap(Buffer, other.Buffer);
    std::swap(Size, other.Size);
    std::swap(Capacity, other.Capacity);
    std::swap(Head, other.Head);
}

TTrendRecord* TTrendRecordList::AppendZeroed(qsizetype count)
{
    Reserve(count);
    TTrendRecord* first = Buffer + Size;
    std::memset(static_cast<void*>(first), 0, size_t(count) * sizeof(TTrendRecord));
    Size += count;
    return first;
}

void TTrendRecordList::Compact()
{
    std::memmove(static_cast<void*>(Buffer), Buffer + Head, size_t(Size - Head) * sizeof(TTrendRecord));
    Size -= Head;
    Head = 0;
}
