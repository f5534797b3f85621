/*
 * Turns digits and numbers into bit masks, one bit per bar plus 0x80 for the point, and paints the
 * masks as polygons. DrawSegments does the painting for both controls and takes the bar shapes
 * from SegmentPolygon. The single digit keeps its mask as state that its setters replace, while
 * the group stores the number and derives the text, then the cells, afresh at each paint. Setters
 * that change something ask for a repaint, and a new mask or number also raises OnChange.
 */
#include "components/ui/Uidigit.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

using namespace platform;

// Indexed by the digit itself; bit i lights the bar that SegmentPolygon returns for Index i. The
// entries leave 0x80 clear because Value2Bin adds the point.
const quint8 DigitPatterns[10] = {0x7D, 0x50, 0x37, 0x57, 0x5A, 0x4F, 0x6F, 0x51, 0x7F, 0x5F};

// The middle bar alone: how a group shows the minus of a negative value.
constexpr quint8 MinusPattern = 0x02;

// A value outside 0..9 lights no bars but can still carry the point: Value2Bin(12, true) gives
// 0x80.
quint8 Value2Bin(int Value, bool ShowPoint)
{
    const quint8 bits = Value >= 0 && Value <= 9 ? DigitPatterns[Value] : 0;
    return ShowPoint ? quint8(bits | 0x80) : bits;
}

QPolygon SegmentPolygon(int Index, int Left, int Width, int Height)
{
    // The right sixth of the cell is kept for the point. With Width 50, Height 60 and Left 0, W is
    // 42, H is 59 and the half thickness t is 3, so the top bar runs from x 5 to 37 and y 0 to 6.
    const int W = Width - Width / 6, H = Height - 1;
    const int t = std::min(W / 12, H / 12), g = 2;
    if (Index < 3) {
        const int y0 = Index == 0 ? 0 : Index == 1 ? H / 2 - t : H - 2 * t;
        return QPolygon({QPoint(Left + t + g, y0 + t), QPoint(Left + 2 * t + g, y0),
                         QPoint(Left + W - 2 * t - g, y0), QPoint(Left + W - t - g, y0 + t),
                         QPoint(Left + W - 2 * t - g, y0 + 2 * t), QPoint(Left + 2 * t + g, y0 + 2 * t)});
    }
    const int k = Index - 3; // upper left, upper right, lower left, lower right
    const int x0 = Left + ((k % 2) ? W - 2 * t : 0);
    // With H 59 and t 3 the lower pair starts from 26, the top of the middle bar. The upper bars
    // then end at y 27 and the lower ones begin at 31, so g leaves a gap on either side of the
    // middle bar's centre line at 29.
    const int y0 = k < 2 ? 0 : H / 2 - t;
    return QPolygon({QPoint(x0, y0 + 2 * t + g), QPoint(x0 + t, y0 + t + g), QPoint(x0 + 2 * t, y0 + 2 * t + g),
                     QPoint(x0 + 2 * t, y0 + H / 2 - t - g), QPoint(x0 + t, y0 + H / 2 - g),
                     QPoint(x0, y0 + H / 2 - t - g)});
}

void DrawSegments(QPainter& Canvas, const TRect& Rect, const TUiPalette& Palette, bool ShowPoint,
                  bool ActiveOnly, quint8 Bits, TColor OutlineColor)
{
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setPen(ToQColor(OutlineColor));
    const int width = Rect.Width(), height = Rect.Height();
    for (int i = 0; i < 7; ++i) {
        const bool lit = Bits & (1 << i);
        if (ActiveOnly && !lit)
            continue;
        Canvas.setBrush(ToQColor(Palette.GetColors(lit ? 1 : 0)));
        Canvas.drawPolygon(SegmentPolygon(i, Rect.Left, width, height));
    }
    // Bit 0x80 counts only when ShowPoint is set. An unlit point is then still drawn, in the unlit
    // colour, unless ActiveOnly is on.
    if (ShowPoint) {
        const bool lit = Bits & 0x80;
        if (!(ActiveOnly && !lit)) {
            // These must stay the same sums as in SegmentPolygon, so that the point stands level
            // with the bottom bar: x 42 to 48 and y 53 to 59 in a 50 by 60 cell.
            const int W = width - width / 6, H = height - 1;
            const int t = std::min(W / 12, H / 12);
            Canvas.setBrush(ToQColor(Palette.GetColors(lit ? 1 : 0)));
            GdiRectangle(Canvas, {Rect.Left + W, H - 2 * t, Rect.Left + W + 2 * t, H});
        }
    }
    Canvas.restore();
}

// ---- TUiDigit ----

TUiDigit::TUiDigit(QWidget* AOwner) : TUiGraphicImageControl(AOwner), FPalette(std::make_unique<TUiPalette>())
{
    SetControlStyle((ControlStyle() & ~csSetCaption) | csOpaque);
    TUiControl::SetColor(clBlack);
    // Colours are read from the palette while painting, so a change it reports needs only a
    // repaint.
    FPalette->OnChange = [this](QObject*) { UpdateControlCanvas(); };
    TUiControl::SetBounds(x(), y(), 50, 60);
}

// The other setters that alter the mask go through here, which keeps FBinaryValue and FSegments
// equal. FValue is left alone, so after a direct call Value() still returns the last digit set.
void TUiDigit::SetBinaryValue(quint8 Value)
{
    if (Value == FBinaryValue)
        return;
    FBinaryValue = Value;
    FSegments = Value;
    UpdateControlCanvas();
    Change();
}

