// Decoration sizes as the text layout of a cell needs them: how much room the decoration takes
// and whether the text still shows beside it.
#include "components/grid/core/CellGraphic.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proobj.h"

// Looks up the decoration of a cell and reports its size, its alignment and, in DisplText, whether
// the cell's text still shows. The outputs get defaults first, so a cell without a decoration
// returns null with zero size, left and top alignment and the text shown. Otherwise the
// decoration's type picks the source of the size: its own image, the grid's first image list, the
// check size or numbers stored in it.
TCellGraphic* TProStringGrid::GetGraphicDetails(int ACol, int ARow, int& W, int& H, bool& DisplText,
                                                TCellHAlign& HA, TCellVAlign& VA)
{
    W = 0;
    H = 0;
    DisplText = true;
    HA = haLeft;
    VA = vaTop;
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    HA = g->CellHAlign;
    VA = g->CellVAlign;
    const QSize listSize = FGridImages && !FGridImages->isEmpty() ? FGridImages->first().size() : QSize();
    auto set = [&](QSize s) {
        W = s.width();
        H = s.height();
    };
    switch (g->CellType) {
    case ctBitmap:
        if (g->Bitmap())
            set(g->Bitmap()->size());
        break;
    case ctIcon:
        if (g->Icon())
            set(g->Icon()->size());
        break;
    case ctImageList:
        set(listSize);
        break;
    case ctDataImage:
        set(listSize);
        DisplText = false;
        break;
    case ctCheckBox:
        W = H = ControlLook()->CheckSize();
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        W = H = ControlLook()->CheckSize();
        DisplText = false;
        break;
    // These types set no size, so W and H stay 0.
    case ctRotated:
    case ctRadio:
    case ctProgress:
        DisplText = false;
        break;
    case ctImages: {
        const int n = g->Images() ? g->Images()->Count() : 0;
        // CellBoolean stacks the images: three of 16x16 take 16x48, otherwise 48x16.
        if (g->CellBoolean)
            set({listSize.width(), n * listSize.height()});
        else
            set({n * listSize.width(), listSize.height()});
        break;
    }
    case ctPicture:
    case ctFilePicture: {
        // Column widths go by displayed index, so the real column is mapped back; out of range
        // counts as 0.
        const int dc = RemapColInv(ACol);
        const int cw = dc >= 0 && dc < ColCount() ? ColWidths(dc) : 0;
        const int ch = ARow >= 0 && ARow < RowCount() ? RowHeights(ARow) : 0;
        set(g->GetPictureSize(cw, ch));
        break;
    }
    case ctButton:
    case ctBitButton:
        // Width sits in the low 16 bits, height in the high: 0x00140050 gives 80 by 20.
        W = g->CellIndex & 0xFFFF;
        H = (g->CellIndex >> 16) & 0xFFFF;
        break;
    case ctProgressPie:
        W = H = 20;
        break;
    default:
        break;
    }
    return g;
}
