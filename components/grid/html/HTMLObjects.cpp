// The objects a line holds besides text: pictures ("<IMG>": image list, system icons, pictures by
// name and address), list bullets, the page background ("<BODY>") and embedded controls
// ("<CONTROL>": EDIT, COMBO, CHECK, RADIO, BUTTON) with their hit results.
#include "components/grid/core/Proutil.h"
#include "components/grid/core/ProutilDraw.h"
#include "components/grid/core/Proxpvs.h"
#include "components/grid/html/HTMLRenderState.h"
#include "components/grid/html/HTMLTags.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace htmlrender {
namespace {

// A resolved picture source. Image-list pictures and icons are bitmaps (printed through
// PrintBitmap); pictures of the stores draw themselves.
struct TImageSource {
    // True only when there is something to draw. PlaceImage gives the tag no space without it, and
    // PaintBody draws no tiles.
    bool Found = false;
    QImage Bitmap;
    THTMLPictureRef Picture;
    int Width() const { return Bitmap.isNull() ? Picture.Width : Bitmap.width(); }
    int Height() const { return Bitmap.isNull() ? Picture.Height : Bitmap.height(); }
};

// Rounds to the nearest pixel: the added 48 is half of 96. At 120 dpi, 7 becomes (840 + 48) / 96 =
// 9, where plain division would give 8. The product is taken in 64 bits so that a long length
// cannot overflow before ClampLength sees it.
int ScaleFrom96(int v, int dpi)
{
    return ClampLength((qint64(v) * dpi + 48) / 96);
}

QImage SystemIcon(const QString& name, bool large)
{
    const int size = large ? 32 : 16;
    // Built on the first call and shared by the later ones.
    static const QFileIconProvider provider;
    QIcon icon;
    qint64 number = 0;
    // A number counts as an icon type only when it is the whole name: "3" is one, while "3a.txt"
    // and "03" go on to be looked up as file names.
    if (!name.isEmpty() && htmllang::LeadingNumber(name, number) && QString::number(number) == name.trimmed()) {
        // The range is checked before the cast to IconType; a number outside it leaves the icon
        // null and so gives an empty image.
        if (number >= QFileIconProvider::Computer && number <= QFileIconProvider::File)
            icon = provider.icon(QFileIconProvider::IconType(number));
    } else if (!name.isEmpty()) {
        const QFileInfo info(name);
        if (info.exists())
            icon = provider.icon(info);
        else // a name that exists neither as file nor as folder: the icon of its kind
            icon = QIcon::fromTheme(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).iconName());
    }
    if (icon.isNull())
        return QImage();
    return icon.pixmap(size, size).toImage();
}

// The prefix of src picks the source. Prefixes are compared on an upper-case copy, but the rest is
// cut from src itself, so a file name keeps its case. A text with a colon that is neither a known
// prefix nor an address with "://" resolves to nothing.
TImageSource ResolveSource(TCall& c, const QString& src)
{
    TImageSource out;
    const QString upper = src.toUpper();
    if (upper.startsWith(QLatin1String("IDX:"))) {
        qint64 n = -1;
        // The index is checked against the list while still 64 bits wide, so the cast to int below
        // cannot wrap into a valid position.
        if (c.A.Images && htmllang::LeadingNumber(QStringView(src).mid(4), n) && n >= 0 && n < c.A.Images->size()) {
            out.Bitmap = c.A.Images->at(int(n));
            out.Found = !out.Bitmap.isNull();
        }
    } else if (upper.startsWith(QLatin1String("SSYS:")) || upper.startsWith(QLatin1String("LSYS:"))) {
        // Both prefixes are five characters long, so one cut serves both; the leading L asks for
        // the 32-pixel icon, S for the 16-pixel one.
        out.Bitmap = SystemIcon(src.mid(5), upper.startsWith(QLatin1Char('L')));
        out.Found = !out.Bitmap.isNull(); // an empty icon takes no space
    } else if (src.contains(QLatin1String("://")) || !src.contains(QLatin1Char(':'))) {
        if (!src.isEmpty())
            out.Picture = HTMLLookupPicture(c.A.PictureCache, c.A.PictureContainer, src);
        // Draw must be set here because DrawSource calls it without a test of its own.
        out.Found = out.Picture.Found && out.Picture.Draw && out.Picture.Width > 0 && out.Picture.Height > 0;
    }
    return out;
}

