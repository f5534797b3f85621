// The row filter: matching a row against the filter items, hiding the rows that fail, and
// switching the filter on and off.
#include "components/grid/core/Progrid.h"

#include "components/grid/core/Proutil.h"

#include <cmath>

namespace {

// A condition of letters, "*" and "?" alone (no comparison, negation, quotes or operators) means
// what MatchStrEx gives it: a plain wildcard pattern. Such a condition is matched here without
// building the matcher's tables, which is most of the cost of filtering a large grid.
bool PlainWildcard(QStringView condition)
{
    for (QChar c : condition)
        switch (c.unicode()) {
        case '!': case '"': case '<': case '>': case '=': case '&': case ';': case '^': case '|':
            return false;
        default:
            break;
        }
    return true;
}

// Wildcard match with one backtracking point: "*" any run, "?" one character.
bool GlobMatch(QStringView p, QStringView t)
{
    qsizetype pi = 0, ti = 0, star = -1, mark = 0;
    while (ti < t.size()) {
        if (pi < p.size() && (p[pi] == QLatin1Char('?') || (p[pi] != QLatin1Char('*') && p[pi] == t[ti]))) {
            ++pi;
            ++ti;
        } else if (pi < p.size() && p[pi] == QLatin1Char('*')) {
            star = pi++;
            mark = ti;
        } else if (star >= 0) {
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == QLatin1Char('*'))
        ++pi;
    return pi == p.size();
}

bool ItemMatches(const TFilterData& item, const QString& s)
{
    const QStringView condition = QStringView(item.Condition).trimmed();
    if (!PlainWildcard(condition))
        return MatchStrEx(item.Condition, s, item.CaseSensitive);
    if (item.CaseSensitive)
        return GlobMatch(condition, s);
    return GlobMatch(condition.toString().toUpper(), s.toUpper());
}

} // namespace

bool TProStringGrid::MatchFilter(int ARow)
{
    bool result = true;
    for (int i = 0; i < FFilter->Count(); ++i) {
        const TFilterData& item = *FFilter->GetItem(i);
        QString s = GetCellEx(item.Column, ARow);
        if (!item.Prefix.isEmpty() && s.startsWith(item.Prefix))
            s.remove(0, item.Prefix.size());
        if (!item.Suffix.isEmpty() && s.endsWith(item.Suffix))
            s.chop(item.Suffix.size());
        const bool m = ItemMatches(item, s);
        switch (item.Operation) {
        case foNONE:
            if (!m)
                return false;
            result = true;
            break;
        case foAND: result = result && m; break;
        case foXOR: result = result != m; break;
        case foOR: result = result || m; break;
        }
    }
    return result;
}

void TProStringGrid::FilterRow(int ARow)
{
    if (ARow < 0 || ARow >= RowCount() || MatchFilter(ARow))
        return;
    const int real = RemapRowInv(ARow);
    HideRow(real);
    FFilterRows.insert(std::lower_bound(FFilterRows.begin(), FFilterRows.end(), real), real);
}

void TProStringGrid::ApplyFilter()
{
    const int first = FixedRows();
    const int last = RowCount() - FixedFooters() - 1;
    const int total = std::max(0, last - first + 1);
    std::vector<int> failing;
    for (int r = first; r <= last; ++r) {
        if (!MatchFilter(r))
            failing.push_back(RemapRowInv(r));
        if (OnFilterProgress)
            OnFilterProgress(this, int(std::lround(double(r - first + 1) / total * 100)));
    }
    HideRowList(failing);
    // Rows hidden before (contracted nodes) are not the filter's: only these come back later.
    std::vector<int> merged;
    merged.reserve(FFilterRows.size() + failing.size());
    std::merge(FFilterRows.begin(), FFilterRows.end(), failing.begin(), failing.end(), std::back_inserter(merged));
    FFilterRows = std::move(merged);
    if (OnFilterProgress)
        OnFilterProgress(this, 100);
}

void TProStringGrid::UnHideFilterRows()
{
    // Runs of consecutive hidden items that the filter hid, restored from the last run back so
    // that the items in front of each run are still where RestoreItems expects them.
    std::vector<std::pair<size_t, size_t>> runs;
    size_t j = 0;
    for (size_t i = 0; i < FGridItems.size(); ++i) {
        const int idx = FGridItems[i]->Idx;
        while (j < FFilterRows.size() && FFilterRows[j] < idx)
            ++j;
        if (j < FFilterRows.size() && FFilterRows[j] == idx) {
            if (!runs.empty() && runs.back().second == i)
                runs.back().second = i + 1;
            else
                runs.emplace_back(i, i + 1);
        }
    }
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        RestoreItems(it->first, it->second);
    FFilterRows.clear();
}

void TProStringGrid::SetFilterActive(bool Value)
{
    if (Value == FFilterActive)
        return;
    FFilterActive = Value;
    if (Value) {
        FFilterFixedRows = FixedRows();
        BeginUpdate();
        ApplyFilter();
        EndUpdate();
        if (RowCount() == FixedFooters() + FFilterFixedRows && !FixedRowAlways()) {
            // Everything failed: one empty row keeps the grid a grid below its fixed rows.
            SetRowCountEx(FixedFooters() + FFilterFixedRows + 1);
            SetFixedRows(FFilterFixedRows);
        } else {
            FFilterFixedRows = 0;
        }
    } else {
        BeginUpdate();
        if (RowCount() == FixedRows() + FixedFooters() + 1 && FFilterFixedRows > 0) {
            FFilterFixedRows = FixedRows();
            SetRowCountEx(RowCount() - 1);
        } else {
            FFilterFixedRows = FixedRows();
        }
        UnHideFilterRows();
        SetFixedRows(FFilterFixedRows);
        EndUpdate();
    }
    InvalidateGrid();
}
