#pragma once
// LED dot-matrix displays drawn from one 5 x 7 dot font: TUiMatrix, a row (or column) of
// character cells that shows an aligned or scrolling text, and TUiMatrixGroup, a block of
// Cols x Rows cells that shows lines scrolling in four directions (TUiMatrixData is one of its
// row buffers). Both read inline colour escapes: "%%" is a literal "%", "%c" makes c (1-9, A-G,
// either case) the colour code of what follows and any other "%c" goes back to the palette's
// High colour. Callers rely on the decoder never reading past its text, on refused settings
// (counts below 1) keeping the old value, and on a group too large for one picture drawing
// nothing.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"
#include "components/ui/Uithreads.h"
#include "components/ui/UimatrixText.h"

#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

// The colours of codes "1".."9", "A".."G".
extern const TColor MatrixColors[16];
// The colour of a code character: MatrixColors for a code, else the palette's High colour.
TColor MatrixCodeColor(QChar Code, const TUiPalette& Palette);

class TUiMatrix : public TUiGraphicImageControl {
public:
    explicit TUiMatrix(QWidget* AOwner = nullptr);
    ~TUiMatrix() override;

    int Leds() const { return FLeds; }
    void SetLeds(int Value); // below 1 refused
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    TUiMatrixLedStyle LedStyle() const { return FLedStyle; }
    void SetLedStyle(TUiMatrixLedStyle Value);
    bool LedsVisible() const { return FLedsVisible; }
    void SetLedsVisible(bool Value);
    TUiAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TUiAlignment Value);
    TUiMatrixTextStyle TextStyle() const { return FTextStyle; }
    void SetTextStyle(TUiMatrixTextStyle Value);
    TUiOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUiOrientation Value);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value);
    TUiMatrixScrollDirection ScrollDirection() const { return FScrollDirection; }
    void SetScrollDirection(TUiMatrixScrollDirection Value) { FScrollDirection = Value; }
    int TimeInterval() const { return int(FTimer->Interval()); }
    void SetTimeInterval(int Value) { FTimer->SetInterval(unsigned(std::max(0, Value))); }
    bool Threaded() const { return FTimer->TimerType() == ttThread; }
    void SetThreaded(bool Value) { FTimer->SetTimerType(Value ? ttThread : ttSystem); }
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }
    TUiBevel& Bevel() { return *FBevel; }
    void SetBevel(const TUiBevel& Value) { FBevel->Assign(Value); }
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    void SetColor(TColor Value);
    TUiTimer* Timer() const { return FTimer.get(); }

    TNotifyEvent OnScrollDone;

    // Decoder results and the scroll position (1-based; 0 or below leaves leading cells blank).
    const QString& DisplayText() const { return FDisplayText; }
    const QString& ColorCodes() const { return FColorCodes; }
    int FirstIndex() const { return FFirstIndex; }
    const QImage& LedBitmap() const { return FLedBitmap; }

    void Loaded() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // One scroll step, as the timer does it.
    void ScrollText();
    void UpdateAlignment();
    virtual void LoadBitmaps();

protected:
    virtual void DoScrollDone();
    void Paint() override;
    void PaintLeds();
    void PaintLed(int X, int Y, TColor Color, QChar Ch);

private:
    void Decode();
    int DotSize() const { return int(FLedStyle) + 1; }

    QString FDisplayText;
    QString FColorCodes;
    QChar FCurrentCode = u'-';
    int FFirstIndex = 1;
    QImage FLedBitmap;
    int FLeds = 15;
    int FSpacing = 2;
    TUiMatrixLedStyle FLedStyle = ls14x20;
    bool FLedsVisible = true;
    TUiAlignment FAlignment = vaLeftJustify;
    TUiMatrixTextStyle FTextStyle = tsUpperCase;
    TUiOrientation FOrientation = voHorizontal;
    bool FAutoScroll = false;
    TUiMatrixScrollDirection FScrollDirection = msdRightToLeft;
    QString FText;
    std::unique_ptr<TUiPalette> FPalette;
    std::unique_ptr<TUiBevel> FBevel;
    std::unique_ptr<TUiTimer> FTimer;
};

class TUiMatrixGroup : public TUiGraphicImageControl {
public:
    explicit TUiMatrixGroup(QWidget* AOwner = nullptr);
    ~TUiMatrixGroup() override;

    int Cols() const { return FCols; }
    void SetCols(int Value); // below 1 refused
    int Rows() const { return FRows; }
    void SetRows(int Value); // below 1 refused
    int CharSpacing() const { return FCharSpacing; }
    void SetCharSpacing(int Value);
    int LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(int Value);
    int PixelSize() const { return FPixelSize; }
    void SetPixelSize(int Value); // below 1 refused
    int PixelSpacing() const { return FPixelSpacing; }
    void SetPixelSpacing(int Value); // below 0 refused
    const QStringList& Lines() const { return FLines; }
    void SetLines(const QStringList& Value);
    platform::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(platform::TAlignment Value);
    TUiMatrixTextStyle TextStyle() const { return FTextStyle; }
    void SetTextStyle(TUiMatrixTextStyle Value);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value);
    TUiScrollDirection ScrollDirection() const { return FScrollDirection; }
    void SetScrollDirection(TUiScrollDirection Value) { FScrollDirection = Value; }
    int TimeInterval() const { return int(FTimer->Interval()); }
    void SetTimeInterval(int Value) { FTimer->SetInterval(unsigned(std::max(0, Value))); }
    bool Threaded() const { return FTimer->TimerType() == ttThread; }
    void SetThreaded(bool Value) { FTimer->SetTimerType(Value ? ttThread : ttSystem); }
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }
    TUiBevel& Bevel() { return *FBevel; }
    void SetBevel(const TUiBevel& Value) { FBevel->Assign(Value); }
    void SetColor(TColor Value);
    TUiTimer* Timer() const { return FTimer.get(); }

    const QImage& CharCell() const { return FCharCell; }
    const QImage& MatrixImage() const { return FMatrixImage; }
    const std::vector<std::unique_ptr<TUiMatrixData>>& DataList() const { return FDataList; }
    bool TimerStarted() const { return FTimerStarted; }

    void Loaded() override;
    void CreateLedImage();
    void FormatStrings();
    // One scroll step, as the timer does it.
    void ScrollStep();
    void Reset();
    TRect GetItemRect(int Cell) const;

protected:
    void Paint() override;
    void UpdateRow(int Row);
    void UpdateLed(int Cell, QChar Ch, TColor Color);

private:
    void CreateDataList(int Count);
    // The bounds follow the matrix picture plus the bevel.
    void CalcPaintParams();
    void Rebuild();

    int FCols = 15;
    int FRows = 7;
    bool FAutoScroll = false;
    std::unique_ptr<TUiPalette> FPalette;
    std::unique_ptr<TUiBevel> FBevel;
    int FCharSpacing = 1;
    int FLineSpacing = 1;
    int FPixelSize = 1;
    int FPixelSpacing = 1;
    QStringList FLines;
    std::unique_ptr<TUiTimer> FTimer;
    QImage FCharCell;
    QImage FMatrixImage;
    TUiScrollDirection FScrollDirection = TUiScrollDirection::sdRightToLeft;
    TRect FViewRect;
    platform::TAlignment FAlignment = platform::taLeftJustify;
    TUiMatrixTextStyle FTextStyle = tsUpperCase;
    bool FTimerStarted = false;
    std::vector<std::unique_ptr<TUiMatrixData>> FDataList;
};
