// Controls placed in cells, kept on their cells as the grid scrolls, and the work the grid does
// after its top-left cell changed.
#include "components/grid/core/Progrid.h"

#include <QComboBox>

QWidget* TProStringGrid::GetCellControls(int ACol, int ARow) const
{
    const int i = FControlList.ControlIndex(ACol, ARow);
    return i < 0 ? nullptr : FControlList.GetControl(i)->Control;
}

void TProStringGrid::SetCellControls(int ACol, int ARow, QWidget* Control)
{
    if (ACol < 0 || ARow < 0)
        return;
    const int i = FControlList.ControlIndex(ACol, ARow);
    const bool had = i >= 0;
    if (had) {
        if (QWidget* old = FControlList.GetControl(i)->Control; old && FCellControlWatch)
            QObject::disconnect(old, &QObject::destroyed, FCellControlWatch.get(), nullptr);
        FControlList.RemoveControl(i);
    }
    if (had && !Control)
        --FCellControlCount;
    else if (!had && Control)
        ++FCellControlCount;
    // The cell's property object mirrors the control while its row is shown.
    if (!IsHiddenRow(ARow) && ACol < ColCount() + NumHiddenColumns()) {
        const int row = RemapRow(ARow);
        if (Control)
            GetCellProperties(ACol, row)->Control = Control;
        else if (TCellProperties* p = GetGridObject(ACol, row))
            p->Control = nullptr;
    }
    if (!Control)
        return;
    FControlList.AddControl(ACol, ARow, Control);
    if (!FCellControlWatch)
        FCellControlWatch = std::make_unique<QObject>();
    QObject::connect(Control, &QObject::destroyed, FCellControlWatch.get(), [this, ACol, ARow, Control] {
        // A deleted control must not be moved at the next paint.
        const int k = FControlList.ControlIndex(ACol, ARow);
        if (k < 0 || FControlList.GetControl(k)->Control != Control)
            return;
        FControlList.RemoveControl(k);
        --FCellControlCount;
        if (!IsHiddenRow(ARow))
            if (TCellProperties* p = GetGridObject(ACol, RemapRow(ARow)))
                p->Control = nullptr;
    });
    // Cell rectangles are viewport coordinates, so the control lives on the viewport.
    Control->setParent(viewport());
    if (auto* combo = qobject_cast<QComboBox*>(Control))
        ConnectComboEditor(combo, true);
    CellControlsUpdate();
}

void TProStringGrid::CellControlsUpdate()
{
    if (FCellControlCount == 0)
        return;
    for (int i = 0; i < FControlList.Count(); ++i) {
        const TControlItem* item = FControlList.GetControl(i);
        QWidget* control = item->Control;
        if (!control)
            continue;
        if (IsHiddenRow(item->Row) || IsHiddenColumn(item->Col)) {
            control->hide();
            continue;
        }
        // The framework gives a cell scrolled out of the window no rectangle; a cell partly
        // shown keeps its whole rectangle, and the viewport cuts the control as it cuts the cell.
        const int col = RemapColInv(item->Col);
        const int row = RemapRow(item->Row);
        if (TStringGrid::CellRect(col, row).isEmpty()) {
            control->hide();
            continue;
        }
        control->setGeometry(CellRect(col, row));
        control->show();
        control->update();
    }
}

void TProStringGrid::TopLeftChanged()
{
    TBaseGrid::TopLeftChanged();
    const TBackGround& bg = *BackGround();
    if (!bg.Bitmap().isNull() && bg.Display() == bdFixed) {
        // The picture stands still while the cells move: the cells it covered before the scroll
        // and the ones it covers now are drawn again.
        const QRect pic(QPoint(bg.Left(), bg.Top()), bg.Bitmap().size());
        const TGridCoord a = MouseCoord(pic.left(), pic.top());
        const TGridCoord b = MouseCoord(pic.right(), pic.bottom());
        const int dx = LeftCol() - FSavedLeftCol, dy = TopRow() - FSavedTopRow;
        if (a.X >= 0 && a.Y >= 0 && b.X >= 0 && b.Y >= 0) {
            RepaintRect(TGridRect{a.X, a.Y, b.X, b.Y});
            RepaintRect(TGridRect{std::max(0, a.X - dx), std::max(0, a.Y - dy), std::max(0, b.X - dx),
                                  std::max(0, b.Y - dy)});
        } else {
            InvalidateGrid();
        }
    }
    UpdateFooter();
    CellControlsUpdate();
    FSavedLeftCol = LeftCol();
    FSavedTopRow = TopRow();
}
