/*
 * Keeps an on/off state and a 32-bit status word in step, shares that word among grouped controls
 * and paints the result as a lamp with a caption. SetChecked and SetStatusInt call each other, and
 * their early return on an unchanged value ends the recursion. A changed word goes on to the group
 * members in the same window. Being on and flashing registers the control with the flash service,
 * whose messages come back through WMFlash to Flash. TGaLED stores the lamp rectangle as it
 * paints, so that later state changes and blinks can repaint just that area.
 */
#include "components/gauges/controls/Galed.h"

#include "platform/SystemPalette.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStringList>
#include <QPainter>
#include <algorithm>

using namespace platform;

namespace {

// Set while a status word is handed round a group, so that members do not hand it on again.
bool GroupBusy = false;

// The shift is done unsigned so that bit 31 is well defined; statusBit must lie in 0 to 31, which
// SetStatusBit enforces.
quint32 BitOf(int statusBit)
{
    return quint32(1) << statusBit;
}

// Gives 2 for the value 12 (binary 1100), and 32, one past the last bit, when no bit is set.
int LowestSetBit(qint32 value)
{
    for (int i = 0; i < 32; ++i)
        if (quint32(value) & BitOf(i))
            return i;
    return 32;
}

// The owner's components: every on/off control of the same window, in creation order.
QList<TGaBinGControl*> OwnerControls(QWidget* control)
{
    QWidget* owner = control->parentWidget() ? control->window() : control;
    QList<TGaBinGControl*> list = owner->findChildren<TGaBinGControl*>();
    // findChildren leaves out the object it is called on, so an owner that is itself such a
    // control is added by hand.
    if (auto* self = dynamic_cast<TGaBinGControl*>(owner))
        list.prepend(self);
    return list;
}

} // namespace

// ---- TGaBinGControl ----

TGaBinGControl::TGaBinGControl(QWidget* AOwner) : QWidget(AOwner) {}

TGaBinGControl::~TGaBinGControl()
{
    // A registered receiver must leave the flash service before it is destroyed, or the next blink
    // would reach a dead object.
    DelControl(this);
}

void TGaBinGControl::SetChecked(bool Value)
{
    if (Value == FChecked)
        return;
    // The new state is stored before the status word is touched: SetStatusInt calls back into
    // SetChecked, which must then find nothing left to change.
    FChecked = Value;
    if (FChecked && FFlashing)
        StartFlashing();
    else
        DelControl(this);
    // A radio button that goes on replaces the whole word with its own bit, so bit 2 gives 4 and
    // clears the other members' bits. One that goes off leaves the word alone, as it then belongs
    // to the button that took over. The other modes change just their own bit.
    const quint32 bit = BitOf(FStatusBit);
    if (FChecked)
        SetStatusInt(qint32(FMode == mRadioButton ? bit : quint32(FStatusInt) | bit));
    else if (FMode != mRadioButton)
        SetStatusInt(qint32(quint32(FStatusInt) & ~bit));
    StatusChanged();
    if (OnStatusChanged)
        OnStatusChanged(this);
}

void TGaBinGControl::SetFlashing(bool Value)
{
    if (Value == FFlashing)
        return;
    FFlashing = Value;
    if (FChecked && FFlashing)
        StartFlashing();
    else
        DelControl(this);
    // The state itself is unchanged here, but the lamp's look depends on flashing too, so the same
    // notifications are sent.
    StatusChanged();
    if (OnStatusChanged)
        OnStatusChanged(this);
}

void TGaBinGControl::SetFrequency(TFlashFreq Value)
{
    FFrequency = Value;
    // A running control registers again to take the new rate; otherwise the stored rate waits for
    // the next StartFlashing.
    if (FChecked && FFlashing)
        StartFlashing();
}

void TGaBinGControl::StartFlashing()
{
    // Relies on the flash codes being consecutive and in the order of TFlashFreq: ff1Hz is 3,
    // giving FlashCode8Hz + 3.
    AddControl(this, FlashCode8Hz + int(FFrequency));
}

void TGaBinGControl::SetStatusInt(qint32 Value)
{
    if (Value == FStatusInt)
        return;
    FStatusInt = Value;
    // Derives the state from the word: with StatusBit 0, the word 6 (binary 110) switches the
    // control off, and FirstBit becomes 1.
    SetChecked((quint32(FStatusInt) & BitOf(FStatusBit)) != 0);
    FFirstBit = LowestSetBit(FStatusInt);
    StatusIntChanged();
    if (OnStatusIntChanged)
        OnStatusIntChanged(this);
    PropagateToGroup();
}

void TGaBinGControl::PropagateToGroup()
{
    if (FGroupIndex == 0 || GroupBusy)
        return;
    GroupBusy = true;
    // The list includes the sender, whose word already matches, so its call returns at once.
    // Members that do change raise their own events.
    for (TGaBinGControl* member : OwnerControls(this))
        if (member->FGroupIndex == FGroupIndex)
            member->SetStatusInt(FStatusInt);
    GroupBusy = false;
}

