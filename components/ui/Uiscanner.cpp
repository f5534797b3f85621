/*
 * Draws rows of LEDs: one control lights a single LED that a timer moves along the row, the other
 * lights LEDs from the left in proportion to a value, in three styles by zone. Their shared base
 * prepares a strip with the cells for the styles, and painting copies cells from it into the
 * control's canvas. A new size, LED count, spacing or style rebuilds the strip, while a new
 * position only asks for a repaint. A derived constructor must create its styles before it calls
 * CreateLedBitmap, because building the strip reads them.
 */
#include "components/ui/Uiscanner.h"

#include "components/ui/Uisysutils.h"

#include <QPainter>
#include <algorithm>

using namespace platform;

// ---- TUiLedStyle ----

void TUiLedStyle::Assign(const TUiLedStyle& Source)
{
    // OnChange is not among the copied properties, so the target keeps notifying its own control.
    BeginUpdate();
    SetInnerHigh(Source.FInnerHigh);
    SetInnerShadow(Source.FInnerShadow);
    SetInnerWidth(Source.FInnerWidth);
    SetOuterHigh(Source.FOuterHigh);
    SetOuterShadow(Source.FOuterShadow);
    SetOuterWidth(Source.FOuterWidth);
    SetPaletteHigh1(Source.FPaletteHigh1);
    SetPaletteHigh2(Source.FPaletteHigh2);
    SetPaletteLow1(Source.FPaletteLow1);
    SetPaletteLow2(Source.FPaletteLow2);
    EndUpdate();
}

// ---- TUiLedRow ----

TUiLedRow::TUiLedRow(QWidget* AOwner, int Styles) : TUiGraphicImageControl(AOwner), FStyles(Styles)
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetBounds(x(), y(), 250, 9);
    SetTransparent(false);
}

void TUiLedRow::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    UpdateLedImage();
}

void TUiLedRow::SetColorWidth(int Value)
{
    if (Value == FColorWidth)
        return;
    FColorWidth = Value;
    UpdateLedImage();
}

// Returns true only if the count was stored. The caller must then call UpdateLedImage, as the cell
// width depends on the count.
bool TUiLedRow::StoreLeds(int Value)
{
    // The count divides the width; a count below one is refused.
    if (Value < 1 || Value == FLeds)
        return false;
    FLeds = Value;
    return true;
}

void TUiLedRow::CreateLedBitmap()
{
    // Until this flag is set UpdateLedImage returns at once, which covers the SetBounds call in
    // the base constructor, made before the derived class has any styles.
    FLedBitmapCreated = true;
    UpdateLedImage();
}

void TUiLedRow::Loaded()
{
    TUiGraphicImageControl::Loaded();
    // Rebuilds requested while loading were skipped, so the strip for the loaded settings is built
    // here.
    UpdateLedImage();
}

void TUiLedRow::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TUiGraphicImageControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    UpdateLedImage();
}

void TUiLedRow::resizeEvent(QResizeEvent* event)
{
    TUiGraphicImageControl::resizeEvent(event);
    UpdateLedImage();
}

void TUiLedRow::Changed()
{
    if (OnChange)
        OnChange(this);
}

int TUiLedRow::VisibleLeds() const
{
    const int pitch = FLedWidth + FSpacing;
    if (pitch <= 0)
        return FLeds;
    // LED i starts at FLeftOffset + i * pitch. With width 250, offset 2 and pitch 25, 248 / 25 + 1
    // gives 10 LEDs.
    return std::min(FLeds, std::max(0, (width() - FLeftOffset) / pitch + 1));
}

