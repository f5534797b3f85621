#pragma once
// TGridBinary: a rectangle of cells with their properties and decorations written as the binary
// cell stream (GridBinaryFormat) and read back over the whole grid or at a cell. The stream is
// read whole and decoded before any cell changes; a stream that is truncated, of another version
// or asks for absurd sizes is refused with EProGridError and nothing changes. Cells that would
// land outside the grid are skipped. The clipboard's private format carries the same stream;
// StreamFromGrid tells a paste whether a stream's cells came from a given grid.
#include "components/grid/io/GridBinaryFormat.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

class QIODevice;
class TProStringGrid;
struct TGridRect;

class TGridBinary {
public:
    explicit TGridBinary(TProStringGrid& Grid) : FGrid(Grid) {}
    // Rect: inclusive indexes, real columns and displayed rows.
    gridbin::TGridBinRecords Records(const TGridRect& Rect);
    QByteArray Format(const TGridRect& Rect);
    // The rectangle SaveToBinStream writes.
    TGridRect SaveRect() const;
    // Places decoded records relative to Point (a FullGrid stream first resizes the grid).
    void Apply(const gridbin::TGridBinRecords& Records, const QPoint& Point);
    void LoadAtPoint(const QPoint& Point, QIODevice& Stream);
    void SaveToFile(const QString& FileName);
    void LoadFromFile(const QString& FileName);
    // Recounts the node rows after a load and repaints their column.
    void RecountNodes();
    static bool StreamFromGrid(const gridbin::TGridPropIO& Prop, const TProStringGrid& Grid);

private:
    TProStringGrid& FGrid;
};
