#pragma once
// A print job on a printer device, with the print system's answer. Qt's print engine spools the
// document to a temporary file and hands it to the print system at QPainter::end(), dropping the
// answer: a queue that refuses jobs, a printer gone or a scheduler stopped would all look like a
// good print, and a spool file that cannot be made ends the job with no reason. The calls here
// ask the queue before the job (is it known, does it accept jobs), check that the spool folder
// takes a file, and read the print system's answer to the submission after the end; every
// failure comes back with a reason for the caller to show.
//
// The same unit says which pages of a document the printer's page range (the print dialog's
// "Pages from ... to") chooses: Qt leaves the range to the application.
//
// Printing to a file (a PDF printer with an output file name) and a print preview's pages are
// no jobs of the print system: the checks pass them.
#include <QString>
#include <functional>

class QPainter;
class QPrinter;

namespace platform {

// Opens `painter` on `printer` for a job. False with the reason in *error (never empty): the
// queue refuses jobs or is not known, the print system cannot be reached, no spool file can be
// made, or the printer could not be started.
bool BeginPrintJob(QPrinter& printer, QPainter& painter, QString* error = nullptr);
// Ends the job opened by BeginPrintJob, which hands it to the print system. False with the
// reason in *error when the document could not be finished or the print system refused it.
bool EndPrintJob(QPrinter& printer, QPainter& painter, QString* error = nullptr);

// Whether the printer's paint engine is a print preview's, which records the pages as pictures.
bool IsPreviewPrinter(QPrinter& printer);

// The pages, from 1, of a document of `pages` pages that the printer's page range chooses: all
// of them unless the range is "Pages from ... to" (a preview shows all of them in any case).
// An empty span (first > last) when the chosen range holds none of the document's pages.
struct PageSpan {
    int first = 1;
    int last = 0;
    bool Empty() const { return first > last; }
    bool Holds(int page) const { return page >= first && page <= last; }
};
PageSpan ChosenPages(QPrinter& printer, int pages);
// The reason given when a chosen page range holds none of a document's pages.
QString NoChosenPages(QPrinter& printer, int pages);

// The print system's answers, replaceable by tests where no scheduler can run. `queue` says why
// the named queue would not take a job (empty: it takes jobs); `job` says why the print system
// refused the job this thread last handed it (empty: accepted); `spool` says why no spool file
// can be made (empty: it can).
struct PrintSystem {
    std::function<QString(const QString& printer)> queue;
    std::function<QString(const QString& printer)> job;
    std::function<QString()> spool;
};
// The real answers (libcups and the temporary folder).
PrintSystem RealPrintSystem();
// Puts `system` in place of the current answers (a missing function keeps the real one) and
// returns the previous ones.
PrintSystem SetPrintSystem(PrintSystem system);

} // namespace platform
