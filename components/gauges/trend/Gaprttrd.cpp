/*
 * Draws a recorded trend as a page with caption, legend, value scales, time axis and curves.
 * Preview, bitmap and printer all go through DrawTrend, which cuts a rectangle down part by part
 * until the curve area is left. Sizes are held in units of FFormat, CalcPixelSize turns them into
 * screen pixels in FPx, and DrawTrend scales those to the device. Setters end in ParamChange,
 * which refreshes FPx, schedules the preview and notifies the owner. Curve points and extremes are
 * cached under keys, so repeated drawings of unchanged data skip the pass over the records.
 */
#include "components/gauges/trend/Gaprttrd.h"

#include "components/gauges/base/_gaproc.h"
#include "components/gauges/base/_gaprocDraw.h"
#include "platform/DateTime.h"
#include "platform/NumberFormat.h"
#include "platform/PrintFile.h"
#include "platform/PrintJob.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Clamps before the conversion, because turning a double outside the range of int into an int is
// undefined.
int RoundClamped(double x)
{
    return int(platform::Round(std::clamp(x, -1e9, 1e9)));
}

QColor Q(TColor c)
{
    return platform::ToQColor(c);
}

// Switches the trend's Flow off for a drawing and back on however the drawing ends.
class FlowPause {
public:
    // A null trend, or one whose Flow is already off, leaves Was false, and the destructor then
    // changes nothing.
    explicit FlowPause(TGaTrend* trend) : Trend(trend), Was(trend && trend->Flow())
    {
        if (Was)
            Trend->SetFlow(false);
    }
    ~FlowPause()
    {
        if (Was && Trend)
            Trend->SetFlow(true);
    }
    // A copy would switch Flow back on a second time, perhaps while the drawing is still running.
    FlowPause(const FlowPause&) = delete;
    FlowPause& operator=(const FlowPause&) = delete;

private:
    // Becomes null if the trend is destroyed during the drawing, so the destructor does not touch
    // a dead object.
    QPointer<TGaTrend> Trend;
    bool Was;
};

// Conversion factors between the Format units.
double FactorBetween(TFormat from, TFormat to, int logPixel)
{
    // A resolution of zero or less counts as 1, which avoids a division by zero.
    const double lp = logPixel > 0 ? logPixel : 1;
    // The inch unit is a hundredth of an inch and the metric unit a tenth of a millimetre. At 96
    // pixels per inch, 48 pixels become 50 inch units or 127 metric units.
    if (from == TFormat::Pixel && to == TFormat::Inch) return 100.0 / lp;
    if (from == TFormat::Pixel && to == TFormat::Metric) return 254.0 / lp;
    if (from == TFormat::Inch && to == TFormat::Pixel) return lp / 100.0;
    if (from == TFormat::Metric && to == TFormat::Pixel) return lp / 254.0;
    if (from == TFormat::Inch && to == TFormat::Metric) return 2.54;
    if (from == TFormat::Metric && to == TFormat::Inch) return 0.3937;
    return 1.0;
}

// Pixel sizes ignore the resolution here; the caller must scale them itself when the device
// differs from the screen.
double PixelsPerUnit(TFormat format, double resolution)
{
    switch (format) {
    case TFormat::Metric: return resolution / 254.0;
    case TFormat::Inch: return resolution / 100.0;
    default: return 1.0;
    }
}

// The height is set in pixels, so the device's own resolution does not scale the text a second
// time. Qt does not accept a pixel size below 1.
void SetFontHeight(QPainter& c, const platform::Font& font, int pixels)
{
    QFont f = font.ToQFont();
    f.setPixelSize(std::max(1, pixels));
    c.setFont(f);
}

// The curve points of one channel: per column (ColW device pixels wide) the first, lowest,
// highest and last record in record order, which covers the same pixels as a line through every
// record when the column is one pixel wide. Works on raw words; the caller maps them to y.
struct ColumnReducer {
    struct Mark {
        int x;
        quint16 word;
    };
    QVector<Mark> Marks;
    int ColW = 1;
    int Column = INT_MIN;
    Mark First {}, Last {}, Lo {}, Hi {};
    // Record indices of the two extremes; Flush needs them to put lowest and highest in the order
    // in which they occurred.
    qint64 LoAt = 0, HiAt = 0;
    bool Open = false;

    // Records must arrive in order, as a new column closes the one before. The strict comparisons
    // keep the earliest of equal extremes. Words 5, 9, 2, 7 in one column give the marks 5, 9, 2,
    // 7; in 5, 6, 9, 2, 7 the 6 is dropped.
    void Add(int x, int column, quint16 word, qint64 i)
    {
        if (Open && column == Column) {
            Last = {x, word};
            if (word < Lo.word) Lo = Last, LoAt = i;
            if (word > Hi.word) Hi = Last, HiAt = i;
            return;
        }
        Flush();
        Column = column;
        First = Last = Lo = Hi = {x, word};
        LoAt = HiAt = i;
        Open = true;
    }
    // Skips a mark equal to the previous one, so a column with a single record adds one point and
    // not four.
    void Push(Mark m)
    {
        if (Marks.isEmpty() || Marks.constLast().x != m.x || Marks.constLast().word != m.word)
            Marks.append(m);
    }
    // Has to be called once more after the last record, or the last column is missing. With no
    // open column it does nothing, so a further call is harmless.
    void Flush()
    {
        if (!Open)
            return;
        Push(First);
        if (LoAt <= HiAt)
            Push(Lo), Push(Hi);
        else
            Push(Hi), Push(Lo);
        Push(Last);
        Open = false;
    }
};

