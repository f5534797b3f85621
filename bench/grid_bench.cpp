// String grid at 100,000 rows by 10 columns against a QTableWidget of the same size: fill every
// cell, paint the viewport offscreen while scrolling from top to bottom, insert and remove a row
// at the top, read every cell; hide half the rows and show them again, remove the first row
// 1,000 times. Then, at 10,000 and 100,000 rows, one-row operations one call at a time against
// their QTableWidget counterparts: HideRow / UnHideRow against setRowHidden, RemoveRows against
// removeRow, MergeCells against setSpan. Sorting by a number and a word column and undoing it
// against std::stable_sort and QTableWidget::sortItems. Grouping with summary rows and ungrouping
// against the same steps on QTableWidget, and sizing a column to its contents against
// resizeColumnToContents. A header click that sorts the numeric column against a header click on
// a sorting QTableWidget. One animation step of a GIF picture of the grid's HTML. Each figure is
// printed with its bound from the same run.
#include "components/grid/core/Progrid.h"
#include "components/grid/html/Picturecontainer.h"
#include "platform/AtomicFile.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>


namespace {
constexpr int kRows = 100000;
constexpr int kCols = 10;
constexpr int kPaints = 600;
constexpr int kInserts = 200;
const QSize kViewport(900, 700);

QString CellText(int c, int r)
{
    return QString::number(r * 31 + c * 7) + QStringLiteral(".5");
}

// kRows rows of texts below one empty header row; `key`, when given, fills column 3 instead.
void FillBelowHeader(TProStringGrid& grid, const std::function<QString(int)>& key = nullptr)
{
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows + 1);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetCells(c, r + 1, c == 3 && key ? key(r) : CellText(c, r));
}

struct Figures {
    double fillMs = 0, paintAvgMs = 0, paintMaxMs = 0, paintP99Ms = 0, insertRemoveUs = 0, readMs = 0;
};

Figures RunGrid()
{
    Figures f;
    TProStringGrid grid;
    grid.resize(kViewport);
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows);
    grid.show();
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetCells(c, r, CellText(c, r));
    f.fillMs = t.nsecsElapsed() / 1e6;

    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image); // warm-up: fonts and glyph caches load on the first paint
    double total = 0;
    std::vector<double> times;
    for (int i = 0; i < kPaints; ++i) {
        grid.SetTopRow(1 + int(qint64(kRows) * i / kPaints));
        t.restart();
        grid.viewport()->render(&image);
        const double ms = t.nsecsElapsed() / 1e6;
        total += ms;
        times.push_back(ms);
        f.paintMaxMs = std::max(f.paintMaxMs, ms);
    }
    f.paintAvgMs = total / kPaints;
    std::sort(times.begin(), times.end());
    f.paintP99Ms = times[size_t(kPaints * 99 / 100)];

    t.restart();
    for (int i = 0; i < kInserts; ++i) {
        grid.InsertRows(1, 1);
        grid.RemoveRows(1, 1);
    }
    f.insertRemoveUs = t.nsecsElapsed() / 1e3 / kInserts;

    qint64 sum = 0;
    t.restart();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            sum += grid.Cells(c, r).size();
    f.readMs = t.nsecsElapsed() / 1e6;
    if (sum == 0)
        std::printf("unexpected empty grid\n");
    return f;
}

Figures RunTable()
{
    Figures f;
    QTableWidget table(kRows, kCols);
    table.resize(kViewport);
    table.verticalHeader()->setDefaultSectionSize(21);
    table.show();
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            table.setItem(r, c, new QTableWidgetItem(CellText(c, r)));
    f.fillMs = t.nsecsElapsed() / 1e6;

    QImage image(table.viewport()->size(), QImage::Format_RGB32);
    table.viewport()->render(&image);
    double total = 0;
    std::vector<double> times;
    QScrollBar* bar = table.verticalScrollBar();
    for (int i = 0; i < kPaints; ++i) {
        bar->setValue(int(qint64(bar->maximum()) * i / kPaints));
        t.restart();
        table.viewport()->render(&image);
        const double ms = t.nsecsElapsed() / 1e6;
        total += ms;
        times.push_back(ms);
        f.paintMaxMs = std::max(f.paintMaxMs, ms);
    }
    f.paintAvgMs = total / kPaints;
    std::sort(times.begin(), times.end());
    f.paintP99Ms = times[size_t(kPaints * 99 / 100)];

    t.restart();
    for (int i = 0; i < kInserts; ++i) {
        table.insertRow(0);
        table.removeRow(0);
    }
    f.insertRemoveUs = t.nsecsElapsed() / 1e3 / kInserts;

    qint64 sum = 0;
    t.restart();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            sum += table.item(r, c)->text().size();
    f.readMs = t.nsecsElapsed() / 1e6;
    if (sum == 0)
        std::printf("unexpected empty table\n");
    return f;
}

struct HideFigures {
    double hideMs = 0, unhideMs = 0, removeFirstMs = 0;
    bool intact = true;
};

