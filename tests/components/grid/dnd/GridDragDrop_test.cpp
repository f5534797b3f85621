// Drag and drop of the string grid: the drag formats as bytes (column integer, file lists), the
// drag objects (effects by Ctrl, what a drag offers, result codes with the drag loop replaced),
// and the grid as a drop target fed synthetic drag events on its viewport: text at a cell with
// exactly the pasted cells selected, rows inserted, a drag within the grid that moves rows, a
// column drop reported, rich text, one and several files chosen by their final extension, the
// hover rules, refused drops and data from other programs that cannot be taken.
#include "components/grid/core/Progrid.h"
#include "components/grid/dnd/DropData.h"
#include "components/grid/dnd/GridDropSource.h"
#include "components/grid/dnd/GridDropTarget.h"
#include "components/grid/dnd/Psgdd.h"
#include "platform/FileUriList.h"
#include "support/Mouse.h"

#include "platform/DialogService.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using testsupport::Move;
using testsupport::Press;
using testsupport::Release;

// --- the drag formats as bytes ------------------------------------------------------------------

TEST(DropData, TheGridColumnIsFourLittleEndianBytes)
{
    // The lengths are passed because the values hold zero bytes, and a QByteArray built from a
    // bare literal would end at the first one. The low byte comes first: 01 02 00 00 is 1 + 2 *
    // 256 = 513 = 0x201. A wrong size or a negative value gives -1, the same as no column.
    struct Case {
        QByteArray bytes;
        int col;
    } const cases[] = {
        {QByteArray("\x03\x00\x00\x00", 4), 3},
        {QByteArray("\x01\x02\x00\x00", 4), 0x201},
        {QByteArray("\x00\x00\x00\x00", 4), 0},
        {QByteArray(), -1},                             // empty
        {QByteArray("\x03\x00\x00", 3), -1},            // short
        {QByteArray("\x03\x00\x00\x00\x00", 5), -1},    // long
        {QByteArray("\xfe\xff\xff\xff", 4), -1},        // negative
    };
    for (const Case& c : cases)
        EXPECT_EQ(griddnd::GridColumnFromBytes(c.bytes), c.col) << c.bytes.toHex().constData();
    // The reverse direction uses the value of the second case, so writer and reader must agree on
    // the byte order.
    EXPECT_EQ(griddnd::GridColumnBytes(0x201), QByteArray("\x01\x02\x00\x00", 4));
}

