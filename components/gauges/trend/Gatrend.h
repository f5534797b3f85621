#pragma once
// The eight-channel trend recorder: records the channels' raw values on the flash service's
// ticks into a rolling list, draws them as curves with scales, limits, separators, time labels
// and a cursor line, and saves and loads them as .trd record files.
#include "components/gauges/trend/GatrendRecords.h"
#include "components/gauges/base/_gclass.h"
#include "components/gauges/base/_gclassSettings.h"
#include "components/gauges/base/_gaflash.h"
#include "components/gauges/base/_gclassMinMax.h"
#include "components/gauges/base/_gclassSignal.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/DateTime.h"
#include "platform/DeviceImage.h"
#include "platform/Font.h"

#include <QImage>
#include <QString>

#include <array>
#include <initializer_list>

using platform::TColor;
using platform::TDateTime;

// The class library's pen modes (raster operations of a line with the picture under it).
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

enum TTrendOption {
    opCaption, opGrid, opCursorOnRec, opSeparator, opDate, opTime,
    opCh7isUL, opCh8isLL, opLeftScale, opRightScale, opShowLast
};

// A set of TTrendOption.
class TTrendOptions {
public:
    constexpr TTrendOptions() = default;
    constexpr TTrendOptions(std::initializer_list<TTrendOption> options)
    {
        for (TTrendOption o : options)
            Bits |= Bit(o);
    }
    constexpr bool Contains(TTrendOption o) const { return (Bits & Bit(o)) != 0; }
    TTrendOptions& operator<<(TTrendOption o) { Bits |= Bit(o); return *this; }
    TTrendOptions& operator>>(TTrendOption o) { Bits &= ~Bit(o); return *this; }
    constexpr bool operator==(const TTrendOptions&) const = default;

private:
    static constexpr quint32 Bit(TTrendOption o) { return quint32(1) << int(o); }
    quint32 Bits = 0;
};

// A limit band of the curve area, in percent of the visible range's height.
class TTrendLimit : public QObject {
public:
    explicit TTrendLimit(float Value, QObject* Parent = nullptr);

    float Value() const { return FValue; }
    void SetValue(float Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool Filled() const { return FFilled; }
    void SetFilled(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    TNotifyEvent OnChange;
    TNotifyEvent OnValueChange;

private:
    friend class TGaTrend;
    void Changed();

    float FValue;
    TColor FColor = platform::clMaroon;
    bool FFilled = true;
    bool FEnabled = true;
    float PixelsPerPercent = 0.0f;
};

// Summary of the record list, written only by the trend.
class TRecInfo {
public:
    int FirstDisplayedRec() const { return FFirstDisplayedRec; }
    int LastDisplayedRec() const { return FLastDisplayedRec; }
    int TotalRecords() const { return FTotalRecords; }
    TDateTime FirstRecord() const { return FFirstRecord; }
    TDateTime LastRecord() const { return FLastRecord; }

private:
    friend class TGaTrend;
    int FFirstDisplayedRec = 0;
    int FLastDisplayedRec = 0;
    int FTotalRecords = 0;
    TDateTime FFirstRecord = 0.0;
    TDateTime FLastRecord = 0.0;
};

// The values of the record under the cursor line.
class TVAtCursor {
public:
    bool DataValid() const { return FDataValid; }
    void SetDataValid(bool Value) { FDataValid = Value; }
    int RecordNo() const { return FRecordNo; }
    void SetRecordNo(int Value) { FRecordNo = Value; }
    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime Value) { FTime = Value; }
    // Channel 1..8.
    float ValueCh(int Channel) const { return FValues[Channel - 1]; }
    void SetValueCh(int Channel, float Value) { FValues[Channel - 1] = Value; }
    float ValueCh1() const { return FValues[0]; }
    float ValueCh2() const { return FValues[1]; }
    float ValueCh3() const { return FValues[2]; }
    float ValueCh4() const { return FValues[3]; }
    float ValueCh5() const { return FValues[4]; }
    float ValueCh6() const { return FValues[5]; }
    float ValueCh7() const { return FValues[6]; }
    float ValueCh8() const { return FValues[7]; }

private:
    bool FDataValid = false;
    int FRecordNo = 0;
    TDateTime FTime = 0.0;
    std::array<float, TrendChannelCount> FValues = {};
};

class TGaTrend : public TGaGraphicControl, public TGaFlashReceiver {
public:
    using TDigits = std::array<int, TrendChannelCount>;
    using TValues = std::array<float, TrendChannelCount>;

    explicit TGaTrend(QWidget* AOwner = nullptr);
    ~TGaTrend() override;
    // Wires the change events and ends the update the constructor began.
    void Loaded();

    // Channels 1..8.
    TChSettings* GetChannel1() const { return FChannels[0]; }
    TChSettings* GetChannel2() const { return FChannels[1]; }
    TChSettings* GetChannel3() const { return FChannels[2]; }
    TChSettings* GetChannel4() const { return FChannels[3]; }
    TChSettings* GetChannel5() const { return FChannels[4]; }
    TChSettings* GetChannel6() const { return FChannels[5]; }
    TChSettings* GetChannel7() const { return FChannels[6]; }
    TChSettings* GetChannel8() const { return FChannels[7]; }
    TChSettings* GetChannel(int Channel) const;
    // Filled by FindMinMax, for the trend printer's legend.
    TMinMax* GetMinMax(int Channel) const;

