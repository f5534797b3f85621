#pragma once
// The arrows of every spin control: `TProTimerSpeedButton`, a speed button that repeats its click
// while held (first after 400 ms, then every 100 ms) and can draw itself as a themed spin part,
// and `TPsgSpinButton`, the pair of such buttons (up/down or right/left) that lays them out,
// steps them by the Up, Down and Space keys, hands the focus to its FocusControl when pressed and
// reports each step through OnUpClick / OnDownClick. The spin edit (PsgspinEdit.h) embeds one.
//
// Callers rely on the layout arithmetic (a vertical pair at least 15 wide, the halves sharing one
// pixel row; a horizontal one at least 20 wide) holding after every SetBounds or resize, and on
// each step being reported exactly once. The default glyphs are the bitmaps "PsgSpinUp" and
// "PsgSpinDown", drawn in code and registered under those names.
#include "components/grid/editors/SpeedButton.h"

#include <QPointer>
#include <QWidget>

class QTimer;

enum TSpinDirection : quint8 { spVertical = 0, spHorizontal = 1 };
enum TButtonDirection : quint8 { bdLeft = 0, bdRight = 1, bdUp = 2, bdDown = 3 };
enum TTimeBtnStateFlag : quint8 { tbFocusRect = 1, tbAllowTimer = 2 };
using TTimeBtnState = quint8;

// The default arrow glyphs ("PsgSpinUp", "PsgSpinDown"), registered with the grid's bitmaps.
QImage SpinGlyph(const QString& name);

class TProTimerSpeedButton : public TSpeedButton {
    Q_OBJECT
public:
    explicit TProTimerSpeedButton(QWidget* parent = nullptr);

    TTimeBtnState TimeBtnState = 0;
    TButtonDirection ButtonDirection = bdUp;
    bool IsWinXP = false;
    bool HasMouse = false;
    // The themed and classic looks draw with Flat; the base look keeps the class library's own.
    bool Flat = false;

    // Null until the first press that may repeat.
    QTimer* RepeatTimer() const { return Timer; }
    // One tick of the repeat timer: from then on every 100 ms; clicks while the button is held.
    void TimerExpired();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* Timer = nullptr;
};

class TPsgSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TPsgSpinButton(QWidget* parent = nullptr);

    TProTimerSpeedButton* UpButton;
    TProTimerSpeedButton* DownButton;
    TProTimerSpeedButton* FocusedButton;
    platform::TNotifyEvent OnUpClick;
    platform::TNotifyEvent OnDownClick;

    QWidget* FocusControl() const { return Focus.data(); }
    void SetFocusControl(QWidget* control) { Focus = control; }
    TSpinDirection Direction() const { return Dir; }
    void SetDirection(TSpinDirection direction);
    bool IsWinXP() const { return WinXP; }
    void SetIsWinXP(bool value);
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool value);

    QImage UpGlyph() const { return UpButton->Glyph(); }
    QImage DownGlyph() const { return DownButton->Glyph(); }
    // A null image reloads the default glyph and sets that button's glyph count to 1.
    void SetUpGlyph(const QImage* glyph);
    void SetDownGlyph(const QImage* glyph);
    int UpNumGlyphs() const { return UpButton->NumGlyphs(); }
    int DownNumGlyphs() const { return DownButton->NumGlyphs(); }
    void SetUpNumGlyphs(int count) { UpButton->SetNumGlyphs(count); }
    void SetDownNumGlyphs(int count) { DownButton->SetNumGlyphs(count); }

    // Places the control with the size the layout allows (see AdjustSize).
    void SetBounds(int left, int top, int width, int height);
    // Raises the width to the direction's minimum and places the two buttons.
    void AdjustSize(int& w, int& h);
    void SetFocusBtn(TProTimerSpeedButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TProTimerSpeedButton* CreateButton();
    void BtnClick(QObject* sender);
    void BtnMouseDown(QObject* sender, platform::TMouseButton button);
    void SetGlyphOf(TProTimerSpeedButton* button, const QImage* glyph, const char* resource);

    QPointer<QWidget> Focus;
    TSpinDirection Dir = spVertical;
    bool WinXP = false;
};
