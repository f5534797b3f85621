#pragma once
// What the renderer's units share while one call runs (private to this folder): the state the
// tags change (one per pass kind, kept from line to line), the call's fixed facts and results,
// and the state of one pass over one line.
#include "components/grid/html/Psghtml.h"

#include <QFont>
#include <QFontMetrics>

#include <optional>

namespace htmlrender {

enum class TPass { Measure, Draw, HitTest };

// Font, colours, flags and counters that tags change.
struct TStyle {
    QFont Font;
    platform::TColor FontColor = platform::clBlack;
    platform::TColor BrushColor = platform::clWhite;
    bool BrushClear = true;
    // Saved brush and font colours (clNone: the brush was clear).
    platform::TColor AnchorBrush = platform::clNone, FontBgBrush = platform::clNone, HiBrush = platform::clNone,
                     HiFontColor = platform::clBlack, ParaBrush = platform::clNone;
    bool InAnchor = false, AnchorStyled = false, Sub = false, Sup = false, Shadow = false, Hidden = false,
         ErrorMark = false, ParaBg = false, BlinkHide = false, Rotated = false;
    qreal Angle = 0;
    int AnchorCount = 0, ListLevel = 0, ImageCount = 0;
    QString AnchorValue;

    // Metrics of Font on the call's device, made again after a font change.
    const QFontMetrics& Metrics(QPaintDevice* device);
    void FontChanged() { FMetrics.reset(); }

private:
    std::optional<QFontMetrics> FMetrics;
};

// The counters both passes of a line start from.
struct TLineStart {
    int AnchorCount = 0, ListLevel = 0, ImageCount = 0;
    bool InAnchor = false, AnchorStyled = false;
    QString AnchorValue;
    static TLineStart Of(const TStyle& s) { return {s.AnchorCount, s.ListLevel, s.ImageCount, s.InAnchor, s.AnchorStyled, s.AnchorValue}; }
    void ApplyTo(TStyle& s) const
    {
        s.AnchorCount = AnchorCount;
        s.ListLevel = ListLevel;
        s.ImageCount = ImageCount;
        s.InAnchor = InAnchor;
        s.AnchorStyled = AnchorStyled;
        s.AnchorValue = AnchorValue;
    }
};

// One call: arguments, results and what is fixed for its length.
struct TCall {
    QPainter* P = nullptr;
    const THTMLDrawArgs& A;
    THTMLDrawResult& R;
    QString Text;                 // prepared (entities, line ends)
    QFont StartFont;
    platform::TColor StartColor = platform::clBlack;
    platform::TColor StartBrush = platform::clWhite; // also the background of "<BLINK>"
    int Gh = 0;                   // height of "gh" in the starting font
    int DpiX = 96, DpiY = 96;
    bool Themed = false;
    int HoveredImage = -1;        // number of the image under the point, kept for the call
    bool HotSpot = false;         // an image in an anchor or a control under the point
    bool BodyPainted = false;
    int HitAnchor = 0;            // number of the anchor whose text is under the point, 0 none

    // Next "<" at or after a position, remembered so that long texts are scanned once.
    qsizetype NextTag(qsizetype from);

    TCall(const THTMLDrawArgs& a, THTMLDrawResult& r) : A(a), R(r) {}

private:
    qsizetype FTagFrom = -1, FTagAt = -1;
};

// One pass over one line.
struct TLine {
    TPass Pass = TPass::Measure;
    int RectLeft = 0, RectRight = 0;  // the call's rectangle
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // Bottom is known in the second pass only
    int X = 0;                        // from Left
    int Height = 0, SubRes = 0, SupRes = 0, ImgOffset = 0, Align = 0, Indent = 0;
    int TrailingSpace = 0;
    bool Empty = true, EndsWithSpace = false, Break = false, DropRest = false;
    int Bullets = 0;
    int AnchorStartX = 0, FocusStartX = 0;
    bool AnchorHit = false;           // an anchor's text under the point on this line

    bool Measuring() const { return Pass == TPass::Measure; }
    bool Drawing() const { return Pass == TPass::Draw; }
    int Width() const { return Right - Left; }
    // Bottom of text in the current sub/superscript state, raised by an image's ALIGN.
    int TextBottom(const TStyle& s) const
    {
        int b = Bottom - SubRes - ImgOffset;
        if (s.Sup)
            b -= SupRes;
        if (s.Sub)
            b += SubRes;
        return b;
    }
};

enum class TTagResult { Go, EndAfter, EndBefore };

// Clamp for every length read from a text, so that no arithmetic on it overflows.
constexpr int kMaxLength = 1'000'000;
inline int ClampLength(qint64 v) { return int(std::clamp<qint64>(v, -kMaxLength, kMaxLength)); }

// Tag effects (HTMLTagEffects.cpp).
TTagResult ApplyTag(TCall& c, TStyle& s, TLine& ln, const QString& tag);
void SetBrush(TStyle& s, platform::TColor saved);
// Pieces of text (Psghtml.cpp).
int PieceWidth(const QFontMetrics& fm, const QString& piece);
void DrawTextAt(TCall& c, const TStyle& s, int x, int bottom, const QString& text, platform::TColor color);
void CloseFocusPart(TCall& c, const TStyle& s, TLine& ln);
void CompleteHover(TCall& c, const TStyle& s, TLine& ln);
// Images, bullets, body, controls (HTMLObjects.cpp).
TTagResult PlaceImage(TCall& c, TStyle& s, TLine& ln, const QString& tag, const QString& upper);
TTagResult PlaceControl(TCall& c, TStyle& s, TLine& ln, const QString& tag, const QString& upper);
TTagResult PlaceBullet(TCall& c, TStyle& s, TLine& ln, const QString& upper);
void PaintBody(TCall& c, const QString& tag, const QString& upper);

} // namespace htmlrender
