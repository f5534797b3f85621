/*
 * Maps between line indexes and positions along one axis of lines with individual sizes. While all
 * lines share the default size, a count and that size are enough; the first differing size makes
 * Materialise build the arrays. FStarts has one entry more than FSizes, the last being the total
 * length. Edits mark the starts behind them as stale, and Start recomputes them when asked.
 */
#include "components/grid/core/GridAxis.h"

#include <algorithm>

void TGridAxis::Materialise()
{
    if (!FUniform)
        return;
    FUniform = false;
    FSizes.assign(static_cast<size_t>(FCount), FDefaultSize);
    // Three lines of 20 give sizes 20, 20, 20 and four zero starts. With FValid at 0 just the
    // first start counts as correct; Extend fills in the others on demand.
    FStarts.assign(static_cast<size_t>(FCount) + 1, 0);
    FValid = 0;
}

void TGridAxis::SetCount(int count)
{
    count = std::max(0, count);
    const int old = FCount;
    FCount = count;
    if (FUniform)
        return;
    FSizes.resize(static_cast<size_t>(count), FDefaultSize);
    FStarts.resize(static_cast<size_t>(count) + 1);
    // Starts up to the smaller of the two counts depend on unchanged sizes, so they remain usable.
    Invalidate(std::min(old, count));
}

void TGridAxis::SetDefaultSize(int size)
{
    // This discards every individual size and returns the axis to the uniform state; the count
    // stays.
    FDefaultSize = size;
    FUniform = true;
    FSizes.clear();
    FStarts.assign(1, 0);
    FValid = 0;
}

int TGridAxis::Size(int index) const
{
    if (FUniform || index < 0 || index >= FCount)
        return FDefaultSize;
    return FSizes[static_cast<size_t>(index)];
}

void TGridAxis::SetSize(int index, int size)
{
    if (index < 0 || index >= FCount)
        return;
    // Negative sizes become 0, which keeps the starts from decreasing, as the binary search in
    // IndexAt requires.
    size = std::max(0, size);
    // Returning before Materialise lets a uniform axis stay without arrays when the size is no
    // change.
    if (Size(index) == size)
        return;
    Materialise();
    FSizes[static_cast<size_t>(index)] = size;
    // The start of the next index is the first that moves.
    Invalidate(index);
}

void TGridAxis::Extend(int upTo) const
{
    // Summing resumes at the last valid start. Sizes 20, 30, 10 give starts 0, 20, 50, 60. upTo
    // may be at most FCount, because the loop reads FSizes up to upTo - 1.
    for (int i = FValid; i < upTo; ++i)
        FStarts[static_cast<size_t>(i) + 1] = FStarts[static_cast<size_t>(i)] + FSizes[static_cast<size_t>(i)];
    if (upTo > FValid)
        FValid = upTo;
}

qint64 TGridAxis::Start(int index) const
{
    if (index <= 0)
        return 0;
    if (FUniform)
        return qint64(index) * FDefaultSize;
    // Positions past the end continue in default steps: with a total of 60, three lines and
    // default 20, Start(5) is 60 + 2 * 20 = 100.
    if (index > FCount)
        return Start(FCount) + qint64(index - FCount) * FDefaultSize;
    Extend(index);
    return FStarts[static_cast<size_t>(index)];
}

int TGridAxis::IndexAt(qint64 position) const
{
    if (position < 0 || position >= Total())
        return -1;
    if (FUniform)
        return FDefaultSize > 0 ? int(position / FDefaultSize) : -1;
    // Total() extended every start, so the search runs on valid sums.
    auto it = std::upper_bound(FStarts.begin(), FStarts.begin() + FCount + 1, position);
    // The last start not above the position wins, so lines of size 0 are skipped. Sizes 20, 0, 30
    // give starts 0, 20, 20, 50, and position 20 yields index 2.
    return static_cast<int>(it - FStarts.begin()) - 1;
}

void TGridAxis::Insert(int index, int count)
{
    if (count <= 0)
        return;
    index = std::clamp(index, 0, FCount);
    FCount += count;
    if (FUniform)
        return;
    FSizes.insert(FSizes.begin() + index, static_cast<size_t>(count), FDefaultSize);
    FStarts.resize(FSizes.size() + 1);
    Invalidate(index);
}

void TGridAxis::Remove(int index, int count)
{
    if (index < 0 || index >= FCount || count <= 0)
        return;
    count = std::min(count, FCount - index);
    FCount -= count;
    if (FUniform)
        return;
    FSizes.erase(FSizes.begin() + index, FSizes.begin() + index + count);
    FStarts.resize(FSizes.size() + 1);
    Invalidate(index);
}

