// Painting of the value box (TGaValInd), the button frame (TGaBtnBevel) and the bar indicator
// (TBarSettings) onto a gauge's canvas. Rounding is half to even throughout, so a 201-pixel bar
// at PPT 500 ends at x = 100.
#include "components/gauges/base/_gclassSettings.h"

#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gaprocGeometry.h"
#include "platform/DeviceImage.h"
#include "platform/NumberFormat.h"
#include "components/gauges/base/_gahelpers.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// The caption's anchor on the box and the opposite anchor of its text, so that it sits outside.
struct CaptionPlace {
    QPoint at;
    toPos anchor;
};

// For toBotLeft the text's top left corner goes to the box's bottom left corner, so the caption
// hangs below it. An unlisted position centres the caption on the box.
CaptionPlace CaptionOutside(const QRect& box, toPos pos)
{
    const int l = box.left(), r = GaRight(box), t = box.top(), b = GaBottom(box);
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    switch (pos) {
    case toTopLeft: return {{l, t}, toBotLeft};
    case toTopCenter: return {{cx, t}, toBotCenter};
    case toTopRight: return {{r, t}, toBotRight};
    case toMidLeft: return {{l - 1, cy}, toMidRight};
    case toMidRight: return {{r, cy}, toMidLeft};
    case toBotLeft: return {{l, b}, toTopLeft};
    case toBotCenter: return {{cx, b}, toTopCenter};
    case toBotRight: return {{r, b}, toTopRight};
    default: return {{cx, cy}, toMidCenter};
    }
}

} // namespace

// ---- value box ----

void TGaValInd::Draw(QPainter& C, QPoint P, toPos Pos)
{
    // Has to run before DrawValue, which reads the Margin and BoxRect computed here. While the box
    // is invisible, both keep their old values.
    if (!FVisible)
        return;
    C.setFont(FFont.ToQFont());
    const QFontMetrics fm(C.font());
    const int H = fm.height();
    Margin = H / 7;
    const int W0 = fm.horizontalAdvance(FFormatStr);
    const int bw = FBevel.Width();
    // The width comes from the format string itself, so the box keeps its size whatever the value.
    // With font height 16, text width 40, a 1-pixel bevel and no spacing, Margin is 2 and the box
    // 46 x 18.
    const int boxW = W0 + 2 * bw + 2 * Margin + FTxtSpacing.Left() + FTxtSpacing.Right();
    const int boxH = H + 2 * bw + FTxtSpacing.Top() + FTxtSpacing.Bottom();
    // Pos is read as a 3 x 3 grid numbered row by row, so this depends on the order of the toPos
    // values. Pos 5 gives column 2 and row 1: the box ends at the anchor horizontally and is
    // centred on it vertically.
    const int col = Pos % 3, row = Pos / 3;
    int x = P.x() + FOffsetX + 1;
    int y = P.y() + FOffsetY;
    x -= col == 1 ? boxW / 2 : col == 2 ? boxW : 0;
    y -= row == 1 ? boxH / 2 : row == 2 ? boxH : 0;
    BoxRect = QRect(x, y, boxW, boxH);

    if (FCaption.Visible()) {
        C.setFont(FCaption.Font().ToQFont());
        GaClearBrush(C);
        GaSetPen(C, FCaption.Font().Color());
        // Drawn before the box, whose fill covers whatever part of the caption reaches into it.
        const CaptionPlace place = CaptionOutside(BoxRect, FCaption.Pos());
        GaTextOut(C, place.at.x() + FCaption.OffsetX(), place.at.y() + FCaption.OffsetY(), FCaption.Text(),
                  place.anchor);
        C.setFont(FFont.ToQFont());
    }
    C.fillRect(BoxRect, platform::ToQColor(FColor));
    GaFrame3D(C, BoxRect, FBevel.ColorFrom(), FBevel.ColorTo(), bw);
    GaSetBrush(C, FColor);
    GaSetPen(C, FFont.Color());
    GaTextOut(C, GaRight(BoxRect) - Margin + 1 - FTxtSpacing.Right(), BoxRect.top() + FTxtSpacing.Top(), FFormatStr,
              toTopRight);
    // BoxRect stays reduced to the text area for DrawValue, which for that reason adds no spacing
    // of its own.
    GaMultiBorder(BoxRect, FTxtSpacing.Left(), FTxtSpacing.Top(), FTxtSpacing.Right(), FTxtSpacing.Bottom());
}

