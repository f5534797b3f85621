// Searching the cells: the typed prefix lookup down the key column, and the find family that
// scans the cell area in a chosen order and direction and remembers its last hit so that a
// search can be continued.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"

#include <QStringMatcher>
#include <optional>

namespace {

// Two double-quote marks stand for "an empty cell" in a find text.
const QString kEmptyCellText = QStringLiteral("\"\"");

// Upper-casing an ASCII text changes no length, so comparing it without case finds what
// comparing upper-cased copies would, without a copy of every cell searched.
bool FindTextIsAscii(QStringView text)
{
    for (const QChar ch : text)
        if (ch.unicode() >= 0x80)
            return false;
    return true;
}

bool FindOpt(TFindParameters params, TFindParameter option)
{
    return (params & option) != 0;
}

// The cell area a find scans, inclusive on both ends.
struct FindBounds {
    int c1, c2, r1, r2;
    bool Holds(int col, int row) const { return col >= c1 && col <= c2 && row >= r1 && row <= r2; }
};

// The cell after `start` in scan order; none after the area's last cell, so that a search that
// is continued reports the end of its round (the miss) before it starts again at the other end.
std::optional<QPoint> AdvanceFindStart(QPoint start, const FindBounds& b, bool rowByRow, bool backward)
{
    const QPoint first(b.c1, b.r1);
    const QPoint last(b.c2, b.r2);
    // A start outside the area (a fixed cell when fixed cells are not searched, or another row
    // for a search in the current row) begins the scan at the area's own end instead of skipping
    // whole rows or columns.
    if (!b.Holds(start.x(), start.y()))
        return backward ? last : first;
    int& inner = rowByRow ? start.rx() : start.ry();
    int& outer = rowByRow ? start.ry() : start.rx();
    const int innerFirst = rowByRow ? b.c1 : b.r1, innerLast = rowByRow ? b.c2 : b.r2;
    const int outerFirst = rowByRow ? b.r1 : b.c1, outerLast = rowByRow ? b.r2 : b.c2;
    if (!backward) {
        if (inner < innerLast)
            ++inner;
        else if (outer < outerLast) {
            ++outer;
            inner = innerFirst;
        } else
            return std::nullopt;
    } else {
        if (inner > innerFirst)
            --inner;
        else if (outer > outerFirst) {
            --outer;
            inner = innerLast;
        } else
            return std::nullopt;
    }
    return start;
}

} // namespace

int TProStringGrid::Search(const QString& s)
{
    if (RowCount() < 2)
        return -1;
    const int key = SortSettings()->Show() ? SortSettings()->Column() : 1;
    // A key column the grid does not have holds no text to jump to.
    if (key < 0 || key >= ColCount())
        return -1;
    const qsizetype n = s.size();
    for (int row = FixedRows(); row < RowCount(); ++row) {
        const QString text = Cells(key, row);
        if (text.contains(QLatin1Char('<'))) {
            if (HTMLStrip(text).left(n).toUpper() == s)
                return row;
            continue;
        }
        // A plain key is compared in place: this runs once per typed character over every row.
        if (text.size() < n)
            continue;
        qsizetype i = 0;
        while (i < n && text[i].toUpper() == s[i])
            ++i;
        if (i == n)
            return row;
    }
    return -1;
}

bool TProStringGrid::MatchCell(int col, int row, bool wide)
{
    const TFindParameters params = FFindParams;
    const bool matchCase = FindOpt(params, fnMatchCase);
    if (!FindOpt(params, fnIncludeHiddenColumns))
        col = RemapCol(col);
    QString text = wide ? GetWideCells(col, row) : Cells(col, row);
    const bool foldAscii = !matchCase && !FindOpt(params, fnIgnoreHTMLTags) && !FindOpt(params, fnMatchRegular) &&
                           FindTextIsAscii(text);
    if (!matchCase && !foldAscii)
        text = text.toUpper();
    // Tags are stripped from the wide text too: a wide search of an HTML cell would otherwise
    // match the tag names.
    if (FindOpt(params, fnIgnoreHTMLTags))
        text = HTMLStrip(text);

    if (FFindText == kEmptyCellText)
        return wide ? Cells(col, row).isEmpty() : text.isEmpty();
    if (FFindTextWide == kEmptyCellText)
        return wide ? text.isEmpty() : GetWideCells(col, row).isEmpty();

    const QString& needle = wide ? FFindTextWide : FFindText;
    if (FindOpt(params, fnMatchRegular))
        return MatchStrEx(needle, text, matchCase);
    const Qt::CaseSensitivity cs = foldAscii ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // One matcher per needle: its skip table makes a scan of many cells cheaper than indexOf.
    static thread_local QStringMatcher matcher;
    if (matcher.caseSensitivity() != cs || matcher.pattern() != needle) {
        matcher.setCaseSensitivity(cs);
        matcher.setPattern(needle);
    }
    const int p = needle.isEmpty() ? 0 : int(matcher.indexIn(text)) + 1;
    const bool partial = FindOpt(params, fnMatchStart) ? p == 1 : p > 0;
    const bool full = !FindOpt(params, fnMatchFull) || text.compare(needle, cs) == 0;
    return partial && full;
}

