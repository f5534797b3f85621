#pragma once
// A small valid binary cell stream with a decorated cell, and the way the fuzz target lays its
// input over it: shared by the fuzz target and the unit test that keeps its findings.
#include "components/grid/io/GridBinaryFormat.h"

#include <QByteArray>

namespace gridbinsample {

inline QByteArray ValidStream()
{
    gridbin::TGridBinRecords records;
    records.Prop.ColCount = 2;
    records.Prop.RowCount = 2;
    records.Prop.ColWidths = "64,64";
    records.Prop.RowHeights = "20,20";
    gridbin::TGridCellIO cell;
    cell.Col = 1;
    cell.Row = 1;
    cell.Cell = "text";
    cell.HasProp = true;
    cell.Prop.Make().HasGraphic = true;
    cell.Graphic.Make().CellType = 9;
    cell.Graphic.Make().Strings = {"a", "b"};
    records.Cells.push_back(cell);
    return gridbin::EncodeGridBin(records);
}

// Byte pairs of `patch` (place modulo the stream's size, value) written over `base`.
inline QByteArray LayOver(QByteArray base, const QByteArray& patch)
{
    for (qsizetype i = 0; i + 1 < patch.size(); i += 2)
        base[quint8(patch[i]) % base.size()] = patch[i + 1];
    return base;
}

} // namespace gridbinsample
