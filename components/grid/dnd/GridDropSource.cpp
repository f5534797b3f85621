#include "components/grid/dnd/GridDropSource.h"

#include "components/grid/core/Progrid.h"

#include <QCursor>

TGridDropSource::TGridDropSource(TProStringGrid& AGrid) : Grid(AGrid)
{
    Owner = &Grid;
}

void TGridDropSource::CurrentEffect(int Effect)
{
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
