#pragma once
// Picture files as the picture tests and the renderer's fuzz target lay them out: an image encoded
// by Qt's writers, and an icon or cursor container around images of any kind (a PNG, a bitmap),
// whose directory may state another size than the image it holds.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

#include <utility>
#include <vector>

namespace picturebytes {

inline QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// An icon (type 1) or cursor (type 2) of the given entries: the side its directory states for each
// (0 for 256) and the image's bytes, laid out one after the other behind the directory.
inline QByteArray Icon(int type, const std::vector<std::pair<int, QByteArray>>& entries)
{
    const qsizetype directory = 6 + 16 * qsizetype(entries.size());
    QByteArray b(directory, '\0');
    qToLittleEndian<quint16>(quint16(type), b.data() + 2);
    qToLittleEndian<quint16>(quint16(entries.size()), b.data() + 4);
    qsizetype offset = directory;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [side, image] = entries[i];
        char* entry = b.data() + 6 + 16 * i;
        entry[0] = char(side);
        entry[1] = char(side);
        qToLittleEndian<quint16>(1, entry + 4);
        qToLittleEndian<quint16>(32, entry + 6);
        qToLittleEndian<quint32>(quint32(image.size()), entry + 8);
        qToLittleEndian<quint32>(quint32(offset), entry + 12);
        offset += image.size();
    }
    for (const auto& entry : entries)
        b.append(entry.second);
    return b;
}

} // namespace picturebytes
