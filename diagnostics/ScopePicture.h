#pragma once
// Pictures of the screen for the trend window's "Save PIC": the whole primary screen grabbed at
// its size in device pixels, and the two files it can be saved as. Callers rely on: the picture
// is never black or empty, nor a guess at what the screen shows, where the desktop gives no
// picture of the screen (Wayland gives none, and a refused grab comes back empty or in one
// colour): it is then the window that asked, whole, as it paints itself. Each file is written
// whole or not at all.
#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>

class QWidget;

namespace scopepicture {

// The primary screen as it shows now, or `asking`'s own picture where the desktop gives none.
QImage GrabScreen(QWidget* asking);

// Where the screen is taken from: the primary screen's grab unless a test gives its own (an
// empty function restores the screen's).
using ScreenGrab = std::function<QPixmap()>;
void SetScreenGrabForTests(ScreenGrab grab);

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
