/*
 * Animates a caption by sliding a strip with cut-out letters over a fixed background whose colours
 * fill the letters. Edge, font and caption changes go through InvalidateBitmaps, which rebuilds
 * both images and asks for a repaint; while loading it does nothing, and Loaded catches up. The
 * timer calls TimerEvent, which changes only FTextPos, and Paint lays the two images over each
 * other at that offset.
 */
#include "components/ui/Uiscrolltext.h"

#include "components/ui/Uisysutils.h"
#include "components/ui/Uithreads.h"
#include "platform/Drawing.h"

#include <QPainter>
#include <cmath>

using namespace platform;

namespace {

// a * b / c rounded to nearest, halves away from zero.
int MulDiv(int a, int b, int c)
{
    // The product is formed in long double because a * b could overflow int. c must not be zero;
    // CalcColorIndex returns early when Count is 1.
    const long double v = static_cast<long double>(a) * b / c;
    return int(std::llround(v));
}

} // namespace

TColor CalcColorIndex(TColor Start, TColor End, int Index, int Count)
{
    if (Count < 1)
        Count = 1;
    Index = std::clamp(Index, 1, Count);
    const TColor s = ColorToRGB(Start), e = ColorToRGB(End);
    if (Count == 1)
        return s; // a single line: the background colour
    // For a channel going from 0 to 255 in 15 steps, Index 8 gives 7 * 255 / 14 = 127.5, stored as
    // 128.
    const auto channel = [&](int a, int b) { return (a + MulDiv(Index - 1, b - a, Count - 1)) & 0xFF; };
    return RGB(channel(GetRValue(s), GetRValue(e)), channel(GetGValue(s), GetGValue(e)),
               channel(GetBValue(s), GetBValue(e)));
}

TUiScrollText::TUiScrollText(QWidget* AOwner)
    : TUiGraphicImageControl(AOwner), FTimer(std::make_unique<TUiTimer>())
{
    SetControlStyle(ControlStyle() | csOpaque);
    resize(70, 18);
    // This is width() minus the strip width for an empty caption: 70 - 2 * 70.
    FTextPos = -70;
    FTimer->SetInterval(50);
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this](QObject*) { TimerEvent(); });
}

TUiScrollText::~TUiScrollText()
{
    // FTimer is declared before the images and would outlive them by default; it is dropped first
    // because its callback uses this object.
    FTimer.reset();
}

unsigned TUiScrollText::Interval() const { return FTimer->Interval(); }
void TUiScrollText::SetInterval(unsigned Value) { FTimer->SetInterval(Value); }
bool TUiScrollText::Threaded() const { return FTimer->TimerType() == ttThread; }
void TUiScrollText::SetThreaded(bool Value) { FTimer->SetTimerType(Value ? ttThread : ttSystem); }

void TUiScrollText::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    // Stopping leaves FTextPos alone, so a restart goes on from the same place.
    FTimer->SetEnabled(Value);
}

void TUiScrollText::SetEdgeWidth(int Value)
{
    if (FEdgeWidth == Value)
        return;
    FEdgeWidth = Value;
    InvalidateBitmaps();
}

void TUiScrollText::SetEdgeStyle(TEdgeStyle Value)
{
    if (FEdgeStyle == Value)
        return;
    FEdgeStyle = Value;
    InvalidateBitmaps();
}

void TUiScrollText::SetScrollDirection(TScrollDirection Value)
{
    if (FScrollDirection == Value)
        return;
    FScrollDirection = Value;
    if (FTextBitmap.isNull())
        BuildBitmaps();
    FTextPos = Value == sdLeftToRight ? width() - FTextBitmap.width() : 0;
    InvalidateBitmaps();
}

TColor TUiScrollText::KeyColor() const
{
    return Font().Color() == clGreen || Color() == clGreen ? clRed : clGreen;
}

