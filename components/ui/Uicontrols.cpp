/*
 * Provides the base classes that turn Qt widget events into overridable methods and On...
 * handlers, and gives them update suspension, automatic sizing and off-screen painting. An event
 * enters through the Qt override, passes through a CM or mouse method and ends in the handler if
 * one is set. Painting runs from paintEvent through WMPaint, which opens the canvas, to Paint; the
 * image families replace WMPaint so that Paint composes a picture first and copies it to the
 * screen at the end. Shared components keep lists of links, which they notify and which detach
 * themselves from either side. GiveCommandKeys works across a whole window and shares out keyboard
 * accelerators among its command controls.
 */
#include "components/ui/Uicontrols.h"

#include "components/ui/Uisysutils.h"
#include "platform/DeviceImage.h"
#include "platform/TextDraw.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <functional>
#include <vector>

using namespace platform;

const int cfImageTextLayout[4] = {1, 2, 3, 4};
const quint32 cfTextAlign[9] = {0x4, 0x5, 0x6, 0x0, 0x1, 0x2, 0x8, 0x9, 0xA};

// Only crHandPoint is told apart; any other index gives the arrow.
QCursor UiCursor(int index)
{
    return index == crHandPoint ? QCursor(Qt::PointingHandCursor) : QCursor(Qt::ArrowCursor);
}

TUiComponent::TUiComponent(QObject* AOwner) : QObject(AOwner)
{
}

TUiChangeLink::~TUiChangeLink()
{
    // Leaves the sender's list, so that a later NotifyClients does not reach a destroyed link.
    if (Sender)
        Sender->RemoveLink(this);
}

void TUiChangeLink::Change()
{
    if (OnChange)
        OnChange(Sender);
}

TUiSharedComponent::~TUiSharedComponent()
{
    // The links are not owned and may live longer. RemoveLink clears their Sender, so their own
    // destructors do not come back to this component.
    while (!FClients.isEmpty())
        RemoveLink(FClients.last());
}

// A link remembers one sender only, so it has to leave an earlier component before it is inserted
// here.
void TUiSharedComponent::InsertLink(TUiChangeLink* Link)
{
    Link->Sender = this;
    FClients.append(Link);
}

void TUiSharedComponent::RemoveLink(TUiChangeLink* Link)
{
    if (FClients.removeOne(Link))
        Link->Sender = nullptr;
}

void TUiSharedComponent::NotifyClients()
{
    const QList<TUiChangeLink*> links = FClients; // a handler may remove its link
    for (TUiChangeLink* link : links)
        link->Change();
}

// ---- TUiControl ----

TUiControl::TUiControl(QWidget* AOwner) : QWidget(AOwner), FFont(new platform::Font(this))
{
    // Edits to the font object itself arrive here too, and go on to OnFontChanged.
    FFont->OnChange = [this](QObject*) { CMFontChanged(); };
}

void TUiControl::Loaded()
{
    FLoading = false;
}

void TUiControl::BeginUpdate()
{
    ++FUpdateCount;
}

// Only the outermost end repaints, and it does so even if nothing changed. A surplus call leaves
// the counter at zero.
void TUiControl::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    UpdateControlCanvas();
}

void TUiControl::UpdateControlCanvas()
{
    // repaint() paints at once, before it returns, so several changes in a row should be bracketed
    // with BeginUpdate and EndUpdate. For the same reason this must not be called from within
    // Paint.
    if (!Loading() && FUpdateCount == 0)
        repaint();
}

void TUiControl::ClearClientCanvas()
{
    // The canvas exists only while WMPaint runs; at other times this does nothing.
    if (FCanvas)
        FCanvas->fillRect(rect(), ToQColor(FColor));
}

void TUiControl::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    UpdateControlCanvas();
}

void TUiControl::SetCaption(const QString& Value)
{
    if (FCaption == Value)
        return;
    FCaption = Value;
    // The first non-empty caption is kept for good. GiveCommandKeys derives a preferred key from
    // it, so that a control can hold on to its letter when the caption is replaced.
    if (FFirstCaption.isEmpty())
        FFirstCaption = Value;
    CMTextChanged();
    // The whole window is worked through again, since a new caption can free or claim a letter
    // that concerns the other commands.
    if (IsCommand())
        GiveCommandKeys(window());
}

