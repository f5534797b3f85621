/*
 * Checks the settings objects, lists and palette behind the controls without showing a window.
 * Most tests build their objects on the stack and count OnChange calls, because one notification
 * per real change is as much a part of the contract as the stored values. Bitmap lists are also
 * written to memory and read back, including from damaged data. The last test saves to a small
 * volume that has been filled up and checks that the earlier file survives.
 */
#include "components/ui/Uiclasses.h"
#include "support/SmallVolume.h"
#include "support/UiPixels.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

TEST(UiClasses, BatchedSettersNotifyOnce)
{
    TUiBevel bevel;
    int changes = 0;
    bevel.OnChange = [&](QObject* s) { ++changes; EXPECT_EQ(s, &bevel); };
    bevel.BeginUpdate();
    bevel.SetBorderWidth(2);
    bevel.SetInnerWidth(3);
    bevel.SetOuterColor(clRed);
    // The three setters above stay silent until this call, which then reports them as a single
    // change.
    bevel.EndUpdate();
    EXPECT_EQ(changes, 1);
    // The value is already 2, so the setter must not notify.
    bevel.SetBorderWidth(2);
    EXPECT_EQ(changes, 1);
    TUiBevel copy;
    int copyChanges = 0;
    copy.OnChange = [&](QObject*) { ++copyChanges; };
    // Assign changes several values but notifies once, and the handler set on the copy stays in
    // place.
    copy.Assign(bevel);
    EXPECT_EQ(copyChanges, 1);
    EXPECT_EQ(copy.InnerWidth(), 3);
}

TEST(UiClasses, MinMaxKeepsItsOrder)
{
    TUiMinMax m;
    int changes = 0;
    m.OnChange = [&](QObject*) { ++changes; };
    m.SetMinValue(150); // above MaxValue 100: ignored
    EXPECT_EQ(m.MinValue(), 0);
    EXPECT_EQ(changes, 0);
    m.SetPosition(20);
    // Clears whatever the position change above counted, so that only the next setter is measured.
    changes = 0;
    // Raising the minimum past the position of 20 drags the position up to 50, and both changes
    // share one notification.
    m.SetMinValue(50);
    EXPECT_EQ(m.Position(), 50);
    EXPECT_EQ(changes, 1);
    m.SetPosition(500);
    EXPECT_EQ(m.Position(), 100);
    m.SetMaxValue(40); // below MinValue: ignored
    EXPECT_EQ(m.MaxValue(), 100);
}

TEST(UiClasses, BevelArea)
{
    TUiBevel bevel;
    TRect r{0, 0, 20, 20};
    bevel.GetVisibleArea(r);
    // Four one-pixel layers are taken from each side: outline, outer bevel, inner bevel and inner
    // space. The diagonal pixels 0 to 3 checked below hit one layer each.
    EXPECT_EQ(r, (TRect{4, 4, 16, 16}));
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TRect painted{0, 0, 20, 20};
    bevel.Paint(p, painted);
    // Paint shrinks the rectangle it is given exactly as GetVisibleArea does, so a caller can go
    // on drawing in what is left.
    EXPECT_EQ(painted, r);
    p.end();
    EXPECT_EQ(uitest::PixelColor(img, 0, 0), clBlack);              // outer outline
    EXPECT_EQ(uitest::PixelColor(img, 1, 1), ColorToRGB(clBtnHighlight)); // raised outer
    EXPECT_EQ(uitest::PixelColor(img, 2, 2), ColorToRGB(clBtnShadow));    // lowered inner
    EXPECT_EQ(uitest::PixelColor(img, 3, 3), ColorToRGB(clBtnFace));      // inner space
    // A hidden bevel takes up no room.
    bevel.SetVisible(false);
    TRect same{0, 0, 20, 20};
    bevel.GetVisibleArea(same);
    EXPECT_EQ(same, (TRect{0, 0, 20, 20}));
}

TEST(UiClasses, IntListGrowthAndBounds)
{
    TUiIntList list;
    list.SetCapacity(16);
    for (int i = 0; i < 16; ++i)
        list.Add(i);
    list.Add(16);
    // The growth step depends on the current capacity: a full list of 16 gains 16, while a full
    // list of 8 gains only 4, giving the 12 checked below.
    EXPECT_EQ(list.Capacity(), 32);
    TUiIntList small;
    small.SetCapacity(8);
    for (int i = 0; i < 9; ++i)
        small.Add(i);
    EXPECT_EQ(small.Capacity(), 12);
    small.Delete(0);
    // Deleting index 0 moves the later items down, so the value 1 now comes first.
    EXPECT_EQ(small.GetItem(0), 1);
    EXPECT_EQ(small.GetCount(), 8);
    // Index 8 equals the count and is just past the end. The capacity call below fails because 2
    // is less than the 8 items held.
    EXPECT_THROW(small.Delete(8), std::out_of_range);
    EXPECT_THROW(small.SetCapacity(2), std::out_of_range);
    EXPECT_THROW(small.SetCount(-1), std::out_of_range);
    small.SetCount(20);
    // Raising the count fills the new places with zero.
    EXPECT_EQ(small.GetItem(19), 0);
}