QPoint TProStringGrid::Find(QPoint& start, const QString& s, TFindParameters params)
{
    return FindInternal(start, s, QString(), false, params);
}

QPoint TProStringGrid::FindWide(QPoint& start, const QString& s, TFindParameters params)
{
    return FindInternal(start, QString(), s, true, params);
}

QPoint TProStringGrid::FindInternal(QPoint& start, const QString& s, const QString& ws, bool wide,
                                    TFindParameters params)
{
    const QPoint none(-1, -1);
    const bool matchCase = FindOpt(params, fnMatchCase);
    FFindParams = params;
    FFindText = matchCase ? s : s.toUpper();
    FFindTextWide = matchCase ? ws : ws.toUpper();
    if (ColCount() == FixedCols() || ColCount() == 0 || RowCount() == FixedRows() || RowCount() == 0)
        return none;

    FindBounds b{};
    if (FindOpt(params, fnIncludeFixed))
        b = {0, ColCount() - 1, 0, RowCount() - 1};
    else
        b = {FixedCols(), ColCount() - 1 - FixedRightCols(), FixedRows(), RowCount() - 1 - FixedFooters()};
    if (FindOpt(params, fnIncludeHiddenColumns))
        b.c2 += NumHiddenColumns();
    if (b.c1 > b.c2 || b.r1 > b.r2)
        return none;

    const bool rowByRow = FindOpt(params, fnDirectionLeftRight);
    const bool backward = FindOpt(params, fnBackward);
    const bool inRow = FindOpt(params, fnFindInCurrentRow);
    const bool inCol = FindOpt(params, fnFindInCurrentCol);
    if (inRow)
        b.r1 = b.r2 = Row();
    if (inCol)
        b.c1 = b.c2 = Col();
    QPoint at = backward ? QPoint(b.c2, b.r2) : QPoint(b.c1, b.r1);
    if (start != none) {
        const std::optional<QPoint> next = AdvanceFindStart(start, b, rowByRow, backward);
        if (!next)
            return none;
        at = *next;
    }

    const int step = backward ? -1 : 1;
    int& inner = rowByRow ? at.rx() : at.ry();
    int& outer = rowByRow ? at.ry() : at.rx();
    const int innerFirst = rowByRow ? b.c1 : b.r1, innerLast = rowByRow ? b.c2 : b.r2;
    const int outerFirst = rowByRow ? b.r1 : b.c1, outerLast = rowByRow ? b.r2 : b.c2;
    const bool innerFixed = rowByRow ? inCol : inRow;
    const int innerRestart = innerFixed ? (rowByRow ? Col() : Row()) : (backward ? innerLast : innerFirst);
    while (outer >= outerFirst && outer <= outerLast) {
        while (inner >= innerFirst && inner <= innerLast) {
            if (MatchCell(at.x(), at.y(), wide)) {
                FFindPos = at;
                if (FindOpt(params, fnAutoGoto))
                    GotoFound(at, FindOpt(params, fnIncludeHiddenColumns));
                return at;
            }
            inner += step;
        }
        inner = innerRestart;
        outer += step;
    }
    return none;
}

void TProStringGrid::GotoFound(QPoint hit, bool realCol)
{
    // The cursor never stands on a fixed cell, and a hidden column found with
    // fnIncludeHiddenColumns has no displayed column to go to.
    if (hit.y() >= FixedRows() && hit.y() < RowCount())
        SetRow(hit.y());
    int col = hit.x();
    if (realCol) {
        col = RemapColInv(hit.x());
        if (RemapCol(col) != hit.x())
            return;
    }
    if (col >= FixedCols() && col < ColCount())
        SetCol(col);
}

QPoint TProStringGrid::FindFirst(const QString& s, TFindParameters params)
{
    QPoint start(-1, -1);
    FFindPos = Find(start, s, params);
    return FFindPos;
}

QPoint TProStringGrid::FindNext()
{
    QPoint start = FFindPos;
    FFindPos = Find(start, FFindText, FFindParams);
    return FFindPos;
}
