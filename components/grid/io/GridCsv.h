#pragma once
// TGridCsv: a grid's cells written to and read from a CSV file. Writing takes the save range
// (displayed rows; displayed columns mapped to real ones, or every real column with
// SaveIncludesHidden), each text through SaveCell and GridCsvFormat's quoting, and writes the
// file (or the old bytes plus the new lines) atomically, in pieces as the rows are formatted.
// Reading decodes the whole file and measures it (a full pass of the tokeniser) first; a file
// that cannot be read, is no text or asks for too large a grid changes nothing and raises
// EProGridError naming it. Then it fills the grid field by field from the save range's start
// (or below the last row when inserting, keeping a floating footer's row at the bottom), short
// texts that repeat shared between their cells rather than made for each, adds columns as
// needed, sets the row count once, and ends with CellsChanged and CellsLoaded.
#include <QString>
#include <functional>

class TProStringGrid;
namespace gridcsv {
class TCsvByteWriter;
}

class TGridCsv {
public:
    explicit TGridCsv(TProStringGrid& Grid) : FGrid(Grid) {}
    void Output(const QString& FileName, bool Append);
    void Input(const QString& FileName, bool Insert);
    // The file's bytes for the grid as it stands (what Output writes, without appending).
    QByteArray Format();

private:
    // Every row of the save range into writer; afterRow is called after each row.
    void WriteRows(gridcsv::TCsvByteWriter& writer, const std::function<void(int)>& afterRow);
    // The decoded text (QStringView) or the bytes of a UTF-8 file (QByteArrayView) into the grid.
    template <typename View> void InputText(View text, const QString& FileName, bool Insert);

    TProStringGrid& FGrid;
};
