// The type table of the editor dispatch for the controls of this folder: which control an editor
// type opens, how it is placed, coloured and filled, and how its value goes back into the cell.
// Registered with the core (core/GridEditControls.h) when this library is linked in; each grid
// gets its own controls, created on first use and owned by the grid.
#include "components/grid/core/GridEditControls.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/editors/GridEditControls.h"
#include "platform/DateParse.h"
#include "platform/DateTime.h"
#include "platform/NumberFormat.h"
#include "platform/SystemPalette.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

// The controls of one grid: a child of the grid found by its name, so it goes with the grid.
class TGridControlSet : public QObject {
public:
    explicit TGridControlSet(TProStringGrid* grid) : QObject(grid) { setObjectName(Name()); }
    static QString Name() { return QStringLiteral("TGridControlSet"); }
    QPointer<TGridCombo> Combo;
    QPointer<TGridSpin> Spin;
    QPointer<TGridUniEdit> UniEdit;
    QPointer<TGridUniCombo> UniCombo;
    QPointer<TGridCheckBox> CheckBox;
    QPointer<TGridEditBtn> EditBtn;
    QPointer<TGridUnitEditBtn> UnitEditBtn;
    QPointer<TGridDatePicker> DatePicker;
    QPointer<TGridButton> Button;
};

TGridControlSet* ControlSetOf(TProStringGrid& grid, bool create)
{
    auto* set = static_cast<TGridControlSet*>(
        grid.findChild<QObject*>(TGridControlSet::Name(), Qt::FindDirectChildrenOnly));
    if (!set && create)
        set = new TGridControlSet(&grid);
    return set;
}

// The control of a slot, created on first use with the grid as its owner.
template <class T>
T* Made(QPointer<T>& slot, TProStringGrid& grid)
{
    if (!slot)
        slot = new T(&grid);
    return slot.data();
}

// The unit edit's own unit space, the least room a unit gets.
constexpr int kUnitEditSpace = 20;

void ColorControl(QWidget* control, platform::TColor color)
{
    // Each face the editor may draw takes the cell's colour, and the fixed window text with it.
    const QColor c = platform::ToQColor(color), text = platform::ToQColor(platform::clWindowText);
    platform::SetColourPair(control, QPalette::Base, c, QPalette::Text, text);
    platform::SetColourPair(control, QPalette::Window, c, QPalette::WindowText, text);
    platform::SetColourPair(control, QPalette::Button, c, QPalette::ButtonText, text);
}

void PlaceControl(QWidget* control, const TEditControlPlace& p)
{
    // Shown first, so that a control laying out its parts on a resize sees this one at once.
    control->setVisible(true);
    control->setGeometry(p.R.left(), p.R.top(), p.W, p.H);
    control->setEnabled(true);
    ColorControl(control, p.Color);
}

bool SoftLook(const TProStringGrid& grid)
{
    return grid.Look() == glSoft || grid.Look() == glZor || grid.Look() == glXP;
}

// The list item a combo's cell text selects: its own item, else item 0 (or the grid's combo
// selection index); nothing when that item does not exist.
int ComboIndexFor(const QComboBox& combo, const QString& text, int selection)
{
    const int index = combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        return index;
    const int wanted = selection == -1 ? 0 : selection;
    return wanted >= 0 && wanted < combo.count() ? wanted : -1;
}