void DrawSource(TCall& c, const TStyle& s, const TImageSource& img, const QRect& target, bool stretched)
{
    if (!img.Bitmap.isNull()) {
        if (c.A.Print) {
            // A factor outside the range above 0 and below 1000 counts as 1. Only the size is
            // scaled, not the corner: a target 40 wide with factor 2.5 prints 100 wide at the same
            // left and top.
            const double f = c.A.ResFactor > 0 && c.A.ResFactor < 1000 ? c.A.ResFactor : 1.0;
            PrintBitmap(c.P, QRect(target.left(), target.top(), int(std::lround(target.width() * f)),
                                   int(std::lround(target.height() * f))),
                        img.Bitmap);
        } else {
            c.P->drawImage(target, img.Bitmap);
        }
        return;
    }
    // The frames of an animated picture may differ in size, so the area of the largest one is
    // filled first; otherwise parts of a larger frame could stay visible around a smaller one. A
    // style with BrushClear set skips this and keeps what lies beneath.
    if (!stretched && img.Picture.FrameCount > 1 && !s.BrushClear) {
        c.P->fillRect(QRect(target.topLeft(), QSize(ScaleFrom96(img.Picture.MaxFrameWidth, c.DpiX),
                                                    ScaleFrom96(img.Picture.MaxFrameHeight, c.DpiY))),
                      platform::ToQColor(s.BrushColor));
    }
    img.Picture.Draw(c.P, target);
}

QStyle* StyleOf(const TCall& c)
{
    return c.A.OwnerHandle ? c.A.OwnerHandle->style() : QApplication::style();
}

// Check box, radio button or push button, themed when the look allows, else the style's plain
// frame control.
void DrawButtonLike(TCall& c, const QString& kind, const QRect& r, bool ticked, bool over)
{
    // The mouse button alone does not press a control; the pointer must be over it as well.
    const bool pressed = over && c.A.MouseDown;
    const bool button = kind == QLatin1String("BUTTON");
    if (c.Themed) {
        // When no theme data can be opened, control falls through to the style's plain drawing
        // below.
        if (HTHEME theme = OpenThemeData(c.A.OwnerHandle, QStringLiteral("button"))) {
            int part = button ? 1 : kind == QLatin1String("RADIO") ? 2 : 3;
            int state = pressed ? 3 : over ? 2 : 1;
            // The ticked states follow the three unticked ones in the same order, so a ticked box
            // under the pointer is 2 + 4 = 6. A push button has no ticked form.
            if (!button && ticked)
                state += 4;
            DrawThemeBackground(theme, c.P, part, state, r, nullptr);
            CloseThemeData(theme);
            return;
        }
    }
    QStyleOptionButton opt;
    opt.rect = r;
    opt.state = QStyle::State_Enabled;
    if (button) {
        opt.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        StyleOf(c)->drawControl(QStyle::CE_PushButtonBevel, &opt, c.P, c.A.OwnerHandle);
        return;
    }
    opt.state |= ticked ? QStyle::State_On : QStyle::State_Off;
    StyleOf(c)->drawPrimitive(kind == QLatin1String("RADIO") ? QStyle::PE_IndicatorRadioButton
                                                              : QStyle::PE_IndicatorCheckBox,
                              &opt, c.P, c.A.OwnerHandle);
}

