/*
 * Holds the trend control's settings and decides when a change leads to a redraw. The constructor
 * creates the limits, channels, min/max holders and bevels and opens an update section; Loaded
 * then connects their change handlers and closes that section, so it has to run after
 * construction. From then on a changed limit, channel, bevel or font arrives in ParamChange, which
 * marks the frame stale and schedules a paint, while a value change only refreshes CurrentSample.
 * The control's own setters store through GaStore and start a redraw only when it returns true,
 * with a few exceptions that act unconditionally.
 */
#include "components/gauges/trend/Gatrend.h"
#include "components/gauges/base/_gahelpers.h"

#include <QMouseEvent>

using namespace platform;

namespace {

// Indexed from zero, so channel 1 starts as clLime and channel 2 as clYellow.
constexpr TColor ChannelColors[TrendChannelCount] = {
    clLime, clYellow, clRed, clFuchsia, 0x4080FF, clAqua, clBtnFace, clBtnHighlight,
};

} // namespace

TTrendLimit::TTrendLimit(float Value, QObject* Parent)
    : QObject(Parent)
    , FValue(Value)
{
}

void TTrendLimit::Changed()
{
    // OnChange is empty until Loaded assigns it, so setters called earlier just store their value.
    if (OnChange)
        OnChange(this);
}

void TTrendLimit::SetValue(float Value)
{
    if (GaStore(FValue, Value))
        Changed();
}

void TTrendLimit::SetColor(TColor Value)
{
    if (GaStore(FColor, Value))
        Changed();
}

void TTrendLimit::SetFilled(bool Value)
{
    if (GaStore(FFilled, Value))
        Changed();
}

void TTrendLimit::SetEnabled(bool Value)
{
    if (GaStore(FEnabled, Value))
        Changed();
}

TGaTrend::TGaTrend(QWidget* AOwner)
    : TGaGraphicControl(AOwner)
{
    // Stays open past the constructor; the matching EndUpdate is the last step of Loaded.
    BeginUpdate();
    resize(500, 300);
    // Qt no longer erases the background before a paint event, so painting has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events only while a button is held, and the cursor line
    // would not follow a free mouse.
    setMouseTracking(true);
    FLimitUpper = new TTrendLimit(90.0f, this);
    FLimitLower = new TTrendLimit(10.0f, this);
    for (int i = 0; i < TrendChannelCount; ++i) {
        FChannels[i] = new TChSettings(this);
        FChannels[i]->SetColor(ChannelColors[i]);
        FChannels[i]->Change();
        FMinMax[i] = new TMinMax(this);
    }
    FFont.SetName(QStringLiteral("MS Sans Serif"));
    FBevelOuter = new TGaSBevel;
    // Parenting hands ownership to Qt, which deletes the bevel together with the trend.
    FBevelOuter->setParent(this);
    FBevelOuter->SetSpacing(10);
    FBevelOuter->SetWidth(2);
    FBevelOuter->SetBevelLine(blOuter);
    FBevelInner = new TGaSBevel;
    FBevelInner->setParent(this);
    FBevelInner->SetStyle(TBevelStyle::bsLowered);
    FBevelInner->SetSpacing(1);
    FBevelInner->SetWidth(2);
    FBevelInner->SetBevelLine(blNone);
    FBevelInner->SetColor(clBlack);
    FCaptionFont.SetName(QStringLiteral("Arial"));
    FCaptionFont.SetSize(14);
    FCaptionFont.SetStyle(fsUnderline);
}

TGaTrend::~TGaTrend()
{
    // Set first, so that code reached from the two calls below can already see the teardown. The
    // child objects still exist here, because Qt deletes them later, in the base destructor.
    Destroying = true;
    ClearRecords();
    DelControl(this);
}

void TGaTrend::Loaded()
{
    const auto paramChange = [this](QObject* sender) { ParamChange(sender); };
    const auto valueChange = [this](QObject* sender) { ValueChange(sender); };
    for (TTrendLimit* limit : {FLimitUpper, FLimitLower}) {
        limit->OnChange = paramChange;
        limit->OnValueChange = valueChange;
    }
    for (TChSettings* ch : FChannels) {
        ch->OnChange = paramChange;
        ch->OnValueChange = valueChange;
    }
    // The handlers react only to later changes, so the samples are computed once here from the
    // values already set.
    RefreshCurrentSample();
    // The caption defaults to the component's name, which the owner gives after construction.
    if (FCaption.isEmpty())
        FCaption = objectName();
    FBevelOuter->OnChange = paramChange;
    FBevelInner->OnChange = paramChange;
    FFont.OnChange = paramChange;
    EndUpdate();
}

