#pragma once
// TGridDropSource: the drop source of a drag that starts on a string grid. It keeps the last
// copy or move the target answered, and while a column is dragged it keeps the grid's
// column-drag picture at the pointer (left edge at the pointer's x, bottom at its y).
#include "components/grid/dnd/Psgdd.h"

class TProStringGrid;

class TGridDropSource : public TASGDropSource {
public:
    explicit TGridDropSource(TProStringGrid& AGrid);
    TProStringGrid& Grid;
    // DropEffectCopy or DropEffectMove, the last of these two the target answered (none yet: 0).
    int LastEffect = DropEffectNone;

protected:
    void CurrentEffect(int Effect) override;
    void QueryDrag() override;
};
