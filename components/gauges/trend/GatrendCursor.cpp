// Cursor line, vertical zoom and offset of the trend recorder.
#include "components/gauges/trend/Gatrend.h"

#include "platform/NumberFormat.h"

#include <QPainter>

using namespace platform;

namespace {

// The class library's pen modes as raster operations of the painter.
void ApplyPenMode(QPainter& p, TPenMode mode, QColor& color)
{
    using M = QPainter::CompositionMode;
    // SourceOver stays in force for pmCopy and for pmBlack and pmWhite, which only swap the
    // colour.
    M m = M::CompositionMode_SourceOver;
    switch (mode) {
    case pmBlack: color = Qt::black; break;
    case pmWhite: color = Qt::white; break;
    case pmNop: m = M::CompositionMode_Destination; break;
    case pmNot: m = M::RasterOp_NotDestination; break;
    case pmCopy: break;
    case pmNotCopy: m = M::RasterOp_NotSource; break;
    case pmMergePenNot: m = M::RasterOp_SourceOrNotDestination; break;
    case pmMaskPenNot: m = M::RasterOp_SourceAndNotDestination; break;
    case pmMergeNotPen: m = M::RasterOp_NotSourceOrDestination; break;
    case pmMaskNotPen: m = M::RasterOp_NotSourceAndDestination; break;
    case pmMerge: m = M::RasterOp_SourceOrDestination; break;
    case pmNotMerge: m = M::RasterOp_NotSourceAndNotDestination; break;
    case pmMask: m = M::RasterOp_SourceAndDestination; break;
    case pmNotMask: m = M::RasterOp_NotSourceOrNotDestination; break;
    case pmXor: m = M::RasterOp_SourceXorDestination; break;
    case pmNotXor: m = M::RasterOp_NotSourceXorDestination; break;
    }
    p.setCompositionMode(m);
}

} // namespace

// The cursor responds while opCursorOnRec is set or the flow has stopped, and not while GetData is
// running. It stores the position and the record's values, then leaves the drawing to the next
// paint event.
void TGaTrend::SetCursorLine(int X, int Y)
{
    if (!(FOptions.Contains(opCursorOnRec) || !FlowActive) || !FCursorLine || InGetData)
        return;
    const int rx = X - FCurveRect.left();
    // Only a change of column counts, so a purely vertical move neither repaints nor raises
    // OnNewCursorPos.
    if (rx == CursorX)
        return;
    // One column is one record: with record 100 displayed first, column 20 stands for record 120.
    CursorRecord = rx + FFirstDisplayedIndex;
    CursorX = rx;
    const bool inside = FCurveRect.contains(X, Y);
    if (inside && CursorRecord >= 0 && CursorRecord <= Records.Count() - 1) {
        FCursorShown = true;
        DrawCursorLine(false);
        const TTrendRecord& r = Records[CursorRecord];
        FValueAtCursor.SetDataValid(!IsSeparator(r));
        FValueAtCursor.SetRecordNo(CursorRecord);
        FValueAtCursor.SetTime(r.Time);
        for (int c = 1; c <= TrendChannelCount; ++c)
            FValueAtCursor.SetValueCh(c, FChannels[c - 1]->AbsDigitToValue(r.Words[c - 1]));
        // Inside the area but beyond the records, each new column reports invalid data. Outside it
        // the event comes once, when a shown line disappears.
        if (OnNewCursorPos)
            OnNewCursorPos(this);
    } else if (inside || FCursorShown) {
        // Remembered before the flag is cleared, because the paint event that restores the column
        // must already find the cursor hidden. CursorX holds the new position by now, so the old
        // line is found through PreviousCursorX.
        const bool erase = FCursorShown;
        FCursorShown = false;
        FValueAtCursor.SetDataValid(false);
        if (OnNewCursorPos)
            OnNewCursorPos(this);
        // A line left over from the previous position is erased in either case.
        if (erase)
            ShowCurveBitmap(PreviousCursorX, PreviousCursorX + 1);
    }
}

// Draws no line itself: it refreshes the columns from the old position to the new one, and the
// paint event lays the line over them. Going from column 10 to 14 refreshes 10 to 14, with x1 = 15
// as the excluded end.
void TGaTrend::DrawCursorLine(bool Whole)
{
    const int x0 = Whole ? 0 : qMin(PreviousCursorX, CursorX);
    const int x1 = Whole ? CurveSize().width() : qMax(PreviousCursorX, CursorX) + 1;
    PreviousCursorX = CursorX;
    ShowCurveBitmap(x0, x1);
}

void TGaTrend::DrawCursorOverlay(QPainter& P)
{
    if (FCurveBitmap.isNull() || CursorX < 0 || CursorX >= CurveSize().width())
        return;
    const int textH = TextHeight();
    const int rows = DateTimeRows();
    // The line stops above the date and time rows: with a text height of 14, two rows spare 30
    // points and one row 16.
    const int spared = rows == 2 ? 2 * textH + 2 : rows == 1 ? textH + 2 : 0;
    const int lineH = CurveSize().height() - spared;
    if (lineH <= 0)
        return;
    // The line is drawn on a copy of its column, so it never enters the curve bitmap.
    QImage strip = FCurveBitmap.copy(platform::DeviceRect(FCurveBitmap, QRect(CursorX, 0, 1, lineH)));
    {
        QPainter s(&strip);
        QColor color = ToQColor(FColorCursorLine);
        // Must come before the pen is made, since pmBlack and pmWhite replace the colour.
        ApplyPenMode(s, FCursorLinePenMode, color);
        s.setPen(QPen(color, 1));
        s.drawLine(0, 0, 0, lineH - 1);
    }
    P.drawImage(FCurveRect.left() + CursorX, FCurveRect.top(), strip);
}

// Accepts 0.1 to 10 and ignores other numbers, whereas SetZoomY takes whatever is above zero. It
// repaints even when the zoom stays the same.
void TGaTrend::ZoomY(float z)
{
    if (z < 0.1f || z > 10.0f)
        return;
    FZoomY = z;
    Repaint();
}

void TGaTrend::SetZoomY(float Value)
{
    if (Value == FZoomY || Value <= 0.0f)
        return;
    FZoomY = Value;
    Repaint();
}

void TGaTrend::SetZoomH(float Value)
{
    if (Value == FZoomH || Value <= 0.0f)
        return;
    FZoomH = Value;
    Repaint();
}

// FZoomY is the visible share of the range, so zooming in lowers it: from 1.0 to 0.9 the area
// shows 90 percent and the curves grow taller. At the limit nothing is repainted.
void TGaTrend::ZoomYIn()
{
    const float z = qBound(0.1f, FZoomY - 0.1f, 10.0f);
    if (z != FZoomY) {
        FZoomY = z;
        Repaint();
    }
}

void TGaTrend::ZoomYOut()
{
    const float z = qBound(0.1f, FZoomY + 0.1f, 10.0f);
    if (z != FZoomY) {
        FZoomY = z;
        Repaint();
    }
}

// n is a percentage of the visible span, while FYOffset counts percent of the full range: at zoom
// 0.5 a move of 10 adds 5. A product that rounds to 0 leaves the offset as it was.
void TGaTrend::MoveY(int n)
{
    FYOffset += int(Round(n * double(FZoomY)));
    Repaint();
}

void TGaTrend::SetYOffset(int Value)
{
    if (Value == FYOffset)
        return;
    FYOffset = Value;
    Repaint();
}

// Sets both fields directly so that one repaint covers the two changes.
void TGaTrend::SetYDefault()
{
    FYOffset = 0;
    FZoomY = 1.0f;
    Repaint();
}
