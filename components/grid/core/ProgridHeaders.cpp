// Column and row headers written into the fixed cells, the columns kept merged by equal texts,
// the fixed font, and the small change hooks of multi-image lists and the rich-text editor.
#include "components/grid/core/Progrid.h"

#include "components/grid/core/Proutil.h"

// --- headers ---------------------------------------------------------------------------------
void TProStringGrid::SetColumnHeaders(const QStringList& value)
{
    FColumnHeaders = value;
    if (FixedRows() > 0)
        ClearColumnHeaders();
    ShowColumnHeaders();
}

void TProStringGrid::ClearColumnHeaders()
{
    if (RowCount() < 1)
        return;
    BeginUpdate();
    for (int c = 0; c < GetAllColCount(); ++c)
        SetCells(c, 0, QString());
    EndUpdate();
}

void TProStringGrid::ShowColumnHeaders()
{
    if (FixedRows() < 1)
        return;
    BeginUpdate();
    for (int i = 0; i < FColumnHeaders.size() && i < ColCount(); ++i) {
        QString text = FColumnHeaders[i];
        CLFToLF(text);
        SetCells(i, 0, text);
    }
    EndUpdate();
}

void TProStringGrid::ColHeaderChanged()
{
    UpdateColHeaders();
    ShowColumnHeaders();
}

// Unlike the column headers, setting the row headers leaves the old ones in place: the fixed
// column often carries texts of its own beyond the list (numbering, check boxes).
void TProStringGrid::SetRowHeaders(const QStringList& value)
{
    FRowHeaders = value;
    ShowRowHeaders();
}

void TProStringGrid::ClearRowHeaders()
{
    if (ColCount() < 1)
        return;
    BeginUpdate();
    for (int r = 0; r < RowCount(); ++r)
        SetCells(0, r, QString());
    EndUpdate();
}

void TProStringGrid::ShowRowHeaders()
{
    if (FixedCols() < 1)
        return;
    BeginUpdate();
    for (int i = 0; i < FRowHeaders.size() && i < RowCount(); ++i) {
        QString text = FRowHeaders[i];
        CLFToLF(text);
        SetCells(0, i, text);
    }
    EndUpdate();
}

void TProStringGrid::RowHeaderChanged()
{
    UpdateRowHeaders();
    ShowRowHeaders();
}

// --- merged columns --------------------------------------------------------------------------
TIntList& TProStringGrid::MergedColumns()
{
    if (!FMergedColumns) {
        FMergedColumns = std::make_unique<TIntList>(0, 0);
        FMergedColumns->OnChange = [this](TIntList*, int, int) { MergedColumnsChanged(); };
    }
    return *FMergedColumns;
}

void TProStringGrid::MergedColumnsChanged()
{
    UndoColumnMerge();
    ApplyColumnMerge();
}

void TProStringGrid::UndoColumnMerge()
{
    for (int c = 0; c < ColCount(); ++c)
        SplitColumnCells(c);
}

void TProStringGrid::ApplyColumnMerge()
{
    const TIntList& list = MergedColumns();
    for (int i = 0; i < list.Count(); ++i) {
        const int col = list.GetInteger(i);
        // A column the grid no longer has is skipped rather than merged off the grid.
        if (col >= 0 && col < GetAllColCount())
            MergeColumnCells(col, i == 0);
    }
}

// --- fonts and change hooks ------------------------------------------------------------------
void TProStringGrid::SetFixedFont(const platform::Font& Value)
{
    FFixedFont.Assign(Value);
    FixedFontChanged();
}

void TProStringGrid::MultiImageChanged(TIntList*, int ACol, int ARow)
{
    RepaintRealCell(ACol, ARow);
}

void TProStringGrid::RichSelChange()
{
    if (OnRichEditSelectionChange)
        OnRichEditSelectionChange(this);
}