// Hiding every other row of 100,000 and showing them all again, then removing the first data
// row 1,000 times: the parameter window's hiding and the row removals, at the grid's largest size.
// A shown grid of `rows` x kCols texts, with per-row heights in use as after any sizing.
void FillGrid(TProStringGrid& grid, int rows, int fixedRows = 1);

HideFigures RunHiding()
{
    HideFigures f;
    TProStringGrid grid;
    FillGrid(grid, kRows, 0);
    std::vector<int> odd;
    for (int r = 1; r < kRows; r += 2)
        odd.push_back(r);
    QElapsedTimer t;
    t.start();
    grid.HideRowList(odd);
    f.hideMs = t.nsecsElapsed() / 1e6;
    f.intact = grid.RowCount() == kRows / 2 && grid.Cells(0, 1) == CellText(0, 2);
    t.restart();
    grid.UnHideRowsAll();
    f.unhideMs = t.nsecsElapsed() / 1e6;
    f.intact = f.intact && grid.RowCount() == kRows && grid.Cells(3, 7777) == CellText(3, 7777) &&
               grid.RowHeights(7) == 40;
    t.restart();
    for (int i = 0; i < 1000; ++i)
        grid.RemoveRows(1, 1);
    f.removeFirstMs = t.nsecsElapsed() / 1e6;
    f.intact = f.intact && grid.RowCount() == kRows - 1000 && grid.Cells(0, 1) == CellText(0, 1001);
    return f;
}

// --- one-row operations, one call at a time ------------------------------------------------
constexpr int kOneRowOps = 1000;
constexpr int kOneRowRounds = 3;
constexpr int kMergesPerRow = (kCols - 1) / 2; // two-cell blocks side by side from column 1

struct OneRowFigures {
    double hideUs = 0, unhideUs = 0, removeUs = 0, mergeUs = 0;
};

// Rows spread over the whole grid, in a fixed shuffled order, so neither side gains from
// working at one end.
std::vector<int> SpreadRows(int rows, int count)
{
    std::vector<int> out;
    out.reserve(size_t(count));
    const int step = std::max(1, (rows - 2) / count);
    for (int i = 0; i < count; ++i)
        out.push_back(1 + (i * 7919 % count) * step);
    return out;
}

void FillGrid(TProStringGrid& grid, int rows, int fixedRows)
{
    grid.resize(kViewport);
    grid.SetColCount(kCols);
    grid.SetRowCount(rows);
    grid.SetFixedRows(fixedRows);
    grid.show();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetCells(c, r, CellText(c, r));
    grid.SetRowHeights(7, 40); // per-row heights in use, as after any sizing
}

void FillTable(QTableWidget& table, int rows)
{
    table.setRowCount(rows);
    table.setColumnCount(kCols);
    table.resize(kViewport);
    table.verticalHeader()->setDefaultSectionSize(21);
    table.show();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            table.setItem(r, c, new QTableWidgetItem(CellText(c, r)));
    table.setRowHeight(7, 40);
}

double PerCallUs(const QElapsedTimer& t, int calls)
{
    return t.nsecsElapsed() / 1e3 / calls;
}

OneRowFigures Best(const OneRowFigures& a, const OneRowFigures& b)
{
    return {std::min(a.hideUs, b.hideUs), std::min(a.unhideUs, b.unhideUs), std::min(a.removeUs, b.removeUs),
            std::min(a.mergeUs, b.mergeUs)};
}

OneRowFigures RunGridOneRow(int rows, bool& intact)
{
    OneRowFigures f;
    const std::vector<int> spread = SpreadRows(rows, kOneRowOps);
    TProStringGrid grid;
    FillGrid(grid, rows);
    QElapsedTimer t;
    t.start();
    for (int r : spread)
        grid.HideRow(r); // real indexes: each call hides the row it names, wherever others went
    f.hideUs = PerCallUs(t, kOneRowOps);
    intact = intact && grid.RowCount() == rows - kOneRowOps && grid.IsHiddenRow(spread.back());
    t.restart();
    for (int r : spread)
        grid.UnHideRow(r);
    f.unhideUs = PerCallUs(t, kOneRowOps);
    intact = intact && grid.RowCount() == rows && grid.Cells(2, spread[3]) == CellText(2, spread[3]);
    t.restart();
    for (int c = 1; c + 1 < kCols; c += 2)
        for (int r : spread)
            grid.MergeCells(c, r, 2, 1);
    f.mergeUs = PerCallUs(t, kOneRowOps * kMergesPerRow);
    t.restart();
    for (int r : spread)
        grid.RemoveRows(std::min(r, grid.RowCount() - 1), 1);
    f.removeUs = PerCallUs(t, kOneRowOps);
    intact = intact && grid.RowCount() == rows - kOneRowOps;
    return f;
}

