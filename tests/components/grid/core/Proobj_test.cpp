// Integer lists, sort index lists, control lists and file pictures.
#include "components/grid/core/Proobj.h"
#include "platform/NumberFormat.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(IntList, TextFormAndChangeNotices)
{
    // The two constructor numbers are handed back to OnChange with every notice, and the handler
    // checks them each time.
    TIntList list(2, 3);
    int notices = 0;
    list.OnChange = [&](TIntList*, int c, int r) {
        ++notices;
        EXPECT_EQ(c, 2);
        EXPECT_EQ(r, 3);
    };
    list.Add(3);
    list.Add(1);
    // Index 2 equals the current count, so this insert adds at the end.
    list.Insert(2, 2); // no notice
    EXPECT_EQ(list.GetStrValue(), "3,1,2");
    EXPECT_EQ(notices, 2);
    notices = 0;
    list.SetStrValue("4,5");
    EXPECT_EQ(list.GetStrValue(), "4,5");
    // Setting the text replaces the old content and sends one notice per number added; emptying
    // the list sends none of its own.
    EXPECT_EQ(notices, 2);
    // The list is emptied first and the parts are then converted and added one by one. 7 is
    // already in when "x" throws, and 8 is never reached.
    EXPECT_THROW(list.SetStrValue("7,x,8"), platform::EConvertError);
    EXPECT_EQ(list.GetStrValue(), "7") << "the parts before the bad one stay";
    // Empty text means an empty list, not one part that fails to convert.
    list.SetStrValue("");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetStrValue(), "");
}

TEST(SortIndexList, DirectionInTheTopBit)
{
    TSortIndexList list;
    list.AddIndex(2, false);
    // The low bits hold the column and a set top bit means direction false: 0x80000000 + 2. The
    // cast avoids comparing a negative int.
    EXPECT_EQ(quint32(list.GetInteger(0)), 0x80000002u);
    EXPECT_EQ(list.GetSortColumns(0), 2);
    EXPECT_FALSE(list.GetSortDirections(0));
    // ToggleIndex takes a column, not a list position, and flips only that entry's direction.
    list.ToggleIndex(2);
    EXPECT_TRUE(list.GetSortDirections(0));
    list.SetSortColumns(0, 5);
    list.SetSortDirections(0, false);
    // The search ignores the direction bit: the entry is now 0x80000005 and is still found as
    // column 5.
    EXPECT_EQ(list.FindIndex(5), 0);
    EXPECT_EQ(list.FindIndex(2), -1);
    list.ToggleIndex(9); // not in the list: nothing
    EXPECT_EQ(list.Count(), 1);
}

TEST(ControlList, FindsAndRemovesItemsNotControls)
{
    TControlList list;
    QWidget control;
    list.AddControl(1, 2, &control);
    EXPECT_EQ(list.ControlIndex(1, 2), 0);
    EXPECT_EQ(list.ControlIndex(2, 1), -1);
    // The widget lives on the stack, so the list must drop only its entry; deleting the widget too
    // would free memory it does not own.
    list.RemoveControl(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(FilePicture, SizeFromFileAndNothingWithoutAName)
{
    QTemporaryDir dir;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath("p.png");
    ASSERT_TRUE(image.save(path));
    TFilePicture picture;
    picture.SetFileName(path);
    EXPECT_EQ(picture.Width(), 7);
    EXPECT_EQ(picture.Height(), 5);
    TFilePicture copy;
    copy.Assign(picture);
    EXPECT_EQ(copy.Filename(), path);
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read. A picture without a file
        // name must leave the white canvas untouched.
        QPainter p(&canvas);
        TFilePicture().DrawPicture(&p, canvas.rect());
    }
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(255, 255, 255));
    {
        QPainter p(&canvas);
        picture.DrawPicture(&p, canvas.rect());
    }
    // At its own size in the top left corner the picture would cover rows 0 to 4 only, so red at
    // row 5 shows that the target rectangle affects the placing.
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(255, 0, 0));
    // A missing file is reported when the name is set, not later when drawing.
    EXPECT_THROW(picture.SetFileName(dir.filePath("missing.png")), EInvalidGraphic);
}

TEST(ArrowWindow, ShapesPointTheirWay)
{
    EXPECT_EQ(TArrowWindow::ArrowShape(arrUp).front(), QPoint(5, 0));
    EXPECT_EQ(TArrowWindow::ArrowShape(arrLeft)[4], QPoint(8, 5)) << "the left arrow's point is on the right";
    QWidget owner;
    TArrowWindow arrow(&owner, arrDown);
    // Creating the arrow does not show it; the caller has to do that.
    EXPECT_FALSE(arrow.isVisible());
    EXPECT_EQ(arrow.size(), QSize(10, 9));
}

} // namespace
