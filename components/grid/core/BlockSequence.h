#pragma once
// A sequence of movable elements kept in blocks of a few hundred, so that inserting or removing
// one element anywhere moves at most one block's elements and a few block offsets instead of
// half the sequence. The grid's cell store holds its rows this way: hiding, showing, inserting
// and removing one row at 100,000 rows stays a small constant cost.
//
// Callers rely on: indexes behave as in a vector (0 .. size()-1, elements keep their order);
// At() after a nearby At() is constant time (the block of the last access is remembered), any
// other At() is a binary search over the block offsets; Take() / Assign() hand the whole
// sequence out and back as one vector for passes that rebuild it anyway. Elements must be
// default-constructible (a new slot is a default value) and movable.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

template <typename T>
class TBlockSequence {
public:
    size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }

    T& At(size_t index)
    {
        const size_t b = BlockOf(index);
        return FBlocks[b][index - FStarts[b]];
    }
    const T& At(size_t index) const
    {
        const size_t b = BlockOf(index);
        return FBlocks[b][index - FStarts[b]];
    }

    T& operator[](size_t index) { return At(index); }
    const T& operator[](size_t index) const { return At(index); }

    void clear()
    {
        FBlocks.clear();
        FStarts.clear();
        FSize = 0;
        FLast = 0;
    }

    // Grows with default values at the end, or drops the tail.
    void resize(size_t count)
    {
        if (count < FSize) {
            erase(count, FSize - count);
            return;
        }
        while (FSize < count) {
            if (FBlocks.empty() || FBlocks.back().size() >= kBlock) {
                FStarts.push_back(FSize);
                FBlocks.emplace_back().reserve(kBlock);
            }
            std::vector<T>& last = FBlocks.back();
            const size_t add = std::min(count - FSize, kBlock - last.size());
            last.resize(last.size() + add);
            FSize += add;
        }
    }

    // Inserts count default values before index (index may equal size()).
    void insert(size_t index, size_t count)
    {
        if (count == 0)
            return;
        if (index >= FSize) {
            resize(FSize + count);
            return;
        }
        if (count > kBlock) { // a large insert rebuilds once rather than splitting many times
            std::vector<T> all = Take();
            InsertDefaults(all, index, count);
            Assign(std::move(all));
            return;
        }
        const size_t b = BlockOf(index);
        std::vector<T>& block = FBlocks[b];
        InsertDefaults(block, index - FStarts[b], count);
        Shift(b + 1, static_cast<std::ptrdiff_t>(count));
        FSize += count;
        SplitIfLarge(b);
    }

    void insert(size_t index, T value)
    {
        if (index >= FSize) {
            resize(index + 1);
            At(index) = std::move(value);
            return;
        }
        const size_t b = BlockOf(index);
        std::vector<T>& block = FBlocks[b];
        block.insert(block.begin() + static_cast<std::ptrdiff_t>(index - FStarts[b]), std::move(value));
        Shift(b + 1, 1);
        ++FSize;
        SplitIfLarge(b);
    }

    // Removes count elements from index on (clipped to the end).
    void erase(size_t index, size_t count)
    {
        if (index >= FSize || count == 0)
            return;
        count = std::min(count, FSize - index);
        if (count > kBlock) {
            std::vector<T> all = Take();
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(index),
                      all.begin() + static_cast<std::ptrdiff_t>(index + count));
            Assign(std::move(all));
            return;
        }
        while (count > 0) {
            const size_t b = BlockOf(index);
            std::vector<T>& block = FBlocks[b];
            const size_t at = index - FStarts[b];
            const size_t n = std::min(count, block.size() - at);
            block.erase(block.begin() + static_cast<std::ptrdiff_t>(at),
                        block.begin() + static_cast<std::ptrdiff_t>(at + n));
            Shift(b + 1, -static_cast<std::ptrdiff_t>(n));
            FSize -= n;
            count -= n;
            JoinIfSmall(b);
        }
    }

    // The whole sequence as one vector (the sequence is left empty), and back.
    std::vector<T> Take()
    {
        std::vector<T> all;
        all.reserve(FSize);
        for (std::vector<T>& block : FBlocks)
            std::move(block.begin(), block.end(), std::back_inserter(all));
        clear();
        return all;
    }

    void Assign(std::vector<T> all)
    {
        clear();
        const size_t total = all.size();
        for (size_t first = 0; first < total; first += kBlock) {
            const size_t last = std::min(total, first + kBlock);
            FStarts.push_back(first);
            std::vector<T>& block = FBlocks.emplace_back();
            block.reserve(kBlock);
            std::move(all.begin() + static_cast<std::ptrdiff_t>(first),
                      all.begin() + static_cast<std::ptrdiff_t>(last), std::back_inserter(block));
        }
        FSize = total;
    }

    template <typename F>
    void ForEach(F&& f)
    {
        for (std::vector<T>& block : FBlocks)
            for (T& value : block)
                f(value);
    }