// The keyed text counts only for the caption it was made from. After a caption change FKeyedFor no
// longer matches, and the plain caption is used until keys are given again.
QString TUiControl::KeyedCaption() const
{
    return FKeyedFor == FCaption && !FKeyedCaption.isEmpty() ? FKeyedCaption : FCaption;
}

void TUiControl::DrawFocusMark(QPainter& Canvas, const QRect& Rect, TColor Color)
{
    Canvas.save();
    QPen pen(ToQColor(Color), 1, Qt::DotLine);
    Canvas.setPen(pen);
    Canvas.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
    // height, so a 20 by 10 area is drawn as 19 by 9 to stay inside.
    Canvas.drawRect(Rect.adjusted(0, 0, -1, -1));
    Canvas.restore();
}

void TUiControl::showEvent(QShowEvent* event)
{
    // A control placed into its window after its caption was set gets its key when it shows.
    if (IsCommand() && FKeyedWindow != window())
        GiveCommandKeys(window());
    QWidget::showEvent(event);
}

// Collects the command controls of the window, notes the letters other widgets already use, and
// then gives each command a caption with a free key. It recomputes everything on each call, so it
// can be called again after any change.
void GiveCommandKeys(QWidget* Window)
{
    if (!Window)
        return;
    Window = Window->window();
    std::vector<TUiControl*> commands;
    // The Ui bases carry no meta-object of their own: they are found among the widgets.
    for (QWidget* w : Window->findChildren<QWidget*>())
        if (auto* c = dynamic_cast<TUiControl*>(w); c && c->IsCommand() && c->window() == Window)
            commands.push_back(c);
    // With a menu bar in the window no keys are given: keyed stays full of null strings, and the
    // last loop puts the plain captions back.
    bool menuBar = false;
    for (const QMenuBar* bar : Window->findChildren<QMenuBar*>())
        menuBar = menuBar || bar->window() == Window;
    QString taken;
    // Gathers each letter once, and only from widgets of this very window.
    const auto reserve = [&](const QWidget* w, const QString& text) {
        const QChar key = platform::AcceleratorOf(text);
        if (w->window() == Window && !key.isNull() && !taken.contains(key))
            taken += key;
    };
    for (const QAbstractButton* b : Window->findChildren<QAbstractButton*>())
        reserve(b, b->text());
    for (const QLabel* l : Window->findChildren<QLabel*>())
        if (l->buddy())
            reserve(l, l->text());
    for (const QGroupBox* g : Window->findChildren<QGroupBox*>())
        reserve(g, g->title());

    std::vector<QString> keyed(commands.size());
    if (!menuBar) {
        // The captions' own keys first, then a free one for each of the others, in order.
        const auto give = [&commands](std::vector<QString>& into, QString& used, auto caption,
                                      auto english) {
            // Two passes keep explicit keys ahead of chosen ones: with "Open" before "&Options",
            // the second control claims O first and the first one then looks for another letter. A
            // string still null after this pass marks a caption without a key of its own.
            for (size_t i = 0; i < commands.size(); ++i)
                if (!platform::AcceleratorOf(caption(commands[i])).isNull())
                    into[i] = platform::WithFreeAccelKey(caption(commands[i]), used, english(i));
            for (size_t i = 0; i < commands.size(); ++i)
                if (into[i].isNull())
                    into[i] = platform::WithFreeAccelKey(caption(commands[i]), used, english(i));
        };
        const auto none = [](size_t) { return QChar(); };
        std::vector<QString> inEnglish(commands.size());
        // The trial run on the first captions works on a copy, so the letters it hands out do not
        // count as used in the real run. Its result serves only as the preferred key for each
        // control.
        QString englishTaken = taken;
        give(inEnglish, englishTaken, [](const TUiControl* c) { return c->FFirstCaption; }, none);
        give(keyed, taken, [](const TUiControl* c) { return c->Caption(); },
             [&inEnglish](size_t i) { return platform::AcceleratorOf(inEnglish[i]); });
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        TUiControl* c = commands[i];
        const QString now = keyed[i].isNull() ? c->Caption() : keyed[i];
        // Must be worked out before the fields below are set, because KeyedCaption reads them.
        // Controls whose text stays the same are then not told of a change.
        const bool changed = c->KeyedCaption() != now;
        c->FKeyedCaption = now;
        c->FKeyedFor = c->Caption();
        c->FKeyedWindow = Window;
        if (changed)
            c->KeyedCaptionChanged();
    }
}

void TUiControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (FAutoSize) {
        // Works on copies, so the requested size stands when CanAutoSize refuses.
        int w = AWidth, h = AHeight;
        if (CanAutoSize(w, h))
            AWidth = w, AHeight = h;
    }
    // Negative sizes become zero. An aligned control then has its parent lay out the children
    // again, since its new size affects its neighbours.
    setGeometry(ALeft, ATop, std::max(0, AWidth), std::max(0, AHeight));
    if (Align() != alNone && parentWidget())
        RealignChildren(parentWidget());
}

void TUiControl::SetAlign(TAlign Value)
{
    SetControlAlign(this, Value);
}

void TUiControl::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    // Setting the present bounds again runs them through CanAutoSize. Switching the option off
    // leaves the size as it is.
    if (Value)
        SetBounds(x(), y(), width(), height());
}

void TUiControl::SetControlStyle(int Value)
{
    FControlStyle = Value;
    // With this attribute Qt does not clear the background first, so a control with csOpaque has
    // to paint its whole area.
    setAttribute(Qt::WA_OpaquePaintEvent, (Value & csOpaque) != 0);
}

// The base never changes the size. An override writes the wanted size to its arguments and returns
// true to have SetBounds use it.
bool TUiControl::CanAutoSize(int&, int&)
{
    return false;
}

void TUiControl::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TUiControl::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TUiControl::FontChanged()
{
    if (OnFontChanged)
        OnFontChanged(this);
}

void TUiControl::TextChanged()
{
    if (OnTextChanged)
        OnTextChanged(this);
}

void TUiControl::CMMouseEnter()
{
    MouseEnter();
}

void TUiControl::CMMouseLeave()
{
    MouseLeave();
}

void TUiControl::CMFontChanged()
{
    FontChanged();
}

void TUiControl::CMTextChanged()
{
    TextChanged();
}

void TUiControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TUiControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TUiControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TUiControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TUiControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TUiControl::paintEvent(QPaintEvent*)
{
    WMPaint();
}

void TUiControl::WMPaint()
{
    QPainter painter(this);
    // FCanvas points to a local painter, so it is valid only during Paint and is cleared before
    // the painter goes.
    FCanvas = &painter;
    Paint();
    FCanvas = nullptr;
}

void TUiControl::enterEvent(QEnterEvent*)
{
    // A press or a drag may already have reported the entry; the flag keeps enter and leave calls
    // strictly alternating.
    if (FMouseOver)
        return;
    FMouseOver = true;
    CMMouseEnter();
}

void TUiControl::leaveEvent(QEvent*)
{
    if (!FMouseOver)
        return;
    FMouseOver = false;
    CMMouseLeave();
}

QString TUiControl::FitCaption(const QFontMetrics& metrics, const QString& text, int room,
                               bool mnemonics)
{
    return FCaptionTip.FitLine(this, metrics, text, room, mnemonics);
}

QString TUiControl::FitWrappedCaption(const QFontMetrics& metrics, const QString& text,
                                      QSize wrapRoom)
{
    return FCaptionTip.FitWrapped(this, metrics, text, wrapRoom);
}

QString TUiControl::FitCaptionLines(const QFontMetrics& metrics, const QString& text, int room,
                                    QChar separator, bool mnemonics)
{
    return FCaptionTip.FitLines(this, metrics, text, room, separator, mnemonics);
}

bool TUiControl::event(QEvent* event)
{
    // A tooltip the window sets is the control's hint, kept apart from the whole caption the
    // tooltip adds while the caption is cut.
    if (event->type() == QEvent::ToolTipChange)
        FCaptionTip.ToolTipChanged(this);
    return QWidget::event(event);
}

void TUiControl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        CMEnabledChanged();
    // A new parent can mean a new window, where other letters are taken.
    if (event->type() == QEvent::ParentChange && IsCommand())
        GiveCommandKeys(window());
    QWidget::changeEvent(event);
}

void TUiControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (!FMouseOver && rect().contains(p)) { // a press implies the mouse came in
        FMouseOver = true;
        CMMouseEnter();
    }
    // Arms the click that mouseReleaseEvent completes; other buttons and controls without
    // csClickEvents never get that far.
    if (event->button() == Qt::LeftButton && (FControlStyle & csClickEvents))
        FClicked = true;
    MouseDown(MouseButtonOf(event->button()),
              ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TUiControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!(FControlStyle & csDoubleClicks)) {
        mousePressEvent(event); // without double clicks the second press is a plain press
        return;
    }
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        DblClick();
    // FClicked is not set on this path, so the release that follows a double click raises no
    // second Click. Without csDoubleClicks the press is handled as a plain one, and a quick pair
    // gives two clicks.
    MouseDown(MouseButtonOf(event->button()),
              ShiftStateOf(event->modifiers(), event->buttons()) | ssDouble, p.x(), p.y());
}

void TUiControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // While a button is held Qt keeps sending moves to the pressed control and holds back enter
    // and leave events, so crossings are worked out from the position. Dragging out reports a
    // leave, dragging back in an enter.
    if (event->buttons() != Qt::NoButton && rect().contains(p) != FMouseOver) {
        FMouseOver = !FMouseOver;
        if (FMouseOver)
            CMMouseEnter();
        else
            CMMouseLeave();
    }
    MouseMove(ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TUiControl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A left release completes a click when the press was on the control and the release is
    // inside it; the click comes before the release handler, as in the class library.
    if (event->button() == Qt::LeftButton && FClicked) {
        // Disarmed before the handler runs, and also when the release is outside, which cancels
        // the click. MouseUp still follows on this object, so a click handler must not delete the
        // control directly.
        FClicked = false;
        if (rect().contains(p))
            Click();
    }
    MouseUp(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()),
            p.x(), p.y());
}

// ---- TUiGraphicControl ----

TUiGraphicControl::TUiGraphicControl(QWidget* AOwner) : TUiControl(AOwner)
{
    // These controls take no keyboard focus, unlike the TUiCustomControl family, which accepts it
    // by Tab and by click.
    setFocusPolicy(Qt::NoFocus);
}

void TUiGraphicControl::AdjustControlSize()
{
    const QRect before = geometry();
    // Passing the present size lets automatic sizing correct it. If the geometry did change, the
    // resize brings its own paint; if not, the content is repainted explicitly below.
    if (!Loading())
        SetBounds(x(), y(), width(), height());
    if (geometry() == before)
        UpdateControlCanvas();
}

void TUiGraphicControl::UpdateControlBounds()
{
    const TAlign a = Align();
    // With any other alignment the control's own size wish is not applied and only the content is
    // redrawn.
    if (AutoSize() && (a == alNone || a == alTop || a == alBottom || a == alLeft || a == alRight))
        AdjustControlSize();
    else
        UpdateControlCanvas();
}

void TUiGraphicControl::ShowDesignFrame(QPainter& Canvas)
{
    if (!Designing())
        return;
    Canvas.save();
    // A pen of width 0 is cosmetic and stays one pixel wide under any scaling.
    Canvas.setPen(QPen(Qt::black, 0, Qt::DashLine));
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    Canvas.restore();
}

// ---- composing through an off-screen image (both image control families) ----

namespace {

// Runs `paint` with `canvas` on the screen and `imageCanvas` on `image`, sized to the control at
// the screen's resolution (made again when the window has moved to a screen of another ratio).
void PaintThroughImage(QWidget* control, QImage& image, QPainter*& canvas,
                       QPainter*& imageCanvas, const std::function<void()>& paint)
{
    // An empty control gets no image, and paint is not called at all.
    if (control->width() <= 0 || control->height() <= 0)
        return;
    const qreal ratio = platform::WidgetRatio(control);
    // The image must be replaced before a painter is opened on it.
    if (!platform::FitsDevice(image, control->size(), ratio))
        image = platform::DeviceImage(control->size(), ratio);
    QPainter dest(control);
    QPainter composed(&image);
    // Both pointers are the control's own members, passed by reference, so that its Paint finds
    // the open painters. They are cleared before the local painters are destroyed.
    canvas = &dest;
    imageCanvas = &composed;
    paint();
    imageCanvas = nullptr;
    canvas = nullptr;
}

// The picture is complete: end its canvas and copy it to the screen in one transfer.
void CopyComposedImage(QPainter* canvas, QPainter* imageCanvas, const QImage& image, QSize size)
{
    // Ending the painter completes the drawing before the image is read. Nothing more can be drawn
    // on imageCanvas in this pass.
    if (imageCanvas && imageCanvas->isActive())
        imageCanvas->end();
    // The source rectangle is converted to the image's own pixels, which outnumber the control's
    // units on a high-resolution screen.
    if (canvas)
        canvas->drawImage(QPoint(0, 0), image, platform::DeviceRect(image, QRect(QPoint(0, 0), size)));
}

} // namespace

