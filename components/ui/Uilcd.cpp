/*
 * Paints numbers and clock times by copying fixed-width cells out of a recoloured glyph strip. A
 * value setter stores the new state, asks for a redraw and then fires its event; setters that
 * alter the width ask for new bounds instead. TUiCustomNum turns its value into glyph indices and
 * draws them side by side. TUiClock reuses the strip loading and DrawNum, adds separator and AM/PM
 * pictures, and is driven by a timer whose ticks read the platform clock. Glyph sizes come from
 * the loaded pictures, so these must be reloaded before any size is computed.
 */
#include "components/ui/Uilcd.h"

#include "components/ui/Uiresources.h"
#include "platform/Clock.h"

#include <QPainter>
#include <algorithm>

using namespace platform;

namespace {

// The three name tables are indexed by TUiNumStyle, so their order must match that enum.
const char* const StripNames[5] = {"NUM13x24", "NUM11x20", "NUM7x13", "NUM12x17", "NUM5x7"};
const char* const SeparatorNames[5] = {"CLOCKSEP1", "CLOCKSEP2", "CLOCKSEP3", "CLOCKSEP4", "CLOCKSEP5"};
const char* const AmPmNames[5] = {"AMPM13x24", "AMPM11x20", "AMPM7x13", "AMPM12x17", "AMPM5x7"};

// Cells after the ten digits in the strip; a digit's index is its own value.
constexpr int BlankGlyph = 10, UnlitMinus = 11, LitMinus = 12;

} // namespace

// ---- TUiCustomNum ----

TUiCustomNum::TUiCustomNum(QWidget* AOwner) : TUiGraphicImageControl(AOwner), FPalette(std::make_unique<TUiPalette>())
{
    SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
    TUiControl::SetBounds(x(), y(), 100, 26);
    TUiControl::SetColor(clBlack);
    // LoadBitmaps is virtual, so a palette change on a clock also recolours its separator and
    // AM/PM pictures.
    FPalette->OnChange = [this](QObject*) {
        LoadBitmaps();
        UpdateControlCanvas();
    };
    // A virtual call from a constructor cannot reach a derived class, so the call is qualified and
    // TUiClock loads its own pictures in its constructor.
    TUiCustomNum::LoadBitmaps();
}

QImage TUiCustomNum::LoadStyleBitmap(const char* const Names[5]) const
{
    QImage img = LoadUiBitmap(QLatin1String(Names[FStyle])).convertToFormat(QImage::Format_RGB32);
    // Recolouring starts from a freshly loaded picture each time, so earlier palette colours never
    // have to be undone.
    FPalette->ToBMP(img, 0x808080, 0xC0C0C0);
    // Black is see-through, so the control's colour shows between the segments.
    img = img.convertToFormat(QImage::Format_ARGB32);
    // The mask ignores the alpha byte, which is opaque after the RGB32 format. The test follows
    // the recolouring, so a segment that the palette turned black becomes see-through as well.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0)
                line[x] = 0;
    }
    return img;
}

void TUiCustomNum::LoadBitmaps()
{
    FDigitBitmap = LoadStyleBitmap(StripNames);
    // The strip holds 13 cells of equal width: ten digits, blank, unlit minus and lit minus. A
    // strip 169 pixels wide gives cells of 13.
    FDigitWidth = FDigitBitmap.width() / 13;
    FDigitHeight = FDigitBitmap.height();
}

void TUiCustomNum::SetValue(int Value)
{
    // Clamping comes before the comparison: with Max 9999 and the value already there, setting
    // 12000 changes nothing and fires no event.
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FValue)
        return;
    FValue = Value;
    UpdateControlCanvas();
    Change();
}

void TUiCustomNum::SetDigits(int Value)
{
    if (Value < 1 || Value > 16 || Value == FDigits)
        return;
    FDigits = Value;
    UpdateControlBounds();
}

