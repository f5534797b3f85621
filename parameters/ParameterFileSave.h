#pragma once
// What every format of "Save" shares: the save dialog with the format's filter and its
// extension, and the one message of a failed write. The window's save command and the workbook
// writer rely on the name coming back with its extension exactly once.
#include <QString>

class QWidget;

namespace paramfile {

// Format 0 text, 1 CSV, 2 workbook.
enum { kTextFormat = 0, kCsvFormat = 1, kWorkbookFormat = 2 };

// `name` with `extension` appended unless it already ends with it (compared without case).
QString WithExtension(const QString& name, const QString& extension);
// Runs the save dialog; the chosen name with its extension, or empty on cancel.
QString AskSaveName(QWidget* owner, int format);
// One message naming the file that could not be written.
void ReportSaveFailure(const QString& fileName, const QString& why);

} // namespace paramfile
