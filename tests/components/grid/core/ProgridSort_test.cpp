// Sorting: styles and their comparisons, blanks, tie-breaking by following columns, indexed
// sorts, undoing a sort, the cursor and fixed column 0, and that rows move whole.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "support/CommaMachine.h"

#include <QLocale>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
// The texts below are those of a machine that writes a decimal point.
const bool kPointSettings = support::UsePointSettings();

// A grid of one fixed row and the given data rows in column 1; column 0 numbers the rows and
// column 2 carries an id so tests can see that rows moved whole.
class SortTest : public ::testing::Test {
protected:
    // Needs at least three columns, since column 2 is written. Ids count from 0, like the list,
    // while column 0 counts from 1, like the rows: the first value sits in row 1 with "1" and
    // "id0". Every cell of the three columns is overwritten, so a test can fill the same grid
    // again after a sort.
    void Fill(const QStringList& values, int cols = 3)
    {
        grid.SetColCount(cols);
        grid.SetRowCount(int(values.size()) + 1);
        grid.SetFixedRows(1);
        for (int i = 0; i < values.size(); ++i) {
            grid.SetCells(0, i + 1, QString::number(i + 1));
            grid.SetCells(1, i + 1, values[i]);
            grid.SetCells(2, i + 1, QStringLiteral("id%1").arg(i));
        }
        grid.SortSettings()->SetColumn(1);
    }
    // Reads the data rows in their present order, leaving out the fixed rows.
    QStringList Column(int col)
    {
        QStringList out;
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
            out << grid.Cells(col, r);
        return out;
    }
    // Every row still holds the id that came with its value.
    void ExpectRowsWhole(const QStringList& values)
    {
        for (int r = 1; r < grid.RowCount(); ++r) {
            // Cutting off "id" gives the value's place in the list that was filled in, so a value
            // that moved without its id is found even when the order of column 1 looks right.
            const int id = grid.Cells(2, r).mid(2).toInt();
            EXPECT_EQ(grid.Cells(1, r), values[id]) << "row " << r;
        }
    }
    TProStringGrid grid;
};

// in is the column before the sort and out the expected order after it; the prefix and suffix are
// what the handler reports to the grid as decoration around the number.
struct StyleCase {
    const char* name;
    TSortStyle style;
    QString prefix, suffix;
    TSortDirection dir;
    QStringList in, out;
};

TEST_F(SortTest, EachStyleOrdersAsItsRuleSays)
{
    // The locale styles follow the user's locale; the test machine's may be plain C.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Some orders tell two rules apart. "B" comes before "a" by character code but after it
    // without case. Read day first, 02/03/2020 is in March and 01/04/2020 in April; read month
    // first, they would change places. A word read as 0 lands between -1 and 2.
    const std::vector<StyleCase> cases = {
        {"numeric with a blank as 0", ssNumeric, {}, {}, sdAscending, {"10", "9", ""}, {"", "9", "10"}},
        {"numeric descending", ssNumeric, {}, {}, sdDescending, {"1.5", "-2", "30"}, {"30", "1.5", "-2"}},
        {"numeric with prefix and suffix", ssNumeric, "$", " V", sdAscending, {"$20 V", "$3 V", "$100 V"},
         {"$3 V", "$20 V", "$100 V"}},
        {"a word counts as 0", ssNumeric, {}, {}, sdAscending, {"5", "abc", "-1", "2"}, {"-1", "abc", "2", "5"}},
        {"financial thousands", ssFinancial, {}, {}, sdAscending, {"1,200.50", "999"}, {"999", "1,200.50"}},
        {"alphabetic is ordinal", ssAlphabetic, {}, {}, sdAscending, {"b", "B", "a"}, {"B", "a", "b"}},
        {"no-case alphabetic", ssAlphaNoCase, {}, {}, sdAscending, {"b", "C", "a"}, {"a", "b", "C"}},
        {"locale without case", ssAnsiAlphaNoCase, {}, {}, sdAscending, {"b", "C", "a"}, {"a", "b", "C"}},
        {"unicode", ssUnicode, {}, {}, sdAscending, {"Öl", "Zug", "Apfel"}, {"Apfel", "Öl", "Zug"}},
        {"html by its text", ssHTML, {}, {}, sdAscending, {"<b>z</b>", "<i>a</i>", "m"},
         {"<i>a</i>", "m", "<b>z</b>"}},
        {"short date EU", ssShortDateEU, {}, {}, sdAscending, {"02/03/2020", "01/04/2020", "31/01/2020"},
         {"31/01/2020", "02/03/2020", "01/04/2020"}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.in);
        // Answers for whatever column is asked about, so style, prefix and suffix come from the
        // case and not from the look of the cells.
        grid.OnGetFormat = [&](TProStringGrid*, int, TSortStyle& s, QString& p, QString& x) {
            s = c.style;
            p = c.prefix;
            x = c.suffix;
        };
        grid.SortSettings()->SetDirection(c.dir);
        grid.QSort();
        EXPECT_EQ(Column(1), c.out);
        ExpectRowsWhole(c.in);
    }
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // after this one.
    QLocale::setDefault(before);
}

