/*
 * Fills a trend with generated waveforms, draws it through the trend printer and checks the
 * outcome in three forms: a bitmap, a preview widget and a printed PDF. The fixture wires one
 * trend to one printer, so a test first fills records, then sets lengths and options, then draws,
 * and last asks the printer for the rectangles of that drawing. Printed pages are judged by
 * reading their text back from the PDF. Some pictures also go to a gallery folder for viewing by
 * eye.
 */
#include "components/gauges/trend/Gaprttrd.h"

#include "components/gauges/base/_gaflash.h"

#include "manual/PdfText.h"
#include "support/CupsScheduler.h"
#include "support/PdfWords.h"
#include "platform/DateTime.h"
#include "platform/NumberFormat.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The clock is declared first, so it is destroyed last, after the trend and the printer. TearDown
// empties the flash list and takes the clock out again while the three members still exist, which
// leaves no pointer to this fixture's clock for the next test.
class TrendPrinter : public ::testing::Test {
protected:
    TGaManualFlashClock Clock;
    TGaTrend Trend;
    TGaPrintTrend Printer;

    void SetUp() override
    {
        SetFlashClockForTests(&Clock);
        Trend.Loaded();
        Trend.SetStartRecording(false);
        Trend.SetCaption("Drive speed");
        for (int c = 1; c <= TrendChannelCount; ++c) {
            Trend.GetChannel(c)->SetDigitalTo(1000);
            Trend.GetChannel(c)->SetValueTo(100.0f);
            // The bits of the channel number pick the colour parts: channel 3 (binary 011) gets
            // 0x0000FF + 0x008000 = 0x0080FF, and channel 8 has its three low bits clear and gets
            // 0, black.
            Trend.GetChannel(c)->SetColor(0x0000FF * (c % 2) + 0x008000 * (c / 2 % 2) + 0x800000 * (c / 4 % 2));
        }
        Printer.setObjectName("GaPrintTrend1");
        // The caption and object name set above matter later: together they form the title of the
        // print job.
        Printer.SetTrend(&Trend);
    }
    void TearDown() override
    {
        ClearFlashList();
        SetFlashClockForTests(nullptr);
    }
    // n records of eight waveforms.
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i) {
            TGaTrend::TDigits d {};
            // The sine swings by at most 450 around 500, so the values stay within 50 to 950 and
            // inside the digital range that ends at 1000. In one record out of 13 the swing
            // shrinks to 0.3 of its size; for c = 0 these are records 0, 13, 26 and so on. Such
            // single-record jumps are what a drawing that skips records would lose.
            for (int c = 0; c < TrendChannelCount; ++c)
                d[c] = int(500 + 450 * std::sin((i + c * 37) * (0.002 + c * 0.0013)) * ((i * 7919 + c) % 13 == 0 ? 0.3 : 1.0));
            Trend.AddDigit(d);
        }
    }
    // The scope print preview's settings.
    void ScopePreviewSettings()
    {
        // The format comes before the lengths, because changing it converts the lengths already
        // set. In Metric a unit is a tenth of a millimetre, so 2700 x 1900 is a page of 270 x 190
        // mm.
        Printer.SetFormat(TFormat::Metric);
        Printer.SetWidth(2700);
        Printer.SetHeight(1900);
        Printer.SetLogPixelScreen(96);
        Printer.SetFontSize(26);
        Printer.SetFontSizeCaption(60);
        Printer.SetScaleSpacing(10);
        Printer.SetTrendSpace(20);
        Printer.SetOuterBorder(20);
        Printer.SetOptions(ptCaption | ptLegend | ptColor | ptVerticalScale | ptUseTrdBkCol);
        Printer.SetTimeScaleSteps(5);
        Printer.SetPreviewZoom(0.6f);
        Printer.Legend().SetPosition(lpSplit);
        Printer.Legend().SetMargin(20);
    }
};

