// The editor dispatch: whether a cell edit may start and with which editor, placing and taking
// down the editor controls (through the set the editors feature registers), the rich-text
// editor of rich cells, and the cursor's SelectCell rules around an edit.
#include "components/grid/core/GridEditControls.h"
#include "components/grid/core/Progrid.h"
#include "platform/SystemPalette.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The editor types the default editor handles; every other value below edUniComboList + 1 is a
// control of its own.
bool IsDefaultEditorType(TEditorType Type)
{
    switch (Type) {
    case edNormal:
    case edDataCheckBox:
    case edNumeric:
    case edPositiveNumeric:
    case edFloat:
    case edCapital:
    case edMixedCase:
    case edPassword:
    case edLowerCase:
    case edUpperCase:
        return true;
    default:
        return Type < edNormal || Type > edUniComboList;
    }
}

// Clears a flag of the grid when the scope ends, whatever path it takes.
struct TEditorsFlagScope {
    bool& Flag;
    bool Saved;
    TEditorsFlagScope(bool& flag, bool value) : Flag(flag), Saved(flag) { Flag = value; }
    ~TEditorsFlagScope() { Flag = Saved; }
};

} // namespace

bool TProStringGrid::IsControlEditor(TEditorType Type)
{
    return !IsDefaultEditorType(Type);
}

bool TProStringGrid::CanEditShow() const
{
    // The framework asks through a const hook; starting an edit changes the editing state.
    return const_cast<TProStringGrid*>(this)->StartCellEdit();
}

bool TProStringGrid::StartCellEdit()
{
    if (EditShowBlocked)
        return false;
    // The default editor may have closed by a road that does not pass HideInplaceEdit (Escape,
    // a refused value): with no editor open no edit is in progress.
    if (EditControlActive && !IsControlEditor(EditorType) && !EditorMode())
        EditControlActive = false;
    // An open control keeps the edit: the default editor never appears over it (validation that
    // refuses a control's value asks for the editor again).
    if (EditControlActive && IsControlEditor(EditorType))
        return false;
    bool result = TBaseGrid::CanEditShow();
    const TGridCoord base = BaseCell(RemapCol(Col()), Row());
    if (result && !EditControlActive && HasStaticEdit(base.X, base.Y))
        return false;
    if (result && !EditControlActive) {
        OldCellText = GetCurrentCell();
        EditorType = edNormal;
        GetCellEditor(base.X, base.Y, EditorType);
        EditControlActive = true;
        if (IsControlEditor(EditorType)) {
            const TGridCoord shown = BaseCell(Col(), Row());
            ShowEditControl(shown.X, shown.Y);
            InplaceEditShown = true;
            return false;
        }
    }
    if (result)
        InplaceEditShown = true;
    return result;
}

void TProStringGrid::ShowEditControl(int ACol, int ARow)
{
    InplaceEditShown = true;
    FEditorShown = true;
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) {
        EditStartChar = QChar();
        return;
    }
    TEditControlPlace place;
    place.DisplayCol = ACol;
    place.RealCol = RemapCol(ACol);
    place.Row = ARow;
    // CellRect stands mirrored already when the grid is laid out right to left.
    place.R = EditorCellRect(ACol, ARow);
    place.W = place.R.width() - 1;
    place.H = place.R.height() - 1;
    TCellVisuals seed;
    seed.Font = Font();
    place.Color = CellVisuals(ACol, ARow, false, false, true, seed).Brush.Color;
    FEditControlCol = place.RealCol;
    FEditControlRow = ARow;
    // The value the control writes back is checked like the default editor's.
    ArmValidate();
    bool shown = false;
    switch (EditorType) {
    case edRichEdit:
        ShowRichEditControl(place);
        shown = true;
        break;
    case edCustom:
        ShowEditLinkControl(ACol, ARow);
        shown = FEditLinkActive;
        break;
    default:
        if (TGridEditControls* controls = GridEditControls())
            shown = controls->ShowControl(*this, EditorType, place);
        break;
    }
    if (shown)
        EditControlActive = true;
    EditStartChar = QChar();
}

void TProStringGrid::ShowRichEditControl(const TEditControlPlace& Place)
{
    TProRichEdit* rich = RichEditor();
    rich->setParent(viewport());
    rich->setFrameShape(QFrame::NoFrame);
    rich->setGeometry(Place.R.left(), Place.R.top(), Place.W, Place.H);
    rich->setUpdatesEnabled(false);
    CellToRich(Place.RealCol, Place.Row, rich);
    rich->selectAll();
    rich->setVisible(true);
    rich->setEnabled(true);
    rich->document()->setDocumentMargin(2); // the formatting rectangle inset by 2
    // Text without a colour of its own is the fixed window text, set with the cell's colour.
    platform::SetColourPair(rich, QPalette::Base, platform::ToQColor(Place.Color), QPalette::Text,
                            platform::ToQColor(platform::clWindowText));
    rich->setFocus();
    PostEditStartChar(rich);
    rich->setUpdatesEnabled(true);
}

