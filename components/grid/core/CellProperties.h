#pragma once
// The per-cell property object of the grid, created on first need and kept in the cell's object
// slot; merged blocks are encoded in its spans (see TBaseGrid).
#include "components/grid/core/CellGraphic.h"
#include "components/grid/core/GridTypes.h"

#include <QString>
#include <Qt>
#include <memory>

class TBaseGrid;
class QWidget;

enum TEditorType : int {
    edNormal, edSpinEdit, edComboEdit, edComboList, edEditBtn, edCheckBox, edDateEdit,
    edDateEditUpDown, edTimeEdit, edButton, edDataCheckBox, edNumeric, edPositiveNumeric, edFloat,
    edCapital, edMixedCase, edPassword, edUnitEditBtn, edLowerCase, edUpperCase, edFloatSpinEdit,
    edTimeSpinEdit, edDateSpinEdit, edNumericEditBtn, edFloatEditBtn, edCustom, edRichEdit,
    edUniEdit, edUniComboEdit, edUniComboList
};

enum TColumnCalcType : quint8 { acNONE, acSUM, acAVG, acCOUNT, acMIN, acMAX, acSPREAD };

class TCellProperties {
public:
    TCellProperties(TBaseGrid* grid, int col, int row) : Grid(grid), OwnerCol(col), OwnerRow(row) {}
    virtual ~TCellProperties() = default;
    TCellProperties(const TCellProperties&) = delete;
    TCellProperties& operator=(const TCellProperties&) = delete;

    // Copies every published field (not the grid, decoration, paint stamp or footer calculation).
    void Assign(const TCellProperties& source);

    // Setters of the fields that repaint their cell when they change.
    void SetBrushColor(TColor value);
    void SetBrushColorTo(TColor value);
    void SetVAlignment(TVAlignment value);
    void SetWordWrap(bool value);
    // True when the object holds nothing a new one would not: no colour, font, alignment,
    // merge, decoration, object, editor, node level or control. Such an object may be freed.
    bool IsDefault() const;
    // Puts the colours and font parts this cell sets over the ones given; unset parts stay.
    void ApplyTo(TGridBrush& brush, TGridFont& font) const;

    TBaseGrid* Grid;
    int OwnerCol;
    int OwnerRow;
    void* CellObject = nullptr;
    // The cell's decoration; it goes with its property object.
    std::unique_ptr<TCellGraphic> GraphicObject;
    Qt::BrushStyle BrushStyle = Qt::SolidPattern;
    TColor BrushColor = platform::clNone;
    TColor BrushColorTo = platform::clNone;
    int FontSize = 0;
    TColor FontColor = platform::clNone;
    TFontStyles FontStyle = 0;
    int CellSpanY = -1;
    int CellSpanX = -1;
    int BorderWidth = 0;
    TColor BorderColor = 0;
    TAlignment Alignment = taLeftJustify;
    TVAlignment VAlignment = vtaTop;
    int PaintStamp = 0;
    bool WordWrap = false;
    bool IsBaseCell = true;
    TColumnCalcType CalcType = acNONE;
    int NodeLevel = 0;
    TEditorType Editor = edNormal;
    QString FontName;
    bool ReadOnly = false;
    QWidget* Control = nullptr;

private:
    void RepaintOwner();
};
