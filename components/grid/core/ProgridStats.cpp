// Typed cell access, statistics over a column or row, the selection as text, numbering, sizing
// columns and rows to their contents, and swapping two columns or rows.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridRtf.h"
#include "components/grid/core/Proutil.h"

#include "platform/NumberFormat.h"

#include <QFontMetrics>
#include <algorithm>

// Empty text reads as 0, while text toInt rejects, such as "3.5", throws EProGridError. Nothing is
// stripped first, so a cell holding just blanks throws here although GetFloats reads it as 0.
int TProStringGrid::GetInts(int ACol, int ARow)
{
    const QString s = Cells(ACol, ARow);
    if (s.isEmpty())
        return 0;
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok)
        throw EProGridError(QStringLiteral("Cell does not contain integer value"));
    return v;
}

void TProStringGrid::SetInts(int ACol, int ARow, int Value)
{
    SetCells(ACol, ARow, QString::number(Value));
}

double TProStringGrid::GetFloats(int ACol, int ARow)
{
    const QString s = RemoveSeps(Cells(ACol, ARow)).trimmed();
    if (s.isEmpty())
        return 0;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok)
        throw EProGridError(QStringLiteral("Cell does not contain a float value"));
    return v;
}

void TProStringGrid::SetFloats(int ACol, int ARow, double Value)
{
    QString text;
    try {
        // A format string that platform::Format rejects with an exception must not lose the value,
        // so the catch writes it with two decimals. The cell keeps just the text: 3.14159 stored
        // as "3.14" reads back as 3.14.
        text = platform::Format(FloatFormat(), {Value});
    } catch (const std::exception&) {
        text = platform::Format(QStringLiteral("%.2f"), {Value});
    }
    SetCells(ACol, ARow, text);
}

namespace {

// Range statistics over cells read by an accessor; Min and Max start from the first counted
// cell (a skipped header row's 0 is no value of the range).
struct TRangeStats {
    // These zeros are also the result for an empty range, when from is above to or every index is
    // skipped.
    double Sum = 0, Min = 0, Max = 0;
    int Count = 0;
};

// Both bounds are inclusive. skip is asked before get, so text in a skipped row is not parsed and
// cannot throw. An exception from get leaves the loop and no partial result is returned.
template <typename Get, typename Skip> TRangeStats Collect(int from, int to, Get get, Skip skip)
{
    TRangeStats st;
    for (int i = from; i <= to; ++i) {
        if (skip(i))
            continue;
        const double v = get(i);
        st.Sum += v;
        // The first counted value replaces the initial 0. For 5 and 8 the minimum is 5, and for -3
        // and -7 the maximum is -3; starting from 0 would give 0 in both cases.
        st.Min = st.Count == 0 ? v : std::min(st.Min, v);
        st.Max = st.Count == 0 ? v : std::max(st.Max, v);
        ++st.Count;
    }
    return st;
}

} // namespace

// Expands inside a method and relies on its parameters being named ACol, FromRow and ToRow; the
// lambdas also capture this. Rows are tested for node or summary just when the grid has nodes.
#define COLUMN_STATS                                                                                         \
    Collect(                                                                                                 \
        FromRow, ToRow, [&](int r) { return GetFloats(ACol, r); },                                          \
        [&](int r) { return HasNodes() && (IsNode(r) || IsSummary(r)); })
// Nothing is skipped along a row, so Count equals the number of columns in the range. RowAvg
// depends on that when it divides by the range length.
#define ROW_STATS Collect(FromCol, ToCol, [&](int c) { return GetFloats(c, ARow); }, [](int) { return false; })

double TProStringGrid::ColumnSum(int ACol, int FromRow, int ToRow) { return COLUMN_STATS.Sum; }
double TProStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow)
{
    // Divided by the rows counted: node and summary rows of a grouped grid are no values.
    const TRangeStats st = COLUMN_STATS;
    // With a node in row 1 and 2, 4, 6 in rows 2 to 4, the result is 12 / 3 = 4. A range without
    // counted rows gives 0 instead of dividing by zero.
    return st.Count < 1 ? 0 : st.Sum / st.Count;
}
double TProStringGrid::ColumnMin(int ACol, int FromRow, int ToRow) { return COLUMN_STATS.Min; }
double TProStringGrid::ColumnMax(int ACol, int FromRow, int ToRow) { return COLUMN_STATS.Max; }
double TProStringGrid::RowSum(int ARow, int FromCol, int ToCol) { return ROW_STATS.Sum; }
double TProStringGrid::RowAvg(int ARow, int FromCol, int ToCol)
{
    // Empty cells read as 0 and still count: 4, empty and 8 average to 12 / 3 = 4. A reversed
    // range makes n less than 1 and returns 0 without reading a cell.
    const int n = ToCol - FromCol + 1;
    return n < 1 ? 0 : RowSum(ARow, FromCol, ToCol) / n;
}
double TProStringGrid::RowMin(int ARow, int FromCol, int ToCol) { return ROW_STATS.Min; }
double TProStringGrid::RowMax(int ARow, int FromCol, int ToCol) { return ROW_STATS.Max; }
#undef COLUMN_STATS
#undef ROW_STATS

