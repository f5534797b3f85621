/*
 * Runs a pair of arrow buttons that repeat while held, and the holder that lays them out and gives
 * them keyboard control. A press starts a button's timer, each expiry clicks it again, and the
 * holder turns clicks into OnUpClick or OnDownClick. Keys on the holder click the same buttons, so
 * mouse and keyboard share one path. FocusedButton remembers which button Space acts on, and the
 * tbFocusRect bit in a button's state makes it paint the focus mark.
 */
#include "components/grid/editors/Psgspin.h"

#include "components/grid/core/Proxpvs.h"
#include "components/grid/core/ProutilDraw.h"
#include "components/grid/editors/EditorEdges.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// A 7 x 4 arrow in the button-text colour on a transparent ground.
QImage DrawSpinGlyph(bool up)
{
    QImage image(7, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb ink = platform::ToQRgb(platform::clBtnText);
    for (int row = 0; row < 4; ++row) {
        // Each row is centred on column 3 and 2 * half + 1 pixels wide: the up arrow grows 1, 3,
        // 5, 7 from the top, and the down arrow shrinks the same way.
        const int half = up ? row : 3 - row;
        for (int x = 3 - half; x <= 3 + half; ++x)
            image.setPixel(x, row, ink);
    }
    return image;
}

} // namespace

QImage SpinGlyph(const QString& name)
{
    // The static makes the registration happen once, on the first request, so the arrows take the
    // button-text colour of that moment.
    static const bool registered = [] {
        RegisterGridBitmap(QStringLiteral("PsgSpinUp"), DrawSpinGlyph(true));
        RegisterGridBitmap(QStringLiteral("PsgSpinDown"), DrawSpinGlyph(false));
        return true;
    }();
    Q_UNUSED(registered);
    return GridBitmap(name);
}

TProTimerSpeedButton::TProTimerSpeedButton(QWidget* parent) : TSpeedButton(parent) {}

// The timer is created on the first press and then reused. Its interval must be set back to 400 ms
// each time, because TimerExpired shortens it to 100.
void TProTimerSpeedButton::mousePressEvent(QMouseEvent* event)
{
    TSpeedButton::mousePressEvent(event);
    if (TimeBtnState & tbAllowTimer) {
        if (!Timer) {
            Timer = new QTimer(this);
            connect(Timer, &QTimer::timeout, this, &TProTimerSpeedButton::TimerExpired);
        }
        Timer->setInterval(400);
        Timer->start();
    }
    if (parentWidget())
        parentWidget()->update();
}

// After the first wait of 400 ms the steps follow every 100 ms: a button held for a second repeats
// about seven times. While it is not down no step is made, but the timer runs on, so repeating
// resumes when it is down again.
void TProTimerSpeedButton::TimerExpired()
{
    if (Timer)
        Timer->setInterval(100);
    // Held down under the mouse: Qt grabs the mouse for a pressed button until release.
    if (!isDown())
        return;
    try {
        Click();
    } catch (...) {
        Timer->stop(); // a failing step must not repeat every 100 ms
        throw;
    }
}

// The timer stops on release, whether or not it has expired yet, and stays allocated for the next
// press.
void TProTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    TSpeedButton::mouseReleaseEvent(event);
    if (Timer)
        Timer->stop();
    if (parentWidget())
        parentWidget()->update();
}

void TProTimerSpeedButton::enterEvent(QEnterEvent* event)
{
    TSpeedButton::enterEvent(event);
    HasMouse = true;
    update();
}

void TProTimerSpeedButton::leaveEvent(QEvent* event)
{
    TSpeedButton::leaveEvent(event);
    HasMouse = false;
    update();
}

