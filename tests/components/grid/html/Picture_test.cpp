// Pictures of the grid's HTML: GIF frame scan, delays, frame selection and the animation clock
// against GIFs built here byte by byte; loading from streams, files, resources and source texts
// (a remote one leaving nothing behind the picture);
// bad data of every kind; the cache, the container and the image widget's placements.
#include "components/grid/core/ProutilDraw.h"
#include "components/grid/html/Picturecontainer.h"
#include "tests/components/grid/html/PictureBytes.h"
#include "tests/support/ObjectsMade.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <vector>

namespace {

using picturebytes::Encoded;
using picturebytes::Icon;

// Feeds pictures with bytes made in memory and compares the result with values worked out by hand.
// Frames of the test GIFs are single pixels of a known palette colour, so ShownPixel tells which
// frame was decoded. Load is the way in for streams and lets a decoding error through to the test,
// while loading by file name or source text is expected to end in an empty picture instead. Tests
// build their own pictures; what they share is process state: the registered resources and Qt's
// allocation limit, read here during static initialisation, before the first test can change it.
const int kAllocationLimitAtStart = QImageReader::allocationLimit();

// The palette of the test GIFs: index 0 red, 1 green, 2 blue, 3 white.
const QRgb kGifColours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};

// One image of a test GIF. Without the extension no delay is written at all, so Delay is ignored
// and the frame count expected from the scan leaves the image out.
struct GifFrame {
    int Delay;  // hundredths of a second
    int Colour; // palette index of the frame's one pixel
    bool Extension = true; // a graphic control extension before the image
};

