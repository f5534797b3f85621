#pragma once
// Two LED-row displays with one way of drawing: TUiScanner (a running light, one LED lit) and
// TUiIndicator (a level bar in three colour zones), and the LED colour style both use.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"
#include "components/ui/Uithreads.h"

#include <QImage>
#include <memory>

class TUiLedStyle : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    TColor InnerHigh() const { return FInnerHigh; }
    void SetInnerHigh(TColor Value) { SetProp(FInnerHigh, Value); }
    TColor InnerShadow() const { return FInnerShadow; }
    void SetInnerShadow(TColor Value) { SetProp(FInnerShadow, Value); }
    int InnerWidth() const { return FInnerWidth; }
    void SetInnerWidth(int Value) { SetProp(FInnerWidth, Value); }
    TColor OuterHigh() const { return FOuterHigh; }
    void SetOuterHigh(TColor Value) { SetProp(FOuterHigh, Value); }
    TColor OuterShadow() const { return FOuterShadow; }
    void SetOuterShadow(TColor Value) { SetProp(FOuterShadow, Value); }
    int OuterWidth() const { return FOuterWidth; }
    void SetOuterWidth(int Value) { SetProp(FOuterWidth, Value); }
    TColor PaletteHigh1() const { return FPaletteHigh1; }
    void SetPaletteHigh1(TColor Value) { SetProp(FPaletteHigh1, Value); }
    TColor PaletteHigh2() const { return FPaletteHigh2; }
    void SetPaletteHigh2(TColor Value) { SetProp(FPaletteHigh2, Value); }
    TColor PaletteLow1() const { return FPaletteLow1; }
    void SetPaletteLow1(TColor Value) { SetProp(FPaletteLow1, Value); }
    TColor PaletteLow2() const { return FPaletteLow2; }
    void SetPaletteLow2(TColor Value) { SetProp(FPaletteLow2, Value); }

    // Copies all ten values with one change notification.
    void Assign(const TUiLedStyle& Source);

private:
    TColor FInnerHigh = platform::clLime;
    TColor FInnerShadow = platform::clBlack;
    int FInnerWidth = 1;
    TColor FOuterHigh = platform::clBlack;
    TColor FOuterShadow = platform::clBlack;
    int FOuterWidth = 1;
    TColor FPaletteHigh1 = platform::clLime;
    TColor FPaletteHigh2 = platform::clBlack;
    TColor FPaletteLow1 = platform::clGreen;
    TColor FPaletteLow2 = platform::clBlack;
};

// What the scanner and the indicator share: the row geometry and the LED cells.
class TUiLedRow : public TUiGraphicImageControl {
public:
    explicit TUiLedRow(QWidget* AOwner, int Styles);

    int Leds() const { return FLeds; }
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    int ColorWidth() const { return FColorWidth; }
    void SetColorWidth(int Value);
    int LedWidth() const { return FLedWidth; }
    int LedHeight() const { return FLedHeight; }
    int LeftOffset() const { return FLeftOffset; }
    const QImage& LedBitmap() const { return FLedBitmap; }

    void Loaded() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TNotifyEvent OnChange;

    // Rebuilds the LED cells from the styles and the geometry.
    virtual void UpdateLedImage();
    virtual void Changed();

protected:
    virtual const TUiLedStyle& Style(int Index) const = 0;
    // The cell picture exists from here on (end of the constructor of a descendant).
    void CreateLedBitmap();
    // Stores the count (values below 1 are refused); false when nothing changed.
    bool StoreLeds(int Value);
    // Copies cell (style, lit) to LED position Index on the bitmap canvas.
    void PlaceLed(int Index, int StyleIndex, bool Lit);
    // LEDs that fall inside the control (a huge count never paints more than fit).
    int VisibleLeds() const;
    void resizeEvent(QResizeEvent* event) override;

private:
    int FStyles;
    int FLeds = 7;
    QImage FLedBitmap;
    bool FLedBitmapCreated = false;
    int FLedHeight = 0;
    int FLedWidth = 0;
    int FLeftOffset = 0;
    int FSpacing = 2;
    int FColorWidth = 1;
};

enum TUiScanDirection { sdBoth, sdLeftRight, sdRightLeft };

class TUiScanner : public TUiLedRow {
public:
    explicit TUiScanner(QWidget* AOwner = nullptr);
    ~TUiScanner() override;

    void SetLeds(int Value);
    TUiLedStyle* LedStyle() const { return FLedStyle.get(); }
    void SetLedStyle(const TUiLedStyle& Value) { FLedStyle->Assign(Value); }
    int Position() const { return FPosition; }
    // Stored as given: -1 or any value outside 0..Leds-1 lights no LED.
    void SetPosition(int Value);
    TUiScanDirection Direction() const { return FDirection; }
    void SetDirection(TUiScanDirection Value) { FDirection = Value; }
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    unsigned TimeInterval() const { return FTimer->Interval(); }
    void SetTimeInterval(unsigned Value) { FTimer->SetInterval(Value); }
    bool Threaded() const { return FTimer->TimerType() == ttThread; }
    void SetThreaded(bool Value) { FTimer->SetTimerType(Value ? ttThread : ttSystem); }
    TUiTimer* Timer() const { return FTimer.get(); }

    // One step of the running light.
    void TimerEvent(QObject* Sender);

protected:
    const TUiLedStyle& Style(int) const override { return *FLedStyle; }
    void Paint() override;

private:
    std::unique_ptr<TUiLedStyle> FLedStyle;
    int FPosition = -1;
    TUiScanDirection FDirection = sdBoth;
    bool FActive = false;
    std::unique_ptr<TUiTimer> FTimer;
    bool FReverse = false;
};

class TUiIndicator : public TUiLedRow {
public:
    explicit TUiIndicator(QWidget* AOwner = nullptr);
    ~TUiIndicator() override;

    void SetLeds(int Value);
    TUiLedStyle* LedStyle1() const { return FLedStyle[0].get(); }
    TUiLedStyle* LedStyle2() const { return FLedStyle[1].get(); }
    TUiLedStyle* LedStyle3() const { return FLedStyle[2].get(); }
    void SetLedStyle1(const TUiLedStyle& Value) { FLedStyle[0]->Assign(Value); }
    void SetLedStyle2(const TUiLedStyle& Value) { FLedStyle[1]->Assign(Value); }
    void SetLedStyle3(const TUiLedStyle& Value) { FLedStyle[2]->Assign(Value); }
    int Position() const { return FPosition; }
    // Clamped into MinValue..MaxValue.
    void SetPosition(int Value);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int Value);
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value);
    int Percent1() const { return FPercent1; }
    void SetPercent1(int Value);
    int Percent2() const { return FPercent2; }
    void SetPercent2(int Value);
    int Step() const { return FStep; }
    void SetStep(int Value) { FStep = Value; }

    void StepIt();
    void StepBy(int Delta);
    int GetPercentDone() const;
    // Zone ends and lit count as painted (tests and diagnostics).
    int ZoneEnd1() const;
    int ZoneEnd2() const;
    int LitLeds() const;

protected:
    const TUiLedStyle& Style(int Index) const override { return *FLedStyle[Index]; }
    void Paint() override;

private:
    std::unique_ptr<TUiLedStyle> FLedStyle[3];
    int FPosition = 0;
    int FMinValue = 0;
    int FMaxValue = 100;
    int FPercent1 = 50;
    int FPercent2 = 30;
    int FStep = 10;
};
