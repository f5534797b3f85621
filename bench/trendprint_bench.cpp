// Trend printer: a trend of N records (default 1,000,000: a day of 100 ms recording, eight
// channels of varied waveforms, a separator run every 10,000 records) previewed and printed with
// the scope print preview's settings. Prints name=value lines with the bound of each goal and an
// ok flag; exits 1 when a bound is missed.
//
//   trendprint_bench [--records N]
#include "components/gauges/base/_gaflash.h"
#include "components/gauges/trend/Gaprttrd.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double FrameMs = 16.0;
bool AllOk = true;

void Goal(const std::string& figure, double value, double bound)
{
    const bool ok = value <= bound;
    AllOk = AllOk && ok;
    std::printf("%s=%.3f\n%s_bound=%.3f\n%s_ok=%d\n", figure.c_str(), value, figure.c_str(), bound, figure.c_str(),
                ok ? 1 : 0);
}

double MedianMs(int runs, const std::function<void()>& step)
{
    step(); // warm-up
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void Fill(TGaTrend& trend, int records)
{
    trend.ClearRecords();
    for (int i = 0; i < records; ++i) {
        TGaTrend::TDigits d {};
        const double t = i * 0.001;
        d[0] = int(500 + 450 * std::sin(t));
        d[1] = int(500 + 400 * std::sin(t * 7.3) * std::cos(t * 0.11));
        d[2] = (i / 5000) % 2 ? 900 : 100;                  // square wave
        d[3] = int((i % 20000) / 20.0);                     // saw tooth
        d[4] = int(500 + 300 * std::sin(t * 31) + ((i * 7919) % 101) - 50); // noisy
        d[5] = int(500 + 480 * std::sin(t * 0.017));
        d[6] = 300 + (i % 997 == 0 ? 600 : 0);               // spikes
        d[7] = int(500 + 200 * std::sin(t * 3) + 200 * std::sin(t * 13));
        trend.AddDigit(d);
        if (i % 10000 == 9999) { // a separator run, as a change of the recording period leaves one
            TTrendRecord separator;
            TGaTrend::TDigits same = d;
            for (int k = 0; k < SeparatorRunLength && i + 1 < records; ++k, ++i)
                trend.AddDigit(same);
        }
    }
}

void ScopePreviewSettings(TGaPrintTrend& p)
{
    p.SetFormat(TFormat::Metric);
    p.SetWidth(2700);
    p.SetHeight(1900);
    p.SetLogPixelScreen(96);
    p.SetFontSize(26);
    p.SetFontSizeCaption(60);
    p.SetScaleSpacing(10);
    p.SetTrendSpace(20);
    p.SetOuterBorder(20);
    p.SetOptions(ptCaption | ptLegend | ptColor | ptVerticalScale | ptUseTrdBkCol);
    p.SetTimeScaleSteps(5);
    p.SetPreviewZoom(0.6f);
    p.Legend().SetPosition(lpSplit);
    p.Legend().SetMargin(20);
}

struct PdfFigures {
    double ms = 0;
    qint64 bytes = 0;
};

PdfFigures PrintPdf(TGaPrintTrend& p, const QString& file)
{
    QPrinter& printer = p.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(600);
    printer.setPageOrientation(QPageLayout::Landscape);
    QElapsedTimer t;
    t.start();
    const bool printed = p.PrintTrend(0, 0);
    PdfFigures f;
    f.ms = double(t.nsecsElapsed()) / 1e6;
    f.bytes = printed ? QFileInfo(file).size() : 0;
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    int records = 1'000'000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--records") == 0)
            records = std::max(1, std::atoi(argv[i + 1]));
    TGaManualFlashClock clock;
    SetFlashClockForTests(&clock);

    TGaTrend trend;
    trend.Loaded();
    trend.SetStartRecording(false);
    trend.SetMaxRecords(std::max(trend.MaxRecords(), records + 10));
    trend.SetCaption(QStringLiteral("Scope"));
    for (int c = 1; c <= TrendChannelCount; ++c) {
        trend.GetChannel(c)->SetDigitalTo(1000);
        trend.GetChannel(c)->SetValueTo(100.0f);
    }
    TGaPrintTrend printer;
    printer.setObjectName(QStringLiteral("GaPrintTrend1"));
    printer.SetTrend(&trend);
    ScopePreviewSettings(printer);
    QTemporaryDir dir;

    // 1,000 records first: the reference for the page size and time of a long recording.
    Fill(trend, 1000);
    const PdfFigures small = PrintPdf(printer, dir.filePath(QStringLiteral("small.pdf")));

    Fill(trend, records);
    std::printf("records=%d\n", trend.RecordCount());
    const double findMs = MedianMs(5, [&] { trend.FindMinMax(0, trend.RecordCount() - 1); });
    std::printf("findminmax_ms=%.3f\n", findMs);

    QWidget box;
    printer.SetPreviewPaintBox(&box);
    QImage screen(2000, 1500, QImage::Format_RGB32);
    for (float zoom : {0.6f, 1.0f}) {
        printer.SetPreviewZoom(zoom);
        const double ms = MedianMs(9, [&] { box.render(&screen); });
        Goal(zoom < 1.0f ? "preview_paint_ms_zoom06" : "preview_paint_ms_zoom10", ms, FrameMs);
    }
    // For the record: a repaint right after a zoom change, when the curves are reduced anew from
    // all records (no bound: it happens once per zoom change, not per repaint).
    int flip = 0;
    const double zoomChangeMs = MedianMs(7, [&] {
        printer.SetPreviewZoom(++flip % 2 ? 0.6f : 1.0f);
        box.render(&screen);
    });
    std::printf("preview_zoom_change_ms=%.3f\n", zoomChangeMs);
    printer.SetPreviewPaintBox(nullptr);

    const double bitmapMs = MedianMs(5, [&] {
        QImage page;
        printer.DrawTrendBmp(page);
    });
    std::printf("bitmap_ms=%.3f\n", bitmapMs);

    const PdfFigures large = PrintPdf(printer, dir.filePath(QStringLiteral("large.pdf")));
    std::printf("pdf_ms_1000=%.3f\npdf_bytes_1000=%lld\n", small.ms, (long long)small.bytes);
    Goal("pdf_ms", large.ms, 3 * small.ms);
    Goal("pdf_bytes", double(large.bytes), 3.0 * double(small.bytes));

    ClearFlashList();
    SetFlashClockForTests(nullptr);
    return AllOk ? 0 : 1;
}
