#pragma once
// The grid's column layout in an INI store: the widths as "Col<i>" and the order as "Pos<i>"
// entries of TColumnSize.Section, in the INI file TColumnSize.Key names beside the program
// (Location clIniFile) or in the file that stands for that registry key. Nothing is read or
// written while Key or Section is empty. Linking this library registers the store with the grid
// (see GridColumnStore.h), so every TProStringGrid saves and loads through it.
#include "components/grid/core/GridColumnStore.h"

class TGridColumnLayout : public TGridColumnStore {
public:
    void SaveColSizes(TProStringGrid& Grid) override;
    void LoadColSizes(TProStringGrid& Grid) override;
    void SaveColPositions(TProStringGrid& Grid) override;
    void LoadColPositions(TProStringGrid& Grid) override;
};
