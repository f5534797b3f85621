#pragma once
// Where a grid's column layout (widths and order) is kept between runs. The grid saves and loads
// its layout through this interface: on its own (Loaded, destruction, as TColumnSize says) and
// when a window calls SaveColSizes and the like. The storage itself is a feature of the grid
// (components/grid/io/) that registers its store when its library is linked in, so the core
// names no file format. Without a registered store, saving and loading do nothing.
class TProStringGrid;

class TGridColumnStore {
public:
    virtual ~TGridColumnStore() = default;
    virtual void SaveColSizes(TProStringGrid& Grid) = 0;
    virtual void LoadColSizes(TProStringGrid& Grid) = 0;
    virtual void SaveColPositions(TProStringGrid& Grid) = 0;
    virtual void LoadColPositions(TProStringGrid& Grid) = 0;
};

// The registered store, or null. One store serves every grid; it keeps no state of its own.
TGridColumnStore* GridColumnStore();
// Called once, during static initialisation, by the storage feature; the store outlives every grid.
void RegisterGridColumnStore(TGridColumnStore* Store);
