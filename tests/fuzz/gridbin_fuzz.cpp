// The binary cell stream decoder on any bytes (and on patches of a valid stream): refused with a
// reason or accepted whole, and what is accepted encodes to bytes that decode the same.
#include "components/grid/io/GridBinaryFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray ValidStream()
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

void CheckGridBin(const QByteArray& bytes)
{
    gridbin::TGridBinRecords records;
    QString why;
    qint64 consumed = 0;
    if (!gridbin::DecodeGridBin(bytes, &records, &why, &consumed)) {
        if (why.isEmpty())
            std::abort();
        return;
    }
    if (consumed > bytes.size())
        std::abort();
    gridbin::TGridBinRecords again;
    if (!gridbin::DecodeGridBin(gridbin::EncodeGridBin(records), &again, &why) || !(again == records))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckGridBin(bytes);
    // The same bytes laid over a valid stream reach the records behind the header.
    static const QByteArray valid = ValidStream();
    QByteArray patched = valid;
    for (size_t i = 0; i + 1 < size; i += 2)
        patched[qsizetype(data[i]) % patched.size()] = char(data[i + 1]);
    CheckGridBin(patched);
    return 0;
}
