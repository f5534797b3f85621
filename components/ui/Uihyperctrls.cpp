/*
 * Paints captions and pictures whose font, colour or image depends on whether the mouse is over an
 * enabled control. Setters and the mouse, text and font notices record their change and ask for a
 * redraw through UpdateControlCanvas; Paint then picks the hot or the idle set, draws it into the
 * bitmap canvas and hands over to the base class's Paint. The owned fonts, outline and hot
 * rectangle report their own changes through OnChange callbacks that point back at the control, so
 * both owning classes clear them on destruction. The web label adds a left click that passes its
 * URL to the desktop.
 */
#include "components/ui/Uihyperctrls.h"

#include "components/ui/Uisysutils.h"
#include "platform/DesktopOpener.h"
#include "platform/TextDraw.h"

#include <QPainter>

using namespace platform;

namespace {

void InitLinkFont(platform::Font& font, TColor color)
{
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(12);
    font.SetColor(color);
    font.SetStyle(fsBold | fsUnderline);
}

} // namespace

// The outline is made of shifted copies of the text in OutlineColor; the text itself comes last,
// so it covers their middle. The caller must have set the font and the text pen on Canvas
// beforehand. With W = 2, i and j each run from 1 to 2, which gives 16 copies at offsets such as
// (1, -2); a W of 0 or less draws the plain text alone.
void DrawOutlinedText(QPainter& Canvas, const TRect& R, const QString& Text, bool Wrap, TAlignment Alignment,
                      TColor OutlineColor, int W)
{
    quint32 flags = Alignment == taRightJustify ? DT_RIGHT : Alignment == taCenter ? DT_CENTER : DT_LEFT;
    flags |= DT_EXPANDTABS;
    if (Wrap)
        flags |= DT_WORDBREAK;
    // The pen holds the text colour on entry and the outline replaces it, so it is kept for the
    // final draw.
    const QPen fontPen = Canvas.pen();
    if (W > 0) {
        Canvas.setBrush(Qt::NoBrush);
        Canvas.setPen(ToQColor(OutlineColor));
        for (int i = 1; i <= W; ++i) {
            for (int j = 1; j <= W; ++j) {
                for (QPoint d : {QPoint(i, j), QPoint(i, -j), QPoint(-i, j), QPoint(-i, -j)}) {
                    // A fresh copy for each pass, so that every offset counts from R and the
                    // shifts do not add up.
                    TRect r = R;
                    r.Offset(d.x(), d.y());
                    DrawText(Canvas, Text, r, flags);
                }
            }
        }
    }
    Canvas.setPen(fontPen);
    TRect r = R;
    DrawText(Canvas, Text, r, flags);
}

// ---- TUiHyperLink ----

TUiHyperLink::TUiHyperLink(QWidget* AOwner)
    : TUiGraphicImageControl(AOwner), FFontEnter(std::make_unique<platform::Font>()),
      FFontLeave(std::make_unique<platform::Font>()), FTextOutline(std::make_unique<TUiTextOutline>())
{
    SetControlStyle((ControlStyle() | csOpaque) & ~csDoubleClicks);
    // The fonts get their defaults before the OnChange callbacks are attached, so this setup does
    // not call back into the control.
    InitLinkFont(*FFontEnter, clLime);
    InitLinkFont(*FFontLeave, clGreen);
    SetBounds(x(), y(), 135, 25);
    SetTransparent(false);
    FFontEnter->OnChange = [this](QObject*) { InternalFontChanged(); };
    FFontLeave->OnChange = [this](QObject*) { InternalFontChanged(); };
    FTextOutline->OnChange = [this](QObject*) { UpdateControlCanvas(); };
}

TUiHyperLink::~TUiHyperLink()
{
    // The callbacks capture a raw this, while the fonts and the outline are destroyed only after
    // this body has run. Clearing them first keeps a late change notice from reaching a control
    // that is being torn down.
    FFontEnter->OnChange = nullptr;
    FFontLeave->OnChange = nullptr;
    FTextOutline->OnChange = nullptr;
}

void TUiHyperLink::SetFontEnter(const platform::Font& Value)
{
    // The value goes into the font already owned, so a reference obtained earlier from FontEnter()
    // stays valid.
    FFontEnter->Assign(Value);
    UpdateControlCanvas();
}

void TUiHyperLink::SetFontLeave(const platform::Font& Value)
{
    FFontLeave->Assign(Value);
    UpdateControlCanvas();
}

void TUiHyperLink::SetColorEnter(TColor Value)
{
    if (Value == FColorEnter)
        return;
    FColorEnter = Value;
    UpdateControlCanvas();
}