private:
    // Blocks hold kBlock elements after a rebuild, split at twice that and join a neighbour
    // when two fit in one: the block count stays near size / kBlock.
    static constexpr size_t kBlock = 256;

    bool Holds(size_t b, size_t index) const
    {
        return b < FBlocks.size() && index >= FStarts[b] && index < FStarts[b] + FBlocks[b].size();
    }

    // Default values made in place: the elements may be move-only.
    static void InsertDefaults(std::vector<T>& v, size_t at, size_t count)
    {
        std::vector<T> blanks(count);
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(blanks.begin()),
                 std::make_move_iterator(blanks.end()));
    }

    size_t BlockOf(size_t index) const
    {
        if (Holds(FLast, index))
            return FLast;
        // Blocks are mostly full-sized, so the block a full-sized layout would give is often it.
        const size_t guess = std::min(index / kBlock, FBlocks.size() - 1);
        if (Holds(guess, index))
            return FLast = guess;
        FLast = static_cast<size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), index) - FStarts.begin()) - 1;
        return FLast;
    }

    void Shift(size_t from, std::ptrdiff_t delta)
    {
        for (size_t b = from; b < FStarts.size(); ++b)
            FStarts[b] = static_cast<size_t>(static_cast<std::ptrdiff_t>(FStarts[b]) + delta);
    }

    void SplitIfLarge(size_t b)
    {
        if (FBlocks[b].size() < 2 * kBlock)
            return;
        std::vector<T>& block = FBlocks[b];
        const size_t half = block.size() / 2;
        std::vector<T> tail;
        tail.reserve(kBlock);
        std::move(block.begin() + static_cast<std::ptrdiff_t>(half), block.end(), std::back_inserter(tail));
        block.resize(half);
        FBlocks.insert(FBlocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(tail));
        FStarts.insert(FStarts.begin() + static_cast<std::ptrdiff_t>(b) + 1, FStarts[b] + half);
    }

    // Joins block b with a neighbour when both fit in one block (an empty block always goes).
    void JoinIfSmall(size_t b)
    {
        if (FBlocks[b].empty()) {
            FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(b));
            FStarts.erase(FStarts.begin() + static_cast<std::ptrdiff_t>(b));
            FLast = 0;
            return;
        }
        if (b + 1 < FBlocks.size() && FBlocks[b].size() + FBlocks[b + 1].size() <= kBlock)
            JoinWithNext(b);
        else if (b > 0 && FBlocks[b - 1].size() + FBlocks[b].size() <= kBlock)
            JoinWithNext(b - 1);
    }

    void JoinWithNext(size_t b)
    {
        std::vector<T>& next = FBlocks[b + 1];
        std::move(next.begin(), next.end(), std::back_inserter(FBlocks[b]));
        FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(b) + 1);
        FStarts.erase(FStarts.begin() + static_cast<std::ptrdiff_t>(b) + 1);
        FLast = 0;
    }

    std::vector<std::vector<T>> FBlocks;
    std::vector<size_t> FStarts; // index of each block's first element
    size_t FSize = 0;
    mutable size_t FLast = 0;    // block of the last access
};
