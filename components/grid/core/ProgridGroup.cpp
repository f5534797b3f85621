// Grouping of TProStringGrid and the footer calculation. Group lays out its header and summary
// rows from the runs of the sorted column and puts them in with one insertion of the whole set,
// giving the rows, spans and texts of a walk that inserts one row per step.
#include "components/grid/core/Progrid.h"

#include <algorithm>

namespace {

enum TGroupCalcKind { gcSum = 1, gcAvg, gcMin, gcMax, gcCount };

} // namespace

void TProStringGrid::SetGroupColumn(int ACol)
{
    // Column 0 is a data column in a grid without fixed columns; Group refuses the fixed ones.
    if (ACol == -1)
        UnGroup();
    else if (ACol >= 0)
        Group(ACol);
}

TColor TProStringGrid::ColorsTo(int ACol, int ARow) const
{
    const TCellProperties* p = GetGridObject(RemapCol(ACol), ARow);
    return p ? p->BrushColorTo : platform::clNone;
}

void TProStringGrid::SetColorsTo(int ACol, int ARow, TColor Value)
{
    SetCellColor(ACol, ARow, &TCellProperties::BrushColorTo, Value);
}

// Empty rows so that row i of the set ends at Positions[i] (ascending, final indexes). Without
// hidden rows the whole set goes in at once; hidden rows keep real indexes that every insertion
// must shift, so then each row goes in by InsertRows.
void TProStringGrid::InsertEmptyRows(const std::vector<int>& Positions)
{
    if (Positions.empty())
        return;
    if (NumHiddenRows() > 0) {
        for (int p : Positions)
            InsertRows(p, 1);
        return;
    }
    if (!FRowSelect.empty()) {
        std::vector<char> flags;
        flags.reserve(FRowSelect.size() + Positions.size());
        size_t next = 0, from = 0;
        for (int at = 0; from < FRowSelect.size(); ++at) {
            if (next < Positions.size() && Positions[next] == at) {
                flags.push_back(0);
                ++next;
            } else {
                flags.push_back(FRowSelect[from++]);
            }
        }
        FRowSelect.swap(flags);
    }
    TRowSet set;
    set.Rows.resize(Positions.size());
    set.Heights.assign(Positions.size(), DefaultRowHeight());
    PutRowSet(Positions, std::move(set));
}

void TProStringGrid::StyleGroupRow(int ARow, int TextCol, bool Header)
{
    const TGrouping* g = Grouping();
    const bool merge = Header ? g->MergeHeader() : g->MergeSummary();
    const TColor color = Header ? g->HeaderColor() : g->SummaryColor();
    const TColor colorTo = Header ? g->HeaderColorTo() : g->SummaryColorTo();
    const TColor text = Header ? g->HeaderTextColor() : g->SummaryTextColor();
    if (merge) {
        if (ColCount() - TextCol > 1)
            MergeCells(TextCol, ARow, ColCount() - TextCol, 1);
        if (color != platform::clNone)
            SetColors(TextCol, ARow, color);
        if (colorTo != platform::clNone)
            SetColorsTo(TextCol, ARow, colorTo);
        if (text != platform::clNone)
            SetFontColors(TextCol, ARow, text);
    } else {
        if (color != platform::clNone)
            SetRowColor(ARow, color);
        if (text != platform::clNone)
            SetRowFontColor(ARow, text);
    }
}

void TProStringGrid::Group(int ACol)
{
    if (ACol < FixedCols() || ACol >= ColCount())
        return;
    if (FGroupColumn != -1)
        UnGroup();
    BeginUpdate();
    FGroupColumn = ACol;
    FGroupWidth = ColWidths(ACol);
    if (FixedRows() > 0)
        FGroupHeader = Cells(ACol, 0);
    const int textCol = FixedCols() + 1 == ACol ? FixedCols() + 2 : FixedCols() + 1;
    SortSettings()->SetColumn(ACol);
    QSort();

    // The runs of equal texts and, in the final layout, where their header and summary rows go.
    const bool summary = Grouping()->Summary();
    const int first = FixedRows(), last = RowCount() - 1 - FixedFooters();
    struct TRun {
        QString Value;
        int Header = 0, Rows = 0;
    };
    std::vector<TRun> runs;
    for (int r = first; r <= last; ++r) {
        QString v = Cells(ACol, r);
        if (runs.empty() || v != runs.back().Value)
            runs.push_back({std::move(v), 0, 0});
        ++runs.back().Rows;
    }
    std::vector<int> positions;
    positions.reserve(runs.size() * (summary ? 2 : 1));
    int at = first;
    for (TRun& run : runs) {
        run.Header = at;
        positions.push_back(at);
        at += 1 + run.Rows;
        if (summary)
            positions.push_back(at++);
    }
    InsertEmptyRows(positions);

    // The group column goes before the headers are written and merged, so that the text column
    // and the merged blocks are counted as they stay.
    RemoveCols(ACol, 1);
    FGroupTextCol = textCol > ACol ? textCol - 1 : textCol;
    for (const TRun& run : runs) {
        SetCells(FGroupTextCol, run.Header, run.Value);
        StyleGroupRow(run.Header, FGroupTextCol, true);
        AddNode(run.Header, run.Rows + 1);
        if (summary) {
            const int s = run.Header + run.Rows + 1;
            AddSummary(s);
            StyleGroupRow(s, FGroupTextCol, false);
        }
    }
    SetRow(std::min(FixedRows(), RowCount() - 1));
    EndUpdate();
}

