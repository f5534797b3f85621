#pragma once
// TGridCsv: a grid's cells written to and read from a CSV file. Writing takes the save range
// (displayed rows; displayed columns mapped to real ones, or every real column with
// SaveIncludesHidden), each text through SaveCell and GridCsvFormat's quoting, and writes the
// whole file (or the old bytes plus the new lines) atomically. Reading decodes and parses the
// whole file first; a file that cannot be read or is no text changes nothing and raises
// EProGridError naming it. Then it fills the grid from the save range's start (or below the
// last row when inserting, keeping a floating footer's row at the bottom), adds columns as
// needed, sets the row count once, and ends with CellsChanged and CellsLoaded.
#include <QString>

class TProStringGrid;

class TGridCsv {
public:
    explicit TGridCsv(TProStringGrid& Grid) : FGrid(Grid) {}
    void Output(const QString& FileName, bool Append);
    void Input(const QString& FileName, bool Insert);
    // The file's bytes for the grid as it stands (what Output writes, without appending).
    QByteArray Format();

private:
    TProStringGrid& FGrid;
};
