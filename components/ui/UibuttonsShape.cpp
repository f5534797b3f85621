// The shaped button and its mask routines. The raster operations of the bevel are done as
// explicit pixel operations on 32-bit images whose pixels are opaque black or opaque white (the
// masks) or colours (the pictures): SRCAND and SRCPAINT are bitwise AND and OR of the pixels,
// 0xDD0228 is "source OR NOT destination" and 0x30032A "brush AND NOT source".
#include "components/ui/Uibuttons.h"

#include "components/ui/Uisysutils.h"
#include "platform/TextDraw.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <vector>

using namespace platform;

namespace {

constexpr QRgb Opaque = 0xFF000000u;
constexpr QRgb Black = 0xFF000000u;
constexpr QRgb White = 0xFFFFFFFFu;

// The rings' offsets by ring and side (side 0 bottom-right, 1 top-left), each ended by (0, 0).
constexpr std::array<std::array<std::array<TUiBevelOffset, 13>, 2>, 2> BevelOffsets = {{
    {{
        {{{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {0, 0}}},
        {{{-1, 0}, {-1, -1}, {0, -1}, {0, 0}}},
    }},
    {{
        {{{2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {-1, 2}, {-2, 2}, {0, 0}}},
        {{{-2, 1}, {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {0, 0}}},
    }},
}};

QImage Rgb32(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

// SRCAND of Source moved by (dx, dy) into Dest (same size); what moves in from outside is white,
// so it changes nothing.
void AndMoved(QImage& dest, const QImage& source, int dx, int dy)
{
    const int w = dest.width(), h = dest.height();
    for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y) {
        auto* d = reinterpret_cast<QRgb*>(dest.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(source.constScanLine(y - dy));
        for (int x = std::max(0, dx); x < std::min(w, w + dx); ++x)
            d[x] &= s[x - dx];
    }
}

// Ring colour of a side: light where the light falls (top-left raised, bottom-right pressed).
TColor BevelColor(bool down, bool topLeft)
{
    return ColorToRGB(down != topLeft ? clBtnHighlight : clBtnShadow);
}

} // namespace

QImage CreateMaskBitmap(const QImage& Source, TColor Color)
{
    if (Source.isNull())
        return QImage();
    const QImage src = Rgb32(Source);
    const QRgb key = ToQRgb(ColorToRGB(Color)) & 0xFFFFFF;
    QImage mask(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
            m[x] = (s[x] & 0xFFFFFF) == key ? White : Black;
    }
    return mask;
}

QImage CreateBevelMask(const QImage& Shape, const QImage& Current, const TUiBevelOffset* Offsets,
                       TColor TransparentColor, int LastIndex)
{
    const QImage a = CreateMaskBitmap(Shape, TransparentColor);
    const QImage c = CreateMaskBitmap(Current, TransparentColor);
    if (a.isNull() || c.isNull() || a.size() != c.size())
        return QImage();
    QImage u = c;
    for (int i = 0; i <= LastIndex && (Offsets[i].dx != 0 || Offsets[i].dy != 0); ++i)
        AndMoved(u, a, Offsets[i].dx, Offsets[i].dy);
    QImage result = c;
    for (int y = 0; y < result.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(u.constScanLine(y));
        for (int x = 0; x < result.width(); ++x)
            d[x] = (s[x] | ~d[x]) | Opaque; // 0xDD0228
    }
    return result;
}

void PaintBevelRing(QImage& Dest, const QImage& Mask, TColor Color)
{
    if (Dest.isNull() || Mask.size() != Dest.size())
        return;
    Dest = Rgb32(Dest);
    const QRgb brush = ToQRgb(ColorToRGB(Color)) | Opaque;
    for (int y = 0; y < Dest.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(Dest.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(Mask.constScanLine(y));
        for (int x = 0; x < Dest.width(); ++x) {
            const QRgb work = (brush & ~m[x]) | Opaque; // 0x30032A into a work picture
            d[x] = ((d[x] & m[x]) | work) | Opaque;     // SRCAND, then SRCPAINT of the work
        }
    }
}

const TUiBevelOffset* BevelRingOffsets(int Ring, int Side)
{
    return BevelOffsets[size_t(Ring)][size_t(Side)].data();
}

// ---- TUiShapeBtn ----

TUiShapeBtn::TUiShapeBtn(QWidget* AOwner) : TUiGraphicImageControl(AOwner)
{
    SetControlStyle((ControlStyle() | csCaptureMouse | csOpaque) & ~csDoubleClicks);
    resize(50, 50);
    SetColor(clBtnFace);
    SetTransparent(false);
}

void TUiShapeBtn::SetBitmap(const QImage& Value)
{
    FBitmap = Value.isNull() ? QImage() : Rgb32(Value);
    BitmapChanged();
}

void TUiShapeBtn::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (!FBitmap.isNull() && !Loading()) {
        AWidth = FBitmap.width();
        AHeight = FBitmap.height();
    }
    TUiGraphicImageControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TUiShapeBtn::Loaded()
{
    TUiGraphicImageControl::Loaded();
    BitmapChanged();
}

void TUiShapeBtn::BitmapChanged()
{
    if (FPainting)
        return;
    SetBounds(x(), y(), width(), height());
    if (Loading())
        return;
    if (!FBitmap.isNull()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Create3DBitmap(FBitmap, false, FBitmapUp);
        Create3DBitmap(FBitmap, true, FBitmapDown);
        CreateMaskBitmap();
        QApplication::restoreOverrideCursor();
        ++FRenderCount;
    } else {
        FBitmapUp = FBitmapDown = FMaskBitmap = QImage();
    }
    FUpShown = FDownShown = QImage();
    UpdateControlCanvas();
}

namespace {

// Inside (1) where a pixel is not the transparent colour: the black of a monochrome mask.
void InsideOf(const QImage& image, QRgb key, std::vector<quint8>& inside)
{
    const int w = image.width();
    inside.resize(size_t(w) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        quint8* out = inside.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = (line[x] & 0xFFFFFF) != key;
    }
}

} // namespace

// The same pictures as CreateBevelMask and the three copies per ring and side give, computed on
// byte masks: a 512 x 512 shape renders in a few milliseconds instead of spending its time on
// full-size 32-bit mask images. The shape's mask is made once, the snapshot's once per ring.
void TUiShapeBtn::Create3DBitmap(const QImage& Shape, bool Down, QImage& Dest) const
{
    if (Shape.isNull())
        return;
    Dest = Rgb32(Shape).copy();
    const int w = Dest.width(), h = Dest.height();
    const QRgb key = ToQRgb(ColorToRGB(BitmapTransparentColor(FBitmap.isNull() ? Shape : FBitmap))) & 0xFFFFFF;
    std::vector<quint8> shape, snapshot, ring(size_t(w) * size_t(h));
    InsideOf(Dest, key, shape);
    for (int r = 0; r < 2; ++r) {
        InsideOf(Dest, key, snapshot);
        for (int side = 0; side < 2; ++side) {
            if (r == 1 && side == 0 && Down)
                continue;
            std::fill(ring.begin(), ring.end(), quint8(0));
            for (const TUiBevelOffset& o : BevelOffsets[size_t(r)][size_t(side)]) {
                if (o.dx == 0 && o.dy == 0)
                    break;
                for (int y = std::max(0, o.dy); y < std::min(h, h + o.dy); ++y) {
                    quint8* out = ring.data() + size_t(y) * size_t(w);
                    const quint8* in = shape.data() + size_t(y - o.dy) * size_t(w);
                    for (int x = std::max(0, o.dx); x < std::min(w, w + o.dx); ++x)
                        out[x] |= in[x - o.dx];
                }
            }
            const QRgb colour = ToQRgb(r == 0 ? BevelColor(Down, side == 1) : clBlack) | Opaque;
            for (int y = 0; y < h; ++y) {
                auto* d = reinterpret_cast<QRgb*>(Dest.scanLine(y));
                const size_t row = size_t(y) * size_t(w);
                for (int x = 0; x < w; ++x)
                    if (ring[row + size_t(x)] && !snapshot[row + size_t(x)])
                        d[x] = colour;
            }
        }
    }
}

void TUiShapeBtn::CreateMaskBitmap()
{
    FMaskBitmap = ::CreateMaskBitmap(FBitmap, BitmapTransparentColor(FBitmap));
}

bool TUiShapeBtn::PtInMask(int X, int Y) const
{
    if (FMaskBitmap.isNull())
        return true;
    if (X < 0 || Y < 0 || X >= FMaskBitmap.width() || Y >= FMaskBitmap.height())
        return false;
    return (FMaskBitmap.pixel(X, Y) & 0xFFFFFF) == 0;
}

void TUiShapeBtn::Paint()
{
    FPainting = true;
    ClearBitmapCanvas();
    QPainter& c = GetBitmapCanvas();
    const QImage& image = FShowDown ? FBitmapDown : FBitmapUp;
    if (!image.isNull()) {
        QImage& shown = FShowDown ? FDownShown : FUpShown;
        if (shown.isNull())
            shown = WithTransparentColor(image, ColorToRGB(Color()));
        const QPoint at = FShowDown ? QPoint(1, 1) : QPoint(0, 0);
        if (!Transparent())
            c.fillRect(QRect(at, image.size()), ToQColor(Color()));
        c.drawImage(at, shown);
    }
    if (!Caption().isEmpty()) {
        c.setFont(Font().ToQFont());
        c.setPen(ToQColor(Font().Color()));
        c.setBrush(Qt::NoBrush);
        TRect r = ClientRect();
        if (FShowDown)
            r.Offset(1, 1);
        DrawText(c, FitCaption(c.fontMetrics(), Caption(), r.Width()), r,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ShowDesignFrame(c);
    TUiGraphicImageControl::Paint();
    FPainting = false;
}

void TUiShapeBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && isEnabled() && PtInMask(X, Y)) {
        FMousePressed = true;
        FShowDown = true;
        UpdateControlCanvas();
    }
    TUiGraphicImageControl::MouseDown(Button, Shift, X, Y);
}

void TUiShapeBtn::MouseMove(TShiftState Shift, int X, int Y)
{
    const bool down = FMousePressed && PtInMask(X, Y);
    if (down != FShowDown) {
        FShowDown = down;
        UpdateControlCanvas();
    }
    TUiGraphicImageControl::MouseMove(Shift, X, Y);
}

void TUiShapeBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    bool clicked = false;
    if (FMousePressed) {
        clicked = PtInMask(X, Y);
        FMousePressed = false;
        FShowDown = false;
        UpdateControlCanvas();
    }
    TUiGraphicImageControl::MouseUp(Button, Shift, X, Y);
    if (clicked)
        TUiControl::Click();
}

bool TUiShapeBtn::CMDialogChar(QChar Key)
{
    if (!isEnabled() || !IsAccel(Key, Caption()))
        return false;
    TUiControl::Click();
    return true;
}

void TUiShapeBtn::CMTextChanged()
{
    TUiGraphicImageControl::CMTextChanged();
    FAccel = UpdateAccelerator(this, FAccel, Caption(), [this](QChar key) { CMDialogChar(key); });
    UpdateControlCanvas();
}

void TUiShapeBtn::CMFontChanged()
{
    TUiGraphicImageControl::CMFontChanged();
    UpdateControlCanvas();
}

bool TUiShapeBtn::event(QEvent* event)
{
    // The bevel is drawn in system colours: a change of them renders the pictures again.
    if (event->type() == QEvent::ApplicationPaletteChange)
        CMSysColorChange();
    return TUiGraphicImageControl::event(event);
}
