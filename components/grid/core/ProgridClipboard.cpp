// The clipboard actions the grid's keys and mouse call, passed on to the registered clipboard
// service, and the two hooks of a paste a descendant may refine.
#include "components/grid/core/GridClipboardService.h"
#include "components/grid/core/Progrid.h"

namespace {
// Constant-initialised, so a registration during another unit's static initialisation is kept.
TGridClipboardService* RegisteredClipboardService = nullptr;
} // namespace

TGridClipboardService* GridClipboardService()
{
    return RegisteredClipboardService;
}

void RegisterGridClipboardService(TGridClipboardService* Service)
{
    RegisteredClipboardService = Service;
}

void TProStringGrid::CutSelectionToClipboard()
{
    if (TGridClipboardService* s = GridClipboardService())
        s->CutSelection(*this);
}

void TProStringGrid::PasteSelectionFromClipboard()
{
    if (TGridClipboardService* s = GridClipboardService())
        s->PasteSelection(*this);
}

void TProStringGrid::CopySelectionToClipboard()
{
    if (TGridClipboardService* s = GridClipboardService())
        s->CopySelection(*this);
}

void TProStringGrid::PasteInCell(int ACol, int ARow, const QString& Value)
{
    const int real = RemapCol(ACol);
    SetCells(real, ARow, Value);
    // The store was written under the real column; the cell on screen is the displayed one.
    if (real != ACol)
        RepaintCell(ACol, ARow);
}

void TProStringGrid::PasteNotify(QPoint From, const TGridRect& To, TClipOperation Operation)
{
    Q_UNUSED(From);
    Q_UNUSED(To);
    Q_UNUSED(Operation);
}
