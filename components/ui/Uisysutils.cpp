// Integer, colour, text and layout routines of the Ui widgets.
#include "components/ui/Uisysutils.h"

#include "platform/DeviceImage.h"
#include "platform/NumberFormat.h"
#include "platform/TextDraw.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

using namespace platform;

int SolveForX(int Percent, int Whole)
{
    return int(std::trunc(Percent * 0.01 * Whole));
}

int SolveForY(qint64 Part, qint64 Whole)
{
    // The factor 100.0 makes the product floating point, so a large 64-bit Part cannot overflow
    // it. The result is cut, not rounded: 2 of 3 gives 66.
    return Whole == 0 ? 0 : int(std::trunc(Part * 100.0 / Whole));
}

int Percent(int Part, int Whole)
{
    return Whole == 0 ? 0 : int(std::trunc(double(Part) / Whole * 100));
}

void AdjustRange(int& Value, int Low, int High)
{
    if (Value < Low)
        Value = Low;
    else if (Value > High)
        Value = High;
}

TRect BitmapRect(const QImage& Bitmap)
{
    return {0, 0, Bitmap.width(), Bitmap.height()};
}

TRect GlyphRect(const QImage& Bitmap, int Index, int Count)
{
    if (Count <= 1)
        return BitmapRect(Bitmap);
    // Whole-number division: a strip 50 wide with 4 glyphs gives 12 each, so Index 1, counted from
    // 0, spans 12 to 24 and the last 2 columns belong to no glyph.
    const int w = Bitmap.width() / Count;
    return {w * Index, 0, w * Index + w, Bitmap.height()};
}

QWidget* GetOwnerControl(const QObject* Component)
{
    // The search starts at the parent, so a window without one has no owner here. A null
    // Component, or a parent that is no widget, gives null.
    const auto* widget = qobject_cast<const QWidget*>(Component);
    QWidget* owner = widget ? widget->parentWidget()
                            : qobject_cast<QWidget*>(Component ? Component->parent() : nullptr);
    return owner ? owner->window() : nullptr;
}

QString GetStrParam(QString& Text, const QString& Separator)
{
    // With ";" the text "a;b" returns "a" and leaves "b"; the next call returns "b" and leaves
    // Text empty. An empty separator takes the whole text at once. A leading separator returns an
    // empty field although more text follows.
    const qsizetype at = Separator.isEmpty() ? -1 : Text.indexOf(Separator);
    if (at < 0) {
        QString all = Text;
        Text.clear();
        return all;
    }
    QString first = Text.left(at);
    Text.remove(0, at + Separator.size());
    return first;
}

TColor Color2RGB(TColor Color)
{
    return ColorToRGB(Color);
}

void GetRGB(TColor Color, int& R, int& G, int& B)
{
    const TColor c = ColorToRGB(Color);
    R = GetRValue(c);
    G = GetGValue(c);
    B = GetBValue(c);
}

TColor AdjustColor(TColor Color, int Amount)
{
    int c[3];
    GetRGB(Color, c[0], c[1], c[2]);
    for (int& v : c) {
        v += Amount;
        if (Amount >= 1 && v > 255)
            v = 254;
        if (Amount < 1 && v < 0)
            v = 1;
        v = std::clamp(v, 0, 255);
    }
    return RGB(c[0], c[1], c[2]);
}

QSize GetTextSize(const QFont& Font, const QString& Text)
{
    const TRect r = MeasureText(Font, Text, TRect{}, DT_CALCRECT);
    return QSize(r.Width(), r.Height());
}

QSize GetTextSize(QPainter& Canvas, const QString& Text)
{
    return GetTextSize(Canvas.font(), Text);
}

void CalcTextBounds(QPainter& Canvas, const TRect& Area, TRect& TextRect, const QString& Text)
{
    const TRect measured =
        MeasureText(Canvas.font(), Text, TRect{0, 0, Area.Width(), 0}, DT_CALCRECT);
    // The added 1 puts the odd pixel before the text: a gap of 59 splits into 30 left and 29
    // right.
    const int dx = (Area.Width() - measured.Width() + 1) / 2;
    const int dy = (Area.Height() - measured.Height() + 1) / 2;
    TextRect = {Area.Left + dx, Area.Top + dy, Area.Left + dx + measured.Width(),
                Area.Top + dy + measured.Height()};
}

