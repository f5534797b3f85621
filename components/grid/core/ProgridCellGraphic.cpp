// What a cell's decoration is as a value: its image list, image index or picture identity, and
// its size on screen and in print.
#include "components/grid/core/CellGraphic.h"
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"

#include <QFontMetrics>
#include <QHash>
#include <algorithm>
#include <cmath>

TIntList* TProStringGrid::GetCellImages(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && g->CellType == ctImages ? g->Images() : nullptr;
}

int TProStringGrid::GetCellImageIdx(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        return -1;
    switch (g->CellType) {
    case ctImageList:
        return g->CellIndex;
    // The picture object itself identifies the cell's bitmap or icon.
    case ctBitmap:
        return static_cast<int>(qHash(static_cast<const void*>(g->Bitmap())) & 0x7FFFFFFF);
    case ctIcon:
        return static_cast<int>(qHash(static_cast<const void*>(g->Icon())) & 0x7FFFFFFF);
    default:
        return -1;
    }
}

namespace {

// The parts of the size table the screen and the print sizes share: everything but pictures and
// the width of images, which each measures its own way.
struct GraphicSizer {
    const TCellGraphic& g;
    const QFontMetrics& metrics;
    int checkSize;
    QSize listImage; // the grid's image size; empty without images

    QSize RadioSize() const
    {
        const QStringList* items = g.RadioStrings();
        const int n = items ? static_cast<int>(items->size()) : 0;
        const int h = metrics.height();
        if (g.CellBoolean) {
            int w = 0;
            for (int i = 0; i < n; ++i)
                w += metrics.horizontalAdvance(items->at(i)) + 12;
            return {w, h};
        }
        int w = 12;
        for (int i = 0; i < n; ++i)
            w = std::max(w, metrics.horizontalAdvance(items->at(i)) + 12);
        return {w, h * n};
    }

    QSize ImagesSize() const
    {
        const int n = g.Images() ? g.Images()->Count() : 0;
        if (g.CellBoolean)
            return {n * listImage.width(), listImage.height()};
        return {listImage.width(), n * listImage.height()};
    }

    // Sizes that need neither the cell's text nor its rectangle; false for the types that do.
    bool Fixed(QSize& s) const
    {
        switch (g.CellType) {
        case ctCheckBox:
        case ctDataCheckBox:
        case ctVirtCheckBox:
            s = {checkSize, checkSize};
            return true;
        case ctRadio:
            s = RadioSize();
            return true;
        case ctImages:
            s = ImagesSize();
            return true;
        case ctButton:
        case ctBitButton:
            s = {g.CellIndex & 0xFFFF, (g.CellIndex >> 16) & 0xFFFF};
            return true;
        case ctProgressPie:
            s = {20, 20};
            return true;
        default:
            return false;
        }
    }
};

QSize PictureSize(const TCellGraphic& g)
{
    const QImage* img = g.CellType == ctIcon ? g.Icon() : g.Bitmap();
    return img ? img->size() : QSize(0, 0);
}

} // namespace

int TProStringGrid::NodeIndent(int ARow) const
{
    if (FNodeCount <= 0)
        return 0;
    const TCellProperties* p = ARow >= 0 && ARow < RowCount() ? GetGridObject(0, ARow) : nullptr;
    return p ? p->NodeLevel * FCellNode->NodeIndent() : 0;
}

QSize TProStringGrid::GetCellGraphicSize(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        return {0, 0};
    const QFontMetrics metrics(GridQFont(Font()));
    const QSize list = FGridImages && !FGridImages->isEmpty() ? FGridImages->first().size() : QSize(0, 0);
    const GraphicSizer sizer{*g, metrics, FControlLook->CheckSize(), list};
    // A decoration under non-empty text leaves the text its width.
    const bool counted = g->CellHAlign == haBeforeText || g->CellHAlign == haAfterText || Cells(ACol, ARow).isEmpty();
    const int dc = RemapColInv(ACol);
    const QSize cell(dc >= 0 && dc < ColCount() ? ColWidths(dc) : 0, ARow >= 0 && ARow < RowCount() ? RowHeights(ARow) : 0);

    QSize s(0, 0);
    if (!sizer.Fixed(s)) {
        switch (g->CellType) {
        case ctBitmap:
        case ctIcon:
            s = PictureSize(*g);
            s.setWidth(counted ? s.width() : 0);
            break;
        case ctImageList:
        case ctDataImage:
            s = {counted ? list.width() : 0, list.height()};
            break;
        case ctPicture:
        case ctFilePicture:
            s = g->GetPictureSize(cell.width(), cell.height());
            break;
        default:
            break;
        }
    }
    if (g->CellVAlign == vaFull)
        s.setHeight(cell.height());
    if (g->CellHAlign == haFull)
        s.setWidth(cell.width());
    return s;
}

QSize TProStringGrid::GetPrintGraphicSize(int ACol, int ARow, int Width, int Height, double Scale)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        return {0, 0};
    const QFontMetrics metrics(GridQFont(Font()));
    const QSize list = FGridImages && !FGridImages->isEmpty() ? FGridImages->first().size() : QSize(0, 0);
    const GraphicSizer sizer{*g, metrics, FControlLook->CheckSize(), list};
    const bool counted = g->CellHAlign == haBeforeText || g->CellHAlign == haAfterText || Cells(ACol, ARow).isEmpty();

    QSize s(0, 0);
    if (sizer.Fixed(s))
        return s;
    switch (g->CellType) {
    case ctBitmap:
    case ctIcon:
        s = PictureSize(*g);
        s.setWidth(counted ? s.width() : 0);
        break;
    case ctImageList:
        s = {counted ? list.width() : 0, list.height()};
        break;
    case ctDataImage:
        s = list;
        break;
    case ctPicture:
    case ctFilePicture: {
        // A scale of 0 would divide by zero; the picture is then taken at its own size.
        const double scale = Scale > 0 ? Scale : 1.0;
        const QSize p = g->GetPictureSize(Width, Height);
        s = {static_cast<int>(std::lround(p.width() / scale)), static_cast<int>(std::lround(p.height() / scale))};
        break;
    }
    default:
        break;
    }
    return s;
}