TChSettings* TGaTrend::GetChannel(int Channel) const
{
    // Channels count from 1: channel 1 is FChannels[0], and 0 or TrendChannelCount + 1 yields
    // nullptr, which callers must check for.
    return Channel >= 1 && Channel <= TrendChannelCount ? FChannels[Channel - 1] : nullptr;
}

TMinMax* TGaTrend::GetMinMax(int Channel) const
{
    return Channel >= 1 && Channel <= TrendChannelCount ? FMinMax[Channel - 1] : nullptr;
}

void TGaTrend::ValueChange(QObject*)
{
    RefreshCurrentSample();
}

void TGaTrend::RefreshCurrentSample()
{
    // A sample is the digit's distance above DigitalFrom, clamped to 16 bits: digit 100 with
    // DigitalFrom 200 gives -100 and is stored as 0, while 70000 with 0 is stored as 65535.
    // Subtracting in long long keeps the difference from overflowing before the clamp.
    for (int i = 0; i < TrendChannelCount; ++i)
        CurrentSample[i] = quint16(qBound(0LL, (long long)FChannels[i]->Digit() - FChannels[i]->DigitalFrom(), 65535LL));
}

void TGaTrend::ParamChange(QObject*)
{
    // Before the first paint there is no frame to renew, so the change is picked up when that
    // paint comes.
    if (PaintedOnce)
        Repaint();
}

void TGaTrend::Repaint()
{
    // Cleared before update(), which merely queues a paint event; several changes in a row can
    // therefore share one redraw.
    FrameValid = false;
    update();
}

void TGaTrend::SetOptions(TTrendOptions Value)
{
    if (GaStore(FOptions, Value))
        Change();
}

void TGaTrend::SetCaption(const QString& Value)
{
    if (GaStore(FCaption, Value))
        Repaint();
}

void TGaTrend::SetCaptionFont(const platform::Font& Value)
{
    // Assigned without a comparison, so Change runs even when the font is the same.
    FCaptionFont.Assign(Value);
    Change();
}

void TGaTrend::SetGridXPixel(int Value)
{
    // The range test comes first, so 29 is rejected without touching the field and 30 is the
    // smallest spacing accepted.
    if (Value < 30 || !GaStore(FGridXPixel, Value))
        return;
    // The curves come back with the next paint or record.
    DrawGrid(FCurveRect, true);
    ShowCurveBitmap(0, CurveSize().width());
}

void TGaTrend::SetGridYSteps(int Value)
{
    if (Value >= 1 && Value <= 10 && GaStore(FGridYSteps, Value))
        Change();
}

void TGaTrend::SetColorGrid(TColor Value)
{
    if (GaStore(FColorGrid, Value))
        Change();
}

void TGaTrend::SetColorTime(TColor Value)
{
    if (GaStore(FColorTime, Value))
        Change();
}

void TGaTrend::SetLeftScaleCh(int Value)
{
    // 0 is valid besides the channel numbers, and GetChannel returns nullptr for it, so code using
    // this field must handle that case.
    if (Value >= 0 && Value <= TrendChannelCount && GaStore(FLeftScaleCh, Value))
        Change();
}

void TGaTrend::SetAbsScaleCh(int Value)
{
    if (Value >= 0 && Value <= TrendChannelCount && GaStore(FAbsScaleCh, Value))
        Change();
}

void TGaTrend::SetFillChannelNo(int Value)
{
    if (Value >= 0 && Value <= TrendChannelCount)
        FFillChannelNo = Value;
    Change();
}

void TGaTrend::SetTimeFormat(const QString& Value)
{
    if (GaStore(FTimeFormat, Value))
        Change();
}

void TGaTrend::resizeEvent(QResizeEvent*)
{
    // No update() is needed, since Qt follows a resize with a paint event.
    FrameValid = false;
}

void TGaTrend::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The handler runs before SetCursorLine is called for this position.
    if (OnMouseMove)
        OnMouseMove(this, ShiftStateOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
    SetCursorLine(pos.x(), pos.y());
}

void TGaTrend::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()),
                    pos.x(), pos.y());
}

void TGaTrend::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // On release, Qt's buttons() no longer contains the button just let go, so the handler learns
    // which one it was from the separate button argument.
    if (OnMouseUp)
        OnMouseUp(this, MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()),
                  pos.x(), pos.y());
}
