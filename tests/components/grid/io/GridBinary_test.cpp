// The binary cell stream: cells with properties and decorations read back into a fresh grid,
// partial streams placed at a point, full streams that restore sizes (also without the fixed
// cells), indexes beyond 16 bits, and streams that are refused whole.
#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridBinary.h"
#include "components/grid/io/GridBinaryFormat.h"
#include "tests/components/grid/io/GridFileTestSupport.h"
#include "tests/fuzz/GridBinSample.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using gridfiletest::Fill;
using gridfiletest::Texts;

// A null rect writes the full stream, which carries the grid's size; a given rect writes only
// those cells as a partial stream. The buffer writes straight into the returned array.
QByteArray Saved(TProStringGrid& grid, const TGridRect* rect = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (rect)
        grid.SaveRectToBinStream(*rect, buffer);
    else
        grid.SaveToBinStream(buffer);
    return bytes;
}

// The bytes come by value because QBuffer takes a pointer to an array it may change, while callers
// pass constants. An exception from the load goes through to the caller, which
// RefusedStreamsChangeNothing relies on.
void LoadAt(TProStringGrid& grid, QByteArray bytes, QPoint at)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    grid.LoadAtPointFromBinStream(at, buffer);
}

class GridBinaryTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Each test has its own fixture object and so its own directory, removed with all files in it
    // when the test ends.
    QTemporaryDir dir;
};

TEST_F(GridBinaryTest, CellsPropertiesAndDecorationsReadBackIntoAFreshGrid)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(Path("pic.png")));

    TProStringGrid grid;
    // Fill takes columns, then rows, and lays the texts row by row: "h" to "c" fill row 0, "n1"
    // stands at (0,1), the two-line text at (1,1) and "n2" at (0,2).
    Fill(grid, 4, 5, {"h", "a", "b", "c", "n1", "x\r\ny", "", "", "n2"}, 1, 1);
    grid.SetColWidths(2, 91);
    grid.SetRowHeights(3, 33);
    // The merge covers columns 1 to 2 and rows 2 to 3. CellSpan counts the cells beyond the base
    // cell, so a 2 x 2 block reads back as a span of 1 and 1, and (2,3) names column 1 as its
    // base.
    grid.MergeCells(1, 2, 2, 2);
    grid.SetColors(3, 3, 0x123456);
    grid.SetFontColors(3, 3, 0x00FF00);
    grid.AddCheckBox(3, 1, true, false);
    grid.CreateRadio(2, 4, 0, 1)->append({"one", "two"});
    *grid.CreateBitmap(3, 4, false, haLeft, vaTop) = picture;
    // Eight pictures make the image indexes 3 and 7 used below valid ones.
    const QList<QImage> imageList(8, picture);
    grid.SetImages(&imageList);
    TIntList* images = grid.AddMultiImage(1, 4, 0, haLeft, vaTop);
    images->Add(3);
    images->Add(7);
    grid.CreateFilePicture(2, 1, false, noStretch, 0, haLeft, vaTop)->SetFileName(Path("pic.png"));
    grid.AddComment(1, 1, "note");
    grid.AddProgress(0, 4, 0x0000FF, 0xFFFFFF);
    // The node is put in for row 2 and shows up as the type of cell (0,2), which is where the
    // check after reading looks for it.
    grid.AddNode(2, 2);

    grid.SaveToBinFile(Path("cells.bin"));
    TProStringGrid back;
    back.LoadFromBinFile(Path("cells.bin"));

    EXPECT_EQ(Texts(back), Texts(grid));
    EXPECT_EQ(back.ColWidths(2), 91);
    EXPECT_EQ(back.RowHeights(3), 33);
    EXPECT_EQ(back.CellSpan(1, 2).X, 1);
    EXPECT_EQ(back.CellSpan(1, 2).Y, 1);
    EXPECT_FALSE(back.IsBaseCell(2, 3));
    EXPECT_EQ(back.BaseCell(2, 3).X, 1);
    EXPECT_EQ(back.Colors(3, 3), TColor(0x123456));
    EXPECT_EQ(back.FontColors(3, 3), TColor(0x00FF00));
    bool state = false;
    EXPECT_TRUE(back.GetCheckBoxState(3, 1, state));
    EXPECT_TRUE(state);
    // The pointer checks are assertions because the lines after them dereference the result; a
    // null must end the test there.
    ASSERT_NE(back.GetRadioStrings(2, 4), nullptr);
    EXPECT_EQ(*back.GetRadioStrings(2, 4), (QStringList{"one", "two"}));
    int idx = -1;
    EXPECT_TRUE(back.GetRadioIdx(2, 4, idx));
    EXPECT_EQ(idx, 1);
    ASSERT_NE(back.GetBitmap(3, 4), nullptr);
    // QImage compares images of different formats as unequal, so the picture read back is first
    // brought to the format of the original.
    EXPECT_EQ(back.GetBitmap(3, 4)->convertToFormat(QImage::Format_ARGB32), picture);
    ASSERT_EQ(back.GetCellType(1, 4), ctImages);
    EXPECT_EQ(back.GetCellGraphic(1, 4)->Images()->GetStrValue(), "3,7");
    ASSERT_NE(back.GetFilePicture(2, 1), nullptr);
    EXPECT_EQ(back.GetFilePicture(2, 1)->Filename(), Path("pic.png"));
    EXPECT_EQ(back.GetFilePicture(2, 1)->Width(), 3);
    QString comment;
    EXPECT_TRUE(back.IsComment(1, 1, comment));
    EXPECT_EQ(comment, "note");
    ASSERT_EQ(back.GetCellType(0, 4), ctProgress);
    EXPECT_EQ(back.GetCellGraphic(0, 4)->Color(), TColor(0x0000FF));
    EXPECT_EQ(back.GetCellType(0, 2), ctNode);
    EXPECT_EQ(back.NodeCount(), 1);
}