QString TProStringGrid::SelectedText()
{
    const TGridRect sel = Selection();
    int left = sel.Left, right = sel.Right;
    // With row selection the text covers all display columns, fixed ones included, whatever
    // columns the selection rectangle names.
    if (Options() & goRowSelect) {
        left = 0;
        right = ColCount() - 1;
    }
    auto rowText = [&](int r) {
        QStringList cells;
        for (int c = left; c <= right; ++c) {
            // c is a display column, while Cells takes the index that RemapCol returns, so the
            // text follows the order on screen.
            const QString text = Cells(RemapCol(c), r);
            cells << (TextType(text, false) == ttRTF ? RtfPlainText(text) : text); // rich text by its plain text
        }
        return cells.join(QLatin1Char('\t'));
    };
    QString out;
    // A plain selection is one block of rows. Breaks go between rows, so the text has no trailing
    // break and a single row has none at all.
    if (!MouseActions()->DisjunctRowSelect()) {
        for (int r = sel.Top; r <= sel.Bottom; ++r) {
            out += rowText(r);
            if (r < sel.Bottom)
                out += QLatin1String("\r\n");
        }
        return out;
    }
    // Picked rows need not be adjacent, so all rows below the fixed ones are tested and come out
    // in grid order, not in the order they were picked. The column bounds are the same as for a
    // block.
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (DisplayRowPicked(r)) {
            out += rowText(r);
            if (r != sel.Bottom)
                out += QLatin1String("\r\n");
        }
    return out;
}

void TProStringGrid::AutoNumberCol(int ACol)
{
    const int last = RowCount() - 1 - FixedFooters();
    // Skipped rows still use up their numbers: with one fixed row, a skip of 2 and no offset,
    // numbering starts in row 3 with the value 3. Fixed footer rows stay outside the range.
    const int first = FixedRows() + NumberingSkip();
    if (RowCount() == 0 || first > last)
        return;
    for (int r = first; r <= last; ++r) {
        // Reverse mirrors the target row while the number keeps rising. With FixedRows 1, last 5
        // and no skip, row 5 gets 1 and row 1 gets 5. With a skip of 1, row 4 gets 2 and row 5 is
        // left alone, so the skipped rows lie at the bottom.
        const int target = NumberingReverse() ? last - r + FixedRows() : r;
        SetInts(ACol, target, r - FixedRows() + 1 + NumberingOffset());
    }
}

void TProStringGrid::AutoNumberRow(int ARow)
{
    const int last = ColCount() - 1 - FixedRightCols();
    const int first = FixedCols() + NumberingSkip();
    if (ColCount() == 0 || first > last)
        return;
    for (int c = first; c <= last; ++c) {
        const int target = NumberingReverse() ? last - c + FixedCols() : c;
        // The loop and the mirroring work on display columns, and just the final target is
        // remapped. Numbers therefore run in screen order even where that differs from the stored
        // order.
        SetInts(RemapCol(target), ARow, c - FixedCols() + 1 + NumberingOffset());
    }
}

namespace {

// The font a cell is measured in: the fixed font or the grid font, as the colour hook leaves it.
QFont MeasureFont(TProStringGrid& g, int ACol, int ARow)
{
    const bool fixed = ARow < g.FixedRows() || ACol < g.FixedCols();
    // This is a local copy, so changes made to it by GetCellColor affect the measurement and not
    // the grid's own font. The brush is there because the call takes one; its result is dropped.
    TGridFont font = fixed ? GridFontOf(g.FixedFont()) : g.Font();
    TGridBrush brush;
    g.GetCellColor(ACol, ARow, fixed ? gdFixed : 0, brush, font);
    return GridQFont(font);
}

QSize TextSize(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    QString plain = text;
    // Line ends are converted before the split at line feeds. Width is that of the widest line and
    // height is the font height times the line count, so three lines at 16 pixels give 48. Empty
    // text still splits into one line and has the height of one.
    CLFToLF(plain);
    const QStringList lines = plain.split(QLatin1Char('\n'));
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    return {w, fm.height() * int(lines.size())};
}

} // namespace

void TProStringGrid::SizeToWidth(int ACol, bool OnlyGrow)
{
    if (ACol < 0 || ACol >= ColCount())
        return;
    // Widths are kept by display column and contents by real column, so both indexes are needed
    // below. Mixing them up would measure one column and resize another.
    const int real = RemapCol(ACol);
    int widest = 0;
    for (int r = 0; r < RowCount(); ++r) {
        if (CellSpan(real, r).X != 0)
            continue; // merged across columns
        widest = std::max(widest, TextSize(MeasureFont(*this, real, r), Cells(real, r)).width());
    }
    // With a line width of 1, a widest text of 80 and a margin of 4, this gives 4 + 80 + 4 = 88.
    int wanted = (GridLineWidth() + 1) * 2 + widest + CellTextMargins().x();
    if (OnlyGrow && wanted <= ColWidths(ACol))
        return;
    // The OnlyGrow test has already compared the measured width. CheckLimits runs after this call,
    // so the width finally set has passed the column limits.
    UpdateAutoColSize(ACol, wanted);
    SetColWidths(ACol, CheckLimits(wanted, MinColWidth(), MaxColWidth()));
}