// ---- TUiGraphicImageControl ----

TUiGraphicImageControl::TUiGraphicImageControl(QWidget* AOwner) : TUiGraphicControl(AOwner)
{
}

void TUiGraphicImageControl::WMPaint()
{
    PaintThroughImage(this, BitmapImage, FCanvas, FBitmapCanvas, [this] { Paint(); });
}

// Has to run after all drawing on FBitmapCanvas. For a transparent control it then resets the
// state to expect a paint caused from outside, where the background may have changed and must be
// fetched again.
void TUiGraphicImageControl::Paint()
{
    CopyComposedImage(FCanvas, FBitmapCanvas, BitmapImage, size());
    if (FTransparent) {
        RefreshParentImage = true;
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
}

void TUiGraphicImageControl::UpdateControlCanvas()
{
    if (!Designing() && FTransparent && !ParentImage.isNull()) {
        // A redraw of our own: reuse the stored background instead of repainting the parent.
        RefreshParentImage = false;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    // The flags must be set before this call, because it paints at once and Paint switches them
    // back.
    TUiGraphicControl::UpdateControlCanvas();
}

void TUiGraphicImageControl::ClearBitmapCanvas()
{
    if (!FBitmapCanvas)
        return;
    // A transparent control starts from the stored picture of its parent, fetched anew only when
    // RefreshParentImage asks for it; an opaque one starts from its plain colour. The fill uses
    // the logical size because the painter works in those units.
    if (FTransparent) {
        if (RefreshParentImage)
            CopyParentImage();
        CopyOverlayImage();
    } else {
        FBitmapCanvas->fillRect(QRect(QPoint(0, 0), platform::LogicalSize(BitmapImage)), ToQColor(Color()));
    }
}

void TUiGraphicImageControl::CopyParentImage()
{
    ::CopyParentImage(this, ParentImage);
}

void TUiGraphicImageControl::CopyOverlayImage()
{
    // Before the first background has been fetched there is nothing to lay down.
    if (FBitmapCanvas && !ParentImage.isNull())
        FBitmapCanvas->drawImage(QPoint(0, 0), ParentImage);
}

void TUiGraphicImageControl::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    // Without the opaque attribute Qt paints what lies behind the control first.
    setAttribute(Qt::WA_OpaquePaintEvent, !Value);
    UpdateControlCanvas();
}

// ---- TUiCustomControl ----

TUiCustomControl::TUiCustomControl(QWidget* AOwner) : TUiControl(AOwner)
{
    setFocusPolicy(Qt::StrongFocus);
}

TUiCustomImageControl::TUiCustomImageControl(QWidget* AOwner) : TUiCustomControl(AOwner)
{
}

void TUiCustomImageControl::WMPaint()
{
    PaintThroughImage(this, BitmapImage, FCanvas, FBitmapCanvas, [this] { Paint(); });
}

void TUiCustomImageControl::ClearBitmapCanvas()
{
    // During WMPaint the image already fits, so it is not replaced under its open painter. Called
    // at another time, this only prepares an image of the right size and fills nothing.
    if (!platform::FitsDevice(BitmapImage, size(), platform::WidgetRatio(this)))
        BitmapImage = platform::DeviceImage(size(), platform::WidgetRatio(this));
    if (FBitmapCanvas)
        FBitmapCanvas->fillRect(rect(), ToQColor(Color()));
}

// Overrides draw on FBitmapCanvas first and call this last, as it ends that canvas.
void TUiCustomImageControl::Paint()
{
    CopyComposedImage(FCanvas, FBitmapCanvas, BitmapImage, size());
}
