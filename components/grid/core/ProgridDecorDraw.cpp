// Drawing of cell decorations: where a decoration stands in its cell, the check-box and radio
// glyphs of each control style and the node glyph of a tree row. The bitmap glyphs
// ("ASGCHK01".."08", "ASGRAD01".."08", the leaf and XP node glyphs) are our own drawings, made
// once on first use and kept in the grid's bitmap registry, so a repaint only copies them.
#include "components/grid/core/CellGraphic.h"
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProutilDraw.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <mutex>

namespace {

// The colour every bitmap glyph carries in its top-left pixel: DrawBitmapTransp treats it as
// transparent.
constexpr QRgb kDecorGlyphKey = 0xFFFF00FF;

// Two-stroke check mark inside a box of the given size starting at (x0, y0).
void DecorCheckMark(QPainter& p, int x0, int y0, int size, const QColor& color)
{
    p.setPen(QPen(color, 1));
    const int l = x0 + size / 4, m = x0 + size / 2 - 1, r = x0 + size - size / 4;
    const int mid = y0 + size / 2, low = y0 + size - size / 4 - 1, top = y0 + size / 4;
    for (int d = 0; d < 3; ++d) { // three one-pixel strokes make the mark legible
        p.drawLine(l, mid + d - 1, m, low + d - 1);
        p.drawLine(m, low + d - 1, r, top + d - 1);
    }
}

// A 15 x 15 check-box bitmap: a 1-pixel key-coloured margin around a 13 x 13 box.
QImage DecorCheckBitmap(bool zor, bool checked, bool enabled)
{
    QImage img(15, 15, QImage::Format_RGB32);
    img.fill(kDecorGlyphKey);
    QPainter p(&img);
    const QRect box(1, 1, 13, 13);
    const QColor frame = !enabled ? QColor(0xB0, 0xB0, 0xB0) : zor ? QColor(0x40, 0x40, 0x40) : QColor(0x1C, 0x51, 0x80);
    const QColor fill = !enabled ? QColor(0xF0, 0xF0, 0xF0) : zor ? QColor(0xE8, 0xE8, 0xF4) : QColor(0xFF, 0xFF, 0xFF);
    p.fillRect(box, fill);
    p.setPen(frame);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (checked)
        DecorCheckMark(p, 1, 1, 13, enabled ? (zor ? QColor(0x20, 0x20, 0x20) : QColor(0x21, 0xA1, 0x21)) : QColor(0xA0, 0xA0, 0xA0));
    return img;
}

// An 11 x 11 radio bitmap: a round button of diameter 10 on the key colour, with a dot when on.
// Drawn without smoothing, so no pixel mixes the key colour into the glyph.
QImage DecorRadioBitmap(bool zor, bool on, bool enabled)
{
    QImage img(11, 11, QImage::Format_RGB32);
    img.fill(kDecorGlyphKey);
    QPainter p(&img);
    const QColor frame = !enabled ? QColor(0xB0, 0xB0, 0xB0) : zor ? QColor(0x40, 0x40, 0x40) : QColor(0x1C, 0x51, 0x80);
    const QColor fill = !enabled ? QColor(0xF0, 0xF0, 0xF0) : zor ? QColor(0xE8, 0xE8, 0xF4) : QColor(0xFF, 0xFF, 0xFF);
    p.setPen(frame);
    p.setBrush(fill);
    p.drawEllipse(0, 0, 10, 10);
    if (on) {
        const QColor dot = !enabled ? QColor(0xA0, 0xA0, 0xA0) : zor ? QColor(0x20, 0x20, 0x20) : QColor(0x21, 0xA1, 0x21);
        p.setPen(dot);
        p.setBrush(dot);
        p.drawEllipse(3, 3, 4, 4);
    }
    return img;
}

// A 9 x 9 node box with a 1-pixel key margin (11 x 11): minus when open, plus when closed.
QImage DecorNodeBitmap(bool xp, bool open)
{
    QImage img(11, 11, QImage::Format_RGB32);
    img.fill(kDecorGlyphKey);
    QPainter p(&img);
    const QRect box(1, 1, 9, 9);
    p.fillRect(box, xp ? QColor(0xF4, 0xF4, 0xEC) : QColor(0xFF, 0xFF, 0xE0));
    p.setPen(xp ? QColor(0x7A, 0x8E, 0x99) : QColor(0x80, 0x80, 0x40));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawLine(3, 5, 7, 5);
    if (!open)
        p.drawLine(5, 3, 5, 7);
    return img;
}

// Draws a glyph with its top-left pixel's colour showing the background.
void DecorDrawKeyed(QPainter* canvas, const QImage& glyph, TColor background, const QPoint& at)
{
    DrawBitmapTransp(canvas, glyph, background, QRect(at, glyph.size()));
}

void RegisterDecorGlyphs()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < 8; ++i) {
            // 01 unchecked disabled, 02 checked disabled, 03 unchecked, 04 checked; 05-08 the same.
            const bool zor = i >= 4, checked = i % 2 == 1, enabled = (i % 4) >= 2;
            RegisterGridBitmap(QStringLiteral("ASGCHK%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                               DecorCheckBitmap(zor, checked, enabled));
        }
        for (int i = 0; i < 8; ++i) {
            // 01 on, 02 off, 03 on disabled, 04 off disabled (the zor look); 05-08 the same (XP).
            const bool zor = i < 4, on = i % 2 == 0, enabled = (i % 4) < 2;
            RegisterGridBitmap(QStringLiteral("ASGRAD%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                               DecorRadioBitmap(zor, on, enabled));
        }
        RegisterGridBitmap(QStringLiteral("ASGLEAFOPEN"), DecorNodeBitmap(false, true));
        RegisterGridBitmap(QStringLiteral("ASGLEAFCLOSE"), DecorNodeBitmap(false, false));
        RegisterGridBitmap(QStringLiteral("XPNODEO"), DecorNodeBitmap(true, true));
        RegisterGridBitmap(QStringLiteral("XPNODEC"), DecorNodeBitmap(true, false));
    });
}

// The two-ring edge of a soft box: sunken when open, raised when closed.
void DecorEdgeBox(QPainter& p, const QRect& r, bool sunken)
{
    const QColor light = GridQColor(platform::clBtnHighlight), dark = GridQColor(platform::cl3DDkShadow);
    const QColor inLight = GridQColor(platform::cl3DLight), inDark = GridQColor(platform::clBtnShadow);
    p.fillRect(r, GridQColor(platform::clBtnFace));
    auto ring = [&](QRect q, const QColor& tl, const QColor& br) {
        const int l = q.left(), t = q.top(), rt = q.right(), b = q.bottom();
        p.setPen(tl);
        p.drawLine(l, t, rt - 1, t);
        p.drawLine(l, t, l, b - 1);
        p.setPen(br);
        p.drawLine(l, b, rt, b);
        p.drawLine(rt, t, rt, b);
    };
    ring(r, sunken ? inDark : light, sunken ? light : dark);
    ring(r.adjusted(1, 1, -1, -1), sunken ? dark : inLight, sunken ? inLight : inDark);
}

} // namespace

