// Tree nodes of TProStringGrid: a node is a ctNode decoration in column 0 of its row; its span
// counts the rows it covers (itself included; 0 means up to the next node). Contracting a node
// hides the rows it covers through the hidden-row list, expanding shows them again, so both
// work on real rows and stay consistent with any other hiding.
#include "components/grid/core/Progrid.h"

#include <algorithm>


void TProStringGrid::AddNode(int ARow, int Span)
{
    TCellGraphic* g = NewGraphic(0, ARow, ctNode, haBeforeText, vaCenter);
    if (!g)
        return;
    g->CellIndex = Span;
    g->CellBoolean = false;
    g->CellAngle = RemapRowInv(ARow);
    for (int r = ARow; r < ARow + Span; ++r)
        if (TCellProperties* p = GetCellProperties(0, r))
            ++p->NodeLevel;
    if (FNodeCount == 0)
        InvalidateCol(0);
    ++FNodeCount;
    if (Col() == 0 && ColCount() > 1)
        SetCol(1);
}

void TProStringGrid::AddSummary(int ARow)
{
    NewGraphic(0, ARow, ctSummary, haLeft, vaTop);
}

void TProStringGrid::RemoveNode(int ARow)
{
    if (!IsNode(ARow))
        return;
    ExpandNode(ARow);
    const int span = GetNodeSpan(ARow);
    for (int r = ARow; r < ARow + span; ++r)
        if (TCellProperties* p = GetGridObject(0, r))
            p->NodeLevel = std::max(0, p->NodeLevel - 1);
    FreeCellGraphic(0, ARow);
    FNodeCount = std::max(0, FNodeCount - 1);
}

void TProStringGrid::RemoveAllNodes()
{
    ExpandAll();
    int r = 0;
    while (r < RowCount()) {
        if (!IsNode(r)) {
            ++r;
            continue;
        }
        const int span = std::max(1, GetNodeSpan(r));
        for (int i = r; i < r + span; ++i)
            if (TCellProperties* p = GetGridObject(0, i))
                p->NodeLevel = 0;
        FreeCellGraphic(0, r);
        r += span;
    }
    FNodeCount = 0;
    InvalidateGrid();
}

bool TProStringGrid::IsNode(int ARow) { return GetCellType(0, ARow) == ctNode; }
bool TProStringGrid::IsSummary(int ARow) { return GetCellType(0, ARow) == ctSummary; }

bool TProStringGrid::GetNodeState(int ARow)
{
    const TCellGraphic* g = GetCellGraphic(0, ARow);
    return g && g->CellType == ctNode && g->CellBoolean;
}

void TProStringGrid::SetNodeState(int ARow, bool Contracted)
{
    if (!IsNode(ARow) || GetNodeState(ARow) == Contracted)
        return;
    if (Contracted)
        ContractNode(ARow);
    else
        ExpandNode(ARow);
}

int TProStringGrid::GetNodeLevel(int ARow)
{
    if (!IsNode(ARow))
        return -1;
    const TCellProperties* p = GetGridObject(0, ARow);
    return p ? p->NodeLevel : -1;
}

int TProStringGrid::GetNodeSpan(int ARow)
{
    const TCellGraphic* g = GetCellGraphic(0, ARow);
    return g && g->CellType == ctNode ? g->CellIndex : -1;
}

void TProStringGrid::SetNodeSpan(int ARow, int Span)
{
    TCellGraphic* g = GetCellGraphic(0, ARow);
    if (g && g->CellType == ctNode)
        g->CellIndex = Span;
}

int TProStringGrid::GetNodeSpanType(int ARow)
{
    if (IsNode(ARow))
        return 0;
    if (ARow >= RowCount() - 1 - FixedFooters() || !HasCellProperties(0, ARow + 1))
        return 1;
    const TCellProperties* here = GetGridObject(0, ARow);
    const TCellProperties* next = GetGridObject(0, ARow + 1);
    const int level = here ? here->NodeLevel : 0;
    return next->NodeLevel < level ? 1 : 2;
}

int TProStringGrid::GetParentRow(int ARow)
{
    if (!HasNodes())
        return -1;
    for (int r = ARow; r >= FixedRows(); --r) {
        if (!IsNode(r))
            continue;
        const int span = GetNodeSpan(r);
        if (span <= 0 || r + span > ARow)
            return r;
    }
    return -1;
}

bool TProStringGrid::InNodeRect(int ARow, int X)
{
    const TCellProperties* p = GetGridObject(0, ARow);
    const int level = p ? p->NodeLevel : 0;
    const int indent = CellNode()->NodeIndent();
    return (level - 1) * indent < X && X < level * indent;
}

