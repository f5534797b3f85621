#pragma once
// The grid's default text editor (TProInplaceEdit) and the small edit of fixed cells
// (TGridTransEdit).
//
// TProInplaceEdit is what TProStringGrid::CreateEditor makes: the framework's line edit with the
// rules of the default editor types (edNormal, edDataCheckBox, edNumeric, edPositiveNumeric,
// edFloat, edCapital, edMixedCase, edPassword, edLowerCase, edUpperCase). What callers rely on:
// - Every typed character passes the filter of the grid's EditorType first (numbers, case,
//   length), then the grid's KeyPress (OnKeyPress may change or drop it), then goes in.
//   Characters the numeric types refuse beep once (platform::MessageBeep); the drop of a full
//   LengthLimit is silent. The thousands separator never goes into an edFloat text.
// - Up, Down and Enter validate the text first (ValidateCell); a refused text leaves the cursor
//   and the open editor on the cell, showing what validation left there.
// - A paste is all or nothing: OnClipboardBeforePasteCell may change it; a text that would pass
//   LengthLimit, or one a numeric type cannot read, changes nothing.
// - Typing completes from the grid's LookupItems with Lookup on; the completed tail is selected.
// - The editor is the framework's multi-line edit: a cell text with line breaks that comes back
//   unchanged is no edit, so its line breaks survive; Up and Down walk its lines before they
//   leave the cell; Ctrl+Enter with LineFeedOnEnter (and Enter, for the text types) adds a line
//   break; with the grid's WordWrap the text wraps. edPassword edits one line and shows the
//   grid's PasswordChar.
// - It stands over the cell one pixel narrower and lower than the cell, the text 2 pixels in.
#include "components/grid/core/Stringgrid.h"

class TProStringGrid;

class TProInplaceEdit : public TInplaceEdit {
public:
    explicit TProInplaceEdit(TProStringGrid* grid);

    TProStringGrid* Grid() const { return FProGrid; }
    // The longest text typing and pasting may make; 0 takes the grid's edit limit.
    qint16 LengthLimit = 0;
    int EffectiveLengthLimit() const;
    bool VAlign() const { return FVAlign; }
    void SetVAlign(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // Completion runs only while set: every key but Backspace and Delete arms it.
    bool LookupArmed = true;

    // The clipboard keys of the editor.
    void WMCopy();
    void WMCut();
    void WMPaste();
    // The paste rules for a text from the clipboard or a drop: all of it or nothing.
    void PasteChecked(QString pasted);
    // Completion of the typed prefix from the grid's LookupItems.
    void DoChange();
    // Takes the colour and font of the cell being edited.
    void UpdateContents();
    QRect BoundsFor(const QRect& cell) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void InsertFromOutside(const QString& Text) override { PasteChecked(Text); }

private:
    // Each returns true when it took the key.
    bool WMKeyDown(QKeyEvent& Message);
    bool KeyDown(QKeyEvent& Message);
    bool WMChar(QKeyEvent& Message);
    // Shows the current cell's text after a refused value, caret placed as the focus places it.
    void ShowRefused();
    // Up, Down and Enter: true when the text may go on.
    bool ValidateBeforeLeaving();
    bool WalkOut(bool Forward);
    // The typed character through the editor type's rules; null when it is dropped.
    QChar FilterChar(QChar Key);
    TProStringGrid* FProGrid;
    bool FVAlign = false;
    bool FWordWrap = false;
};

// A borderless edit over a fixed cell: Enter does nothing, leaving it stores its text into the
// cell (EditCol, EditRow: real column and row) and hides it.
class TGridTransEdit : public QLineEdit {
public:
    explicit TGridTransEdit(TProStringGrid* grid);
    int EditRow = -1;
    int EditCol = -1;
    TProStringGrid* Grid = nullptr;
    void DoExit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