void TProStringGrid::SizeToHeight(int ARow, bool OnlyGrow)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    int tallest = 0;
    for (int c = 0; c < ColCount(); ++c) {
        const int real = RemapCol(c);
        // A cell merged across rows shares its height with others, so counting it would make this
        // one row too tall. If all cells are skipped, the height comes from line width and margin,
        // then the limits.
        if (CellSpan(real, ARow).Y != 0)
            continue; // merged across rows
        tallest = std::max(tallest, TextSize(MeasureFont(*this, real, ARow), Cells(real, ARow)).height());
    }
    const int wanted = GridLineWidth() * 2 + tallest + CellTextMargins().y();
    if (OnlyGrow && wanted <= RowHeights(ARow))
        return;
    SetRowHeights(ARow, CheckLimits(wanted, MinRowHeight(), MaxRowHeight()));
}

void TProStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    BeginUpdate();
    for (int c = DoFixedCols ? 0 : FixedCols(); c < ColCount(); ++c) {
        AutoSizeCol(c);
        // Padding is added to the width AutoSizeCol has just set, so the sum goes through the
        // limits again.
        if (Padding != 0)
            SetColWidths(c, CheckLimits(ColWidths(c) + Padding, MinColWidth(), MaxColWidth()));
    }
    EndUpdate();
}

void TProStringGrid::AutoSizeRows(bool DoFixedRows, int Padding)
{
    if (RowCount() == 0)
        return;
    BeginUpdate();
    for (int r = DoFixedRows ? 0 : FixedRows(); r < RowCount(); ++r) {
        // Wrapped text has to be measured by AutoSizeRow. Without wrapping the line count alone
        // decides, and SizeToLines adds the padding and applies the limits itself.
        if (WordWrap()) {
            AutoSizeRow(r);
            if (Padding != 0)
                SetRowHeights(r, CheckLimits(RowHeights(r) + Padding, MinRowHeight(), MaxRowHeight()));
        } else {
            SizeToLines(r, MaxLinesInRow(r), Padding);
        }
    }
    EndUpdate();
}

void TProStringGrid::SizeToLines(int ARow, int Lines, int Padding)
{
    if (ARow < 0 || ARow >= RowCount())
        return;
    // The sample has an ascender and a descender, so its box spans a full line; an eighth is added
    // as spacing. With h = 16, three lines and a padding of 4, the height is 18 * 3 + 4 = 58.
    const int h = QFontMetrics(GridQFont(Font())).boundingRect(QStringLiteral("gh")).height();
    SetRowHeights(ARow, CheckLimits((h + h / 8) * Lines + Padding, MinRowHeight(), MaxRowHeight()));
}

void TProStringGrid::SwapColumns(int ACol1, int ACol2)
{
    if (ACol1 == ACol2 || ACol1 < 0 || ACol2 < 0 || ACol1 >= ColCount() || ACol2 >= ColCount())
        return;
    const int r1 = RemapCol(ACol1), r2 = RemapCol(ACol2);
    for (int r = 0; r < RowCount(); ++r) {
        // The first column's text and object are saved before they are overwritten. Contents move
        // by real index, widths further down by display index.
        const QString t = Cells(r1, r);
        void* o = Objects(r1, r);
        SetCells(r1, r, Cells(r2, r));
        SetObjects(r1, r, Objects(r2, r));
        SetCells(r2, r, t);
        SetObjects(r2, r, o);
    }
    const int w = ColWidths(ACol1);
    SetColWidths(ACol1, ColWidths(ACol2));
    SetColWidths(ACol2, w);
    // The sort column follows its contents: with sorting on 2, swapping 2 and 4 leaves it on 4.
    if (SortSettings()->Column() == ACol1)
        SortSettings()->SetColumn(ACol2);
    else if (SortSettings()->Column() == ACol2)
        SortSettings()->SetColumn(ACol1);
}

void TProStringGrid::SwapRows(int ARow1, int ARow2)
{
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= RowCount() || ARow2 >= RowCount())
        return;
    // A two-row permutation moves texts, objects, cell properties and heights together.
    const int lo = std::min(ARow1, ARow2), hi = std::max(ARow1, ARow2);
    // Entries are offsets from lo, not row numbers. Swapping rows 3 and 6 turns {0,1,2,3} into
    // {3,1,2,0}, so rows 4 and 5 keep their places.
    std::vector<int> order(static_cast<size_t>(hi - lo + 1));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::swap(order.front(), order.back());
    ReorderRows(lo, order);
}
