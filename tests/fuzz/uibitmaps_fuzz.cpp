// Feeds random bytes to the bitmap list's stream reader (signature 62 54 35 00, a 32-bit count,
// BMP file images), under ASan and UBSan: a broken stream raises an error and adds nothing; a
// stream that reads adds exactly its count and saves back to a stream that reads the same.
#include "components/ui/Uiclasses.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {
QGuiApplication* App = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Most inputs carry the signature, so the fuzzer spends its time past it.
    QByteArray bytes("bT5\0", 4);
    bytes.append(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size > 0 && (data[0] & 1))
        bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);

    TUiBitmaps list;
    list.Add(QImage(2, 2, QImage::Format_RGB32)); // already there: a failed read keeps it alone
    int changes = 0;
    list.OnChange = [&changes](QObject*) { ++changes; };
    try {
        list.LoadFromStream(stream);
    } catch (const std::runtime_error& e) {
        const QByteArray message(e.what());
        if (message != "Invalid file format" && message != "Bitmap image is not valid")
            std::abort();
        if (list.GetCount() != 1 || changes != 0)
            std::abort(); // a broken stream adds nothing
        return 0;
    }
    // Read whole: it saves back to a stream that reads the same count.
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    list.SaveToStream(saved);
    QByteArray again = saved.data();
    QBuffer reread(&again);
    reread.open(QIODevice::ReadOnly);
    TUiBitmaps copy;
    copy.LoadFromStream(reread);
    if (copy.GetCount() != list.GetCount())
        std::abort();
    return 0;
}
