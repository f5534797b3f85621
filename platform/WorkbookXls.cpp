// The legacy .xls reader on libfreexl. freexl hands out a sheet's declared size and a value for
// every place inside it; only the places that hold a value become cells. freexl itself crashes on
// some damaged files, so it runs in a forked child that hands the sheets back through a pipe: a
// child that dies or hangs becomes an error about the file, never the end of the program.
#include "platform/WorkbookParts.h"

#include <QDataStream>
#include <QFile>

#include <freexl.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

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

TWorkbook ReadXlsInProcess(const QString& path, QChar decimalSep, const QString& name)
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

// A child gets this long to read a workbook; a damaged file that sends freexl round in circles
// ends as an error.
constexpr int XlsChildTimeoutMs = 30000;

QByteArray ReadXlsInChild(const QString& path, QChar decimalSep, const QString& name)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    try {
        const TWorkbook book = ReadXlsInProcess(path, decimalSep, name);
        stream << true << quint32(book.Sheets.size());
        for (const auto& sheet : book.Sheets) {
            stream << sheet.Name << quint32(sheet.Cells.size());
            for (const auto& c : sheet.Cells)
                stream << qint32(c.Row) << qint32(c.Col) << quint8(c.Kind) << c.Text;
        }
    } catch (const EWorkbookError& e) {
        stream << false << e.Message;
    }
    return out;
}

TWorkbook DecodeChildReply(const QByteArray& reply, const QString& name)
{
    QDataStream stream(reply);
    bool ok = false;
    stream >> ok;
    if (!ok) {
        QString message;
        stream >> message;
        if (stream.status() != QDataStream::Ok)
            Fail(name, QStringLiteral("the .xls reader gave no answer"));
        throw EWorkbookError(message);
    }
    TWorkbook book;
    quint32 sheets = 0;
    stream >> sheets;
    for (quint32 s = 0; s < sheets && stream.status() == QDataStream::Ok; ++s) {
        TWorkbookSheet sheet;
        quint32 cells = 0;
        stream >> sheet.Name >> cells;
        for (quint32 i = 0; i < cells && stream.status() == QDataStream::Ok; ++i) {
            qint32 row = 0, col = 0;
            quint8 kind = 0;
            QString text;
            stream >> row >> col >> kind >> text;
            if (kind > quint8(TWorkbookCell::Kind::Empty))
                Fail(name, QStringLiteral("the .xls reader's answer was garbled"));
            sheet.Cells.push_back({row, col, static_cast<enum TWorkbookCell::Kind>(kind), text});
        }
        FinishSheet(sheet);
        book.Sheets.push_back(std::move(sheet));
    }
    if (stream.status() != QDataStream::Ok || book.Sheets.size() != sheets)
        Fail(name, QStringLiteral("the .xls reader's answer was cut short"));
    return book;
}

void WriteAll(int fd, const QByteArray& data)
{
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

} // namespace

TWorkbook ReadXlsFile(const QString& path, QChar decimalSep, const QString& name)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        Fail(name, QStringLiteral("cannot start the .xls reader"));
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        Fail(name, QStringLiteral("cannot start the .xls reader"));
    }
    if (pid == 0) {
        ::close(fds[0]);
        WriteAll(fds[1], ReadXlsInChild(path, decimalSep, name));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray reply;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(XlsChildTimeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char chunk[65536];
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        reply.append(chunk, n);
    }
    ::close(fds[0]);
    if (timedOut)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut)
        Fail(name, QStringLiteral("the .xls workbook could not be read in time"));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(name, QStringLiteral("the .xls workbook is damaged (its reader failed)"));
    return DecodeChildReply(reply, name);
}

} // namespace platform::workbook_parts
