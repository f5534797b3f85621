/*
 * Keeps the grid's edits in one list, with FLevel counting how many of them are in effect. Undo
 * writes back the old text of item FLevel - 1 and steps down; Redo steps up and writes the new
 * text.
 */
#include "components/grid/core/BasegridUndo.h"

#include "components/grid/core/Basegrid.h"

void TProGridUndoRedo::SetGrid(TBaseGrid* grid)
{
    FGrid = grid;
}

void TProGridUndoRedo::RegisterChange(int ACol, int ARow, const QString& OrigValue, const QString& Value)
{
    // A limit of 0 or less means unlimited. With a limit of 3 and three items held, the oldest
    // goes first.
    if (FMaxLevel > 0 && static_cast<int>(FItems.size()) >= FMaxLevel)
        FItems.erase(FItems.begin());
    // Changes undone earlier stay in the list before the new one.
    FItems.push_back({ARow, ACol, Value, OrigValue});
    FLevel = static_cast<int>(FItems.size());
}

void TProGridUndoRedo::Apply(const TUndoRedoItem& item, const QString& text)
{
    FGrid->SetCellEx(item.Col, item.Row, text);
    FGrid->SetCol(item.Col);
    FGrid->SetRow(item.Row);
}

void TProGridUndoRedo::Undo()
{
    if (!FGrid || FLevel < 1 || static_cast<int>(FItems.size()) < FLevel)
        return;
    const TUndoRedoItem item = FItems[static_cast<size_t>(FLevel - 1)];
    Apply(item, item.OrigValue);
    --FLevel;
}

void TProGridUndoRedo::Redo()
{
    if (!FGrid || static_cast<int>(FItems.size()) <= FLevel)
        return;
    ++FLevel;
    const TUndoRedoItem item = FItems[static_cast<size_t>(FLevel - 1)];
    Apply(item, item.Value);
}