// One entry that is no local file empties the whole result: a.csv beside a web link gives no
// files, not just a.csv. The line starting with # is skipped, %20 becomes a space, and the last
// entry needs no line break.
TEST(DropData, AFileListIsTakenWholeOrNotAtAll)
{
    struct Case {
        const char* name;
        QByteArray list;
        QStringList files;
    } const cases[] = {
        {"one file", "file:///tmp/a.csv\r\n", {"/tmp/a.csv"}},
        {"two files, comment", "# from a file manager\r\nfile:///tmp/a.csv\r\nfile:///tmp/b%20c.xlsx", {"/tmp/a.csv", "/tmp/b c.xlsx"}},
        {"a web link", "http://example.org/a.csv\r\n", {}},
        {"a file and a web link", "file:///tmp/a.csv\r\nhttp://example.org/b.csv\r\n", {}},
        {"not a URL", "just words\n", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(griddnd::DroppedFiles(c.list), c.files) << c.name;
    // Text ends at its first zero byte, so of the five bytes only "ab" is left. The explicit
    // length 5 is what lets the zero and "cd" reach the function at all.
    EXPECT_EQ(griddnd::DroppedText(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
}

// --- the drag objects ---------------------------------------------------------------------------

TEST(DragObjects, CtrlCopiesAndADragOffersWhatItCarries)
{
    // Only Ctrl asks for a copy. Shift and no key at all both mean a move.
    EXPECT_EQ(StandardEffect(Qt::ControlModifier), DropEffectCopy);
    EXPECT_EQ(StandardEffect(Qt::ShiftModifier), DropEffectMove);
    EXPECT_EQ(StandardEffect(Qt::NoModifier), DropEffectMove);

    // The switch is global, not part of one data object, so it must be set before an object is
    // built and put back afterwards. It counts at construction: rich is asked for its formats
    // after the switch is off again and still offers rich text.
    SetRTFAware(false);
    const TSourceDataObject text(QStringLiteral("a\tb"), QStringLiteral("{\\rtf1 a}"), -1);
    EXPECT_EQ(text.formats(), QStringList{QLatin1String(griddnd::kTextMime)}) << "no rich text unless aware";
    SetRTFAware(true);
    const TSourceDataObject rich(QStringLiteral("a"), QStringLiteral("{\\rtf1 a}"), -1);
    // Being aware is not enough: an empty rich text is not offered as a format.
    const TSourceDataObject emptyRich(QStringLiteral("a"), QString(), -1);
    SetRTFAware(false);
    EXPECT_TRUE(rich.hasFormat(QLatin1String(griddnd::kRtfMimes[0])));
    EXPECT_FALSE(emptyRich.hasFormat(QLatin1String(griddnd::kRtfMimes[0])));

    // The third argument is the dragged column. The text drags above pass -1 there and get no
    // column format; 2 is offered as the four bytes 02 00 00 00.
    const TSourceDataObject column(QString(), QString(), 2);
    EXPECT_EQ(column.data(QLatin1String(griddnd::kGridColumnMime)), QByteArray("\x02\x00\x00\x00", 4));
    // Reads back what the source object wrote, so the two ends of a column drag are checked
    // against each other.
    const TEnumFormats read(&column);
    EXPECT_EQ(read.Col(), 2);
    EXPECT_TRUE(read.HasText() && read.Text().isEmpty()) << "a column drag offers empty text beside the column";
    EXPECT_FALSE(read.HasFile());
}

// Replaces the modal drag loop for one test: Run gets the drag, its answer is the drop action.
class DragLoop {
public:
    // The function is copied into the replacement, so it outlives the constructor's argument. What
    // it captures by reference must outlive this object, so the tests declare those locals before
    // the DragLoop.
    explicit DragLoop(std::function<Qt::DropAction(QDrag&)> run)
    {
        SetDoDragDrop([run](QDrag& drag, Qt::DropActions) { return run(drag); });
    }
    // The replacement is one global slot, so a DragLoop left alive would reach into the next test.
    // For the same reason two must not overlap: the first to go would clear the slot of the other.
    ~DragLoop() { SetDoDragDrop(nullptr); }
};

// In "refused last" the loop itself ends with a move, but the last feedback was a refusal, so the
// result is a cancel. The effect still says move, from the feedback before it. A caller must
// therefore judge by the result code, not by the effect alone.
TEST(DragObjects, ResultCodesFollowTheLastFeedback)
{
    struct Case {
        const char* name;
        std::vector<Qt::DropAction> feedback;
        Qt::DropAction ended;
        int result;
        int effect;
        int lastEffect;
    } const cases[] = {
        {"moved", {Qt::CopyAction, Qt::MoveAction}, Qt::MoveAction, DragDropDrop, DropEffectMove, DropEffectMove},
        {"copied", {Qt::CopyAction}, Qt::CopyAction, DragDropDrop, DropEffectCopy, DropEffectCopy},
        {"refused last", {Qt::MoveAction, Qt::IgnoreAction}, Qt::MoveAction, DragDropCancel, DropEffectMove, DropEffectMove},
        {"cancelled", {}, Qt::IgnoreAction, DragDropCancel, DropEffectNone, DropEffectNone},
    };
    TProStringGrid grid;
    for (const Case& c : cases) {
        QStringList offered;
        DragLoop loop([&](QDrag& drag) {
            offered = drag.mimeData()->formats();
            // Emitting the signal by hand plays the feedback of targets under the cursor. It
            // reaches the source only if the source connected to the drag before the loop was run.
            for (Qt::DropAction a : c.feedback)
                emit drag.actionChanged(a);
            return c.ended;
        });
        // Built anew in each case, because LastEffect is kept in the source and would otherwise
        // carry over from the case before.
        TGridDropSource source(grid);
        int effect = -1;
        EXPECT_EQ(StartTextDoDragDrop(source, QStringLiteral("x"), QString(), 3, effect), c.result) << c.name;
        EXPECT_EQ(effect, c.effect) << c.name;
        EXPECT_EQ(source.LastEffect, c.lastEffect) << c.name;
        EXPECT_EQ(offered, QStringList{QLatin1String(griddnd::kTextMime)}) << c.name;
    }
}

// --- the grid as a drop target ------------------------------------------------------------------

QPoint CellCentre(TProStringGrid& grid, int col, int row)
{
    // The cell's place is asked for at each call, since scrolling or a change of the fixed rows
    // moves it. The point is in viewport coordinates, as the drag events need it.
    return grid.CellRect(col, row).center();
}

// One drag passing over a viewport: enter and move at a point, then a drop there when the
// move was accepted (without Drop the drag stays hovering there). Gives the drop action taken,
// IgnoreAction when refused anywhere.
Qt::DropAction DragOnto(QWidget* viewport, const QMimeData& mime, QPoint at, Qt::KeyboardModifiers mods = {},
                        bool drop = true)
{
    // Both actions are offered, so the choice between copy and move is left to the target and the
    // modifier keys.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, mods);
    // sendEvent delivers at once and leaves the event with the caller, so the target's answer can
    // be read from it on the next line. A posted event could not be asked.
    QApplication::sendEvent(viewport, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, mods);
    QApplication::sendEvent(viewport, &move);
    // No leave event is sent here, so the target keeps its hover state and a test can look at the
    // arrows while the drag hangs over the cell.
    if (!drop)
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    if (!move.isAccepted()) {
        // A drag that is refused after entering has to leave, or the arrows of an earlier hover
        // could stay on the screen.
        QDragLeaveEvent leave;
        QApplication::sendEvent(viewport, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent dropped(QPointF(at), actions, &mime, Qt::LeftButton, mods);
    QApplication::sendEvent(viewport, &dropped);
    return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
}

// Every cell says where it stands ("col.row"), so a test sees which cells moved.
void LabelCells(TProStringGrid& grid)
{
    // Fixed rows and columns are labelled too. The column comes first: "3.4" is column 3, row 4.
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCells(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
}

QStringList RowTexts(TProStringGrid& grid, int row)
{
    // Starts at column 0, fixed or not, so an index into the list is the column number.
    QStringList texts;
    for (int c = 0; c < grid.ColCount(); ++c)
        texts << grid.Cells(c, row);
    return texts;
}

// Holds a shown grid of 6 columns and 30 rows that takes drops, and collects in dropped each
// rectangle the grid reports after a drop. The target pointer is only borrowed from the grid's
// settings: once SetOleDropTarget(false) is called, DropTarget() gives null and the pointer must
// not be used.
class DropTarget : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(480, 300);
        grid.SetColCount(6);
        grid.SetRowCount(30);
        LabelCells(grid);
        grid.SetOptions(grid.Options() | goEditing);
        grid.show();
        // Has to come before the next line, which asks for the target that this switch brings in.
        // If the assertion after it fails, GoogleTest skips the test's body, so no test runs with
        // a null target.
        grid.DragDropSettings()->SetOleDropTarget(true);
        target = dynamic_cast<TGridDropTarget*>(grid.DragDropSettings()->DropTarget());
        ASSERT_NE(target, nullptr);
        grid.OnOleDropped = [this](TProStringGrid*, const TGridRect& r) { dropped.push_back(r); };
    }
    // Takes the column first, as CellRect does, while the grid's drop events pass the row first.
    Qt::DropAction DropAt(const QMimeData& mime, int col, int row, Qt::KeyboardModifiers mods = {})
    {
        return DragOnto(grid.viewport(), mime, CellCentre(grid, col, row), mods);
    }
    // The caller owns the data. In a call such as DropAt(*Text(...), 2, 3) the temporary lives to
    // the end of the statement, which is long enough because the events are delivered at once.
    static std::unique_ptr<QMimeData> Text(const QString& text)
    {
        auto mime = std::make_unique<QMimeData>();
        mime->setText(text);
        return mime;
    }
    TProStringGrid grid;
    TGridDropTarget* target = nullptr;
    std::vector<TGridRect> dropped;
};

// The rectangles are left, top, right, bottom. Two lines of two cells dropped at column 2, row 3
// select {2, 3, 3, 4}. A closing line break adds no row, and with ragged lines the widest one
// counts: three cells reach from column 2 to 2 + 3 - 1 = 4.
TEST_F(DropTarget, TextIsPastedAtTheCellAndExactlyThePastedCellsAreSelected)
{
    struct Case {
        const char* name;
        QString text;
        Qt::KeyboardModifiers mods;
        Qt::DropAction action;
        TGridRect selected;
    } const cases[] = {
        {"two by two", "a\tb\r\nc\td", {}, Qt::MoveAction, {2, 3, 3, 4}},
        {"ended by a line break", "a\tb\r\nc\td\r\n", {}, Qt::MoveAction, {2, 3, 3, 4}},
        {"Ctrl copies", "a\tb\r\nc\td", Qt::ControlModifier, Qt::CopyAction, {2, 3, 3, 4}},
        {"ragged lines", "a\r\nc\td\te", {}, Qt::MoveAction, {2, 3, 4, 4}},
    };
    for (const Case& c : cases) {
        // All cases share one grid, so the set-up runs again to put the labels back over the cells
        // pasted by the case before. It does not empty dropped, which is why the loop clears that
        // itself.
        SetUp();
        EXPECT_EQ(DropAt(*Text(c.text), 2, 3, c.mods), c.action) << c.name;
        EXPECT_EQ(grid.Cells(2, 3), QStringLiteral("a")) << c.name;
        EXPECT_EQ(grid.Cells(3, 4), QStringLiteral("d")) << c.name;
        EXPECT_EQ(grid.Cells(2, 5), QStringLiteral("2.5")) << c.name << ": nothing below the text";
        EXPECT_EQ(grid.Selection(), c.selected) << c.name;
        // An assertion, not an expectation, because back() on an empty vector is undefined.
        ASSERT_EQ(dropped.size(), 1u) << c.name;
        EXPECT_EQ(dropped.back(), c.selected) << c.name;
        dropped.clear();
    }
}

TEST_F(DropTarget, ARefusedDropChangesNothingAndReportsTheSelection)
{
    // Lies away from the drop cell, so the rectangle reported later can only be the untouched
    // selection.
    grid.SetSelection({1, 1, 2, 2});
    std::vector<std::pair<int, int>> asked;
    grid.OnOleDrop = [&](TProStringGrid*, int row, int col, const QString& data, bool& allow) {
        asked.emplace_back(row, col);
        EXPECT_EQ(data, QStringLiteral("x\ty"));
        allow = false;
    };
    EXPECT_EQ(DropAt(*Text(QStringLiteral("x\ty")), 3, 4), Qt::IgnoreAction)
        << "a refused drop answers no effect: the source of a move keeps its cells";
    // The handler gets the row first: a drop at column 3, row 4 arrives as {4, 3}. The single
    // entry also shows that it is asked once.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{4, 3}}));
    EXPECT_EQ(grid.Cells(3, 4), QStringLiteral("3.4"));
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped.back(), (TGridRect{1, 1, 2, 2}));

    // A grid that takes no text refuses the drag as it enters.
    grid.OnOleDrop = nullptr;
    dropped.clear();
    grid.DragDropSettings()->SetOleAcceptText(false);
    grid.Loaded();
    EXPECT_EQ(DropAt(*Text(QStringLiteral("x")), 3, 4), Qt::IgnoreAction);
    EXPECT_EQ(grid.Cells(3, 4), QStringLiteral("3.4"));
    // A drag turned away as it enters never becomes a drop, so nothing is reported, unlike the
    // drop refused by the handler above.
    EXPECT_TRUE(dropped.empty());

    // Without the target the viewport takes no drops at all.
    grid.DragDropSettings()->SetOleDropTarget(false);
    EXPECT_EQ(grid.DragDropSettings()->DropTarget(), nullptr);
    EXPECT_FALSE(grid.viewport()->acceptDrops());
}

TEST_F(DropTarget, InsertedRowsTakeTheTextAndTheViewStays)
{
    grid.SetFixedRows(1);
    grid.DragDropSettings()->SetOleInsertRows(true);
    grid.SetTopRow(3);
    DropAt(*Text(QStringLiteral("a\r\nb")), 1, 4);
    // 30 rows and one new row for each of the two lines.
    EXPECT_EQ(grid.RowCount(), 32);
    EXPECT_EQ(RowTexts(grid, 4)[1], QStringLiteral("a"));
    EXPECT_EQ(RowTexts(grid, 5)[1], QStringLiteral("b"));
    EXPECT_EQ(grid.Cells(0, 6), QStringLiteral("0.4")) << "the row that was at 4 follows the new ones";
    EXPECT_EQ(grid.TopRow(), 4) << "scrolled: the top row one further down";
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 4, 1, 5}));
}

TEST_F(DropTarget, HoverScrollsAtTheEdgesAndKeepsTextOffTheHeader)
{
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // Leaves rows above the view, so the hover over the header has somewhere to scroll to.
    grid.SetTopRow(5);
    const auto text = Text(QStringLiteral("x"));
    EXPECT_EQ(DragOnto(grid.viewport(), *text, CellCentre(grid, 2, 0), {}, false), Qt::IgnoreAction);
    EXPECT_EQ(grid.TopRow(), 4) << "over the header the grid scrolls up one row";
    EXPECT_FALSE(grid.ArrowWindow(arrLeft)->isVisible());

    EXPECT_EQ(DragOnto(grid.viewport(), *text, CellCentre(grid, 2, 6), {}, false), Qt::MoveAction);
    EXPECT_TRUE(grid.ArrowWindow(arrLeft)->isVisible()) << "the arrow marks the row";
    // The arrow is placed in screen coordinates, 10 pixels to the left of the cell and level with
    // its top.
    EXPECT_EQ(grid.ArrowWindow(arrLeft)->pos(),
              grid.viewport()->mapToGlobal(grid.CellRect(2, 6).topLeft() - QPoint(10, 0)));

    // The application may veto a place.
    std::vector<std::pair<int, int>> asked;
    // Only row 7 is refused. The list checked below has one entry, so the whole drag asks the
    // handler once for that cell.
    grid.OnOleDragOver = [&](TProStringGrid*, int row, int col, bool& allow) {
        asked.emplace_back(row, col);
        allow = row != 7;
    };
    EXPECT_EQ(DragOnto(grid.viewport(), *text, CellCentre(grid, 3, 7)), Qt::IgnoreAction);
    EXPECT_EQ(grid.Cells(3, 7), QStringLiteral("3.7"));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{7, 3}}));
    // The earlier hover at row 6 had left this arrow visible, so the refused place must have taken
    // it away.
    EXPECT_FALSE(grid.ArrowWindow(arrLeft)->isVisible());
}

