// The keyboard focus coming into and leaving the grid: the editor shown with AlwaysEdit, the
// selection hidden on a one-line grid, OnEnter and OnExit for focus from and to other controls.
#include "components/grid/core/Progrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>

namespace {

// The grid's window tells the grid of its resizes and lets them go on to their other handlers.
class TFormResizeHook : public QObject {
public:
    TFormResizeHook(TProStringGrid* grid, QWidget* form) : QObject(grid), FGrid(grid), FForm(form)
    {
        form->installEventFilter(this);
    }
    ~TFormResizeHook() override
    {
        if (FForm)
            FForm->removeEventFilter(this);
    }
    QWidget* Form() const { return FForm; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FForm && event->type() == QEvent::Resize)
            FGrid->GridResize(FForm);
        return false;
    }

private:
    TProStringGrid* FGrid;
    QPointer<QWidget> FForm;
};

} // namespace

void TProStringGrid::InstallWindowHooks()
{
    if (!FFocusHooked) {
        FFocusHooked = true;
        // Cut in the destructor: the focus leaves a grid that is being deleted only after its
        // own destructor has run.
        FFocusConnection = connect(qApp, &QApplication::focusChanged, this,
                                   [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
        FFocusInside = hasFocus() || (QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget()));
    }
    QWidget* form = window();
    auto* hook = static_cast<TFormResizeHook*>(FFormHook);
    if (hook && hook->Form() == form)
        return;
    delete hook;
    FFormHook = nullptr;
    if (form == this)
        return;
    FFormHook = new TFormResizeHook(this, form);
    FPrevFormSize = form->size();
}

void TProStringGrid::FocusChanged(QWidget* Old, QWidget* Now)
{
    const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    if (!inside(Old) && inside(Now)) {
        if (!FFocusInside) {
            FFocusInside = true;
            DoEnter();
        }
    } else if (inside(Old) && !inside(Now) && Now) {
        // Now null: the application went inactive, which is no exit from the grid.
        if (FFocusInside) {
            FFocusInside = false;
            DoExit();
        }
    }
}

void TProStringGrid::focusInEvent(QFocusEvent* event)
{
    TBaseGrid::focusInEvent(event);
    // FFocusInside still says where the focus was: focusChanged is sent after this event. The
    // enter comes first, before the editor below takes the focus, as the framework's does.
    const bool fromOutside = !FFocusInside;
    if (fromOutside) {
        FFocusInside = true;
        DoEnter();
    }
    if (!HasCheckBox(RemapCol(Col()), Row())) {
        if (FRichEditor && FRichEditor->isVisible()) {
            HideInplaceEdit();
        } else if (!InplaceEditor()) {
            if (Navigation()->AlwaysEdit())
                ShowInplaceEdit();
        } else if (fromOutside && GridState() != gsRowMoving && GridState() != gsColMoving &&
                   Navigation()->AlwaysEdit()) {
            TEditorType editor = edNormal;
            GetCellEditor(RemapCol(Col()), Row(), editor);
            const bool inView = LeftCol() <= Col() && Col() < LeftCol() + VisibleColCount() && TopRow() <= Row() &&
                                Row() < TopRow() + VisibleRowCount();
            if (editor == edNormal && inView)
                ShowInplaceEdit();
        }
    }
    if ((RowCount() == 1 && FixedRowAlways()) || (ColCount() == 1 && FixedColAlways()))
        HideSelection();
}

void TProStringGrid::focusOutEvent(QFocusEvent* event)
{
    TBaseGrid::focusOutEvent(event);
}

void TProStringGrid::DoEnter()
{
    // Called only for focus from outside the grid: focus moving between the grid and its own
    // editor is no enter. The editor may stay open while another control has the focus, so an
    // open editor does not stop the enter either.
    struct TCaptureOnLeave {
        TProStringGrid* G;
        ~TCaptureOnLeave() { G->InitValidate(G->Col(), G->Row()); }
    } capture{this};
    if (OnEnter)
        OnEnter(this);
    SelectCell(Col(), Row());
}

void TProStringGrid::DoExit()
{
    if (OnExit)
        OnExit(this);
}
