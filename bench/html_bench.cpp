// The grid's HTML renderer, per cell and per frame: a parameter cell's mark-up drawn with
// HTMLDrawEx against its stripped text drawn with one drawText, the same text hit-tested (once per
// mouse move) and measured, and a 900 x 700 viewport of HTML cells drawn cell by cell. DejaVu
// Sans 9 pt on a QImage. Usage: html_bench [--cells N] (default 20000 draws per figure).
#include "components/grid/core/Proutil.h"
#include "components/grid/core/Psghtmle.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const QString kCellText = QStringLiteral(
    "<B>Speed</B> <FONT COLOR=\"clRed\">50.00</FONT> Hz <A HREF=\"p01-02\">P01.02</A>");
const QRect kCell(0, 0, 160, 21);
constexpr double kFrameMs = 16;

void Print(const char* name, double value, double bound, const char* boundName)
{
    std::printf("%s=%.3f\n%s_bound=%.3f (%s)\n%s_ok=%d\n", name, value, name, bound, boundName, name,
                value <= bound ? 1 : 0);
}

QFont BenchFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(9);
    return f;
}

// Microseconds per call of Body over Calls calls, the best of three rounds (a shared machine
// preempts single rounds).
template <typename Body>
double BestUs(int calls, Body body)
{
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < calls; ++i)
            body(i);
        best = std::min(best, t.nsecsElapsed() / 1e3 / calls);
    }
    return best;
}

THTMLDrawArgs CellArgs(const QRect& r)
{
    THTMLDrawArgs a;
    a.Text = kCellText;
    a.Rect = r;
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    int cells = 20000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--cells") == 0)
            cells = std::max(1, std::atoi(argv[i + 1]));

    QImage image(900, 700, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(BenchFont());
    p.setPen(Qt::black);

    THTMLDrawResult result;
    const THTMLDrawArgs draw = CellArgs(kCell);
    const double htmlUs = BestUs(cells, [&](int) { HTMLDrawEx(&p, draw, result); });
    const QString plain = HTMLStrip(kCellText);
    const double plainUs = BestUs(cells, [&](int) {
        p.drawText(kCell, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, plain);
    });

    // The point over the anchor: its measured place in the cell.
    const QFontMetrics fm(BenchFont());
    THTMLDrawArgs hit = draw;
    hit.HitTestOnly = true;
    hit.X = kCell.left() + 1 + fm.horizontalAdvance(plain) - fm.horizontalAdvance(QStringLiteral("P01.02")) / 2;
    hit.Y = kCell.top() + kCell.height() / 2;
    bool anchorFound = HTMLDrawEx(&p, hit, result) && result.AnchorValue == QLatin1String("p01-02");
    const double hitUs = BestUs(cells, [&](int) { HTMLDrawEx(&p, hit, result); });
    THTMLDrawArgs measure = draw;
    measure.MeasureOnly = true;
    const double measureUs = BestUs(cells, [&](int) { HTMLDrawEx(&p, measure, result); });

    // A 900 x 700 viewport: 33 rows of 21 pixels by 5 columns of 180 pixels, every cell HTML.
    std::vector<THTMLDrawArgs> viewport;
    for (int r = 0; r < 33; ++r)
        for (int c = 0; c < 5; ++c)
            viewport.push_back(CellArgs(QRect(c * 180, r * 21, 180, 21)));
    const int frames = std::max(1, cells / int(viewport.size()));
    const double viewportMs = BestUs(frames, [&](int) {
        for (const THTMLDrawArgs& a : viewport)
            HTMLDrawEx(&p, a, result);
    }) / 1e3;

    std::printf("html_us_per_cell=%.3f\nplain_us_per_cell=%.3f\n", htmlUs, plainUs);
    Print("html_per_plain", htmlUs / std::max(plainUs, 1e-9), 10, "goal");
    Print("hittest_us", hitUs, 50, "goal, one per mouse move");
    std::printf("measure_us=%.3f\n", measureUs);
    std::printf("frame_ms=%.0f\n", kFrameMs);
    Print("viewport_html_ms", viewportMs, kFrameMs, "frame_ms");
    std::printf("hittest_finds_anchor=%d\n", anchorFound ? 1 : 0);
    return 0;
}
