// The grid text file and stream reader and the fixed-width field cutter on any text: no crash,
// and cell lines written again from the records read back the same.
#include "components/grid/io/GridTextFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const gridtext::TGridTextRecords records = gridtext::ParseGridText(text);
    QString written = gridtext::HeaderLine(records.Cols, records.Rows);
    for (const gridtext::TCellLine& cell : records.Cells)
        written += gridtext::CellLine(cell.Col, cell.Row, cell.Text);
    const gridtext::TGridTextRecords again = gridtext::ParseGridText(written);
    if (again.Cells.size() != records.Cells.size())
        std::abort();
    for (size_t i = 0; i < again.Cells.size(); ++i)
        if (again.Cells[i].Col != records.Cells[i].Col || again.Cells[i].Row != records.Cells[i].Row ||
            again.Cells[i].Text != records.Cells[i].Text)
            std::abort();

    std::vector<int> positions;
    for (size_t i = 0; i + 1 < size && i < 16; i += 2)
        positions.push_back(int(int8_t(data[i])) * 3);
    for (const QString& line : text.split(u'\n'))
        if (gridtext::FixedFields(line, positions).size() != qsizetype(positions.empty() ? 0 : positions.size() - 1))
            std::abort();
    return 0;
}