// With no handler the style is found from the cells. As texts "10" and "100" would come before
// "9", and "1/02/2021" before "3/01/2020", so these orders show that numbers and dates were
// recognised.
TEST_F(SortTest, AutomaticStyleComesFromTheCell)
{
    Fill({"10", "9", "100"});
    grid.QSort();
    EXPECT_EQ(Column(1), (QStringList{"9", "10", "100"}));
    // Row1's style decides: a number meeting a word reads the word as 0, a word meeting a
    // number compares the texts.
    Fill({"5", "abc", "-1"});
    // The comparison is not symmetric. "5" against "abc" is 5 against 0 and gives 1; "abc" against
    // "5" compares texts and gives 1 as well, so each claims to be the greater. Sorts must
    // therefore end without relying on a consistent order.
    EXPECT_EQ(grid.Compare(1, 1, 2), 1);
    EXPECT_EQ(grid.Compare(1, 3, 2), -1);
    EXPECT_EQ(grid.Compare(1, 2, 1), 1);
    Fill({"12/05/2021", "3/01/2020", "1/02/2021"});
    grid.QSort();
    EXPECT_EQ(Column(1), (QStringList{"3/01/2020", "1/02/2021", "12/05/2021"}));
}

TEST_F(SortTest, CheckBoxesSortUncheckedFirst)
{
    Fill({"", "", ""});
    grid.AddCheckBox(1, 1, true, false);
    grid.AddCheckBox(1, 2, false, false);
    grid.AddCheckBox(1, 3, true, false);
    grid.QSort();
    // Starts as true, so a lookup that leaves it alone fails the test. The id confirms that the
    // unchecked row itself came up, not just its state.
    bool s = true;
    grid.GetCheckBoxState(1, 1, s);
    EXPECT_FALSE(s);
    EXPECT_EQ(grid.Cells(2, 1), "id1");
}

// The position of blanks is independent of the direction: reversing the sort turns a, b, c into c,
// b, a but leaves the two blanks at the end.
TEST_F(SortTest, BlanksGoLastInBothDirections)
{
    for (TSortDirection dir : {sdAscending, sdDescending}) {
        Fill({"", "b", "", "a", "c"});
        grid.SortSettings()->SetIgnoreBlanks(true);
        grid.SortSettings()->SetBlankPos(blLast);
        grid.SortSettings()->SetDirection(dir);
        grid.QSort();
        const QStringList got = Column(1);
        EXPECT_EQ(got.mid(3), (QStringList{"", ""}));
        const QStringList want = dir == sdAscending ? QStringList{"a", "b", "c"} : QStringList{"c", "b", "a"};
        EXPECT_EQ(got.mid(0, 3), want);
    }
}

