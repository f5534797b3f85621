// Feeds arbitrary legacy workbooks to the .xls reader. An input whose first byte is even is a list
// of patches laid over a valid .xls (XlsPatch.h), so that the mutations reach the sheets and cells
// behind the compound file's header; an odd first byte sends the rest as the file itself. The
// reader must refuse with EWorkbookError naming the file or hand back a well-formed book
// (WorkbookFuzz.h), which read again under limits just below its own counts is refused as too
// large.
#include "platform/Workbook.h"
#include "tests/fuzz/WorkbookFuzz.h"
#include "tests/fuzz/XlsPatch.h"


#include <cstdlib>

namespace {

QByteArray fixture;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fixture = workbookfuzz::ReadXlsFixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = xlspatch::LayOver(fixture, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (bytes.startsWith("PK"))
        return 0; // the .xlsx reader's own fuzzer covers archives
    for (QChar sep : {QChar(','), QChar('.')}) {
        try {
            const auto book = platform::ReadWorkbookBytes(bytes, sep, QStringLiteral("fuzz.xls"));
            if (book.ActiveSheet != 0)
                std::abort();
            workbookfuzz::CheckWellFormed(book);
            // The legacy reader keeps no cell outside the size, an empty one neither.
            for (const auto& sheet : book.Sheets)
                for (const auto& c : sheet.Cells)
                    if (c.Row >= sheet.RowCount || c.Col >= sheet.ColCount)
                        std::abort();
            if (sep == u'.')
                workbookfuzz::CheckLimitsJustBelow(bytes, QStringLiteral("fuzz.xls"), book);
        } catch (const platform::EWorkbookError& e) {
            if (!e.Message.startsWith(QLatin1String("fuzz.xls: ")))
                std::abort();
        }
    }
    return 0;
}