// A column drop on a header cell only calls OnOleDropCol; the cells stay as they were, and moving
// the column is up to the application. The report {0, 3, 4} reads: header row 0, dropped on column
// 3, dragged column 4.
TEST_F(DropTarget, AColumnIsReportedOnAHeaderAndMovesNothing)
{
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    std::vector<std::array<int, 3>> reported;
    grid.OnOleDropCol = [&](TProStringGrid*, int row, int col, int dropCol) { reported.push_back({row, col, dropCol}); };
    const TSourceDataObject column(QString(), QString(), 4);
    EXPECT_EQ(DragOnto(grid.viewport(), column, CellCentre(grid, 3, 2)), Qt::IgnoreAction) << "not over a data row";
    EXPECT_EQ(DragOnto(grid.viewport(), column, CellCentre(grid, 0, 0)), Qt::IgnoreAction) << "not over a fixed column";

    // Hovers without dropping, so both arrows can be checked before the drop hides them.
    EXPECT_EQ(DragOnto(grid.viewport(), column, CellCentre(grid, 3, 0), {}, false), Qt::MoveAction);
    const QRect r = grid.CellRect(3, 0);
    EXPECT_TRUE(grid.ArrowWindow(arrDown)->isVisible() && grid.ArrowWindow(arrUp)->isVisible());
    // top + height is the first pixel below the header cell. QRect's bottom() would be one pixel
    // less.
    EXPECT_EQ(grid.ArrowWindow(arrUp)->pos(), grid.viewport()->mapToGlobal(QPoint(r.left(), r.top() + r.height())));

    EXPECT_EQ(DragOnto(grid.viewport(), column, CellCentre(grid, 3, 0)), Qt::MoveAction);
    EXPECT_EQ(reported, (std::vector<std::array<int, 3>>{{0, 3, 4}}));
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("3.1"));
    EXPECT_EQ(grid.Cells(4, 1), QStringLiteral("4.1"));
    EXPECT_FALSE(grid.ArrowWindow(arrDown)->isVisible());
}