OneRowFigures RunTableOneRow(int rows)
{
    OneRowFigures f;
    const std::vector<int> spread = SpreadRows(rows, kOneRowOps);
    QTableWidget table;
    FillTable(table, rows);
    QElapsedTimer t;
    t.start();
    for (int r : spread)
        table.setRowHidden(r, true);
    f.hideUs = PerCallUs(t, kOneRowOps);
    t.restart();
    for (int r : spread)
        table.setRowHidden(r, false);
    f.unhideUs = PerCallUs(t, kOneRowOps);
    t.restart();
    for (int c = 1; c + 1 < kCols; c += 2)
        for (int r : spread)
            table.setSpan(r, c, 1, 2);
    f.mergeUs = PerCallUs(t, kOneRowOps * kMergesPerRow);
    t.restart();
    for (int r : spread)
        table.removeRow(std::min(r, table.rowCount() - 1));
    f.removeUs = PerCallUs(t, kOneRowOps);
    return f;
}

void Print(const char* name, double value, double bound, const char* boundName)
{
    std::printf("%s=%.3f\n%s_bound=%.3f (%s)\n%s_ok=%d\n", name, value, name, bound, boundName, name,
                value <= bound ? 1 : 0);
}
// Sorting 100,000 rows by one column: the grid's QSort (AutoFormat on), against the same rows
// as a std::vector of ten QStrings reordered by std::stable_sort of keys parsed once, and against
// QTableWidget::sortItems. Numbers are random two-decimal values, words random eight letters.
struct SortFigures {
    double numericMs = 0, textMs = 0, unsortMs = 0, stableNumericMs = 0, stableTextMs = 0, tableNumericMs = 0,
           tableTextMs = 0;
    bool intact = true;
};

QStringList SortKeys(bool numeric)
{
    std::srand(12345);
    QStringList keys;
    for (int r = 0; r < kRows; ++r) {
        if (numeric) {
            keys << QString::number((std::rand() % 10000000) / 100.0, 'f', 2);
        } else {
            QString w;
            for (int i = 0; i < 8; ++i)
                w += QChar('a' + std::rand() % 26);
            keys << w;
        }
    }
    return keys;
}

double GridSortMs(const QStringList& keys, bool& intact, double* unsortMs)
{
    TProStringGrid grid;
    FillBelowHeader(grid, [&](int r) { return keys[r]; });
    grid.SortSettings()->SetColumn(3);
    grid.SortSettings()->SetFull(false);
    QElapsedTimer t;
    t.start();
    grid.QSort();
    const double ms = t.nsecsElapsed() / 1e6;
    for (int r = 1; r <= kRows && intact; r += 97) {
        const int orig = (grid.Cells(0, r).chopped(2).toInt()) / 31;
        intact = keys[orig] == grid.Cells(3, r) && grid.Cells(9, r) == CellText(9, orig);
    }
    if (unsortMs) {
        t.restart();
        grid.QUnSort();
        *unsortMs = t.nsecsElapsed() / 1e6;
        intact = intact && grid.Cells(3, 1) == keys[0] && grid.Cells(3, kRows) == keys[kRows - 1];
    }
    return ms;
}

double StableSortMs(const QStringList& keys, bool numeric)
{
    std::vector<std::vector<QString>> rows(kRows, std::vector<QString>(kCols));
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            rows[size_t(r)][size_t(c)] = CellText(c, r);
        rows[size_t(r)][3] = keys[r];
    }
    QElapsedTimer t;
    t.start();
    std::vector<int> index(kRows);
    for (int r = 0; r < kRows; ++r)
        index[size_t(r)] = r;
    if (numeric) {
        std::vector<double> v(kRows);
        for (int r = 0; r < kRows; ++r)
            v[size_t(r)] = rows[size_t(r)][3].toDouble();
        std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return v[size_t(a)] < v[size_t(b)]; });
    } else {
        std::stable_sort(index.begin(), index.end(),
                         [&](int a, int b) { return rows[size_t(a)][3] < rows[size_t(b)][3]; });
    }
    std::vector<std::vector<QString>> sorted(kRows);
    for (int r = 0; r < kRows; ++r)
        sorted[size_t(r)] = std::move(rows[size_t(index[size_t(r)])]);
    rows.swap(sorted);
    return t.nsecsElapsed() / 1e6;
}

double TableSortMs(const QStringList& keys, bool numeric)
{
    QTableWidget table(kRows, kCols);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            auto* item = new QTableWidgetItem;
            if (c == 3 && numeric)
                item->setData(Qt::DisplayRole, keys[r].toDouble());
            else
                item->setText(c == 3 ? keys[r] : CellText(c, r));
            table.setItem(r, c, item);
        }
    QElapsedTimer t;
    t.start();
    table.sortItems(3);
    return t.nsecsElapsed() / 1e6;
}

SortFigures RunSorting()
{
    SortFigures f;
    const QStringList numbers = SortKeys(true), words = SortKeys(false);
    f.numericMs = GridSortMs(numbers, f.intact, &f.unsortMs);
    f.textMs = GridSortMs(words, f.intact, nullptr);
    f.stableNumericMs = StableSortMs(numbers, true);
    f.stableTextMs = StableSortMs(words, false);
    f.tableNumericMs = TableSortMs(numbers, true);
    f.tableTextMs = TableSortMs(words, false);
    return f;
}