void TProStringGrid::PostEditStartChar(QWidget* Control)
{
    if (EditStartChar.isNull() || !Control)
        return;
    const QChar ch = EditStartChar;
    // Letters and digits carry their own key code, as a key typed on the control would.
    const int key = ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown);
    QCoreApplication::postEvent(Control, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(ch)));
    QCoreApplication::postEvent(Control, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch)));
}

void TProStringGrid::HideEditControl(int ACol, int ARow)
{
    FEditorShown = false;
    EditStartChar = QChar();
    const bool wasControl = EditControlActive && IsControlEditor(EditorType);
    EditControlActive = false;
    FEditControlRefused = false;
    if (!wasControl)
        return;
    const int realCol = RemapCol(ACol);
    // A grid that shrank under the open control, or a cursor that left its cell, gets nothing
    // written: the value belongs to the cell the control was opened on.
    const bool write = realCol == FEditControlCol && ARow == FEditControlRow && ARow >= 0 && ARow < RowCount() &&
                       ACol >= 0 && ACol < ColCount();
    {
        // A refused value goes back to what the cell held; the control is closing, so the
        // refusal does not open an editor again.
        TEditorsFlagScope blocked(EditShowBlocked, true);
        switch (EditorType) {
        case edRichEdit: {
            TProRichEdit* rich = RichEditor();
            if (write) {
                const QString text = RichToString(rich);
                UpdateEditingCell(realCol, ARow, text);
                FEditControlRefused = !ValidateCell(text);
            }
            if (rich->hasFocus())
                setFocus();
            rich->setEnabled(false);
            rich->setVisible(false);
            break;
        }
        case edCustom:
            HideEditLinkControl(ACol, ARow);
            break;
        default:
            if (TGridEditControls* controls = GridEditControls())
                FEditControlRefused = !controls->HideControl(*this, EditorType, realCol, ARow, write);
            break;
        }
    }
    FEditControlCol = -1;
    FEditControlRow = -1;
    DoneEditing();
    InplaceEditShown = false;
    if (!hasFocus() && isVisible() && QApplication::focusWidget() == nullptr)
        setFocus();
}

void TProStringGrid::HideCellEdit()
{
    HideEditControl(Col(), Row());
}

void TProStringGrid::ShowCellEdit()
{
    // Editing starts by the ordinary key path, as pressing F2 would.
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
}

void TProStringGrid::RestoreCache()
{
    const int realCol = RemapCol(Col());
    if (Row() < 0 || Row() >= RowCount() || Col() < 0 || Col() >= ColCount())
        return;
    SetCellEx(realCol, Row(), OldCellText);
    SetCellEx(realCol, Row(), GetCellEx(RemapCol(Col()), Row()));
}

QWidget* TProStringGrid::EditControl(TEditorType Type)
{
    if (Type == edRichEdit)
        return FRichEditor;
    TGridEditControls* controls = GridEditControls();
    return controls ? controls->Control(*this, Type) : nullptr;
}

bool TProStringGrid::EditControlValidate(const QString& Text, bool Wide)
{
    if (Wide)
        SetWideCells(RemapCol(Col()), Row(), Text);
    else
        SetCurrentCell(Text);
    bool valid = true;
    {
        TEditorsFlagScope blocked(EditShowBlocked, true);
        valid = Wide ? ValidateCellWide(Text) : ValidateCell(Text);
    }
    // The control stays open on the refused cell: its next value is checked again.
    if (!valid)
        ArmValidate();
    return valid;
}

void TProStringGrid::CloseEditControlOutside()
{
    if (!EditControlActive || FEditControlRow < 0)
        return;
    if (FEditControlRow < RowCount() && RemapColInv(FEditControlCol) < ColCount())
        return;
    // The cell under the control is gone: nothing is written, the control only closes.
    FEditControlCol = -1;
    FEditControlRow = -1;
    HideEditControl(Col(), Row());
}

