// Sorting: styles and their comparisons, blanks, tie-breaking by following columns, indexed
// sorts, undoing a sort, the cursor and fixed column 0, and that rows move whole.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"

#include <QLocale>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A grid of one fixed row and the given data rows in column 1; column 0 numbers the rows and
// column 2 carries an id so tests can see that rows moved whole.
class SortTest : public ::testing::Test {
protected:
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
            const int id = grid.Cells(2, r).mid(2).toInt();
            EXPECT_EQ(grid.Cells(1, r), values[id]) << "row " << r;
        }
    }
    TProStringGrid grid;
};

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
    const std::vector<StyleCase> cases = {
        {"numeric with a blank as 0", ssNumeric, {}, {}, sdAscending, {"10", "9", ""}, {"", "9", "10"}},
        {"numeric descending", ssNumeric, {}, {}, sdDescending, {"1.5", "-2", "30"}, {"30", "1.5", "-2"}},
        {"numeric with prefix and suffix", ssNumeric, "$", " V", sdAscending, {"$20 V", "$3 V", "$100 V"},
         {"$3 V", "$20 V", "$100 V"}},
        {"words after numbers", ssNumeric, {}, {}, sdAscending, {"abc", "5", "2"}, {"2", "5", "abc"}},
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
    QLocale::setDefault(before);
}

TEST_F(SortTest, AutomaticStyleComesFromTheCell)
{
    Fill({"10", "9", "100"});
    grid.QSort();
    EXPECT_EQ(Column(1), (QStringList{"9", "10", "100"}));
    Fill({"5", "abc", "2", "zz", "40"}); // a number meets a word: the word goes after it
    grid.QSort();
    EXPECT_EQ(Column(1), (QStringList{"2", "5", "40", "abc", "zz"}));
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
    bool s = true;
    grid.GetCheckBoxState(1, 1, s);
    EXPECT_FALSE(s);
    EXPECT_EQ(grid.Cells(2, 1), "id1");
}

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
    grid.SetCells(2, 1, "id9");
    grid.SortSettings()->SetFull(true);
    grid.QSort();
    EXPECT_EQ(Column(2), (QStringList{"id2", "id1", "id9"}));
}

TEST_F(SortTest, IndexedSortUsesEachColumnsDirection)
{
    Fill({"1", "2", "1", "2"});
    grid.SetCells(2, 1, "b");
    grid.SetCells(2, 2, "a");
    grid.SetCells(2, 3, "a");
    grid.SetCells(2, 4, "b");
    grid.SortIndexes().Clear();
    EXPECT_THROW(grid.QSortIndexed(), EProGridError);
    grid.SortIndexes().Add(2);
    grid.SortIndexes().SetSortDirections(0, false);
    grid.SortIndexes().Add(1);
    grid.SortSettings()->SetFull(true);
    grid.QSortIndexed();
    EXPECT_EQ(Column(2), (QStringList{"b", "b", "a", "a"}));
    EXPECT_EQ(Column(1), (QStringList{"1", "2", "1", "2"}));
}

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
    EXPECT_EQ(grid.Cells(1, grid.Row()), "c");
}

TEST_F(SortTest, FixedColumnZeroStaysWithNormalCellsOnly)
{
    grid.SetFixedCols(1);
    Fill({"c", "a", "b"});
    grid.SortSettings()->SetNormalCellsOnly(true);
    grid.QSort();
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(1), (QStringList{"a", "b", "c"}));
}

TEST_F(SortTest, SingleColumnMovesOnlyTheSortColumn)
{
    Fill({"c", "a", "b"});
    grid.SortSettings()->SetSingleColumn(true);
    grid.QSort();
    EXPECT_EQ(Column(1), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Column(2), (QStringList{"id0", "id1", "id2"}));
}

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
    const int pivot = v[size_t((lo + hi) / 2)].first;
    int i = lo, j = hi;
    do {
        while (cmp(pivot, v[size_t(i)].first) == 1 && i < hi)
            ++i;
        while (cmp(v[size_t(j)].first, pivot) == 1 && j > lo)
            --j;
        if (i <= j) {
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