QString GalleryDir()
{
    // The path is relative to the test program and not to the working directory. mkpath creates
    // missing parents and also succeeds when the folder is already there.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/gauges");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

// Each case sets a width in one format, switches to the other and reads the converted width.
// Results are rounded to whole units, so a round trip can lose one: 2700 becomes 1020 pixels
// (1020.47), and 1020 pixels go back to 2699 (2698.75).
TEST_F(TrendPrinter, FormatConversions)
{
    struct Case { TFormat from, to; int width; int expected; };
    const Case cases[] = {
        {TFormat::Metric, TFormat::Inch, 2700, 1063},   // x 0.3937
        {TFormat::Inch, TFormat::Metric, 1063, 2700},   // x 2.54
        {TFormat::Metric, TFormat::Pixel, 2700, 1020},  // x 96 / 254
        {TFormat::Pixel, TFormat::Metric, 1020, 2699},  // x 254 / 96
        {TFormat::Inch, TFormat::Pixel, 1000, 960},     // x 96 / 100
        {TFormat::Pixel, TFormat::Inch, 960, 1000},     // x 100 / 96
    };
    for (const Case& c : cases) {
        TGaPrintTrend p;
        p.SetFormat(c.from);
        p.SetWidth(c.width);
        p.SetFormat(c.to);
        EXPECT_EQ(p.Width(), c.expected) << int(c.from) << "->" << int(c.to);
    }
    // A width held in pixels scales with the resolution, here from 96 to 192 dpi: 1000 * 192 / 96
    // = 2000.
    TGaPrintTrend p;
    p.SetFormat(TFormat::Pixel);
    p.SetWidth(1000);
    p.SetLogPixelScreen(192); // pixel lengths follow the new resolution
    EXPECT_EQ(p.Width(), 2000);
    EXPECT_EQ(p.PixelSizes().Width, 2000);
    // A metric width is a real length and stays at its default of 2700 when the resolution
    // changes. Just the derived pixel size moves: 2700 * 192 / 254 = 2040.9, rounded to 2041.
    TGaPrintTrend m; // Metric: the pixel sizes follow
    m.SetLogPixelScreen(192);
    EXPECT_EQ(m.Width(), 2700);
    EXPECT_EQ(m.PixelSizes().Width, 2041);
}

// An out-of-range value leaves the property as it was but still fires OnSettingsChange, so a
// handler must not take the event as proof that something changed.
TEST_F(TrendPrinter, RefusedSettingsStillNotify)
{
    int changes = 0;
    Printer.OnSettingsChange = [&changes](QObject*) { ++changes; };
    Printer.SetRecFrom(-1);
    EXPECT_EQ(Printer.RecFrom(), 0);
    Printer.SetPreviewZoom(20.0f);
    EXPECT_FLOAT_EQ(Printer.PreviewZoom(), 0.6f);
    Printer.SetPreviewZoom(0.05f);
    EXPECT_EQ(changes, 3);
    // These three are accepted values. The legend and its captions are nested objects, and the
    // total of 6 shows that their changes reach the printer's own handler, once per setter.
    Printer.SetRecFrom(10);
    Printer.Legend().SetMargin(30);
    Printer.Legend().Captions().SetMin("Minimum");
    EXPECT_EQ(changes, 6);
}

TEST_F(TrendPrinter, BitmapPageAndLayout)
{
    Fill(2000);
    ScopePreviewSettings();
    QImage page;
    Printer.DrawTrendBmp(page);
    EXPECT_EQ(page.size(), QSize(1020, 718)); // 2700 x 1900 tenths of a millimetre at 96 dpi
    // LastCurveRect describes the most recent drawing, so it is read after DrawTrendBmp. The
    // limits below are lower bounds on the room around the curves, at least 120 pixels on the
    // right and 60 below, so that small font differences do not break the test.
    const QRect curves = Printer.LastCurveRect();
    ASSERT_FALSE(curves.isEmpty());
    EXPECT_TRUE(QRect(QPoint(0, 0), page.size()).contains(curves));
    // eight vertical scales on the right, the legend below, the caption above
    EXPECT_GT(page.width() - curves.right(), 8 * 15);
    EXPECT_GT(page.height() - curves.bottom(), 5 * 12);
    EXPECT_GT(curves.top(), 20);
    page.save(GalleryDir() + "/TGaPrintTrend-bitmap.png");
}

TEST_F(TrendPrinter, PreviewPageAtZoom)
{
    Fill(3000);
    ScopePreviewSettings();
    QWidget box;
    Printer.SetPreviewPaintBox(&box);
    // The box has no useful size until the printer has painted into it once, so this picture is
    // thrown away and the second grab is the one checked. At zoom 0.6 the page of 1020 x 718
    // pixels becomes 612 x 431 (430.8 rounded).
    box.grab(); // the first paint sizes the box to the page
    const QImage shot = box.grab().toImage();
    EXPECT_EQ(shot.size(), box.size());
    EXPECT_EQ(box.size(), QSize(612, 431));
    shot.save(GalleryDir() + "/TGaPrintTrend-preview-zoom06.png");
    // The box is local and dies before the printer, so it is detached here; otherwise the printer
    // would keep a pointer to a destroyed widget.
    Printer.SetPreviewPaintBox(nullptr);
}

// Draws the same records twice, first in the default way and then with DrawEveryRecord, and
// demands identical pixels. With 10000 records on fewer than 300 columns, more than 33 records
// share a column, so the shorter way must keep the full vertical extent of each column, the
// single-record jumps of Fill included.
TEST_F(TrendPrinter, PerColumnCurvesMatchEveryRecord)
{
    Fill(10000);
    Printer.SetFormat(TFormat::Pixel);
    Printer.SetWidth(300);
    Printer.SetHeight(240);
    // With ptColor alone the page goes without caption, legend and scales, which leaves the
    // comparison to the curves.
    Printer.SetOptions(ptColor);
    Printer.SetOuterBorder(4);
    QImage columns, every;
    Printer.DrawTrendBmp(columns);
    Printer.DrawEveryRecord = true;
    Printer.DrawTrendBmp(every);
    ASSERT_LT(Printer.LastCurveRect().width(), 300);
    int differ = 0;
    for (int y = 0; y < every.height(); ++y)
        for (int x = 0; x < every.width(); ++x)
            differ += columns.pixel(x, y) != every.pixel(x, y);
    EXPECT_EQ(differ, 0);
    // The two pictures are written just when they differ, to show where.
    if (differ) {
        columns.save(GalleryDir() + "/columns.png");
        every.save(GalleryDir() + "/every.png");
    }
}

TEST_F(TrendPrinter, DegenerateRangesPrintAPage)
{
    struct Case { int records; int from; int to; };
    // In order: no records at all, a single record, a range of one record within 50, a range
    // wholly past the end, and a range that starts inside and ends past the end. The record range
    // is thus not bound to the records present, and drawing has to cope with that.
    const Case cases[] = {{0, 0, 2147483647}, {1, 0, 0}, {50, 20, 20}, {50, 80, 100}, {50, 10, 999999}};
    for (const Case& c : cases) {
        Trend.ClearRecords();
        Fill(c.records);
        Printer.SetRecFrom(c.from);
        Printer.SetRecTo(c.to);
        QImage page;
        Printer.DrawTrendBmp(page);
        EXPECT_FALSE(page.isNull());
    }
    // a channel with digital range 0 draws no curve
    Trend.ClearRecords();
    Fill(200);
    Printer.SetRecFrom(0);
    Printer.SetRecTo(2147483647);
    Printer.SetOptions(ptColor);
    // With one channel visible, pure green inside the curve area can come from that channel's
    // curve alone.
    for (int c = 1; c <= TrendChannelCount; ++c)
        Trend.GetChannel(c)->SetVisible(c == 1);
    Trend.GetChannel(1)->SetColor(0x00FF00);
    QImage with, without;
    Printer.DrawTrendBmp(with);
    // Equal limits make the digital range 0, which leaves nothing to scale a value by. The channel
    // stays visible, so a missing curve is due to the range and not to its visibility.
    Trend.GetChannel(1)->SetDigitalFrom(5);
    Trend.GetChannel(1)->SetDigitalTo(5);
    ASSERT_EQ(Trend.GetChannel(1)->DigitalRange(), 0);
    Printer.DrawTrendBmp(without);
    // QRect's right() and bottom() are the last pixels inside the rectangle, hence the <= in both
    // loops.
    const auto greenIn = [](const QImage& img, const QRect& area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += img.pixel(x, y) == qRgb(0, 255, 0);
        return n;
    };
    // This rectangle comes from the second drawing and serves for both pictures, which share the
    // same page settings.
    const QRect curves = Printer.LastCurveRect();
    EXPECT_GT(greenIn(with, curves), 200);
    EXPECT_EQ(greenIn(without, curves), 0);
}

// What a printed page says, read back from the PDF it was printed to.
QString PrintedText(TGaPrintTrend& printer, const QString& file)
{
    QPrinter& target = printer.Printer();
    target.setOutputFormat(QPrinter::PdfFormat);
    target.setOutputFileName(file);
    // Failures come back as a marker text instead of a test error. Neither marker holds a dash, a
    // date or a number, so the caller's checks for expected text fail on it.
    if (!printer.PrintTrend(0, 0))
        return QStringLiteral("(not printed)");
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return QStringLiteral("(not read)");
    return pdftext::PdfText(pdf.readAll()).PageTexts().join(QLatin1Char('\n'));
}

// A page prints the extremes and times its records have, and none it has not: an empty
// recording shows "-" for every channel's minimum and maximum and their times, and no date.
TEST_F(TrendPrinter, APageShowsOnlyTheExtremesAndTimesItsRecordsHave)
{
    ScopePreviewSettings();
    Printer.SetRecFrom(0);
    Printer.SetRecTo(2147483647);
    QTemporaryDir dir;
    struct Case { const char* name; int records; };
    for (const Case c : {Case{"empty", 0}, Case{"one record", 1}, Case{"a recording", 300}}) {
        SCOPED_TRACE(c.name);
        // The trend is shared by the three cases, so the records of the previous one must go
        // before the next count is filled in.
        Trend.ClearRecords();
        Fill(c.records);
        const QString text = PrintedText(Printer, dir.filePath(QString::fromLatin1(c.name) + ".pdf"));
        EXPECT_FALSE(text.contains(QStringLiteral("9999999"))) << text.toStdString();
        // Day 0 of a TDateTime is 1899-12-30, so this year on the page would mean that an unset
        // time was printed as a date.
        EXPECT_FALSE(text.contains(QStringLiteral("1899"))) << text.toStdString();
        if (c.records == 0) {
            // Minimum, its time, maximum and its time give four dashes per channel, 4 * 8 = 32.
            // Other dashes on the page count too, so this is a lower bound.
            EXPECT_GE(text.count(QStringLiteral("-")), 4 * TrendChannelCount) << text.toStdString();
        } else {
            const TDateTime first = Trend.RecordList()[0].Time;
            EXPECT_TRUE(text.contains(platform::DateToStr(first))) << text.toStdString();
            EXPECT_TRUE(text.contains(platform::FormatFloat(Trend.GetChannel(1)->ValueFormat(),
                                                            Trend.GetMinMax(1)->Max())))
                << text.toStdString();
        }
    }
}

TEST_F(TrendPrinter, FlowIsRestoredAfterDrawing)
{
    Fill(100);
    // Flow starts switched on, so a drawing that ended with it off would show in the last check.
    Trend.SetFlow(true);
    bool flowDuring = true;
    Printer.OnAfterBeginDoc = [&](QObject*) { flowDuring = Trend.Flow(); };
    QImage page;
    Printer.DrawTrendBmp(page);
    EXPECT_TRUE(Trend.Flow());
}

TEST_F(TrendPrinter, PrintsAPdfWithTitleAndPage)
{
    Fill(500);
    ScopePreviewSettings();
    QTemporaryDir dir;
    const QString file = dir.filePath("trend.pdf");
    QPrinter& printer = Printer.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageOrientation(QPageLayout::Landscape);
    QStringList events;
    Printer.OnAfterBeginDoc = [&](QObject*) { events << "begin"; };
    Printer.OnBeforeEndDoc = [&](QObject*) { events << "end"; };
    ASSERT_TRUE(Printer.PrintTrend(0, 0));
    EXPECT_EQ(events, QStringList({"begin", "end"}));
    // The title joins the printer's object name and the trend's caption, both set in SetUp.
    EXPECT_EQ(printer.docName(), "GaPrintTrend1 - Drive speed");
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Title"));
    // The character after "/Page" is part of the search so that the "/Type /Pages" node of the
    // page tree is not counted as a page.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);

    // a job that cannot start: no events, and the caller learns it
    events.clear();
    printer.setOutputFileName("/nonexistent-folder/sub/trend.pdf");
    EXPECT_FALSE(Printer.PrintTrend(0, 0));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TrendPrinter, LegendHoldsItsValuesAndEveryTextStaysInsideTheBorder)
{
    // Four-digit values under a "##0.0" pattern and dark keys (navy, purple, black) on the
    // scope's page, whose outer border is 20 tenths of a millimetre (8 pixels at 96 dpi): no
    // ink leaves the border. The picture is kept to be looked at.
    const platform::TColor dark[] = {platform::clNavy, platform::clPurple, platform::clBlack};
    for (int c = 1; c <= 3; ++c) {
        TChSettings* ch = Trend.GetChannel(c);
        ch->SetValueTo(2000.0f);
        ch->SetValueFormat("##0.0");
        ch->SetColor(dark[c - 1]);
    }
    Fill(600);
    ScopePreviewSettings();
    // Both ends count as part of the range, so 0 to 599 covers the 600 records.
    Printer.SetRecFrom(0);
    Printer.SetRecTo(599);
    QImage page;
    Printer.DrawTrendBmp(page);
    page.save(GalleryDir() + "/TGaPrintTrend-legend.png");
    // The legend's outer lines lie on the border's inner edge.
    const QRect inside = QRect(QPoint(0, 0), page.size()).adjusted(8, 8, -7, -7);
    // Starts as a null rectangle, and uniting it with the first inked pixel yields that pixel. The
    // result is the smallest box around everything that is not white; the mask in the loop drops
    // the alpha byte before comparing.
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ink |= QRect(x, y, 1, 1);
    EXPECT_TRUE(inside.contains(ink)) << ink.left() << "," << ink.top() << " " << ink.right() << ","
                                      << ink.bottom();
}

// The scope's page (270 x 190 mm at 10 mm across and 5 mm down) on each paper a printer offers:
// every label arrives, inside the printable area, the page scaled down where it is larger.
TEST_F(TrendPrinter, ThePageFitsEachPaperWithEveryLabel)
{
    Fill(300);
    ScopePreviewSettings();
    const struct {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    } papers[] = {
        {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
        {"A4 portrait", QPageSize::A4, QPageLayout::Portrait},
        {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape},
        {"Letter portrait", QPageSize::Letter, QPageLayout::Portrait},
        {"A5 landscape", QPageSize::A5, QPageLayout::Landscape},
    };
    QTemporaryDir dir;
    // PDF positions are in points, 72 to the inch, so the 10 mm margin is about 28.3 points.
    const double margin = 10 / 25.4 * 72; // in points
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.name);
        QPrinter& printer = Printer.Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.filePath(QString::fromLatin1(paper.name) + ".pdf");
        printer.setOutputFileName(file);
        printer.setPageLayout(QPageLayout(QPageSize(paper.size), paper.orientation, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Millimeter));
        QString error;
        ASSERT_TRUE(Printer.PrintTrend(100, 50, &error)) << qPrintable(error);
        const testsupport::PdfPages read = testsupport::PdfWords(file);
        ASSERT_TRUE(read.error.isEmpty()) << qPrintable(read.error);
        ASSERT_EQ(read.pages.size(), 1u);
        const testsupport::PdfPage& page = read.pages[0];
        const QStringList words = page.Texts();
        for (const char* label : {"Drive", "speed", "ChNo", "Min", "MinTime", "Max", "MaxTime", "Unit"})
            EXPECT_TRUE(words.contains(QLatin1String(label))) << label;
        for (int c = 1; c <= TrendChannelCount; ++c)
            EXPECT_GE(words.count(QStringLiteral("ch%1").arg(c)), 2) << "the key and the scale of ch" << c;
        // The printable area is widened by one point on each side to allow for rounding in the
        // text boxes.
        const QRectF printable(margin - 1, margin - 1, page.size.width() - 2 * margin + 2,
                               page.size.height() - 2 * margin + 2);
        for (const testsupport::PdfWord& w : page.words)
            EXPECT_TRUE(printable.contains(w.box)) << qPrintable(w.text) << " outside the printable area";
        // Where the page fits, it keeps its size (the scale printed as designed); where it does
        // not, it takes the printable area's width or height, keeping its proportions.
        const QRect drawn = Printer.LastPageRect();
        // LastPageRect is in printer dots; dividing by the dots per millimetre makes it comparable
        // with the paper size.
        const double perMm = printer.resolution() / 25.4;
        const QSizeF room = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
        // The offset must fit along with the page, which gives 270 + 10 = 280 by 190 + 5 = 195 mm.
        // A4 landscape leaves 277 x 190 mm inside its margins, so the scale is min(1, 0.989,
        // 0.974) = 0.974 and the page comes out about 263 x 185 mm. A4 portrait is limited by its
        // width: 190 / 280 = 0.679.
        const double scale = std::min({1.0, room.width() / 280.0, room.height() / 195.0});
        EXPECT_NEAR(drawn.width() / perMm, 270 * scale, 1.0);
        EXPECT_NEAR(drawn.height() / perMm, 190 * scale, 1.0);
    }
}