TEST_F(DropTarget, DataThatCannotBeTakenChangesNothing)
{
    grid.SetFixedRows(1);
    const QStringList before = RowTexts(grid, 2);
    // Set by any column report at all, so one check at the end covers the cases and the two drops
    // after them.
    bool columnReported = false;
    grid.OnOleDropCol = [&](TProStringGrid*, int, int, int) { columnReported = true; };

    struct Case {
        const char* name;
        const char* format;
        QByteArray bytes;
    } const cases[] = {
        {"a web link", griddnd::kUriListMime, "http://example.org/table.csv\r\n"},
        {"an empty column", griddnd::kGridColumnMime, QByteArray()},
        {"a malformed column", griddnd::kGridColumnMime, QByteArray("\x01\x02", 2)},
    };
    for (const Case& c : cases) {
        QMimeData mime;
        mime.setData(QLatin1String(c.format), c.bytes);
        EXPECT_EQ(DropAt(mime, 2, 2), Qt::IgnoreAction) << c.name;
        EXPECT_EQ(RowTexts(grid, 2), before) << c.name;
    }
    // Beside the empty text a column drag carries, a malformed column drops nothing either.
    QMimeData mime;
    // A genuine column drag also carries empty text, so two wrong outcomes are possible: a column
    // reported on the header, or a cell overwritten with nothing. The drops on row 0 and row 2 try
    // one each.
    mime.setText(QString());
    mime.setData(QLatin1String(griddnd::kGridColumnMime), QByteArray("\x01\x02", 2));
    DropAt(mime, 2, 0);
    DropAt(mime, 2, 2);
    EXPECT_FALSE(columnReported);
    EXPECT_EQ(RowTexts(grid, 2), before);
}