// Appends the low 16 bits of v, low byte first, as GIF stores its numbers: 5000 (0x1388) becomes
// 88 13. Values above 65535 lose their upper bits.
void PutWord(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// A GIF89a with a logical screen of ScreenW x ScreenH and one 1 x 1 image per frame.
QByteArray MakeGif(const std::vector<GifFrame>& frames, int screenW = 1, int screenH = 1)
{
    // The layout is fixed, and other tests cut or patch it by offset: 13 bytes of header and
    // screen, 12 of colour table, then for each frame 8 bytes of extension (if it has one), 10 of
    // image descriptor and 5 of pixel data, and one closing byte. Changing a length here breaks
    // the left(), indexOf() and at + n uses further down.
    QByteArray b("GIF89a");
    PutWord(b, screenW);
    PutWord(b, screenH);
    // The top bit says that a global table follows, and the low three bits hold 1, which means
    // 2^(1 + 1) = 4 entries, the length of kGifColours.
    b.append(char(0x81)); // global colour table of 4 entries
    b.append(char(0));
    b.append(char(0));
    for (QRgb c : kGifColours) {
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    for (const GifFrame& f : frames) {
        if (f.Extension) {
            // The explicit length keeps the count independent of the string's terminator. The
            // third byte, 4, is the length of the block that follows: the flags, two bytes of
            // delay and the transparent index.
            b.append("\x21\xF9\x04", 3);
            b.append(char(0)); // disposal: none
            PutWord(b, f.Delay);
            b.append(char(0));
            b.append(char(0));
        }
        b.append(char(0x2C));
        PutWord(b, 0);
        PutWord(b, 0);
        PutWord(b, 1);
        PutWord(b, 1);
        b.append(char(0));
        b.append(char(2)); // LZW minimum code size
        // Clear (4), the pixel, end (5), three bits each from the lowest bit up.
        const int codes = 4 | (f.Colour << 3) | (5 << 6);
        // Two data bytes are needed because three codes of three bits make nine. Colour 2 gives 4
        // | 16 | 320 = 340, written as 54 01. The zero after them ends the data blocks.
        b.append(char(2));
        b.append(char(codes & 0xFF));
        b.append(char(codes >> 8));
        b.append(char(0));
    }
    b.append(char(0x3B));
    return b;
}

QImage Filled(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// Hands the bytes over through a buffer that dies on return, so whatever the picture decodes
// later, on SetFrame or Step, must come from bytes it keeps itself. A std::runtime_error from the
// picture passes through to the caller.
void Load(THTMLPicture& picture, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    picture.LoadFromStream(&buffer);
}

// Sets the alpha byte so that the value compares equal to qRgb(), which is always opaque, whatever
// the decoded image's format leaves there. The picture must hold an image.
QRgb ShownPixel(const THTMLPicture& picture)
{
    return picture.DecodedPicture().pixel(0, 0) | 0xFF000000u;
}

// Bytes that start a PNG whose header claims Width x Height (chunk CRCs right), without image data.
QByteArray PngHeaderClaiming(quint32 width, quint32 height)
{
    // The usual reflected CRC-32, bit by bit: 0u - (crc & 1u) is all ones when the low bit is set
    // and zero otherwise, so the polynomial is applied without a branch. A right CRC matters
    // because a reader could otherwise reject the header for its checksum and never get to the
    // claimed size.
    auto crc32 = [](const QByteArray& data) {
        quint32 crc = 0xFFFFFFFFu;
        for (char ch : data) {
            crc ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xFFFFFFFFu;
    };
    auto be32 = [](QByteArray& b, quint32 v) {
        for (int s = 24; s >= 0; s -= 8)
            b.append(char((v >> s) & 0xFF));
    };
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr("IHDR");
    be32(ihdr, width);
    be32(ihdr, height);
    ihdr.append("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    // The chunk length counts only the 13 bytes of data (two sizes of four bytes and five single
    // ones), while the CRC covers the type "IHDR" as well. The result is 33 bytes long: 8 of
    // signature, 4 of length, 17 of type and data, 4 of CRC.
    be32(png, 13);
    png.append(ihdr);
    be32(png, crc32(ihdr));
    return png;
}

// A PNG whose header claims Width x Height, with a data chunk and an end: readers take its size
// from the header, and only decoding finds the data short.
QByteArray PngClaiming(quint32 width, quint32 height)
{
    QByteArray png = PngHeaderClaiming(width, height);
    // qCompress puts a four-byte length of its own in front of the zlib stream. PNG has no such
    // field, so it is cut off. The 64 bytes inside are far fewer than the claimed sizes need.
    const QByteArray data = qCompress(QByteArray(64, '\0')).mid(4); // a zlib stream
    auto chunk = [&](const QByteArray& type, const QByteArray& body) {
        QByteArray typed = type + body;
        quint32 crc = 0xFFFFFFFFu;
        for (char ch : typed) {
            crc ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc ^= 0xFFFFFFFFu;
        for (quint32 v : {quint32(body.size())})
            for (int sh = 24; sh >= 0; sh -= 8)
                png.append(char((v >> sh) & 0xFF));
        png.append(typed);
        for (int sh = 24; sh >= 0; sh -= 8)
            png.append(char((crc >> sh) & 0xFF));
    };
    chunk("IDAT", data);
    chunk("IEND", {});
    return png;
}

// --- the GIF scan -------------------------------------------------------------------------------

struct ScanCase {
    const char* Name;
    std::vector<GifFrame> Frames;
    int FrameCount;
    std::vector<int> Delays; // GetFrameTime(1..)
};

TEST(PictureGif, FrameCountAndDelaysFollowTheByteScan)
{
    // Only images with an extension in front count. A GIF without one has 0 frames yet still
    // decodes, and in the last case the middle image is skipped, so frame 2 has the third image's
    // delay. The delay of 300 (0x012C) needs both of its bytes, and its low byte equals the 0x2C
    // that introduces an image, so a scan that took any such byte for an image would miscount.
    const ScanCase cases[] = {
        {"single image without extension", {{0, 0, false}}, 0, {}},
        {"one frame", {{7, 1}}, 1, {7}},
        {"three frames", {{10, 0}, {20, 1}, {300, 2}}, 3, {10, 20, 300}},
        {"image without extension between frames", {{5, 0}, {0, 3, false}, {6, 1}}, 2, {5, 6}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTMLPicture picture;
        Load(picture, MakeGif(c.Frames));
        EXPECT_TRUE(picture.IsGIFFile());
        EXPECT_EQ(picture.FrameCount(), c.FrameCount);
        for (size_t i = 0; i < c.Delays.size(); ++i)
            EXPECT_EQ(picture.GetFrameTime(int(i) + 1), c.Delays[i]) << "frame " << i + 1;
        // Frame numbers start at 1. Both neighbours of the valid range, 0 and FrameCount + 1, give
        // -1 instead of an error.
        EXPECT_EQ(picture.GetFrameTime(c.FrameCount + 1), -1);
        EXPECT_EQ(picture.GetFrameTime(0), -1);
        EXPECT_FALSE(picture.DecodedPicture().isNull());
    }
}

TEST(PictureGif, OtherDataHasNoFramesAndNoLogicalScreen)
{
    THTMLPicture picture;
    Load(picture, Encoded(Filled(30, 20, Qt::red), "PNG"));
    EXPECT_FALSE(picture.IsGIFFile());
    // -1 stands for data that is no GIF, as opposed to 0 for a GIF without graphic control
    // extensions. With no logical screen to report, the maximum size falls back to the picture's
    // own size.
    EXPECT_EQ(picture.FrameCount(), -1);
    EXPECT_EQ(picture.GetFrameTime(1), -1);
    EXPECT_EQ(picture.ScreenWidth(), 0);
    EXPECT_EQ(picture.ScreenHeight(), 0);
    EXPECT_EQ(picture.GetMaxWidth(), picture.Width());
    EXPECT_EQ(picture.GetMaxHeight(), picture.Height());
    EXPECT_FALSE(picture.Step());
    EXPECT_EQ(picture.Frame(), 1);
}

TEST(PictureGif, FrameSelectsTheComposedImageAndStaysWithinTheFrames)
{
    THTMLPicture picture;
    int changes = 0;
    picture.OnFrameChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &picture);
        ++changes;
    };
    // The handler is set before loading, so the total checked at the end covers Load as well as
    // the four SetFrame calls. That total is 4, although SetFrame(9) finds the picture on frame 3
    // and leaves it there.
    Load(picture, MakeGif({{10, 0}, {10, 1}, {10, 2}}, 1, 1));
    EXPECT_EQ(ShownPixel(picture), kGifColours[0]);
    picture.SetFrame(2);
    EXPECT_EQ(ShownPixel(picture), kGifColours[1]);
    picture.SetFrame(3);
    EXPECT_EQ(ShownPixel(picture), kGifColours[2]);
    // Beyond the frames: the last frame, never a header-only stream.
    EXPECT_NO_THROW(picture.SetFrame(9));
    EXPECT_EQ(picture.Frame(), 3);
    EXPECT_EQ(ShownPixel(picture), kGifColours[2]);
    picture.SetFrame(-4);
    EXPECT_EQ(picture.Frame(), 1);
    EXPECT_EQ(ShownPixel(picture), kGifColours[0]);
    EXPECT_EQ(changes, 4);
}

TEST(PictureGif, FrameNextAndPrevWrap)
{
    THTMLPicture picture;
    Load(picture, MakeGif({{1, 0}, {1, 1}, {1, 2}}));
    // A fresh picture stands on frame 1, so the first step back already wraps to the last of the
    // three frames.
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 3);
    picture.FrameNext();
    EXPECT_EQ(picture.Frame(), 1);
    picture.FrameNext();
    EXPECT_EQ(picture.Frame(), 2);
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 1);
}

TEST(PictureGif, StepCountsTenDelayUnitsATickFromMinusTen)
{
    THTMLPicture picture;
    Load(picture, MakeGif({{10, 0}, {20, 1}, {10, 2}}));
    struct Tick {
        bool Changed;
        int Frame;
        int NextFrameTime;
    };
    // The tick count starts at -1 and each Step adds one, worth 10 delay units. The frame changes
    // only once the time is past NextFrameTime, not when it equals it: tick 1 gives 10 against 10
    // and stays, tick 2 gives 20 and moves to frame 2. The new frame's delay is added to the old
    // limit, 10 + 20 = 30, so tick 3 stays and tick 4 moves on.
    const Tick expected[] = {{false, 1, 10}, {false, 1, 10}, {true, 2, 30}, {false, 2, 30},
                             {true, 3, 40},  {true, 1, 50},  {true, 2, 70}, {false, 2, 70}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picture.Step(), expected[i].Changed);
        EXPECT_EQ(picture.Frame(), expected[i].Frame);
        EXPECT_EQ(picture.NextFrameTime(), expected[i].NextFrameTime);
        EXPECT_EQ(ShownPixel(picture), kGifColours[expected[i].Frame - 1]);
    }
    // Eight steps from -1 end at 7.
    EXPECT_EQ(picture.TickCount(), int(std::size(expected)) - 1);
}

TEST(PictureGif, ASingleFrameNeverSteps)
{
    THTMLPicture picture;
    Load(picture, MakeGif({{1, 0}}));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(picture.Step());
}

TEST(PictureGif, LoadingOtherDataCountsItsFramesAgain)
{
    THTMLPicture picture;
    Load(picture, MakeGif({{1, 0}, {1, 1}, {1, 2}}));
    picture.SetFrame(3);
    ASSERT_EQ(picture.FrameCount(), 3);
    // A load does not go back to the first frame: frame 3 of the old GIF is limited to the two
    // frames of the new one, so the picture shows the second. Assign, tested below, does start
    // again at frame 1.
    Load(picture, MakeGif({{4, 3}, {5, 1}}));
    EXPECT_EQ(picture.FrameCount(), 2);
    EXPECT_EQ(picture.Frame(), 2);
    EXPECT_EQ(ShownPixel(picture), kGifColours[1]);
    Load(picture, Encoded(Filled(2, 2, Qt::blue), "BMP"));
    EXPECT_EQ(picture.FrameCount(), -1);
}

TEST(PictureGif, MaxSizeIsTheLogicalScreen)
{
    THTMLPicture picture;
    // The frames are 1 x 1, so 40 x 25 can only come from the screen size in the header.
    Load(picture, MakeGif({{1, 0}, {1, 1}}, 40, 25));
    EXPECT_EQ(picture.ScreenWidth(), 40);
    EXPECT_EQ(picture.ScreenHeight(), 25);
    EXPECT_EQ(picture.GetMaxWidth(), 40);
    EXPECT_EQ(picture.GetMaxHeight(), 25);
}

// --- loading and sizes --------------------------------------------------------------------------

TEST(PictureLoad, EveryFormatDecodesAndKeepsItsBytes)
{
    const char* formats[] = {"BMP", "PNG", "JPEG", "ICO"};
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        const QByteArray bytes = Encoded(Filled(30, 20, Qt::red), format);
        ASSERT_FALSE(bytes.isEmpty());
        THTMLPicture picture;
        int changes = 0;
        picture.OnChange = [&](QObject*) { ++changes; };
        ASSERT_TRUE(picture.Empty());
        Load(picture, bytes);
        EXPECT_FALSE(picture.Empty());
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(picture.Width(), 30);
        EXPECT_EQ(picture.Height(), 20);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        picture.SaveToStream(&out);
        // JPEG loses detail when it is encoded again, so equal bytes show that the picture writes
        // out what it was given and not a new encoding of its image.
        EXPECT_EQ(out.data(), bytes);
    }
}

TEST(PictureLoad, SizeFollowsLogPixels)
{
    THTMLPicture picture;
    Load(picture, Encoded(Filled(30, 20, Qt::red), "PNG"));
    picture.SetLogPixelsX(192);
    picture.SetLogPixelsY(144);
    // The image's pixels count as 96 per inch, separately for each axis: 30 * 192 / 96 = 60 and 20
    // * 144 / 96 = 30.
    EXPECT_EQ(picture.Width(), 60);
    EXPECT_EQ(picture.Height(), 30);
}

struct BadData {
    const char* Name;
    QByteArray Bytes;
};

std::vector<BadData> BadDataCases()
{
    const QByteArray png = Encoded(Filled(40, 40, Qt::red), "PNG");
    const QByteArray jpeg = Encoded(Filled(40, 40, Qt::red), "JPEG");
    const QByteArray gif = MakeGif({{1, 0}, {1, 1}});
    QByteArray corruptPng = png;
    // The first 16 bytes stay whole: the signature and the header chunk's length and type. The
    // data is therefore still recognised as a PNG, and the damage begins in the width.
    for (qsizetype i = 16; i < corruptPng.size(); i += 3)
        corruptPng[i] = char(corruptPng[i] ^ 0x5A);
    return {
        {"empty", QByteArray()},
        {"text", QByteArray("not a picture at all")},
        {"truncated PNG", png.left(30)},
        {"corrupt PNG", corruptPng},
        {"truncated JPEG", jpeg.left(20)},
        {"GIF header only", gif.left(13 + 12)},
        {"GIF without images", gif.left(13 + 12) + QByteArray("\x3B", 1)},
        {"GIF of five bytes", QByteArray("GIF89")},
        {"PNG claiming 60000 x 60000", PngHeaderClaiming(60000, 60000)},
        {"metafile", QByteArray("\xD7\xCD\xC6\x9A\x00\x00", 6) + QByteArray(40, '\0')},
    };
}

TEST(PictureLoad, BadDataRaisesTheFormatTextAndLeavesNoImage)
{
    for (const BadData& c : BadDataCases()) {
        SCOPED_TRACE(c.Name);
        THTMLPicture picture;
        // A good picture is loaded first, so that a failed load must also drop the image that was
        // there before; on an empty picture the checks below would hold anyway.
        Load(picture, Encoded(Filled(8, 8, Qt::red), "PNG"));
        try {
            Load(picture, c.Bytes);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), SPictureInvalidFormat);
        }
        EXPECT_TRUE(picture.DecodedPicture().isNull());
        EXPECT_EQ(picture.Width(), 0);
        EXPECT_EQ(picture.GetMaxWidth(), 0);
        // Decoding again (a frame change, a step) raises the same text, nothing else.
        for (auto again : {+[](THTMLPicture& pic) { pic.SetFrame(2); }, +[](THTMLPicture& pic) { pic.Step(); }}) {
            // Returning without an error is accepted here as well; only the text of an error is
            // fixed. The unary plus in the list above turns both lambdas into plain function
            // pointers, since the list needs one common type.
            try {
                again(picture);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), SPictureInvalidFormat);
            }
        }
        EXPECT_TRUE(picture.DecodedPicture().isNull());
        QImage target = Filled(10, 10, Qt::white);
        QPainter p(&target);
        picture.Draw(&p, QRect(0, 0, 10, 10));
        // The painter must finish before the target's pixels are read. Drawing a picture without
        // an image leaves the white background as it was.
        p.end();
        EXPECT_EQ(target.pixel(5, 5), qRgb(255, 255, 255));
    }
}

