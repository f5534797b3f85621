/*
 * Runs a button that goes on clicking while held, and a spin control built from two of them. A
 * left press registers the button with the flash service, whose ticks arrive in WMFlash; release,
 * hiding and destruction take it out again. Mouse clicks and repeats both run through Click to
 * OnClick, which CreateButton points at BtnClick, and that picks the up or down event. The two
 * buttons must exist before glyphs, sizes or intervals are set.
 */
#include "components/gauges/base/_gclassSpin.h"

#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

// ---- TGaTimerSpeedBtn ----

TGaTimerSpeedBtn::TGaTimerSpeedBtn(QWidget* AOwner) : QToolButton(AOwner)
{
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

TGaTimerSpeedBtn::~TGaTimerSpeedBtn()
{
    DelControl(this);
}

void TGaTimerSpeedBtn::SetInterval(int Value)
{
    // Below 50 the number would be taken for a flash code of the service.
    if (Value >= 50)
        FInterval = Value;
}

void TGaTimerSpeedBtn::Click()
{
    if (OnClick)
        OnClick(this);
}

void TGaTimerSpeedBtn::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Runs before the repeat is registered, so a focus change made here comes ahead of the first
    // repeated click.
    if (OnMouseDown)
        OnMouseDown(this);
    if (FTimerEnabled) {
        // The entry is active from the press on, and WMFlash drops the ticks before this count:
        // with the defaults, a press at 10000 sets 10500, so a tick at 10400 is ignored and one at
        // 10500 clicks.
        FRepeatStart = FlashClock().TickCount() + FStartDelay;
        AddControl(this, FInterval);
    }
}

void TGaTimerSpeedBtn::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class emits clicked here for a release over the button, so the ordinary click comes
    // before the entry is removed.
    QToolButton::mouseReleaseEvent(event);
    DelControl(this);
}

void TGaTimerSpeedBtn::hideEvent(QHideEvent* event)
{
    // A hidden button never sees its release.
    DelControl(this);
    QToolButton::hideEvent(event);
}

void TGaTimerSpeedBtn::WMFlash(quint32, qint64)
{
    if (FlashClock().TickCount() >= FRepeatStart)
        Click();
}

// ---- TGaSpinButton ----

namespace {

// An arrow pointing up or down, black when enabled and grey when not, in a 9 x 5 cell.
QImage SpinStrip(bool Up)
{
    constexpr int W = 9, H = 5;
    QImage strip(2 * W, H, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int half = 0; half < 2; ++half) {
        const QColor c = half == 0 ? QColor(0, 0, 0) : QColor(128, 128, 128);
        for (int row = 0; row < H; ++row) {
            const int y = Up ? row : H - 1 - row;
            // Row 0 is the tip and row 4 the base: inset 4 leaves 9 - 8 = 1 pixel, inset 0 all 9.
            // Only y is mirrored for the down arrow.
            const int inset = H - 1 - row;
            p.fillRect(half * W + inset, y, W - 2 * inset, 1, c);
        }
    }
    return strip;
}

} // namespace

QImage TGaSpinButton::GaSpinUp()
{
    static const QImage strip = SpinStrip(true);
    return strip;
}

QImage TGaSpinButton::GaSpinDown()
{
    static const QImage strip = SpinStrip(false);
    return strip;
}

TGaSpinButton::TGaSpinButton(QWidget* AOwner) : QWidget(AOwner)
{
    setFocusPolicy(Qt::NoFocus); // TabStop false
    setAttribute(Qt::WA_OpaquePaintEvent);
    FUpButton = CreateButton();
    FDownButton = CreateButton();
    SetUpGlyph(QImage());
    SetDownGlyph(QImage());
    setMinimumWidth(15); // narrower is never laid out
    resize(15, 24);
    // Qt holds back the resize event of a hidden widget until it is shown, so the buttons are laid
    // out here.
    myAdjustSize(width(), height());
}

