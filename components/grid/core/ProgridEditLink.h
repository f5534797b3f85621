#pragma once
// TEditLink: how an application puts a control of its own into a grid cell as its editor (cells
// of editor type edCustom). The grid calls the link's virtual operations in a fixed order when
// the edit starts (CreateEditor, SetRect, SetVisible, SetCellProps, SetProperties,
// OnGetEditorProp, SetEditorValue, SetFocus) and when it ends (GetEditorValue written back
// through UpdateEditingCell, SetVisible false, RestoreWinProc). A descendant creates and owns
// its control and returns it from GetEditControl; the base class never frees it.
//
// What callers rely on:
// - While the control is shown, the grid sees its events first (an event filter installed by
//   SetFocus, removed by RestoreWinProc): Tab, Enter, Escape, Page Up/Down, Home, End and the
//   arrows end the edit unless the matching WantKey flag keeps them in the control. Escape
//   puts the cell's text from the start of the edit back (into the control too, so the
//   write-back writes the old text); Enter advances the cursor (backward with Shift); Tab, Up
//   and Down move it as the grid's own keys do.
// - EditStyle esPopup shows the control in a popup window at the cell's screen position
//   (PopupWidth x PopupHeight; the cell's width with AutoPopupWidth); closing the popup (a
//   click elsewhere) stores the value and frees the popup.
// - A link whose GetEditControl returns none shows nothing and does not fail.
#include "platform/Colors.h"

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;
class TProStringGrid;

enum TEditStyle { esInplace, esPopup };

class TEditLink : public QObject {
public:
    explicit TEditLink(QObject* AOwner = nullptr);
    ~TEditLink() override;

    // The grid being edited; cleared by a grid that is destroyed first.
    QPointer<TProStringGrid> Grid;
    bool WantKeyLeftRight = false;
    bool WantKeyUpDown = false;
    bool WantKeyHomeEnd = false;
    bool WantKeyPriorNext = false;
    bool WantKeyReturn = false;
    bool WantKeyEscape = false;
    TEditStyle EditStyle = esInplace;
    QPointer<QWidget> PopupForm; // a child of the grid: cleared when the grid deletes it
    int PopupWidth = 0;
    int PopupHeight = 0;
    bool Focusing = false;
    QPoint EditCell{-1, -1}; // real column, row
    int Tag = 0;
    bool AutoPopupWidth = false;

    // The control's key handler (Key a Qt key code; 0 when taken).
    virtual void EditKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual QWidget* GetEditControl() { return nullptr; }
    virtual void CreateEditor(QWidget* /*AParent*/) {}
    virtual void DestroyEditor() {}
    virtual void SetFocus(bool Value);
    virtual void SetRect(QRect R);
    virtual void SetVisible(bool Value);
    virtual void SetProperties() {}
    virtual void SetCellProps(platform::TColor /*AColor*/, const QFont& /*AFont*/) {}
    virtual QString GetEditorValue() { return QString(); }
    virtual void SetEditorValue(const QString& /*Value*/) {}

    void EditExit(QObject* Sender);
    void FormExit(QObject* Sender);
    QString GetCellValue();
    void SetCellValue(const QString& Value);
    // The popup for esPopup, else the grid's cell area.
    QWidget* GetParent();
    void HideEditor();
    void RestoreWinProc();
};
