// The drag-and-drop service the grid's core calls: drags run with a TGridDropSource, drop
// targets made, registered and revoked for a grid's viewport. Registers itself when the
// library is linked in.
#include "components/grid/core/GridDragDropService.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/dnd/GridDropSource.h"
#include "components/grid/dnd/GridDropTarget.h"

namespace {

class TGridDragDrop final : public TGridDragDropService {
public:
    int StartTextDrag(TProStringGrid& Grid, const QString& Text, const QString& RTF, int AllowedEffects,
                      int& Effect) override
    {
        TGridDropSource source(Grid);
        return StartTextDoDragDrop(source, Text, RTF, AllowedEffects, Effect);
    }
    int StartColDrag(TProStringGrid& Grid, int Col, int AllowedEffects, int& Effect) override
    {
        TGridDropSource source(Grid);
        return StartColDoDragDrop(source, Col, AllowedEffects, Effect);
    }
    QObject* RegisterDropTarget(TProStringGrid& Grid) override
    {
        auto* target = new TGridDropTarget(Grid);
        CopyAccepts(Grid, *target);
        if (!RegisterDragDrop(Grid.viewport(), target)) {
            delete target;
            return nullptr;
        }
        return target;
    }
    void RevokeDropTarget(TProStringGrid& Grid, QObject* Target) override
    {
        auto* target = static_cast<TGridDropTarget*>(Target);
        RevokeDragDrop(Grid.viewport(), target);
        // Later: a handler inside a drop may be the one that turned the target off.
        target->deleteLater();
    }
    void DropTargetLoaded(TProStringGrid& Grid, QObject* Target) override
    {
        CopyAccepts(Grid, *static_cast<TGridDropTarget*>(Target));
    }
    void SetRTFAware(bool Value) override { ::SetRTFAware(Value); }

private:
    static void CopyAccepts(TProStringGrid& Grid, TGridDropTarget& Target)
    {
        Target.AcceptText = Grid.DragDropSettings()->OleAcceptText();
        Target.AcceptFiles = Grid.DragDropSettings()->OleAcceptFiles();
    }
};

TGridDragDrop TheGridDragDrop;
const bool GridDragDropRegistered = (RegisterGridDragDropService(&TheGridDragDrop), true);

} // namespace

// Named by the library's link option, so that every program linking the library keeps this unit.
extern "C" const bool torquin_grid_dnd_registered = GridDragDropRegistered;