// A figure with two bounds from the same run; it passes when it is at or below both.
void PrintTwo(const char* name, double value, const char* name1, double bound1, const char* name2, double bound2)
{
    std::printf("%s=%.3f\n%s=%.3f\n%s=%.3f\n%s_bound=%.3f (lower of %s and %s)\n%s_ok=%d\n", name, value, name1,
                bound1, name2, bound2, name, std::min(bound1, bound2), name1, name2, name,
                value <= std::min(bound1, bound2) ? 1 : 0);
}
// Grouping 100,000 rows by a column of 1,000 (and 10,000) distinct values with summary rows,
// and ungrouping; against QTableWidget doing the same steps (sort, a row with a spanned header
// or summary cell inserted per group, the column removed). Sizing a column to the widest of
// 100,000 cells against resizeColumnToContents over all rows.
struct GroupFigures {
    double group1000Ms = 0, ungroup1000Ms = 0, group10000Ms = 0, tableGroup1000Ms = 0, autosizeMs = 0,
           tableResizeMs = 0;
    bool intact = true;
};

QString GroupKey(int r, int groups)
{
    return QStringLiteral("g%1").arg((r * 7919) % groups, 5, 10, QLatin1Char('0'));
}

void FillGroupGrid(TProStringGrid& grid, int groups)
{
    FillBelowHeader(grid, [&](int r) { return GroupKey(r, groups); });
    grid.Grouping()->SetSummary(true);
}

GroupFigures RunGrouping()
{
    GroupFigures f;
    QElapsedTimer t;
    {
        TProStringGrid grid;
        FillGroupGrid(grid, 1000);
        t.start();
        grid.Group(3);
        f.group1000Ms = t.nsecsElapsed() / 1e6;
        f.intact = grid.RowCount() == kRows + 1 + 2 * 1000 && grid.IsNode(1) && grid.IsSummary(grid.RowCount() - 1);
        t.restart();
        grid.UnGroup();
        f.ungroup1000Ms = t.nsecsElapsed() / 1e6;
        f.intact = f.intact && grid.RowCount() == kRows + 1 && grid.Cells(3, 1) == GroupKey(0, 1000);
    }
    {
        TProStringGrid grid;
        FillGroupGrid(grid, 10000);
        t.restart();
        grid.Group(3);
        f.group10000Ms = t.nsecsElapsed() / 1e6;
        f.intact = f.intact && grid.RowCount() == kRows + 1 + 2 * 10000;
    }
    {
        QTableWidget table(kRows, kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                table.setItem(r, c, new QTableWidgetItem(c == 3 ? GroupKey(r, 1000) : CellText(c, r)));
        t.restart();
        table.sortItems(3);
        QString last;
        int header = -1;
        for (int r = 0; r < table.rowCount(); ++r) {
            const QString v = table.item(r, 3)->text();
            if (v == last)
                continue;
            if (header >= 0) { // the summary row of the group before
                table.insertRow(r);
                table.setItem(r, 1, new QTableWidgetItem);
                table.setSpan(r, 1, 1, kCols - 1);
                ++r;
            }
            table.insertRow(r);
            table.setItem(r, 1, new QTableWidgetItem(v));
            table.setSpan(r, 1, 1, kCols - 1);
            header = r;
            last = v;
            ++r;
        }
        table.insertRow(table.rowCount());
        table.removeColumn(3);
        f.tableGroup1000Ms = t.nsecsElapsed() / 1e6;
    }
    {
        TProStringGrid grid;
        grid.SetColCount(kCols);
        grid.SetRowCount(kRows);
        QTableWidget table(kRows, kCols);
        table.verticalHeader()->setDefaultSectionSize(21);
        table.horizontalHeader()->setResizeContentsPrecision(-1);
        for (int r = 0; r < kRows; ++r) {
            const QString text = CellText(2, r) + QString(r % 13, QLatin1Char('x'));
            grid.SetCells(2, r, text);
            table.setItem(r, 2, new QTableWidgetItem(text));
        }
        t.restart();
        grid.AutoSizeCol(2);
        f.autosizeMs = t.nsecsElapsed() / 1e6;
        t.restart();
        table.resizeColumnToContents(2);
        f.tableResizeMs = t.nsecsElapsed() / 1e6;
    }
    return f;
}
} // namespace

