/*
 * Opens the shared library the first time it is needed, looks up by name the functions called
 * through it, and serves one filled table of pointers from then on. Load runs LoadOnce through a
 * static, and LoadOnce fills the table field by field with Resolve. Either outcome lasts as long
 * as the process: after a failure, later calls throw with the stored reason and do not try again.
 */
#include "platform/XlsxWriterLibrary.h"
#include "platform/WorkbookParts.h"

#include <dlfcn.h>

#include <mutex>

namespace platform::workbook_parts {

namespace {

// F is deduced from the table field, so the pointer takes the signature that the library's own
// header declares.
template <typename F>
bool Resolve(void* handle, const char* name, F& fn)
{
    fn = reinterpret_cast<F>(dlsym(handle, name));
    return fn != nullptr;
}

// Null when the library or one of its functions is missing; why is in *error.
const TXlsxWriterLibrary* LoadOnce(QString* error)
{
    static TXlsxWriterLibrary lib{};
    // RTLD_NOW makes an unresolved dependency fail here, where it can be reported, and not at some
    // later call.
    void* handle = dlopen(TORQUIN_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (!handle) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    // The chain stops at the first missing name, so dlerror() below still describes that one.
    const bool ok = Resolve(handle, "workbook_new_opt", lib.WorkbookNewOpt) &&
                    Resolve(handle, "workbook_add_worksheet", lib.WorkbookAddWorksheet) &&
                    Resolve(handle, "workbook_add_format", lib.WorkbookAddFormat) &&
                    Resolve(handle, "workbook_close", lib.WorkbookClose) &&
                    Resolve(handle, "format_set_num_format", lib.FormatSetNumFormat) &&
                    Resolve(handle, "format_set_bold", lib.FormatSetBold) &&
                    Resolve(handle, "format_set_pattern", lib.FormatSetPattern) &&
                    Resolve(handle, "format_set_bg_color", lib.FormatSetBgColor) &&
                    Resolve(handle, "format_set_font_color", lib.FormatSetFontColor) &&
                    Resolve(handle, "worksheet_write_string", lib.WorksheetWriteString) &&
                    Resolve(handle, "worksheet_write_number", lib.WorksheetWriteNumber) &&
                    Resolve(handle, "worksheet_write_boolean", lib.WorksheetWriteBoolean) &&
                    Resolve(handle, "worksheet_merge_range", lib.WorksheetMergeRange) &&
                    Resolve(handle, "worksheet_set_column_opt", lib.WorksheetSetColumnOpt) &&
                    Resolve(handle, "worksheet_set_row_opt", lib.WorksheetSetRowOpt) &&
                    Resolve(handle, "lxw_strerror", lib.Strerror);
    if (!ok) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    return &lib;
}

} // namespace

const TXlsxWriterLibrary& TXlsxWriterLibrary::Load(const QString& fileName)
{
    // Must stand before lib, whose initialiser writes to it.
    static QString error;
    static const TXlsxWriterLibrary* lib = LoadOnce(&error); // initialised once, thread-safe
    if (!lib)
        Fail(fileName, QStringLiteral("the workbook writer library is missing (%1)").arg(error));
    return *lib;
}

} // namespace platform::workbook_parts