void TUiScrollText::BuildBitmaps()
{
    const QFont font = [&] {
        QFont f = Font().ToQFont();
        // Cut-out letters need whole pixels: a blended edge would be neither key nor background.
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    }();
    const QSize text = Caption().isEmpty() ? QSize(0, QFontMetrics(font).height()) : GetTextSize(font, Caption());
    const int w = std::max(1, width()), h = std::max(1, height());
    // For a width of 70 and a 100-pixel caption the strip is 240 wide, with the caption at 70 to
    // 169. At offset 0 the caption lies just past the right edge, at -170 just past the left.
    FTextBitmap = QImage(text.width() + 2 * width(), h, QImage::Format_RGB32);
    FTextBitmap.fill(ToQColor(Color()));
    const TColor key = KeyColor();
    if (!Caption().isEmpty()) {
        QPainter p(&FTextBitmap);
        p.setFont(font);
        p.setPen(ToQColor(key));
        const int x = FTextBitmap.width() / 2 - text.width() / 2;
        const int y = FTextBitmap.height() / 2 - text.height() / 2;
        p.drawText(QRect(x, y, text.width(), text.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Caption());
    }
    FTextShown = WithTransparentColor(FTextBitmap, key);

    FBackBitmap = QImage(w, h, QImage::Format_RGB32);
    FBackBitmap.fill(ToQColor(Font().Color()));
    for (int i = 0; i < FEdgeWidth; ++i) {
        const QRgb line = ToQRgb(CalcColorIndex(Color(), Font().Color(), i + 1, FEdgeWidth)) | 0xFF000000u;
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(FBackBitmap.scanLine(y));
            if ((FEdgeStyle == esLeft || FEdgeStyle == esBoth) && i < w)
                row[i] = line;
            if ((FEdgeStyle == esRight || FEdgeStyle == esBoth) && w - i - 1 >= 0)
                row[w - i - 1] = line;
        }
    }
    FBuiltColor = Color();
}

void TUiScrollText::InvalidateBitmaps()
{
    if (Loading())
        return;
    BuildBitmaps();
    UpdateControlCanvas();
}

void TUiScrollText::Loaded()
{
    TUiGraphicImageControl::Loaded();
    InvalidateBitmaps();
}

void TUiScrollText::CMFontChanged()
{
    TUiGraphicImageControl::CMFontChanged();
    InvalidateBitmaps();
}

void TUiScrollText::CMTextChanged()
{
    TUiGraphicImageControl::CMTextChanged();
    InvalidateBitmaps();
}

void TUiScrollText::resizeEvent(QResizeEvent* event)
{
    TUiGraphicImageControl::resizeEvent(event);
    // With no strip yet there is nothing to refresh; Paint builds the first one.
    if (!FTextBitmap.isNull() && !Loading())
        BuildBitmaps();
}

void TUiScrollText::TimerEvent()
{
    if (isEnabled()) {
        const int s = FTextBitmap.width();
        if (FScrollDirection == sdRightToLeft) {
            FTextPos -= PixelStep;
            // With a 240-pixel strip and a width of 70, the jump from -170 to 0 swaps one blank
            // view for another, so it is not seen. The <= also catches a PixelStep that
            // overshoots.
            if (FTextPos <= width() - s)
                FTextPos = 0;
        } else {
            FTextPos += PixelStep;
            if (FTextPos >= 0)
                FTextPos = width() - s;
        }
    }
    UpdateControlCanvas();
}

void TUiScrollText::Paint()
{
    // The background colour has no change hook of its own: the strips follow it here.
    if (FTextBitmap.isNull() || FBuiltColor != Color() || FBackBitmap.size() != size())
        BuildBitmaps();
    ClearBitmapCanvas();
    QPainter& c = GetBitmapCanvas();
    c.drawImage(QPoint(0, 0), FBackBitmap);
    c.drawImage(QPoint(FTextPos, 0), FTextShown);
    TUiGraphicImageControl::Paint();
}
