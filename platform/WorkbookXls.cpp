// The legacy .xls reader on libfreexl. freexl hands out a sheet's declared size and a value for
// every place inside it; only the places that hold a value become cells.
#include "platform/WorkbookParts.h"

#include <QFile>

#include <freexl.h>

namespace platform::workbook_parts {

namespace {

class TFreexlHandle {
public:
    explicit TFreexlHandle(const void* handle) : Handle(handle) {}
    ~TFreexlHandle()
    {
        if (Handle)
            freexl_close(Handle);
    }
    TFreexlHandle(const TFreexlHandle&) = delete;
    TFreexlHandle& operator=(const TFreexlHandle&) = delete;
    const void* Handle;
};

TWorkbookCell CellFromValue(const FreeXL_CellValue& value, int row, int col, QChar sep)
{
    TWorkbookCell cell{row, col, TWorkbookCell::Kind::Empty, {}};
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.Kind = TWorkbookCell::Kind::Number;
        cell.Text = QString::number(value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        cell.Kind = TWorkbookCell::Kind::Number;
        cell.Text = NumberText(value.value.double_value, sep);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        cell.Kind = TWorkbookCell::Kind::Text;
        cell.Text = value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
        break;
    default:
        break;
    }
    return cell;
}

} // namespace

TWorkbook ReadXlsFile(const QString& path, QChar decimalSep, const QString& name)
{
    const void* raw = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &raw);
    TFreexlHandle xls(raw);
    if (opened != FREEXL_OK)
        Fail(name, QStringLiteral("neither an .xlsx archive nor a readable .xls workbook (error %1)").arg(opened));

    unsigned int info = 0;
    if (freexl_get_info(xls.Handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        Fail(name, QStringLiteral("the workbook is protected with a password"));
    unsigned int sheetCount = 0;
    if (freexl_get_info(xls.Handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0)
        Fail(name, QStringLiteral("the workbook has no sheets"));

    TWorkbook book;
    for (unsigned int s = 0; s < sheetCount; ++s) {
        TWorkbookSheet sheet;
        const char* sheetName = nullptr;
        if (freexl_get_worksheet_name(xls.Handle, static_cast<unsigned short>(s), &sheetName) != FREEXL_OK)
            Fail(name, QStringLiteral("sheet %1 has no name").arg(s + 1));
        sheet.Name = sheetName ? QString::fromUtf8(sheetName) : QString();
        if (freexl_select_active_worksheet(xls.Handle, static_cast<unsigned short>(s)) != FREEXL_OK)
            Fail(name, QStringLiteral("sheet \"%1\" cannot be read").arg(sheet.Name));
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(xls.Handle, &rows, &cols) != FREEXL_OK)
            Fail(name, QStringLiteral("sheet \"%1\" cannot be read").arg(sheet.Name));
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue value{};
                const int got = freexl_get_cell_value(xls.Handle, r, c, &value);
                if (got != FREEXL_OK)
                    Fail(name, QStringLiteral("sheet \"%1\" cell %2 cannot be read (error %3)")
                                   .arg(sheet.Name, CellName(int(r), c)).arg(got));
                if (value.type != FREEXL_CELL_NULL)
                    sheet.Cells.push_back(CellFromValue(value, int(r), c, decimalSep));
            }
        }
        FinishSheet(sheet);
        book.Sheets.push_back(std::move(sheet));
    }
    return book;
}

} // namespace platform::workbook_parts