void TGaBinGControl::SetStatusBit(int Value)
{
    if (Value == FStatusBit || Value < 0 || Value > 31)
        return;
    FStatusBit = Value;
    // The word stays and the state is read anew from the other bit: with the word 4, moving from
    // bit 0 to bit 2 switches the control on.
    SetChecked((quint32(FStatusInt) & BitOf(FStatusBit)) != 0);
}

void TGaBinGControl::SetGroupIndex(int Value)
{
    if (Value == FGroupIndex || Value < 0)
        return;
    FGroupIndex = Value;
    // The index must be stored first, because the search for the group's word goes by it.
    GetGroupStatusInt();
    GroupIndexChanged();
}

void TGaBinGControl::GetGroupStatusInt()
{
    if (FGroupIndex == 0)
        return;
    for (TGaBinGControl* member : OwnerControls(this)) {
        if (member->FGroupIndex == FGroupIndex) {
            SetStatusInt(member->FStatusInt);
            return;
        }
    }
}

void TGaBinGControl::SetMode(TMode Value)
{
    FMode = Value;
    // A button starts released with an empty word; a radio button starts with bit 0 set, so the
    // one whose StatusBit is 0 is on. Switch and indicator keep the word they have.
    if (FMode == mButton)
        SetStatusInt(0);
    else if (FMode == mRadioButton)
        SetStatusInt(1);
}

void TGaBinGControl::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    CMTextChanged();
}

void TGaBinGControl::ParamChange(QObject*) {}

QString TGaBinGControl::FitCaption(const QFontMetrics& Metrics, int Room)
{
    // "&" is written as it is; the tooltip shows the caption's lines as lines.
    return FCaptionTip.FitLines(this, Metrics, FCaption, Room, QLatin1Char('|'), false);
}

bool TGaBinGControl::event(QEvent* event)
{
    // A tooltip the window sets is the control's hint, kept apart from the whole caption the
    // tooltip adds while the caption is cut.
    if (event->type() == QEvent::ToolTipChange)
        FCaptionTip.ToolTipChanged(this);
    return QWidget::event(event);
}

void TGaBinGControl::WMFlash(quint32, qint64 LParam)
{
    Flash(LParam != 0);
}

void TGaBinGControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The state changes before OnMouseDown runs, so the handler sees the new one. A button is on
    // just while held, MouseUp releasing it; a radio button writes the word, which also switches
    // off the rest of its group.
    if (Button == mbLeft) {
        FPressed = true;
        switch (FMode) {
        case mButton: SetChecked(true); break;
        case mSwitch: SetChecked(!FChecked); break;
        case mRadioButton: SetStatusInt(qint32(BitOf(FStatusBit))); break;
        case mIndicator: break;
        }
    }
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TGaBinGControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The handler runs before the release, so it still finds a button checked.
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
    if (Button != mbLeft || FMode == mIndicator)
        return;
    FPressed = false;
    if (FMode == mButton)
        SetChecked(false);
    StatusChanged();
}

void TGaBinGControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseDown(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TGaBinGControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press as well, then the double click.
    const QPoint p = event->position().toPoint();
    // Qt sends the second press as this event alone. Passing it on lets a switch clicked twice in
    // quick succession toggle twice.
    MouseDown(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()) | ssDouble,
              p.x(), p.y());
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

void TGaBinGControl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A click counts only if the button is let go inside the control, and OnClick runs before
    // MouseUp, while a button is still on.
    if (event->button() == Qt::LeftButton && rect().contains(p) && OnClick)
        OnClick(this);
    MouseUp(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TGaBinGControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

// ---- TLED ----

void TLED::SetWidth(int Value)
{
    // Sizes outside 4 to 40 are ignored, not clamped; SetHeight does the same.
    if (Value >= 4 && Value <= 40)
        SetProp(FWidth, Value);
}

void TLED::SetHeight(int Value)
{
    if (Value >= 4 && Value <= 40)
        SetProp(FHeight, Value);
}

void TLED::Assign(const TGaPersistent& Source)
{
    const auto* src = dynamic_cast<const TLED*>(&Source);
    if (!src) {
        TGaPersistent::Assign(Source);
        return;
    }
    // The fields are written directly so that one Change covers them all. Rect is not copied, as
    // it is the place of the target's own lamp.
    FShape = src->FShape;
    FColorOn = src->FColorOn;
    FColorOff = src->FColorOff;
    FWidth = src->FWidth;
    FHeight = src->FHeight;
    Change();
}

void TLED::Draw(QPainter& Canvas, bool On) const
{
    GaDrawLED(Canvas, Rect, FShape, clBtnShadow, On ? FColorOn : FColorOff);
}

// ---- TGaLED ----

TGaLED::TGaLED(QWidget* AOwner) : TGaBinGControl(AOwner), FLED(std::make_unique<TLED>())
{
    FLED->OnChange = [this](QObject* sender) { ParamChange(sender); };
    FFont.OnChange = [this](QObject* sender) { ParamChange(sender); };
    resize(73, 33);
}

TGaLED::~TGaLED()
{
    // The callback captures this control, so it is cut before the members go.
    FLED->OnChange = nullptr;
    DelControl(this);
}

void TGaLED::SetLED_Position(TLEDPos Value)
{
    if (Value == FLED_Position)
        return;
    FLED_Position = Value;
    ParamChange(this);
}

void TGaLED::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    ParamChange(this);
}

