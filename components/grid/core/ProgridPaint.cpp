// The whole-grid side of painting (the frame around the cell being edited) and the dimension
// properties that keep fixed rows, fixed columns and the footer consistent.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPaintEvent>

// Lets the scroll area paint its frame, then draws the look's outline over it: the frame is
// painted by the widget's own paint event, which the grid's cell painting (on the viewport)
// never sees.
class TFrameOutline : public QObject {
public:
    explicit TFrameOutline(TProStringGrid* grid) : QObject(grid), FGrid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != FGrid || event->type() != QEvent::Paint || FInside)
            return false;
        FInside = true;
        QCoreApplication::sendEvent(FGrid, event);
        FInside = false;
        QPainter painter(FGrid);
        FGrid->PaintFrameOutline(&painter);
        return true;
    }

private:
    TProStringGrid* FGrid;
    bool FInside = false;
};

void TProStringGrid::PaintFrameOutline(QPainter* Canvas)
{
    if ((FLook != glSoft && FLook != glZor && FLook != glXP) || BorderStyle() == bsNone || Flat() ||
        FUpdateCount > 0)
        return;
    const int w = width(), h = height();
    // The grey line lies inside a two-pixel frame with the parent's colour around it; a frame of
    // one pixel (this style's) takes the grey line alone, since the cells own the pixels inside.
    const int in = frameWidth() >= 2 ? 1 : 0;
    Canvas->setPen(GridQColor(platform::clGray));
    const QPoint inner[] = {{in, h}, {in, in}, {w - 1 - in, in}, {w - 1 - in, h - 1 - in}, {in, h - 1 - in}};
    Canvas->drawPolyline(inner, 5);
    if (QWidget* parent = parentWidget(); parent && in == 1) {
        Canvas->setPen(parent->palette().color(parent->backgroundRole()));
        const QPoint outer[] = {{0, h}, {0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
        Canvas->drawPolyline(outer, 5);
    }
}

void TProStringGrid::Paint()
{
    if (!FFrameOutline) {
        FFrameOutline = new TFrameOutline(this);
        installEventFilter(FFrameOutline);
        update(); // the frame outside the viewport takes the outline at once
    }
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
    UpdateFooter();
    SetBounds(x(), y(), width(), height());
    UpdateHScroller();
    UpdateVScroller();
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
