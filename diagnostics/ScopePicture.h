#pragma once
// Pictures of the screen for the trend window's "Save PIC": the whole primary screen grabbed at
// its size in device pixels, and the two files it can be saved as. Callers rely on: the picture
// is never black or empty where the desktop refuses a grab (the program's own windows are then
// composed at their screen positions), and each file is written whole or not at all.
#include <QImage>
#include <QString>

namespace scopepicture {

// The primary screen as it shows now.
QImage GrabScreen();

// `name` with `ext` (".bmp", ".jpg") appended unless it already ends with it, compared without
// case.
QString WithExtension(const QString& name, const QString& ext);

// The picture as a BMP file, or as a baseline JPEG at the given quality through libjpeg's own
// API. False with *error set when the file could not be written; the old file stays then.
bool WriteBmp(const QImage& picture, const QString& path, QString* error);
bool WriteJpeg(const QImage& picture, const QString& path, int quality, QString* error);

// The JPEG bytes alone (the file's content), for the writer and its tests.
QByteArray EncodeJpeg(const QImage& picture, int quality);

} // namespace scopepicture