void TUiHyperLink::SetColorLeave(TColor Value)
{
    if (Value == FColorLeave)
        return;
    FColorLeave = Value;
    UpdateControlCanvas();
}

void TUiHyperLink::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    UpdateControlCanvas();
}

void TUiHyperLink::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    UpdateControlCanvas();
}

// The font goes onto the canvas before the caption is fitted, because the fitting measures with
// the canvas's own font metrics. A transparent link clears the bitmap and an opaque one fills it,
// so nothing of the previous caption remains under the new one.
void TUiHyperLink::Paint()
{
    if (Transparent())
        ClearBitmapCanvas();
    QPainter& canvas = GetBitmapCanvas();
    // A disabled link keeps the idle look even with the mouse over it.
    const bool hot = FMouseInControl && isEnabled();
    const platform::Font& font = hot ? *FFontEnter : *FFontLeave;
    const TColor color = hot ? FColorEnter : FColorLeave;
    canvas.setFont(font.ToQFont());
    canvas.setPen(ToQColor(font.Color()));
    if (!Transparent())
        canvas.fillRect(rect(), ToQColor(color));
    canvas.setBrush(Transparent() ? QBrush(Qt::NoBrush) : QBrush(ToQColor(color)));
    const int w = FTextOutline->Visible() ? FTextOutline->Width() : 0;
    TRect r = ClientRect();
    // Leaves room for the outline: in a 135 x 25 client area with w = 2 the text gets 131 x 21,
    // and that rectangle shifted by up to 2 pixels still lies inside the client area.
    r.Inflate(-w, -w);
    // A caption too long for the link's room ends in "…".
    const QString shown = FWordWrap ? FitWrappedCaption(canvas.fontMetrics(), Caption(),
                                                        QSize(r.Width(), r.Height()))
                                    : FitCaption(canvas.fontMetrics(), Caption(), r.Width());
    DrawOutlinedText(canvas, r, shown, FWordWrap, FAlignment, FTextOutline->Color(), w);
    TUiGraphicImageControl::Paint();
}

void TUiHyperLink::MouseEnter()
{
    // Paint reads this flag to choose the look, so it changes before the redraw is requested.
    FMouseInControl = true;
    UpdateControlCanvas();
    TUiGraphicImageControl::MouseEnter();
}

void TUiHyperLink::MouseLeave()
{
    FMouseInControl = false;
    UpdateControlCanvas();
    TUiGraphicImageControl::MouseLeave();
}

void TUiHyperLink::CMTextChanged()
{
    TUiGraphicImageControl::CMTextChanged();
    UpdateControlCanvas();
}

// ---- TUiWebLabel ----

TUiWebLabel::TUiWebLabel(QWidget* AOwner) : TUiHyperLink(AOwner)
{
    setCursor(UiCursor(crHandPoint));
}

void TUiWebLabel::MouseUp(TMouseButton Button, TShiftState, int X, int Y)
{
    // The release must also lie on the label: while a button is held the leave notice of a
    // pointer dragged off the label may come only after the release.
    if (Button != platform::mbLeft || !FMouseInControl || !rect().contains(X, Y))
        return;
    UpdateControlCanvas();
    // A false result is the only failure signal used here; it leads to OnError, with the label as
    // sender.
    if (!OpenWithDesktop(URL))
        ReportError();
}

void TUiWebLabel::ReportError()
{
    // The handler is optional; with none set, a failed open is not reported from here.
    if (OnError)
        OnError(this);
}

// ---- TUiHotRect ----

void TUiHotRect::Assign(const TUiHotRect& Source)
{
    // The three changes are bracketed as one update, so each BeginUpdate needs its EndUpdate.
    BeginUpdate();
    SetColor(Source.FColor);
    SetWidth(Source.FWidth);
    SetVisible(Source.FVisible);
    EndUpdate();
}

// ---- TUiHotImage ----

TUiHotImage::TUiHotImage(QWidget* AOwner) : TUiGraphicImageControl(AOwner), FHotRect(std::make_unique<TUiHotRect>())
{
    SetControlStyle((ControlStyle() | csOpaque) & ~csDoubleClicks);
    SetBounds(x(), y(), 85, 85);
    Font().SetName(QStringLiteral("Arial"));
    Font().SetStyle(fsBold);
    Font().SetColor(clWhite);
    SetTransparent(false);
    FHotRect->OnChange = [this](QObject*) { UpdateControlCanvas(); };
}

TUiHotImage::~TUiHotImage()
{
    FHotRect->OnChange = nullptr;
}

void TUiHotImage::SetImageLeave(const QImage& Value)
{
    // There is no equality test as in the colour setters, so each call redraws; comparing two
    // QImages can mean going through their pixels.
    FImageLeave = Value;
    UpdateControlCanvas();
}

