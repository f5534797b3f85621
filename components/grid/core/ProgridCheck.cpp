// Checking cell texts through the cell checker, and the small hooks around rows and cell texts.
#include "components/grid/core/Progrid.h"

#include "components/grid/core/Psgcheck.h"

// Correction runs before marking, and MarkError gets the text that Correct left. The result is
// true when the text stayed as it was, so a cell that was successfully corrected still reports
// false. Without a checker there is nothing to object to and the answer is true.
bool TProStringGrid::CheckCell(int ACol, int ARow)
{
    if (!FCellChecker)
        return true;
    // ACol is a real column, while the focus works on displayed ones.
    if (FCellChecker->GotoCell)
        FocusCell(RemapColInv(ACol), ARow, true);
    const QString before = GetCellEx(ACol, ARow);
    QString value = before;
    if (FCellChecker->UseCorrect)
        value = FCellChecker->Correct(ACol, ARow, value);
    if (FCellChecker->UseMarkError)
        value = FCellChecker->MarkError(ACol, ARow, value);
    if (value != before)
        SetCellEx(ACol, ARow, value);
    return value == before;
}

bool TProStringGrid::CheckCells(int ACol1, int ARow1, int ACol2, int ARow2)
{
    if (!FCellChecker)
        return true;
    // CheckCell moves the focus when GotoCell is set, so the starting cell is kept for the return
    // below.
    const int col = Col(), row = Row();
    FCellChecker->StartCheck();
    bool unchanged = true;
    // Both bounds are inclusive. CheckCell stands left of && on purpose: the other way round, the
    // first changed cell would stop the remaining ones from being checked.
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c)
            unchanged = CheckCell(c, r) && unchanged;
    FCellChecker->StopCheck();
    if (FCellChecker->GotoCell)
        FocusCell(col, row, true);
    return unchanged;
}

// --- hooks ------------------------------------------------------------------------------------
void TProStringGrid::SelectionChanged(int ALeft, int ATop, int ARight, int ABottom)
{
    if (OnSelectionChanged)
        OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

void TProStringGrid::DoInsertRow(int ARow)
{
    InsertRows(ARow, 1);
    if (OnAutoInsertRow)
        OnAutoInsertRow(this, ARow);
}

void TProStringGrid::DoDeleteRow(int ARow)
{
    if (RowCount() - FixedRows() - FixedFooters() == 1 && !FixedRowAlways())
        ClearRows(ARow, 1);
    else
        RemoveRows(ARow, 1);
    if (OnAutoDeleteRow)
        OnAutoDeleteRow(this, ARow);
}

QString TProStringGrid::CalcCell(int ACol, int ARow)
{
    return GetCellEx(ACol, ARow);
}

void TProStringGrid::LoadCell(int ACol, int ARow, const QString& Value)
{
    SetCellEx(ACol, ARow, Value);
}
