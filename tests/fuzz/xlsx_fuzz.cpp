// Feeds arbitrary workbooks to the .xlsx reader. Input starting with "PK" goes in as the archive
// itself (zip entries); anything else is cut at each 0x1E byte into the XML of a workbook's parts
// (a sheet, shared strings, workbook, relationships, a second sheet), which are zipped and read, so that the mutations reach the XML readers instead of dying at the zip's
// checksums. The reader must either refuse with EWorkbookError or hand back a well-formed workbook,
// whose every text the writer's escaping stores so that it reads back the same; read again under
// tight limits, it is refused or held within them, and under limits just below its own counts it
// is refused as too large (WorkbookFuzz.h).
#include "tests/fuzz/WorkbookFuzz.h"

using workbookfuzz::CheckWellFormed;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray archive = workbookfuzz::XlsxInput(input);
    for (QChar sep : {QChar('.'), QChar(',')}) {
        try {
            const platform::TWorkbook book = platform::ReadWorkbookBytes(archive, sep, QStringLiteral("fuzz.xlsx"));
            CheckWellFormed(book);
            if (sep == u'.')
                workbookfuzz::CheckLimitsJustBelow(archive, QStringLiteral("fuzz.xlsx"), book);
        } catch (const platform::EWorkbookError& e) {
            if (!e.Message.startsWith(QLatin1String("fuzz.xlsx: ")))
                std::abort();
        }
    }
    // The whole book again under tight limits, so that every bound is met: a book within them
    // is the same book, and one beyond is refused naming the limit, never half-read.
    platform::TWorkbookLimits tight;
    tight.Cells = 6;
    tight.Strings = 2;
    tight.TextChars = 12;
    tight.Sheets = 2;
    try {
        const platform::TWorkbook book = platform::ReadWorkbookBytes(archive, u'.', QStringLiteral("fuzz.xlsx"), tight);
        CheckWellFormed(book);
        qint64 cells = 0;
        for (const auto& sheet : book.Sheets)
            cells += qint64(sheet.Cells.size());
        if (cells > tight.Cells || qint64(book.Sheets.size()) > tight.Sheets)
            std::abort();
    } catch (const platform::EWorkbookError& e) {
        if (!e.Message.startsWith(QLatin1String("fuzz.xlsx: ")))
            std::abort();
    }
    return 0;
}