    // Recording.
    quint32 Interval() const { return FInterval; }
    void SetInterval(quint32 Value);
    quint32 Interval2() const { return FInterval2; }
    void SetInterval2(quint32 Value);
    int MaxRecords() const { return FMaxRecords; }
    void SetMaxRecords(int Value);
    bool Flow() const { return FFlow; }
    void SetFlow(bool Value);
    bool StartRecording() const { return FStartRecording; }
    void SetStartRecording(bool Value);
    // Samples on news: while on, an interval takes a sample only when the owner has marked the
    // channels' digits as news (NewDigits) since the last sample, so that a source gone quiet
    // leaves no copies of its last values in the records; an interval without news takes none
    // (and raises no OnInterval). Off, the default, every interval takes the digits as they are.
    bool SampleOnNews() const { return FSampleOnNews; }
    void SetSampleOnNews(bool Value) { FSampleOnNews = Value; }
    void NewDigits() { FNews = true; }
    const TRecInfo& RecordInfo() const { return FRecordInfo; }
    const TVAtCursor& ValueAtCursor() const { return FValueAtCursor; }
    int RecordCount() const { return Records.Count(); }
    // The records themselves, oldest first (the trend printer reads them in one pass).
    const TTrendRecordList& RecordList() const { return Records; }

    TNotifyEvent OnInterval;
    TNotifyEvent OnMaxRecords;
    TNotifyEvent OnRecNoChanged;

    void GetData();
    void WMFlash(quint32 WParam, qint64 LParam) override;
    // Its ticks take the records: they are the recording's clock, whether or not it is seen.
    bool TicksWhileHidden() const override { return true; }
    void RunInterval2(int n);
    bool AddDigit(const TDigits& Digits);
    bool AddValue(const TValues& Values);
    bool ReadRecTime(int Index, TDateTime& Time) const;
    bool ReadDigit(int Index, TDateTime& Time, TDigits& Digits) const;
    bool ReadValue(int Index, TDateTime& Time, TValues& Values) const;
    float DigitToValue(int Channel, quint16 Word) const;
    quint16 ValueToDigit(int Channel, float Value) const;
    void DeleteRecords(int n);
    void ClearRecords();
    void RecordNoChanged();
    bool FindMinMax(int From, int To);

    // Record files: 0, a system error number or a record file error (GatrendFile.h).
    int SaveToFile(const QString& Name);
    int SavePartToFile(const QString& Name, int From, int To);
    int LoadFromFile(const QString& Name);
    int LoadFromFileEx(const QString& Name, bool ClearFirst);

