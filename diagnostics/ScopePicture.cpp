#include "diagnostics/ScopePicture.h"

#include "platform/AtomicFile.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <jpeglib.h>

namespace scopepicture {
namespace {

// A grab the window system refused comes back empty or in one colour throughout.
bool LooksBlank(const QImage& image)
{
    if (image.isNull())
        return true;
    const QImage small = image.scaled(32, 32).convertToFormat(QImage::Format_RGB32);
    const QRgb first = small.pixel(0, 0);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            if (small.pixel(x, y) != first)
                return false;
    return true;
}

// The program's own top-level windows painted where they stand, over the desktop's colour.
QImage ComposeOwnWindows(const QScreen* screen)
{
    const qreal ratio = screen->devicePixelRatio();
    const QRect area = screen->geometry();
    QImage picture((area.size() * ratio), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x3A, 0x6E, 0xA5));
    QPainter painter(&picture);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->screen() != screen)
            continue;
        painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    }
    painter.end();
    picture.setDevicePixelRatio(1.0);
    return picture;
}

} // namespace

QImage GrabScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QImage grabbed = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (!LooksBlank(grabbed))
        return grabbed;
    return ComposeOwnWindows(screen);
}

QString WithExtension(const QString& name, const QString& ext)
{
    if (name.endsWith(ext, Qt::CaseInsensitive))
        return name;
    return name + ext;
}

bool WriteBmp(const QImage& picture, const QString& path, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP")) {
        if (error)
            *error = QStringLiteral("the picture could not be encoded");
        return false;
    }
    return platform::WriteFileAtomically(path, bytes, error);
}

QByteArray EncodeJpeg(const QImage& picture, int quality)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

bool WriteJpeg(const QImage& picture, const QString& path, int quality, QString* error)
{
    if (picture.isNull()) {
        if (error)
            *error = QStringLiteral("there is no picture");
        return false;
    }
    return platform::WriteFileAtomically(path, EncodeJpeg(picture, quality), error);
}

} // namespace scopepicture