TEST_F(SortTest, FullBreaksTiesByTheNextColumn)
{
    Fill({"x", "x", "a"});
    // The ids rise with the rows, which would hide the effect. With id9 in the first "x" row the
    // tie has to be settled by column 2, putting id1 before id9.
    grid.SetCells(2, 1, "id9");
    grid.SortSettings()->SetFull(true);
    grid.QSort();
    EXPECT_EQ(Column(2), (QStringList{"id2", "id1", "id9"}));
}

// The rows are (1,b), (2,a), (1,a), (2,b). Column 2 descending puts the b rows first, then column
// 1 ascending orders each pair, which gives 1, 2, 1, 2.
TEST_F(SortTest, IndexedSortUsesEachColumnsDirection)
{
    Fill({"1", "2", "1", "2"});
    grid.SetCells(2, 1, "b");
    grid.SetCells(2, 2, "a");
    grid.SetCells(2, 3, "a");
    grid.SetCells(2, 4, "b");
    grid.SortIndexes().Clear();
    // With no indexes there is nothing to sort by, and the call throws rather than leaving the
    // order as it is.
    EXPECT_THROW(grid.QSortIndexed(), EProGridError);
    grid.SortIndexes().Add(2);
    // The first argument is a place in the index list, not a column: 0 is the entry for column 2.
    grid.SortIndexes().SetSortDirections(0, false);
    grid.SortIndexes().Add(1);
    grid.SortSettings()->SetFull(true);
    grid.QSortIndexed();
    EXPECT_EQ(Column(2), (QStringList{"b", "b", "a", "a"}));
    EXPECT_EQ(Column(1), (QStringList{"1", "2", "1", "2"}));
}

// Undoing goes back to the order before the first sort, not to 1, 3, 5, 7, 9, which stood between
// the two. Afterwards each row is its own unsorted row again, so index 3 gives 3.
TEST_F(SortTest, UnsortAfterTwoSortsRestoresTheFirstOrder)
{
    const QStringList values{"5", "3", "9", "1", "7"};
    Fill(values);
    grid.QSort();
    grid.SortSettings()->SetColumn(2);
    grid.SortSettings()->SetDirection(sdDescending);
    grid.QSort();
    grid.QUnSort();
    EXPECT_EQ(Column(1), values);
    EXPECT_EQ(grid.UnSortedRowIndex(3), 3);
}

TEST_F(SortTest, CursorFollowsItsRowWithMoveRowOnSort)
{
    Fill({"c", "a", "b"});
    grid.Navigation()->SetMoveRowOnSort(true);
    grid.FocusCell(1, 1, true);
    grid.QSort();
    // "c" starts in row 1 and is sorted to row 3; the current row has to move with it instead of
    // staying on the row number.
    EXPECT_EQ(grid.Cells(1, grid.Row()), "c");
}

TEST_F(SortTest, FixedColumnZeroStaysWithNormalCellsOnly)
{
    grid.SetFixedCols(1);
    Fill({"c", "a", "b"});
    grid.SortSettings()->SetNormalCellsOnly(true);
    grid.QSort();
    // The numbers in the fixed column keep their places while the values beside them are sorted.
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(1), (QStringList{"a", "b", "c"}));
}

TEST_F(SortTest, SingleColumnMovesOnlyTheSortColumn)
{
    Fill({"c", "a", "b"});
    grid.SortSettings()->SetSingleColumn(true);
    grid.QSort();
    EXPECT_EQ(Column(1), (QStringList{"a", "b", "c"}));
    // Here the rows are meant to come apart: the ids stay where they were while the values move.
    EXPECT_EQ(Column(2), (QStringList{"id0", "id1", "id2"}));
}

// The handler throws in the first comparison that reaches it. The exception must come through with
// its own type, and the row count, the update count and the cells must all be as before; an update
// count left above 0 would mean an update that was begun and not ended.
TEST_F(SortTest, AnExceptionFromAHandlerLeavesTheGridAsItWas)
{
    const QStringList values{"c", "a", "b"};
    Fill(values);
    grid.OnGetFormat = [](TProStringGrid*, int, TSortStyle& s, QString&, QString&) { s = ssCustom; };
    grid.OnCustomCompare = [](TProStringGrid*, const QString&, const QString&, int&) {
        throw std::runtime_error("handler");
    };
    const int rows = grid.RowCount();
    EXPECT_THROW(grid.QSort(), std::runtime_error);
    EXPECT_EQ(grid.RowCount(), rows);
    EXPECT_EQ(grid.UpdateCount(), 0);
    EXPECT_EQ(Column(1), values);
}