template <class Combo>
void ShowCombo(TProStringGrid& grid, Combo* c, const TEditControlPlace& p, bool list, const QString& text)
{
    c->setGeometry(p.R.left(), p.R.top(), 0, 0);
    c->hidePopup();
    c->setEnabled(true);
    c->clear();
    c->addItems(grid.ComboItems());
    // The edit field a list-only combo drops would go later, taking the focus with it from the
    // freshly opened control: it goes now.
    QPointer<QLineEdit> dropped = list ? c->lineEdit() : nullptr;
    c->SetStyle(list ? csDropDownList : csDropDown);
    delete dropped.data();
    c->SetIsWinXP(grid.IsWinXP());
    if (list) {
        c->setCurrentIndex(ComboIndexFor(*c, text, grid.ComboSelection()));
    } else {
        c->setCurrentIndex(c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        c->setEditText(text);
    }
    // A Windows combo's height holds its dropped list; here the list is a popup of its own.
    c->setGeometry(p.R.left(), p.R.top(), p.W, p.H);
    ColorControl(c, p.Color);
    c->setVisible(true);
    c->SetFlat(SoftLook(grid));
    c->SetEtched(SoftLook(grid));
    if (grid.Navigation()->AutoComboDropSize())
        c->SizeDropDownWidth();
    c->setFocus();
    if (grid.MouseActions()->DirectComboDrop())
        c->showPopup();
}

class TEditControlSet final : public TGridEditControls {
public:
    bool ShowControl(TProStringGrid& grid, TEditorType type, const TEditControlPlace& p) override;
    bool HideControl(TProStringGrid& grid, TEditorType type, int realCol, int row, bool write) override;
    QWidget* Control(TProStringGrid& grid, TEditorType type) override;
};

bool TEditControlSet::ShowControl(TProStringGrid& grid, TEditorType type, const TEditControlPlace& p)
{
    TGridControlSet& set = *ControlSetOf(grid, true);
    const QString text = grid.CellEditText(p.DisplayCol, p.Row);
    const platform::FormatSettings& fs = platform::DefaultFormatSettings();
    const int limit = grid.GetEditLimit() > 0 ? grid.GetEditLimit() : 32767;
    switch (type) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit: {
        TGridSpin* s = Made(set.Spin, grid);
        s->SetIsWinXP(grid.IsWinXP());
        if (type == edSpinEdit) {
            s->SetSpinType(sptNormal);
            bool ok = false;
            const qint64 v = text.trimmed().toLongLong(&ok);
            s->SetValue(ok ? v : s->MinValue()); // a text that is no integer starts at MinValue
        } else if (type == edFloatSpinEdit) {
            s->SetSpinType(sptFloat);
            double v = 0;
            if (!platform::TryStrToFloat(RemoveSeps(text), v, fs))
                v = s->MinFloatValue();
            s->SetFloatValue(v);
        } else if (type == edTimeSpinEdit) {
            s->SetSpinType(sptTime);
            s->setText(text);
        } else {
            platform::TDateTime d = 0;
            if (text.trimmed().isEmpty() || !platform::TryStrToDate(text, d, fs))
                d = platform::NowDateTime();
            s->SetDateValue(d);
            s->SetSpinType(sptDate);
        }
        PlaceControl(s, p);
        s->setFocus();
        grid.PostEditStartChar(s);
        return true;
    }
    case edComboEdit:
    case edComboList: {
        TGridCombo* c = Made(set.Combo, grid);
        ShowCombo(grid, c, p, type == edComboList, text);
        grid.PostEditStartChar(c);
        return true;
    }
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn: {
        TGridEditBtn* e = Made(set.EditBtn, grid);
        e->SetIsWinXP(grid.IsWinXP());
        e->setText(text);
        e->setMaxLength(limit);
        PlaceControl(e, p);
        e->setFocus();
        grid.PostEditStartChar(e);
        return true;
    }
    case edCheckBox: {
        TGridCheckBox* b = Made(set.CheckBox, grid);
        b->setText(text);
        b->setChecked(false);
        PlaceControl(b, p);
        b->setFocus();
        return true;
    }
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit: {
        TGridDatePicker* d = Made(set.DatePicker, grid);
        d->SetKind(type == edTimeEdit ? TGridDatePicker::dtkTime : TGridDatePicker::dtkDate, type == edDateEditUpDown);
        d->Checked = true;
        d->SetFromText(text);
        PlaceControl(d, p);
        d->setFocus();
        if (type != edTimeEdit && grid.MouseActions()->DirectDateDrop()) {
            QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
            QCoreApplication::sendEvent(d, &f4);
        }
        return true;
    }
    case edButton: {
        TGridButton* b = Made(set.Button, grid);
        b->setGeometry(p.R.left() - 1, p.R.top() - 1, p.W + 2, p.H + 2);
        b->setText(text);
        b->setVisible(true);
        b->setEnabled(true);
        b->setFocus();
        return true;
    }
    case edUnitEditBtn: {
        TGridUnitEditBtn* u = Made(set.UnitEditBtn, grid);
        u->SetIsWinXP(grid.IsWinXP());
        u->setMaxLength(limit);
        u->SetCellText(text);
        // Room for this cell's whole unit text beside the number (at least the usual 20 pixels);
        // a wider unit of an earlier cell takes no room from this number.
        u->SetUnitSpace(std::max(kUnitEditSpace, u->fontMetrics().horizontalAdvance(u->UnitID()) + 2));
        PlaceControl(u, p);
        // A number that does not fit beside its unit and button would show as its first digits
        // ("1" of "12 mm"): the control reaches over the next cells, within the grid's view.
        if (const int more = u->NumberShortfall(); more > 0) {
            const int view = grid.viewport()->width();
            const int w = std::min(p.W + more, view);
            u->setGeometry(std::max(0, std::min(p.R.left(), view - w)), p.R.top(), w, p.H);
        }
        u->setFocus();
        grid.PostEditStartChar(u);
        return true;
    }
    case edUniEdit: {
        TGridUniEdit* u = Made(set.UniEdit, grid);
        const QPoint m = grid.CellTextMargins();
        u->setGeometry(p.R.left() + 2 + m.x(), p.R.top() + 2 + m.y(), p.W - 2 - 2 * m.x(), p.H - 2 - 2 * m.y());
        u->setVisible(true);
        u->setEnabled(true);
        ColorControl(u, p.Color);
        u->setText(grid.GetWideCells(p.RealCol, p.Row));
        u->selectAll(); // a typed start character replaces the text, as in the other edits
        u->setFocus();
        grid.PostEditStartChar(u);
        return true;
    }
    case edUniComboEdit:
    case edUniComboList: {
        TGridUniCombo* c = Made(set.UniCombo, grid);
        ShowCombo(grid, c, p, type == edUniComboList, grid.GetWideCells(p.RealCol, p.Row));
        return true;
    }
    default:
        return false;
    }
}