TEST_F(DropTarget, RichTextGoesIntoOneCellOnlyWhenAware)
{
    auto mime = Text(QStringLiteral("plain"));
    // The length 13 is the 12 characters of the rich text and its closing zero. The zero must not
    // get into the cell, as the expected text below shows.
    mime->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 rich}\0", 13));
    DropAt(*mime, 2, 2);
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("plain"));
    // Both formats are in the same data object. This setting alone decides that the second drop
    // takes the rich text where the first took the plain one.
    grid.DragDropSettings()->SetOleDropRTF(true);
    DropAt(*mime, 3, 3);
    grid.DragDropSettings()->SetOleDropRTF(false);
    EXPECT_EQ(grid.Cells(3, 3), QStringLiteral("{\\rtf1 rich}"));
    EXPECT_EQ(grid.Cells(4, 3), QStringLiteral("4.3"));
}

// --- files dropped on the grid ------------------------------------------------------------------

class FileDrop : public DropTarget {
protected:
    // The QFile closes as the function returns, so the bytes are on disk before the caller uses
    // the path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Carries only the file list and no text, so nothing but the file handling can change the
    // grid.
    std::unique_ptr<QMimeData> Files(const QStringList& paths)
    {
        auto mime = std::make_unique<QMimeData>();
        mime->setData(QLatin1String(griddnd::kUriListMime), platform::UriListOf(paths));
        return mime;
    }
    // Removes the directory and the written files when the test ends.
    QTemporaryDir dir;
};

