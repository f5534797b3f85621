// Feeds random texts to the grid's rich-text subset reader (what a rich-text cell's text goes
// through when it is drawn, measured or copied), under ASan and UBSan: any text gives a document,
// and its plain text never holds more characters than the input (every character comes from
// the text or from one control word).
#include "components/grid/core/ProgridRtf.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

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
    // Most inputs start as a rich text, so the fuzzer spends its time past the header.
    QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size > 0 && !(data[0] & 1))
        text.prepend(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;}"));
    QTextDocument doc;
    ReadRtfSubset(text, doc);
    if (doc.toPlainText().size() > text.size() + 1)
        std::abort();
    return 0;
}
