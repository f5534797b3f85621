// The whole-grid side of painting (the frame around the cell being edited) and the dimension
// properties that keep fixed rows, fixed columns and the footer consistent.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"

#include <QPainter>

void TProStringGrid::Paint()
{
    TBaseGrid::Paint();
    QPainter* canvas = Canvas();
    if (!canvas || !EditorMode())
        return;
    const bool lines = GridLineWidth() >= 1 && (HasOption(goHorzLine) || HasOption(goVertLine));
    canvas->setPen(GridQColor(lines ? GridLineColor() : Color()));
    canvas->setBrush(Qt::NoBrush);
    const QRect r = CellRect(Col(), Row());
    canvas->drawRect(r.adjusted(0, 0, -1, -1));
    canvas->setPen(Qt::black);
}

void TProStringGrid::SetColCountEx(int Value)
{
    SetColCount(Value);
    if (ColCount() > 1 && FixedColAlways())
        SetFixedCols(1);
}

void TProStringGrid::SetFixedRowsEx(int Value)
{
    SetFixedRows(Value);
    FRememberedFixedRows = Value;
}

void TProStringGrid::SetDefRowHeightEx(int Value)
{
    SetDefaultRowHeight(Value);
    FloatingFooter()->SetHeight(Value);
}