TEST_F(GridBinaryTest, PartialStreamKeepsItsShapeAtThePoint)
{
    TProStringGrid grid;
    Fill(grid, 6, 8, {});
    grid.SetCells(3, 5, "a");
    grid.SetCells(4, 5, "b");
    grid.SetCells(3, 6, "c");
    grid.SetCells(4, 6, "d");
    // The rectangle is left, top, right, bottom with both ends included: columns 3 to 4 and rows 5
    // to 6, four cells.
    const TGridRect rect{3, 5, 4, 6};
    const QByteArray bytes = Saved(grid, &rect);

    TProStringGrid target;
    Fill(target, 3, 3, {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
    // The rectangle's top-left cell goes to the given point and the others keep their distance
    // from it: (3,5) lands on (0,1) and (4,6) on (1,2). The size and the cells around the block
    // stay as they were.
    LoadAt(target, bytes, QPoint(0, 1));
    EXPECT_EQ(Texts(target), (QStringList{"0", "1", "2", "a", "b", "5", "c", "d", "8"}));

    // Cells that would land outside the grid are skipped.
    TProStringGrid edge;
    Fill(edge, 2, 2, {});
    // With "a" at (1,1), the other three would fall on (2,1), (1,2) and (2,2), outside a 2 x 2
    // grid. A partial stream does not grow its target.
    LoadAt(edge, bytes, QPoint(1, 1));
    EXPECT_EQ(Texts(edge), (QStringList{"", "", "", "a"}));
}

TEST_F(GridBinaryTest, EmptyFullStreamClearsTheGridAndSetsItsSize)
{
    TProStringGrid grid;
    // No cell has a text here, so what the stream has to bring across is the size and the row and
    // column measures.
    Fill(grid, 2, 3, {}, 0, 0);
    grid.SetColWidths(1, 50);
    grid.SetRowHeights(2, 40);
    const QByteArray bytes = Saved(grid);

    TProStringGrid target;
    Fill(target, 5, 5, {"x", "y"}, 0, 0);
    LoadAt(target, bytes, QPoint(0, 0));
    EXPECT_EQ(target.ColCount(), 2);
    EXPECT_EQ(target.RowCount(), 3);
    EXPECT_EQ(target.ColWidths(1), 50);
    EXPECT_EQ(target.RowHeights(2), 40);
    // Six empty strings, one for each cell of the 2 x 3 grid; "x" and "y" are gone.
    EXPECT_EQ(Texts(target), QStringList(6));
}

TEST_F(GridBinaryTest, FullStreamWithoutFixedCellsRestoresTheWholeGrid)
{
    TProStringGrid grid;
    Fill(grid, 3, 3, {"f", "g", "h", "r", "a", "b", "s", "c", "d"}, 1, 1);
    // Row 0 and column 0 are fixed, so only "a", "b", "c" and "d" are to be saved. The grid must
    // still come back as 3 x 3 and not as the 2 x 2 block of its data cells.
    grid.SetSaveIncludesFixed(false);
    const QByteArray bytes = Saved(grid);

    TProStringGrid target;
    Fill(target, 3, 3, {"f", "g", "h", "r", "", "", "s", "", ""}, 1, 1);
    LoadAt(target, bytes, QPoint(0, 0));
    EXPECT_EQ(target.ColCount(), 3);
    EXPECT_EQ(target.RowCount(), 3);
    // The first and the last data cell prove the offset: without it "a" would land on (0,0)
    // instead of (1,1).
    EXPECT_EQ(target.Cells(1, 1), "a");
    EXPECT_EQ(target.Cells(2, 2), "d");
}

TEST_F(GridBinaryTest, IndexesBeyondSixteenBitsAndCallerOwnedBitmaps)
{
    TProStringGrid grid;
    // The last row index is 40000, above 32767, the largest signed 16-bit value; kept in such a
    // number it would turn into -25536.
    Fill(grid, 2, 40001, {}, 0, 0);
    QImage mine(2, 2, QImage::Format_ARGB32);
    mine.fill(Qt::blue);
    grid.AddBitmap(0, 39999, &mine, false, haLeft, vaTop); // the caller's: not written
    grid.SetCells(1, 39999, "after");
    grid.SetCells(1, 40000, "far");
    grid.SaveToBinFile(Path("big.bin"));
    TProStringGrid back;
    back.LoadFromBinFile(Path("big.bin"));
    EXPECT_EQ(back.Cells(1, 40000), "far");
    EXPECT_EQ(back.Cells(1, 39999), "after");
    // The cell with the caller's bitmap reads back as plain, and the texts in the next column show
    // that leaving it out does not put later cells out of step.
    EXPECT_EQ(back.GetCellType(0, 39999), ctEmpty);
}

TEST_F(GridBinaryTest, RefusedStreamsChangeNothing)
{
    TProStringGrid source;
    Fill(source, 3, 2, {"a", "b", "c", "d"}, 0, 0);
    source.SetColors(1, 1, 0xFF);
    const QByteArray good = Saved(source);

    QByteArray otherVersion = good;
    // Byte 11 is the last one before ColCount, which starts at byte 12.
    otherVersion[11] = 9;
    QByteArray hugeCount = good;
    // The cell count stands right before the first cell record; the header before it is fixed.
    gridbin::TGridBinRecords records;
    QString why;
    ASSERT_TRUE(gridbin::DecodeGridBin(good, &records, &why));
    // Encoding the same header without cells leaves the four-byte count as the last thing in the
    // stream, so the size less 4 is the count's offset in the good stream too.
    records.Cells.clear();
    const qsizetype countAt = gridbin::EncodeGridBin(records).size() - 4;
    // Only the count changes: it now claims far more cells than the bytes after it could hold.
    hugeCount[countAt] = char(0x7F);
    QByteArray absurdSize = good;
    absurdSize[12] = char(0x7F); // ColCount's high byte

    std::vector<QByteArray> bad = {otherVersion, hugeCount, absurdSize, QByteArray("garbage"), QByteArray()};
    // Cuts of 1, 4, 7 and so on bytes, always shorter than the whole, end the stream inside the
    // header as well as inside cell records.
    for (qsizetype n = 1; n < good.size(); n += 3)
        bad.push_back(good.left(n));
    // Every bad stream meets a fresh grid with known texts. They must survive the exception, so
    // nothing may be written to the grid before the whole stream has been accepted.
    for (const QByteArray& bytes : bad) {
        TProStringGrid grid;
        Fill(grid, 2, 2, {"w", "x", "y", "z"}, 0, 0);
        EXPECT_THROW(LoadAt(grid, bytes, QPoint(0, 0)), EProGridError) << bytes.size();
        EXPECT_EQ(Texts(grid), (QStringList{"w", "x", "y", "z"}));
    }
    QFile f(Path("bad.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(good.left(good.size() - 2));
    // Closing flushes what QFile still buffers, so that the load below sees all the bytes.
    f.close();
    TProStringGrid grid;
    // A try block instead of EXPECT_THROW, since the message with the file's path is checked as
    // well; reaching ADD_FAILURE means that nothing was thrown.
    try {
        grid.LoadFromBinFile(Path("bad.bin"));
        ADD_FAILURE();
    } catch (const EProGridError& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), "File contains no data or corrupt file " + Path("bad.bin"));
    }
}

TEST_F(GridBinaryTest, StreamKnowsItsGridAndLeavesWhatFollows)
{
    TProStringGrid grid;
    Fill(grid, 2, 2, {"a"}, 0, 0);
    QByteArray bytes = Saved(grid);
    gridbin::TGridPropIO prop;
    ASSERT_TRUE(gridbin::DecodeGridBinProp(bytes, &prop));
    TProStringGrid other;
    // The header alone tells which grid wrote the stream: the saving grid is recognised, another
    // object of the same class is not.
    EXPECT_TRUE(TGridBinary::StreamFromGrid(prop, grid));
    EXPECT_FALSE(TGridBinary::StreamFromGrid(prop, other));

    // The size is taken before the tail is added, so it marks the end of the grid's own data.
    const qsizetype size = bytes.size();
    bytes += "tail";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    other.LoadFromBinStream(buffer);
    // The load stops right behind its own data, so a caller can read on from there when the stream
    // is embedded in a larger one.
    EXPECT_EQ(buffer.pos(), size);
    EXPECT_EQ(other.Cells(0, 0), "a");
}

// Streams the decoder accepts encode back to bytes that decode to the same records: patches
// found by fuzzing laid over a stream with a decorated cell, as the fuzz target lays them (a
// decoration value that is not a number).
TEST(GridBinaryRoundTrip, AcceptedStreamsEncodeToTheSameRecords)
{
    const QByteArray base = gridbinsample::ValidStream();

    const char* found[] = {
        "tP//////////////////////////////////////////////////8LP//////////////7Q=",
    };
    for (const char* b64 : found) {
        const QByteArray patch = QByteArray::fromBase64(b64);
        const QByteArray bytes = gridbinsample::LayOver(base, patch);
        gridbin::TGridBinRecords records;
        QString why;
        // Refusing a patched stream is a valid outcome too, but then the decoder must give a
        // reason.
        if (!gridbin::DecodeGridBin(bytes, &records, &why)) {
            EXPECT_FALSE(why.isEmpty()) << b64;
            continue;
        }
        const QByteArray again = gridbin::EncodeGridBin(records);
        gridbin::TGridBinRecords back;
        ASSERT_TRUE(gridbin::DecodeGridBin(again, &back, &why)) << b64 << " " << why.toStdString();
        // The records are compared and not the bytes: an accepted stream need not be written the
        // way the encoder would write it.
        EXPECT_TRUE(back == records) << b64;
    }
}

} // namespace