TEST_F(FileDrop, OneFileIsLoadedOnceByItsFinalExtension)
{
    int loads = 0;
    // A loaded file belongs to no cell, so the handler gets -1 for row and column. It leaves the
    // permission untouched, which lets the load go on.
    grid.OnOleDrop = [&](TProStringGrid*, int row, int col, const QString&, bool&) {
        EXPECT_EQ(row, -1);
        EXPECT_EQ(col, -1);
        ++loads;
    };
    struct Case {
        const char* name;
        const char* file;
        int loads;
    } const cases[] = {
        {"csv", "data.csv", 1},
        {"upper case", "DATA.CSV", 1},
        {"csv after xls", "report.xls.csv", 1},
        {"other kind", "notes.txt", 0},
        {"csv in the middle", "report.csv.txt", 0},
    };
    for (const Case& c : cases) {
        // An earlier case may have loaded its file over the grid, so the column count and the two
        // cells checked below are put back first.
        grid.SetColCount(6);
        grid.SetCells(0, 0, QStringLiteral("old"));
        grid.SetCells(1, 1, QStringLiteral("1.1"));
        loads = 0;
        const QString path = Write(QString::fromLatin1(c.file), "x,y\r\n1,2\r\n");
        // The answer is a copy even for a kind of file that is not loaded, so the action does not
        // tell whether the grid changed.
        EXPECT_EQ(DropAt(*Files({path}), 1, 1), Qt::CopyAction) << c.name << ": a file is read, never moved";
        EXPECT_EQ(loads, c.loads) << c.name;
        // The file fills the grid from its top left corner, not from the drop cell (1, 1): "x"
        // lands in (0, 0) and "2" in (1, 1).
        EXPECT_EQ(grid.Cells(0, 0), c.loads ? QStringLiteral("x") : QStringLiteral("old")) << c.name;
        EXPECT_EQ(grid.Cells(1, 1), c.loads ? QStringLiteral("2") : QStringLiteral("1.1")) << c.name;
    }
}