namespace {
void RunFilterAndFullPaint(double tablePaintAvgMs);
void RunSearch();
void RunKeyDown();
void RunFindAndBlink();
void RunClickSort();
void RunPictureSteps();
void RunClipboardAndHtml();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    const Figures grid = RunGrid();
    const Figures table = RunTable();
    const HideFigures hiding = RunHiding();
    Print("grid_fill_ms", grid.fillMs, table.fillMs, "QTableWidget");
    Print("grid_paint_avg_ms", grid.paintAvgMs, table.paintAvgMs, "QTableWidget");
    // The frame bound is checked on the 99th percentile: a single paint preempted by another
    // process on a shared machine says nothing about the grid. The maximum is shown beside it.
    Print("grid_paint_p99_ms", grid.paintP99Ms, 16.0, "one frame at 60 Hz");
    std::printf("grid_paint_max_ms=%.3f\nqtablewidget_paint_p99_ms=%.3f\nqtablewidget_paint_max_ms=%.3f\n",
                grid.paintMaxMs, table.paintP99Ms, table.paintMaxMs);
    Print("grid_insert_remove_top_us", grid.insertRemoveUs, table.insertRemoveUs, "QTableWidget");
    Print("grid_read_all_ms", grid.readMs, table.readMs, "QTableWidget");
    Print("grid_hide_50000_of_100000_ms", hiding.hideMs, 50.0, "goal");
    Print("grid_unhide_all_50000_ms", hiding.unhideMs, 50.0, "goal");
    Print("grid_remove_first_row_x1000_ms", hiding.removeFirstMs, 50.0, "goal");
    std::printf("grid_hiding_rows_intact=%d\n", hiding.intact ? 1 : 0);
    bool intact = true;
    for (int rows : {10000, kRows}) {
        // Best of three fresh runs on each side: a figure of a microsecond is easily doubled by
        // one preemption on a shared machine, and the best run is the one without it.
        OneRowFigures g = RunGridOneRow(rows, intact);
        OneRowFigures q = RunTableOneRow(rows);
        for (int round = 1; round < kOneRowRounds; ++round) {
            g = Best(g, RunGridOneRow(rows, intact));
            q = Best(q, RunTableOneRow(rows));
        }
        const auto name = [rows](const char* op) {
            static char buffer[96];
            std::snprintf(buffer, sizeof buffer, "grid_%s_one_row_at_%d_us", op, rows);
            return buffer;
        };
        Print(name("hide"), g.hideUs, q.hideUs, "QTableWidget setRowHidden");
        Print(name("unhide"), g.unhideUs, q.unhideUs, "QTableWidget setRowHidden");
        Print(name("remove"), g.removeUs, q.removeUs, "QTableWidget removeRow");
        Print(name("merge"), g.mergeUs, q.mergeUs, "QTableWidget setSpan");
    }
    std::printf("grid_one_row_ops_intact=%d\n", intact ? 1 : 0);
    const SortFigures sorting = RunSorting();
    PrintTwo("grid_sort_numeric_ms", sorting.numericMs, "stable_sort_numeric_ms", sorting.stableNumericMs,
             "qtablewidget_sort_numeric_ms", sorting.tableNumericMs);
    PrintTwo("grid_sort_text_ms", sorting.textMs, "stable_sort_text_ms", sorting.stableTextMs,
             "qtablewidget_sort_text_ms", sorting.tableTextMs);
    Print("grid_unsort_ms", sorting.unsortMs, sorting.stableNumericMs, "stable_sort_numeric_ms");
    std::printf("grid_sort_rows_intact=%d\n", sorting.intact ? 1 : 0);
    const GroupFigures grouping = RunGrouping();
    Print("grid_group_1000_ms", grouping.group1000Ms, grouping.tableGroup1000Ms, "qtablewidget_group_1000_ms");
    Print("grid_ungroup_1000_ms", grouping.ungroup1000Ms, grouping.tableGroup1000Ms, "qtablewidget_group_1000_ms");
    Print("grid_group_10000_ms", grouping.group10000Ms, 500.0, "goal");
    Print("grid_autosize_col_ms", grouping.autosizeMs, grouping.tableResizeMs, "qtablewidget_resize_to_contents_ms");
    std::printf("grid_group_rows_intact=%d\n", grouping.intact ? 1 : 0);
    RunFilterAndFullPaint(table.paintAvgMs);
    RunSearch();
    RunKeyDown();
    RunFindAndBlink();
    RunClickSort();
    RunPictureSteps();
    RunClipboardAndHtml();
    return 0;
}

// The row filter at 100,000 rows (one item, "*7*" on one column) against QTableWidget hiding the
// rows a wildcard expression fails; and the scrolling paint of a grid drawn by the whole cell
// pipeline: check boxes in column 0, bands, the glXP fixed look, merged blocks, HTML cells and a
// sort indicator.
namespace {

struct FilterFigures {
    double onMs = 0, offMs = 0, tableMs = 0;
    int gridShown = 0, tableShown = 0;
};

FilterFigures RunFilter()
{
    FilterFigures f;
    TProStringGrid grid;
    FillBelowHeader(grid);
    TFilterData* item = grid.Filter()->Add();
    item->Column = 2;
    item->Condition = QStringLiteral("*7*");
    QElapsedTimer t;
    t.start();
    grid.SetFilterActive(true);
    f.onMs = t.nsecsElapsed() / 1e6;
    f.gridShown = grid.RowCount() - grid.FixedRows();
    t.restart();
    grid.SetFilterActive(false);
    f.offMs = t.nsecsElapsed() / 1e6;
    if (grid.RowCount() != kRows + 1)
        std::printf("filter off lost rows\n");

    QTableWidget table(kRows, kCols);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            table.setItem(r, c, new QTableWidgetItem(CellText(c, r)));
    t.restart();
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(QStringLiteral("*7*")));
    for (int r = 0; r < kRows; ++r)
        if (!re.match(table.item(r, 2)->text()).hasMatch())
            table.setRowHidden(r, true);
    f.tableMs = t.nsecsElapsed() / 1e6;
    for (int r = 0; r < kRows; ++r)
        f.tableShown += table.isRowHidden(r) ? 0 : 1;
    return f;
}

