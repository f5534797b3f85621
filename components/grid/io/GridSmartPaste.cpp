// The smart paste over a selection (SmartPaste in GridClipboard.h): one pasted value fills the
// selection; two or more continue a date, integer or number series, or repeat the pasted block.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/io/GridClipboard.h"
#include "platform/DateParse.h"
#include "platform/NumberFormat.h"

#include <cmath>
#include <functional>

namespace {

// The selected cells of a one-column or one-row selection, in order, as display cells.
std::vector<QPoint> SmartSeriesCells(const TGridRect& Sel)
{
    std::vector<QPoint> cells;
    if (Sel.Left == Sel.Right)
        for (int r = Sel.Top; r <= Sel.Bottom; ++r)
            cells.emplace_back(Sel.Left, r);
    else
        for (int c = Sel.Left; c <= Sel.Right; ++c)
            cells.emplace_back(c, Sel.Top);
    return cells;
}

QString SmartCellText(TProStringGrid& Grid, QPoint Cell)
{
    return Grid.Cells(Grid.RemapCol(Cell.x()), Cell.y());
}

// Writes Value into an editable cell after the before-paste event allowed it.
void SmartWrite(TProStringGrid& Grid, QPoint Cell, QString Value)
{
    if (!Grid.IsEditable(Grid.RemapCol(Cell.x()), Cell.y()))
        return;
    bool allow = true;
    if (Grid.OnClipboardBeforePasteCell)
        Grid.OnClipboardBeforePasteCell(&Grid, Grid.RemapCol(Cell.x()), Cell.y(), Value, allow);
    if (allow)
        Grid.PasteInCell(Cell.x(), Cell.y(), Value);
}

// A date, a time, or a date followed by a time, in the short formats.
bool SmartDateTime(const QString& Text, platform::TDateTime& Value)
{
    const platform::FormatSettings& fs = platform::DefaultFormatSettings();
    const QString t = Text.trimmed();
    if (!t.contains(fs.DateSeparator))
        return platform::TryStrToTime(t, Value, fs);
    if (platform::TryStrToDate(t, Value, fs))
        return true;
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    platform::TDateTime date = 0, time = 0;
    if (blank < 0 || !platform::TryStrToDate(t.left(blank), date, fs) ||
        !platform::TryStrToTime(t.mid(blank + 1).trimmed(), time, fs))
        return false;
    Value = date + time;
    return true;
}

// The date series: every cell's date one step on from the one before; the step is whole years,
// months or days when the first two dates differ in exactly one of them, else their span.
void SmartDateSeries(TProStringGrid& Grid, const std::vector<QPoint>& Cells, const QString& First,
                     const QString& Second)
{
    platform::TDateTime d1 = 0, d2 = 0;
    if (!SmartDateTime(First, d1) || !SmartDateTime(Second, d2))
        return;
    int y1 = 0, m1 = 0, a1 = 0, y2 = 0, m2 = 0, a2 = 0;
    platform::DecodeDate(d1, y1, m1, a1);
    platform::DecodeDate(d2, y2, m2, a2);
    // A step backwards goes by the span: the calendar steps count forwards only.
    const auto forward = [](int d) { return d > 0 ? quint16(d) : quint16(0); };
    const bool backwards = y2 < y1 || m2 < m1 || a2 < a1;
    const quint16 years = backwards ? 0 : forward(y2 - y1);
    const quint16 months = backwards ? 0 : forward(m2 - m1);
    const quint16 days = backwards ? 0 : forward(a2 - a1);
    const bool asDate = First.contains(platform::DefaultFormatSettings().DateSeparator);
    const double span = d2 - d1;
    platform::TDateTime date = d1;
    try {
        for (size_t i = 1; i < Cells.size(); ++i) {
            // Every selected cell moves the date on, whether it is written or not.
            date = GetNextDate(date, years, months, days, span);
            SmartWrite(Grid, Cells[i], asDate ? platform::DateToStr(date) : platform::TimeToStr(date));
        }
    } catch (const std::exception&) {
        // A date off the calendar ends the series; the cells written stay.
    }
}

void SmartNumberSeries(TProStringGrid& Grid, const std::vector<QPoint>& Cells, const QString& First,
                       const QString& Second)
{
    double v1 = 0, v2 = 0;
    if (!platform::TryStrToFloat(First.trimmed(), v1) || !platform::TryStrToFloat(Second.trimmed(), v2))
        return;
    const double step = v2 - v1;
    for (size_t i = 1; i < Cells.size(); ++i) {
        const double v = v1 + step * double(i);
        QString text;
        try {
            text = platform::Format(Grid.FloatFormat(), {v});
        } catch (const std::exception&) {
            return;
        }
        SmartWrite(Grid, Cells[i], text);
    }
}

// Integers continue by their step; texts that are not integers repeat the pasted block.
void SmartIntegerSeries(TProStringGrid& Grid, const std::vector<QPoint>& Cells, const QString& First,
                        const QString& Second, int N)
{
    qint64 v1 = 0, v2 = 0;
    if (platform::TryStrToInt(First.trimmed(), v1) && platform::TryStrToInt(Second.trimmed(), v2)) {
        qint64 step = 0;
        if (__builtin_sub_overflow(v2, v1, &step))
            return;
        qint64 v = v1;
        for (size_t i = 1; i < Cells.size(); ++i) {
            if (__builtin_add_overflow(v, step, &v))
                return; // past the integers: the series ends
            SmartWrite(Grid, Cells[i], QString::number(v));
        }
        return;
    }
    for (size_t i = size_t(N); i < Cells.size(); ++i)
        SmartWrite(Grid, Cells[i], SmartCellText(Grid, Cells[i - size_t(N)]));
}

} // namespace

void SmartPaste(TProStringGrid& Grid, const TGridRect& Sel, int N)
{
    const bool manyCells = Sel.Right > Sel.Left || Sel.Bottom > Sel.Top;
    if (N == 1 && manyCells) {
        const QString value = SmartCellText(Grid, {Sel.Left, Sel.Top});
        for (int c = Sel.Left; c <= Sel.Right; ++c)
            for (int r = Sel.Top; r <= Sel.Bottom; ++r)
                if (c != Sel.Left || r != Sel.Top)
                    SmartWrite(Grid, {c, r}, value);
        Grid.CellsChanged(Sel);
        return;
    }
    const bool line = Sel.Left == Sel.Right || Sel.Top == Sel.Bottom;
    if (N <= 1 || !line || !manyCells)
        return;
    const std::vector<QPoint> cells = SmartSeriesCells(Sel);
    const QString first = SmartCellText(Grid, cells[0]);
    const QString second = SmartCellText(Grid, cells[1]);
    const platform::FormatSettings& fs = platform::DefaultFormatSettings();
    const auto dateLike = [&fs](const QString& s) {
        return s.contains(fs.DateSeparator) || s.contains(fs.TimeSeparator);
    };
    if (dateLike(first) && dateLike(second))
        SmartDateSeries(Grid, cells, first, second);
    else if (!first.contains(fs.DecimalSeparator) && !second.contains(fs.DecimalSeparator))
        SmartIntegerSeries(Grid, cells, first, second, N);
    else
        SmartNumberSeries(Grid, cells, first, second);
    Grid.CellsChanged(Sel);
}
