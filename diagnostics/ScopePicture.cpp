#include "diagnostics/ScopePicture.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QGuiApplication>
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

ScreenGrab& TestGrab()
{
    static ScreenGrab grab;
    return grab;
}

QPixmap GrabPrimaryScreen()
{
    if (TestGrab())
        return TestGrab()();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0) : QPixmap();
}

// Where the desktop keeps the screen to itself, the program does not know where its windows
// stand nor which lies above which: a picture composed from them would show windows shifted,
// cut or in the wrong order. The window that asked is the one picture it can give whole.
QImage OwnPicture(QWidget* asking)
{
    if (!asking)
        return {};
    QImage picture = asking->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(1.0);
    return picture;
}

} // namespace

QImage GrabScreen(QWidget* asking)
{
    const QImage grabbed = GrabPrimaryScreen().toImage().convertToFormat(QImage::Format_RGB32);
    if (!LooksBlank(grabbed))
        return grabbed;
    return OwnPicture(asking);
}

void SetScreenGrabForTests(ScreenGrab grab)
{
    TestGrab() = std::move(grab);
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