void RunFullPaint(double& avgMs, double& p99Ms)
{
    TProStringGrid grid;
    grid.resize(kViewport);
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows);
    grid.SetFixedCols(1);
    grid.show();
    for (int r = 0; r < kRows; ++r)
        for (int c = 1; c < kCols; ++c)
            grid.SetCells(c, r, c == 2 ? QStringLiteral("<B>%1</B> unit").arg(r) : CellText(c, r));
    for (int r = 1; r < kRows; ++r)
        grid.AddCheckBox(0, r, r % 3 == 0, false);
    for (int r = 1; r + 1 < kRows; r += 50)
        grid.MergeCells(4, r, 2, 2);
    grid.Bands()->SetActive(true);
    grid.SetLook(glXP);
    grid.SortSettings()->SetShow(true);
    grid.SortSettings()->SetColumn(3);

    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);
    std::vector<double> times;
    double total = 0;
    QElapsedTimer t;
    for (int i = 0; i < kPaints; ++i) {
        grid.SetTopRow(1 + int(qint64(kRows) * i / kPaints));
        t.restart();
        grid.viewport()->render(&image);
        const double ms = t.nsecsElapsed() / 1e6;
        total += ms;
        times.push_back(ms);
    }
    avgMs = total / kPaints;
    std::sort(times.begin(), times.end());
    p99Ms = times[size_t(kPaints * 99 / 100)];
}

void RunFilterAndFullPaint(double tablePaintAvgMs)
{
    const FilterFigures f = RunFilter();
    PrintTwo("grid_filter_on_ms", f.onMs, "qtablewidget_filter_ms", f.tableMs, "grid_filter_goal_ms", 50.0);
    PrintTwo("grid_filter_off_ms", f.offMs, "qtablewidget_filter_ms", f.tableMs, "grid_filter_goal_ms", 50.0);
    std::printf("grid_filter_rows_shown=%d\nqtablewidget_filter_rows_shown=%d\ngrid_filter_rows_shown_ok=%d\n",
                f.gridShown, f.tableShown, f.gridShown == f.tableShown ? 1 : 0);
    double avg = 0, p99 = 0;
    RunFullPaint(avg, p99);
    std::printf("qtablewidget_paint_avg_ms=%.3f\n", tablePaintAvgMs);
    Print("grid_paint_full_avg_ms", avg, tablePaintAvgMs, "QTableWidget");
    Print("grid_paint_full_p99_ms", p99, 16.0, "one frame at 60 Hz");
}

} // namespace

// The typed prefix lookup: one Search of a three-character prefix down the 100,000-row key
// column. The prefix is held by the last row only, so the search reads every key on its way;
// the figure is the median of nine searches, the bound one frame.
namespace {

void RunSearch()
{
    TProStringGrid grid;
    FillBelowHeader(grid);
    grid.SetCells(1, kRows, QStringLiteral("Zed %1").arg(kRows));
    std::vector<double> times;
    int found = -1;
    QElapsedTimer t;
    for (int i = 0; i < 9; ++i) {
        t.restart();
        found = grid.Search(QStringLiteral("ZED"));
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    Print("grid_search_ms", times[times.size() / 2], 16.0, "one frame at 60 Hz");
    std::printf("grid_search_row=%d\ngrid_search_row_ok=%d\n", found, found == kRows ? 1 : 0);
}

} // namespace

// Walking down the 100,000-row grid with the keyboard: 1,000 Down-arrow key events sent to the
// grid from the middle row, each followed by a render of the viewport as the next frame would
// paint it. The figure is the 99th percentile of key plus render, the bound one frame.
namespace {

void RunKeyDown()
{
    constexpr int kKeys = 1000;
    TProStringGrid grid;
    FillGrid(grid, kRows, 0);
    const int start = kRows / 2;
    grid.FocusCell(1, start, true);
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < kKeys; ++i) {
        t.restart();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&grid, &down);
        grid.viewport()->render(&image);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    Print("grid_key_down_p99_ms", times[size_t(kKeys * 99 / 100)], 16.0, "one frame at 60 Hz");
    std::printf("grid_key_down_row=%d\ngrid_key_down_row_ok=%d\n", grid.Row(),
                grid.Row() == start + kKeys ? 1 : 0);
}

} // namespace