TEST(UiClasses, BitmapListStream)
{
    TUiBitmaps empty;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    empty.SaveToStream(buffer);
    // The explicit length is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(buffer.data(), QByteArray("\x62\x54\x35\x00\x00\x00\x00\x00", 8));

    TUiBitmaps list;
    QImage a(3, 2, QImage::Format_RGB32);
    a.fill(Qt::red);
    QImage b(1, 1, QImage::Format_RGB32);
    b.fill(Qt::blue);
    list.Add(a);
    list.Add(b);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    list.SaveToStream(out);
    // Saving leaves the position at the end, so the load needs it moved back to the start.
    out.seek(0);
    TUiBitmaps back;
    int changes = 0;
    back.OnChange = [&](QObject*) { ++changes; };
    back.LoadFromStream(out);
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetBitmap(0).size(), QSize(3, 2));
    EXPECT_EQ(back.GetBitmap(1).pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(changes, 1);

    QBuffer bad;
    bad.setData("XXXX\x00\x00\x00\x00");
    bad.open(QIODevice::ReadOnly);
    EXPECT_THROW(back.LoadFromStream(bad), std::runtime_error);
    // The stream begins correctly and only its end is missing, so a loader that kept bitmaps as it
    // read them could leave a partial result.
    QByteArray truncated = out.data().left(out.data().size() - 3);
    // This buffer works on the byte array itself, which has to outlive it.
    QBuffer cut(&truncated);
    cut.open(QIODevice::ReadOnly);
    EXPECT_THROW(back.LoadFromStream(cut), std::runtime_error);
    EXPECT_EQ(back.GetCount(), 2); // nothing added from a broken list
}

TEST(UiClasses, CollectionItemsAndPalette)
{
    struct TCounting : TUiCollection {
        int Updates = 0;
        void Update(TUiCollectionItem*) override { ++Updates; }
    } collection;
    // An item registers itself with its collection when constructed and leaves it when deleted.
    // IDs start at 0, so the second item gets 1.
    auto* first = new TUiCollectionItem(&collection);
    auto* second = new TUiCollectionItem(&collection);
    EXPECT_EQ(second->ID, 1);
    delete first;
    EXPECT_EQ(collection.GetCount(), 1);
    collection.Clear();
    EXPECT_EQ(collection.GetCount(), 0);
    // One Update call in total for two additions, a deletion and the Clear.
    EXPECT_EQ(collection.Updates, 1);

    TUiPalette palette;
    EXPECT_EQ(palette.GetColors(0), clGreen);
    EXPECT_EQ(palette.GetColors(1), clLime);
    const std::map<char, TColor> c{{'r', clRed}, {'b', clBlue}, {'g', clGreen}, {'l', clLime}};
    QImage img = uitest::Picture({"rb"}, c);
    // Pixels of the first given colour become palette colour 0 and those of the second become
    // colour 1, so "rb" turns into "gl".
    palette.ToBMP(img, clRed, clBlue);
    EXPECT_EQ(uitest::Rows(img, c), (std::vector<std::string>{"gl"}));
}

// A bitmap list saved onto a volume with no room, or room for part of it, keeps the old file
// whole and gives the system's reason.
TEST(UiBitmapsFile, ASaveOnAFullDiskKeepsTheOldFile)
{
    // Noise, so that the file is some tens of KB however it is packed.
    TUiBitmaps bitmaps;
    // A fixed seed gives the same noise on every run. Shifting right by 8 keeps the upper 24 bits,
    // enough for one RGB pixel.
    quint32 seed = 1;
    for (int i = 0; i < 4; ++i) {
        QImage image(96, 96, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
        bitmaps.Add(image);
    }
    // With nothing free the first write has no room; with 8192 bytes free, part of the data fits
    // before space runs out.
    for (const qint64 leave : {qint64(0), qint64(8192)}) {
        SCOPED_TRACE(std::to_string(leave) + " bytes free");
        // Built anew on each pass, so the second run does not start on a volume that is already
        // full.
        testsupport::SmallVolume volume;
        if (!volume.Mounted())
            GTEST_SKIP() << qPrintable(volume.Why());
        const QString path = volume.Path("glyphs.bmpl");
        {
            // The inner block closes this file, so its content is written out before the volume is
            // filled.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        volume.Fill(leave);
        QString error;
        EXPECT_FALSE(bitmaps.SaveToFile(path, &error));
        EXPECT_EQ(error, "Cannot write " + path + ": No space left on device");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("old"));
        // The old file must be the only entry, so a failed save may not leave a partial or
        // temporary file behind.
        EXPECT_EQ(volume.Entries(), QStringList{"glyphs.bmpl"});
    }
}