void TUiCustomNum::SetMin(int Value)
{
    // Min must stay strictly below Max, because std::clamp in SetValue needs ordered limits.
    if (Value == FMin || Value >= FMax)
        return;
    FMin = Value;
    // The sign place depends on the range, not on the current value, so digits do not shift when
    // the value turns negative.
    FHasSign = FMin < 0;
    UpdateControlCanvas();
}

void TUiCustomNum::SetMax(int Value)
{
    if (Value == FMax || Value <= FMin)
        return;
    FMax = Value;
    UpdateControlCanvas();
}

void TUiCustomNum::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    UpdateControlBounds();
}

void TUiCustomNum::SetStyle(TUiNumStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    // The new glyph size must be known before the bounds are computed from it.
    LoadBitmaps();
    UpdateControlBounds();
}

void TUiCustomNum::SetLeadingZero(bool Value)
{
    if (Value == FLeadingZero)
        return;
    FLeadingZero = Value;
    UpdateControlCanvas();
}

void TUiCustomNum::SetZeroBlank(bool Value)
{
    if (Value == FZeroBlank)
        return;
    FZeroBlank = Value;
    UpdateControlCanvas();
}

void TUiCustomNum::SetAlignment(TUiNumAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    UpdateControlCanvas();
}

void TUiCustomNum::Change()
{
    if (OnChange)
        OnChange(this);
}

int TUiCustomNum::DisplayWidth() const
{
    // The sign place is part of what the number paints, so it is part of its width.
    const int count = FDigits + (FHasSign ? 1 : 0);
    // There is one gap fewer than glyphs. Four digits of 13 pixels with spacing 2 take 4 * 13 + 3
    // * 2 = 58, and 73 with a sign place.
    return count * FDigitWidth + (count - 1) * FSpacing;
}

bool TUiCustomNum::CanAutoSize(int& NewWidth, int& NewHeight)
{
    const TAlign a = Align();
    if (a == alNone || a == alLeft || a == alRight)
        NewWidth = DisplayWidth();
    if (a == alNone || a == alTop || a == alBottom)
        NewHeight = FDigitHeight;
    return true;
}

QList<int> TUiCustomNum::Glyphs() const
{
    QList<int> glyphs;
    if (FHasSign)
        glyphs.append(FValue < 0 ? LitMinus : UnlitMinus);
    // Widening to 64 bits first keeps the absolute value of the smallest int from overflowing.
    QString text = QString::number(qAbs(qint64(FValue)));
    if (FValue == 0 && FZeroBlank)
        text.clear();
    // Pads on the left up to FDigits. With a sign place and four digits, -42 gives the glyphs 12,
    // 10, 10, 4, 2, or 12, 0, 0, 4, 2 with leading zeros.
    if (text.size() < FDigits)
        text = QString(FDigits - text.size(), FLeadingZero ? u'0' : u' ') + text;
    for (QChar ch : text)
        glyphs.append(ch == u' ' ? BlankGlyph : ch.digitValue());
    return glyphs;
}

void TUiCustomNum::DrawNum(int Index, int X, int Y)
{
    GetBitmapCanvas().drawImage(QPoint(X, Y), FDigitBitmap, QRect(Index * FDigitWidth, 0, FDigitWidth, FDigitHeight));
}

void TUiCustomNum::Paint()
{
    ClearBitmapCanvas();
    const QList<int> glyphs = Glyphs();
    const int count = FDigits + (FHasSign ? 1 : 0);
    const int total = count * FDigitWidth + (count - 1) * FSpacing;
    // Left starts at 0, right ends at the control's edge, and centre halves the spare width.
    int x = FAlignment == naLeftJustify ? 0 : FAlignment == naRightJustify ? Width() - total : (Width() - total) / 2;
    const int y = (Height() - FDigitHeight) / 2;
    for (int g : glyphs) {
        DrawNum(g, x, y);
        x += FDigitWidth + FSpacing;
    }
    TUiGraphicImageControl::Paint();
}

// ---- TUiClock ----

