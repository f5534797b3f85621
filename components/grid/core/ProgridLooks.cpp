// The appearance setters that store a value and repaint what shows it, and the row indicator
// drawn in column 0 of the current row.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"

#include <QPainter>

void TProStringGrid::SetRowIndicator(const QImage& Value)
{
    FRowIndicator = Value;
    RepaintCell(0, Row());
}

void TProStringGrid::SetBackGround(const TBackGround& Value)
{
    FBackGround->SetTop(Value.Top());
    FBackGround->SetLeft(Value.Left());
    FBackGround->SetDisplay(Value.Display());
    FBackGround->SetCells(Value.Cells());
    FBackGround->SetBitmap(Value.Bitmap());
    InvalidateGrid();
}

void TProStringGrid::SetActiveCellFont(const platform::Font& Value)
{
    FActiveCellFont.Assign(Value);
    InvalidateGrid();
}

void TProStringGrid::SetXYOffset(const QPoint& Value)
{
    FXYOffset = Value;
    InvalidateGrid();
}

QPoint TProStringGrid::CellTextMargins() const
{
    return FXYOffset;
}

TColor TProStringGrid::ArrowColor() const
{
    return FArrows[0] ? FArrows[0]->Color : FArrowColor;
}

void TProStringGrid::SetArrowColor(TColor Value)
{
    FArrowColor = Value;
    for (TArrowWindow* arrow : FArrows)
        if (arrow) {
            arrow->Color = Value;
            arrow->update();
        }
}

void TProStringGrid::DrawRowIndicator(QPainter* Canvas, int ACol, int ARow, QRect& R)
{
    if (ACol != 0 || ARow != Row() || FixedCols() == 0 || FRowIndicator.isNull())
        return;
    // Pixels of the fixed colour are the picture's background: the cell shows through them.
    QImage img = FRowIndicator.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = GridQColor(FixedColor()).rgb() & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    if (RightToLeft()) {
        img = img.mirrored(true, false); // it points into the row, which now runs leftwards
        Canvas->drawImage(QPoint(RectRight(R) - img.width(), R.top()), img);
        R.setWidth(R.width() - img.width());
    } else {
        Canvas->drawImage(R.topLeft(), img);
        R.setLeft(R.left() + img.width());
    }
}