// The pixels of a one-pixel polyline, each segment from its start up to but not including its
// end, then the final point: one rasterisation for both ways of drawing a curve, so that a
// reduced point list covers exactly the pixels of the full one.
void PolylinePixels(const QVector<QPoint>& points, QVector<QPoint>& pixels)
{
    pixels.clear();
    for (qsizetype k = 1; k < points.size(); ++k) {
        int x0 = points[k - 1].x(), y0 = points[k - 1].y();
        const int x1 = points[k].x(), y1 = points[k].y();
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        // Integer line stepping with the error term dx + dy, where dy is negative. From (0,0) to
        // (3,1) it gives (0,0), (1,0), (2,1), and the end point (3,1) is left to the next segment
        // or the final append. Two equal points in a row add no pixel.
        int err = dx + dy;
        while (x0 != x1 || y0 != y1) {
            pixels.append(QPoint(x0, y0));
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    if (!points.isEmpty())
        pixels.append(points.constLast());
}

// One-pixel curves on a plain picture (preview, bitmap): the pixels are written straight into its
// lines, which is what drawPoints would do, without transforming each point. False when the
// canvas is anything else (a printer, a transformed or clipped painter).
bool PutPixels(QPainter& C, const QVector<QPoint>& pixels, const QColor& colour)
{
    auto* image = dynamic_cast<QImage*>(C.device());
    // Only 32-bit pictures qualify, since each pixel is written as one QRgb, and a transformation
    // may at most translate, because the offsets below are all that is applied.
    if (!image || C.hasClipping() || C.transform().type() > QTransform::TxTranslate
        || (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const int dx = int(C.transform().dx()), dy = int(C.transform().dy());
    const QRgb value = colour.rgba();
    const int w = image->width(), h = image->height();
    uchar* bits = image->bits(); // the painter's own engine writes to the same memory
    const qsizetype stride = image->bytesPerLine();
    for (const QPoint& p : pixels) {
        const int x = p.x() + dx, y = p.y() + dy;
        // Writing past the painter also bypasses its clipping, so points outside the picture must
        // be dropped here.
        if (x >= 0 && y >= 0 && x < w && y < h)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = value;
    }
    return true;
}

} // namespace

TGaPrintTrend::TGaPrintTrend(QObject* AOwner) : QObject(AOwner)
{
    // Set before OnChange is connected, so construction sends no notification; CalcPixelSize is
    // called directly instead.
    FFont.SetName(QStringLiteral("Arial"));
    FFont.OnChange = [this](QObject*) { ParamChange(); };
    FLegend.OnChange = [this](QObject*) { ParamChange(); };
    CalcPixelSize();
}

TGaPrintTrend::~TGaPrintTrend()
{
    if (FPreviewPaintBox)
        FPreviewPaintBox->removeEventFilter(this);
}

QPrinter& TGaPrintTrend::Printer()
{
    // The printer is created on first use and owned by this object, so a trend that is only
    // previewed never sets one up through here.
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPrinter;
}

// Must run after each change of a size, the unit or the screen resolution, since DrawTrend reads
// FPx alone for its sizes. At 96 pixels per inch a metric width of 2700 becomes 2700 * 96 / 254 =
// 1020 pixels. The values are assigned by position, so their order has to match the fields of FPx.
void TGaPrintTrend::CalcPixelSize()
{
    const double f = PixelsPerUnit(FFormat, FLogPixelScreen);
    const auto px = [f](int v) { return RoundClamped(v * f); };
    FPx = {px(FWidth), px(FHeight), px(FFontSize), px(FScaleSpacing), px(FTrendSpace), px(FOuterBorder),
           px(FFontSizeCaption), px(FLegend.Margin())};
}

void TGaPrintTrend::ParamChange(QObject*)
{
    CalcPixelSize();
    PaintPreview();
    if (OnSettingsChange)
        OnSettingsChange(this);
}

// Converts the stored numbers so that the page keeps its physical size. Each result is rounded to
// a whole unit, and small sizes can shift slightly when the unit is switched back and forth.
void TGaPrintTrend::SetFormat(TFormat Value)
{
    if (Value == FFormat)
        return;
    const double f = FactorBetween(FFormat, Value, FLogPixelScreen);
    for (int* v : {&FWidth, &FHeight, &FFontSize, &FScaleSpacing, &FTrendSpace, &FOuterBorder, &FFontSizeCaption})
        *v = RoundClamped(*v * f);
    {
        // The margin converts with the rest, without a second notification.
        TNotifyEvent keep = FLegend.OnChange;
        // With the handler connected, SetMargin would run ParamChange while FFormat still names
        // the old unit and the sizes are already in the new one.
        FLegend.OnChange = nullptr;
        FLegend.SetMargin(RoundClamped(FLegend.Margin() * f));
        FLegend.OnChange = keep;
    }
    FFormat = Value;
    ParamChange();
}

void TGaPrintTrend::SetLogPixelScreen(int Value)
{
    if (Value == FLogPixelScreen)
        return;
    // Only pixel sizes depend on the screen: going from 96 to 120 turns 100 pixels into 125. Inch
    // and metric sizes stay as they are, and ParamChange derives new pixels from them.
    if (FFormat == TFormat::Pixel && FLogPixelScreen > 0) {
        const double f = double(Value) / FLogPixelScreen;
        for (int* v : {&FWidth, &FHeight, &FFontSize, &FScaleSpacing, &FTrendSpace, &FOuterBorder, &FFontSizeCaption})
            *v = RoundClamped(*v * f);
        TNotifyEvent keep = FLegend.OnChange;
        FLegend.OnChange = nullptr;
        FLegend.SetMargin(RoundClamped(FLegend.Margin() * f));
        FLegend.OnChange = keep;
    }
    FLogPixelScreen = Value;
    ParamChange();
}

void TGaPrintTrend::SetTrend(TGaTrend* Value)
{
    FTrend = Value;
    // Updated directly and not through PaintPreview, which does nothing without a trend; the box
    // is thus repainted when the trend is taken away too.
    if (FPreviewPaintBox)
        FPreviewPaintBox->update();
}

void TGaPrintTrend::SetPreviewPaintBox(QWidget* Value)
{
    if (FPreviewPaintBox) {
        // The filter goes first, so that the update lets the old box paint its own content again
        // in place of the page.
        FPreviewPaintBox->removeEventFilter(this);
        FPreviewPaintBox->update();
    }
    FPreviewPaintBox = Value;
    if (Value) {
        Value->installEventFilter(this);
        PaintPreview();
    }
}

void TGaPrintTrend::SetPreviewZoom(float Value)
{
    if (Value == FPreviewZoom)
        return;
    // A zoom outside 0.1 to 10 leaves the old one in place; ParamChange runs in either case.
    if (Value >= 0.1f && Value <= 10.0f)
        FPreviewZoom = Value;
    ParamChange();
}

void TGaPrintTrend::SetRecFrom(int Value)
{
    if (Value == FRecFrom)
        return;
    if (Value >= 0)
        FRecFrom = Value;
    ParamChange();
}

void TGaPrintTrend::SetRecTo(int Value)
{
    if (Value == FRecTo)
        return;
    // Stored without a check, because DrawTrend limits it to the last record at drawing time, when
    // the length of the recording is known.
    FRecTo = Value;
    ParamChange();
}

void TGaPrintTrend::SetFont(const platform::Font& Value)
{
    FFont.Assign(Value);
    ParamChange();
}

// Only schedules a repaint. The drawing happens in eventFilter when the box gets its paint event,
// so several changes in a row can end in one drawing.
void TGaPrintTrend::PaintPreview()
{
    if (FPreviewPaintBox && FTrend)
        FPreviewPaintBox->update();
}

// Takes over the box's paint event; returning true keeps the box from painting itself over the
// page. While PaintPreviewBox is at work, FInPreviewPaint lets events through, so it cannot enter
// itself again.
bool TGaPrintTrend::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FPreviewPaintBox && Event->type() == QEvent::Paint && !FInPreviewPaint) {
        PaintPreviewBox();
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}

void TGaPrintTrend::PaintPreviewBox()
{
    if (!FPreviewPaintBox || !FTrend)
        return;
    FInPreviewPaint = true;
    const QSize size(std::max(1, RoundClamped(FPx.Width * double(FPreviewZoom))),
                     std::max(1, RoundClamped(FPx.Height * double(FPreviewZoom))));
    // The page is built in a picture first. That avoids flicker, and it lets PutPixels write thin
    // curves straight into memory.
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        DrawTrend(p, 0, 0, true, 0);
    }
    // Resized only when the size differs, since each resize asks for another paint and would keep
    // the preview repainting itself.
    if (FPreviewPaintBox->size() != size)
        FPreviewPaintBox->resize(size);
    {
        QPainter box(FPreviewPaintBox);
        box.drawImage(0, 0, page);
    }
    FInPreviewPaint = false;
}

// Uses the screen pixel sizes as they are: the zoom applies to the preview alone, and a resolution
// of 0 keeps the scale at 1.
void TGaPrintTrend::DrawTrendBmp(QImage& Bitmap)
{
    Bitmap = QImage(std::max(1, FPx.Width), std::max(1, FPx.Height), QImage::Format_RGB32);
    Bitmap.fill(Qt::white);
    QPainter p(&Bitmap);
    DrawTrend(p, 0, 0, false, 0);
}

bool TGaPrintTrend::PrintTrend(int X, int Y, QString* Error)
{
    QPrinter& printer = Printer();
    printer.setDocName(objectName() + QStringLiteral(" - ") + (FTrend ? FTrend->Caption() : QString()));
    // A print to file goes through its own helper, which supplies the painter. Both routes call
    // OnAfterBeginDoc and OnBeforeEndDoc around the drawing, so a handler can rely on an open
    // document; a change to one route belongs in the other as well.
    if (platform::PrintsToFile(printer))
        return platform::PrintToFile(printer, [&](QPagedPaintDevice&, QPainter& painter) {
            if (OnAfterBeginDoc)
                OnAfterBeginDoc(this);
            DrawTrend(painter, X, Y, false, printer.resolution(), PrintableSize(printer));
            if (OnBeforeEndDoc)
                OnBeforeEndDoc(this);
            return true;
        }, Error);
    QPainter painter;
    // When the job does not start, neither event is sent and nothing is drawn.
    if (!platform::BeginPrintJob(printer, painter, Error))
        return false;
    if (OnAfterBeginDoc)
        OnAfterBeginDoc(this);
    DrawTrend(painter, X, Y, false, printer.resolution(), PrintableSize(printer));
    if (OnBeforeEndDoc)
        OnBeforeEndDoc(this);
    return platform::EndPrintJob(printer, painter, Error);
}

// With a canvas the caller has already begun the document and also ends it, so several trends can
// share a page. Without one a painter is opened here, and its destruction at the end of the method
// closes the document.
void TGaPrintTrend::ExPrintTrend(int X, int Y, QPrinter& APrinter, QPainter* Canvas)
{
    if (Canvas) {
        DrawTrend(*Canvas, X, Y, false, APrinter.resolution(), PrintableSize(APrinter));
        return;
    }
    QPainter painter;
    if (!painter.begin(&APrinter))
        return;
    DrawTrend(painter, X, Y, false, APrinter.resolution(), PrintableSize(APrinter));
}

namespace {

// The text on a channel key: black on a light fill, white on a dark one (navy, purple, black).
QColor KeyTextColour(const QColor& fill)
{
    // Weighted brightness from 0 to 255. Navy (0, 0, 128) gives 14 and gets white text, yellow
    // (255, 255, 0) gives 225 and gets black.
    const int luma = (299 * fill.red() + 587 * fill.green() + 114 * fill.blue()) / 1000;
    return luma < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

// The page without its margins, in device pixels, the same measure DrawTrend uses for the page it
// fits in.
QSize TGaPrintTrend::PrintableSize(QPrinter& APrinter)
{
    return APrinter.pageLayout().paintRectPixels(APrinter.resolution()).size();
}

// X and Y are in Format units. A Dpi of 0 means a screen drawing; a positive one means a device of
// that resolution, and then a valid Fit limits the page size. P always holds the room still free,
// so the parts must be drawn in this order: caption, legend, margins, scales, chart.
void TGaPrintTrend::DrawTrend(QPainter& C, int X, int Y, bool Preview, int Dpi, QSize Fit)
{
    if (!FTrend)
        return;
    TGaTrend& trend = *FTrend;
    QFont base = FFont.ToQFont();
    C.setFont(base);
    C.setRenderHint(QPainter::Antialiasing, false);
    if (Preview && !FPageRect.isEmpty())
        C.fillRect(FPageRect, Qt::white);

    const int count = trend.RecordCount();
    const int from = FRecFrom;
    // An empty recording gives -1 here, so from can lie behind to; the extremes and the curves
    // test for that separately.
    const int to = std::min(FRecTo, count - 1);
    // Lives until the method returns, so the early return for a chart without room restores Flow
    // as well.
    FlowPause pause(&trend);

    // Two scales: s turns screen pixels from FPx into device pixels, u turns Format units into
    // device pixels and is used for the offset.
    double s = 1.0, u = PixelsPerUnit(FFormat, FLogPixelScreen);
    if (Dpi > 0) {
        GaSetPen(C, platform::clBlack);
        C.drawText(0, 0, QStringLiteral(" "));
        // At 600 dots per inch and a screen of 96, s is 6.25, and a page 1020 screen pixels wide
        // becomes 6375 dots.
        s = FLogPixelScreen > 0 ? double(Dpi) / FLogPixelScreen : 1.0;
        u = PixelsPerUnit(FFormat, Dpi);
        // A page larger than the printable area (the design's 270 x 190 mm on Letter landscape,
        // any portrait paper) is drawn smaller, offset included, keeping its proportions.
        const double wide = X * u + FPx.Width * s, high = Y * u + FPx.Height * s;
        if (Fit.isValid() && wide > 0 && high > 0) {
            // A page needing 8000 dots where 6000 are printable gets f = 0.75, if its height fits.
            // The 1.0 in the list means a small page is never enlarged. Scaling u too keeps the
            // offset in proportion.
            const double f = std::min({1.0, Fit.width() / wide, Fit.height() / high});
            s *= f;
            u *= f;
        }
    } else if (Preview && FPreviewPaintBox) {
        s = FPreviewZoom;
    }
    QRect P(RoundClamped(X * u), RoundClamped(Y * u), RoundClamped(FPx.Width * s), RoundClamped(FPx.Height * s));
    FPageRect = P;
    P.adjust(FPx.OuterBorder, FPx.OuterBorder, -FPx.OuterBorder, -FPx.OuterBorder);
    const auto scaled = [s](int px) { return RoundClamped(px * s); };

    GaSetPen(C, platform::clBlack);
    GaClearBrush(C);
    if (FOptions & ptCaption) {
        SetFontHeight(C, FFont, scaled(FPx.FontSizeCaption));
        const QFontMetrics fm(C.font(), C.device());
        // drawText takes the baseline as its y, so the ascent is added to bring the text's upper
        // edge to the top of P. The same holds for the texts below.
        C.drawText(P.left() + P.width() / 2 - fm.horizontalAdvance(trend.Caption()) / 2, P.top() + fm.ascent(),
                   trend.Caption());
        P.setTop(P.top() + fm.height());
    }
    SetFontHeight(C, FFont, scaled(FPx.FontSize));
    // Measured for the painter's device, because the layout has to match the widths the text takes
    // there.
    const QFontMetrics fm(C.font(), C.device());
    const int textH = fm.height();
    int widestFormat = 0;
    for (int c = 1; c <= TrendChannelCount; ++c)
        widestFormat = std::max(widestFormat, fm.horizontalAdvance(trend.GetChannel(c)->ValueFormat()));

    // The number of intervals, one less than the number of records.
    const int n = to - from;
    // Extremes come only from records the page shows: a page of an empty recording has none, and
    // prints none rather than the marks' starting values.
    const bool extremes = count > 0 && from >= 0 && from <= to;
    // Must come before the legend, whose columns are measured and filled from the marks this
    // search leaves in the trend.
    if (extremes)
        FindMinMaxOnce(from, to);

    // ---- legend ----
    if (FOptions & ptLegend) {
        const TLegendOpts lo = FLegend.Options();
        const TLegendCaptions& cap = FLegend.Captions();
        const int gap = fm.horizontalAdvance(QLatin1Char('X'));
        const QString dateTimeSample = platform::DateTimeToStr(platform::EncodeDate(2000, 12, 28) + 0.99);
        struct Column { int opt; QString heading; std::function<QString(int)> text; int width; };
        std::vector<Column> columns;
        const auto channelText = [&](int opt, int c) -> QString {
            TChSettings* ch = trend.GetChannel(c);
            TMinMax* mm = trend.GetMinMax(c);
            const bool extreme = opt == loMin || opt == loMinTime || opt == loMax || opt == loMaxTime;
            // A dash stands for extremes that no shown record supports.
            if (extreme && !extremes)
                return QStringLiteral("-");
            switch (opt) {
            case loName1: return ch->Name1();
            case loName2: return ch->Name2();
            case loMin: return platform::FormatFloat(ch->ValueFormat(), mm->Min());
            case loMinTime: return platform::DateTimeToStr(mm->MinDateTime());
            case loMax: return platform::FormatFloat(ch->ValueFormat(), mm->Max());
            case loMaxTime: return platform::DateTimeToStr(mm->MaxDateTime());
            default: return ch->ValueUnit();
            }
        };
        const std::pair<int, QString> table[] = {{loName1, cap.Name1()}, {loName2, cap.Name2()}, {loMin, cap.Min()},
                                                 {loMinTime, cap.MinTime()}, {loMax, cap.Max()},
                                                 {loMaxTime, cap.MaxTime()}, {loUnit, cap.lUnit()}};
        // The key column is as wide as its heading or its widest channel key, whichever is more,
        // plus some air.
        int keyW = fm.horizontalAdvance(cap.ChannelNo());
        for (int c = 1; c <= TrendChannelCount; ++c)
            keyW = std::max(keyW, fm.horizontalAdvance(QStringLiteral(" ch%1 ").arg(c)));
        keyW += gap + gap / 2;
        for (const auto& [opt, heading] : table) {
            if (!(lo & opt))
                continue;
            int w = fm.horizontalAdvance(heading);
            for (int c = 1; c <= TrendChannelCount; ++c) {
                TChSettings* ch = trend.GetChannel(c);
                // Value columns are measured by their format and time columns by a late date, so
                // their widths change little between recordings.
                const QString sample = opt == loMin || opt == loMax ? ch->ValueFormat()
                                     : opt == loMinTime || opt == loMaxTime ? dateTimeSample : channelText(opt, c);
                w = std::max(w, fm.horizontalAdvance(sample));
                // A value may hold more digits than its format's pattern ("1348.5" for "##0.0"):
                // the column holds what it shows.
                if ((opt == loMin || opt == loMax) && ch->Visible())
                    w = std::max(w, fm.horizontalAdvance(channelText(opt, c)));
            }
            // opt is captured by value because it belongs to this pass of the loop. The rest is
            // captured by reference, which holds since columns is not used beyond this block.
            columns.push_back({opt, heading, [&, opt](int c) { return channelText(opt, c); }, w + gap});
        }
        int tableW = keyW;
        for (const Column& col : columns)
            tableW += col.width;
        const bool split = FLegend.Position() == lpSplit;
        // One heading row plus four channels in each half, or all eight in one table.
        const int rows = split ? 5 : 9;
        const int tableH = rows * textH;
        // The table stands on the bottom edge of the free area and is placed upwards from there.
        const int top = P.bottom() + 1 - tableH;
        const auto drawTable = [&](int left, int firstCh, int lastCh) {
            GaSetPen(C, platform::clBlack);
            int x = left;
            C.drawText(x + gap / 2, top + fm.ascent(), cap.ChannelNo());
            x += keyW;
            for (const Column& col : columns) {
                C.drawText(x + gap / 2, top + fm.ascent(), col.heading);
                x += col.width;
            }
            for (int c = firstCh; c <= lastCh; ++c) {
                const int y = top + (c - firstCh + 1) * textH;
                TChSettings* ch = trend.GetChannel(c);
                const QRect key(left, y, keyW, textH);
                const QColor fill = FOptions & ptColor ? Q(ch->Color()) : QColor(Qt::white);
                C.fillRect(key, fill);
                C.setPen(KeyTextColour(fill));
                C.drawText(left + gap / 2, y + fm.ascent(), QStringLiteral(" ch%1 ").arg(c));
                GaSetPen(C, platform::clBlack);
                x = left + keyW;
                // A hidden channel keeps its row and key, so the channel numbers stay in line, but
                // shows a single dash in place of its data.
                if (!ch->Visible()) {
                    if (!columns.empty())
                        C.drawText(x + gap / 2, y + fm.ascent(), QStringLiteral("-"));
                    continue;
                }
                for (const Column& col : columns) {
                    C.drawText(x + gap / 2, y + fm.ascent(), col.text(c));
                    x += col.width;
                }
            }
            const int bottom = top + (lastCh - firstCh + 2) * textH;
            C.drawLine(left, top, left + tableW, top);
            C.drawLine(left, top + textH, left + tableW, top + textH);
            C.drawLine(left, bottom, left + tableW, bottom);
            x = left;
            C.drawLine(x, top, x, bottom);
            x += keyW;
            C.drawLine(x, top, x, bottom);
            for (const Column& col : columns) {
                x += col.width;
                C.drawLine(x, top, x, bottom);
            }
        };
        if (split) {
            // Equal gaps left, between and right: with 1000 dots and tables of 400, g is 66 and
            // the tables start at 66 and 534.
            const int g = (P.width() - 2 * tableW) / 3;
            drawTable(P.left() + g, 1, 4);
            drawTable(GaRight(P) - tableW - g, 5, 8);
        } else {
            const int left = FLegend.Position() == lpLeft ? P.left()
                           : FLegend.Position() == lpRight ? GaRight(P) - tableW
                                                           : P.left() + (P.width() - tableW) / 2;
            drawTable(left, 1, 8);
        }
        const int Lh = scaled(3 * FPx.ScaleSpacing) + rows * textH;
        // Reserves the table, its spacing, one more text line and the legend margin, so the chart
        // ends above the legend.
        P.setBottom(P.bottom() - (Lh + textH + scaled(FPx.LegendMargin)));
    }

    // ---- margins ----
    const bool vertical = FOptions & ptVerticalScale;
    // The first time label is centred on P's left edge: half the wider of its time and date
    // texts keeps both inside the outer border.
    const QRect border = P;
    const TDateTime sampleTime = platform::EncodeDate(2000, 12, 28) + 0.99;
    P.setLeft(P.left() + std::max(fm.horizontalAdvance(platform::TimeToStr(sampleTime)),
                                  fm.horizontalAdvance(platform::DateToStr(sampleTime))) / 2 + 1);
    // Room below the chart for the tick marks and two text lines, time and date.
    P.setBottom(P.bottom() - (2 * textH + scaled(FPx.TrendSpace) + (vertical ? 2 : 0)));
    // Half of the topmost label reaches above the chart: half its length when it is turned, half
    // the font size otherwise.
    P.setTop(P.top() + (vertical ? widestFormat / 2 + 1 : scaled(FPx.FontSize) / 2));

    // ---- value scales ----
    const int G = std::max(1, trend.GridYSteps());
    // Draws one scale at the right edge of P and then moves that edge inwards, so each call puts
    // its scale to the left of the previous one.
    const auto drawScale = [&](int c) {
        TChSettings* ch = trend.GetChannel(c);
        QString labels = GaRangeStr(ch->ValueFrom(), ch->ValueTo(), G, ch->ValueFormat());
        const double step = double(P.height() - 1) / G;
        const QString key = vertical ? QStringLiteral(" ch%1 ").arg(c) : QStringLiteral(" %1 ").arg(c);
        const QColor keyColour = FOptions & ptColor ? Q(ch->Color()) : Q(0xC0C0C0);
        for (int i = 0; i <= G; ++i) {
            // Takes the next label off the list, so it must run on each pass, even where the text
            // is replaced; otherwise all labels after it would move up by one.
            QString text = GaStrToken(labels, QLatin1Char(';'));
            bool isKey = false;
            // The last but one position shows the channel key and the second the unit. With G = 2
            // both fall on i = 1 and the key wins; with G = 1 only the two end labels are drawn.
            if (i == G - 1 && G > 1) {
                text = key;
                isKey = true;
            } else if (i == 1 && G > 1) {
                if (ch->ValueUnit().isEmpty())
                    continue;
                text = ch->ValueUnit();
            }
            const int y = P.top() + RoundClamped(i * step);
            const int w = fm.horizontalAdvance(text);
            GaSetPen(C, platform::clBlack);
            if (vertical) {
                // The origin moves to the label's centre and turns by 90 degrees, so the text runs
                // upwards. Without the restore, all later drawing would be turned too.
                C.save();
                C.translate(GaRight(P) - textH / 2, y);
                C.rotate(-90);
                const QRect box(-w / 2, -textH / 2, w, textH);
                if (isKey) {
                    C.fillRect(box, keyColour);
                    C.setPen(KeyTextColour(keyColour));
                }
                C.drawText(box.left(), box.top() + fm.ascent(), text);
                C.restore();
            } else {
                const QRect box(GaRight(P) - w, y - textH / 2, w, textH);
                if (isKey) {
                    C.fillRect(box, keyColour);
                    C.setPen(KeyTextColour(keyColour));
                }
                C.drawText(box.left(), box.top() + fm.ascent(), text);
            }
        }
        P.setRight(P.right() - ((vertical ? textH : widestFormat) + scaled(FPx.ScaleSpacing)));
    };
    if (FOptions & ptSelScaleOnly) {
        if (trend.AbsScaleCh() > 0 && trend.AbsScaleCh() <= TrendChannelCount)
            drawScale(trend.AbsScaleCh());
    } else {
        // Counted down, so that channel 1 ends up next to the chart.
        for (int c = TrendChannelCount; c >= 1; --c)
            if (trend.GetChannel(c)->Visible())
                drawScale(c);
    }
    P.setRight(P.right() - scaled(FPx.TrendSpace));
    // No room left for a chart: the empty FCurveRect records that there is no curve area.
    if (P.width() < 1 || P.height() < 1) {
        FCurveRect = QRect();
        return;
    }

    // The trend's own background colour needs both the option and an inner bevel; without either,
    // FBkColor is used.
    if (FOptions & ptColor)
        C.fillRect(P, Q(FOptions & ptUseTrdBkCol && trend.BevelInner() ? trend.BevelInner()->Color() : FBkColor));

    // ---- time axis ----
    const int w = P.width();
    // Dots per record interval. The 0.001 prevents a division by zero for a single record. With w
    // = 1000 and n = 100, the mark at 500 finds 500 / 9.9999, rounded to the 50th record after the
    // first.
    const double q = w / (n + 0.001);
    const int steps = std::max(1, FTimeScaleSteps);
    const double division = double(w) / steps;
    const int space = scaled(FPx.TrendSpace);
    const QPen dotted(Qt::black, 1, Qt::DotLine);
    const QPen solid(Qt::black, 1);
    for (int k = 0;; ++k) {
        const int x = RoundClamped(k * division);
        // The loop ends by position. As P is at least one dot wide, division is above zero and the
        // end is reached.
        if (x > w)
            break;
        // Capped before the conversion, since a very small q would make the quotient huge.
        const qint64 record = qint64(std::llround(std::min(x / q, 2e9))) + FRecFrom;
        TDateTime time = 0;
        // The count is tested in 64 bits before record is narrowed to int for the call.
        const bool exists = record <= count - 1 && trend.ReadRecTime(int(record), time);
        // A mark without a record has no time to show (an empty recording prints no date).
        if (exists) {
            const QString t = platform::TimeToStr(time), d = platform::DateToStr(time);
            // Centred on its mark, yet never across the outer border.
            const auto left = [&](const QString& text) {
                const int width = fm.horizontalAdvance(text);
                // The inner max keeps the upper limit from falling below the lower one when a text
                // is wider than the border, which std::clamp does not allow.
                return std::clamp(P.left() + x - width / 2, border.left(),
                                  std::max(border.left(), GaRight(border) - width));
            };
            C.setPen(solid);
            C.drawText(left(t), GaBottom(P) + space + fm.ascent(), t);
            C.drawText(left(d), GaBottom(P) + space + textH + fm.ascent(), d);
        }
        C.setPen(dotted);
        C.drawLine(P.left() + x, P.top(), P.left() + x, GaBottom(P));
        C.setPen(solid);
        C.drawLine(P.left() + x, GaBottom(P), P.left() + x, GaBottom(P) + space);
    }
    for (int i = 0; i <= G; ++i) {
        // The same rows as in drawScale, so each grid line meets its label.
        const int y = P.top() + RoundClamped(double(P.height() - 1) / G * i);
        C.setPen(dotted);
        C.drawLine(P.left(), y, GaRight(P), y);
        C.setPen(solid);
        C.drawLine(GaRight(P), y, GaRight(P) + space, y);
    }
    {
        // Moves the frame out by half its pen width, so a thick pen does not cover the edge of the
        // chart: at s = 6.25 the pen is 6 dots wide and e is 3.
        const int e = RoundClamped(0.51 * s);
        C.setPen(QPen(Qt::black, std::max(1, RoundClamped(s))));
        C.setBrush(Qt::NoBrush);
        C.drawRect(P.adjusted(-e, -e, e - 1, e - 1));
    }
    FCurveRect = P;

    // ---- curves ----
    if (n > 0 && from >= 0 && from < count)
        DrawCurves(C, P, from, std::min(to, count - 1), q, s);
    C.setPen(QPen(Qt::black, 1));
}

// Needs 0 <= From < To < record count, which DrawTrend has checked, because both end records are
// read for the key. Builds the point lists if the key has changed, then draws them.
void TGaPrintTrend::DrawCurves(QPainter& C, const QRect& P, int From, int To, double PerRecord, double S)
{
    TGaTrend& trend = *FTrend;
    const TTrendRecordList& records = trend.RecordList();
    const int n = To - From;
    const int w = P.width();
    const int bottom = GaBottom(P), topY = P.top();

    // Everything the point lists depend on. Colours are left out because they are applied only
    // when drawing; a new input to the points has to be added here, or old curves would stay.
    TCurveKey key;
    key.Data = records.Data(0);
    key.Count = records.Count();
    key.From = From;
    key.To = To;
    key.Area = P;
    key.Scale = S;
    key.FirstTime = records[From].Time;
    key.LastTime = records[To].Time;
    key.EveryRecord = DrawEveryRecord;
    for (int c = 0; c < TrendChannelCount; ++c) {
        TChSettings* ch = trend.GetChannel(c + 1);
        // A digital range of 0 would divide by zero in the mapping to rows, so such a channel is
        // treated as hidden.
        key.Visible[c] = ch->Visible() && ch->DigitalRange() != 0;
        key.Range[c] = ch->DigitalRange();
        key.PenWidth[c] = std::max(1, RoundClamped(ch->PenWidth() * S));
    }
    // Unchanged data and layout: the point lists of the last drawing still hold (repaints of the
    // preview at the same zoom cost only the drawing).
    if (!(FCurveCacheValid && key == FCurveKey)) {
        std::array<ColumnReducer, TrendChannelCount> reducers;
        for (int c = 0; c < TrendChannelCount; ++c) {
            // A column per pen width: narrower columns would add points the pen covers anyway.
            reducers[c].ColW = key.PenWidth[c];
            // Reduction pays only if there are more records than pen-wide columns. On 1000 dots,
            // 5000 records with a pen of 1 are reduced; 400 records with a pen of 2 need 800 and
            // keep each point, marked by a ColW of 0.
            const bool perColumn = !DrawEveryRecord && (n + 1) * reducers[c].ColW > w;
            if (!perColumn)
                reducers[c].ColW = 0;
        }
        const TTrendRecord* r = records.Data(From);
        const int left = P.left();
        // A single pass over the records serves all channels, as each record holds the words of
        // all of them.
        for (int i = 0; i <= n; ++i, ++r) {
            const int x = left + int(std::lrint(double(i) * PerRecord));
            for (int c = 0; c < TrendChannelCount; ++c) {
                if (!key.Visible[c])
                    continue;
                ColumnReducer& red = reducers[c];
                if (red.ColW == 0)
                    red.Marks.append({x, r->Words[c]});
                else
                    red.Add(x, (x - left) / red.ColW, r->Words[c], i);
            }
        }
        for (int c = 0; c < TrendChannelCount; ++c) {
            // Closes the last column; for channels without reduction nothing is open and this does
            // nothing.
            reducers[c].Flush();
            QVector<QPoint>& pts = FCurvePoints[c];
            pts.clear();
            // Emptied here and filled again only when a thin curve is drawn, so thick pens do not
            // pay for a pixel list.
            FCurvePixels[c].clear();
            if (!key.Visible[c])
                continue;
            // Dots per digit: a height of 500 and a range of 4000 give 0.125, so word 2000 lies
            // 250 dots above the bottom. Words beyond the range are held at the top edge.
            const double perDigit = double(P.height()) / key.Range[c];
            pts.reserve(reducers[c].Marks.size());
            for (const ColumnReducer::Mark& m : reducers[c].Marks)
                pts.append(QPoint(m.x, std::clamp(bottom - int(std::lrint(m.word * perDigit)), topY, bottom)));
        }
        FCurveKey = key;
        FCurveCacheValid = true;
    }

    // Drawn from the last channel to the first, so channel 1 lies on top where curves cross.
    for (int c = TrendChannelCount - 1; c >= 0; --c) {
        if (!key.Visible[c])
            continue;
        TChSettings* ch = trend.GetChannel(c + 1);
        const QColor colour = FOptions & ptColor ? Q(ch->Color()) : QColor(Qt::black);
        const QVector<QPoint>& pts = FCurvePoints[c];
        if (key.PenWidth[c] <= 1) {
            QVector<QPoint>& pixels = FCurvePixels[c];
            if (pixels.isEmpty() && !pts.isEmpty())
                PolylinePixels(pts, pixels);
            // On a printer the painter draws the same pixels; a pen of width 0 stays one dot wide
            // under a transformation.
            if (!PutPixels(C, pixels, colour)) {
                C.setPen(QPen(colour, 0));
                C.drawPoints(pixels.constData(), int(pixels.size()));
            }
            continue;
        }
        QPen pen(colour, key.PenWidth[c]);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        C.setPen(pen);
        // A polyline needs two points. If all marks fell together into one, it is drawn as a dot
        // so the channel does not vanish.
        if (pts.size() >= 2)
            C.drawPolyline(pts.constData(), int(pts.size()));
        else if (pts.size() == 1)
            C.drawPoint(pts.first());
    }
}

// The caller must pass a range of existing records. The result is left in the trend's own marks,
// where the legend reads it.
void TGaPrintTrend::FindMinMaxOnce(int From, int To)
{
    TGaTrend& trend = *FTrend;
    const TTrendRecordList& records = trend.RecordList();
    TMinMaxKey key {records.Data(0), records.Count(), From, To, records[From].Time, records[To].Time, {}};
    for (int c = 0; c < TrendChannelCount; ++c) {
        TChSettings* ch = trend.GetChannel(c + 1);
        // The scaling belongs to the key because the marks hold scaled values: the same words give
        // other extremes after a change of range.
        key.Scale[c] = {double(ch->DigitalFrom()), double(ch->DigitalTo()), ch->ValueFrom(), ch->ValueTo()};
    }
    // The trend's marks still hold what this range gave last time (nobody searched another range
    // since): searching a long recording again would only repeat the same answer.
    const auto marks = [&trend] {
        std::array<float, 2 * TrendChannelCount> m {};
        for (int c = 0; c < TrendChannelCount; ++c) {
            m[2 * c] = trend.GetMinMax(c + 1)->Min();
            m[2 * c + 1] = trend.GetMinMax(c + 1)->Max();
        }
        return m;
    };
    // Comparing the marks themselves catches a search made elsewhere for another range, which the
    // key cannot show.
    if (FMinMaxValid && key == FMinMaxKey && marks() == FMinMaxMarks)
        return;
    trend.FindMinMax(From, To);
    FMinMaxKey = key;
    // Read back after the search, so that the next call compares with what the trend really
    // stored.
    FMinMaxMarks = marks();
    FMinMaxValid = true;
}