void TUiLedRow::UpdateLedImage()
{
    if (!FLedBitmapCreated || Loading())
        return;
    // The gaps are summed in 64 bits because count times spacing can exceed an int.
    const long long s = (long long)(FLeds - 1) * FSpacing;
    FLedWidth = int((width() - s) / FLeds);
    FLedHeight = height();
    // Pixels lost in the division are split between both ends: width 250 with 10 LEDs and spacing
    // 5 leaves 205 for the LEDs, so each is 20 wide, 5 pixels remain and the offset is 2.
    FLeftOffset = int((width() - ((long long)FLedWidth * FLeds + s)) / 2);
    if (FLedWidth > 0 && FLedHeight > 0) {
        FLedBitmap = QImage(FLedWidth * 2 * FStyles, FLedHeight, QImage::Format_RGB32);
        FLedBitmap.fill(Qt::black);
        QPainter canvas(&FLedBitmap);
        for (int k = 0; k < FStyles; ++k) {
            const TUiLedStyle& st = Style(k);
            for (int lit = 0; lit < 2; ++lit) {
                // Each style has its unlit cell first and its lit one next, so style 2 lit is the
                // sixth cell. PlaceLed relies on the same order.
                const int x = (2 * k + lit) * FLedWidth;
                TRect r{x, 0, x + FLedWidth, FLedHeight};
                DrawFrame3D(canvas, r, st.OuterHigh(), st.OuterShadow(), st.OuterWidth());
                DrawFrame3D(canvas, r, st.InnerHigh(), st.InnerShadow(), st.InnerWidth());
                DrawGradientExt(canvas, r, lit ? st.PaletteHigh1() : st.PaletteLow1(),
                                lit ? st.PaletteHigh2() : st.PaletteLow2(), 1, FColorWidth);
            }
        }
    } else {
        // With no room for even one pixel per LED the strip becomes null, and PlaceLed then draws
        // nothing.
        FLedBitmap = QImage();
    }
    UpdateControlCanvas();
}

void TUiLedRow::PlaceLed(int Index, int StyleIndex, bool Lit)
{
    if (FLedBitmap.isNull())
        return;
    const int x = (FLedWidth + FSpacing) * Index + FLeftOffset;
    const QRect cell((2 * StyleIndex + (Lit ? 1 : 0)) * FLedWidth, 0, FLedWidth, FLedHeight);
    GetBitmapCanvas().drawImage(QPoint(x, 0), FLedBitmap, cell);
}

// ---- TUiScanner ----

TUiScanner::TUiScanner(QWidget* AOwner)
    : TUiLedRow(AOwner, 1), FLedStyle(std::make_unique<TUiLedStyle>()), FTimer(std::make_unique<TUiTimer>())
{
    FLedStyle->OnChange = [this](QObject*) { UpdateLedImage(); };
    FTimer->SetEnabled(false);
    FTimer->SetInterval(100);
    FTimer->SetOnTimer([this](QObject* sender) { TimerEvent(sender); });
    CreateLedBitmap();
}

TUiScanner::~TUiScanner()
{
    FTimer.reset(); // stops the ticks before the control goes
}

void TUiScanner::SetLeds(int Value)
{
    if (!StoreLeds(Value))
        return;
    // No LED is lit at -1. The field is set directly, so OnChange is not raised.
    FPosition = -1;
    UpdateLedImage();
}

// The value is not clamped; a position outside the row lights no LED.
void TUiScanner::SetPosition(int Value)
{
    if (Value == FPosition)
        return;
    FPosition = Value;
    UpdateControlCanvas();
    Changed();
}

void TUiScanner::SetActive(bool Value)
{
    if (Value == FActive)
        return;
    FActive = Value;
    // In the designer only the flag changes and the timer stays as it was.
    if (!Designing())
        FTimer->SetEnabled(Value);
}

// Turning round in sdBoth uses up a tick without moving, so the end LEDs stay lit for two
// intervals: three LEDs run 0, 1, 2, 2, 1, 0, 0, 1. The other two directions wrap straight to the
// opposite end.
void TUiScanner::TimerEvent(QObject*)
{
    switch (FDirection) {
    case sdBoth:
        if (FReverse) {
            if (FPosition < 1)
                FReverse = false;
            else
                SetPosition(FPosition - 1);
        } else {
            if (FPosition >= Leds() - 1)
                FReverse = true;
            else
                SetPosition(FPosition + 1);
        }
        break;
    case sdLeftRight:
        SetPosition(FPosition < Leds() - 1 ? FPosition + 1 : 0);
        break;
    case sdRightLeft:
        SetPosition(FPosition >= 1 ? FPosition - 1 : Leds() - 1);
        break;
    }
}

void TUiScanner::Paint()
{
    ClearBitmapCanvas();
    const int n = VisibleLeds();
    for (int i = 0; i < n; ++i)
        PlaceLed(i, 0, i == FPosition);
    TUiLedRow::Paint();
}

// ---- TUiIndicator ----