void TUiHotImage::SetImageEnter(const QImage& Value)
{
    FImageEnter = Value;
    UpdateControlCanvas();
}

void TUiHotImage::SetColorEnter(TColor Value)
{
    if (Value == FColorEnter)
        return;
    FColorEnter = Value;
    UpdateControlCanvas();
}

void TUiHotImage::SetColorLeave(TColor Value)
{
    if (Value == FColorLeave)
        return;
    FColorLeave = Value;
    UpdateControlCanvas();
}

void TUiHotImage::SetDrawStyle(TUiHotImageDrawStyle Value)
{
    if (Value == FDrawStyle)
        return;
    FDrawStyle = Value;
    UpdateControlCanvas();
}

void TUiHotImage::SetTextAlignment(TUiTextAlignment Value)
{
    if (Value == FTextAlignment)
        return;
    FTextAlignment = Value;
    UpdateControlCanvas();
}

// Draws from back to front: background, picture, hover frame, caption. The caption therefore stays
// readable over the picture.
void TUiHotImage::Paint()
{
    if (Transparent())
        ClearBitmapCanvas();
    QPainter& canvas = GetBitmapCanvas();
    const bool hot = FMouseInControl && isEnabled();
    const QImage& picture = hot ? FImageEnter : FImageLeave;
    const TColor color = hot ? FColorEnter : FColorLeave;
    if (!Transparent())
        canvas.fillRect(rect(), ToQColor(color));
    if (!picture.isNull()) {
        // Centring works for larger pictures too: in a control 85 wide, a picture 101 wide starts
        // at (85 - 101) / 2 = -8 and loses 8 pixels on each side.
        const QRect dest = FDrawStyle == dsStretch
            ? rect()
            : QRect((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture.width(),
                    picture.height());
        if (Transparent()) {
            // The chosen colour is left out of the copy.
            QImage copy = picture.convertToFormat(QImage::Format_ARGB32);
            // In transparent mode the state's colour is not painted as a background but serves as
            // the key to leave out. Alpha is forced to opaque on both sides of the comparison, so
            // only red, green and blue decide.
            const QRgb key = ToQRgb(color) | 0xFF000000u;
            for (int y = 0; y < copy.height(); ++y) {
                // Writing through scanLine detaches the copy from any shared pixel data, so the
                // stored picture keeps its key colour.
                auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
                for (int x = 0; x < copy.width(); ++x)
                    if ((line[x] | 0xFF000000u) == key)
                        line[x] = 0;
            }
            canvas.drawImage(dest, copy);
        } else {
            canvas.drawImage(dest, picture);
        }
    }
    TRect r = ClientRect();
    if (FHotRect->Visible()) {
        // The caption's room shrinks whether or not the frame is drawn at the moment, so the text
        // does not jump when the mouse enters. With a frame width of 1 the inset is 3 pixels on
        // each side.
        r.Inflate(-(FHotRect->Width() + 2), -(FHotRect->Width() + 2));
        if (FMouseInControl) {
            TRect frame = ClientRect();
            // The same colour for both edge pairs gives a plain frame instead of a raised or
            // sunken one.
            DrawFrame3D(canvas, frame, FHotRect->Color(), FHotRect->Color(), FHotRect->Width());
        }
    }
    canvas.setFont(Font().ToQFont());
    canvas.setPen(ToQColor(Font().Color()));
    canvas.setBrush(Qt::NoBrush);
    // A caption too long for the picture's room ends in "…" ("&" is written as it is).
    DrawText(canvas, FitCaption(canvas.fontMetrics(), Caption(), r.Width(), false), r,
             cfTextAlign[int(FTextAlignment)] | DT_SINGLELINE | DT_NOPREFIX);
    ShowDesignFrame(canvas);
    TUiGraphicImageControl::Paint();
}

void TUiHotImage::MouseEnter()
{
    // The base handler runs before the flag changes, the reverse of TUiHyperLink, so code called
    // from it still sees MouseInControl() as it was.
    TUiGraphicImageControl::MouseEnter();
    FMouseInControl = true;
    UpdateControlCanvas();
}

void TUiHotImage::MouseLeave()
{
    TUiGraphicImageControl::MouseLeave();
    FMouseInControl = false;
    UpdateControlCanvas();
}

void TUiHotImage::FontChanged()
{
    TUiGraphicImageControl::FontChanged();
    UpdateControlCanvas();
}

void TUiHotImage::CMTextChanged()
{
    TUiGraphicImageControl::CMTextChanged();
    UpdateControlCanvas();
}
