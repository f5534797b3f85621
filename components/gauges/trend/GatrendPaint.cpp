// Drawing of the trend recorder: frame, scales and labels around the curve area, and the curve
// area itself in an off-screen bitmap to which each new record adds only its column.
#include "components/gauges/trend/Gatrend.h"

#include "components/gauges/base/_gaproc.h"
#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gclassBevelPaint.h"
#include "platform/DeviceImage.h"
#include "platform/NumberFormat.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

using namespace platform;

namespace {

// A vertical line from (x, y0) towards (x, y1), the end point left out.
void AddVLine(QVector<QLine>& lines, int x, int y0, int y1)
{
    // QLine includes both its ends, so the end is pulled back by one: 0 to 5 covers rows 0 to 4.
    // Equal ends add no line.
    if (y1 > y0)
        lines.append(QLine(x, y0, x, y1 - 1));
    else if (y1 < y0)
        lines.append(QLine(x, y0, x, y1 + 1));
}

QPen CosmeticPen(TColor color, int width = 1, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(ToQColor(color), width, style);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

} // namespace

int TGaTrend::TextHeight() const
{
    return QFontMetrics(FFont.ToQFont()).height();
}

// Gives 0, 1 or 2. Paint, DrawCurves and the cursor overlay reserve their space under the curves
// from this number, so they have to agree on it.
int TGaTrend::DateTimeRows() const
{
    return int(FOptions.Contains(opDate)) + int(FOptions.Contains(opTime));
}

// Channel 0 is the percent scale, which has no channel label and needs no room for one.
bool TGaTrend::ChannelLabelDrawn() const
{
    return (FOptions.Contains(opLeftScale) && FLeftScaleCh > 0)
        || (FOptions.Contains(opRightScale) && FAbsScaleCh > 0);
}

QString TGaTrend::ScaleText(int Channel) const
{
    if (Channel == 0) {
        const double bottom = FYOffset;
        // The offset is the bottom value and the zoom sets the span: offset 20 and zoom 0.5 give a
        // scale from 20 to 70.
        return GaRangeStr(bottom, bottom + 100.0 * FZoomY, FGridYSteps, QStringLiteral("##0.#"));
    }
    const TChSettings* ch = FChannels[Channel - 1];
    double range = double(ch->ValueTo()) - ch->ValueFrom();
    // A range that starts again may stand empty or upside down until values widen it: the scale
    // shows the channel's default range from its start meanwhile, never a scale of float noise.
    if (!(range > 0))
        range = double(ch->DefaultValueTo()) - ch->ValueFrom();
    // The default range can be empty as well; 100 keeps the scale from collapsing. The negated
    // test also catches a range that is not a number.
    if (!(range > 0))
        range = 100.0;
    // The offset is a percentage of the full range, unaffected by the zoom: for 0 to 200, offset
    // 10 and zoom 0.5 the scale runs from 20 to 120.
    const double bottom = ch->ValueFrom() + range * FYOffset / 100.0;
    return GaRangeStr(bottom, bottom + range * FZoomY, FGridYSteps, ch->ValueFormat());
}

// Lays out from the outside in: bevel, caption and scale widths first, then the pixel factors, and
// last the curve area, whose drawing depends on those factors. While an update is open it returns
// with FrameValid unchanged.
void TGaTrend::Paint()
{
    if (UpdateCount() > 0)
        return;
    PaintedOnce = true;
    PreviousCursorX = 0;
    // Set ahead of the size check, so that an empty control counts as painted, with a null frame,
    // and paintEvent does not call Paint again for it.
    FrameValid = true;
    const int w = width(), h = height();
    if (w < 1 || h < 1) {
        FFrame = QImage();
        return;
    }
    if (!FitsDevice(FFrame, size(), WidgetRatio(this)))
        FFrame = DeviceImage(size(), WidgetRatio(this));
    QPainter p(&FFrame);

    QRect r(0, 0, w, h);
    GaSBevelPaintFilledBevel(*FBevelOuter, p, r);
    // right and bottom are one past the last pixel, unlike QRect::right() and QRect::bottom(), so
    // widths below are plain differences.
    int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    const bool leftScale = FOptions.Contains(opLeftScale);
    const bool rightScale = FOptions.Contains(opRightScale);
    const int textH = TextHeight();

    if (FOptions.Contains(opCaption)) {
        p.setFont(FCaptionFont.ToQFont());
        p.setPen(ToQColor(FCaptionFont.Color()));
        p.setBrush(Qt::NoBrush);
        GaTextOut(p, w / 2, top, FCaption, toTopCenter);
        top += QFontMetrics(FCaptionFont.ToQFont()).height() + FBevelOuter->Spacing();
    } else if (leftScale || rightScale) {
        // Without a caption one text row is still kept free, because the units are written above
        // ScaleTop.
        top += textH;
    }
    p.setFont(FFont.ToQFont());
    const int innerDepth = FBevelInner->TotalWidth();
    ScaleTop = top + innerDepth;

    // The labels are built before the layout goes on, since their widest text decides how much the
    // curve area gives up on each side.
    const QStringList leftLabels = ScaleText(FLeftScaleCh).split(';', Qt::SkipEmptyParts);
    const QStringList rightLabels = ScaleText(FAbsScaleCh).split(';', Qt::SkipEmptyParts);
    const QFontMetrics fm(FFont.ToQFont());
    int leftW = 0, rightW = 0;
    for (const QString& t : leftLabels)
        leftW = qMax(leftW, fm.horizontalAdvance(t));
    for (const QString& t : rightLabels)
        rightW = qMax(rightW, fm.horizontalAdvance(t));

    // Tick and gap follow the bevel's spacing within limits: a spacing of 4 gives a tick of 4 and
    // a gap of 6.
    const int tick = qBound(2, FBevelOuter->Spacing(), 8);
    const int gap = qBound(4, tick + tick / 2, 12);
    const int rightLabelEdge = right;
    if (leftScale)
        left += leftW + gap;
    if (rightScale)
        right -= rightW + gap;

    // The room taken off here for date and time rows or a channel label is taken off the bitmap
    // height again in DrawCurves. The two must change together, or curves and scale ticks no
    // longer line up.
    ScaleBottom = bottom - innerDepth;
    if (DateTimeRows() > 0)
        ScaleBottom -= 4 + DateTimeRows() * textH;
    else if (ChannelLabelDrawn())
        ScaleBottom -= textH + 4;

    const int H = ScaleBottom - ScaleTop - 1;
    for (int i = 0; i < TrendChannelCount; ++i) {
        const double range = double(FChannels[i]->DigitalTo()) - FChannels[i]->DigitalFrom();
        // An empty digital range would divide by zero, so the channel keeps its previous factor. A
        // height of 250 over 1000 digits gives 0.25 pixels per digit.
        if (range != 0)
            PixelsPerDigit[i] = float(H) / float(range);
    }
    FLimitUpper->PixelsPerPercent = float(H) / 100.0f;
    FLimitLower->PixelsPerPercent = float(H) / 100.0f;
    HeightPerMille = float(H) / 1000.0f;
    // The offset in pixels at zoom 1: with H = 250, 20 percent is 200 per mille at 0.25, or 50
    // pixels. DrawGrid and DrawCurves divide it by the zoom.
    YOffsetPixels = platform::Round(FYOffset * 10 * double(HeightPerMille));

    // Channel labels, on the curve area's colour.
    p.setPen(Qt::black);
    p.setBrush(ToQColor(FBevelInner->Color()));
    if (rightScale && FAbsScaleCh > 0) {
        p.setPen(ToQColor(FChannels[FAbsScaleCh - 1]->Color()));
        GaTextOut(p, rightLabelEdge, bottom, QStringLiteral(" Ch%1 ").arg(FAbsScaleCh), toBotRight);
    }
    if (leftScale && FLeftScaleCh > 0) {
        p.setPen(ToQColor(FChannels[FLeftScaleCh - 1]->Color()));
        GaTextOut(p, left - gap, bottom, QStringLiteral(" Ch%1 ").arg(FLeftScaleCh), toBotRight);
    }
    const auto unitOf = [this](int c) { return c == 0 ? QStringLiteral("%") : FChannels[c - 1]->ValueUnit(); };
    p.setPen(ToQColor(FFont.Color()));
    p.setBrush(Qt::NoBrush);
    if (leftScale)
        GaTextOut(p, left - gap, ScaleTop - textH, unitOf(FLeftScaleCh), toMidRight);
    if (rightScale)
        GaTextOut(p, rightLabelEdge, ScaleTop - textH, unitOf(FAbsScaleCh), toMidRight);

    // Every grid line gets its tick; a label only where it does not overlap its neighbour: in a
    // low trend every second (third, ...) line is labelled, counted from the bottom, which keeps
    // the range's start.
    const double stepPx = double(HeightPerMille) * 1000.0 / qMax(1, FGridYSteps);
    const int labelEvery = stepPx >= textH ? 1 : int(std::ceil(textH / qMax(stepPx, 0.001)));
    for (int i = 0; i <= FGridYSteps; ++i) {
        const int y = ScaleTop + platform::Round(i * stepPx);
        const bool labelled = (FGridYSteps - i) % labelEvery == 0;
        p.setPen(ToQColor(FFont.Color()));
        if (leftScale) {
            p.drawLine(left - tick, y, left - 1, y);
            if (labelled && i < leftLabels.size())
                GaTextOut(p, left - gap, y, leftLabels[i], toMidRight);
        }
        if (rightScale) {
            p.drawLine(right + tick, y, right, y);
            if (labelled && i < rightLabels.size())
                GaTextOut(p, rightLabelEdge, y, rightLabels[i], toMidRight);
        }
    }

    QRect inner(left, top, right - left, bottom - top);
    GaSBevelPaintFilledBevel(*FBevelInner, p, inner);
    FCurveRect = inner;
    CurveWidth = inner.width();

    // The grid comes first: it provides the bitmap, clears it and resets DrawStartX, so that
    // DrawCurves starts again at the first displayed record.
    DrawGrid(FCurveRect, true);
    if (!Records.IsEmpty())
        DrawCurves(FFirstDisplayedIndex, Records.Count() - 1);
    // The painter on the frame is still open, so the bitmap is copied through it; ShowCurveBitmap
    // would open a second one on the same image.
    if (!FCurveBitmap.isNull())
        p.drawImage(FCurveRect.topLeft(), FCurveBitmap);
}

// Only the size of Rect matters, as the bitmap has its own origin. Clear is false when DrawCurves
// lays limits and grid over fills it has just drawn.
void TGaTrend::DrawGrid(const QRect& Rect, bool Clear)
{
    // Back to column 0 for whoever draws next; a caller that wants to go on from its old column
    // has to save and restore it.
    DrawStartX = 0;
    if (Rect.width() < 1 || Rect.height() < 1) {
        FCurveBitmap = QImage();
        return;
    }
    if (!FitsDevice(FCurveBitmap, Rect.size(), WidgetRatio(this)))
        FCurveBitmap = DeviceImage(Rect.size(), WidgetRatio(this));
    const int w = Rect.width();
    QPainter p(&FCurveBitmap);
    if (Clear)
        p.fillRect(QRect(QPoint(0, 0), Rect.size()), ToQColor(FBevelInner->Color()));
    const int H = ScaleBottom - ScaleTop - 1;
    // The row of 0 percent, which lies below the area when the offset is positive. With H = 250,
    // an offset of 50 pixels and zoom 0.5 it is 350; a limit of 60 percent lies 300 higher, at row
    // 50.
    const int zero = platform::Round(double(HeightPerMille) * 1000.0) + platform::Round(YOffsetPixels / double(FZoomY));
    for (TTrendLimit* limit : {FLimitUpper, FLimitLower}) {
        if (!limit->Enabled())
            continue;
        const int y = zero - platform::Round(double(limit->Value()) * limit->PixelsPerPercent / FZoomY);
        const QColor color = ToQColor(limit->Color());
        if (!limit->Filled()) {
            p.setPen(CosmeticPen(limit->Color()));
            p.drawLine(0, y, w, y);
        } else if (limit == FLimitUpper) {
            // The upper band reaches from the top down to its limit, the lower one from its limit
            // down to H. Clamping at 0 keeps a limit above the visible range from giving a
            // negative start or height.
            p.fillRect(QRect(0, 0, w, qMax(y, 0)), color);
        } else if (y < H) {
            p.fillRect(QRect(0, qMax(y, 0), w, H - qMax(y, 0)), color);
        }
    }
    if (FOptions.Contains(opGrid)) {
        p.setPen(CosmeticPen(FColorGrid, 1, Qt::DotLine));
        for (int i = 0; i <= FGridYSteps; ++i) {
            const int y = platform::Round(i * double(HeightPerMille) * 1000.0 / FGridYSteps);
            p.drawLine(0, y, w, y);
        }
        // FGridXPixel must be above zero, or this loop does not advance.
        for (int x = 0; x < w; x += FGridXPixel)
            p.drawLine(x, 0, x, H - 1);
    }
}

// Draws only columns from DrawStartX on, which is how a new record is added without redrawing the
// rest. For a full redraw DrawGrid has to run first with Clear set.
void TGaTrend::DrawCurves(int From, int To)
{
    if (!isVisible() || Records.Count() < 2 || FCurveBitmap.isNull())
        return;
    From = qMax(From, 0);
    To = qMin(To, Records.Count() - 1);
    FRecordInfo.FFirstDisplayedRec = From;
    FRecordInfo.FLastDisplayedRec = qMin(From + CurveWidth, To);
    // The last column to draw, itself included: records 100 to 340 end at column 240. Being at
    // most To - From, it keeps From + x within the list, and an empty span ends at the next test.
    const int lastX = qMin(CurveSize().width(), To - From);
    if (lastX < DrawStartX)
        return;
    const int rows = DateTimeRows();
    const int textH = TextHeight();
    int base = CurveSize().height() - 1 - (rows > 0 ? rows * textH : ChannelLabelDrawn() ? textH + 4 : 0);
    // Taken before the 4-pixel gap above the date and time rows is removed from base; DrawChannel
    // subtracts that gap itself as lift.
    const int zero = base + platform::Round(YOffsetPixels / double(FZoomY));
    if (rows > 0)
        base -= 4;

    QPainter p(&FCurveBitmap);
    const bool upperBand = FOptions.Contains(opCh7isUL);
    const bool lowerBand = FOptions.Contains(opCh8isLL);
    if (FFillChannelNo > 0 || upperBand || lowerBand) {
        if (upperBand)
            DrawChannel(p, 7, From, lastX, zero, base);
        if (lowerBand)
            DrawChannel(p, 8, From, lastX, zero, base);
        if (FFillChannelNo > 0)
            DrawChannel(p, FFillChannelNo, From, lastX, zero, base);
        // DrawGrid opens its own painter on this bitmap, and an image takes only one at a time.
        p.end();
        // DrawGrid resets DrawStartX, which would make the line curves below start over at column
        // 0.
        const int start = DrawStartX;
        DrawGrid(FCurveRect, false); // the grid lies over the fills
        DrawStartX = start;
        p.begin(&FCurveBitmap);
    }
    for (int c = 1; c <= TrendChannelCount; ++c) {
        if (c == FFillChannelNo || (c == 7 && upperBand) || (c == 8 && lowerBand))
            continue;
        DrawChannel(p, c, From, lastX, zero, base);
    }
    DrawSeparatorsAndTimes(p, From, lastX);
    // The next call begins at this column again, not one further, so that the staircase connects
    // to the height already drawn.
    DrawStartX = lastX;
}

void TGaTrend::DrawChannel(QPainter& P, int Channel, int From, int LastX, int Zero, int Base)
{
    const TChSettings* ch = FChannels[Channel - 1];
    if (!ch->Visible())
        return;
    const int lift = DateTimeRows() > 0 ? 4 : 0;
    const double scale = double(PixelsPerDigit[Channel - 1]) / FZoomY;
    const int c = Channel - 1;
    // With Zero 279, lift 4 and 0.25 pixels per digit, a raw value of 400 lands on row 279 - 4 -
    // 100 = 175.
    const auto yOf = [&](int x) { return Zero - lift - platform::Round(Records[From + x].Words[c] * scale); };
    const bool upper = Channel == 7 && FOptions.Contains(opCh7isUL);
    const bool lower = Channel == 8 && FOptions.Contains(opCh8isLL);
    const bool fill = Channel == FFillChannelNo;
    if (upper || lower || fill) {
        QVector<QLine> lines;
        lines.reserve(LastX - DrawStartX + 1);
        for (int x = DrawStartX; x <= LastX; ++x) {
            // Held at Base so that the fill of a low value does not run down into the labels.
            const int y = qMin(yOf(x), Base);
            // AddVLine leaves out its end, so one row is added here, and one subtracted for the
            // lower band, to include the curve's own row.
            if (upper)
                AddVLine(lines, x, 0, y + 1);
            else if (lower)
                AddVLine(lines, x, Base, y - 1);
            else
                AddVLine(lines, x, Zero - 4, y);
        }
        P.setPen(CosmeticPen(ch->Color()));
        P.drawLines(lines);
        return;
    }
    // A staircase: across to the next column at the previous height, then up or down.
    QPolygon steps;
    steps.reserve(2 * (LastX - DrawStartX + 1) + 1);
    // Column DrawStartX was drawn by the previous call, so its height is where the new steps join
    // on.
    int previous = yOf(DrawStartX);
    steps.append(QPoint(DrawStartX, previous));
    for (int x = DrawStartX; x <= LastX; ++x) {
        const int y = yOf(x);
        steps.append(QPoint(x, previous));
        steps.append(QPoint(x, y));
        previous = y;
    }
    P.setPen(CosmeticPen(ch->Color(), qMax(ch->PenWidth(), 1)));
    P.drawPolyline(steps);
}

void TGaTrend::DrawSeparatorsAndTimes(QPainter& P, int From, int LastX)
{
    const int h = CurveSize().height();
    const int textH = TextHeight();
    const bool date = FOptions.Contains(opDate);
    const bool time = FOptions.Contains(opTime);
    QVector<QLine> separators;
    for (int x = DrawStartX; x <= LastX; ++x)
        if (IsSeparator(Records[From + x]))
            separators.append(QLine(x, 0, x, h - 1));
    if (!separators.isEmpty()) {
        P.setPen(CosmeticPen(FColorSeparator));
        P.drawLines(separators);
    }
    if (!date && !time)
        return;
    P.setFont(FFont.ToQFont());
    P.setPen(ToQColor(FColorTime));
    P.setBrush(Qt::NoBrush);
    const QFontMetrics metrics(P.font());
    // A label centred on its grid line reaches into columns already shown: the columns it
    // touched are shown again with the new record.
    const auto label = [&](int x, int bottom, const QString& text) {
        GaTextOut(P, x, bottom, text, toBotCenter);
        const int half = metrics.horizontalAdvance(text) / 2 + 1;
        // Only the columns are of interest; the height of 1 just keeps the rectangle from being
        // empty. DrawNewRecord clears the union before each drawing.
        FLabelColumns |= QRect(x - half, 0, 2 * half + 1, 1);
    };
    // Rounds up to the next grid line: with 60-pixel cells a start at 130 gives 180. Column 0 gets
    // no label, since half of it would be cut off.
    const int firstLabel = qMax(FGridXPixel, (DrawStartX + FGridXPixel - 1) / FGridXPixel * FGridXPixel);
    for (int x = firstLabel; x <= LastX; x += FGridXPixel) {
        const TDateTime t = Records[From + x].Time;
        if (date)
            label(x, h, DateToStr(t));
        // The date takes the bottom row; the time moves up one row when both are shown.
        if (time)
            label(x, date ? h - textH : h,
                  FTimeFormat.isEmpty() ? TimeToStr(t) : FormatDateTime(FTimeFormat, t));
    }
}

// Adds what was recorded since the last drawing and shows just the columns touched. When the view
// has to jump, the bitmap is rebuilt from column 0.
void TGaTrend::DrawNewRecord()
{
    const int count = Records.Count();
    const int width = CurveSize().width();
    bool moved = false;
    if (FFlow && width + FFirstDisplayedIndex < count - 1) {
        // Jump by whole grid cells until the newest record is on screen.
        const int behind = count - 1 - width - FFirstDisplayedIndex;
        // Whole cells keep the vertical grid lines on the same records. With 600 columns, 602
        // records and a view starting at 0, one record is behind and the view jumps by 60.
        FFirstDisplayedIndex += (behind + FGridXPixel - 1) / FGridXPixel * FGridXPixel;
        moved = true;
        DrawStartX = 0;
    }
    // The newest record is already drawn, or there is only one record or none.
    if (FFirstDisplayedIndex + DrawStartX >= count - 1)
        return;
    if (moved)
        DrawGrid(FCurveRect, true);
    // Kept because DrawCurves moves DrawStartX on to the last column it drew.
    const int from = DrawStartX;
    FLabelColumns = QRect();
    DrawCurves(FFirstDisplayedIndex, count - 1);
    if (isVisible())
        ShowCurveBitmap(FLabelColumns.isEmpty() ? from : qMin(from, FLabelColumns.left()),
                        FLabelColumns.isEmpty() ? DrawStartX + 1
                                                : qMax(DrawStartX + 1, FLabelColumns.right() + 1));
}

void TGaTrend::PaintRecords(int From, int To)
{
    if (!isVisible())
        return;
    To = qMin(To, Records.Count() - 1);
    FFirstDisplayedIndex = qMax(From, 0);
    DrawGrid(FCurveRect, true);
    DrawCurves(FFirstDisplayedIndex, To);
    ShowCurveBitmap(0, CurveSize().width());
}

void TGaTrend::MoveX(int n)
{
    if (!isVisible())
        return;
    // Following stops first, otherwise the next record could make DrawNewRecord jump back to the
    // newest ones.
    SetFlow(false);
    FFirstDisplayedIndex += n;
    // Past the end the view returns to one grid cell before the newest record: 500 records and
    // 60-pixel cells give 439. A short list makes this negative, so the test against 0 has to come
    // after it.
    if (FFirstDisplayedIndex > Records.Count())
        FFirstDisplayedIndex = Records.Count() - 1 - FGridXPixel;
    if (FFirstDisplayedIndex < 0)
        FFirstDisplayedIndex = 0;
    DrawGrid(FCurveRect, true);
    DrawCurves(FFirstDisplayedIndex, Records.Count() - 1);
    ShowCurveBitmap(0, CurveSize().width());
}

void TGaTrend::ShowCurveBitmap(int X0, int X1)
{
    if (FCurveBitmap.isNull())
        return;
    X0 = qMax(X0, 0);
    X1 = qMin(X1, CurveSize().width());
    if (X1 <= X0)
        return;
    const QRect strip(X0, 0, X1 - X0, CurveSize().height());
    // An invalid frame is left alone, as the coming paint event rebuilds it whole from Paint.
    if (FrameValid && !FFrame.isNull()) {
        QPainter p(&FFrame);
        p.drawImage(FCurveRect.topLeft() + strip.topLeft(), FCurveBitmap, DeviceRect(FCurveBitmap, strip));
    }
    // This only schedules a paint event for the strip; the cursor line is added there, on top of
    // the frame.
    update(strip.translated(FCurveRect.topLeft()));
}

void TGaTrend::paintEvent(QPaintEvent* event)
{
    // A window moved to a screen of another resolution is painted afresh at that resolution.
    if (!FrameValid || (!FFrame.isNull() && FFrame.devicePixelRatio() != WidgetRatio(this)))
        Paint();
    QPainter p(this);
    // During an update the frame may be missing or out of date, so the plain window colour is
    // shown instead.
    if (FFrame.isNull() || UpdateCount() > 0) {
        p.fillRect(event->rect(), palette().window());
        return;
    }
    p.drawImage(event->rect().topLeft(), FFrame, DeviceRect(FFrame, event->rect()));
    // The line goes onto the widget and not into FFrame, so copying the column from the frame
    // again is enough to remove it.
    if (FCursorShown)
        DrawCursorOverlay(p);
}
