#pragma once
// Printing to a file through the one atomic writer. A printer set to write a PDF file would write
// the target directly (a full disk leaves a cut document in place of the old one, a pipe holds
// the program until something reads it); instead the document is painted into memory on a
// QPdfWriter set up like the printer (page layout, resolution, document name) and its bytes go
// through WriteFileAtomically: the old file stays on any failure, and a target that is not a
// regular file is refused. Its character maps are mended first (PdfTextMaps), so that a Chinese
// text in it is found and copied as the characters printed.
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace platform {

// Whether the printer would write a file (a PDF with an output file name), not a device or a
// print preview's pages.
bool PrintsToFile(QPrinter& printer);

// Paints the document with `paint` (given the device for new pages and its resolution, and an
// open painter on it; false: nothing to print) into memory, then writes it to the printer's
// output file. False with the reason ("Cannot write <path>: <reason>") in *error.
bool PrintToFile(QPrinter& printer, const std::function<bool(QPagedPaintDevice&, QPainter&)>& paint,
                 QString* error = nullptr);

} // namespace platform