void TGridAxis::Move(int from, int to)
{
    // On a uniform axis all lines are alike, so a move changes nothing.
    if (from < 0 || from >= FCount || to < 0 || to >= FCount || from == to || FUniform)
        return;
    const int size = FSizes[static_cast<size_t>(from)];
    FSizes.erase(FSizes.begin() + from);
    // The target is the index after the removal: moving 0 to 2 turns 10, 20, 30 into 20, 30, 10.
    FSizes.insert(FSizes.begin() + to, size);
    Invalidate(std::min(from, to));
}

void TGridAxis::Reorder(int first, const std::vector<int>& order)
{
    const int count = static_cast<int>(order.size());
    if (FUniform || first < 0 || first + count > FCount)
        return;
    std::vector<int> sizes(static_cast<size_t>(count));
    // order[i] is the old offset from first of the line that lands at offset i: 10, 20, 30 with
    // order 2, 0, 1 becomes 30, 10, 20. The separate vector keeps old sizes readable until all are
    // picked.
    for (int i = 0; i < count; ++i)
        sizes[static_cast<size_t>(i)] = FSizes[static_cast<size_t>(first + order[static_cast<size_t>(i)])];
    std::copy(sizes.begin(), sizes.end(), FSizes.begin() + first);
    Invalidate(first);
}

std::vector<int> TGridAxis::RemoveSet(const std::vector<int>& indexes)
{
    std::vector<int> removed;
    removed.reserve(indexes.size());
    if (indexes.size() == 1 && !FUniform) { // one line: one erase, not a pass over all
        if (indexes[0] >= 0 && indexes[0] < FCount) {
            removed.push_back(FSizes[static_cast<size_t>(indexes[0])]);
            Remove(indexes[0], 1);
        }
        return removed;
    }
    if (FUniform) {
        for (int i : indexes)
            if (i >= 0 && i < FCount)
                removed.push_back(FDefaultSize);
        FCount -= static_cast<int>(removed.size());
        return removed;
    }
    // The indexes must be ascending and distinct, since next advances on a match alone. Removing 1
    // and 3 from 10, 20, 30, 40 returns 20, 40 and leaves 10, 30.
    size_t next = 0;
    int write = 0;
    for (int read = 0; read < FCount; ++read) {
        const int size = FSizes[static_cast<size_t>(read)];
        if (next < indexes.size() && indexes[next] == read) {
            removed.push_back(size);
            ++next;
            continue;
        }
        FSizes[static_cast<size_t>(write++)] = size;
    }
    FCount = write;
    FSizes.resize(static_cast<size_t>(write));
    FStarts.resize(FSizes.size() + 1);
    Invalidate(indexes.empty() ? FCount : std::min(indexes.front(), FCount));
    return removed;
}

void TGridAxis::InsertSet(const std::vector<int>& positions, const std::vector<int>& sizes)
{
    if (positions.empty())
        return;
    const bool allDefault = std::all_of(sizes.begin(), sizes.end(), [this](int s) { return s == FDefaultSize; });
    const int total = FCount + static_cast<int>(positions.size());
    // Default-sized lines leave a uniform axis uniform, so the count is all that changes.
    if (FUniform && allDefault) {
        FCount = total;
        return;
    }
    Materialise();
    if (positions.size() == 1) { // one line: one insert, not a pass over all
        const int at = positions[0];
        // A place past the end gets a default line at the end, as the pass below would.
        FSizes.insert(FSizes.begin() + std::min(at, FCount), at <= FCount ? sizes[0] : FDefaultSize);
        FCount = total;
        FStarts.resize(FSizes.size() + 1);
        // FCount already includes the new line, so FCount - 1 is where a line placed past the end
        // went.
        Invalidate(std::min(at, FCount - 1));
        return;
    }
    // Positions are ascending indexes in the finished axis, so this reverses RemoveSet: 10, 30
    // with positions 1, 3 and sizes 20, 40 becomes 10, 20, 30, 40. Slots left over once the old
    // lines run out get the default size.
    std::vector<int> merged(static_cast<size_t>(total));
    size_t next = 0;
    int read = 0;
    for (int write = 0; write < total; ++write) {
        if (next < positions.size() && positions[next] == write)
            merged[static_cast<size_t>(write)] = sizes[next++];
        else
            merged[static_cast<size_t>(write)] = read < FCount ? FSizes[static_cast<size_t>(read++)] : FDefaultSize;
    }
    FCount = total;
    FSizes = std::move(merged);
    FStarts.resize(FSizes.size() + 1);
    Invalidate(std::min(positions.front(), FCount));
}