QPoint TProStringGrid::DecorationOrigin(const QRect& R, TCellHAlign HA, TCellVAlign VA, int W, int H, int TextWidth,
                                        TAlignment TextAlign)
{
    if (TextWidth > 0)
        TextWidth += 2;
    const int width = R.width(), height = R.height();
    int x = R.left() + 1;
    switch (HA) {
    case haLeft:
    case haFull: break;
    case haRight: x = RectRight(R) - 1 - W; break;
    case haCenter: x = W < width ? R.left() + (width - W) / 2 : R.left() + 1; break;
    case haBeforeText:
        if (TextAlign != taLeftJustify)
            x = std::max(R.left() + 1, RectRight(R) - TextWidth - W);
        break;
    case haAfterText: x = TextAlign == taRightJustify ? RectRight(R) - 1 - W : R.left() + TextWidth; break;
    }
    int y = R.top() + 1;
    switch (VA) {
    case vaTop:
    case vaAboveText:
    case vaFull: break;
    case vaBottom: y = RectBottom(R) - 1 - H; break;
    case vaCenter: y = H < height ? R.top() + (height - H) / 2 : R.top() + 1; break;
    case vaUnderText: y = RectBottom(R) - H; break;
    }
    return {x, y};
}

QString TProStringGrid::CheckGlyphName(TControlStyle Style, bool Checked, bool Enabled)
{
    int first = 0;
    if (Style == csWinXP)
        first = 1;
    else if (Style == csZor)
        first = 5;
    else
        return {};
    const int n = first + (Checked ? 1 : 0) + (Enabled ? 2 : 0);
    return QStringLiteral("ASGCHK%1").arg(n, 2, 10, QLatin1Char('0'));
}