TGaTimerSpeedBtn* TGaSpinButton::CreateButton()
{
    auto* b = new TGaTimerSpeedBtn(this);
    b->OnClick = [this](QObject* s) { BtnClick(s); };
    b->OnMouseDown = [this](QObject*) { BtnMouseDown(); };
    b->show();
    return b;
}

void TGaSpinButton::ApplyGlyph(TGaTimerSpeedBtn* Button, const QImage& Strip, int NumGlyphs)
{
    const int n = std::max(1, NumGlyphs);
    // An 18 pixel strip with 2 glyphs gives cells of 9. Cells after the second are not used; with
    // a single one Qt derives the disabled look.
    const int w = Strip.width() / n;
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(Strip.copy(0, 0, w, Strip.height())), QIcon::Normal);
    if (n >= 2)
        icon.addPixmap(QPixmap::fromImage(Strip.copy(w, 0, w, Strip.height())), QIcon::Disabled);
    Button->setIcon(icon);
    Button->setIconSize(QSize(w, Strip.height()));
}

void TGaSpinButton::SetUpGlyph(const QImage& Glyph)
{
    // The built-in strip holds two glyphs, so the count goes back to 2 with it; a custom strip
    // keeps the count set before.
    FUpGlyph = Glyph.isNull() ? GaSpinUp() : Glyph;
    if (Glyph.isNull())
        FUpNumGlyphs = 2;
    ApplyGlyph(FUpButton, FUpGlyph, FUpNumGlyphs);
}

void TGaSpinButton::SetDownGlyph(const QImage& Glyph)
{
    FDownGlyph = Glyph.isNull() ? GaSpinDown() : Glyph;
    if (Glyph.isNull())
        FDownNumGlyphs = 2;
    ApplyGlyph(FDownButton, FDownGlyph, FDownNumGlyphs);
}

void TGaSpinButton::SetUpNumGlyphs(int Value)
{
    if (Value < 1 || Value > 4)
        return;
    FUpNumGlyphs = Value;
    ApplyGlyph(FUpButton, FUpGlyph, FUpNumGlyphs);
}

void TGaSpinButton::SetDownNumGlyphs(int Value)
{
    if (Value < 1 || Value > 4)
        return;
    FDownNumGlyphs = Value;
    ApplyGlyph(FDownButton, FDownGlyph, FDownNumGlyphs);
}

void TGaSpinButton::SetInterval(int Value)
{
    FUpButton->SetInterval(Value);
    FDownButton->SetInterval(Value);
}

void TGaSpinButton::SetStartDelay(unsigned Value)
{
    FUpButton->SetStartDelay(Value);
    FDownButton->SetStartDelay(Value);
}

void TGaSpinButton::myAdjustSize(int W, int H)
{
    W = std::max(W, 15);
    FUpButton->setGeometry(0, 0, W, H / 2);
    FDownButton->setGeometry(0, H / 2, W, H - H / 2);
    // This may come back here through resizeEvent; by then width() equals W, so it ends after one
    // round.
    if (width() != W)
        resize(W, H);
}

void TGaSpinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    myAdjustSize(width(), height());
}

void TGaSpinButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        BtnClick(FUpButton);
    else if (event->key() == Qt::Key_Down)
        BtnClick(FDownButton);
    else
        QWidget::keyPressEvent(event);
}

void TGaSpinButton::BtnClick(QObject* Sender)
{
    if (Sender == FUpButton) {
        if (OnUpClick)
            OnUpClick(this);
    } else if (OnDownClick) {
        OnDownClick(this);
    }
}

void TGaSpinButton::BtnMouseDown()
{
    // The associated control comes first if it accepts Tab focus and is enabled; once destroyed,
    // its QPointer is null and the test fails.
    if (FFocusControl && FFocusControl->focusPolicy() & Qt::TabFocus && FFocusControl->isEnabled()
        && !FFocusControl->hasFocus()) {
        FFocusControl->setFocus(Qt::MouseFocusReason);
        return;
    }
    if (focusPolicy() & Qt::TabFocus && isEnabled() && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}
