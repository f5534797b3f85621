// The grid's size: the stretch column and synchronised widths when the grid is resized, growing
// with its window (SizeWithForm), whole-row heights, and the footer panel's painter.
#include "components/grid/core/Progrid.h"

#include <cmath>

void TProStringGrid::WMSize()
{
    if (!FColumnSize || ColCount() == 0)
        return;
    if (FColumnSize->Stretch()) {
        const int stretch = FColumnSize->StretchColumn() == -1 ? ColCount() - 1 : FColumnSize->StretchColumn();
        if (stretch >= 0 && stretch < ColCount()) {
            int others = 0;
            for (int c = 0; c < ColCount(); ++c)
                if (c != stretch)
                    others += ColWidths(c);
            if (others < viewport()->width()) {
                StretchColumn(stretch);
                FPrevWidth = width();
                UpdateScrollBars(); // the bars show only what the stretched widths leave over
                return;
            }
        }
    }
    if (FColumnSize->SynchWithGrid() && FPrevWidth > 0 && FPrevWidth != width()) {
        HideEditor();
        const double factor = double(width()) / FPrevWidth;
        for (int c = 0; c < ColCount(); ++c)
            SetColWidths(c, int(std::lround(ColWidths(c) * factor)));
    }
    FPrevWidth = width();
    UpdateVScrollBar();
    UpdateHScrollBar();
}

void TProStringGrid::GridResize(QWidget* Sender)
{
    if (!Sender || Sender == this)
        return;
    if (SizeWithForm() && FPrevFormSize.isValid()) {
        const QSize now = Sender->size();
        const int w = width() + now.width() - FPrevFormSize.width();
        const int h = height() + now.height() - FPrevFormSize.height();
        if (w > 0 && h > 0) {
            resize(w, h);
            FPrevFormSize = now;
        }
    }
    // The window's other resize handlers run after this (the hook lets the event go on).
    const int stretch = FColumnSize->StretchColumn();
    if (stretch < ColCount())
        StretchColumn(stretch);
}

void TProStringGrid::SetIntegralHeight(bool Value)
{
    FIntegralHeight = Value;
    SetBounds(x(), y(), width(), height());
}

QPainter* TProStringGrid::GetFooterCanvas() const
{
    return FFooterPanel ? FFooterPanel->Canvas() : nullptr;
}