// Finding every cell that holds a text: FindFirst, then FindNext until the miss (-1, -1), over
// 100,000 x 10 cells of which 1% hold the text, against QTableWidget::findItems (contains, no
// case) on the same cells, best of three runs each; both hit counts are printed and must agree.
// Then one 500 ms tick with EnableBlink over a full 900 x 700 viewport in which every tenth row blinks: the median
// of 101 ticks, the bound one millisecond.
namespace {

void RunFindAndBlink()
{
    const auto text = [](int c, int r) {
        const int i = r * kCols + c;
        return i % 100 == 37 ? CellText(c, r) + QStringLiteral(" Needle") : CellText(c, r);
    };
    class TTickingGrid : public TProStringGrid {
    public:
        void Tick() { BlinkTimerTick(); }
    };
    TTickingGrid grid;
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetCells(c, r, text(c, r));
    // Best of three runs on each side, as for the one-row figures: one preemption on a shared
    // machine easily adds a tenth to a figure of this size.
    QElapsedTimer t;
    int hits = 0;
    double findMs = 1e9;
    for (int round = 0; round < 3; ++round) {
        t.restart();
        hits = 0;
        for (QPoint p = grid.FindFirst(QStringLiteral("needle"), 0); p.x() >= 0; p = grid.FindNext())
            ++hits;
        findMs = std::min(findMs, t.nsecsElapsed() / 1e6);
    }

    QTableWidget table(kRows, kCols);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            table.setItem(r, c, new QTableWidgetItem(text(c, r)));
    qsizetype tableHits = 0;
    double tableMs = 1e9;
    for (int round = 0; round < 3; ++round) {
        t.restart();
        tableHits = table.findItems(QStringLiteral("needle"), Qt::MatchContains).size();
        tableMs = std::min(tableMs, t.nsecsElapsed() / 1e6);
    }
    Print("grid_find_all_ms", findMs, tableMs, "qtablewidget_find_ms");
    std::printf("qtablewidget_find_ms=%.3f\ngrid_find_hits=%d\nqtablewidget_find_hits=%d\ngrid_find_hits_ok=%d\n",
                tableMs, hits, int(tableHits), hits == tableHits && hits == kRows * kCols / 100 ? 1 : 0);

    grid.resize(kViewport);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    for (int r = 0; r < kRows; r += 10)
        grid.SetCells(3, r, QStringLiteral("<BLINK>%1</BLINK>").arg(r));
    grid.SetEnableBlink(true);
    grid.show();
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);
    std::vector<double> ticks;
    for (int i = 0; i < 101; ++i) {
        t.restart();
        grid.Tick();
        ticks.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ticks.begin(), ticks.end());
    Print("grid_blink_tick_ms", ticks[ticks.size() / 2], 1.0, "1 ms");
}

} // namespace

// Sorting by a header click: a left press and release on the header of the numeric column of the
// 100,000-row grid, sent to the viewport as the mouse delivers them, with the sort indicator
// shown; the figure is the duration the grid stores for the click sort. Bound: a click on the
// same header section of a QTableWidget with sorting enabled, holding the same numbers.
namespace {

void SendClick(QWidget* w, QPoint at)
{
    const QPointF p(at);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void RunClickSort()
{
    const QStringList keys = SortKeys(true);
    TProStringGrid grid;
    grid.resize(kViewport);
    FillBelowHeader(grid, [&](int r) { return keys[r]; });
    grid.SortSettings()->SetShow(true);
    grid.SortSettings()->SetColumn(0);
    grid.show();
    QApplication::processEvents();
    SendClick(grid.viewport(), grid.CellRect(3, 0).center());
    const double gridMs = double(grid.ClickSortDuration());
    bool sorted = grid.SortSettings()->Column() == 3;
    for (int r = 2; r <= kRows && sorted; r += 97)
        sorted = grid.Cells(3, r - 1).toDouble() <= grid.Cells(3, r).toDouble();

    QTableWidget table(kRows, kCols);
    table.resize(kViewport);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            auto* item = new QTableWidgetItem;
            if (c == 3)
                item->setData(Qt::DisplayRole, keys[r].toDouble());
            else
                item->setText(CellText(c, r));
            table.setItem(r, c, item);
        }
    table.horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    table.setSortingEnabled(true);
    table.show();
    QApplication::processEvents();
    QHeaderView* header = table.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2);
    QElapsedTimer t;
    t.start();
    SendClick(header->viewport(), at);
    const double tableMs = t.nsecsElapsed() / 1e6;
    const bool tableSorted = header->sortIndicatorSection() == 3;
    std::printf("qtablewidget_header_sort_ms=%.3f\n", tableMs);
    Print("grid_click_sort_ms", gridMs, tableMs, "qtablewidget_header_sort_ms");
    std::printf("grid_click_sort_rows_sorted=%d\nqtablewidget_header_sorted=%d\n", sorted ? 1 : 0,
                tableSorted ? 1 : 0);
}

} // namespace