void TGaValInd::DrawValue(QPainter& C, double Value)
{
    if (!FVisible || BoxRect.width() < 1 || BoxRect.height() < 1)
        return;
    // The value is composed off screen and copied over in one step, which wipes the old text
    // without showing an empty box in between.
    QImage area = platform::DeviceImage(BoxRect.size(), platform::PainterRatio(C));
    area.fill(platform::ToQColor(FColor));
    {
        QPainter p(&area);
        p.setFont(FFont.ToQFont());
        GaClearBrush(p);
        GaSetPen(p, FFont.Color());
        GaTextOut(p, BoxRect.width() - Margin + 1, 0, platform::FormatFloat(FFormatStr, Value), toTopRight);
    }
    C.drawImage(BoxRect.topLeft(), area);
}

// ---- button frame ----

void TGaBtnBevel::PaintBevel(QPainter& C, QRect& R, bool Raised, bool Filled, TColor Color) const
{
    if (Filled)
        C.fillRect(R, platform::ToQColor(Color));
    // Each round draws a one-pixel line and relies on GaFrame3D narrowing R, so R ends as the area
    // inside the frame. A lowered frame swaps both the sides and the direction of the gradients.
    for (int i = 1; i <= FWidth; ++i) {
        const TColor highlight = Raised ? GaCalcColor(FHighlightColFrom, FHighlightColTo, FWidth, i)
                                        : GaCalcColor(FHighlightColTo, FHighlightColFrom, FWidth, i);
        const TColor shadow = Raised ? GaCalcColor(FShadowColFrom, FShadowColTo, FWidth, i)
                                     : GaCalcColor(FShadowColTo, FShadowColFrom, FWidth, i);
        if (Raised)
            GaFrame3D(C, R, highlight, shadow, 1);
        else
            GaFrame3D(C, R, shadow, highlight, 1);
    }
}

// ---- bars ----

namespace {

// The text of a bar combined by XOR, so that it reads over both the bar and the background.
void XorText(QImage& bar, const platform::Font& font, const QString& text)
{
    QImage mask = platform::DeviceImage(platform::LogicalSize(bar), bar.devicePixelRatio());
    // Black is zero in every colour bit, so XOR leaves the bar as it is there; only the letters
    // flip bits.
    mask.fill(Qt::black);
    {
        QPainter p(&mask);
        p.setFont(font.ToQFont());
        GaSetPen(p, platform::clBtnHighlight);
        p.drawText(QRect(QPoint(0, 0), platform::LogicalSize(mask)), Qt::AlignCenter, text);
    }
    QPainter p(&bar);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(0, 0, mask);
}

QString BarText(const TBarSettings& s, const QString& value, const QString& unit)
{
    // Asked for only under opValue, so opUnit alone shows no text.
    QString text = value;
    if (s.Options() & opUnit)
        text += QLatin1Char(' ') + unit;
    return text;
}

} // namespace

void TBarSettings::PaintBar(QPainter& C, int PPT)
{
    // A square bar counts as vertical. Both painters read the sizes stored here, so they have to
    // be entered through this method.
    BarWidth = BarRect.width();
    BarHeight = BarRect.height();
    if (BarHeight >= BarWidth)
        PaintVBar(C, PPT);
    else
        PaintHBar(C, PPT);
}

