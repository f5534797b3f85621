#pragma once
// The trend printer: lays out a record range of a TGaTrend as one page (caption, legend of each
// channel's names, minimum and maximum with their times, value scales, a dotted time axis with
// time and date labels, a grid and the curves) and draws it into an on-screen preview, a bitmap
// or onto a printer. Lengths are kept in the Format unit (tenths of a millimetre, hundredths of an
// inch or screen pixels) and turned into screen pixels at LogPixelScreen; a printer page is drawn
// at the printer's resolution.
//
// Callers rely on: a record range of any size prints without stalling, because curves are drawn
// per pixel column (first, minimum, maximum and last record of each column, in record order),
// which gives the same picture as drawing every record; the trend's Flow is switched off while
// drawing and always restored; PrintTrend returns false, firing neither document event, when the
// job cannot start, and false with a reason when the print system refuses the job; a page larger
// than the printer's printable area (offset included) is drawn smaller to fit it, keeping its
// proportions.
#include "components/gauges/trend/Gatrend.h"

#include <QPointer>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

class QPrinter;

enum class TFormat { Inch, Metric, Pixel };

enum TPrtTrdOption {
    ptCaption = 1, ptLegend = 2, ptColor = 4, ptVerticalScale = 8, ptSelScaleOnly = 16, ptUseTrdBkCol = 32
};
using TPrtTrdOptions = int;

enum TLegendOpt { loName1 = 1, loName2 = 2, loMin = 4, loMinTime = 8, loMax = 16, loMaxTime = 32, loUnit = 64 };
using TLegendOpts = int;
enum TLegendPos { lpSplit, lpLeft, lpCenter, lpRight };

class TLegendCaptions : public TGaPersistent {
    GA_PROPERTY(QString, ChannelNo) = QStringLiteral("ChNo");
    GA_PROPERTY(QString, Name1) = QStringLiteral("Name1");
    GA_PROPERTY(QString, Name2) = QStringLiteral("Name2");
    GA_PROPERTY(QString, Min) = QStringLiteral("Min");
    GA_PROPERTY(QString, MinTime) = QStringLiteral("MinTime");
    GA_PROPERTY(QString, Max) = QStringLiteral("Max");
    GA_PROPERTY(QString, MaxTime) = QStringLiteral("MaxTime");
    GA_PROPERTY(QString, lUnit) = QStringLiteral("Unit");
};

class TLegend : public TGaPersistent {
    GA_PROPERTY(TLegendOpts, Options) = loName1 | loName2 | loMin | loMinTime | loMax | loMaxTime | loUnit;
    GA_PROPERTY(TLegendPos, Position) = lpSplit;
    GA_PROPERTY(int, Margin) = 20;

public:
    TLegend() { GaReportTo(FCaptions, this); }
    TLegendCaptions& Captions() { return FCaptions; }
    const TLegendCaptions& Captions() const { return FCaptions; }

private:
    TLegendCaptions FCaptions;
};

class TGaPrintTrend : public QObject {
public:
    explicit TGaPrintTrend(QObject* AOwner = nullptr);
    ~TGaPrintTrend() override;

