#pragma once
// How the grid's mouse code and its drag settings reach drag and drop. The grid starts a drag of
// its selection or of a header's column from its pointer moves, and its DragDropSettings turn a
// drop target on and off; the drag objects themselves (the data offered, the drop source, the
// target that pastes or loads what is dropped) are a feature of the grid (components/grid/dnd/)
// that registers this service when its library is linked in, so the core names no drag format.
// Without a registered service the grid drags its selection as plain text and takes no drops.
class TProStringGrid;
class QObject;
class QString;

class TGridDragDropService {
public:
    virtual ~TGridDragDropService() = default;
    // The modal drag of a text (the selection's, with the current cell's raw text as rich text)
    // or of one column (real index). Each returns the drag's result (DragCancelled 40101h when
    // cancelled or refused by the last target) and sets Effect (1 copy, 2 move).
    virtual int StartTextDrag(TProStringGrid& Grid, const QString& Text, const QString& RTF,
                              int AllowedEffects, int& Effect) = 0;
    virtual int StartColDrag(TProStringGrid& Grid, int Col, int AllowedEffects, int& Effect) = 0;
    // Makes the grid's drop target (a child of the grid) and registers it for the grid's
    // viewport; null when it could not be registered. Revoke undoes that and disposes of it.
    virtual QObject* RegisterDropTarget(TProStringGrid& Grid) = 0;
    virtual void RevokeDropTarget(TProStringGrid& Grid, QObject* Target) = 0;
    // The grid was loaded: its OleAcceptText and OleAcceptFiles go to its registered target.
    virtual void DropTargetLoaded(TProStringGrid& Grid, QObject* Target) = 0;
    // Whether rich text is offered and taken by every drag of the process.
    virtual void SetRTFAware(bool Value) = 0;
};

// The registered service, or null. One service serves every grid.
TGridDragDropService* GridDragDropService();
// Called once, during static initialisation, by the drag-and-drop feature; the service outlives
// every grid.
void RegisterGridDragDropService(TGridDragDropService* Service);