TEST_F(FileDrop, AWorkbookIsLoaded)
{
    TProStringGrid source;
    source.SetColCount(2);
    source.SetRowCount(2);
    source.SetCells(0, 0, QStringLiteral("name"));
    source.SetCells(1, 1, QStringLiteral("42"));
    // The upper-case extension checks that a workbook too is recognised without regard to case.
    const QString path = dir.filePath(QStringLiteral("book.XLSX"));
    source.SaveToXLS(path);
    DropAt(*Files({path}), 1, 1);
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("name"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("42"));
    EXPECT_TRUE(target->LastDropError.isEmpty());
}

TEST_F(FileDrop, SeveralMissingOrBrokenFilesChangeNothing)
{
    const QString a = Write(QStringLiteral("a.csv"), "x\r\n");
    const QString b = Write(QStringLiteral("b.csv"), "y\r\n");
    // Exists and has a workbook's extension, so it passes the checks that stop the drops before
    // it. It fails only when it is read.
    const QString broken = Write(QStringLiteral("broken.xlsx"), "PK\x03\x04 not a workbook");
    std::vector<QString> offered;
    grid.OnOleDropFile = [&](TProStringGrid*, int, int, const QString& name, bool&) { offered.push_back(name); };
    const QStringList before = RowTexts(grid, 0);

    DropAt(*Files({a, b}), 1, 1);
    DropAt(*Files({dir.filePath(QStringLiteral("missing.csv"))}), 1, 1);
    EXPECT_TRUE(offered.empty()) << "several files, or a missing one, are no file drop";
    EXPECT_EQ(RowTexts(grid, 0), before);

    platform::DialogService::BeginScript();
    DropAt(*Files({broken}), 1, 1);
    EXPECT_EQ(offered, std::vector<QString>{broken});
    EXPECT_EQ(RowTexts(grid, 0), before);
    EXPECT_EQ(grid.RowCount(), 30);
    EXPECT_TRUE(target->LastDropError.contains(QStringLiteral("broken.xlsx"))) << target->LastDropError.toStdString();
    EXPECT_TRUE(platform::DialogService::Shown().empty()) << "no box while the drop is still running";
    // The error box is put off until the event loop runs again, so a modal box never holds up the
    // drop and the program the drag came from. Here the loop has to be run by hand.
    QCoreApplication::processEvents();
    ASSERT_EQ(platform::DialogService::Shown().size(), 1u);
    EXPECT_EQ(platform::DialogService::Shown()[0].text, target->LastDropError);
    EXPECT_EQ(platform::DialogService::Shown()[0].type, platform::MsgDlgType::mtError);
    platform::DialogService::EndScript();

    // The file handler may refuse; a text carried beside a file list is pasted first.
    grid.OnOleDropFile = [](TProStringGrid*, int, int, const QString&, bool& allow) { allow = false; };
    auto both = Files({a});
    // With both a file list and text in the data, the text reaches cell (2, 2) although the file
    // is then refused. Loading a.csv would have put "x" into row 0.
    both->setText(QStringLiteral("t"));
    DropAt(*both, 2, 2);
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("t"));
    EXPECT_EQ(RowTexts(grid, 0), before);
}

// --- dragging out of a grid ---------------------------------------------------------------------

// Rows 5 and 6 of a row-select grid dragged (no Ctrl) to a row of the same grid.
struct OwnDragCase {
    const char* name;
    int dropRow;
    bool insertRows;
    bool moved;             // the drag ended in a move (else it was refused)
    QStringList firstCells; // column 1 from row 1 afterwards
};

// GoogleTest finds this overload by the parameter's namespace and prints the case by its name.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const OwnDragCase& c, std::ostream* os)
{
    *os << c.name;
}

class GridDragSource : public ::testing::TestWithParam<OwnDragCase> {};

