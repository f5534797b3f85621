/*
 * Running drags form a chain through one file-level pointer: a new source saves the current one
 * and takes its place, and its destructor puts that one back, so sources must be destroyed in
 * reverse order of creation.
 */
#include "components/grid/dnd/GridDropSource.h"

#include "components/grid/core/Progrid.h"

#include <QCursor>

namespace {
TGridDropSource* ActiveGridDropSource = nullptr;
} // namespace

TGridDropSource::TGridDropSource(TProStringGrid& AGrid) : Grid(AGrid), FOuter(ActiveGridDropSource)
{
    Owner = &Grid;
    ActiveGridDropSource = this;
}

TGridDropSource::~TGridDropSource()
{
    ActiveGridDropSource = FOuter;
}

TProStringGrid* TGridDropSource::DraggingGrid()
{
    return ActiveGridDropSource ? &ActiveGridDropSource->Grid : nullptr;
}

void TGridDropSource::CurrentEffect(int Effect)
{
    // DropEffectNone and DropEffectLink leave LastEffect at its earlier value.
    if (Effect == DropEffectMove || Effect == DropEffectCopy)
        LastEffect = Effect;
}

void TGridDropSource::QueryDrag()
{
    if (QWidget* picture = Grid.DragPictureWindow()) {
        const QPoint at = QCursor::pos();
        picture->move(at.x(), at.y() - picture->height());
    }
}