void TProStringGrid::DrawCheckGlyph(QPainter* Canvas, const QRect& R, bool Checked, bool Enabled)
{
    const TControlStyle cs = FControlLook->ControlStyle();
    const int size = FControlLook->CheckSize();
    const QRect box(R.left() + (R.width() - size) / 2, R.top() + (R.height() - size) / 2, size, size);
    const QString name = CheckGlyphName(cs, Checked, Enabled);
    if (!name.isEmpty()) {
        RegisterDecorGlyphs();
        const QImage glyph = GridBitmap(name);
        DecorDrawKeyed(Canvas, glyph, CanvasBrush.Color,
                       QPoint(R.left() + (R.width() - glyph.width()) / 2, R.top() + (R.height() - glyph.height()) / 2));
        return;
    }
    if (cs == csGlyph) {
        const QImage& glyph = Checked ? FControlLook->CheckedGlyph() : FControlLook->UnCheckedGlyph();
        DecorDrawKeyed(Canvas, glyph, CanvasBrush.Color,
                       QPoint(R.left() + (R.width() - glyph.width()) / 2, R.top() + (R.height() - glyph.height()) / 2));
        return;
    }
    Canvas->save();
    if (cs == csBrisant) {
        Canvas->fillRect(box, GridQColor(Enabled ? platform::clBtnFace : platform::clBtnShadow));
        Canvas->setPen(GridQColor(platform::clBtnHighlight));
        Canvas->drawLine(box.left(), box.top(), box.right(), box.top());
        Canvas->drawLine(box.left(), box.top(), box.left(), box.bottom());
        Canvas->setPen(GridQColor(platform::clBtnShadow));
        Canvas->drawLine(box.left(), box.bottom(), box.right(), box.bottom());
        Canvas->drawLine(box.right(), box.top(), box.right(), box.bottom());
        Canvas->setPen(GridQColor(platform::clBtnFace));
        Canvas->drawRect(box.adjusted(1, 1, -2, -2));
        if (Checked)
            DecorCheckMark(*Canvas, box.left(), box.top(), size,
                           GridQColor(Enabled ? FControlLook->Color() : platform::clGray));
    } else { // csClassic, csFlat and csTheme: the platform's own check box
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = box;
        option.state = (Checked ? QStyle::State_On : QStyle::State_Off) |
                       (Enabled ? QStyle::State_Enabled : QStyle::State_None);
        // The style greys by the palette's group, not by the state alone.
        option.palette.setCurrentColorGroup(Enabled ? QPalette::Active : QPalette::Disabled);
        if (cs == csFlat)
            option.features |= QStyleOptionButton::Flat;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, Canvas, this);
    }
    Canvas->restore();
}

QString TProStringGrid::RadioGlyphName(TControlStyle Style, bool On, bool Enabled)
{
    int first = 0;
    if (Style == csZor)
        first = 1;
    else if (Style == csWinXP)
        first = 5;
    else
        return {};
    const int n = first + (On ? 0 : 1) + (Enabled ? 0 : 2);
    return QStringLiteral("ASGRAD%1").arg(n, 2, 10, QLatin1Char('0'));
}

void TProStringGrid::DrawRadioGlyph(QPainter* Canvas, const QRect& R, bool On, bool Enabled)
{
    const TControlStyle cs = FControlLook->ControlStyle();
    const int size = FControlLook->RadioSize();
    const QRect box(R.left() + (R.width() - size) / 2, R.top() + (R.height() - size) / 2, size, size);
    auto centred = [&R](const QImage& glyph) {
        return QPoint(R.left() + (R.width() - glyph.width()) / 2, R.top() + (R.height() - glyph.height()) / 2);
    };
    const QString name = RadioGlyphName(cs, On, Enabled);
    if (!name.isEmpty()) {
        RegisterDecorGlyphs();
        const QImage glyph = GridBitmap(name);
        DecorDrawKeyed(Canvas, glyph, CanvasBrush.Color, centred(glyph));
        return;
    }
    if (cs == csGlyph) {
        const QImage& glyph = On ? FControlLook->RadioOnGlyph() : FControlLook->RadioOffGlyph();
        if (!glyph.isNull())
            DecorDrawKeyed(Canvas, glyph, CanvasBrush.Color, centred(glyph));
        return;
    }
    Canvas->save();
    if (cs == csBrisant) {
        // The same colours as the brisant check box, on a round button.
        Canvas->setRenderHint(QPainter::Antialiasing, true);
        Canvas->setPen(GridQColor(platform::clBtnShadow));
        Canvas->setBrush(GridQColor(Enabled ? platform::clBtnFace : platform::clBtnShadow));
        Canvas->drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        if (On) {
            const QColor dot = GridQColor(Enabled ? FControlLook->Color() : platform::clGray);
            Canvas->setPen(dot);
            Canvas->setBrush(dot);
            const qreal inset = size / 3.0;
            Canvas->drawEllipse(QRectF(box).adjusted(inset, inset, -inset, -inset));
        }
    } else { // csClassic, csFlat and csTheme: the platform's own radio button
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = box;
        option.state = (On ? QStyle::State_On : QStyle::State_Off) |
                       (Enabled ? QStyle::State_Enabled : QStyle::State_None);
        // The style greys by the palette's group, not by the state alone.
        option.palette.setCurrentColorGroup(Enabled ? QPalette::Active : QPalette::Disabled);
        if (cs == csFlat)
            option.features |= QStyleOptionButton::Flat;
        style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, Canvas, this);
    }
    Canvas->restore();
}

