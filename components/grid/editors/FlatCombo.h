#pragma once
// The flat look shared by the 8-bit flat combo (`TASGCustomCombo`, Psgcombo) and the Unicode one
// (`TASGUniCustomCombo`, Psguni): a thin border that turns three-dimensional while the mouse is
// over the control or it has the focus (with FocusBorder), a flat drop button (or the themed
// "combobox" button with IsWinXP), hover focus (AutoFocus), a wider dropped list (DropWidth), and
// a disabled control that shows its parent's colour.
//
// `TFlatCombo<Base>` adds all of it to a combo box class; the two combos differ only in their
// button drawing, given by `FlatComboVariant`:
// - Ascg: the button edge is always drawn raised or etched, and skipped with IsWinXP; its rectangle
//   starts at client width - ButtonWidth - 4 and is then 2 taller and 1 wider; the unthemed drop
//   button is 1 smaller vertically and shifted 2 left and 1 down.
// - Uni: the button border is drawn also with IsWinXP, as the edge only while the mouse is in or
//   the control has the focus (flat while the list is dropped), else as a button-face fill; its
//   rectangle starts at client width - ButtonWidth - 2; the unthemed drop button is 1 smaller on
//   every side.
// The combo's whole rectangle is its client rectangle here (a combo box has no separate frame).
#include "platform/Colors.h"
#include "platform/Object.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QEnterEvent>
#include <QPainter>


enum TComboBoxStyle : quint8 { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

namespace editors {

enum class FlatComboVariant { Ascg, Uni };

// What one paint of the flat look needs to know.
struct FlatComboState {
    FlatComboVariant Variant = FlatComboVariant::Ascg;
    int ButtonWidth = 18;
    bool Etched = false;
    bool IsWinXP = false;
    bool Simple = false;
    bool Dropped = false;
    bool Border3D = false; // Is3DBorderControl
    bool Button3D = false; // Is3DBorderButton
    bool MouseButtonDown = false;
    bool Enabled = true;
    platform::TColor Color = platform::clWindow;
    platform::TColor ParentColor = platform::clBtnFace;
};

// The client fill and the drop button; returns the area left for the text.
QRect PaintFlatComboClient(QPainter& painter, QWidget* window, const QRect& client, const FlatComboState& s);
void DrawControlBorder(QPainter& painter, const QRect& client, const FlatComboState& s);
void DrawButtonBorder(QPainter& painter, const QRect& client, const FlatComboState& s);
// The button strip that is repainted when the list opens or closes.
QRect ButtonStrip(const QRect& client, int buttonWidth);
// The rectangle of the drop button (before the variant's shrinking).
int DefaultButtonWidth(const QWidget* widget);
// The colour a widget's parent shows (its window background), as a TColor.
platform::TColor ParentColorOf(const QWidget* widget);
// Paints a non-editable combo's current text into the text area.
void PaintComboText(QPainter& painter, QComboBox* combo, const QRect& area, platform::TColor color);
// Places an editable combo's line edit in the text area and gives it the combo's colour.
void PlaceComboEdit(QLineEdit* edit, const QRect& area, platform::TColor color);

} // namespace editors

template <class Base>
class TFlatCombo : public Base {
public:
    explicit TFlatCombo(editors::FlatComboVariant variant, QWidget* parent = nullptr)
        : Base(parent), Variant(variant)
    {
        ButtonWidthValue = editors::DefaultButtonWidth(this);
        OldColor = Color;
        OldParentColor = ParentColorFlag;
        this->setAttribute(Qt::WA_Hover);
        this->setMouseTracking(true);
        SetStyle(csDropDown);
    }

    bool AutoFocus = false;
    bool FocusBorder = false;
    platform::TNotifyEvent OnDropDown;

    int ButtonWidth() const { return ButtonWidthValue; }
    void SetButtonWidth(int w)
    {
        if (w < 14 || w > 32)
            return;
        ButtonWidthValue = w;
        Relayout();
    }
    bool Flat() const { return FlatValue; }
    void SetFlat(bool value)
    {
        if (value == FlatValue)
            return;
        FlatValue = value;
        Relayout();
    }
    bool Etched() const { return EtchedValue; }
    void SetEtched(bool value)
    {
        if (value == EtchedValue)
            return;
        EtchedValue = value;
        this->update();
    }
    int DropWidth() const { return DropWidthValue; }
    void SetDropWidth(int w)
    {
        DropWidthValue = w;
        // The list is at least this wide (and never narrower than the combo).
        this->view()->setMinimumWidth(w >= 1 ? w : 0);
    }
    bool IsWinXP() const { return WinXP; }
    void SetIsWinXP(bool value)
    {
        WinXP = value;
        this->update();
    }
    bool MouseInControl() const { return MouseIn; }
    // The popup can also close by itself (a click outside it), so its visibility is asked.
    bool Dropped() const { return this->view() && this->view()->isVisible(); }

