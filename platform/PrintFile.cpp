#include "platform/PrintFile.h"

#include "platform/AtomicFile.h"
#include "platform/PdfTextMaps.h"
#include "platform/PrintJob.h"

#include <QBuffer>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace platform {

bool PrintsToFile(QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return false;
    // A print preview collects its pages through an engine of its own, which records pictures.
    return !IsPreviewPrinter(printer);
}

bool PrintToFile(QPrinter& printer, const std::function<bool(QPagedPaintDevice&, QPainter&)>& paint,
                 QString* error)
{
    // The file is opened first, so that a target that cannot be written (a pipe, a folder, no
    // such folder, a read-only volume) stops the job before anything is painted.
    AtomicFileWriter file(printer.outputFileName());
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!file.Open())
        return fail(file.Error());
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&memory);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("Cannot write %1: the document could not be made").arg(printer.outputFileName()));
        const bool painted = paint(writer, painter);
        if (!painter.end() || !painted)
            return fail(QStringLiteral("Cannot write %1: the document could not be made").arg(printer.outputFileName()));
    }
    // Its text searches and copies as printed; a document the mending does not know is written
    // as painted.
    QByteArray document;
    QString unmended;
    if (!MendTextMaps(memory.data(), &document, &unmended))
        document = memory.data();
    if (!file.Write(document) || !file.Commit())
        return fail(file.Error());
    return true;
}

} // namespace platform