TUiClock::TUiClock(QWidget* AOwner) : TUiCustomNum(AOwner), FTimer(std::make_unique<TUiTimer>())
{
    // The base constructor could only load the digit strip; this adds the separator and AM/PM
    // pictures.
    TUiClock::LoadBitmaps();
    TUiControl::SetBounds(x(), y(), 140, Height());
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this](QObject* sender) { OnTimerEvent(sender); });
}

TUiClock::~TUiClock()
{
    // The timer is declared before the start time and the pictures, so by default it would outlive
    // them. Dropping it first keeps a tick from using members already destroyed.
    FTimer.reset();
}

void TUiClock::LoadBitmaps()
{
    TUiCustomNum::LoadBitmaps();
    FSeparatorBitmap = LoadStyleBitmap(SeparatorNames);
    FAmPmBitmap = LoadStyleBitmap(AmPmNames);
}

void TUiClock::SetHours(int Value)
{
    Value = std::clamp(Value, 0, 23);
    if (Value == FHours)
        return;
    FHours = Value;
    UpdateControlCanvas();
    HoursChanged();
}

void TUiClock::SetMinutes(int Value)
{
    Value = std::clamp(Value, 0, 59);
    if (Value == FMinutes)
        return;
    FMinutes = Value;
    UpdateControlCanvas();
    MinutesChanged();
}

void TUiClock::SetSeconds(int Value)
{
    Value = std::clamp(Value, 0, 59);
    if (Value == FSeconds)
        return;
    FSeconds = Value;
    UpdateControlCanvas();
    SecondsChanged();
}

void TUiClock::SetClockType(TUiClockType Value)
{
    if (Value == FClockType)
        return;
    FClockType = Value;
    if (Value == ctCustom) {
        // A custom clock shows only what its setters are given, so its timer must stop.
        SetActive(false);
    } else {
        // Zeroed without firing the change events; a running clock fills in the time at its next
        // tick.
        FHours = FMinutes = FSeconds = 0;
    }
    UpdateControlCanvas();
}

void TUiClock::SetActive(bool Value)
{
    // A custom clock can never be activated.
    if (FClockType == ctCustom)
        Value = false;
    if (Value == FActive)
        return;
    FActive = Value;
    // Starting and stopping both bring the colons back, so a stopped clock is not left without
    // them.
    FBlinkPhase = true;
    UpdateControlCanvas();
    if (!Designing()) {
        if (Value)
            FStartTime = Now();
        FTimer->SetEnabled(Value);
    }
}

void TUiClock::SetShowSeconds(bool Value)
{
    if (Value == FShowSeconds)
        return;
    FShowSeconds = Value;
    UpdateControlBounds();
}

void TUiClock::SetBlink(bool Value)
{
    if (Value == FBlink)
        return;
    FBlink = Value;
    FBlinkPhase = true;
    UpdateControlCanvas();
}

void TUiClock::SetShowTimeZone(bool Value)
{
    if (Value == FShowTimeZone)
        return;
    FShowTimeZone = Value;
    UpdateControlBounds();
}

void TUiClock::Loaded()
{
    TUiCustomNum::Loaded();
    // Shows the current time at once instead of waiting for a first tick.
    if (FClockType == ctRealTime && !Designing())
        OnTimerEvent(this);
}

