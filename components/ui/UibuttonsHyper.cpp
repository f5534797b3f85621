// The hyper button: flat, lit in ColorEnter while the mouse is over it.
#include "components/ui/Uibuttons.h"

#include "components/ui/Uisysutils.h"
#include "platform/TextDraw.h"

#include <QPainter>

using namespace platform;

TUiHyperButton::TUiHyperButton(QWidget* AOwner) : TUiGraphicImageControl(AOwner)
{
    SetControlStyle((ControlStyle() | csSetCaption | csOpaque) & ~csDoubleClicks);
    resize(100, 25);
}

// Does not compare, unlike the template setters: assigning the same picture again also repaints.
void TUiHyperButton::SetGlyph(const QImage& Value)
{
    FGlyph = Value;
    UpdateControlCanvas();
}

void TUiHyperButton::CalcPaintParams()
{
    TRect client = ClientRect();
    // Keeps the content off the one-pixel border: a button of 100 by 25 leaves the area from 1, 1
    // to 99, 24.
    client.Inflate(-1, -1);
    const QSize glyph = FGlyph.isNull() ? QSize(0, 0) : FGlyph.size();
    // A caption too long for the room beside the picture ends in "…".
    FShownText = FitCaption(QFontMetrics(Font().ToQFont()), Caption(),
                            ImageTextRoom(client, cfImageTextLayout[FLayout], FMargin, FSpacing,
                                          glyph));
    // The shortened text must be ready first, because its size is part of this layout. The call
    // returns the picture's corner and fills FTextRect.
    const QPoint at = CalcImageTextLayout(Font().ToQFont(), client, QPoint(1, 1), FShownText,
                                          cfImageTextLayout[FLayout], FMargin, FSpacing, glyph,
                                          FTextRect);
    // A caption that stands alone sits one pixel higher.
    if (FGlyph.isNull())
        FTextRect.Offset(0, -1);
    // Without a picture the size is 0 by 0, which makes this an empty rectangle.
    FGlyphRect = {at.x(), at.y(), at.x() + glyph.width(), at.y() + glyph.height()};
}

void TUiHyperButton::Paint()
{
    CalcPaintParams();
    ClearBitmapCanvas();
    QPainter& c = GetBitmapCanvas();
    const bool hot = Hot();
    // Pen and brush share one colour when hot, so the whole face is filled; otherwise only the
    // border is drawn.
    if (hot) {
        c.setPen(ToQColor(FColorEnter));
        c.setBrush(ToQColor(FColorEnter));
    } else {
        c.setPen(ToQColor(FBorderColor));
        c.setBrush(Qt::NoBrush);
    }
    GdiRectangle(c, ClientRect());
    TRect r = ClientRect();
    if (hot || FShowDown) {
        // Swapping shadow and highlight makes the pressed frame look sunken.
        if (FShowDown)
            DrawFrame3D(c, r, FBorderShadow, FBorderHighlight, 1);
        else
            DrawFrame3D(c, r, FBorderHighlight, FBorderShadow, 1);
    }
    // Copies are shifted, so the stored rectangles keep the resting layout.
    TRect glyphRect = FGlyphRect, textRect = FTextRect;
    if (FShowDown) {
        glyphRect.Offset(1, 1);
        textRect.Offset(1, 1);
    }
    c.setBrush(Qt::NoBrush);
    c.setFont(Font().ToQFont());
    c.setPen(ToQColor(isEnabled() ? Font().Color() : FDisabledText));
    DrawText(c, FShownText, textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (!FGlyph.isNull())
        c.drawImage(glyphRect.ToQRect(), WithTransparentColor(FGlyph, BitmapTransparentColor(FGlyph)));
    TUiGraphicImageControl::Paint();
}

void TUiHyperButton::MouseEnter()
{
    FMouseInControl = true;
    // Coming back with the press still held sinks the face again, and a release then counts as a
    // click.
    if (FMousePressed)
        FShowDown = true;
    UpdateControlCanvas();
    TUiGraphicImageControl::MouseEnter();
}

void TUiHyperButton::MouseLeave()
{
    FMouseInControl = false;
    // A release outside then finds FShowDown false and fires nothing, while FMousePressed still
    // remembers the press.
    if (FMousePressed)
        FShowDown = false;
    UpdateControlCanvas();
    TUiGraphicImageControl::MouseLeave();
}

void TUiHyperButton::CMTextChanged()
{
    TUiGraphicImageControl::CMTextChanged();
    UpdateControlCanvas();
}

void TUiHyperButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        FMousePressed = true;
        FShowDown = true;
        UpdateControlCanvas();
    }
    TUiGraphicImageControl::MouseDown(Button, Shift, X, Y);
}

void TUiHyperButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FMousePressed = false;
    // Saved before FShowDown is cleared, because this flag is what tells a release inside from one
    // outside.
    const bool clicked = FShowDown;
    if (clicked) {
        FShowDown = false;
        UpdateControlCanvas();
    }
    // The base class handles the release before the click fires, the reverse of the demo button's
    // order.
    TUiGraphicImageControl::MouseUp(Button, Shift, X, Y);
    if (clicked)
        TUiControl::Click();
}