void TProStringGrid::DrawNodeGlyph(QPainter* Canvas, int ARow, const QRect& R, const TCellGraphic* G)
{
    if (!G || G->CellType != ctNode)
        return;
    const bool open = !G->CellBoolean;
    const TCellProperties* p = GetGridObject(0, ARow);
    const int level = p ? std::max(1, p->NodeLevel) : 1;
    const int indent = FCellNode->NodeIndent();
    // The glyph stands in the indent strip of the node's own level, where InNodeRect hits it.
    const QRect strip(R.left() + (level - 1) * indent, R.top(), indent, R.height());
    const QPoint at(strip.left() + (strip.width() - 9) / 2, strip.top() + (strip.height() - 9) / 2);
    const QRect box(at, QSize(9, 9));
    const TNodeType type = FCellNode->NodeType();
    Canvas->save();
    if (type == cn3D) {
        Canvas->fillRect(box.adjusted(-1, -1, 1, 1), GridQColor(FCellNode->NodeColor()));
        Canvas->setPen(Qt::white);
        Canvas->drawLine(box.left() - 1, box.top() - 1, box.right() + 1, box.top() - 1);
        Canvas->drawLine(box.left() - 1, box.top() - 1, box.left() - 1, box.bottom() + 1);
        Canvas->setPen(GridQColor(platform::clGray));
        Canvas->drawLine(box.left() - 1, box.bottom() + 1, box.right() + 1, box.bottom() + 1);
        Canvas->drawLine(box.right() + 1, box.top() - 1, box.right() + 1, box.bottom() + 1);
    }
    const bool glyphs = !FCellNode->ExpandGlyph().isNull() && !FCellNode->ContractGlyph().isNull();
    if (type == cnLeaf || type == cnXP) {
        RegisterDecorGlyphs();
        const QImage glyph = GridBitmap(type == cnLeaf ? (open ? QStringLiteral("ASGLEAFOPEN") : QStringLiteral("ASGLEAFCLOSE"))
                                                       : (open ? QStringLiteral("XPNODEO") : QStringLiteral("XPNODEC")));
        DecorDrawKeyed(Canvas, glyph, CanvasBrush.Color, at - QPoint(1, 1));
    } else if (type == cnGlyph && glyphs) {
        const QImage& glyph = open ? FCellNode->ExpandGlyph() : FCellNode->ContractGlyph();
        DecorDrawKeyed(Canvas, glyph, CanvasBrush.Color,
                       QPoint(strip.left() + (strip.width() - glyph.width()) / 2,
                              strip.top() + (strip.height() - glyph.height()) / 2));
    } else if (type == cnFlat) {
        Canvas->fillRect(box, Qt::white);
        Canvas->setPen(GridQColor(platform::clGray));
        Canvas->drawRect(box.adjusted(0, 0, -1, -1));
        Canvas->setPen(Qt::black);
        Canvas->drawLine(box.left() + 2, box.top() + 4, box.left() + 6, box.top() + 4);
        if (!open)
            Canvas->drawLine(box.left() + 4, box.top() + 2, box.left() + 4, box.top() + 6);
    } else { // cn3D, or cnGlyph without both glyphs
        DecorEdgeBox(*Canvas, box, open);
    }
    Canvas->restore();
}