TUiIndicator::TUiIndicator(QWidget* AOwner) : TUiLedRow(AOwner, 3)
{
    for (auto& style : FLedStyle)
        style = std::make_unique<TUiLedStyle>();
    FLedStyle[1]->SetPaletteLow1(clOlive);
    FLedStyle[1]->SetPaletteHigh1(clYellow);
    FLedStyle[1]->SetInnerHigh(clYellow);
    FLedStyle[2]->SetPaletteLow1(clMaroon);
    FLedStyle[2]->SetPaletteHigh1(clRed);
    FLedStyle[2]->SetInnerHigh(clRed);
    // Hooked up after the colours are set, so the setters above do not reach UpdateLedImage.
    for (auto& style : FLedStyle)
        style->OnChange = [this](QObject*) { UpdateLedImage(); };
    CreateLedBitmap();
}

TUiIndicator::~TUiIndicator() = default;

void TUiIndicator::SetLeds(int Value)
{
    if (StoreLeds(Value))
        UpdateLedImage();
}

void TUiIndicator::SetMinValue(int Value)
{
    if (Value == FMinValue)
        return;
    // While loading, the bounds may cross for a time, since they can arrive in either order.
    if (Value > FMaxValue && !Loading())
        throw EUiException(QStringLiteral("Value out of range."));
    FMinValue = Value;
    // Moves the position along with the bound without raising OnChange; SetMaxValue does the same.
    if (FPosition < FMinValue)
        FPosition = FMinValue;
    UpdateControlCanvas();
}

void TUiIndicator::SetMaxValue(int Value)
{
    if (Value == FMaxValue)
        return;
    if (Value < FMinValue && !Loading())
        throw EUiException(QStringLiteral("Value out of range."));
    FMaxValue = Value;
    if (FPosition > FMaxValue)
        FPosition = FMaxValue;
    UpdateControlCanvas();
}

void TUiIndicator::SetPosition(int Value)
{
    // With FMinValue applied last, bounds that are crossed during loading still give a defined
    // result, FMinValue.
    Value = std::max(FMinValue, std::min(Value, FMaxValue));
    if (Value == FPosition)
        return;
    FPosition = Value;
    UpdateControlCanvas();
    Changed();
}

void TUiIndicator::SetPercent1(int Value)
{
    if (Value == FPercent1)
        return;
    if (!Loading() && Value + FPercent2 > 100)
        Value = 100 - FPercent2;
    FPercent1 = Value;
    UpdateControlCanvas();
}

void TUiIndicator::SetPercent2(int Value)
{
    if (Value == FPercent2)
        return;
    if (!Loading() && Value + FPercent1 > 100)
        Value = 100 - FPercent1;
    FPercent2 = Value;
    UpdateControlCanvas();
}

void TUiIndicator::StepIt()
{
    StepBy(FStep);
}

void TUiIndicator::StepBy(int Delta)
{
    // Summed in 64 bits: a step past an int limit stops at the range end.
    SetPosition(int(std::clamp<qint64>(qint64(FPosition) + Delta, FMinValue, FMaxValue)));
}

int TUiIndicator::GetPercentDone() const
{
    // Widened before subtracting, as a range from -2000000000 to 2000000000 spans more than an int
    // holds.
    return SolveForY(qint64(FPosition) - FMinValue, qint64(FMaxValue) - FMinValue);
}

int TUiIndicator::ZoneEnd1() const
{
    return SolveForX(FPercent1, Leds());
}

int TUiIndicator::ZoneEnd2() const
{
    return ZoneEnd1() + SolveForX(FPercent2, Leds());
}

int TUiIndicator::LitLeds() const
{
    // Goes through the whole percentage, so on a row of more than 100 LEDs a small change of
    // position can light several at once.
    return SolveForX(GetPercentDone(), Leds());
}

void TUiIndicator::Paint()
{
    ClearBitmapCanvas();
    const int a = ZoneEnd1(), b = ZoneEnd2(), lit = LitLeds();
    const int n = VisibleLeds();
    // The zone depends on the LED's place, not on the position. With a = 6, b = 8 and lit = 7,
    // LEDs 0 to 5 are lit in style 0, LED 6 is lit and LED 7 unlit in style 1, and the rest are
    // unlit in style 2.
    for (int i = 0; i < n; ++i)
        PlaceLed(i, i < a ? 0 : i < b ? 1 : 2, i < lit);
    TUiLedRow::Paint();
}
