// The grid's side of drag and drop: the registered service, the drag settings that make and
// revoke the drop target, and the two drags the pointer code starts. Without the service the
// grid drags plain text and takes no drops.
#include "components/grid/core/GridDragDropService.h"
#include "components/grid/core/Progrid.h"

#include <QDrag>
#include <QMimeData>

namespace {
// Constant-initialised, so a registration during another unit's static initialisation is kept.
TGridDragDropService* RegisteredDragDropService = nullptr;
constexpr int kGridDragBothEffects = 3; // copy or move
} // namespace

TGridDragDropService* GridDragDropService()
{
    return RegisteredDragDropService;
}

void RegisterGridDragDropService(TGridDragDropService* Service)
{
    RegisteredDragDropService = Service;
}

void TDragDropSettings::SetOleDropRTF(bool Value)
{
    if (TGridDragDropService* s = GridDragDropService())
        s->SetRTFAware(Value);
    FOleDropRTF = Value;
}

void TDragDropSettings::SetOleDropTarget(bool Value)
{
    FOleDropTarget = Value;
    TGridDragDropService* s = GridDragDropService();
    if (!s || !Grid())
        return;
    if (Value && !FDropTarget)
        FDropTarget = s->RegisterDropTarget(*Grid());
    else if (!Value && FDropTarget) {
        s->RevokeDropTarget(*Grid(), FDropTarget);
        FDropTarget = nullptr;
    }
}

void TProStringGrid::DragDropLoaded()
{
    if (TGridDragDropService* s = GridDragDropService(); s && DragDropSettings()->DropTarget())
        s->DropTargetLoaded(*this, DragDropSettings()->DropTarget());
}

int TProStringGrid::StartTextDoDragDrop(const QString& Text)
{
    if (TGridDragDropService* s = GridDragDropService()) {
        int effect = 0;
        const int result = s->StartTextDrag(*this, Text, GetCurrentCell(), kGridDragBothEffects, effect);
        return result == DragCancelled ? DragCancelled : effect;
    }
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setText(Text);
    drag->setMimeData(mime);
    switch (drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction)) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    case Qt::LinkAction: return 4;
    default: return DragCancelled;
    }
}

int TProStringGrid::StartColDoDragDrop(int ACol)
{
    if (TGridDragDropService* s = GridDragDropService()) {
        int effect = 0;
        const int result = s->StartColDrag(*this, ACol, kGridDragBothEffects, effect);
        return result == DragCancelled ? DragCancelled : effect;
    }
    QStringList texts;
    for (int r = 0; r < RowCount(); ++r)
        texts << Cells(ACol, r);
    return StartTextDoDragDrop(texts.join(QStringLiteral("\r\n")));
}
