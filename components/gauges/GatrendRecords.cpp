/*
 * Stores the records in a vector whose first Head elements are dead, so caller indexes are shifted
 * by Head while appends simply go to the end.
 */
#include "components/gauges/GatrendRecords.h"

#include <cmath>

namespace {
// 31 December 9999, the last day the date-time form can hold, plus one.
constexpr double EndOfDateRange = 2958466.0;
} // namespace

bool IsPlausibleRecordTime(double time)
{
    if (time == 0.0)
        return true;
    return std::isfinite(time) && time > 0.0 && time < EndOfDateRange;
}

void TTrendRecordList::Append(const TTrendRecord& record)
{
    Records.push_back(record);
}

// The source range must not lie in this same list, since the vector may move its elements while
// inserting.
void TTrendRecordList::AppendRange(const TTrendRecord* first, qsizetype count)
{
    if (count > 0)
        Records.insert(Records.end(), first, first + count);
}

void TTrendRecordList::Insert(int index, const TTrendRecord& record, int n)
{
    Q_ASSERT(index >= 0 && index <= Count());
    if (n > 0)
        Records.insert(Records.begin() + Head + index, size_t(n), record);
}

void TTrendRecordList::DeleteFirst(int n)
{
    Q_ASSERT(n >= 0 && n <= Count());
    // With 10 records, deleting 5 only sets Head to 5; deleting one more makes 6 dead against 4
    // live, and the array is compacted.
    Head += n;
    if (Head == qsizetype(Records.size()))
        Clear();
    else if (Head > qsizetype(Records.size()) - Head)
        Compact();
}

void TTrendRecordList::Clear()
{
    Records.clear();
    Head = 0;
}

void TTrendRecordList::Swap(TTrendRecordList& other) noexcept
{
    Records.swap(other.Records);
    std::swap(Head, other.Head);
}

TTrendRecord* TTrendRecordList::AppendZeroed(qsizetype count)
{
    const qsizetype old = qsizetype(Records.size());
    // Growing may move the array, so the returned pointer holds only until the next change;
    // records left unfilled read as separators.
    Records.resize(size_t(old + count));
    return Records.data() + old;
}

void TTrendRecordList::Compact()
{
    Records.erase(Records.begin(), Records.begin() + Head);
    Head = 0;
}
