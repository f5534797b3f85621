#pragma once
// libxlsxwriter, loaded on first use into a scope of its own. libxlsxwriter writes its archives
// through the system's minizip, while QuaZip (which reads the .xlsx files) carries its own
// altered minizip under the same symbol names; linked into one program, whichever loads first
// serves both, and the other crashes. Loaded with RTLD_DEEPBIND, libxlsxwriter and its minizip
// bind to each other and never to QuaZip's copies. Callers use the function pointers below in
// place of the library's functions; Load() throws EWorkbookError when the library is missing.
#include <QString>

#include <xlsxwriter.h>

namespace platform::workbook_parts {

struct TXlsxWriterLibrary {
    decltype(&workbook_new_opt) WorkbookNewOpt;
    decltype(&workbook_add_worksheet) WorkbookAddWorksheet;
    decltype(&workbook_add_format) WorkbookAddFormat;
    decltype(&workbook_close) WorkbookClose;
    decltype(&format_set_num_format) FormatSetNumFormat;
    decltype(&format_set_bold) FormatSetBold;
    decltype(&format_set_pattern) FormatSetPattern;
    decltype(&format_set_bg_color) FormatSetBgColor;
    decltype(&format_set_font_color) FormatSetFontColor;
    decltype(&worksheet_write_string) WorksheetWriteString;
    decltype(&worksheet_write_number) WorksheetWriteNumber;
    decltype(&worksheet_write_boolean) WorksheetWriteBoolean;
    decltype(&worksheet_merge_range) WorksheetMergeRange;
    decltype(&worksheet_set_column_opt) WorksheetSetColumnOpt;
    decltype(&worksheet_set_row_opt) WorksheetSetRowOpt;
    decltype(&lxw_strerror) Strerror;

    // The loaded library; fileName names the workbook in the error when it cannot be loaded.
    static const TXlsxWriterLibrary& Load(const QString& fileName);
};

} // namespace platform::workbook_parts
