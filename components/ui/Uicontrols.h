#pragma once
// Bases of the Ui widgets: a shared redraw protocol (updates suspended while a batch of property
// changes runs, then one synchronous repaint), an off-screen image in which a widget composes its
// picture before copying it to the screen in one transfer, a see-through mode that keeps a copy
// of what lies underneath, and hooks for mouse enter/leave and font/text changes. Non-visual
// components derive from TUiComponent; TUiSharedComponent notifies its TUiChangeLink clients.
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Drawing.h"
#include "platform/ElidedCaption.h"
#include "platform/Font.h"

#include <QCursor>
#include <QImage>
#include <QList>
#include <QWidget>
#include <stdexcept>

using platform::TColor;
using platform::TMouseButton;
using platform::TMouseEvent;
using platform::TMouseMoveEvent;
using platform::TNotifyEvent;
using platform::TRect;
using platform::TShiftState;

// Error of the Ui units ("Value out of range." when a bound is set across the other).
class EUiException : public std::runtime_error {
public:
    explicit EUiException(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

// Layout and alignment tables shared by the widgets.
enum TUiImageTextLayout { ImageLeft, ImageRight, ImageTop, ImageBottom };
enum TUiOrientation { voVertical, voHorizontal };
// Scoped: the grid family has its own vtaTop/vtaCenter/vtaBottom, and windows include both.
enum class TUiTextAlignment {
    vtaLeft, vtaCenter, vtaRight, vtaTopLeft, vtaTop, vtaTopRight, vtaBottomLeft, vtaBottom,
    vtaBottomRight
};
extern const int cfImageTextLayout[4];        // 1..4 for CalcImageTextLayout
extern const quint32 cfTextAlign[9];          // DrawText flags (add DT_SINGLELINE)

// Degrees to radians for the dials and rotated texts.
inline constexpr double DegToRad = 0.017453292519943295;

// Ranges of published properties; they bind property editors, setters do not check them.
using TUiMaxInt = int;     // 1..2147483647
using TUiIntMax = int;     // 1..2147483647
using TUiInt10 = int;      // 1..10
using TUiPercentInt = int; // 0..100
using TUiByteInt = int;    // 0..255
using TUiAngle = quint16;  // 0..359

// Screen cursor 99: the hand pointer over links and buttons.
constexpr int crHandPoint = 99;
QCursor UiCursor(int index);

class TUiComponent : public QObject {
public:
    explicit TUiComponent(QObject* AOwner = nullptr);
    QString Version = "1.3";
};

class TUiSharedComponent;

// One subscriber's link to a shared component.
class TUiChangeLink {
public:
    TUiChangeLink() = default;
    TUiChangeLink(const TUiChangeLink&) = delete;
    TUiChangeLink& operator=(const TUiChangeLink&) = delete;
    virtual ~TUiChangeLink();

    TUiSharedComponent* Sender = nullptr;
    TNotifyEvent OnChange;
    virtual void Change();
};

class TUiSharedComponent : public TUiComponent {
public:
    using TUiComponent::TUiComponent;
    ~TUiSharedComponent() override;

    void InsertLink(TUiChangeLink* Link);
    void RemoveLink(TUiChangeLink* Link);
    void NotifyClients();
    const QList<TUiChangeLink*>& Clients() const { return FClients; }

private:
    QList<TUiChangeLink*> FClients;
};

// Control style flags of the class library that change behaviour here.
enum TControlStyleFlag : int {
    csCaptureMouse = 1, csClickEvents = 2, csSetCaption = 4, csOpaque = 8,
    csDoubleClicks = 16, csReplicatable = 32
};

// What the windowless and the windowed Ui bases share.
class TUiControl : public QWidget {
public:
    explicit TUiControl(QWidget* AOwner = nullptr);

    QString Version = "1.3";

    bool Designing() const { return false; }
    bool Loading() const { return FLoading; }
    // Form building: properties set between BeginLoading and Loaded draw nothing.
    void BeginLoading() { FLoading = true; }
    virtual void Loaded();

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    // Repaints at once unless loading or inside an update batch.
    virtual void UpdateControlCanvas();
    // Fills the client area of the control's canvas (while painting) with Color.
    void ClearClientCanvas();

    // Published basics of the class library's controls.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    platform::Font& Font() { return *FFont; }
    const platform::Font& Font() const { return *FFont; }
    void SetFont(const platform::Font& Value) { FFont->Assign(Value); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool Value) { setEnabled(Value); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool Value) { setVisible(Value); }
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int Value) { SetBounds(Value, y(), width(), height()); }
    void SetTop(int Value) { SetBounds(x(), Value, width(), height()); }
    void SetWidth(int Value) { SetBounds(x(), y(), Value, height()); }
    void SetHeight(int Value) { SetBounds(x(), y(), width(), Value); }
    TRect ClientRect() const { return {0, 0, width(), height()}; }
    // Applies automatic sizing (CanAutoSize) before moving and sizing the control.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    platform::TAlign Align() const { return platform::ControlAlign(this); }
    void SetAlign(platform::TAlign Value);
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool Value);
    int ControlStyle() const { return FControlStyle; }
    void SetControlStyle(int Value);

    TNotifyEvent OnMouseEnter, OnMouseLeave, OnFontChanged, OnTextChanged;
    TNotifyEvent OnClick, OnDblClick;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Raise OnClick; descendants override to change what a click does.
    virtual void Click();

    // A command control (a push button) takes the focus with Tab, shows a focus mark and has an
    // Alt key within its window; controls that are pictures (lamps, meters, readouts) are not
    // commands and stay out of both.
    virtual bool IsCommand() const { return false; }
    // The caption with the Alt key its window gave it ("&Start" for "Start"), or the caption as
    // it is when the window gave none. Caption() stays as it was set (language files, exports).
    QString KeyedCaption() const;

