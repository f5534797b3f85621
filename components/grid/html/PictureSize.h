#pragma once
// The size of the image a picture's bytes decode to, known from their headers before a pixel is
// decoded, so that the picture bound is held against what will be decoded. Qt's readers report
// what a header declares (QImageReader::size), which for a PNG, JPEG or BMP is the image they
// decode; two containers decode to something else than they report:
// - an icon or cursor (.ico, .cur) reports its directory entry's size, but an entry holding a
//   PNG decodes to the PNG's own size (a 16 x 16 entry may hold 5,600 x 5,600 pixels); an entry
//   holding a bitmap decodes at the entry's size (a side of 0 meaning 256);
// - a GIF decodes every frame onto its logical screen (a side of 0 taken from the first image),
//   while the reader reports the first image's size for a screen wider than a few thousand.
#include <QByteArray>
#include <QSize>

class QImageReader;

// The size `data` of the given format (as QImageReader names it: "ico" also for a cursor) decodes
// to: for an icon the largest of its entries, for a GIF its screen, otherwise what `reader` (set
// to the data) reports. Invalid when the headers do not tell it: such a picture is not decoded.
QSize DecodedPictureSize(const QByteArray& format, const QByteArray& data, QImageReader& reader);