    platform::TColor Color = platform::clWindow;
    bool ParentColorFlag = false;
    void SetColor(platform::TColor color)
    {
        Color = color;
        ParentColorFlag = false;
        Relayout();
    }
    void SetParentColor(bool value)
    {
        ParentColorFlag = value;
        Relayout();
    }
    // The colour the control shows: its own, or its parent's while ParentColor is set.
    platform::TColor ShownColor() const { return ParentColorFlag ? editors::ParentColorOf(this) : Color; }

    TComboBoxStyle Style() const { return StyleValue; }
    void SetStyle(TComboBoxStyle style)
    {
        StyleValue = style;
        this->setEditable(style == csDropDown || style == csSimple);
        Relayout();
    }

    bool Is3DBorderControl() const { return (MouseIn || HasFocusHere()) && FocusBorder; }
    bool Is3DBorderButton() const { return MouseIn || HasFocusHere(); }

    void showPopup() override
    {
        if (OnDropDown)
            OnDropDown(this);
        Base::showPopup();
        this->update(editors::ButtonStrip(this->rect(), ButtonWidthValue));
    }
    void hidePopup() override
    {
        Base::hidePopup();
        this->update(editors::ButtonStrip(this->rect(), ButtonWidthValue));
    }

protected:
    bool HasFocusHere() const
    {
        return this->hasFocus() || (this->lineEdit() && this->lineEdit()->hasFocus());
    }
    editors::FlatComboState State() const
    {
        editors::FlatComboState s;
        s.Variant = Variant;
        s.ButtonWidth = ButtonWidthValue;
        s.Etched = EtchedValue;
        s.IsWinXP = WinXP;
        s.Simple = StyleValue == csSimple;
        s.Dropped = Dropped();
        s.Border3D = Is3DBorderControl();
        s.Button3D = Is3DBorderButton();
        s.MouseButtonDown = QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton);
        s.Enabled = this->isEnabled();
        s.Color = ShownColor();
        s.ParentColor = editors::ParentColorOf(this);
        return s;
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (!FlatValue) {
            Base::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const editors::FlatComboState s = State();
        const QRect area = editors::PaintFlatComboClient(painter, this, this->rect(), s);
        if (!this->isEditable())
            editors::PaintComboText(painter, this, area, s.Color);
        editors::DrawControlBorder(painter, this->rect(), s);
        if (!s.Simple)
            editors::DrawButtonBorder(painter, this->rect(), s);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        Base::resizeEvent(event);
        Relayout();
    }
    void showEvent(QShowEvent* event) override
    {
        Base::showEvent(event);
        Relayout();
    }
    void enterEvent(QEnterEvent* event) override
    {
        Base::enterEvent(event);
        if (!MouseIn && this->isEnabled()) {
            MouseIn = true;
            this->update();
        }
        if (AutoFocus)
            this->setFocus(Qt::MouseFocusReason);
    }
    void leaveEvent(QEvent* event) override
    {
        Base::leaveEvent(event);
        if (MouseIn && this->isEnabled()) {
            MouseIn = false;
            this->update();
        }
    }
    void focusInEvent(QFocusEvent* event) override
    {
        Base::focusInEvent(event);
        this->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        Base::focusOutEvent(event);
        this->update();
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange && FlatValue) {
            if (this->isEnabled()) {
                ParentColorFlag = OldParentColor;
                Color = OldColor;
            } else {
                OldColor = Color;
                OldParentColor = ParentColorFlag;
                ParentColorFlag = true;
            }
            Relayout();
        }
        Base::changeEvent(event);
    }
    // The text area and the edit's place follow the button width, the look and the colour.
    void Relayout()
    {
        if (this->lineEdit()) {
            const QRect client = this->rect();
            // A simple combo has no button: its edit takes the whole width.
            const int right = StyleValue == csSimple ? client.width() - 3 : client.width() - ButtonWidthValue - 4;
            const QRect area = FlatValue ? QRect(3, 3, right - 3, client.height() - 6) : this->lineEdit()->geometry();
            editors::PlaceComboEdit(this->lineEdit(), area, ShownColor());
        }
        this->update();
    }

private:
    editors::FlatComboVariant Variant;
    int ButtonWidthValue = 18;
    bool FlatValue = true;
    bool EtchedValue = false;
    bool WinXP = false;
    bool MouseIn = false;
    int DropWidthValue = 0;
    platform::TColor OldColor = platform::clWindow;
    bool OldParentColor = false;
    TComboBoxStyle StyleValue = csDropDown;
};
