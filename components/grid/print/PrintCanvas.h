#pragma once
// The surface the grid's print engine lays pages out on. Every length the engine hands over is
// an integer in 0.1 mm with y growing upwards (the page top is y = 0, the rest of the page has
// negative y); the canvas turns that into device pixels (x * dpi / 254, -y * dpi / 254) only
// when it draws, so the engine's arithmetic stays that of the page and no text is ever drawn
// through a mirrored painter.
//
// Text is measured at the canvas's one resolution: a counting pass and the drawing pass after it
// measure on the same resolution and so break pages at the same rows. Fonts are set by their
// height in 0.1 mm (negative: character height, as MapFontHeight gives it); the height of a text
// is the font's line height without external leading.
//
// TPainterPrintCanvas draws onto a QPainter (printer, image, widget) or, without one, only
// measures (a counting pass). TRecordingPrintCanvas keeps every text, line, fill and picture
// with its position in 0.1 mm, for tests that check what a page holds.
#include "components/grid/core/ProgridSettings.h"
#include "platform/Colors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

// A rectangle on the page: Top is above Bottom, so Top >= Bottom for a rectangle with height.
struct TLogRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TLogRect&) const = default;
};

struct TPrintFont {
    QString Name = QStringLiteral("Arial");
    int Height = -35;       // 0.1 mm, negative: character height
    int Style = 0;          // platform::FontStyle bits
    platform::TColor Color = platform::clBlack;
    int Angle = 0;          // degrees, counter-clockwise
    bool operator==(const TPrintFont&) const = default;
};

struct TPrintPen {
    platform::TColor Color = platform::clBlack;
    TPenStyle Style = psSolid;
    int Width = 2;          // 0.1 mm
};

// Text placement flags of TextRect.
enum TPrintTextFlag : int {
    ptLeft = 0,
    ptRight = 1,
    ptCenter = 2,
    ptWordWrap = 4,
    ptEllipsis = 8,
};

class TPrintCanvas {
public:
    explicit TPrintCanvas(int Dpi);
    virtual ~TPrintCanvas();
    TPrintCanvas(const TPrintCanvas&) = delete;
    TPrintCanvas& operator=(const TPrintCanvas&) = delete;

    int Dpi() const { return FDpi; }

    void SetFont(const TPrintFont& Font) { FFont = Font; }
    const TPrintFont& Font() const { return FFont; }
    int TextWidth(const QString& Text);
    int TextHeight(); // of "gh"
    // Height of Text broken into lines at word boundaries within Width.
    int WordWrapHeight(const QString& Text, int Width);

    void SetPen(const TPrintPen& Pen) { FPen = Pen; }
    const TPrintPen& Pen() const { return FPen; }

    // Text with its top-left corner at (X, Y), in the current font and its colour.
    virtual void TextOut(int X, int Y, const QString& Text) = 0;
    // Text placed in R by Flags (TPrintTextFlag), clipped to R.
    virtual void TextRect(const TLogRect& R, const QString& Text, int Flags) = 0;
    // Text turned by the font's angle about its start (X, Y), clipped to Clip.
    virtual void TextOutClipped(int X, int Y, const QString& Text, const TLogRect& Clip) = 0;
    virtual void Line(int X0, int Y0, int X1, int Y1) = 0;
    virtual void FillRect(const TLogRect& R, platform::TColor Color) = 0;
    virtual void DrawImage(const TLogRect& R, const QImage& Image) = 0;
    // The painter for drawing in device pixels (HTML texts, rich text, check boxes, custom
    // drawing); null when the canvas only measures or records.
    virtual QPainter* Painter() { return nullptr; }

    // R in device pixels of the painter.
    QRect ToDevice(const TLogRect& R) const;
    int ToLogical(int Pixels) const;
    int ToPixels(int Logical) const;
    // Where the page's origin lies on the painter, in device pixels.
    void SetOrigin(const QPoint& Origin) { FOrigin = Origin; }
    QPoint Origin() const { return FOrigin; }

protected:
    QFont QtFont(const TPrintFont& Font) const;
    const QFontMetricsF& Metrics();

private:
    int FDpi;
    QPoint FOrigin;
    TPrintFont FFont;
    TPrintPen FPen;
    // Metrics by font: building them is the dearest part of measuring a cell.
    QHash<QString, std::shared_ptr<QFontMetricsF>> FMetrics;
    TPrintFont FMetricsFont;
    std::shared_ptr<QFontMetricsF> FCurrent;
};

class TPainterPrintCanvas : public TPrintCanvas {
public:
    // Painter may be null: the canvas then measures at Dpi and draws nothing.
    TPainterPrintCanvas(QPainter* Painter, int Dpi);
    void TextOut(int X, int Y, const QString& Text) override;
    void TextRect(const TLogRect& R, const QString& Text, int Flags) override;
    void TextOutClipped(int X, int Y, const QString& Text, const TLogRect& Clip) override;
    void Line(int X0, int Y0, int X1, int Y1) override;
    void FillRect(const TLogRect& R, platform::TColor Color) override;
    void DrawImage(const TLogRect& R, const QImage& Image) override;
    QPainter* Painter() override { return FPainter; }

private:
    QPointF Px(int X, int Y) const;
    void ApplyFont();
    void ApplyPen();
    QPainter* FPainter;
};

class TRecordingPrintCanvas : public TPrintCanvas {
public:
    struct TText {
        int X, Y;
        QString Text;
        TPrintFont Font;
    };
    struct TLine {
        int X0, Y0, X1, Y1;
        TPrintPen Pen;
    };
    struct TFill {
        TLogRect R;
        platform::TColor Color;
    };
    explicit TRecordingPrintCanvas(int Dpi = 600) : TPrintCanvas(Dpi) {}
    void TextOut(int X, int Y, const QString& Text) override;
    void TextRect(const TLogRect& R, const QString& Text, int Flags) override;
    void TextOutClipped(int X, int Y, const QString& Text, const TLogRect& Clip) override;
    void Line(int X0, int Y0, int X1, int Y1) override;
    void FillRect(const TLogRect& R, platform::TColor Color) override;
    void DrawImage(const TLogRect& R, const QImage& Image) override;
    void Clear();

    std::vector<TText> Texts;
    std::vector<TLine> Lines;
    std::vector<TFill> Fills;
    std::vector<TLogRect> Images;
};

// The Qt pen style of a stored pen style (inside frame draws solid).
Qt::PenStyle QtPenStyle(TPenStyle Style);
