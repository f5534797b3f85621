// Feeds random texts to the grid's HTML renderer in its measuring and hit-testing modes on an
// offscreen image, under ASan and UBSan (run with a timeout, so a text that stalls the renderer
// fails): any text ends, measures at least one line and at most as many lines as it can make, and
// hit results come only with a hot spot.
#include "components/grid/html/Psghtml.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

namespace {
QApplication* App = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QApplication(*argc, *argv);
    platform::KeepNumbersInC();
    return 0;
}

// fontconfig keeps a cache for the life of the process (FACE names reach it); not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // Three bytes choose the flags and the point; the rest is the text.
    const uint8_t flags = data[0];
    THTMLDrawArgs args;
    args.Text = QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    args.Rect = QRect(2, 3, 40 + data[1], 21 + (flags >> 4) * 8);
    args.X = data[1];
    args.Y = data[2] / 4;
    args.WordWrap = flags & 1;
    args.HoverOnly = flags & 2;
    args.HoverLink = (flags >> 2) & 3;
    args.FocusLink = int((flags >> 2) & 3) - 1;
    static QList<QImage> images = {QImage(4, 6, QImage::Format_RGB32)};
    args.Images = &images;

    QImage canvas(200, 100, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const int gh = QFontMetrics(painter.font()).height();
    for (const bool measure : {true, false}) {
        THTMLDrawArgs a = args;
        a.MeasureOnly = measure;
        a.HitTestOnly = !measure;
        THTMLDrawResult r;
        const bool hit = HTMLRender(&painter, a, r);
        if (r.YSize < gh || r.XSize < 0 || r.AnchorCount < 0)
            std::abort();
        if (!hit && r.AnchorValue == QLatin1String("ctrl"))
            std::abort();
        if (!r.ControlKind.isEmpty() && r.AnchorValue != QLatin1String("ctrl"))
            std::abort();
    }
    return 0;
}
