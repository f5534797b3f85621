// Feeds random texts to the grid's HTML renderer in its measuring and hit-testing modes on an
// offscreen image, under ASan and UBSan (run with a timeout, so a text that stalls the renderer
// fails): any text ends, measures at least one line and at most as many lines as it can make, and
// hit results come only with a hot spot. Pictures come from "file://" addresses through a
// picture cache kept across inputs, with a bound of a few pictures: an "@" in the text stands
// for a folder of small pictures (a.png, b.gif, c.ico, d.cur) and of pictures that would decode
// past the picture bound (e.ico, f.gif), so that the fuzzer reaches the files, the decoding and
// the cache's dropping of pictures. The cache stays within its bound (or holds one picture), and
// every picture it holds is empty or decoded within the picture bound.
#include "components/grid/html/Picturecontainer.h"
#include "components/grid/html/Psghtml.h"
#include "tests/components/grid/html/PictureBytes.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

using picturebytes::Encoded;
using picturebytes::Icon;

QApplication* App = nullptr;
QTemporaryDir* Pictures = nullptr;
THTMLPictureCache* Cache = nullptr;

// The first bytes of a PNG stating width x height (the checksum is not checked for a size).
QByteArray PngStating(int width, int height)
{
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::red);
    QByteArray png = Encoded(one, "PNG");
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char((width >> (24 - 8 * i)) & 0xFF);
        png[20 + i] = char((height >> (24 - 8 * i)) & 0xFF);
    }
    return png;
}

void Put(const QString& name, const QByteArray& bytes)
{
    QFile file(Pictures->filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

void MakePictures()
{
    static QTemporaryDir dir; // goes when the fuzzer ends
    Pictures = &dir;
    if (!Pictures->isValid())
        std::abort();
    QImage small(24, 16, QImage::Format_ARGB32);
    small.fill(qRgba(0, 160, 40, 255));
    const QByteArray png = Encoded(small, "PNG");
    Put(QStringLiteral("a.png"), png);
    static const char twoByOne[] = "GIF89a\x02\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff"
                                   "\x21\xf9\x04\x00\x05\x00\x00\x00\x2c\x00\x00\x00\x00\x02\x00\x01\x00"
                                   "\x00\x02\x02\x44\x01\x00\x3b";
    Put(QStringLiteral("b.gif"), QByteArray(twoByOne, sizeof twoByOne - 1));
    Put(QStringLiteral("c.ico"), Icon(1, {{16, png}}));
    Put(QStringLiteral("d.cur"), Icon(2, {{0, png}}));
    Put(QStringLiteral("e.ico"), Icon(1, {{16, PngStating(5600, 5600)}}));
    static const char wide[] = "GIF89a\x88\x13\x88\x13\x80\x00\x00\xff\x00\x00\x00\x00\xff"
                               "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";
    Put(QStringLiteral("f.gif"), QByteArray(wide, sizeof wide - 1)); // a 5,000 x 5,000 screen around one pixel
    Cache = new THTMLPictureCache();
    Cache->SetMaxBytes(2 * 24 * 16 * 4 + 4096); // two small pictures and their files
}

void CheckCache()
{
    if (Cache->Count() > 1 && Cache->HeldBytes() > Cache->MaxBytes())
        std::abort();
    for (int i = 0; i < Cache->Count(); ++i) {
        const QImage& image = Cache->Items(i)->DecodedPicture();
        if (qint64(image.width()) * image.height() > THTMLPicture::MaxPixels)
            std::abort();
    }
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QApplication(*argc, *argv);
    platform::KeepNumbersInC();
    MakePictures();
    return 0;
}

// fontconfig keeps a cache for the life of the process (FACE names reach it); not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // Three bytes choose the flags and the point; the rest is the text.
    const uint8_t flags = data[0];
    THTMLDrawArgs args;
    args.Text = QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3))
                    .replace(QLatin1Char('@'), Pictures->path() + QLatin1Char('/'));
    args.Rect = QRect(2, 3, 40 + data[1], 21 + (flags >> 4) * 8);
    args.X = data[1];
    args.Y = data[2] / 4;
    args.WordWrap = flags & 1;
    args.HoverOnly = flags & 2;
    args.HoverLink = (flags >> 2) & 3;
    args.FocusLink = int((flags >> 2) & 3) - 1;
    static QList<QImage> images = {QImage(4, 6, QImage::Format_RGB32)};
    args.Images = &images;
    args.PictureCache = Cache;

    QImage canvas(200, 100, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const int gh = QFontMetrics(painter.font()).height();
    for (const bool measure : {true, false}) {
        THTMLDrawArgs a = args;
        a.MeasureOnly = measure;
        a.HitTestOnly = !measure;
        THTMLDrawResult r;
        const bool hit = HTMLRender(&painter, a, r);
        if (r.YSize < gh || r.XSize < 0 || r.AnchorCount < 0)
            std::abort();
        if (!hit && r.AnchorValue == QLatin1String("ctrl"))
            std::abort();
        if (!r.ControlKind.isEmpty() && r.AnchorValue != QLatin1String("ctrl"))
            std::abort();
    }
    CheckCache();
    return 0;
}