    // The hint the window gave the control (what it set as its tooltip); the tooltip holds the
    // whole caption above it while a caption drawn through FitCaption is cut.
    const QString& Hint() const { return FCaptionTip.Hint(); }
    // The caption as last drawn through FitCaption: "…" ends it where it is cut.
    const QString& ShownCaption() const { return FCaptionTip.ShownCaption(); }

protected:
    // `text` (a caption, with its accelerator marks) as it shows on one line in `room` points of
    // `metrics`' font, or wrapped in `wrapRoom`: whole where it fits, else ended in "…", the
    // tooltip then holding it whole with the hint. A control that draws its caption calls it as
    // it paints and draws what it returns; one that draws "&" as a character passes
    // `mnemonics` false.
    QString FitCaption(const QFontMetrics& metrics, const QString& text, int room,
                       bool mnemonics = true);
    QString FitWrappedCaption(const QFontMetrics& metrics, const QString& text, QSize wrapRoom);
    // Each of the caption's lines (separated by `separator`) in `room`, as FitCaption fits one;
    // the tooltip shows the lines as lines.
    QString FitCaptionLines(const QFontMetrics& metrics, const QString& text, int room,
                            QChar separator, bool mnemonics = true);
    bool event(QEvent* event) override;

    // The window gave the control another Alt key: command controls renew their shortcut and
    // repaint.
    virtual void KeyedCaptionChanged() {}
    // The dotted mark of the control that has the focus, inside Rect, in the caption's colour
    // (so that it shows on a dark face as on a light one).
    static void DrawFocusMark(QPainter& Canvas, const QRect& Rect, TColor Color);
    void showEvent(QShowEvent* event) override;
    virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void FontChanged();
    virtual void TextChanged();
    virtual void CMMouseEnter();
    virtual void CMMouseLeave();
    virtual void CMFontChanged();
    virtual void CMTextChanged();
    virtual void CMEnabledChanged() {}
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Paints on Canvas() (the control's painter while a paint runs).
    virtual void Paint() {}
    QPainter* Canvas() const { return FCanvas; }

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Runs Paint() with Canvas() on this widget (and the subclass's own set-up around it).
    virtual void WMPaint();
    QPainter* FCanvas = nullptr;

private:
    friend void GiveCommandKeys(QWidget* Window);
    bool FLoading = false;
    QString FKeyedCaption; // KeyedCaption while the caption is FKeyedFor
    QString FKeyedFor;
    QWidget* FKeyedWindow = nullptr; // the window whose keys were last given; compared only
    int FUpdateCount = 0;
    TColor FColor = platform::clBtnFace;
    QString FCaption;
    platform::Font* FFont;
    bool FAutoSize = false;
    int FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    bool FClicked = false;
    platform::CaptionTip FCaptionTip;
    // Whether the mouse is over the control, followed also while a button is held (when the
    // window system reports no enter or leave).
    bool FMouseOver = false;
};

// Gives every command control of `Window` (see TUiControl::IsCommand) an Alt key no other
// control of the window has: a caption's own key ("&Exit") first, then, for the captions without
// one, in the window's order, "&" before the first letter or digit still free, as the menu titles
// of a bar get theirs. Keys named by the window's other buttons, labels and group boxes are not
// given again. A window with a menu bar keeps the Alt letters for its menu titles: its command
// controls keep only the keys their captions name. Command controls call it when their caption
// or their window changes, so that a language's captions get their keys as well.
void GiveCommandKeys(QWidget* Window);

// Windowless Ui widget.
class TUiGraphicControl : public TUiControl {
public:
    explicit TUiGraphicControl(QWidget* AOwner = nullptr);

    // Re-applies the bounds so that automatic sizing recomputes; repaints when nothing changed.
    virtual void AdjustControlSize();
    // For setters whose change may alter the natural size.
    virtual void UpdateControlBounds();
    void ShowDesignFrame(QPainter& Canvas);
};

// Windowless widget that composes its picture in BitmapImage.
class TUiGraphicImageControl : public TUiGraphicControl {
public:
    explicit TUiGraphicImageControl(QWidget* AOwner = nullptr);

    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    void UpdateControlCanvas() override;

    QImage BitmapImage;   // the picture being composed
    QImage ParentImage;   // what lies under the control
    bool RefreshParentImage = true;

protected:
    // The canvas of BitmapImage while a paint runs.
    QPainter& GetBitmapCanvas() const { return *FBitmapCanvas; }
    // Background: the captured parent picture when Transparent, else Color.
    virtual void ClearBitmapCanvas();
    void CopyParentImage();
    void CopyOverlayImage();
    // Copies BitmapImage to the screen; descendants draw first, then call this.
    void Paint() override;
    void WMPaint() override;

private:
    bool FTransparent = false;
    QPainter* FBitmapCanvas = nullptr;
};

// Windowed (focusable) Ui widget.
class TUiCustomControl : public TUiControl {
public:
    explicit TUiCustomControl(QWidget* AOwner = nullptr);
    // Without a tab stop the control is reached neither by Tab nor by a click; code may still
    // give it the focus.
    bool TabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }
    void SetTabStop(bool Value) { setFocusPolicy(Value ? Qt::StrongFocus : Qt::NoFocus); }
};

class TUiCustomImageControl : public TUiCustomControl {
public:
    explicit TUiCustomImageControl(QWidget* AOwner = nullptr);

    QImage BitmapImage;

protected:
    QPainter& GetBitmapCanvas() const { return *FBitmapCanvas; }
    virtual void ClearBitmapCanvas();
    void Paint() override;
    void WMPaint() override;

private:
    QPainter* FBitmapCanvas = nullptr;
};