// Takes a control down: the grid gets the focus back first, so hiding does not send it on.
void TakeDown(TProStringGrid& grid, QWidget* control)
{
    if (!control)
        return;
    if (control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()))
        grid.setFocus();
    control->setEnabled(false);
    control->setVisible(false);
}

bool TEditControlSet::HideControl(TProStringGrid& grid, TEditorType type, int realCol, int row, bool write)
{
    TGridControlSet* set = ControlSetOf(grid, false);
    if (!set)
        return true;
    bool valid = true;
    // Every value written is checked as the default editor's is; a refusal leaves the cell as
    // the check left it.
    const auto writeText = [&](const QString& text) {
        if (!write)
            return;
        grid.UpdateEditingCell(realCol, row, text);
        valid = grid.ValidateCell(text);
    };
    switch (type) {
    case edSpinEdit:
    case edTimeSpinEdit:
    case edFloatSpinEdit:
    case edDateSpinEdit:
        if (TGridSpin* s = set->Spin) {
            if (type == edFloatSpinEdit && write) {
                grid.SetFloats(realCol, row, s->FloatValue());
                valid = grid.ValidateCell(grid.GetCellEx(realCol, row));
            } else if (type == edDateSpinEdit && write) {
                grid.SetDates(realCol, row, s->DateValue());
                valid = grid.ValidateCell(grid.GetCellEx(realCol, row));
            } else if (type == edSpinEdit || type == edTimeSpinEdit) {
                writeText(s->text());
            }
            TakeDown(grid, s);
        }
        break;
    case edComboEdit:
    case edComboList:
        if (TGridCombo* c = set->Combo) {
            writeText(c->currentText());
            c->hidePopup();
            TakeDown(grid, c);
        }
        break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
        if (TGridEditBtn* e = set->EditBtn) {
            writeText(e->text());
            TakeDown(grid, e);
        }
        break;
    case edCheckBox:
        TakeDown(grid, set->CheckBox);
        break;
    case edButton:
        TakeDown(grid, set->Button);
        break;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
        if (TGridDatePicker* d = set->DatePicker) {
            writeText(d->ValueText());
            TakeDown(grid, d);
        }
        break;
    case edUnitEditBtn:
        if (TGridUnitEditBtn* u = set->UnitEditBtn) {
            writeText(u->CellText());
            TakeDown(grid, u);
        }
        break;
    case edUniEdit:
    case edUniComboEdit:
    case edUniComboList: {
        QWidget* control = type == edUniEdit ? static_cast<QWidget*>(set->UniEdit.data())
                                             : static_cast<QWidget*>(set->UniCombo.data());
        if (!control)
            break;
        const QString text = type == edUniEdit ? set->UniEdit->text() : set->UniCombo->currentText();
        if (write) {
            grid.SetWideCells(realCol, row, text);
            valid = grid.ValidateCellWide(text);
        }
        if (type != edUniEdit)
            set->UniCombo->hidePopup();
        TakeDown(grid, control);
        break;
    }
    default:
        break;
    }
    return valid;
}

QWidget* TEditControlSet::Control(TProStringGrid& grid, TEditorType type)
{
    TGridControlSet* set = ControlSetOf(grid, false);
    if (!set)
        return nullptr;
    switch (type) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit: return set->Spin;
    case edComboEdit:
    case edComboList: return set->Combo;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn: return set->EditBtn;
    case edCheckBox: return set->CheckBox;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit: return set->DatePicker;
    case edButton: return set->Button;
    case edUnitEditBtn: return set->UnitEditBtn;
    case edUniEdit: return set->UniEdit;
    case edUniComboEdit:
    case edUniComboList: return set->UniCombo;
    default: return nullptr;
    }
}

TEditControlSet EditControlSet;

bool RegisterEditControls()
{
    RegisterGridEditControls(&EditControlSet);
    return true;
}

const bool EditControlsRegistered = RegisterEditControls();

} // namespace

// Named by the link option of the editors library, so every program that links it keeps this
// unit and with it the registration.
extern "C" const bool torquin_grid_editors_registered = EditControlsRegistered;
