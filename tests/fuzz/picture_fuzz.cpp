// Feeds random bytes to the HTML picture (what a picture file, resource or cell image source
// holds) under ASan and UBSan: loading either decodes or raises one of the picture's texts; the
// GIF scan's frame count, delays and the animation step keep the frame within the frames found;
// a picture without a decoded image has no size; the bytes are kept exactly as loaded. Every
// image decoded is within the picture bound and no larger than the size its headers told
// before decoding (PictureSize.h), and Qt's allocation limit is as it was after every call.
// Seeded with a small picture of each format, icons and cursors holding a PNG among them.
#include "components/grid/html/Picturecontainer.h"
#include "components/grid/html/PictureSize.h"

#include <QBuffer>
#include <QImageReader>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
QGuiApplication* App = nullptr;

bool KnownPictureText(const char* text)
{
    for (const char* known : {SPictureNoMemory, SPictureNoStream, SPictureEmptyStream, SPictureInvalidFormat,
                              SPictureNotLoaded})
        if (std::strcmp(text, known) == 0)
            return true;
    return false;
}

int AllocationLimit = 0;
QSize Told; // what the headers told of the bytes being fed; invalid when nothing

void CheckState(const THTMLPicture& picture)
{
    if (QImageReader::allocationLimit() != AllocationLimit)
        std::abort();
    const QImage& decoded = picture.DecodedPicture();
    if (!decoded.isNull()) {
        const qint64 pixels = qint64(decoded.width()) * decoded.height();
        if (pixels > THTMLPicture::MaxPixels || !Told.isValid() || pixels > qint64(Told.width()) * Told.height())
            std::abort();
    }
    const int count = picture.GetFrameCount();
    if (count < -1 || (count >= 0) != picture.IsGIFFile())
        std::abort();
    if (picture.Frame() < 1 || picture.Frame() > std::max(1, count))
        std::abort();
    if (picture.DecodedPicture().isNull() && (picture.Width() != 0 || picture.GetMaxWidth() != 0))
        std::abort();
}

template <typename F>
void Guarded(THTMLPicture& picture, F&& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        if (!KnownPictureText(e.what()))
            std::abort();
    }
    CheckState(picture);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QGuiApplication(*argc, *argv);
    AllocationLimit = QImageReader::allocationLimit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 65536)
        return 0;
    const int wantedFrame = int(int8_t(data[0]));
    // Odd inputs start as a GIF, so the fuzzer spends its time in the frame scan.
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] & 1)
        bytes.prepend("GIF89a");
    {
        QBuffer told(&bytes);
        told.open(QIODevice::ReadOnly);
        const QByteArray format = QImageReader::imageFormat(&told);
        told.seek(0);
        QImageReader reader(&told, format);
        Told = DecodedPictureSize(format, bytes, reader);
    }
    THTMLPicture picture;
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Guarded(picture, [&] { picture.LoadFromStream(&in); });
    const int count = picture.GetFrameCount();
    for (int f = 1; f <= count && f <= 64; ++f) {
        const int delay = picture.GetFrameTime(f);
        if (delay < 0 || delay > 0xFFFF)
            std::abort();
    }
    if (picture.GetFrameTime(count + 1) != -1 || picture.GetFrameTime(0) != -1)
        std::abort();
    Guarded(picture, [&] { picture.SetFrame(wantedFrame); });
    for (int i = 0; i < 2 * std::min(count, 16) + 3; ++i)
        Guarded(picture, [&] { picture.Step(); });
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    picture.WriteData(&out);
    if (out.data() != bytes)
        std::abort();
    return 0;
}
