// Feeds arbitrary legacy workbooks to the .xls reader. An input whose first byte is even is a list
// of patches laid over a valid .xls (XlsPatch.h), so that the mutations reach the sheets and cells
// behind the compound file's header; an odd first byte sends the rest as the file itself. The
// reader must refuse with EWorkbookError naming the file or hand back sheets whose cells are
// ordered, unique and within the sheet's size.
#include "platform/Workbook.h"
#include "tests/fuzz/XlsPatch.h"

#include <QFile>

#include <cstdlib>

namespace {

QByteArray fixture;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QFile f(QStringLiteral(TORQUIN_FUZZ_XLS_FIXTURE));
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    fixture = f.readAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = xlspatch::LayOver(fixture, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (bytes.startsWith("PK"))
        return 0; // the .xlsx reader's own fuzzer covers archives
    try {
        const auto book = platform::ReadWorkbookBytes(bytes, QChar(','), QStringLiteral("fuzz.xls"));
        if (book.Sheets.empty() || book.ActiveSheet != 0)
            std::abort();
        for (const auto& sheet : book.Sheets) {
            for (size_t i = 0; i < sheet.Cells.size(); ++i) {
                const auto& c = sheet.Cells[i];
                if (c.Row >= sheet.RowCount || c.Col >= sheet.ColCount || sheet.Cell(c.Row, c.Col) != &c)
                    std::abort();
                if (i > 0 && (sheet.Cells[i - 1].Row > c.Row ||
                              (sheet.Cells[i - 1].Row == c.Row && sheet.Cells[i - 1].Col >= c.Col)))
                    std::abort();
            }
        }
    } catch (const platform::EWorkbookError& e) {
        if (!e.Message.startsWith(QLatin1String("fuzz.xls: ")))
            std::abort();
    }
    return 0;
}