void TUiDigit::SetSegments(TUiDigitSegments Value)
{
    if (Value == FSegments)
        return;
    FSegments = Value;
    // FBinaryValue still holds the old mask here, so the equality test in SetBinaryValue lets the
    // repaint and OnChange through.
    SetBinaryValue(Value);
}

void TUiDigit::SetShowDecimal(bool Value)
{
    if (Value == FShowDecimal)
        return;
    FShowDecimal = Value;
    SetBinaryValue(Value2Bin(FValue, FShowDecimal));
    // Paint reads FShowDecimal as well as the mask, so a repaint is needed even when
    // SetBinaryValue found the mask unchanged and returned early.
    UpdateControlCanvas();
}

void TUiDigit::SetActiveOnly(bool Value)
{
    if (Value == FActiveOnly)
        return;
    FActiveOnly = Value;
    UpdateControlCanvas();
}

void TUiDigit::SetOutlineColor(TColor Value)
{
    if (Value == FOutlineColor)
        return;
    FOutlineColor = Value;
    UpdateControlCanvas();
}

void TUiDigit::SetValue(int Value)
{
    if (Value < 0 || Value > 9)
        return;
    SetBinaryValue(Value2Bin(Value, FShowDecimal));
    FValue = Value;
}

void TUiDigit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TUiDigit::Paint()
{
    ClearBitmapCanvas();
    DrawSegments(GetBitmapCanvas(), ClientRect(), *FPalette, FShowDecimal, FActiveOnly, FBinaryValue, FOutlineColor);
    TUiGraphicImageControl::Paint();
}

// ---- TUiDigitGroup ----

TUiDigitGroup::TUiDigitGroup(QWidget* AOwner) : TUiGraphicImageControl(AOwner), FPalette(std::make_unique<TUiPalette>())
{
    SetControlStyle((ControlStyle() & ~csSetCaption) | csOpaque);
    TUiControl::SetColor(clBlack);
    FPalette->OnChange = [this](QObject*) { UpdateControlCanvas(); };
    TUiControl::SetBounds(x(), y(), 120, 35);
}

void TUiDigitGroup::SetValue(double Value)
{
    if (Value == FValue)
        return;
    FValue = Value;
    UpdateControlCanvas();
    Change();
}

void TUiDigitGroup::SetDigits(int Value)
{
    // The width is divided by the count.
    if (Value < 1 || Value == FDigits)
        return;
    FDigits = Value;
    UpdateControlCanvas();
}

void TUiDigitGroup::SetDecimals(int Value)
{
    if (Value < 0 || Value == FDecimals)
        return;
    FDecimals = Value;
    UpdateControlCanvas();
}

void TUiDigitGroup::SetLeadingZero(bool Value)
{
    if (Value == FLeadingZero)
        return;
    FLeadingZero = Value;
    UpdateControlCanvas();
}

void TUiDigitGroup::SetActiveOnly(bool Value)
{
    if (Value == FActiveOnly)
        return;
    FActiveOnly = Value;
    UpdateControlCanvas();
}

void TUiDigitGroup::SetOutlineColor(TColor Value)
{
    if (Value == FOutlineColor)
        return;
    FOutlineColor = Value;
    UpdateControlCanvas();
}

void TUiDigitGroup::Change()
{
    if (OnChange)
        OnChange(this);
}

QString TUiDigitGroup::DisplayText() const
{
    // The inner call builds the format string: with FDecimals 3 it yields "%.3f".
    QString text = Format(Format("%%.%df", {FDecimals}), {FValue});
    // One character more than the cells, for the separator, which takes no cell. With 4 digits, 1
    // decimal and leading zeros, 2.5 is padded from "2.5" to "002.5".
    const int width = FDigits + 1;
    if (text.size() < width)
        text = QString(width - text.size(), FLeadingZero ? u'0' : u' ') + text;
    return text;
}

QList<TUiDigitGroup::Cell> TUiDigitGroup::Cells() const
{
    const QChar sep = DefaultFormatSettings().DecimalSeparator;
    const QString text = DisplayText();
    QList<Cell> cells;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == sep)
            continue;
        // The separator is folded into the digit before it: "002.5" gives four cells, the third
        // being a 2 with its point lit.
        const bool point = i + 1 < text.size() && text[i + 1] == sep;
        if (ch.isDigit())
            cells.append({Value2Bin(ch.digitValue(), point), point});
        else if (ch == u'-')
            cells.append({MinusPattern, false});
        else
            cells.append({0, false});
    }
    return cells;
}

void TUiDigitGroup::Paint()
{
    ClearBitmapCanvas();
    // SetDigits refuses counts below 1, which keeps this division valid.
    const int cellWidth = Width() / FDigits;
    TRect r{0, 0, cellWidth, Height()};
    for (const Cell& cell : Cells()) {
        // Cells past the right edge are not drawn (a long text runs out of the control).
        if (r.Left >= Width())
            break;
        // A blank cell is skipped whole, so padding spaces show no unlit bars even when ActiveOnly
        // is off.
        if (cell.Bits != 0)
            DrawSegments(GetBitmapCanvas(), r, *FPalette, cell.Point, FActiveOnly, cell.Bits, FOutlineColor);
        r.Offset(cellWidth, 0);
    }
    TUiGraphicImageControl::Paint();
}