// --- the cursor ------------------------------------------------------------------------------
bool TProStringGrid::SelectCell(int ACol, int ARow)
{
    // A floating footer covering the target row scrolls it into view; with fsFixedLastRow the
    // footer row itself is never selected.
    TFloatingFooter* footer = FloatingFooter();
    if (footer && footer->Visible()) {
        const QRect r = CellRect(ACol, ARow);
        if (!r.isEmpty() && r.bottom() + 1 > viewport()->height() - footer->Height() + 2) {
            if (footer->FooterStyle() == fsFixedLastRow) {
                if (ARow != RowCount() - 1)
                    SetTopRow(TopRow() + 1);
            } else if (ARow < RowCount()) {
                footer->Invalidate();
                SetTopRow(TopRow() + 1);
            }
        }
        if (footer->FooterStyle() == fsFixedLastRow && ARow == RowCount() - 1)
            return false;
    }
    if (ACol < 0 || ARow < 0)
        return false;
    const int oldCol = Col();
    const int oldRow = Row();
    bool allow = true;
    if (ARow != oldRow && OnRowChanging)
        OnRowChanging(this, oldRow, ARow, allow);
    if (ACol != oldCol && OnColChanging)
        OnColChanging(this, oldCol, ACol, allow);
    if ((ARow != oldRow || ACol != oldCol) && OnCellChanging && !AdvancingCell)
        OnCellChanging(this, oldRow, oldCol, ARow, ACol, allow);
    if (ACol == 0 && NodeCount() > 0 && !HasOption(goRowSelect))
        return false;
    if (!allow)
        return false;

    const TGridRect oldSel = Selection();
    const int realCol = RemapCol(ACol);
    const bool editorFocused = InplaceEditor() && InplaceEditor()->hasFocus();
    const bool inside = ARow < RowCount() && ACol < ColCount();
    if (inside && !HasStaticEdit(realCol, ARow)) {
        bool canEdit = HasOption(goEditing) || EditingSuspended;
        GetCellReadOnly(realCol, ARow, canEdit);
        if (canEdit) {
            EditingSuspended = false;
            if (!HasOption(goEditing)) {
                if (!InplaceEditShown)
                    InitValidate(ACol, ARow);
                SetOptions(Options() | goEditing);
            }
        } else if (HasOption(goEditing)) {
            EditingSuspended = true;
            SetOptions(Options() & ~goEditing);
        }
        if (InplaceEditShown && (ACol != oldCol || ARow != oldRow)) {
            FEditControlRefused = false;
            HideInplaceEdit();
            // The edited value was refused: the editor opens again and the cursor stays.
            if (FEditControlRefused) {
                FEditControlRefused = false;
                ShowInplaceEdit();
                return false;
            }
            if (EditorMode() || (EditControlActive && IsControlEditor(EditorType)))
                return false;
        }
    }

    bool result = false;
    if (InplaceEditShown && !editorFocused && (ACol != oldCol || ARow != oldRow)) {
        const int curReal = RemapCol(oldCol);
        const bool valid = IsWideCell(curReal, oldRow) ? ValidateCellWide(GetWideCells(curReal, oldRow))
                                                       : ValidateCell(GetCurrentCell());
        result = valid && TBaseGrid::SelectCell(ACol, ARow);
    } else {
        // The fixed rows, columns and footers take no cursor; a cell a handler declares fixed
        // (OnIsFixedCell) is the keys' to walk over or onto (Navigation.SkipFixedCells).
        const bool fixedArea = ACol < FixedCols() || ARow < FixedRows() || ARow >= RowCount() - FixedFooters() ||
                               ACol >= ColCount() - FixedRightCols();
        result = !(fixedArea && IsFixed(ACol, ARow)) && TBaseGrid::SelectCell(ACol, ARow);
    }
    if (result && OnSelectCell)
        OnSelectCell(this, realCol, ARow, result);

    if (!RowIndicator().isNull() && FixedCols() > 0) {
        for (int c = 0; c < FixedCols(); ++c) {
            RepaintCell(c, oldRow);
            RepaintCell(c, ARow);
        }
    }
    if (ActiveCellShow()) {
        for (int r = 0; r < FixedRows(); ++r) {
            RepaintCell(oldCol, r);
            RepaintCell(ACol, r);
        }
        for (int c = 0; c < FixedCols(); ++c) {
            RepaintCell(c, oldRow);
            RepaintCell(c, ARow);
        }
        if (oldSel.Left != oldCol && oldSel.Top != oldRow) {
            RepaintCell(oldSel.Left, 0);
            RepaintCell(0, oldSel.Top);
        }
    }
    if (SelectionRectangle())
        viewport()->update();
    if (inside)
        OldCellText = GetCellEx(realCol, ARow);
    return result;
}
