#pragma once
// One axis of the grid (the columns or the rows): the count, each line's size and the pixel
// position of every line, kept as lazily extended prefix sums so that positions, the line at a
// pixel and whole-cell scrolling stay cheap at 100,000 rows.
#include <QtGlobal>
#include <vector>

class TGridAxis {
public:
    explicit TGridAxis(int defaultSize) : FDefaultSize(defaultSize) {}

    int Count() const { return FCount; }
    void SetCount(int count);
    int DefaultSize() const { return FDefaultSize; }
    // Sets every line to the new default, as the framework does when the default changes.
    void SetDefaultSize(int size);

    int Size(int index) const;
    void SetSize(int index, int size);

    // Sum of the sizes of lines 0 .. index-1 (index may equal Count()).
    qint64 Start(int index) const;
    qint64 Total() const { return Start(Count()); }
    // The line whose span holds the position, -1 before 0 or at/after Total().
    int IndexAt(qint64 position) const;

    void Insert(int index, int count);
    void Remove(int index, int count);
    void Move(int from, int to);
    // Lines first .. first+order.size()-1 take the sizes of lines first+order[i].
    void Reorder(int first, const std::vector<int>& order);
    // Removes the lines at the given ascending indexes in one pass and returns their sizes.
    std::vector<int> RemoveSet(const std::vector<int>& indexes);
    // Inserts lines in one pass so that line sizes[i] ends at positions[i] (ascending).
    void InsertSet(const std::vector<int>& positions, const std::vector<int>& sizes);

private:
    void Invalidate(int from) { if (from < FValid) FValid = from; }
    void Extend(int upTo) const;
    // Gives every line its own size entry (the first line that differs from the default).
    void Materialise();

    int FDefaultSize;
    int FCount = 0;
    // While every line has the default size no per-line data is kept: positions are products.
    bool FUniform = true;
    std::vector<int> FSizes;
    // FStarts[i] = sum of sizes 0..i-1, valid for i <= FValid.
    mutable std::vector<qint64> FStarts{0};
    mutable int FValid = 0;
};