void TGaLED::ParamChange(QObject*)
{
    // A caption, font or lamp change may change what a layout should give the control.
    updateGeometry();
    update();
}

void TGaLED::StatusChanged()
{
    // Drops the phase of an earlier blink: a lamp just switched on shows lit until the next flash
    // message. Before the first paint there is no lamp rectangle, so the whole control is redrawn.
    FPhaseValid = false;
    update(FLED->Rect.isValid() ? FLED->Rect : rect());
}

void TGaLED::Flash(bool State)
{
    if (FPainting)
        return;
    FPhase = State;
    FPhaseValid = true;
    // Only the lamp is redrawn on each blink.
    update(FLED->Rect.isValid() ? FLED->Rect : rect());
}

bool TGaLED::LampLit() const
{
    const bool flashing = Checked() && Flashing() && FPhaseValid;
    return flashing ? FPhase : Checked();
}

void TGaLED::Layout(QRect& Lamp, QPoint& Anchor, toPos& Pos) const
{
    int w = FLED->Width(), h = FLED->Height();
    // A round lamp takes the larger side for both: 13 by 9 becomes 13 by 13.
    if (FLED->Shape() == sRound)
        w = h = std::max(w, h);
    const int W = width(), H = height(), cx = W / 2, cy = H / 2;
    switch (FLED_Position) {
    case lpLeft:
        // The far edge is the near edge plus the full size, which keeps odd sizes whole: height 33
        // and lamp 13 give cy 16, top 10 and bottom 23, where cy + h / 2 would give 22.
        Lamp = GaRect(0, cy - h / 2, w, cy - h / 2 + h);
        Anchor = QPoint(GaRight(Lamp) + FSpacing, cy);
        Pos = toMidLeft;
        break;
    case lpRight:
        Lamp = GaRect(W - w, cy - h / 2, W, cy - h / 2 + h);
        Anchor = QPoint(Lamp.left() - FSpacing, cy);
        Pos = toMidRight;
        break;
    case lpTop:
        Lamp = GaRect(cx - w / 2, 0, cx - w / 2 + w, h);
        Anchor = QPoint(cx, GaBottom(Lamp) + FSpacing);
        Pos = toTopCenter;
        break;
    case lpBottom:
        Lamp = GaRect(cx - w / 2, H - h, cx - w / 2 + w, H);
        Anchor = QPoint(cx, Lamp.top() - FSpacing);
        Pos = toBotCenter;
        break;
    }
}

QRect TGaLED::LampRect() const
{
    QRect lamp;
    QPoint anchor;
    toPos pos;
    Layout(lamp, anchor, pos);
    return lamp;
}

QSize TGaLED::sizeHint() const
{
    int w = FLED->Width(), h = FLED->Height();
    if (FLED->Shape() == sRound)
        w = h = std::max(w, h);
    // A vertical bar in the caption starts a new line, as the painting does.
    const QFontMetrics metrics(FFont.ToQFont());
    const QStringList lines = Caption().split(QLatin1Char('|'));
    int textWidth = 0;
    for (const QString& line : lines)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const QSize text(textWidth, int(lines.size()) * metrics.height());
    // One spare pixel is added to the text width: lamp 13, spacing 5 and text 40 give 59.
    if (FLED_Position == lpLeft || FLED_Position == lpRight)
        return {w + FSpacing + text.width() + 1, std::max(h, text.height())};
    return {std::max(w, text.width() + 1), h + FSpacing + text.height()};
}

void TGaLED::paintEvent(QPaintEvent*)
{
    if (FPainting)
        return;
    FPainting = true;
    QPainter canvas(this);
    canvas.setFont(FFont.ToQFont());
    // The caption lies on the parent's background: it takes the text colour set with it.
    canvas.setPen(platform::SeeThroughText(this, FFont.Color()));
    QRect lamp;
    QPoint anchor;
    toPos pos;
    Layout(lamp, anchor, pos);
    GaClearBrush(canvas);
    // The caption's room: from its anchor to the far side, or the whole width where it is
    // centred above or below the lamp.
    int room = width();
    if (pos == toMidLeft)
        room = width() - anchor.x();
    else if (pos == toMidRight)
        room = anchor.x();
    const QString shown = FitCaption(canvas.fontMetrics(), room);
    GaTextOutMultiLine(canvas, anchor.x(), anchor.y(), 0, shown, pos);
    // Remembered for StatusChanged and Flash, which limit their repaint to it.
    FLED->Rect = lamp;
    FLED->Draw(canvas, LampLit());
    FPainting = false;
}
