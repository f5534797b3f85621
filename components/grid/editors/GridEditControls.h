#pragma once
// The grid's in-place editor controls: the check box, spin edit, wide edit, the two combos, the
// date picker, the edit with button, the unit edit and the push button a cell's editor type
// opens instead of the default editor. Each is built on one of the editor widgets of this folder
// (or a Qt control), takes its grid from its owner (any other owner is refused with
// std::bad_cast) and lives in the grid's viewport, hidden between edits. What callers rely on:
// - the controls end an edit in one way: an ending key writes the text into the current cell,
//   validates it (a refused value reloads the cell's text and keeps the control open), moves on
//   with Tab (goTabs) and hands the key to the grid's DoneInplaceEdit; losing the focus ends the
//   edit through the grid's HideInplaceEdit, which writes the value back;
// - Tab is the control's only when the grid has goTabs (check box and button never take it);
// - placing, filling and writing back per editor type is GridEditPlacement.cpp's.
#include "components/grid/core/CellProperties.h"
#include "components/grid/editors/Psgcombo.h"
#include "components/grid/editors/Psgedit.h"
#include "components/grid/editors/PsgspinEdit.h"
#include "components/grid/editors/Psguni.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>

class TProStringGrid;

namespace editors {
// The grid an editor control belongs to: its owner, which must be a TProStringGrid.
TProStringGrid* GridOfOwner(QWidget* Owner);
// The number and the unit of a unit cell text: the number is the leading run of digits, ",", "-"
// and "."; everything after it is the unit, verbatim ("12 mm" gives "12" and " mm").
void SplitUnitText(const QString& Text, QString& Number, QString& Unit);
} // namespace editors

class TGridCheckBox : public QCheckBox {
public:
    explicit TGridCheckBox(QWidget* Owner);
    TProStringGrid* Grid;

protected:
    void focusOutEvent(QFocusEvent* event) override; // DoExit
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

class TGridSpin : public TPsgSpinEdit {
public:
    explicit TGridSpin(QWidget* Owner);
    TProStringGrid* Grid;
    void UpClick(QObject* sender) override;
    void DownClick(QObject* sender) override;
    // The grid's spin event of the spin type: OnSpinClick, OnFloatSpinClick, OnDateSpinClick or
    // OnTimeSpinClick, with the grid's Col and Row.
    void DoClick(bool UpDown);

protected:
    bool event(QEvent* event) override; // CMWantSpecialKey
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TGridUniEdit : public TPsgUniEdit {
public:
    explicit TGridUniEdit(QWidget* Owner);
    TProStringGrid* Grid;

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// What the two combo editors share, over their flat combo base.
template <class Base>
class TGridComboEditor : public Base {
public:
    explicit TGridComboEditor(QWidget* Owner, bool Wide);
    TProStringGrid* Grid;
    bool LookupEnabled = true;
    platform::TNotifyEvent OnReturnKey;
    // Widens the drop-down list to its widest item on the grid's font.
    void SizeDropDownWidth();
    // Completes the typed text from the items (and, for TGridCombo, from the grid's LookupItems).
    void DoChange();
    // Number of list lines shown when the list opens (the class library's DropDownCount).
    int DropDownCount() const { return this->maxVisibleItems(); }
    void SetDropDownCount(int Count) { this->setMaxVisibleItems(Count); }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override; // the caret from a click
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void KeyDownCombo(QKeyEvent* event);
    void KeyDownUniCombo(QKeyEvent* event);
    QString EditorText() const;
    void SetEditorText(const QString& Text);
    bool Wide;
};

class TGridCombo : public TGridComboEditor<TASGComboBox> {
public:
    explicit TGridCombo(QWidget* Owner) : TGridComboEditor<TASGComboBox>(Owner, false) {}
};

class TGridUniCombo : public TGridComboEditor<TASGUniComboBox> {
public:
    explicit TGridUniCombo(QWidget* Owner) : TGridComboEditor<TASGUniComboBox>(Owner, true) {}
};

// A date (with the calendar popup, or in up-down mode) or time picker. Its Checked state is the
// date picker's check box of the class library: an unchecked picker writes an empty text.
class TGridDatePicker : public QDateTimeEdit {
public:
    enum TDateKind { dtkDate, dtkTime };
    explicit TGridDatePicker(QWidget* Owner);
    TProStringGrid* Grid;
    bool Checked = true;
    TDateKind Kind() const { return FKind; }
    // Date kind with the calendar popup, or with UpDown the up-down arrows; time kind.
    void SetKind(TDateKind Kind, bool UpDown = false);
    platform::TDateTime DateTime() const;
    void SetDateTime(platform::TDateTime Value);
    // The picker's value from a cell text: a date (date kind) or time (time kind); a text that
    // does not convert, or an empty one, gives the current date and time.
    void SetFromText(const QString& Text);
    // The picker's value as the cell keeps it: the short date or the long time text.
    QString ValueText() const;

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TDateKind FKind = dtkDate;
};

class TGridEditBtn : public TPsgEditBtn {
public:
    explicit TGridEditBtn(QWidget* Owner);
    TProStringGrid* Grid;
    // The button (and F4): the grid's EllipsClick may change the text, which is then selected.
    void ExtClick(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The numeric and decimal character rules of the grid's editor type; false drops the key.
    bool AcceptChar(QChar Key);
};

class TGridUnitEditBtn : public TPsgUnitEditBtn {
public:
    explicit TGridUnitEditBtn(QWidget* Owner);
    TProStringGrid* Grid;
    // The number and the unit as the cell keeps them.
    QString CellText() const { return text() + UnitID(); }
    void SetCellText(const QString& Text);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TGridButton : public QPushButton {
public:
    explicit TGridButton(QWidget* Owner);
    TProStringGrid* Grid;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Ellips();
};