void TProStringGrid::UnGroup()
{
    if (FGroupColumn < 0)
        return;
    ExpandAll();
    BeginUpdate();
    const TGrouping* g = Grouping();
    // Header and summary rows are taken apart while the grouped layout stands: their marks live
    // in column 0, which moves when the group column goes back in as column 0. The headers'
    // texts are read from, and their blocks split at, the column Group wrote to.
    std::vector<char> gone(size_t(RowCount()), 0);
    std::vector<QString> values(static_cast<size_t>(RowCount()));
    QString value;
    const int last = RowCount() - 1 - FixedFooters();
    for (int r = FixedRows(); r <= last; ++r) {
        if (gone[size_t(r)])
            continue;
        if (IsNode(r)) {
            const int span = GetNodeSpan(r);
            const int s = r + span;
            if (g->Summary() && s <= last && IsSummary(s)) {
                if (g->MergeSummary())
                    SplitCells(FGroupTextCol, s);
                gone[size_t(s)] = 1;
            }
            value = Cells(FGroupTextCol, r);
            RemoveNode(r);
            if (g->MergeHeader())
                SplitCells(FGroupTextCol, r);
            gone[size_t(r)] = 1;
        } else {
            values[size_t(r)] = value;
        }
    }
    InsertCols(FGroupColumn, 1);
    SetColWidths(FGroupColumn, FGroupWidth);
    if (FixedRows() > 0)
        SetCells(FGroupColumn, 0, FGroupHeader);
    for (int r = FixedRows(); r <= last; ++r)
        if (!gone[size_t(r)])
            SetCells(FGroupColumn, r, values[size_t(r)]);
    // Removed from the bottom so that the indexes above stay; neighbours go together.
    for (int r = RowCount() - 1; r >= 0;) {
        if (!gone[size_t(r)]) {
            --r;
            continue;
        }
        int top = r;
        while (top > 0 && gone[size_t(top - 1)])
            --top;
        RemoveRows(top, r - top + 1);
        r = top - 1;
    }
    FGroupColumn = -1;
    EndUpdate();
}

void TProStringGrid::GroupCalc(int ACol, int Kind)
{
    const bool summary = Grouping()->Summary();
    for (int r = FixedRows(); r < RowCount();) {
        if (!IsNode(r)) {
            ++r;
            continue;
        }
        const int span = std::max(1, GetNodeSpan(r));
        const int target = summary ? r + span : r;
        // The group's data rows only: the header row holds no value of the group.
        const int from = r + 1, to = std::min(r + span - 1, RowCount() - 1);
        double v = 0;
        switch (Kind) {
        case gcSum: v = ColumnSum(ACol, from, to); break;
        case gcAvg: v = ColumnAvg(ACol, from, to); break;
        case gcMin: v = ColumnMin(ACol, from, to); break;
        case gcMax: v = ColumnMax(ACol, from, to); break;
        default: v = span - 1; break;
        }
        if (target < RowCount())
            SetFloats(ACol, target, v);
        r += span;
    }
}

void TProStringGrid::GroupSum(int ACol) { GroupCalc(ACol, gcSum); }
void TProStringGrid::GroupAvg(int ACol) { GroupCalc(ACol, gcAvg); }
void TProStringGrid::GroupMin(int ACol) { GroupCalc(ACol, gcMin); }
void TProStringGrid::GroupMax(int ACol) { GroupCalc(ACol, gcMax); }
void TProStringGrid::GroupCount(int ACol) { GroupCalc(ACol, gcCount); }

void TProStringGrid::CalcFooter(int ACol)
{
    DoCalcFooter(ACol);
}

void TProStringGrid::DoCalcFooter(int ACol)
{
    if (!FloatingFooter()->Visible() || FloatingFooter()->FooterStyle() != fsFixedLastRow || RowCount() < 1)
        return;
    const int footer = RowCount() - 1;
    const int from = ACol == -1 ? 0 : ACol;
    const int to = ACol == -1 ? ColCount() - 1 : ACol;
    for (int c = from; c <= to; ++c) {
        const TCellProperties* p = GetGridObject(RemapCol(c), footer);
        if (!p)
            continue;
        switch (p->CalcType) {
        case acNONE: SetCells(c, footer, QString()); break;
        case acSUM: SetFloats(c, footer, ColumnSum(c, FixedRows(), RowCount() - 2)); break;
        case acAVG: SetFloats(c, footer, ColumnAvg(c, FixedRows(), RowCount() - 2)); break;
        case acCOUNT: SetFloats(c, footer, RowCount() - 1 - FixedRows()); break;
        case acMIN: SetFloats(c, footer, ColumnMin(c, FixedRows(), RowCount() - 2)); break;
        case acMAX: SetFloats(c, footer, ColumnMax(c, FixedRows(), RowCount() - 2)); break;
        case acSPREAD: break;
        }
    }
}

void TProStringGrid::UpdateFooter()
{
    if (FloatingFooter())
        FloatingFooter()->Invalidate();
}

void TProStringGrid::FloatFooterUpdate()
{
    TBaseGrid::FloatFooterUpdate();
    UpdateFooter();
}