TEST_P(GridDragSource, RowsDraggedWithinTheGrid)
{
    const OwnDragCase& c = GetParam();
    TProStringGrid grid;
    grid.resize(400, 300);
    grid.SetColCount(3);
    grid.SetRowCount(8);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    LabelCells(grid);
    grid.SetOptions(grid.Options() | goRowSelect);
    grid.Navigation()->SetAllowClipboardAlways(true);
    TDragDropSettings* dd = grid.DragDropSettings();
    dd->SetOleDropSource(true);
    dd->SetOleDropTarget(true);
    // The selection below covers columns 1 and 2 only. With this setting the fixed column 0
    // travels along as well.
    dd->SetOleEntireRows(true);
    dd->SetOleInsertRows(c.insertRows);
    dd->SetOleRemoveRows(true);
    grid.show();
    std::vector<int> stops;
    grid.OnOleDragStop = [&](TProStringGrid*, int effect) { stops.push_back(effect); };
    grid.SetSelection({1, 5, 2, 6});

    // Runs inside the Move below, while the grid is still handling its own mouse event, so the
    // same grid is source and target at once. Removing the dragged rows must wait until this
    // returns.
    DragLoop loop([&](QDrag& drag) {
        return DragOnto(grid.viewport(), *drag.mimeData(), CellCentre(grid, 1, c.dropRow));
    });
    QWidget* vp = grid.viewport();
    Press(vp, CellCentre(grid, 1, 5));
    // Six pixels down is far enough to turn the press on a selected cell into a drag.
    Move(vp, CellCentre(grid, 1, 5) + QPoint(0, 6));
    Release(vp, CellCentre(grid, 1, 5) + QPoint(0, 6));

    // A refused drag reports no stop at all, not one with an empty effect.
    EXPECT_EQ(stops, c.moved ? std::vector<int>{DropEffectMove} : std::vector<int>{});
    QStringList firstCells;
    for (int r = 1; r < grid.RowCount(); ++r)
        firstCells << grid.Cells(1, r);
    EXPECT_EQ(firstCells, c.firstCells);
    if (c.dropRow == 2 && c.insertRows) {
        EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("0.5")) << "whole rows, the fixed column too";
    }
}

// Rows 5 and 6 are dragged. Inserted at 2, they push the old ones to 7 and 8, which are then
// removed: 1, 5, 6, 2, 3, 4, 7. Inserted at 7 they end where they began. Without inserting, a drop
// at 2 overwrites rows 2 and 3 and rows 5 and 6 go, which leaves 1, 5, 6, 4, 7. A drop at 4 would
// cover 4 and 5, and 5 is itself dragged, so it is refused, as is a drop at 6.
const OwnDragCase kOwnDragCases[] = {
    {"new rows above", 2, true, true, {"1.1", "1.5", "1.6", "1.2", "1.3", "1.4", "1.7"}},
    {"new rows below", 7, true, true, {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"}},
    {"into the dragged rows", 6, true, false, {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"}},
    {"over rows above", 2, false, true, {"1.1", "1.5", "1.6", "1.4", "1.7"}},
    {"overlapping the dragged rows", 4, false, false, {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, GridDragSource, ::testing::ValuesIn(kOwnDragCases),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the spaces of the case names are replaced.
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(GridHeaderDrag, AHeaderDragOffersItsColumnToAnotherGrid)
{
    TProStringGrid from, to;
    for (TProStringGrid* g : {&from, &to}) {
        g->resize(400, 200);
        g->SetColCount(4);
        g->SetRowCount(3);
        g->SetFixedRows(1);
        g->show();
    }
    from.SetEnhRowColMove(false);
    from.DragDropSettings()->SetOleDropSource(true);
    from.DragDropSettings()->SetOleColumnDragDrop(true);
    to.DragDropSettings()->SetOleDropTarget(true);
    std::vector<std::array<int, 3>> reported;
    to.OnOleDropCol = [&](TProStringGrid*, int row, int col, int dropCol) { reported.push_back({row, col, dropCol}); };
    std::vector<int> stops;
    from.OnOleDragStop = [&](TProStringGrid*, int effect) { stops.push_back(effect); };
    bool pictureShown = false;
    // The drag picture exists only while the loop runs, so its presence is noted here and its
    // absence checked after the drag.
    DragLoop loop([&](QDrag& drag) {
        pictureShown = from.DragPictureWindow() != nullptr;
        return DragOnto(to.viewport(), *drag.mimeData(), CellCentre(to, 1, 0), Qt::ControlModifier);
    });
    QWidget* vp = from.viewport();
    Press(vp, CellCentre(from, 2, 0));
    Move(vp, CellCentre(from, 2, 0) + QPoint(8, 0));
    Release(vp, CellCentre(from, 2, 0) + QPoint(8, 0));
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(from.DragPictureWindow(), nullptr) << "the picture goes when the drag ends";
    // Header row 0 and column 1 of the receiving grid, then column 2 of the grid the drag began
    // in.
    EXPECT_EQ(reported, (std::vector<std::array<int, 3>>{{0, 1, 2}}));
    // Ctrl was held over the target, so its answer was a copy, and that answer travels back to the
    // source's stop event.
    EXPECT_EQ(stops, std::vector<int>{DropEffectCopy});
}

} // namespace
