#pragma once
// The manual's text laid out and written as a PDF: the Markdown text read into a QTextDocument,
// its pictures placed from the picture folder at most a text width wide, a contents table with
// page numbers put before the first chapter, each chapter on a new page, and the pages painted
// onto a QPdfWriter (A4) with their number at the foot. Fonts, the contents' heading and the
// title are the manual's language's (ManualLanguage): Liberation Sans for the text and Liberation
// Mono for what the user types, each followed by the family that draws the language's script.
// The PDF's character maps are mended (PdfTextMaps), so that its text searches and copies as written.
#include <QString>
#include <QStringList>

namespace manual {

struct ManualLanguage;

// The picture files the text names, in the order it names them.
QStringList PicturesNamedIn(const QString& markdown);

// Writes the PDF of `markdown` (whose pictures are file names in `pictureFolder`) to `pdfPath`,
// atomically. False with the reason in `error`: a picture the text names that is missing or
// unreadable, or a file that cannot be written.
bool WriteManualPdf(const QString& markdown, const QString& pictureFolder, const QString& pdfPath,
                    const ManualLanguage& language, QString* error);

} // namespace manual