// A job that a print system refuses, on one of the test's own, comes back false with the reason
// and fires no document event.
TEST_F(TrendPrinter, AJobTheQueueRefusesIsAFailureWithItsReason)
{
    testsupport::CupsScheduler cups;
    // Where the private print system cannot run, the test is skipped with the reason instead of
    // failing.
    if (!cups.Running())
        GTEST_SKIP() << qPrintable(cups.Why());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Closed"))) << qPrintable(cups.Why());
    ASSERT_TRUE(cups.Refuse(QStringLiteral("Closed"), QStringLiteral("out of toner"))) << qPrintable(cups.Why());
    Fill(50);
    QPrinter& printer = Printer.Printer();
    printer.setPrinterName(QStringLiteral("Closed"));
    // QPrinter ignores a name it does not know, so this confirms that the job really goes to the
    // closed queue and not to some other target.
    ASSERT_EQ(printer.printerName(), QStringLiteral("Closed"));
    QStringList events;
    Printer.OnAfterBeginDoc = [&](QObject*) { events << "begin"; };
    QString error;
    EXPECT_FALSE(Printer.PrintTrend(100, 50, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Closed")) && error.contains(QStringLiteral("does not accept jobs")))
        << qPrintable(error);
    EXPECT_TRUE(events.isEmpty());
}