// Unlike QSort, this sort keeps equal values in their former order: the "a" rows stay id1, id3 and
// the "b" rows id0, id2.
TEST_F(SortTest, SortByColumnIsStable)
{
    Fill({"b", "a", "b", "a"});
    grid.SortSettings()->SetFull(false);
    grid.SortByColumn(1);
    EXPECT_EQ(Column(2), (QStringList{"id1", "id3", "id0", "id2"}));
}

// The row-swapping quicksort with middle pivot, on plain numbers: ties show its exact order.
void ReferenceQuickSort(std::vector<std::pair<int, int>>& v, int lo, int hi)
{
    const auto cmp = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
    // A copy of the value, because the swaps below may move the pivot's element.
    const int pivot = v[size_t((lo + hi) / 2)].first;
    int i = lo, j = hi;
    do {
        // Both scans stop at an equal value, and the bounds keep i and j within lo and hi while
        // elements are read.
        while (cmp(pivot, v[size_t(i)].first) == 1 && i < hi)
            ++i;
        while (cmp(v[size_t(j)].first, pivot) == 1 && j > lo)
            --j;
        if (i <= j) {
            // Equal values are not exchanged, and this decides how ties come out. The order is
            // still not stable: 2, 2, 1 with ids 0, 1, 2 swaps the outer two and ends with ids 2,
            // 1, 0.
            if (i != j && cmp(v[size_t(i)].first, v[size_t(j)].first) != 0)
                std::swap(v[size_t(i)], v[size_t(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j)
        ReferenceQuickSort(v, lo, j);
    if (i < hi)
        ReferenceQuickSort(v, i, hi);
}

// The fixed seed makes the run repeatable. 300 rows over 20 values give plenty of ties, and
// comparing ids rather than values checks the order within them, so QSort has to make the same
// moves as the reference.
TEST_F(SortTest, QSortKeepsTheQuicksortsOrderOfTies)
{
    QRandomGenerator rng(7);
    QStringList values;
    std::vector<std::pair<int, int>> ref;
    for (int i = 0; i < 300; ++i) {
        const int v = int(rng.bounded(20));
        values << QString::number(v);
        ref.push_back({v, i});
    }
    Fill(values);
    grid.SortSettings()->SetFull(false);
    grid.QSort();
    ReferenceQuickSort(ref, 0, int(ref.size()) - 1);
    for (size_t i = 0; i < ref.size(); ++i)
        ASSERT_EQ(grid.Cells(2, int(i) + 1), QStringLiteral("id%1").arg(ref[i].second)) << i;
}

// The straightforward rendering of the sorts: a second grid with a scratch row for the pivot,
// compared by the grid's own CompareLine (which decodes the cells at every call) and changed by
// SortSwapRows one pair at a time.
class RowSwappingSort {
public:
    // Holds a reference only, so the grid must outlive the sorter.
    explicit RowSwappingSort(TProStringGrid& g) : G(g) {}

    // Sorts rows lo to hi. The last row of the grid is scratch space and has to lie outside that
    // range. With indexed set, col is ignored and the comparison starts at index 0. sign is the
    // result that means out of order: 1 for ascending, -1 for descending.
    void QuickSortRows(int col, int lo, int hi, bool indexed, int sign)
    {
        // The pivot row is copied because swaps may move it. The recursive calls can share the one
        // scratch row, since each level has finished its partition before it calls them.
        const int scratch = G.RowCount() - 1, mid = (lo + hi) / 2;
        for (int c = 0; c < G.ColCount(); ++c)
            G.SetCells(c, scratch, G.Cells(c, mid));
        // A check box or image left by an earlier pivot would otherwise take part in the
        // comparisons of this one.
        G.RemoveCheckBox(1, scratch);
        G.RemoveImageIdx(1, scratch);
        bool state = false;
        int image = 0;
        if (G.HasCheckBox(1, mid) && G.GetCheckBoxState(1, mid, state))
            G.AddCheckBox(1, scratch, state, false);
        if (G.GetImageIdx(1, mid, image))
            G.AddImageIdx(1, scratch, image, haLeft, vaTop);
        auto line = [&](int a, int b) { return indexed ? G.CompareLineIndexed(0, a, b) : G.CompareLine(col, a, b); };
        int i = lo, j = hi;
        do {
            while (line(scratch, i) == sign && i < hi)
                ++i;
            while (line(j, scratch) == sign && j > lo)
                --j;
            if (i <= j) {
                // An indexed sort swaps equal lines as well, whereas the plain sort leaves them;
                // the tie orders of the two differ for this reason.
                if (i != j && (indexed || line(i, j) != 0))
                    G.SortSwapRows(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (lo < j)
            QuickSortRows(col, lo, j, indexed, sign);
        if (i < hi)
            QuickSortRows(col, i, hi, indexed, sign);
    }

    // Repeated passes over neighbouring rows. Swapping only on a strict result keeps ties in
    // order, and the loop ends after a pass without swaps.
    void NeighbourPasses(int col, int first, int last, int sign)
    {
        // The limit is what ends the loop when comparisons contradict each other: "5" above "abc"
        // compares as 1, and after the swap so does "abc" above "5". Two such rows are swapped in
        // both allowed passes and are then left alone.
        int passes = last - first + 1;
        for (bool swapped = true; swapped && passes-- > 0;) {
            swapped = false;
            for (int r = first; r < last; ++r)
                if (G.Compare(col, r, r + 1) == sign) {
                    G.SortSwapRows(r, r + 1);
                    swapped = true;
                }
        }
    }

private:
    TProStringGrid& G;
};

// Pools with ties, blanks, long texts sharing their first eight characters, numbers written
// differently, words among numbers, dates and HTML.
QString RandomCell(QRandomGenerator& rng, int pool)
{
    static const QStringList mixed{"", "3", "3.0", "-2", "10", "abc", "Abc", "abcdefghij", "abcdefghik",
                                   "abcdefgh", "abcdefgh\x01", "1/02/2021", "12/05/2020", "<b>z</b>", "<i>a</i>",
                                   "0.5", "x7", "2,500.25", "$4"};
    static const QStringList words{"", "aa", "ab", "b", "ba", "abcdefghijk", "abcdefghijj"};
    if (pool == 0)
        return mixed[int(rng.bounded(qint64(mixed.size())))];
    // Gives -10 to 29, about half of them with ".25" added to the text, so -3 can become "-3.25".
    if (pool == 1)
        return QString::number(int(rng.bounded(40)) - 10) + (rng.bounded(2) ? QStringLiteral(".25") : QString());
    // Any other pool number gives words, and that is how column 2 gets its tie-breaking texts.
    return words[int(rng.bounded(qint64(words.size())))];
}

// Each round draws a style, settings, cells and a kind of sort, runs the grid's own sort on one
// grid and the row-swapping one on its twin, and compares the resulting row order. The seed is
// fixed, so the round shown by a failure can be repeated.
TEST(SortReference, FastSortsGiveTheRowSwappingOrders)
{
    const TSortStyle styles[] = {ssAutomatic, ssAlphabetic, ssAlphaNoCase, ssNumeric, ssFinancial,
                                 ssDate,      ssHTML,       ssShortDateEU, ssImages,  ssCheckBox};
    QRandomGenerator rng(2026);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int rows = 2 + int(rng.bounded(60)), pool = int(rng.bounded(3));
        const TSortStyle style = styles[rng.bounded(int(std::size(styles)))];
        const bool full = rng.bounded(2), blanks = rng.bounded(2), last = rng.bounded(2);
        const TSortDirection dir = rng.bounded(2) ? sdAscending : sdDescending;
        const int kind = int(rng.bounded(4)); // QSort, QSortIndexed, SortByColumn, QSort then QUnSort
        TProStringGrid fast, ref;
        for (TProStringGrid* g : {&fast, &ref}) {
            g->SetColCount(4);
            // The reference grid has one row more, the scratch row for the pivot; its data rows
            // are the same 1 to rows.
            g->SetRowCount(rows + 1 + (g == &ref ? 1 : 0));
            g->SetFixedRows(1);
            g->SortSettings()->SetColumn(1);
            g->SortSettings()->SetFull(full);
            g->SortSettings()->SetIgnoreBlanks(blanks);
            g->SortSettings()->SetBlankPos(last ? blLast : blFirst);
            g->SortSettings()->SetDirection(dir);
            g->SortSettings()->SetAutoFormat(style == ssAutomatic);
            // The handler sets the style for column 1 and leaves the others as they come, so ties
            // settled by column 2 do not use the drawn style.
            if (style != ssAutomatic)
                g->OnGetFormat = [style](TProStringGrid*, int c, TSortStyle& s, QString&, QString&) {
                    if (c == 1)
                        s = style;
                };
        }
        for (int r = 1; r <= rows; ++r) {
            // Drawn once per row, outside the loop over the grids, so that both get the same
            // contents.
            const QString a = RandomCell(rng, pool), b = RandomCell(rng, 2);
            const int image = int(rng.bounded(3));
            const bool check = rng.bounded(2), box = style == ssCheckBox || rng.bounded(8) == 0;
            for (TProStringGrid* g : {&fast, &ref}) {
                g->SetCells(1, r, a);
                g->SetCells(2, r, b);
                // The original row number is unique, so comparing column 3 later shows the order
                // even among rows that are otherwise equal.
                g->SetCells(3, r, QString::number(r));
                if (style == ssImages)
                    g->AddImageIdx(1, r, image, haLeft, vaTop);
                else if (box)
                    g->AddCheckBox(1, r, check, false);
            }
        }
        RowSwappingSort reference(ref);
        const int sign = dir == sdAscending ? 1 : -1;
        switch (kind) {
        case 1: {
            const bool up = rng.bounded(2);
            for (TProStringGrid* g : {&fast, &ref}) {
                g->SortIndexes().Clear();
                g->SortIndexes().AddIndex(1, up);
                g->SortIndexes().AddIndex(2, false);
            }
            fast.QSortIndexed();
            // The sign is 1 whatever the direction drawn for the round, because each index carries
            // its own direction.
            reference.QuickSortRows(0, 1, rows, true, 1);
            break;
        }
        case 2:
            fast.SortByColumn(1);
            reference.NeighbourPasses(1, 1, rows, sign);
            break;
        default:
            fast.QSort();
            ref.InitSortXRef();
            reference.QuickSortRows(1, 1, rows, false, sign);
            // Undoing is checked against the numbers in column 3. The continue goes on to the next
            // round, past the comparison below, since the reference grid is still sorted.
            if (kind == 3) {
                fast.QUnSort();
                for (int r = 1; r <= rows; ++r)
                    ASSERT_EQ(fast.Cells(3, r), QString::number(r)) << "row " << r;
                continue;
            }
        }
        for (int r = 1; r <= rows; ++r)
            ASSERT_EQ(fast.Cells(3, r), ref.Cells(3, r))
                << "row " << r << " style " << style << " pool " << pool << " kind " << kind << " full " << full
                << " blanks " << blanks << " dir " << dir;
    }
}

// BR and hr become a carriage return with line feed, in either case of letters, and other closed
// tags vanish. A "<" with no ">" after it is kept as text, together with what follows.
TEST(HTMLStripTest, TagsGoLineBreaksStayUnclosedStops)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"<b>bold</b> text", "bold text"},
        {"one<BR>two<hr>three", "one\r\ntwo\r\nthree"},
        {"a < b", "a < b"},
        {"<i>x</i> <y", "x <y"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(HTMLStrip(in), out) << in.toStdString();
}

} // namespace