void DrawControl(TCall& c, const TStyle& s, const TLine& ln, const QString& kind, const QString& value,
                 const QRect& r, bool over)
{
    QPainter* p = c.P;
    const int b = ln.TextBottom(s);
    // The line's height without the room kept for subscript and superscript, so that edit and
    // combo fields line up with the normal text.
    const int h = ln.Bottom - ln.Top - ln.SubRes - ln.SupRes;
    const int x = r.left();
    const int right = r.left() + r.width();
    // Font, pen and brush are changed below; the matching restore keeps them from leaking into the
    // text drawn after the control.
    p->save();
    p->setFont(s.Font);
    if (kind == QLatin1String("EDIT") || kind == QLatin1String("COMBO")) {
        p->setPen(QColor(0x80, 0x80, 0x80));
        p->setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the
        // -1 to stay inside r.
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->setPen(platform::ToQColor(s.FontColor));
        if (kind == QLatin1String("EDIT")) {
            p->drawText(QRect(QPoint(x + 2, b - h + 4), QPoint(right - 1, b - 1)),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, value);
        } else {
            p->drawText(QRect(QPoint(x + 2, b - h + 6), QPoint(right - 18, b - 1)),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, value);
            // Drawn after the text, so the drop button covers the end of a value that runs under
            // it.
            DrawComboButton(p, c.A.OwnerHandle, QRect(QPoint(right - 19, b - h + 6), QPoint(right - 4, b - 3)),
                            c.Themed, false);
        }
    } else if (kind == QLatin1String("BUTTON")) {
        DrawButtonLike(c, kind, r, false, over);
        p->setPen(platform::ToQColor(platform::clBtnText));
        p->drawText(r.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextSingleLine, value);
    } else {
        // Only "true", in any letter case, ticks the box; "1" or an empty value leaves it
        // unticked.
        DrawButtonLike(c, kind, r, value.toUpper() == QLatin1String("TRUE"), over);
    }
    p->restore();
}

} // namespace

// Runs both when a line is measured and when it is drawn, and must advance ln.X equally in both,
// or the drawn items would not stand where they were measured. EndBefore asks for the picture to
// start a new line.
TTagResult PlaceImage(TCall& c, TStyle& s, TLine& ln, const QString& tag, const QString& upper)
{
    QString src, alt, value;
    htmllang::AttributeValue(tag, upper, u"SRC", src);
    const bool hasAlt = htmllang::AttributeValue(tag, upper, u"ALT", alt);
    const int number = std::min(s.ImageCount + 1, kMaxLength);
    // The hovered image inside an anchor shows its ALT picture.
    if (hasAlt && number == c.HoveredImage)
        src = alt;
    const TImageSource img = ResolveSource(c, src);
    if (!img.Found) { // nothing drawn, no space taken
        // A picture that is not found still uses up its number, so the numbers of later pictures
        // do not depend on whether this one could be loaded.
        s.ImageCount = number;
        return TTagResult::Go;
    }
    qint64 w = 0, h = 0;
    // Both WIDTH and HEIGHT must be given and positive; with only one of them the picture keeps
    // its own size.
    const bool stretched = htmllang::AttributeValue(tag, upper, u"WIDTH", value) && htmllang::LeadingNumber(value, w)
                           && htmllang::AttributeValue(tag, upper, u"HEIGHT", value)
                           && htmllang::LeadingNumber(value, h) && w > 0 && h > 0;
    int width, height;
    if (stretched) {
        width = ScaleFrom96(ClampLength(w), c.DpiX);
        height = ScaleFrom96(ClampLength(h), c.DpiY);
    } else if (img.Bitmap.isNull()) {
        // Room is kept for the largest frame, so the line's layout stays the same whichever frame
        // is shown.
        width = ScaleFrom96(std::max(img.Picture.MaxFrameWidth, img.Picture.Width), c.DpiX);
        height = ScaleFrom96(std::max(img.Picture.MaxFrameHeight, img.Picture.Height), c.DpiY);
    } else {
        width = ScaleFrom96(img.Width(), c.DpiX);
        height = ScaleFrom96(img.Height(), c.DpiY);
    }
    if (ln.Measuring() && !ln.Empty && qint64(ln.X) + width > ln.Width() && width < ln.Width())
        return TTagResult::EndBefore;
    // Stored only after the EndBefore exit, so a picture moved to the next line is not counted
    // twice.
    s.ImageCount = number;
    const QRect r(ln.Left + ln.X, ln.Top, width, height);
    // The comparisons are strict, so the first column and row do not count: with left 10 and width
    // 16, X hits from 11 to 25.
    if (s.InAnchor && c.A.X > r.left() && c.A.X < r.left() + width && c.A.Y > r.top() && c.A.Y < r.top() + height) {
        c.HotSpot = true;
        c.R.AnchorValue = s.AnchorValue;
        c.HoveredImage = number;
    }
    // A bitmap or a stretched picture fills the whole of r. Any other picture is drawn at its
    // current size in the top left of the room reserved for its largest frame.
    if (ln.Drawing())
        DrawSource(c, s, img, stretched || !img.Bitmap.isNull() ? r : QRect(r.topLeft(), QSize(ScaleFrom96(img.Width(), c.DpiX), ScaleFrom96(img.Height(), c.DpiY))), stretched);
    ln.X = ClampLength(qint64(ln.X) + width);
    ln.Empty = false;
    // A blank before the picture no longer ends the line, so it must not be treated as trailing
    // space.
    ln.EndsWithSpace = false;
    ln.TrailingSpace = 0;
    if (ln.Measuring()) {
        ln.Height = std::max(ln.Height, height);
        if (htmllang::AttributeValue(tag, upper, u"ALIGN", value)) {
            const QString v = value.toUpper();
            // The room is what the line's height so far leaves above the text height. With a
            // height of 40 and text of 16 it is 24, so TOP gives an offset of 24, MIDDLE 12 and
            // any other value 0.
            const int room = std::max(0, ln.Height - s.Metrics(c.P->device()).height());
            ln.ImgOffset = v.startsWith(QLatin1String("TOP")) ? room : v.startsWith(QLatin1String("MIDDLE")) ? room / 2 : 0;
        }
    }
    return TTagResult::Go;
}