// The GIF with its first image descriptor stating another size.
QByteArray WithImageSize(QByteArray gif, int width, int height)
{
    // The search starts behind the header and colour table, whose bytes could hold 0x2C too. It
    // does pass over the first frame's extension, so that frame's delay must not contain the byte.
    // From the introducer, left and top take bytes 1 to 4, width bytes 5 and 6, height bytes 7 and
    // 8. The pixel data stays that of a single pixel.
    const qsizetype at = gif.indexOf(char(0x2C), 13 + 12);
    gif[at + 5] = char(width & 0xFF);
    gif[at + 6] = char(width >> 8);
    gif[at + 7] = char(height & 0xFF);
    gif[at + 8] = char(height >> 8);
    return gif;
}

// The bound holds for the size a picture decodes to, not the size its reader reports: an icon's
// entry of 16 x 16 decodes its PNG at the PNG's own size, a GIF decodes onto its screen (the
// reader reported the first image's size for a wide screen). Such a picture beyond the bound
// raises the memory text undecoded; one whose size its headers do not tell raises the format
// text; honest ones show at the size they decode to.
TEST(PictureLoad, TheBoundHoldsForTheSizeThePictureDecodesTo)
{
    const QByteArray huge = PngClaiming(5600, 5600);
    const QByteArray small = Encoded(Filled(16, 16, Qt::green), "PNG");
    // The 22 bytes cut off are the icon's 6-byte header and its single 16-byte directory entry, so
    // what remains can be put behind a directory built by Icon().
    const QByteArray bitmap = Encoded(Filled(16, 16, Qt::green), "ICO").mid(22); // the icon's own bitmap
    struct Case {
        const char* Name;
        QByteArray Bytes;
        const char* Raises; // nullptr: shown
        QSize Shown;
    };
    // A screen side of 0 is replaced by the same side of the first image: the screen of 0 x 4,000
    // with an image of 5,000 x 1 decodes to 5,000 x 4,000 and is refused, while 30 x 0 with an
    // image of 1 x 20 gives 30 x 20. With both sides set the screen alone decides, so an image of
    // 5,000 x 5,000 on a 16 x 16 screen is shown at 16 x 16. In an icon any entry can break the
    // bound, not just the first. The PNG cut to 20 bytes ends right after its width.
    const Case cases[] = {
        {"an icon whose 16 x 16 entry holds a PNG of 5,600 x 5,600", Icon(1, {{16, huge}}), SPictureNoMemory, {}},
        {"a cursor whose 16 x 16 entry holds it", Icon(2, {{16, huge}}), SPictureNoMemory, {}},
        {"an icon whose 256 x 256 entry holds it", Icon(1, {{0, huge}}), SPictureNoMemory, {}},
        {"an icon whose second entry holds it", Icon(1, {{16, small}, {32, huge}}), SPictureNoMemory, {}},
        {"an icon whose PNG ends before its size", Icon(1, {{16, huge.left(20)}}), SPictureInvalidFormat, {}},
        {"a GIF of a 5,000 x 5,000 screen and a 1 x 1 image", MakeGif({{1, 0}}, 5000, 5000), SPictureNoMemory, {}},
        {"a GIF of a 65535 x 65535 screen", MakeGif({{1, 0}}, 65535, 65535), SPictureNoMemory, {}},
        {"a GIF of a screen without width and a 5,000 x 1 image", WithImageSize(MakeGif({{1, 0}}, 0, 4000), 5000, 1),
         SPictureNoMemory, {}},
        {"a PNG of 5,600 x 5,600", huge, SPictureNoMemory, {}},
        {"an icon holding a 16 x 16 PNG", Icon(1, {{16, small}}), nullptr, {16, 16}},
        {"a cursor holding a 16 x 16 PNG", Icon(2, {{16, small}}), nullptr, {16, 16}},
        {"an icon holding a 16 x 16 bitmap", Icon(1, {{16, bitmap}}), nullptr, {16, 16}},
        {"a GIF image larger than its 16 x 16 screen", WithImageSize(MakeGif({{1, 0}}, 16, 16), 5000, 5000), nullptr,
         {16, 16}},
        {"a GIF of a screen without height", WithImageSize(MakeGif({{1, 0}}, 30, 0), 1, 20), nullptr, {30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THTMLPicture picture;
        try {
            Load(picture, c.Bytes);
            // Reached only when Load did not throw, so a case that should have been refused fails
            // here and reports the size it was shown at.
            EXPECT_EQ(c.Raises, nullptr) << "shown at " << picture.Width() << " x " << picture.Height();
            EXPECT_EQ(picture.DecodedPicture().size(), c.Shown);
        } catch (const std::runtime_error& e) {
            ASSERT_NE(c.Raises, nullptr) << e.what();
            EXPECT_STREQ(e.what(), c.Raises);
            EXPECT_TRUE(picture.DecodedPicture().isNull());
        }
    }
    // Each decoding puts the process's allocation limit back as it found it.
    EXPECT_EQ(QImageReader::allocationLimit(), kAllocationLimitAtStart);
}

TEST(PictureLoad, FileFailuresGiveAnEmptyPictureWithoutError)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.gif");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Fifteen bytes end two bytes into the colour table. The enclosing block closes the file,
        // which writes its buffered bytes out before the picture reads it.
        f.write(MakeGif({{1, 0}}).left(15));
    }
    const QString names[] = {dir.filePath("missing.png"), dir.path(), bad};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        THTMLPicture picture;
        // The picture starts out filled, so the check for Empty shows that a failed LoadFromFile
        // clears the old image and does not merely leave an untouched picture empty.
        Load(picture, Encoded(Filled(4, 4, Qt::red), "PNG"));
        EXPECT_NO_THROW(picture.LoadFromFile(name));
        EXPECT_TRUE(picture.Empty());
    }
    const QString good = dir.filePath("Good.png");
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Encoded(Filled(6, 5, Qt::red), "PNG"));
    }
    THTMLPicture picture;
    picture.LoadFromFile(good);
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Width(), 6);
}