void TBarSettings::PaintHBar(QPainter& C, int PPT)
{
    const int w = BarWidth, h = BarHeight;
    if (w < 1 || h < 1)
        return;
    // At the canvas's resolution, so that the value written over the bar is as sharp as the rest.
    QImage bar = platform::DeviceImage(QSize(w, h), platform::PainterRatio(C));
    bar.fill(platform::ToQColor(FBkColor));
    const QColor color = platform::ToQColor(FOptions & opUseSectorCol ? SectorColor : FColor);
    {
        QPainter p(&bar);
        switch (FStyle) {
        case bsBar: {
            const double s = w / 1000.0;
            // With w 200, PPT 250 and the zero at 500, x0 is 100 and x is 50, so columns 50 to 99
            // are filled; the -1 is there because QRect's second corner is inclusive. Equal ends
            // give an empty rectangle.
            const int x0 = FOptions & opBidir ? GaRoundAway(ZeroPPT * s) : 0;
            const int x = GaRoundAway(PPT * s);
            p.fillRect(QRect(QPoint(std::min(x0, x), 0), QPoint(std::max(x0, x) - 1, h - 1)), color);
            break;
        }
        case bsPoint: {
            // Scaled to w - 3 so that the 3-pixel mark still lies inside at PPT 1000.
            const int x = GaRoundAway(PPT * ((w - 3) / 1000.0));
            p.fillRect(QRect(x, 0, 3, h), color);
            break;
        }
        case bsLED_Bar: {
            // Segments take 4 pixels, three lit and one gap. With w 100 there are 25, and PPT 600
            // lights 15. With w 103, n rounds up to 26 and only the last gap falls outside.
            const int n = GaRoundAway(1000.0 * w / 4000.0);
            const int margin = (w + 1 - 4 * n) / 2;
            const int k = std::clamp(GaRoundAway(double(PPT) * w / 4000.0), 0, n);
            for (int i = 0; i < k; ++i) {
                p.fillRect(QRect(margin + 4 * i, 0, 4, h), color);
                p.fillRect(QRect(margin + 4 * i + 3, 0, 1, h), platform::ToQColor(FBkColor));
            }
            break;
        }
        }
    }
    // The painter above has to be finished by now, since XorText opens its own on bar.
    if (FOptions & opValue)
        XorText(bar, FFont, BarText(*this, ValueText, UnitText));
    C.drawImage(BarRect.topLeft(), bar);
}

void TBarSettings::PaintVBar(QPainter& C, int PPT)
{
    const int w = BarWidth, h = BarHeight;
    if (w < 1 || h < 1)
        return;
    // At the canvas's resolution, so that the value written over the bar is as sharp as the rest.
    QImage bar = platform::DeviceImage(QSize(w, h), platform::PainterRatio(C));
    bar.fill(platform::ToQColor(FBkColor));
    const QColor color = platform::ToQColor(FOptions & opUseSectorCol ? SectorColor : FColor);
    {
        QPainter p(&bar);
        switch (FStyle) {
        case bsBar: {
            const double s = h / 1000.0;
            // Measured up from the bottom: with h 200 and PPT 250, y is 150 and rows 150 to 199
            // are filled.
            const int y0 = FOptions & opBidir ? h - GaRoundAway(ZeroPPT * s) : h;
            const int y = h - GaRoundAway(PPT * s);
            p.fillRect(QRect(QPoint(0, std::min(y0, y)), QPoint(w - 1, std::max(y0, y) - 1)), color);
            break;
        }
        case bsPoint: {
            // y is the exclusive lower edge of the mark: PPT 0 gives rows h - 3 to h - 1, PPT 1000
            // gives rows 0 to 2.
            const int y = h - GaRoundAway(PPT * ((h - 3) / 1000.0));
            p.fillRect(QRect(0, y - 3, w, 3), color);
            break;
        }
        case bsLED_Bar: {
            const int n = GaRoundAway(1000.0 * h / 4000.0);
            const int margin = (h + 1 - 4 * n) / 2;
            const int k = std::clamp(GaRoundAway(double(PPT) * h / 4000.0), 0, n);
            for (int i = 0; i < k; ++i) {
                // Segments stack from the bottom and the gap is the top row of each: with h 100
                // the first covers rows 96 to 99, and row 96 is cleared.
                const int bottom = h - margin - 4 * i; // exclusive
                p.fillRect(QRect(0, bottom - 4, w, 4), color);
                p.fillRect(QRect(0, bottom - 4, w, 1), platform::ToQColor(FBkColor));
            }
            break;
        }
        }
    }
    if (FOptions & opValue)
        XorText(bar, FFont, BarText(*this, ValueText, UnitText));
    C.drawImage(BarRect.topLeft(), bar);
}