// Indents by the list level and draws the glyph in the last 12 pixels before the text. A tag other
// than "<LI" is treated the same but is not counted as an item, so it does not force a new line.
TTagResult PlaceBullet(TCall& c, TStyle& s, TLine& ln, const QString& upper)
{
    const bool item = upper.startsWith(QLatin1String("<LI"));
    if (item && ln.Bullets > 0 && ln.Measuring())
        return TTagResult::EndBefore; // a second item starts a line of its own
    if (item)
        ++ln.Bullets;
    // A list level below 1 is treated as 1, so a bullet outside any list still gets its indent.
    const int level = std::clamp(s.ListLevel, 1, 1000);
    const int before = ln.X;
    // At level 3 the text moves 36 pixels to the right and the glyph stands 24 pixels from the old
    // position.
    ln.X = ClampLength(qint64(ln.X) + qint64(level) * 12);
    if (ln.Drawing()) {
        const QString glyph = level % 2 ? QStringLiteral("\u2022") : QStringLiteral("o");
        DrawTextAt(c, s, ln.Left + before + (level - 1) * 12, ln.TextBottom(s), glyph, s.FontColor);
    }
    ln.Empty = false;
    ln.EndsWithSpace = true;
    return TTagResult::Go;
}

void PaintBody(TCall& c, const QString& tag, const QString& upper)
{
    // Only the first body tag of a call paints; a later one would cover what has been drawn since.
    if (std::exchange(c.BodyPainted, true))
        return;
    const QRect& rect = c.A.Rect;
    QString value;
    if (htmllang::AttributeValue(tag, upper, u"BGCOLOR", value)) {
        const QString v = value.toUpper();
        // The name test comes first and cannot catch a hex colour, as L is not a hex digit. A
        // value with neither "CL" nor "#" paints nothing.
        const bool named = v.contains(QLatin1String("CL"));
        if (named || v.contains(QLatin1Char('#')))
            c.P->fillRect(rect, platform::ToQColor(named ? htmllang::NamedColor(value) : htmllang::HexColor(v)));
    }
    if (htmllang::AttributeValue(tag, upper, u"BACKGROUND", value)) {
        const TImageSource img = ResolveSource(c, value);
        const int w = ScaleFrom96(img.Width(), c.DpiX), h = ScaleFrom96(img.Height(), c.DpiY);
        // A small picture can scale down to 0 at a low resolution; a zero step would repeat the
        // same place until the tile limit.
        if (img.Found && w > 0 && h > 0) {
            c.P->save();
            // Intersecting keeps the caller's own clip in force while cutting off the tiles that
            // stick out at the right and bottom.
            c.P->setClipRect(rect, Qt::IntersectClip);
            // Tiles beyond a sane count are not drawn: a 1-pixel picture must not stall a paint.
            int tiles = 0;
            // With BrushClear set, DrawSource does not fill behind an animated picture, so the
            // BGCOLOR painted above stays visible through its transparent parts.
            TStyle plain;
            plain.BrushClear = true;
            // The limit covers all rows together: 1-pixel tiles in an area 400 wide stop after 25
            // rows.
            for (int y = rect.top(); y < rect.top() + rect.height() && tiles < 10'000; y += h)
                for (int x = rect.left(); x < rect.left() + rect.width() && tiles < 10'000; x += w, ++tiles)
                    DrawSource(c, plain, img, QRect(x, y, w, h), false);
            c.P->restore();
        }
    }
}

TTagResult PlaceControl(TCall& c, TStyle& s, TLine& ln, const QString& tag, const QString& upper)
{
    if (!upper.startsWith(QLatin1String("<CONTROL")))
        return TTagResult::Go;
    QString kind, widthText, id, value;
    htmllang::AttributeValue(tag, upper, u" TYPE=", kind);
    kind = kind.toUpper();
    qint64 w = 0;
    if (!htmllang::AttributeValue(tag, upper, u" WIDTH=", widthText) || !htmllang::LeadingNumber(widthText, w) || w <= 0)
        return TTagResult::Go; // a control without WIDTH is not drawn
    htmllang::AttributeValue(tag, upper, u" ID=", id);
    htmllang::AttributeValue(tag, upper, u" VALUE=", value);
    // Done before the value is used, so the text drawn and the ControlValue reported both hold the
    // plain characters.
    value.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    // Limited while still 64 bits wide, so a huge WIDTH cannot wrap to a negative int.
    const int width = std::min<int>(int(std::min<qint64>(w, 100'000)), 100'000);
    int height;
    if (kind == QLatin1String("EDIT"))
        height = s.Metrics(c.P->device()).height() + 6;
    else if (kind == QLatin1String("BUTTON"))
        height = 24;
    else if (kind == QLatin1String("COMBO"))
        height = 25;
    else if (kind == QLatin1String("CHECK") || kind == QLatin1String("RADIO"))
        height = 16;
    else
        return TTagResult::Go;
    // Measuring only reserves space. The rectangle, and with it the hit test, hangs from the
    // line's text bottom and so waits for the later pass, which may test for a hit without
    // drawing.
    if (ln.Measuring()) {
        if (!ln.Empty && qint64(ln.X) + width > ln.Width() && width < ln.Width())
            return TTagResult::EndBefore;
        ln.Height = std::max(ln.Height, height);
    } else {
        const int x = ln.Left + ln.X;
        const int b = ln.TextBottom(s);
        const int h = ln.Bottom - ln.Top - ln.SubRes - ln.SupRes;
        QRect r;
        // Corner points are inclusive: with x 10, b 100, h 20 and width 80 the field runs from 10
        // to 89 and from 83 to 100. Check boxes and radio buttons stay 16 pixels square whatever
        // their WIDTH, which then only moves the text after them.
        if (kind == QLatin1String("EDIT") || kind == QLatin1String("COMBO"))
            r = QRect(QPoint(x, b - h + 3), QPoint(x + width - 1, b));
        else if (kind == QLatin1String("BUTTON"))
            r = QRect(x, b - 23, width, 24);
        else
            r = QRect(x, b - 15, 16, 16);
        const bool over = c.A.X > r.left() && c.A.X < r.left() + r.width() && c.A.Y > r.top()
                          && c.A.Y < r.top() + r.height();
        // A hit on a control replaces any anchor value set before it with the fixed text "ctrl";
        // the Control fields tell which control it was, with its kind in upper case.
        if (over) {
            c.HotSpot = true;
            c.R.AnchorValue = QStringLiteral("ctrl");
            c.R.ControlRect = r;
            c.R.ControlID = id;
            c.R.ControlValue = value;
            c.R.ControlKind = kind;
            c.HoveredImage = s.ImageCount;
        }
        if (ln.Drawing())
            DrawControl(c, s, ln, kind, value, r, over);
    }
    ln.X = ClampLength(qint64(ln.X) + width);
    ln.Empty = false;
    ln.EndsWithSpace = false;
    ln.TrailingSpace = 0;
    return TTagResult::Go;
}

} // namespace htmlrender