TEST(PictureLoad, SourceTexts)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Logo.png");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Encoded(Filled(12, 7, Qt::red), "PNG"));
    }
    RegisterPictureResource(QStringLiteral("Logo"), file);
    RegisterPictureResource(77, file);

    THTMLPicture res;
    // Resource names match without regard to case: "Logo" was registered and "logo" finds it. The
    // ID holds the whole source text in upper case.
    res.LoadFromURL(QStringLiteral("res://logo"));
    EXPECT_EQ(res.ID(), QStringLiteral("RES://LOGO"));
    EXPECT_EQ(res.Width(), 12);

    THTMLPicture bare;
    bare.LoadFromURL(QStringLiteral("RES://"));
    EXPECT_EQ(bare.ID(), QStringLiteral("RES://"));
    EXPECT_TRUE(bare.Empty());

    THTMLPicture missing;
    EXPECT_NO_THROW(missing.LoadFromURL(QStringLiteral("res://nothing")));
    EXPECT_TRUE(missing.Empty());
    // The two ways in differ on a missing resource: a source text leaves the picture empty without
    // an error, while the numeric call throws. The same picture can be loaded normally afterwards.
    EXPECT_THROW(missing.LoadFromResourceID(78), EResNotFound);
    missing.LoadFromResourceID(77);
    EXPECT_EQ(missing.Height(), 7);

    // The path keeps its case on a case-sensitive file system; only the ID is upper-cased.
    THTMLPicture byFile;
    byFile.LoadFromURL(QStringLiteral("file://") + file);
    EXPECT_FALSE(byFile.Empty());
    EXPECT_EQ(byFile.ID(), (QStringLiteral("file://") + file).toUpper());

    THTMLPicture remote;
    remote.SetID(QStringLiteral("KEPT"));
    remote.LoadFromURL(QStringLiteral("http://example.invalid/a.gif"));
    // An asynchronous remote source only marks the picture as busy and records the address; the ID
    // stays what it was. While busy, a second source is ignored, so the address remains that of
    // the first.
    EXPECT_TRUE(remote.DownloadBusy());
    EXPECT_EQ(remote.DownloadURL(), QStringLiteral("HTTP://EXAMPLE.INVALID/A.GIF"));
    EXPECT_EQ(remote.ID(), QStringLiteral("KEPT"));
    EXPECT_TRUE(remote.Empty());
    remote.LoadFromURL(QStringLiteral("http://example.invalid/b.gif"));
    EXPECT_EQ(remote.DownloadURL(), QStringLiteral("HTTP://EXAMPLE.INVALID/A.GIF"));

    THTMLPicture sync;
    sync.SetAsynch(false);
    sync.LoadFromURL(QStringLiteral("http://example.invalid/c.gif"));
    // Without asynchronous loading the picture does not become busy and takes the source as its ID
    // at once, though it stays empty.
    EXPECT_FALSE(sync.DownloadBusy());
    EXPECT_EQ(sync.ID(), QStringLiteral("HTTP://EXAMPLE.INVALID/C.GIF"));
    EXPECT_EQ(sync.DownloadURL(), sync.ID());
    EXPECT_TRUE(sync.Empty());
}