// The themed look comes first; otherwise left and right buttons are drawn as scroll arrows without
// their glyph, and up and down use the base painting with the glyph. The focus mark goes on top in
// each case.
void TProTimerSpeedButton::paintEvent(QPaintEvent* event)
{
    const platform::TRect r{0, 0, width(), height()};
    if (IsWinXP) {
        // Indexed by ButtonDirection, so the table must keep the order of that enumeration.
        static constexpr int Parts[4] = {4, 3, 1, 2}; // bdLeft, bdRight, bdUp, bdDown
        const int state = IsPressed() ? 3 : (HasMouse ? 2 : 1);
        QPainter painter(this);
        HTHEME theme = OpenThemeData(parentWidget() ? parentWidget() : this, QStringLiteral("spin"));
        DrawThemeBackground(theme, &painter, Parts[ButtonDirection], state, r.ToQRect(), nullptr);
        CloseThemeData(theme);
    } else if (ButtonDirection == bdLeft || ButtonDirection == bdRight) {
        QPainter painter(this);
        editors::DrawFrameControl(painter, r,
                                  ButtonDirection == bdLeft ? editors::FrameKind::ScrollLeft
                                                            : editors::FrameKind::ScrollRight,
                                  IsPressed(), Flat, isEnabled());
    } else {
        TSpeedButton::paintEvent(event);
    }
    if (TimeBtnState & tbFocusRect) {
        QPainter painter(this);
        QPen pen(platform::ToQColor(platform::clBtnText), 1, Qt::DotLine);
        painter.setPen(pen);
        // The pen also covers the far edge, so the dotted frame keeps 3 pixels free on each side:
        // in a button 15 wide it runs from 3 to 11.
        painter.drawRect(QRect(3, 3, width() - 7, height() - 7));
    }
}

TPsgSpinButton::TPsgSpinButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpButton = CreateButton();
    DownButton = CreateButton();
    SetUpGlyph(nullptr);
    SetDownGlyph(nullptr);
    UpButton->ButtonDirection = bdUp;
    DownButton->ButtonDirection = bdDown;
    // Set before any event can arrive, because the focus and key handlers use FocusedButton
    // without a null test.
    FocusedButton = UpButton;
    SetBounds(0, 0, 15, 25);
}

// Both buttons share the same two handlers, which tell them apart by the sender. Setting
// tbAllowTimer is what makes them repeat while held.
TProTimerSpeedButton* TPsgSpinButton::CreateButton()
{
    auto* button = new TProTimerSpeedButton(this);
    button->OnClick = [this](QObject* sender) { BtnClick(sender); };
    button->OnMouseDown = [this](QObject* sender, platform::TMouseButton b, platform::TShiftState, int, int) {
        BtnMouseDown(sender, b);
    };
    button->TimeBtnState = tbAllowTimer;
    button->setVisible(true);
    button->setEnabled(true);
    return button;
}

// A null glyph brings back the built-in arrow and sets the glyph count to 1; a caller's image
// leaves the count as it was.
void TPsgSpinButton::SetGlyphOf(TProTimerSpeedButton* button, const QImage* glyph, const char* resource)
{
    if (glyph) {
        button->SetGlyph(*glyph);
        return;
    }
    button->SetGlyph(SpinGlyph(QString::fromLatin1(resource)));
    button->SetNumGlyphs(1);
    button->update();
}

void TPsgSpinButton::SetUpGlyph(const QImage* glyph) { SetGlyphOf(UpButton, glyph, "PsgSpinUp"); }
void TPsgSpinButton::SetDownGlyph(const QImage* glyph) { SetGlyphOf(DownButton, glyph, "PsgSpinDown"); }

// Vertically the lower button starts one pixel higher, so the borders overlap in one row: at
// height 25 the upper one takes 12 pixels and the lower one 14 from row 11. Horizontally, down is
// on the left and up on the right. Widths below 15 or 20 are raised in the caller's variable.
void TPsgSpinButton::AdjustSize(int& w, int& h)
{
    if (Dir == spVertical) {
        w = std::max(w, 15);
        const int upHeight = h / 2;
        UpButton->setGeometry(0, 0, w, upHeight);
        DownButton->setGeometry(0, upHeight - 1, w, h - upHeight + 1);
    } else {
        w = std::max(w, 20);
        const int half = w / 2;
        DownButton->setGeometry(0, 0, half, h);
        UpButton->setGeometry(half + 1, 0, half, h);
    }
}

