#include "platform/PrintJob.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>

#include <cups/cups.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// A job's spool file holds the whole document; a folder that cannot take this much cannot take
// a page of it either.
constexpr int kSpoolProbeBytes = 64 * 1024;

QString QueueAnswer(const QString& printer)
{
    const QByteArray full = printer.toLocal8Bit();
    const qsizetype slash = full.indexOf('/');
    const QByteArray name = slash < 0 ? full : full.left(slash);
    const QByteArray instance = slash < 0 ? QByteArray() : full.mid(slash + 1);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) {
        // A scheduler that is not running answers nothing, which the lookup alone does not tell
        // from a printer it does not know.
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
        if (!http)
            return QStringLiteral("the print system cannot be reached at %1: %2")
                .arg(QString::fromLocal8Bit(cupsServer()), QString::fromLocal8Bit(std::strerror(errno)));
        httpClose(http);
        const ipp_status_t status = cupsLastError();
        if (status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND)
            return QStringLiteral("the print system does not know this printer");
        return QStringLiteral("the print system cannot be reached: %1")
            .arg(QString::fromLocal8Bit(cupsLastErrorString()));
    }
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    QString why;
    if (accepting && std::strcmp(accepting, "false") == 0) {
        why = QStringLiteral("the printer does not accept jobs");
        const char* reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
        if (reasons && *reasons && std::strcmp(reasons, "none") != 0)
            why += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(reasons));
    }
    cupsFreeDests(1, dest);
    return why;
}

QString JobAnswer(const QString&)
{
    // Qt hands the spool file to the print system in the painter's end, on this thread; libcups
    // keeps the answer to the last request per thread.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString();
    const char* text = cupsLastErrorString();
    return text && *text ? QString::fromLocal8Bit(text)
                         : QStringLiteral("error %1").arg(int(cupsLastError()), 4, 16, QLatin1Char('0'));
}

QString SpoolAnswer()
{
    // Qt's print engine makes its spool file with libcups's cupsTempFd, in the temporary folder
    // ($TMPDIR, else /tmp), and ignores a failed write: a missing or full folder is found here,
    // the same way, before the job, so that no cut document is sent.
    const QString folder = qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp"));
    const auto fail = [&folder](int error) {
        return QStringLiteral("no spool file can be made in %1: %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(error)));
    };
    char path[1024] = {};
    const int fd = cupsTempFd(path, int(sizeof path));
    if (fd < 0)
        return fail(errno);
    const std::vector<char> block(kSpoolProbeBytes, 0);
    int error = 0;
    qsizetype written = 0;
    while (written < kSpoolProbeBytes) {
        const ssize_t n = ::write(fd, block.data() + written, size_t(kSpoolProbeBytes - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        written += n;
    }
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    ::close(fd);
    ::unlink(path);
    return error == 0 ? QString() : fail(error);
}

PrintSystem& Current()
{
    static PrintSystem system = RealPrintSystem();
    return system;
}

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool IsJob(QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty()
        && !IsPreviewPrinter(printer);
}

} // namespace

PrintSystem RealPrintSystem()
{
    return {QueueAnswer, JobAnswer, SpoolAnswer};
}

PrintSystem SetPrintSystem(PrintSystem system)
{
    const PrintSystem real = RealPrintSystem();
    if (!system.queue)
        system.queue = real.queue;
    if (!system.job)
        system.job = real.job;
    if (!system.spool)
        system.spool = real.spool;
    PrintSystem previous = Current();
    Current() = std::move(system);
    return previous;
}

bool IsPreviewPrinter(QPrinter& printer)
{
    const QPaintEngine* engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

bool BeginPrintJob(QPrinter& printer, QPainter& painter, QString* error)
{
    const QString name = printer.printerName();
    if (IsJob(printer)) {
        if (name.isEmpty())
            return Fail(error, QStringLiteral("No printer available for printing"));
        const QString queue = Current().queue(name);
        if (!queue.isEmpty())
            return Fail(error, QStringLiteral("Printer %1 cannot print: %2").arg(name, queue));
        const QString spool = Current().spool();
        if (!spool.isEmpty())
            return Fail(error, QStringLiteral("Printer %1 cannot print: %2").arg(name, spool));
    }
    if (!painter.begin(&printer)) {
        const QString target = printer.outputFileName().isEmpty() ? name : printer.outputFileName();
        return Fail(error, QStringLiteral("Printer could not be started: %1").arg(target));
    }
    return true;
}

bool EndPrintJob(QPrinter& printer, QPainter& painter, QString* error)
{
    const bool job = IsJob(printer);
    const QString name = printer.printerName();
    if (!painter.end())
        return Fail(error, QStringLiteral("Printer %1: the document could not be finished").arg(name));
    if (!job)
        return true;
    const QString answer = Current().job(name);
    if (!answer.isEmpty())
        return Fail(error, QStringLiteral("Printer %1 refused the job: %2").arg(name, answer));
    return true;
}

PageSpan ChosenPages(QPrinter& printer, int pages)
{
    PageSpan span {1, pages};
    if (printer.printRange() != QPrinter::PageRange || IsPreviewPrinter(printer))
        return span;
    // The dialog's "from" and "to"; a "to" of 0 leaves the range open at the end.
    if (printer.fromPage() > 0)
        span.first = printer.fromPage();
    if (printer.toPage() > 0)
        span.last = std::min(pages, printer.toPage());
    return span;
}

QString NoChosenPages(QPrinter& printer, int pages)
{
    return QStringLiteral("Pages %1 to %2 were chosen, but the document has %3 page(s): nothing was printed")
        .arg(printer.fromPage()).arg(printer.toPage()).arg(pages);
}

} // namespace platform