    TFormat Format() const { return FFormat; }
    void SetFormat(TFormat Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetSetting(FWidth, Value); }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetSetting(FHeight, Value); }
    int FontSize() const { return FFontSize; }
    void SetFontSize(int Value) { SetSetting(FFontSize, Value); }
    int FontSizeCaption() const { return FFontSizeCaption; }
    void SetFontSizeCaption(int Value) { SetSetting(FFontSizeCaption, Value); }
    int ScaleSpacing() const { return FScaleSpacing; }
    void SetScaleSpacing(int Value) { SetSetting(FScaleSpacing, Value); }
    int TrendSpace() const { return FTrendSpace; }
    void SetTrendSpace(int Value) { SetSetting(FTrendSpace, Value); }
    int OuterBorder() const { return FOuterBorder; }
    void SetOuterBorder(int Value) { SetSetting(FOuterBorder, Value); }
    int LogPixelScreen() const { return FLogPixelScreen; }
    void SetLogPixelScreen(int Value);
    TGaTrend* Trend() const { return FTrend; }
    void SetTrend(TGaTrend* Value);
    QWidget* PreviewPaintBox() const { return FPreviewPaintBox; }
    void SetPreviewPaintBox(QWidget* Value);
    float PreviewZoom() const { return FPreviewZoom; }
    void SetPreviewZoom(float Value);
    int RecFrom() const { return FRecFrom; }
    void SetRecFrom(int Value);
    int RecTo() const { return FRecTo; }
    void SetRecTo(int Value);
    TPrtTrdOptions Options() const { return FOptions; }
    void SetOptions(TPrtTrdOptions Value) { SetSetting(FOptions, Value); }
    int TimeScaleSteps() const { return FTimeScaleSteps; }
    void SetTimeScaleSteps(int Value) { SetSetting(FTimeScaleSteps, Value); }
    platform::Font& Font() { return FFont; }
    void SetFont(const platform::Font& Value);
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor Value) { SetSetting(FBkColor, Value); }
    TLegend& Legend() { return FLegend; }

    TNotifyEvent OnSettingsChange;
    TNotifyEvent OnAfterBeginDoc;
    TNotifyEvent OnBeforeEndDoc;

    // The printer PrintTrend prints on; callers set its output (a PDF file, a device) first.
    QPrinter& Printer();
    // One document of one page on Printer(); false when the job could not start or the print
    // system refused it, the reason in *Error (never empty). Printing to a file goes through the
    // atomic writer: false when the file was not written, the reason in *Error, the old file kept.
    bool PrintTrend(int X, int Y, QString* Error = nullptr);
    // The page onto a printer the caller manages (a print-preview widget's printer, say), at
    // that printer's resolution; Canvas is the caller's painter on it, or one is opened.
    void ExPrintTrend(int X, int Y, QPrinter& APrinter, QPainter* Canvas = nullptr);
    // The page at scale 1 into Bitmap, sized to the page in screen pixels and filled first.
    void DrawTrendBmp(QImage& Bitmap);
    void PaintPreview();

    // Recomputes the lengths in screen pixels (also the settings-change handler).
    void CalcPixelSize();
    void ParamChange(QObject* Sender = nullptr);

    // Read-outs for tests: the lengths in screen pixels and the last page drawing.
    struct TPixelSizes {
        int Width = 0, Height = 0, FontSize = 0, ScaleSpacing = 0, TrendSpace = 0, OuterBorder = 0,
            FontSizeCaption = 0, LegendMargin = 0;
    };
    const TPixelSizes& PixelSizes() const { return FPx; }
    QRect LastCurveRect() const { return FCurveRect; }
    QRect LastPageRect() const { return FPageRect; }
    // Curves may be drawn record by record (tests compare the two ways).
    bool DrawEveryRecord = false;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    template <typename T> void SetSetting(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        ParamChange();
    }
    // The page on Canvas at offset (X, Y) in Format units; Dpi is the printer's resolution, or 0
    // for the screen (preview and bitmap). Fit is the printer's printable area in its pixels: a
    // larger page is scaled into it.
    void DrawTrend(QPainter& Canvas, int X, int Y, bool Preview, int Dpi, QSize Fit = QSize());
    static QSize PrintableSize(QPrinter& APrinter);
    void PaintPreviewBox();
    void DrawCurves(QPainter& Canvas, const QRect& P, int From, int To, double PerRecord, double S);

    // What the kept curve points were made from.
    struct TCurveKey {
        const void* Data = nullptr;
        int Count = 0, From = 0, To = 0;
        QRect Area;
        double Scale = 0;
        double FirstTime = 0, LastTime = 0;
        bool EveryRecord = false;
        std::array<bool, TrendChannelCount> Visible {};
        std::array<int, TrendChannelCount> Range {};
        std::array<int, TrendChannelCount> PenWidth {};
        bool operator==(const TCurveKey&) const = default;
    };
    void FindMinMaxOnce(int From, int To);
    struct TMinMaxKey {
        const void* Data = nullptr;
        int Count = 0, From = 0, To = 0;
        double FirstTime = 0, LastTime = 0;
        std::array<std::array<double, 4>, TrendChannelCount> Scale {};
        bool operator==(const TMinMaxKey&) const = default;
    };
    TMinMaxKey FMinMaxKey;
    std::array<float, 2 * TrendChannelCount> FMinMaxMarks {};
    bool FMinMaxValid = false;
    TCurveKey FCurveKey;
    bool FCurveCacheValid = false;
    std::array<QVector<QPoint>, TrendChannelCount> FCurvePoints;
    std::array<QVector<QPoint>, TrendChannelCount> FCurvePixels; // of one-pixel curves, made on first use

    TFormat FFormat = TFormat::Metric;
    int FWidth = 2700;
    int FHeight = 1900;
    int FFontSize = 26;
    int FFontSizeCaption = 60;
    int FScaleSpacing = 10;
    int FTrendSpace = 20;
    int FOuterBorder = 20;
    int FLogPixelScreen = platform::PixelsPerInch;
    QPointer<TGaTrend> FTrend;
    QPointer<QWidget> FPreviewPaintBox;
    float FPreviewZoom = 0.6f;
    int FRecFrom = 0;
    int FRecTo = 2147483647;
    TPrtTrdOptions FOptions = ptCaption | ptLegend | ptColor | ptVerticalScale | ptUseTrdBkCol;
    int FTimeScaleSteps = 5;
    platform::Font FFont;
    TColor FBkColor = platform::clWhite;
    TLegend FLegend;

    TPixelSizes FPx;
    QRect FPageRect;
    QRect FCurveRect;
    std::unique_ptr<QPrinter> FPrinter;
    bool FInPreviewPaint = false;
};
