#pragma once
// TGridDropSource: the drop source of a drag that starts on a string grid. It keeps the last
// copy or move the target answered, and while a column is dragged it keeps the grid's
// column-drag picture at the pointer (left edge at the pointer's x, bottom at its y).
#include "components/grid/dnd/Psgdd.h"

class TProStringGrid;

class TGridDropSource : public TASGDropSource {
public:
    explicit TGridDropSource(TProStringGrid& AGrid);
    ~TGridDropSource() override;
    TGridDropSource(const TGridDropSource&) = delete;
    TGridDropSource& operator=(const TGridDropSource&) = delete;
    TProStringGrid& Grid;
    // The grid whose drag runs now (the source made last and still alive), or null: a grid's
    // drop target knows by it that a drag comes from the grid itself.
    static TProStringGrid* DraggingGrid();
    // DropEffectCopy or DropEffectMove, the last of these two the target answered (none yet: 0).
    int LastEffect = DropEffectNone;

protected:
    void CurrentEffect(int Effect) override;
    void QueryDrag() override;

private:
    TGridDropSource* FOuter; // the source that ran before this one (drags do not nest; kept safe)
};
