#pragma once
// LCD readouts drawn from digit-strip pictures: TUiCustomNum/TUiNum, an integer in up to 16
// seven-segment glyphs with an optional sign place, and TUiClock, hours and minutes (and
// seconds, and an AM/PM mark) ticking from the platform clock. The strips are recoloured
// through the palette (unlit segments Low, lit ones High). Callers rely on: the value always
// lying in Min..Max, a Min not below Max being ignored, an automatically sized number counting
// its sign place, and a clock whose time comes from platform::Now() so tests can set it.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"
#include "components/ui/Uithreads.h"

#include <QDateTime>
#include <QImage>
#include <functional>
#include <memory>

enum TUiNumStyle { ns13x24, ns11x20, ns7x13, ns12x17, ns5x7 };
enum TUiNumAlignment { naLeftJustify, naCenter, naRightJustify };
enum TUiClockType { ctRealTime, ctElapsed, ctCustom };

class TUiCustomNum : public TUiGraphicImageControl {
public:
    explicit TUiCustomNum(QWidget* AOwner = nullptr);

    int Value() const { return FValue; }
    void SetValue(int Value);
    int Digits() const { return FDigits; }
    void SetDigits(int Value); // 1..16, others refused
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    TUiNumStyle Style() const { return FStyle; }
    void SetStyle(TUiNumStyle Value);
    bool LeadingZero() const { return FLeadingZero; }
    void SetLeadingZero(bool Value);
    bool ZeroBlank() const { return FZeroBlank; }
    void SetZeroBlank(bool Value);
    TUiNumAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TUiNumAlignment Value);
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }
    bool HasSign() const { return FHasSign; }
    int DigitWidth() const { return FDigitWidth; }
    int DigitHeight() const { return FDigitHeight; }
    const QImage& DigitBitmap() const { return FDigitBitmap; }

    TNotifyEvent OnChange;

    // The glyph indices the number paints, sign place first (10 blank, 11 unlit minus,
    // 12 lit minus).
    QList<int> Glyphs() const;
    virtual int DisplayWidth() const;
    virtual void LoadBitmaps();

protected:
    virtual void Change();
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void Paint() override;
    // Copies glyph Index to (X, Y), black showing what lies beneath.
    void DrawNum(int Index, int X, int Y);
    // The picture named for the style, recoloured, with black made transparent.
    QImage LoadStyleBitmap(const char* const Names[5]) const;

private:
    int FValue = 0;
    int FDigits = 4;
    int FMax = 9999;
    int FMin = 0;
    int FSpacing = 2;
    TUiNumStyle FStyle = ns13x24;
    bool FLeadingZero = false;
    std::unique_ptr<TUiPalette> FPalette;
    TUiNumAlignment FAlignment = naCenter;
    bool FZeroBlank = false;
    QImage FDigitBitmap;
    int FDigitWidth = 0;
    int FDigitHeight = 0;
    bool FHasSign = false;
};

class TUiNum : public TUiCustomNum {
public:
    using TUiCustomNum::TUiCustomNum;
};

class TUiClock : public TUiCustomNum {
public:
    using TTimeEvent = std::function<void(QObject* Sender, quint16 Value)>;

    explicit TUiClock(QWidget* AOwner = nullptr);
    ~TUiClock() override;

    int Hours() const { return FHours; }
    void SetHours(int Value);
    int Minutes() const { return FMinutes; }
    void SetMinutes(int Value);
    int Seconds() const { return FSeconds; }
    void SetSeconds(int Value);
    TUiClockType ClockType() const { return FClockType; }
    void SetClockType(TUiClockType Value);
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool Value);
    bool Blink() const { return FBlink; }
    void SetBlink(bool Value);
    bool Hours24() const { return FHours24; }
    void SetHours24(bool Value) { FHours24 = Value; }
    bool ShowTimeZone() const { return FShowTimeZone; }
    void SetShowTimeZone(bool Value);
    bool Threaded() const { return FTimer->TimerType() == ttThread; }
    void SetThreaded(bool Value) { FTimer->SetTimerType(Value ? ttThread : ttSystem); }
    bool BlinkPhase() const { return FBlinkPhase; }
    int Hour24() const { return FHour24; }
    TUiTimer* Timer() const { return FTimer.get(); }

    TTimeEvent OnHoursChanged, OnMinutesChanged, OnSecondsChanged;

    // The text the clock paints ("hh:nn" or "hh:nn:ss") and whether its colons show now.
    QString ClockText() const;
    bool SeparatorsVisible() const;

    void Loaded() override;
    void OnTimerEvent(QObject* Sender);
    int DisplayWidth() const override;
    void LoadBitmaps() override;

protected:
    virtual void HoursChanged();
    virtual void MinutesChanged();
    virtual void SecondsChanged();
    void Paint() override;
    void DrawTimeZone(int Hour, int X, int Y);

private:
    int FHours = 0, FMinutes = 0, FSeconds = 0;
    TUiClockType FClockType = ctRealTime;
    bool FActive = false;
    bool FShowSeconds = false;
    bool FBlink = false;
    bool FBlinkPhase = true;
    bool FHours24 = true;
    bool FShowTimeZone = false;
    int FHour24 = 0;
    std::unique_ptr<TUiTimer> FTimer;
    QDateTime FStartTime;
    QImage FSeparatorBitmap;
    QImage FAmPmBitmap;
};
