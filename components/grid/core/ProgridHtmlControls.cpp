// HTML cells and the grid: the grid's part of a cell's renderer arguments, and presses on the
// controls embedded in an HTML cell (BUTTON, CHECK, EDIT, COMBO) with the editors that change an
// EDIT's or COMBO's value in the cell text.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Psghtmle.h"

#include <QComboBox>
#include <QLineEdit>

// Fills the grid's share of Args for one cell. X, Y and MouseDown are written for just the cell
// whose button HTMLControlClick recorded as pressed; for other cells they stay as the caller set
// them.
void TProStringGrid::HTMLCellArgs(int RealCol, int ARow, bool SelectionColors, THTMLDrawArgs& Args)
{
    Args.OwnerHandle = this;
    Args.Selected = SelectionColors;
    // With blinking off the phase counts as on, so the content is not left in its dark half.
    Args.BlinkOn = !EnableBlink() || BlinkPhase();
    Args.PictureCache = PictureCache();
    Args.PictureContainer = PictureContainer();
    const TGridMouseState& ms = FMouseState;
    if (ms.HTMLButtonPressed && ms.HTMLButtonCell.X == RealCol && ms.HTMLButtonCell.Y == ARow) {
        Args.X = ms.DownPos.x();
        Args.Y = ms.DownPos.y();
        Args.MouseDown = true;
    }
}

// Reads the open editor's value and hides it in one step. A COMBO kind with no combo created yet
// falls through to the edit, and with neither editor the result is a null string.
QString TProStringGrid::HTMLControlEditorValue(const QString& Kind)
{
    QString value;
    if (Kind == QLatin1String("COMBO") && FHTMLCombo) {
        value = FHTMLCombo->currentText();
        FHTMLCombo->hide();
    } else if (FHTMLEdit) {
        value = FHTMLEdit->text();
        FHTMLEdit->hide();
    }
    return value;
}

void TProStringGrid::HTMLControlClick(int RealCol, int ARow, const THTMLDrawResult& Hit)
{
    // Runs before the FHTMLControl fields are overwritten below, while they still name the control
    // of an edit opened earlier.
    ControlExit(nullptr);
    const QString& kind = Hit.ControlKind;
    if (kind == QLatin1String("BUTTON")) {
        FMouseState.HTMLButtonPressed = true;
        FMouseState.HTMLButtonCell = {RealCol, ARow};
        RepaintRealCell(RealCol, ARow);
    } else if (kind == QLatin1String("CHECK")) {
        QString text = GetCellEx(RealCol, ARow);
        // The new state is the opposite of the value in the hit: "true" in either letter case
        // becomes FALSE, and other values, an empty one included, become TRUE.
        const bool ticked = Hit.ControlValue.toUpper() == QLatin1String("TRUE");
        if (SetControlValue(text, Hit.ControlID, ticked ? QStringLiteral("FALSE") : QStringLiteral("TRUE")))
            SetCellEx(RealCol, ARow, text);
        RepaintRealCell(RealCol, ARow);
    }
    if (OnControlClick)
        OnControlClick(this, ARow, RealCol, Hit.ControlID, kind, Hit.ControlValue);
    if (kind != QLatin1String("EDIT") && kind != QLatin1String("COMBO"))
        return;
    FHTMLControlCell = {RealCol, ARow};
    FHTMLControlID = Hit.ControlID;
    FHTMLControlType = kind;
    QWidget* editor;
    if (kind == QLatin1String("EDIT")) {
        // Created on first use and then reused, so the signal is connected once.
        if (!FHTMLEdit) {
            FHTMLEdit = new TControlEdit(viewport());
            connect(FHTMLEdit, &QLineEdit::editingFinished, this, [this] { ControlExit(FHTMLEdit); });
        }
        FHTMLEdit->setText(Hit.ControlValue);
        editor = FHTMLEdit;
    } else {
        if (!FHTMLCombo) {
            FHTMLCombo = new TControlCombo(viewport());
            connect(FHTMLCombo, &QComboBox::activated, this, [this] { ControlExit(FHTMLCombo); });
        }
        QStringList values;
        bool editable = false;
        if (OnControlComboList)
            OnControlComboList(this, ARow, RealCol, Hit.ControlID, Hit.ControlValue, values, editable);
        FHTMLCombo->clear();
        FHTMLCombo->addItems(values);
        FHTMLCombo->setEditable(editable);
        // A value missing from the list can be shown by an editable combo alone; a fixed one stays
        // on whatever filling the list selected.
        const int at = FHTMLCombo->findText(Hit.ControlValue);
        if (at >= 0)
            FHTMLCombo->setCurrentIndex(at);
        else if (editable)
            FHTMLCombo->setEditText(Hit.ControlValue);
        editor = FHTMLCombo;
    }
    editor->setGeometry(Hit.ControlRect);
    editor->show();
    editor->raise();
    editor->setFocus(Qt::MouseFocusReason);
    if (editor == FHTMLCombo)
        FHTMLCombo->showPopup();
}
