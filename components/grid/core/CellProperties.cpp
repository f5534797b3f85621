/*
 * Stores the formatting of one cell and lays it over the brush and font it is given. The setters
 * here store the value first and then ask the grid to repaint the owner cell, while Assign and
 * direct writes to the fields repaint nothing.
 */
#include "components/grid/core/CellProperties.h"

#include "components/grid/core/Basegrid.h"

void TCellProperties::Assign(const TCellProperties& s)
{
    IsBaseCell = s.IsBaseCell;
    CellSpanX = s.CellSpanX;
    CellSpanY = s.CellSpanY;
    // The owner coordinates come along too, so later repaints go to the source's cell until the
    // caller sets them again.
    OwnerCol = s.OwnerCol;
    OwnerRow = s.OwnerRow;
    Alignment = s.Alignment;
    BorderColor = s.BorderColor;
    BorderWidth = s.BorderWidth;
    BrushColor = s.BrushColor;
    BrushColorTo = s.BrushColorTo;
    BrushStyle = s.BrushStyle;
    CellObject = s.CellObject;
    FontColor = s.FontColor;
    FontName = s.FontName;
    FontSize = s.FontSize;
    FontStyle = s.FontStyle;
    Editor = s.Editor;
    ReadOnly = s.ReadOnly;
    VAlignment = s.VAlignment;
    WordWrap = s.WordWrap;
    NodeLevel = s.NodeLevel;
    Control = s.Control;
}

bool TCellProperties::IsDefault() const
{
    // A new field that must survive needs a test here, since an object reported as default may be
    // freed. BorderColor is not looked at: without a border width it does not keep the object.
    return !CellObject && !GraphicObject && BrushStyle == Qt::SolidPattern && BrushColor == platform::clNone &&
           BrushColorTo == platform::clNone && FontSize == 0 && FontColor == platform::clNone && FontStyle == 0 &&
           CellSpanX == -1 && CellSpanY == -1 && BorderWidth == 0 && Alignment == taLeftJustify &&
           VAlignment == vtaTop && !WordWrap && IsBaseCell && CalcType == acNONE && NodeLevel == 0 &&
           Editor == edNormal && FontName.isEmpty() && !ReadOnly && !Control;
}

void TCellProperties::RepaintOwner()
{
    if (Grid)
        Grid->RepaintRealCell(OwnerCol, OwnerRow);
}

void TCellProperties::SetBrushColor(TColor value)
{
    BrushColor = value;
    RepaintOwner();
}

void TCellProperties::SetBrushColorTo(TColor value)
{
    BrushColorTo = value;
    RepaintOwner();
}

void TCellProperties::SetVAlignment(TVAlignment value)
{
    VAlignment = value;
    RepaintOwner();
}

void TCellProperties::SetWordWrap(bool value)
{
    WordWrap = value;
    RepaintOwner();
}

void TCellProperties::ApplyTo(TGridBrush& brush, TGridFont& font) const
{
    if (BrushColor != platform::clNone)
        brush.Color = BrushColor;
    if (FontColor != platform::clNone)
        font.Color = FontColor;
    // Zero means unset, so a cell cannot force a plain style over a bold one.
    if (FontStyle != 0)
        font.Style = FontStyle;
    if (FontSize != 0)
        font.Size = FontSize;
    if (!FontName.isEmpty())
        font.Name = FontName;
}