void TUiClock::OnTimerEvent(QObject*)
{
    // The old values are kept to decide below whether to redraw and which events to fire.
    const int oldHours = FHours, oldMinutes = FMinutes, oldSeconds = FSeconds;
    int hour = 0, minute = 0, second = 0;
    if (FClockType == ctRealTime) {
        const QTime t = Now().time();
        hour = t.hour(), minute = t.minute(), second = t.second();
    } else if (FClockType == ctElapsed) {
        // A clock set back before the start shows zero, never a negative time.
        const qint64 ms = std::max<qint64>(0, FStartTime.msecsTo(Now()));
        // Elapsed time wraps after a day: 90061 seconds become 3661, shown as 01:01:01.
        const qint64 s = (ms / 1000) % 86400;
        hour = int(s / 3600), minute = int(s / 60 % 60), second = int(s % 60);
    }
    // The AM/PM mark needs the hour before it is folded to twelve.
    FHour24 = hour;
    FHours = hour;
    if (!FHours24) {
        // Hour 0 becomes 12, 13 becomes 1, and 12 stays 12.
        FHours = hour % 12;
        if (FHours == 0)
            FHours = 12;
    }
    FMinutes = minute;
    FSeconds = second;
    FBlinkPhase = !FBlinkPhase;
    // With seconds hidden and no blinking, a tick that changes only the seconds causes no redraw.
    if ((FShowSeconds && FSeconds != oldSeconds) || FBlink || FMinutes != oldMinutes)
        UpdateControlCanvas();
    // Events fire only after all fields are updated, so a handler reads one consistent time.
    if (FHours != oldHours)
        HoursChanged();
    if (FMinutes != oldMinutes)
        MinutesChanged();
    if (FSeconds != oldSeconds)
        SecondsChanged();
}

void TUiClock::HoursChanged()
{
    if (OnHoursChanged)
        OnHoursChanged(this, quint16(FHours));
}

void TUiClock::MinutesChanged()
{
    if (OnMinutesChanged)
        OnMinutesChanged(this, quint16(FMinutes));
}

void TUiClock::SecondsChanged()
{
    if (OnSecondsChanged)
        OnSecondsChanged(this, quint16(FSeconds));
}

int TUiClock::DisplayWidth() const
{
    // Five pieces (four digits, one separator) have 4 gaps; eight pieces (six digits, two
    // separators) have 7.
    const int n = FShowSeconds ? 6 : 4, g = FShowSeconds ? 7 : 4;
    int w = n * DigitWidth() + FSeparatorBitmap.width() * (FShowSeconds ? 2 : 1) + g * Spacing();
    // The AM/PM picture holds both marks side by side, so half its width is added, with one more
    // gap.
    if (FShowTimeZone && FClockType == ctRealTime)
        w += FAmPmBitmap.width() / 2 + Spacing();
    return w;
}

QString TUiClock::ClockText() const
{
    QString text = QStringLiteral("%1:%2").arg(FHours, 2, 10, QChar(u'0')).arg(FMinutes, 2, 10, QChar(u'0'));
    if (FShowSeconds)
        text += QStringLiteral(":%1").arg(FSeconds, 2, 10, QChar(u'0'));
    return text;
}

bool TUiClock::SeparatorsVisible() const
{
    // Colons vanish only in the off phase of a running, blinking clock that is not custom.
    return !(FActive && FClockType != ctCustom && FBlink && !FBlinkPhase);
}

void TUiClock::DrawTimeZone(int Hour, int X, int Y)
{
    const int half = FAmPmBitmap.width() / 2;
    // The right half of the picture is for hours before noon, the left half for the rest.
    const int sx = Hour < 12 ? half : 0;
    GetBitmapCanvas().drawImage(QPoint(X, Y), FAmPmBitmap, QRect(sx, 0, half, FAmPmBitmap.height()));
}

void TUiClock::Paint()
{
    ClearBitmapCanvas();
    int x = (Width() - DisplayWidth()) / 2;
    const int y = (Height() - DigitHeight()) / 2;
    const bool colons = SeparatorsVisible();
    for (QChar ch : ClockText()) {
        if (ch == u':') {
            if (colons)
                GetBitmapCanvas().drawImage(QPoint(x, y), FSeparatorBitmap);
            // The position advances even when the colon is hidden, so digits do not jump as it
            // blinks.
            x += FSeparatorBitmap.width() + Spacing();
        } else {
            DrawNum(ch.digitValue(), x, y);
            x += DigitWidth() + Spacing();
        }
    }
    if (FShowTimeZone && FClockType == ctRealTime)
        DrawTimeZone(FHour24, x, y);
    TUiGraphicImageControl::Paint();
}
