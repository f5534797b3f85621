// The decoded size from the headers: an icon's directory and the PNG headers of its entries, a
// GIF's screen and first image descriptor; every read is checked against the data's end.
#include "components/grid/html/PictureSize.h"

#include <QImageReader>

namespace {

quint32 Byte(const QByteArray& data, qsizetype p)
{
    return quint8(data[p]);
}

quint32 Le16(const QByteArray& data, qsizetype p)
{
    return Byte(data, p) | Byte(data, p + 1) << 8;
}

quint32 Le32(const QByteArray& data, qsizetype p)
{
    return Le16(data, p) | Le16(data, p + 2) << 16;
}

quint32 Be32(const QByteArray& data, qsizetype p)
{
    return Byte(data, p) << 24 | Byte(data, p + 1) << 16 | Byte(data, p + 2) << 8 | Byte(data, p + 3);
}

qint64 Area(QSize s)
{
    return qint64(s.width()) * s.height();
}

const QByteArrayView kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The size in the header chunk of a PNG starting at `at` (sides of at most 2^31 - 1, as the
// format allows), or invalid.
QSize PngSize(const QByteArray& data, qsizetype at)
{
    if (data.size() - at < 24 || QByteArrayView(data).sliced(at + 12, 4) != "IHDR")
        return {};
    const quint32 w = Be32(data, at + 16);
    const quint32 h = Be32(data, at + 20);
    if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
        return {};
    return QSize(int(w), int(h));
}

// The largest image of an icon or cursor: a directory of 16-byte entries after a 6-byte header,
// each naming its image's offset.
QSize IconSize(const QByteArray& data)
{
    if (data.size() < 6)
        return {};
    const qsizetype count = Le16(data, 4);
    if (count == 0 || data.size() < 6 + 16 * count)
        return {};
    QSize largest(0, 0);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        QSize size(Byte(data, entry) == 0 ? 256 : int(Byte(data, entry)),
                   Byte(data, entry + 1) == 0 ? 256 : int(Byte(data, entry + 1)));
        const qint64 offset = Le32(data, entry + 12);
        if (offset < data.size() && QByteArrayView(data).sliced(offset).startsWith(kPngSignature)) {
            size = PngSize(data, offset);
            if (!size.isValid())
                return {};
        }
        if (Area(size) > Area(largest))
            largest = size;
    }
    return largest;
}

// A GIF's screen, a side of 0 taken from the first image (its offset counted in, which can only
// make it larger than what is decoded).
QSize GifSize(const QByteArray& data)
{
    if (data.size() < 13)
        return {};
    const int screenW = int(Le16(data, 6));
    const int screenH = int(Le16(data, 8));
    if (screenW != 0 && screenH != 0)
        return QSize(screenW, screenH);
    qsizetype p = 13;
    if (Byte(data, 10) & 0x80)
        p += 3 << ((Byte(data, 10) & 7) + 1); // the global colour table
    while (p < data.size()) {
        const quint32 block = Byte(data, p);
        if (block == 0x2C) {
            if (data.size() - p < 10)
                return {};
            const int w = int(Le16(data, p + 1) + Le16(data, p + 5));
            const int h = int(Le16(data, p + 3) + Le16(data, p + 7));
            return QSize(screenW != 0 ? screenW : w, screenH != 0 ? screenH : h);
        }
        if (block != 0x21 || data.size() - p < 2)
            return {}; // the end, or no block a GIF holds, before any image
        // An extension: its label, then sub-blocks up to an empty one.
        p += 2;
        for (;;) {
            if (p >= data.size())
                return {};
            const qsizetype length = Byte(data, p);
            p += 1 + length;
            if (length == 0)
                break;
        }
    }
    return {};
}

} // namespace

QSize DecodedPictureSize(const QByteArray& format, const QByteArray& data, QImageReader& reader)
{
    const QByteArray f = format.toLower();
    if (f == "ico")
        return IconSize(data);
    if (f == "gif")
        return GifSize(data);
    return reader.size();
}
