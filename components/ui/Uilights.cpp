/*
 * Shows up to three lamps by copying cells from an unlit and a lit picture. Setters store their
 * value and ask for a redraw, and only a change of the lit set fires OnChange. Paint gets its
 * positions from Placements, which lays out just the visible lamps and centres them as a group.
 */
#include "components/ui/Uilights.h"

#include "components/ui/Uiresources.h"
#include "platform/Drawing.h"

#include <QPainter>

using namespace platform;

namespace {

// Indexed by TUiLightsType; each code completes a picture name.
constexpr const char* TypeCodes[] = {"RND", "RECT", "SQR", "DMD"};

} // namespace

TUiLights::TUiLights(QWidget* AOwner) : TUiGraphicImageControl(AOwner)
{
    SetControlStyle(ControlStyle() | csOpaque);
    resize(80, 45);
    SetColor(clBlack);
    LoadBitmaps();
}

void TUiLights::LoadBitmaps()
{
    const QString code = QLatin1String(TypeCodes[FLedType]);
    FBitmapOff = LoadUiBitmap(QStringLiteral("LIGHTS_%1_OFF").arg(code));
    FBitmapOn = LoadUiBitmap(QStringLiteral("LIGHTS_%1_ON").arg(code));
    // Painting uses these see-through copies, while the accessors return the pictures as loaded.
    FOffShown = WithTransparentColor(FBitmapOff, clBlack);
    FOnShown = WithTransparentColor(FBitmapOn, clBlack);
    // Each picture holds the three lamps side by side in TUiLightsState order.
    FLedWidth = FBitmapOff.width() / 3;
    FLedHeight = FBitmapOff.height();
}

void TUiLights::SetLedType(TUiLightsType Value)
{
    if (FLedType == Value)
        return;
    FLedType = Value;
    LoadBitmaps();
    UpdateControlCanvas();
}

void TUiLights::SetLedState(TUiLightsStates Value)
{
    // Unknown bits are dropped before comparing, so 9 counts as 1 and causes no false change.
    // Hidden lamps keep their bits here too.
    Value &= AllLights;
    if (FLedState == Value)
        return;
    FLedState = Value;
    UpdateControlCanvas();
    Change();
}

void TUiLights::SetLedsVisible(TUiLightsStates Value)
{
    Value &= AllLights;
    if (FLedsVisible == Value)
        return;
    FLedsVisible = Value;
    FVisibleCount = 0;
    for (int s = lsGreen; s <= lsRed; ++s)
        if (Value & LightBit(TUiLightsState(s)))
            ++FVisibleCount;
    UpdateControlCanvas();
}

void TUiLights::Change()
{
    if (OnChange)
        OnChange(this);
}

QList<TUiLights::Placement> TUiLights::Placements() const
{
    QList<Placement> out;
    const int n = FVisibleCount;
    const bool row = FOrientation == voHorizontal;
    const int along = row ? FLedWidth : FLedHeight;
    // Three lamps 20 wide with spacing 5 take 70; in a control 80 wide they start at 5, 30 and 55.
    const int total = n * along + (n - 1) * FSpacing;
    int x = row ? (width() - total) / 2 : (width() - FLedWidth) / 2;
    int y = row ? (height() - FLedHeight) / 2 : (height() - total) / 2;
    static constexpr TUiLightsState GreenToRed[] = {lsGreen, lsYellow, lsRed};
    static constexpr TUiLightsState RedToGreen[] = {lsRed, lsYellow, lsGreen};
    for (TUiLightsState lamp : FOrder == loGreenToRed ? GreenToRed : RedToGreen) {
        // A hidden lamp takes no room, so the rest close up.
        if (!(FLedsVisible & LightBit(lamp)))
            continue;
        out.append({lamp, QPoint(x, y)});
        (row ? x : y) += along + FSpacing;
    }
    return out;
}

void TUiLights::Paint()
{
    ClearBitmapCanvas();
    QPainter& c = GetBitmapCanvas();
    for (const Placement& p : Placements()) {
        const bool lit = FLedState & LightBit(p.Lamp);
        // The source cell follows the lamp's colour, not its place, so the order setting never
        // changes which picture is used.
        c.drawImage(p.At, lit ? FOnShown : FOffShown, QRect(p.Lamp * FLedWidth, 0, FLedWidth, FLedHeight));
    }
    TUiGraphicImageControl::Paint();
}
