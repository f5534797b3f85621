#pragma once
// Printing the parameter window's tables: which grid and which title values the report of a
// chosen tab takes, and the report put on a printer (the preview of the Print button, or a PDF).
//
// The drive and file tabs print their own header values (the drive's labels, the file's name and
// labels), never the comparison's information grid, which may be empty or belong to an older
// comparison. The comparison tab prints the information grid as its comparison left it: the drive
// row for "Drive vs. default", the file row for "File vs. default", both for "Drive vs. File".
// The rows go straight from the grid into the report; nothing is stored on disk.
#include "parameters/ParameterPrintLayout.h"

#include <QString>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class TParameterForm;

namespace paramprint {

// The report of the shown tab whose caption is `choice` (drive, file, comparison, tried in that
// order); nothing when no shown tab has that caption. `date` goes to the title as it is.
std::optional<ReportSource> CollectReport(TParameterForm& form, const QString& choice,
                                          const QString& date);

// A4 portrait, 10 mm margins on every side.
void SetUpPrinter(QPrinter& printer);
// Lays the report out for the printer's page layout as it is now (paper, orientation, margins:
// the preview's buttons and the print dialog change them) and paints the pages its page range
// chooses, scaled from design pixels to its resolution. A printer set to print to a file gets
// the file through the atomic writer (painted into memory first); a printer device gets a job
// whose answer from the print system is read. False when nothing or not all was printed, with
// the reason in *error (never empty); *pages takes the number of pages printed.
bool PrintReport(QPrinter& printer, const ReportSource& source, QString* error = nullptr,
                 int* pages = nullptr);

// For the file bench: the report of the shown tab captioned `choice` written as a PDF to
// `pdfPath`. Returns the page count, or 0 when there is no such tab or the PDF could not be
// written (the reason in *error; the old file stays).
int PrintTableToPdf(TParameterForm& form, const QString& choice, const QString& pdfPath,
                    QString* error = nullptr);

} // namespace paramprint
