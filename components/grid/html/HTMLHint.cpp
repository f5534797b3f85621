// The HTML hint window: measuring, placing on the screen and painting.
#include "components/grid/html/HTMLHint.h"

#include "components/grid/core/Psghtmle.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace {

constexpr int kHintMarginX = 16;
constexpr int kHintMarginY = 4;
constexpr int kHintWrapWidth = 1024 - kHintMarginX;

// The renderer's arguments every call of the hint window shares: no image list, cache or
// container, the point at the origin, no focused link, blue links without a hover colour, a grey
// shadow one pixel off, no print scaling.
THTMLDrawArgs HintDrawArgs(const QString& Hint, const QRect& Rect)
{
    THTMLDrawArgs args;
    args.Text = Hint;
    args.Rect = Rect;
    args.X = 0;
    args.Y = 0;
    args.FocusLink = -1;
    args.HoverLink = 0;
    args.ShadowOffset = 1;
    args.ResFactor = 0;
    args.LinkColor = platform::clBlue;
    args.HoverColor = platform::clNone;
    args.HoverFontColor = platform::clNone;
    args.ShadowColor = platform::clGray;
    return args;
}

} // namespace

THTMLHintWindow::THTMLHintWindow(QWidget* Parent)
    : QWidget(Parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(QToolTip::font());
}

void THTMLHintWindow::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    update();
}

void THTMLHintWindow::SetColor(platform::TColor Value)
{
    FColor = Value;
    update();
}

THTMLDrawResult THTMLHintWindow::Measure(const QRect& Rect, const QString& Hint) const
{
    // Measured on a picture of the window's resolution, so sizes match what the window paints.
    QImage canvas(1, 1, QImage::Format_ARGB32_Premultiplied);
    canvas.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    canvas.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter painter(&canvas);
    painter.setFont(font());
    THTMLDrawArgs args = HintDrawArgs(Hint, Rect);
    args.MeasureOnly = true;
    args.WordWrap = true;
    THTMLDrawResult result;
    HTMLDrawEx(&painter, args, result);
    return result;
}

QRect THTMLHintWindow::CalcHintRect(int MaxWidth, const QString& Hint, const void*) const
{
    const THTMLDrawResult result = Measure(QRect(0, 0, MaxWidth, 0), Hint);
    return QRect(0, 0, result.XSize, result.YSize);
}

void THTMLHintWindow::ActivateHint(const QRect& Rect, const QString& Hint)
{
    SetCaption(Hint);
    const THTMLDrawResult measured = Measure(QRect(Rect.left(), Rect.top(), kHintWrapWidth, Rect.height()), Hint);
    FTextWidth = measured.XSize;
    FTextHeight = measured.YSize;
    int left = Rect.left(), top = Rect.top();
    int right = left + FTextWidth + kHintMarginX;
    int bottom = top + FTextHeight + kHintMarginY;
    QScreen* screen = QGuiApplication::screenAt(Rect.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        const int screenRight = area.x() + area.width();
        const int screenBottom = area.y() + area.height();
        if (screenRight < right) {
            left = screenRight - right + left - 2;
            right = left + FTextWidth + kHintMarginX;
        }
        if (screenBottom < bottom) {
            bottom = screenBottom - 2;
            top = bottom - FTextHeight - kHintMarginY;
        }
    }
    setGeometry(left, top, right - left, bottom - top);
    show();
    raise();
    update();
}

void THTMLHintWindow::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    const int w = width(), h = height();
    canvas.fillRect(rect(), platform::ToQColor(FColor));
    // Light on the left and top, dark shadow on the bottom and right, one pixel each; the light
    // lines stop one pixel short of the corners the dark ones take.
    canvas.setPen(platform::ToQColor(platform::cl3DLight));
    canvas.drawLine(0, h - 2, 0, 0);
    canvas.drawLine(0, 0, w - 2, 0);
    canvas.setPen(platform::ToQColor(platform::cl3DDkShadow));
    canvas.drawLine(0, h - 1, w - 1, h - 1);
    canvas.drawLine(w - 1, h - 1, w - 1, 0);

    const int top = (h - FTextHeight) / 2;
    const QRect text(4, top, (w - 4) - 4, FTextHeight + 8);
    canvas.setBrush(platform::ToQColor(FColor));
    canvas.setPen(platform::ToQColor(platform::clInfoText));
    canvas.setFont(font());
    THTMLDrawArgs args = HintDrawArgs(FCaption, text);
    THTMLDrawResult result;
    HTMLDrawEx(&canvas, args, result);
}