    // Display.
    TTrendOptions Options() const { return FOptions; }
    void SetOptions(TTrendOptions Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    const platform::Font& CaptionFont() const { return FCaptionFont; }
    void SetCaptionFont(const platform::Font& Value);
    // Scale, unit, channel and time texts.
    platform::Font& Font() { return FFont; }
    const platform::Font& Font() const { return FFont; }
    TGaSBevel* BevelOuter() const { return FBevelOuter; }
    TGaSBevel* BevelInner() const { return FBevelInner; }
    int GridXPixel() const { return FGridXPixel; }
    void SetGridXPixel(int Value);
    int GridYSteps() const { return FGridYSteps; }
    void SetGridYSteps(int Value);
    TColor ColorGrid() const { return FColorGrid; }
    void SetColorGrid(TColor Value);
    TColor ColorSeparator() const { return FColorSeparator; }
    void SetColorSeparator(TColor Value) { FColorSeparator = Value; }
    TColor ColorTime() const { return FColorTime; }
    void SetColorTime(TColor Value);
    bool CursorLine() const { return FCursorLine; }
    void SetCursorLineEnabled(bool Value) { FCursorLine = Value; }
    TColor ColorCursorLine() const { return FColorCursorLine; }
    void SetColorCursorLine(TColor Value) { FColorCursorLine = Value; }
    TPenMode CursorLinePenMode() const { return FCursorLinePenMode; }
    void SetCursorLinePenMode(TPenMode Value) { FCursorLinePenMode = Value; }
    int LeftScaleCh() const { return FLeftScaleCh; }
    void SetLeftScaleCh(int Value);
    int AbsScaleCh() const { return FAbsScaleCh; }
    void SetAbsScaleCh(int Value);
    int FillChannelNo() const { return FFillChannelNo; }
    void SetFillChannelNo(int Value);
    TTrendLimit* LimitUpper() const { return FLimitUpper; }
    TTrendLimit* LimitLower() const { return FLimitLower; }
    const QString& TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(const QString& Value);

    TNotifyEvent OnNewCursorPos;
    platform::TMouseMoveEvent OnMouseMove;
    platform::TMouseEvent OnMouseDown;
    platform::TMouseEvent OnMouseUp;

    // Zoom and offset of the value axis.
    float ZoomY() const { return FZoomY; }
    void ZoomY(float z);
    void SetZoomY(float Value);
    float ZoomH() const { return FZoomH; }
    void SetZoomH(float Value);
    int YOffset() const { return FYOffset; }
    void SetYOffset(int Value);
    void ZoomYIn();
    void ZoomYOut();
    void MoveY(int n);
    void SetYDefault();
    void MoveX(int n);

    void PaintRecords(int From, int To);
    // Control coordinates.
    void SetCursorLine(int X, int Y);

    // Drawing read-outs (tests and the trend printer).
    QRect CurveRect() const { return FCurveRect; }
    const QImage& CurveBitmap() const { return FCurveBitmap; }
    int FirstDisplayedIndex() const { return FFirstDisplayedIndex; }
    bool CursorShown() const { return FCursorShown; }
    // The labels of a value scale (channel 1..8, or 0 for percent), ";"-separated, top first.
    QString ScaleText(int Channel) const;

    void ParamChange(QObject* Sender) override;

protected:
    // Draws the whole control into the frame image.
    void Paint();
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ValueChange(QObject* Sender);
    void RefreshCurrentSample();
    void AddSeparator(int Index);
    void RegisterFlash(quint32 Code);
    void AppendRecord(const quint16 (&Words)[TrendChannelCount]);
    void SetInterval2Active(bool Value);
    void Repaint();

    // Drawing (GatrendPaint.cpp).
    void DrawGrid(const QRect& Rect, bool Clear);
    void DrawCurves(int From, int To);
    void DrawChannel(QPainter& P, int Channel, int From, int LastX, int Zero, int Base);
    void DrawSeparatorsAndTimes(QPainter& P, int From, int LastX);
    void DrawNewRecord();
    void DrawCursorLine(bool Whole);
    void DrawCursorOverlay(QPainter& P);
    // Copies the columns [X0, X1) of the curve bitmap to the screen.
    void ShowCurveBitmap(int X0, int X1);
    int TextHeight() const;
    int DateTimeRows() const;
    bool ChannelLabelDrawn() const;

    std::array<TChSettings*, TrendChannelCount> FChannels = {};
    std::array<TMinMax*, TrendChannelCount> FMinMax = {};
    TTrendRecordList Records;
    quint16 CurrentSample[TrendChannelCount] = {};
    TRecInfo FRecordInfo;
    TVAtCursor FValueAtCursor;

    quint32 FInterval = 1000;
    quint32 FInterval2 = 250;
    int FMaxRecords = 2000;
    bool FFlow = true;
    bool FStartRecording = true;
    bool FSampleOnNews = false;
    bool FNews = false;
    bool FlowActive = true;
    bool Interval2Active = false;
    int Interval2Countdown = 0;
    bool Destroying = false;
    bool InGetData = false;
    bool FlashRegistered = false;

    TTrendOptions FOptions = {opCaption, opGrid, opCursorOnRec, opSeparator, opTime, opLeftScale, opRightScale};
    QString FCaption;
    platform::Font FCaptionFont;
    platform::Font FFont;
    TGaSBevel* FBevelOuter = nullptr;
    TGaSBevel* FBevelInner = nullptr;
    int FGridXPixel = 60;
    int FGridYSteps = 10;
    TColor FColorGrid = platform::clBtnShadow;
    TColor FColorSeparator = platform::clBtnHighlight;
    TColor FColorTime = platform::clBtnHighlight;
    bool FCursorLine = true;
    TColor FColorCursorLine = platform::clLime;
    TPenMode FCursorLinePenMode = pmNotMask;
    int FLeftScaleCh = 0;
    int FAbsScaleCh = 1;
    int FFillChannelNo = 0;
    TTrendLimit* FLimitUpper = nullptr;
    TTrendLimit* FLimitLower = nullptr;
    QString FTimeFormat;
    float FZoomY = 1.0f;
    float FZoomH = 1.0f;
    int FYOffset = 0;

    // Drawing state.
    QImage FFrame;         // the whole control as last painted
    bool FrameValid = false;
    QImage FCurveBitmap;   // the curve area, off screen
    // Both pictures are at the widget's device pixel ratio; one pixel column of the curve area
    // (one record) is one point wide whatever the ratio, so its size is counted in points.
    QSize CurveSize() const { return platform::LogicalSize(FCurveBitmap); }
    QRect FCurveRect;
    int CurveWidth = 0;
    int ScaleTop = 0;
    int ScaleBottom = 0;
    float HeightPerMille = 0.0f;
    int YOffsetPixels = 0;
    std::array<float, TrendChannelCount> PixelsPerDigit = {};
    int FFirstDisplayedIndex = 0;
    int DrawStartX = 0;
    QRect FLabelColumns; // the columns the last drawing's date and time labels touched
    int CursorX = -1;
    int PreviousCursorX = 0;
    int CursorRecord = 0;
    bool FCursorShown = false;
    bool PaintedOnce = false;
};