// A remote source is never fetched, so it starts no worker: a thread nobody waits for could still
// be ending while the application object and the statics go, and a test program or the program
// whose last step showed such a picture would crash on its way out. Nothing the picture made
// outlives it, checked at once (a self-deleting thread stays alive until an event loop frees it).
TEST(PictureLoad, ARemoteSourceLeavesNothingBehindThePicture)
{
    // Sources are loaded one after the other into the same picture; Busy and URL describe its
    // state after the last of them.
    struct RemoteCase {
        const char* Name;
        bool Asynch;
        std::vector<const char*> Sources;
        bool Busy;
        const char* URL;
    };
    const RemoteCase cases[] = {
        {"one remote source", true, {"http://example.invalid/a.gif"}, true, "HTTP://EXAMPLE.INVALID/A.GIF"},
        {"a second one while busy", true, {"ftp://example.invalid/a.gif", "http://example.invalid/b.gif"}, true,
         "FTP://EXAMPLE.INVALID/A.GIF"},
        {"not asynchronous", false, {"https://example.invalid/c.png"}, false, "HTTPS://EXAMPLE.INVALID/C.PNG"},
    };
    for (const RemoteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Has to exist before the picture does, so that the picture's own objects are among those
        // it sees. The picture then lives in an inner block, and the list is read after that block
        // ends and before any event loop runs.
        testsupport::ObjectsMade made;
        if (!made.Usable())
            GTEST_SKIP() << "QtCore's object hooks are missing or taken";
        {
            THTMLPicture picture;
            picture.SetAsynch(c.Asynch);
            for (const char* source : c.Sources)
                picture.LoadFromURL(QString::fromLatin1(source));
            EXPECT_EQ(picture.DownloadBusy(), c.Busy);
            EXPECT_EQ(picture.DownloadURL(), QString::fromLatin1(c.URL));
            EXPECT_TRUE(picture.Empty());
        }
        const QStringList alive = made.Alive();
        EXPECT_TRUE(alive.isEmpty()) << "left alive: " << alive.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(PictureLoad, AssignCopiesResetsAndClears)
{
    THTMLPicture source;
    Load(source, MakeGif({{1, 0}, {1, 1}, {1, 2}}));
    THTMLPicture target;
    Load(target, MakeGif({{1, 3}, {1, 3}}));
    // Moves the target off its starting state, so that frame 1 and tick count -1 after Assign show
    // a real reset and not values that were there all along.
    target.SetFrame(2);
    target.Step();
    int changes = 0;
    target.OnChange = [&](QObject*) { ++changes; };
    target.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.DataStream(), source.DataStream());
    EXPECT_EQ(target.Frame(), 1);
    EXPECT_EQ(target.FrameCount(), 3);
    EXPECT_EQ(target.TickCount(), -1);
    EXPECT_EQ(ShownPixel(target), kGifColours[0]);

    // Bytes that no longer decode do not keep a good picture from being copied over them.
    THTMLPicture broken;
    // Forty bytes hold the header and table (25), the first extension (8) and 7 of the image
    // descriptor's 10 bytes, so no frame is complete.
    EXPECT_THROW(Load(broken, MakeGif({{1, 0}, {1, 1}}).left(40)), std::runtime_error);
    EXPECT_NO_THROW(broken.Assign(&source));
    EXPECT_EQ(ShownPixel(broken), kGifColours[0]);

    QObject other;
    // An object of another kind empties the image but leaves the stored bytes in place; a null
    // source clears both.
    target.Assign(&other);
    EXPECT_TRUE(target.Empty());
    EXPECT_EQ(target.DataStream(), source.DataStream());
    target.Assign(nullptr);
    EXPECT_TRUE(target.DataStream().isEmpty());
    EXPECT_TRUE(target.Empty());
}

TEST(PictureDraw, NaturalSizeAtTheDeviceResolutionOrStretched)
{
    THTMLPicture picture;
    Load(picture, Encoded(Filled(10, 10, Qt::red), "PNG"));
    // A 192 dpi target takes the picture at twice the size Width gives at 96.
    QImage printer = Filled(40, 40, Qt::white);
    // 7559 dots per metre are 192 per inch. Twice the 96 dpi size makes the 10 x 10 picture 20 x
    // 20, drawn from (2, 3) to (21, 22). Without Stretch the rectangle gives only the position,
    // and its 5 x 5 size is ignored.
    printer.setDotsPerMeterX(7559);
    printer.setDotsPerMeterY(7559);
    {
        QPainter p(&printer);
        picture.Draw(&p, QRect(2, 3, 5, 5));
    }
    EXPECT_EQ(printer.pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(printer.pixel(21, 22), qRgb(255, 0, 0));
    EXPECT_EQ(printer.pixel(22, 23), qRgb(255, 255, 255));

    QImage screen = Filled(40, 40, Qt::white);
    picture.SetStretch(true);
    {
        QPainter p(&screen);
        picture.Draw(&p, QRect(0, 0, 30, 5));
    }
    EXPECT_EQ(screen.pixel(29, 4), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(29, 5), qRgb(255, 255, 255));
}

// --- holders ------------------------------------------------------------------------------------

TEST(PictureCache, FindsByExactIDAndOwnsItsPictures)
{
    THTMLPictureCache cache;
    EXPECT_EQ(cache.FindPicture(QStringLiteral("FILE://C:\\A.GIF")), nullptr);
    THTMLPicture* a = cache.AddPicture();
    a->SetAsynch(false);
    a->LoadFromURL(QStringLiteral("file://c:\\a.gif"));
    // The cache compares the text exactly as it is given, while the ID was stored in upper case,
    // so callers must convert the source text before they search.
    EXPECT_EQ(cache.FindPicture(QStringLiteral("file://c:\\a.gif")), nullptr);
    EXPECT_EQ(cache.FindPicture(QStringLiteral("FILE://C:\\A.GIF")), a);
    THTMLPicture* b = cache.AddPicture();
    Load(*b, MakeGif({{10, 0}, {10, 1}}));
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.Items(1), b);
    bool changed = false;
    // Animate stands on the left of || so that it runs in every round; the other way round, the
    // first change would stop the clock. With a delay of 10 the third tick is the one that moves
    // to frame 2, as in the Step test.
    for (int i = 0; i < 3; ++i)
        changed = cache.Animate() || changed;
    EXPECT_TRUE(changed);
    EXPECT_EQ(b->Frame(), 2);
    // Nothing here deletes the new picture: the cache takes it over with the call.
    cache.SetPicture(0, new THTMLPicture);
    EXPECT_NE(cache.Items(0), a);
    cache.ClearPictures();
    EXPECT_EQ(cache.Count(), 0);
}

TEST(PictureContainer, FindsByUpperCasedItemName)
{
    TPictureContainer container;
    EXPECT_EQ(container.FindPicture(QStringLiteral("LOGO")), nullptr);
    TPictureItem* first = container.Items()->Add();
    first->SetName(QStringLiteral("Logo"));
    TPictureItem* second = container.Items()->Add();
    second->SetName(QStringLiteral("LOGO"));
    // Only the item's name is converted to upper case, not the text searched for, so "Logo" is
    // found by "LOGO" but not by "logo". Of two items whose names become equal, the first in the
    // list wins.
    EXPECT_EQ(container.FindPicture(QStringLiteral("LOGO")), first->Picture());
    EXPECT_EQ(container.FindPicture(QStringLiteral("logo")), nullptr);
    EXPECT_EQ(container.Items()->GetOwner(), &container);

    // The index does not place the item: the new one is expected at the end, at index 2 of three.
    TPictureItem* third = container.Items()->Insert(0);
    EXPECT_EQ(container.Items()->Count(), 3);
    EXPECT_EQ(container.Items()->Items(2), third);
}

TEST(PictureContainer, ItemsAndPicturesAreCopiedNeverAdopted)
{
    TPictureCollection given;
    TPictureItem* item = given.Add();
    item->SetName(QStringLiteral("Arrow"));
    item->SetTag(5);
    Load(*item->Picture(), Encoded(Filled(3, 4, Qt::red), "PNG"));

    TPictureContainer container;
    // The collection and, below, the picture are locals of this test. The picture is destroyed
    // before the container, so a container that kept the pointer instead of a copy would be left
    // with a dead one.
    container.SetItems(&given);
    ASSERT_EQ(container.Items()->Count(), 1);
    TPictureItem* copy = container.Items()->Items(0);
    EXPECT_NE(copy, item);
    EXPECT_EQ(copy->Name(), QStringLiteral("Arrow"));
    EXPECT_EQ(copy->Tag(), 5);
    EXPECT_NE(copy->Picture(), item->Picture());
    EXPECT_EQ(copy->Picture()->Width(), 3);
    EXPECT_EQ(container.Items()->GetOwner(), &container);

    THTMLPicture picture;
    Load(picture, Encoded(Filled(9, 2, Qt::red), "PNG"));
    copy->SetPicture(&picture);
    EXPECT_NE(copy->Picture(), &picture);
    EXPECT_EQ(copy->Picture()->Width(), 9);

    QObject other;
    EXPECT_THROW(copy->Assign(&other), EInvalidCast);
    EXPECT_THROW(copy->Assign(nullptr), EInvalidCast);
}

// At lists the top left corners in the order they are drawn; an empty list means that nothing is
// drawn.
struct PlacementCase {
    TPicturePosition Position;
    QSize Picture;
    std::vector<QPoint> At;
};

TEST(PictureImage, PlacementsInAHundredPixelControl)
{
    // Centring divides as integers, (100 - 21) / 2 = 39, and a picture larger than the control
    // starts at 0 rather than at a negative offset. Tiles run row by row and may cross the edge:
    // columns at 0, 30, 60 and 90 and rows at 0 and 60 make eight. A picture without width gives
    // no tiles, since its columns would never advance.
    const PlacementCase cases[] = {
        {bpTopLeft, {30, 20}, {{0, 0}}},
        {bpTopRight, {30, 20}, {{70, 0}}},
        {bpBottomLeft, {30, 20}, {{0, 80}}},
        {bpBottomRight, {30, 20}, {{70, 80}}},
        {bpBottomRight, {130, 120}, {{0, 0}}},
        {bpCenter, {30, 21}, {{35, 39}}},
        {bpCenter, {130, 20}, {{0, 40}}},
        {bpTiled, {30, 60}, {{0, 0}, {30, 0}, {60, 0}, {90, 0}, {0, 60}, {30, 60}, {60, 60}, {90, 60}}},
        {bpTiled, {0, 60}, {}},
        {bpStretched, {30, 20}, {{0, 0}}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(int(c.Position));
        const std::vector<QRect> rects = PicturePlacements(c.Position, QSize(100, 100), c.Picture);
        ASSERT_EQ(rects.size(), c.At.size());
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_EQ(rects[i].topLeft(), c.At[i]);
    }
    // The table compares corners only, so the stretched size needs a check of its own.
    EXPECT_EQ(PicturePlacements(bpStretched, QSize(100, 100), QSize(30, 20)).front().size(), QSize(100, 100));
}

TEST(PictureImage, PaintsItsPictureAndForwardsDownloadEvents)
{
    THTMLImage image;
    EXPECT_EQ(image.size(), QSize(100, 100));
    THTMLPicture picture;
    Load(picture, Encoded(Filled(30, 20, Qt::red), "PNG"));
    image.SetHTMLPicture(&picture);
    // The widget copies the picture, so later changes and events have to go through
    // image.HTMLPicture() and not the local one.
    EXPECT_NE(image.HTMLPicture(), &picture);
    image.SetPicturePosition(bpCenter);
    QImage shot = image.grab().toImage();
    if (!qEnvironmentVariableIsEmpty("TORQUIN_PICTURE_PNG"))
        shot.save(qEnvironmentVariable("TORQUIN_PICTURE_PNG"));
    // A 30 x 20 picture centred in 100 x 100 covers columns 35 to 64 and rows 40 to 59. The two
    // pixels checked here are its opposite corners, the two after them lie just outside.
    EXPECT_EQ(shot.pixel(35, 40) | 0xFF000000u, qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(64, 59) | 0xFF000000u, qRgb(255, 0, 0));
    EXPECT_NE(shot.pixel(34, 40) | 0xFF000000u, qRgb(255, 0, 0));
    EXPECT_NE(shot.pixel(65, 60) | 0xFF000000u, qRgb(255, 0, 0));

    image.SetPicturePosition(bpStretched);
    shot = image.grab().toImage();
    EXPECT_EQ(shot.pixel(99, 99) | 0xFF000000u, qRgb(255, 0, 0));

    QObject* progressSender = nullptr;
    QString error;
    image.OnDownLoadProgress = [&](QObject* sender, quint32, quint32) { progressSender = sender; };
    image.OnDownLoadError = [&](QObject*, const QString& err) { error = err; };
    image.HTMLPicture()->DownLoadProgress(1, 2);
    image.HTMLPicture()->DownLoadError(QStringLiteral("gone"));
    // The event is raised on the inner picture, but the handler gets the widget as its sender.
    EXPECT_EQ(progressSender, &image);
    EXPECT_EQ(error, QStringLiteral("gone"));
}

} // namespace