void DrawButtonText(QPainter& Canvas, const QString& Text, const TRect& R, bool Enabled)
{
    constexpr quint32 flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const QPen old = Canvas.pen();
    TRect r = R;
    if (Enabled) {
        DrawText(Canvas, Text, r, flags);
        return;
    }
    // Disabled text looks engraved: a light copy one pixel down and right, then the shadow colour
    // over it at the true place.
    r.Offset(1, 1);
    Canvas.setPen(ToQColor(clBtnHighlight));
    DrawText(Canvas, Text, r, flags);
    r = R;
    Canvas.setPen(ToQColor(clBtnShadow));
    DrawText(Canvas, Text, r, flags);
    Canvas.setPen(old);
}

void SetCanvasTextAngle(platform::Font& Font, int Angle)
{
    // Takes whole degrees and passes on tenths: 45 becomes 450.
    Font.SetOrientation(Angle * 10);
}

void CanvasTextOutAngle(QPainter& Canvas, int X, int Y, int Angle, const QString& Text)
{
    TextOut(Canvas, X, Y, Text, Angle * 10);
}

namespace {

void TextIn(QPainter& canvas, int x, int y, const QString& text, const QColor& color, int angle)
{
    // Leaves the pen in this colour. The effects below therefore read the font colour first and
    // draw the face last, which covers the copies and sets the pen's colour back.
    canvas.setPen(color);
    TextOut(canvas, x, y, text, angle);
}

} // namespace

void Draw3DText(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color1,
                TColor Color2, int AngleTenths)
{
    const QColor font = Canvas.pen().color();
    TextIn(Canvas, X + 1, Y + 1, Text, ToQColor(Color2), AngleTenths);
    TextIn(Canvas, X - 1, Y - 1, Text, ToQColor(Color1), AngleTenths);
    TextIn(Canvas, X, Y, Text, font, AngleTenths);
}

void DrawShadowTextExt(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color,
                       int Dx, int Dy, int AngleTenths)
{
    const QColor font = Canvas.pen().color();
    TextIn(Canvas, X + Dx, Y + Dy, Text, ToQColor(Color), AngleTenths);
    TextIn(Canvas, X, Y, Text, font, AngleTenths);
}

void DrawOutlinedText(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color,
                      int Width, int AngleTenths)
{
    const QColor font = Canvas.pen().color();
    const QColor outline = ToQColor(Color);
    // Each step adds four diagonal copies, so Width 2 draws eight under the face; a Width of 0 or
    // less draws the face alone.
    for (int d = 1; d <= Width; ++d) {
        TextIn(Canvas, X + d, Y + d, Text, outline, AngleTenths);
        TextIn(Canvas, X - d, Y + d, Text, outline, AngleTenths);
        TextIn(Canvas, X - d, Y - d, Text, outline, AngleTenths);
        TextIn(Canvas, X + d, Y - d, Text, outline, AngleTenths);
    }
    TextIn(Canvas, X, Y, Text, font, AngleTenths);
}

