/*
 * Measures text and draws on a page laid out in 0.1 mm, converting to pixels at one fixed
 * resolution. The caller sets a font or pen first, and measuring and drawing both read that
 * current state: Metrics looks the font up in a cache, and the painter canvas puts the font or pen
 * on the QPainter just before a call that needs it. Text measurements go back through ToLogical,
 * so callers get page units. The recording canvas shares the measuring but appends to its lists
 * instead of drawing.
 */
#include "components/grid/print/PrintCanvas.h"

#include "platform/Font.h"

#include <QPainter>
#include <QTextOption>
#include <cmath>

// Solid and inside frame leave the switch by break, so a value outside the enum also ends as a
// solid line.
Qt::PenStyle QtPenStyle(TPenStyle Style)
{
    switch (Style) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    case psSolid:
    case psInsideFrame: break;
    }
    return Qt::SolidLine;
}

// A resolution of zero or less becomes 96, which keeps the division by FDpi in ToLogical defined.
TPrintCanvas::TPrintCanvas(int Dpi) : FDpi(Dpi > 0 ? Dpi : 96) {}

TPrintCanvas::~TPrintCanvas() = default;

QFont TPrintCanvas::QtFont(const TPrintFont& Font) const
{
    QFont f(platform::MapFontName(Font.Name));
    // The sign of Height is dropped and the size held at 1 or more, since Qt refuses a pixel size
    // of 0. Height -35 at 600 dpi is 82.7, so 83 pixels.
    f.setPixelSize(std::max(1, ToPixels(std::abs(Font.Height))));
    f.setBold(Font.Style & platform::fsBold);
    f.setItalic(Font.Style & platform::fsItalic);
    f.setUnderline(Font.Style & platform::fsUnderline);
    f.setStrikeOut(Font.Style & platform::fsStrikeOut);
    // Measured and drawn text must agree to the pixel: no hinting that depends on the device.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const QFontMetricsF& TPrintCanvas::Metrics()
{
    // Two caches in a row: the font of the last call, then the hash. Colour and angle are left out
    // of both because they do not change the metrics. Entries stay in the hash as long as the
    // canvas lives, so a returned reference survives a later font change.
    if (!FCurrent || !(FMetricsFont.Name == FFont.Name && FMetricsFont.Height == FFont.Height &&
                       FMetricsFont.Style == FFont.Style)) {
        const QString key = FFont.Name + QLatin1Char('|') + QString::number(FFont.Height) + QLatin1Char('|') +
                            QString::number(FFont.Style);
        auto& slot = FMetrics[key];
        if (!slot)
            slot = std::make_shared<QFontMetricsF>(QtFont(FFont));
        FCurrent = slot;
        FMetricsFont = FFont;
    }
    return *FCurrent;
}

int TPrintCanvas::TextWidth(const QString& Text)
{
    // Rounded up to a whole pixel before the conversion: 100.2 pixels at 600 dpi count as 101,
    // which is 42.8 and so 43 in page units.
    return ToLogical(static_cast<int>(std::ceil(Metrics().horizontalAdvance(Text))));
}

int TPrintCanvas::TextHeight()
{
    const QFontMetricsF& m = Metrics();
    return ToLogical(static_cast<int>(std::ceil(m.ascent() + m.descent())));
}

int TPrintCanvas::WordWrapHeight(const QString& Text, int Width)
{
    // The height of 1e6 pixels sets no limit, so only the width breaks lines. A width that rounds
    // to 0 is measured as 1 pixel.
    const QRectF r = Metrics().boundingRect(QRectF(0, 0, std::max(1, ToPixels(Width)), 1e6),
                                            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, Text);
    return ToLogical(static_cast<int>(std::ceil(r.height())));
}

int TPrintCanvas::ToLogical(int Pixels) const
{
    // Rounds to the nearest unit, so small lengths can vanish: 1 pixel at 600 dpi is 0.42 and
    // gives 0.
    return static_cast<int>(std::lround(static_cast<double>(Pixels) * 254.0 / FDpi));
}

int TPrintCanvas::ToPixels(int Logical) const
{
    return static_cast<int>(std::lround(static_cast<double>(Logical) * FDpi / 254.0));
}

QRect TPrintCanvas::ToDevice(const TLogRect& R) const
{
    const int l = ToPixels(R.Left) + FOrigin.x();
    const int t = ToPixels(-R.Top) + FOrigin.y();
    const int r = ToPixels(R.Right) + FOrigin.x();
    const int b = ToPixels(-R.Bottom) + FOrigin.y();
    // QRect's corners are inclusive, hence the 1 taken off right and bottom. At 254 dpi {0, 0,
    // 100, -50} becomes pixels 0..99 by 0..49.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1)).normalized();
}

// --- drawing on a painter --------------------------------------------------------------------

TPainterPrintCanvas::TPainterPrintCanvas(QPainter* Painter, int Dpi) : TPrintCanvas(Dpi), FPainter(Painter) {}

QPointF TPainterPrintCanvas::Px(int X, int Y) const
{
    // Keeps fractions of a pixel, where ToDevice rounds to whole ones.
    return QPointF(X * static_cast<double>(Dpi()) / 254.0 + Origin().x(),
                   -Y * static_cast<double>(Dpi()) / 254.0 + Origin().y());
}

void TPainterPrintCanvas::ApplyFont()
{
    FPainter->setFont(QtFont(Font()));
    // QPainter draws text in the pen's colour, so this replaces the line pen; Line sets its own
    // again through ApplyPen.
    FPainter->setPen(QColor(platform::ToQColor(Font().Color)));
}

void TPainterPrintCanvas::ApplyPen()
{
    const TPrintPen& pen = Pen();
    QPen p(platform::ToQColor(pen.Color));
    p.setStyle(QtPenStyle(pen.Style));
    // At least one pixel wide: a width of 2 is 4.7 pixels at 600 dpi, but 0.76 at 96 dpi, which
    // becomes 1.
    p.setWidthF(std::max(1.0, pen.Width * static_cast<double>(Dpi()) / 254.0));
    FPainter->setPen(p);
}

void TPainterPrintCanvas::TextOut(int X, int Y, const QString& Text)
{
    if (!FPainter || Text.isEmpty())
        return;
    ApplyFont();
    const QPointF at = Px(X, Y);
    // drawText at a point expects the baseline, so the ascent is added to get from the top edge to
    // it.
    FPainter->drawText(QPointF(at.x(), at.y() + Metrics().ascent()), Text);
}

void TPainterPrintCanvas::TextRect(const TLogRect& R, const QString& Text, int Flags)
{
    if (!FPainter || Text.isEmpty())
        return;
    ApplyFont();
    const QPointF tl = Px(R.Left, R.Top);
    const QPointF br = Px(R.Right, R.Bottom);
    const QRectF box(tl, br);
    int align = Qt::AlignTop;
    // The two low bits hold the horizontal placement; masking them keeps ptWordWrap (4) and
    // ptEllipsis (8) out of the comparison.
    align |= (Flags & 3) == ptRight ? Qt::AlignRight : (Flags & 3) == ptCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    FPainter->save();
    // Intersecting keeps a clip the caller has already set in force.
    FPainter->setClipRect(box.normalized(), Qt::IntersectClip);
    if (Flags & ptWordWrap) {
        FPainter->drawText(box, align | Qt::TextWordWrap | Qt::TextExpandTabs, Text);
    } else {
        QString shown = Text;
        if (Flags & ptEllipsis)
            shown = Metrics().elidedText(Text, Qt::ElideRight, box.width());
        FPainter->drawText(box, align | Qt::TextSingleLine, shown);
    }
    FPainter->restore();
}

void TPainterPrintCanvas::TextOutClipped(int X, int Y, const QString& Text, const TLogRect& Clip)
{
    if (!FPainter || Text.isEmpty())
        return;
    ApplyFont();
    FPainter->save();
    // The clip is set before the painter is moved and turned, so it stays upright on the page
    // while the text rotates.
    FPainter->setClipRect(QRectF(Px(Clip.Left, Clip.Top), Px(Clip.Right, Clip.Bottom)).normalized(),
                          Qt::IntersectClip);
    const QPointF at = Px(X, Y);
    FPainter->translate(at);
    // Qt turns clockwise for positive angles and the font's angle runs the other way, hence the
    // minus.
    if (Font().Angle != 0)
        FPainter->rotate(-Font().Angle);
    FPainter->drawText(QPointF(0, Metrics().ascent()), Text);
    FPainter->restore();
}

void TPainterPrintCanvas::Line(int X0, int Y0, int X1, int Y1)
{
    if (!FPainter || Pen().Style == psClear)
        return;
    ApplyPen();
    FPainter->drawLine(Px(X0, Y0), Px(X1, Y1));
}

void TPainterPrintCanvas::FillRect(const TLogRect& R, platform::TColor Color)
{
    if (!FPainter || Color == platform::clNone)
        return;
    FPainter->fillRect(QRectF(Px(R.Left, R.Top), Px(R.Right, R.Bottom)).normalized(),
                       platform::ToQColor(Color));
}

void TPainterPrintCanvas::DrawImage(const TLogRect& R, const QImage& Image)
{
    if (!FPainter || Image.isNull())
        return;
    // The image is stretched to fill R; its proportions are not kept.
    FPainter->drawImage(QRectF(Px(R.Left, R.Top), Px(R.Right, R.Bottom)).normalized(), Image);
}

// --- recording -------------------------------------------------------------------------------

void TRecordingPrintCanvas::TextOut(int X, int Y, const QString& Text)
{
    if (!Text.isEmpty())
        Texts.push_back({X, Y, Text, Font()});
}

void TRecordingPrintCanvas::TextRect(const TLogRect& R, const QString& Text, int Flags)
{
    if (Text.isEmpty())
        return;
    // Stores the start the text would have rather than the rectangle: 80 wide and centred in
    // 0..200 starts at 60. Wrapping and ellipsis are ignored, so the text is kept whole on one
    // entry.
    int x = R.Left;
    if ((Flags & 3) == ptRight)
        x = R.Right - TextWidth(Text);
    else if ((Flags & 3) == ptCenter)
        x = R.Left + (R.Right - R.Left - TextWidth(Text)) / 2;
    Texts.push_back({x, R.Top, Text, Font()});
}

void TRecordingPrintCanvas::TextOutClipped(int X, int Y, const QString& Text, const TLogRect&)
{
    TextOut(X, Y, Text);
}

void TRecordingPrintCanvas::Line(int X0, int Y0, int X1, int Y1)
{
    // Kept whatever the pen, psClear included, although the painter canvas would draw nothing for
    // it.
    Lines.push_back({X0, Y0, X1, Y1, Pen()});
}

void TRecordingPrintCanvas::FillRect(const TLogRect& R, platform::TColor Color)
{
    Fills.push_back({R, Color});
}

void TRecordingPrintCanvas::DrawImage(const TLogRect& R, const QImage&)
{
    Images.push_back(R);
}

void TRecordingPrintCanvas::Clear()
{
    // Only the recorded lists are emptied; font, pen and origin stay as set.
    Texts.clear();
    Lines.clear();
    Fills.clear();
    Images.clear();
}