void TPsgSpinButton::SetBounds(int left, int top, int width, int height)
{
    AdjustSize(width, height);
    setGeometry(left, top, width, height);
}

void TPsgSpinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    int w = width(), h = height();
    AdjustSize(w, h);
    // The raised width causes one more resize event, which finds nothing left to correct.
    if (w != width() || h != height())
        resize(w, h);
}

// Turning the control resets its width to the minimum of the new direction, 15 or 20, and keeps
// position and height. Dir must be set before SetBounds, since AdjustSize lays the buttons out by
// it.
void TPsgSpinButton::SetDirection(TSpinDirection direction)
{
    if (direction == Dir)
        return;
    Dir = direction;
    if (Dir == spVertical) {
        UpButton->ButtonDirection = bdUp;
        DownButton->ButtonDirection = bdDown;
        SetBounds(x(), y(), 15, height());
    } else {
        UpButton->ButtonDirection = bdRight;
        DownButton->ButtonDirection = bdLeft;
        SetBounds(x(), y(), 20, height());
    }
    update();
}

void TPsgSpinButton::SetIsWinXP(bool value)
{
    WinXP = value;
    UpButton->IsWinXP = value;
    DownButton->IsWinXP = value;
    UpButton->update();
    DownButton->update();
}

void TPsgSpinButton::SetTabStop(bool value)
{
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

// Without a tab stop the choice does not change and Space stays with the current button. The mark
// is taken from the old button before the switch, or both would show it; the new one gets it only
// while the holder has the focus.
void TPsgSpinButton::SetFocusBtn(TProTimerSpeedButton* button)
{
    if (!TabStop() || !isEnabled() || button == FocusedButton)
        return;
    FocusedButton->TimeBtnState &= ~tbFocusRect;
    FocusedButton = button;
    if (hasFocus()) {
        FocusedButton->TimeBtnState |= tbFocusRect;
        update();
    }
}

void TPsgSpinButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    FocusedButton->TimeBtnState |= tbFocusRect;
    FocusedButton->update();
}

void TPsgSpinButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    FocusedButton->TimeBtnState &= ~tbFocusRect;
    FocusedButton->update();
}

// Up and Down choose their button before clicking it, so a following Space repeats that direction.
// Handled keys are accepted and go no further; others are left to QWidget.
void TPsgSpinButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        FocusedButton->Click();
        break;
    case Qt::Key_Up:
        SetFocusBtn(UpButton);
        UpButton->Click();
        break;
    case Qt::Key_Down:
        SetFocusBtn(DownButton);
        DownButton->Click();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TPsgSpinButton::BtnClick(QObject* sender)
{
    if (sender == UpButton) {
        if (OnUpClick)
            OnUpClick(this);
    } else if (OnDownClick) {
        OnDownClick(this);
    }
}

// The press prepares only the focus; the step itself comes through BtnClick. The cast holds
// because CreateButton connects this handler to buttons of that type alone. Taking the focus
// itself requires TabStop, which is off at creation.
void TPsgSpinButton::BtnMouseDown(QObject* sender, platform::TMouseButton button)
{
    if (button != platform::mbLeft)
        return;
    SetFocusBtn(static_cast<TProTimerSpeedButton*>(sender));
    QWidget* focus = Focus.data();
    if (focus && focus->focusPolicy() != Qt::NoFocus && focus->isEnabled() && !focus->hasFocus())
        focus->setFocus(Qt::MouseFocusReason);
    else if (TabStop() && !hasFocus() && isEnabled())
        setFocus(Qt::MouseFocusReason);
}