QPoint CalcImageTextLayout(const QFont& Font, const TRect& Client, QPoint Offset,
                           const QString& Text, int Layout, int Margin, int Spacing,
                           QSize ImageSize, TRect& TextBounds)
{
    const int cw = Client.Width(), ch = Client.Height();
    QSize text(0, 0);
    if (!Text.isEmpty()) {
        const TRect m = MeasureText(Font, Text, TRect{0, 0, cw, 0}, DT_CALCRECT);
        text = QSize(m.Width(), m.Height());
    }
    QPoint image, textPos;
    const bool horizontal = Layout == 1 || Layout == 2;
    if (horizontal) {
        image.setY((ch - ImageSize.height() + 1) / 2);
        textPos.setY((ch - text.height() + 1) / 2);
    } else {
        image.setX((cw - ImageSize.width() + 1) / 2);
        textPos.setX((cw - text.width() + 1) / 2);
    }
    // With only one part there is no gap to keep. This also turns a Spacing of -1 into 0, so a
    // lone part with Margin -1 is centred.
    if (text.width() == 0 || ImageSize.width() == 0)
        Spacing = 0;
    // From here one set of sums serves both directions, along the axis on which image and text
    // follow each other.
    const int client = horizontal ? cw : ch;
    const int img = horizontal ? ImageSize.width() : ImageSize.height();
    const int txt = horizontal ? text.width() : text.height();
    if (Margin == -1) {
        if (Spacing == -1) {
            // Three equal gaps: 100 of room, a 16 image and a 40 text leave 44, so Margin and
            // Spacing are both 14.
            Margin = (client - (img + txt)) / 3;
            Spacing = Margin;
        } else {
            // The pair is centred as a block: with the same sizes and a Spacing of 4, (100 - 60 +
            // 1) / 2 gives 20.
            Margin = (client - (img + Spacing + txt) + 1) / 2;
        }
    } else if (Spacing == -1) {
        // The text is centred in the room the image leaves: with Margin 10, (100 - 26 - 40) / 2
        // gives 17.
        Spacing = (client - (Margin + img) - txt) / 2;
    }
    switch (Layout) {
    case 1:
        image.setX(Margin);
        textPos.setX(image.x() + ImageSize.width() + Spacing);
        break;
    case 2:
        // Margin counts from the right edge here: 100 wide, Margin 10 and a 16 image put the image
        // at 74.
        image.setX(cw - Margin - ImageSize.width());
        textPos.setX(image.x() - Spacing - text.width());
        break;
    case 3:
        image.setY(Margin);
        textPos.setY(image.y() + ImageSize.height() + Spacing);
        break;
    default:
        image.setY(ch - Margin - ImageSize.height());
        textPos.setY(image.y() - Spacing - text.height());
        break;
    }
    const QPoint shift(Client.Left + Offset.x(), Client.Top + Offset.y());
    image += shift;
    textPos += shift;
    TextBounds = {textPos.x(), textPos.y(), textPos.x() + text.width(),
                  textPos.y() + text.height()};
    return image;
}

int ImageTextRoom(const TRect& Client, int Layout, int Margin, int Spacing, QSize ImageSize)
{
    if (Layout != 1 && Layout != 2)
        return Client.Width();
    const int image = ImageSize.width();
    // A -1 counts as 0 here: 100 wide with Margin 4, a 16 image and Spacing -1 leaves 80. The
    // spacing drops out when there is no image.
    return Client.Width() - std::max(Margin, 0) - image - (image > 0 ? std::max(Spacing, 0) : 0);
}

QPoint CalcImageTextLayout(QPainter& Canvas, const TRect& Client, QPoint Offset,
                           const QString& Text, int Layout, int Margin, int Spacing,
                           QSize ImageSize, TRect& TextBounds)
{
    return CalcImageTextLayout(Canvas.font(), Client, Offset, Text, Layout, Margin, Spacing,
                               ImageSize, TextBounds);
}

void CopyParentImage(QWidget* Control, QImage& Target)
{
    if (!Control || !Control->parentWidget())
        return;
    QWidget* parent = Control->parentWidget();
    const QRect bounds = Control->geometry();
    const qreal ratio = platform::WidgetRatio(Control);
    // An image that already fits the size and pixel ratio is used again, so the fill below must
    // clear what it held.
    if (!platform::FitsDevice(Target, bounds.size(), ratio))
        Target = platform::DeviceImage(bounds.size(), ratio);
    Target.fill(ToQColor(clBtnFace));
    // The parent alone (no children), then the siblings below the control that overlap it.
    parent->render(&Target, QPoint(), QRegion(bounds), QWidget::DrawWindowBackground);
    // Children are listed from the bottom of the stack up, so stopping at the control leaves out
    // both it and what lies above.
    for (QObject* object : parent->children()) {
        if (object == Control)
            break;
        auto* sibling = qobject_cast<QWidget*>(object);
        // isVisibleTo counts a sibling that would show along with the parent, so siblings are
        // drawn even while the parent is hidden.
        if (!sibling || sibling->isWindow() || !sibling->isVisibleTo(parent)
            || !sibling->geometry().intersects(bounds))
            continue;
        // A sibling at (30, 10) under a control at (50, 20) is drawn at (-20, -10); what falls
        // outside Target is cut off.
        sibling->render(&Target, sibling->pos() - bounds.topLeft(), QRegion(sibling->rect()),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
}