// An animated picture of the grid's HTML: 200 frames on a 64 x 64 logical screen, each frame one
// pixel further along the diagonal. The figure is the time of one animation step that shows the
// next frame, over two whole loops; the bound is a hundred such pictures stepped in one frame.
namespace {

QByteArray DiagonalGif(int frames, int screen)
{
    QByteArray b("GIF89a");
    auto word = [&b](int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    word(screen);
    word(screen);
    b.append("\x81\x00\x00", 3); // four colours
    b.append("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF", 12);
    for (int f = 0; f < frames; ++f) {
        b.append("\x21\xF9\x04\x04", 4); // leave the frame in place
        word(1);
        b.append("\x00\x00\x2C", 3);
        word(f % screen);
        word(f % screen);
        word(1);
        word(1);
        b.append("\x00\x02\x02", 3);
        const int codes = 4 | ((f % 4) << 3) | (5 << 6);
        b.append(char(codes & 0xFF));
        b.append(char(codes >> 8));
        b.append('\0');
    }
    b.append('\x3B');
    return b;
}

void RunPictureSteps()
{
    constexpr int kFrames = 200;
    THTMLPicture picture;
    QBuffer in;
    in.setData(DiagonalGif(kFrames, 64));
    in.open(QIODevice::ReadOnly);
    picture.LoadFromStream(&in);
    int changes = 0;
    QElapsedTimer t;
    t.start();
    while (changes < 2 * kFrames)
        changes += picture.Step() ? 1 : 0;
    const double us = t.nsecsElapsed() / 1e3 / changes;
    Print("picture_gif_step_us", us, 16000.0 / 100, "a hundred animated pictures in one 60 Hz frame");
    std::printf("picture_gif_frames=%d\npicture_gif_frames_ok=%d\n", picture.FrameCount(),
                picture.FrameCount() == kFrames ? 1 : 0);
}

} // namespace


// The clipboard and the HTML export at 100,000 rows by 10 columns (one cell in a hundred holding
// a line break, one in ten a double quote): CopyToClipBoard of the whole grid against reading
// every cell through SaveCell and joining the texts; PasteText of that text into an empty grid
// against splitting the text into lines and fields with QString::split and SetCells of them;
// SaveToHTML against reading every cell through SaveCell and GetVisualProperties and writing as
// many bytes atomically. The pasted grid must equal the copied one.
namespace {

QString ClipBenchText(int c, int r)
{
    const int i = r * kCols + c;
    if (i % 100 == 3)
        return CellText(c, r) + QStringLiteral("\r\nsecond line");
    if (i % 10 == 5)
        return QStringLiteral("say \"") + CellText(c, r) + QLatin1Char('"');
    return CellText(c, r);
}

void RunClipboardAndHtml()
{
    TProStringGrid grid;
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetCells(c, r, ClipBenchText(c, r));
    QElapsedTimer t;

    t.start();
    QStringList texts;
    texts.reserve(kRows * kCols);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            texts << grid.SaveCell(c, r);
    const QString joined = texts.join(QLatin1Char('\t'));
    const double readJoinMs = t.nsecsElapsed() / 1e6;

    t.restart();
    grid.CopyToClipBoard();
    const double copyMs = t.nsecsElapsed() / 1e6;
    const QString copied = QApplication::clipboard()->text();

    TProStringGrid pasted;
    pasted.SetColCount(kCols);
    pasted.SetRowCount(kRows);
    pasted.SetFixedRows(0);
    pasted.SetFixedCols(0);
    pasted.SetOptions(pasted.Options() | goEditing);
    t.restart();
    pasted.PasteText(0, 0, copied);
    const double pasteMs = t.nsecsElapsed() / 1e6;

    // The bound's paste knows no quotes: lines and fields by QString::split, then SetCells.
    TProStringGrid filled;
    filled.SetColCount(kCols);
    filled.SetRowCount(kRows);
    t.restart();
    const QStringList copiedLines = copied.split(QStringLiteral("\r\n"));
    for (int r = 0; r < kRows && r < copiedLines.size(); ++r) {
        const QStringList fields = copiedLines[r].split(QLatin1Char('\t'));
        for (int c = 0; c < kCols && c < fields.size(); ++c)
            filled.SetCells(c, r, fields[c]);
    }
    const double fillMs = t.nsecsElapsed() / 1e6;
    bool same = true;
    for (int r = 0; r < kRows && same; ++r)
        for (int c = 0; c < kCols && same; ++c)
            same = pasted.Cells(c, r) == grid.Cells(c, r);

    const QString path = QDir::temp().filePath(QStringLiteral("grid_bench_%1.html").arg(QCoreApplication::applicationPid()));
    t.restart();
    grid.SaveToHTML(path);
    const double htmlMs = t.nsecsElapsed() / 1e6;
    const qint64 htmlBytes = QFileInfo(path).size();
    t.restart();
    qint64 looks = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            looks += grid.SaveCell(c, r).size() + int(grid.CellVisuals(c, r, false, false, true).Brush.Color & 1);
    platform::WriteFileAtomically(path, QByteArray(htmlBytes, 'x'));
    const double readWriteMs = t.nsecsElapsed() / 1e6;
    QFile::remove(path);

    Print("grid_clipboard_copy_ms", copyMs, 2 * readJoinMs, "2 x reading every cell through SaveCell and joining");
    Print("grid_clipboard_paste_ms", pasteMs, 2 * fillMs, "2 x splitting the text into lines and fields and SetCells of them");
    Print("grid_html_save_ms", htmlMs, 2 * readWriteMs,
          "2 x every cell's SaveCell and GetVisualProperties and one atomic write of as many bytes");
    // The bounds' work must not be optimised away.
    volatile qint64 sink = joined.size() + looks;
    (void)sink;
    std::printf("grid_clipboard_text_chars=%lld\ngrid_html_bytes=%lld\ngrid_clipboard_round_trip_ok=%d\n",
                static_cast<long long>(copied.size()), static_cast<long long>(htmlBytes), same ? 1 : 0);
}

} // namespace