// The real row after the last one a node at display row R covers.
int TProStringGrid::NodeEnd(int R)
{
    const int real = RemapRowInv(R);
    const int span = GetNodeSpan(R);
    if (span >= 1)
        return real + span;
    for (int r = R + 1; r < RowCount(); ++r)
        if (IsNode(r))
            return RemapRowInv(r);
    return GetAllRowCount();
}

void TProStringGrid::ExpandNode(int ARow)
{
    if (CellNode()->ExpandOne() && ARow >= 0 && ARow < RowCount()) {
        // Contracting a node above this one moves it up: it is known by its real row meanwhile.
        // The nodes that hold it stay open, or contracting them would hide it.
        const int node = RemapRowInv(ARow);
        for (int r = FixedRows(); r < RowCount(); ++r) {
            const int real = RemapRowInv(r);
            if (real == node || !IsNode(r) || GetNodeState(r))
                continue;
            if (real < node && NodeEnd(r) > node)
                continue;
            ContractNode(r);
        }
        if (IsHiddenRow(node))
            return;
        ARow = RemapRow(node);
    }
    TCellGraphic* g = GetCellGraphic(0, ARow);
    if (!g || g->CellType != ctNode || !g->CellBoolean)
        return;
    g->CellBoolean = false;
    const int real = RemapRowInv(ARow);
    // While the node was contracted its covered rows were hidden, so its span in display rows is
    // 1; a span-0 node ends where the next shown row starts.
    int end = g->CellIndex >= 1 ? real + g->CellIndex
                                : (ARow + 1 < RowCount() ? RemapRowInv(ARow + 1) : GetAllRowCount());
    const auto first = std::lower_bound(FGridItems.begin(), FGridItems.end(), real + 1, IdxLess) - FGridItems.begin();
    const auto last = std::lower_bound(FGridItems.begin(), FGridItems.end(), end, IdxLess) - FGridItems.begin();
    RestoreItems(static_cast<size_t>(first), static_cast<size_t>(last));
    RepaintCell(0, ARow);
}

void TProStringGrid::ContractRows(int R)
{
    const int end = NodeEnd(R);
    // Nodes inside are marked expanded: their rows now stay hidden under this one.
    std::vector<int> rows;
    for (int d = R + 1; d < RowCount(); ++d) {
        const int rr = RemapRowInv(d);
        if (rr >= end)
            break;
        if (IsNode(d))
            if (TCellGraphic* inner = GetCellGraphic(0, d))
                inner->CellBoolean = false;
        rows.push_back(rr);
    }
    HideRealRows(rows);
}

void TProStringGrid::ContractNode(int ARow)
{
    HideEditor();
    TCellGraphic* g = GetCellGraphic(0, ARow);
    if (!g || g->CellType != ctNode || g->CellBoolean)
        return;
    g->CellBoolean = true;
    ContractRows(ARow);
    RepaintCell(0, ARow);
}

void TProStringGrid::ExpandAll()
{
    UnHideRowsAll();
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (TCellGraphic* g = GetCellGraphic(0, r); g && g->CellType == ctNode)
            g->CellBoolean = false;
}

void TProStringGrid::ContractAll()
{
    BeginUpdate();
    ExpandAll();
    std::vector<int> rows;
    for (int r = FixedRows(); r < RowCount(); ++r) {
        TCellGraphic* g = GetCellGraphic(0, r);
        if (!g || g->CellType != ctNode)
            continue;
        g->CellBoolean = true;
        const int end = NodeEnd(r);
        // Rows are still all shown: real and display agree here.
        for (int i = r + 1; i < end && i < RowCount(); ++i)
            if (rows.empty() || i > rows.back())
                rows.push_back(i);
    }
    HideRealRows(rows);
    EndUpdate();
}

void TProStringGrid::InsertChildRow(int ARow)
{
    const int parent = GetParentRow(ARow);
    int level = 0;
    if (parent >= 0) {
        SetNodeSpan(parent, GetNodeSpan(parent) + (GetNodeSpan(parent) > 0 ? 1 : 0));
        ExpandNode(parent);
        if (const TCellProperties* p = GetGridObject(0, parent))
            level = p->NodeLevel;
    }
    InsertRows(ARow + 1, 1);
    if (level > 0)
        GetCellProperties(0, ARow + 1)->NodeLevel = level;
}

void TProStringGrid::RemoveChildRow(int ARow)
{
    const int parent = GetParentRow(ARow);
    if (parent >= 0) {
        if (GetNodeSpan(parent) > 0)
            SetNodeSpan(parent, std::max(1, GetNodeSpan(parent) - 1));
        ExpandNode(parent);
    }
    RemoveRows(ARow, 1);
}
