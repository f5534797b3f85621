// The grid's files at --rows (100,000) by --cols (10) of numbers and words, one cell in ten
// holding a comma and a double quote, one in a hundred a line break, in a temporary folder under
// --dir (the system's temporary folder): CSV saved and loaded (with delimiter detection) against
// what the work costs without CSV (reading every cell through SaveCell plus one QFile::write of
// the same bytes; reading the lines with QTextStream plus filling the grid with SetCells), and the
// grid text file and binary stream saved and loaded beside them. Then a workbook of
// --workbook-rows (10,000) rows of the same cells: saved as .xlsx (a figure beside them) and
// loaded again against one second, and the same workbook as legacy .xls (written by the office
// suite, `soffice`, when it is installed; the figure is left out without it) loaded against one
// second. Every load must give back the saved cells, and a workbook load must meet its second,
// else the program ends with 1. Each figure is printed with its bound from the same run.
#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridCsv.h"
#include "components/grid/io/GridFileSupport.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/resource.h>

namespace {

int kRows = 100000;
int kCols = 10;
int kWorkbookRows = 10000;
// What a user waits for a workbook to load at most.
constexpr double kWorkbookMs = 1000.0;

void Print(const char* name, double value, double bound, const char* boundName)
{
    std::printf("%s=%.3f\n%s_bound=%.3f (%s)\n%s_ok=%d\n", name, value, name, bound, boundName, name,
                value <= bound ? 1 : 0);
}


QString FileBenchText(int c, int r)
{
    const int i = r * kCols + c;
    if (i % 100 == 51)
        return QStringLiteral("line %1\r\nnext").arg(i);
    if (i % 10 == 3)
        return QStringLiteral("say \"%1\", twice").arg(i);
    return i % 2 ? QString::number(i * 13) : QStringLiteral("word%1").arg(i % 977);
}

bool FileBenchSame(TProStringGrid& a, TProStringGrid& b)
{
    if (a.RowCount() != b.RowCount() || a.ColCount() != b.ColCount())
        return false;
    for (int r = 0; r < a.RowCount(); ++r)
        for (int c = 0; c < a.ColCount(); ++c)
            if (a.Cells(c, r) != b.Cells(c, r))
                return false;
    return true;
}

double FileBenchMs(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// The name pattern of the temporary folder the files go to, under --dir or the system's.
QString FileBenchFolder(const QString& folder)
{
    return folder.isEmpty() ? QDir::tempPath() + QStringLiteral("/grid_files_bench-XXXXXX")
                            : QDir(folder).filePath(QStringLiteral("grid_files_bench-XXXXXX"));
}

// rows by --cols cells without fixed rows or columns, cell (c, r) holding text(c, r).
void FillFileBenchGrid(TProStringGrid& grid, int rows, const std::function<QString(int, int)>& text)
{
    grid.SetColCount(kCols);
    grid.SetRowCount(rows);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetCells(c, r, text(c, r));
}

bool RunFiles(const QString& folder)
{
    QTemporaryDir dir(FileBenchFolder(folder));
    TProStringGrid grid;
    QStringList texts;
    FillFileBenchGrid(grid, kRows, [&](int c, int r) {
        texts.append(FileBenchText(c, r));
        return texts.back();
    });
    const QString csv = dir.filePath(QStringLiteral("grid.csv"));
    // What the CSV save is made of: the bytes built from the cells, and their atomic write (a
    // temporary file synced to disk, then renamed), which a plain QFile::write does not do.
    QByteArray csvBytes;
    const double csvBytesMs = FileBenchMs([&] { csvBytes = TGridCsv(grid).Format(); });
    const double atomicWriteMs =
        FileBenchMs([&] { gridfile::WriteWholeFile(dir.filePath(QStringLiteral("atomic.csv")), csvBytes, {}); });
    const double csvSave = FileBenchMs([&] { grid.SaveToCSV(csv); });
    qint64 chars = 0;
    const double gridRead = FileBenchMs([&] {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                chars += grid.SaveCell(c, r).size();
    });
    QFile saved(csv);
    saved.open(QIODevice::ReadOnly);
    QByteArray bytes;
    const double plainRead = FileBenchMs([&] { bytes = saved.readAll(); });
    saved.close();
    const double plainWrite = FileBenchMs([&] {
        QFile out(dir.filePath(QStringLiteral("plain.csv")));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
    });
    int lines = 0;
    const double streamLines = FileBenchMs([&] {
        QFile in(csv);
        in.open(QIODevice::ReadOnly);
        QTextStream stream(&in);
        while (!stream.readLine().isNull())
            ++lines;
    });
    TProStringGrid filled;
    const double gridFill = FileBenchMs([&] {
        filled.SetColCount(kCols);
        filled.SetRowCount(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                filled.SetCells(c, r, texts[r * kCols + c]);
    });
    TProStringGrid fromCsv;
    fromCsv.SetColCount(1);
    fromCsv.SetRowCount(1);
    const double csvLoad = FileBenchMs([&] { fromCsv.LoadFromCSV(csv); });

    const QString txt = dir.filePath(QStringLiteral("grid.txt"));
    const double txtSave = FileBenchMs([&] { grid.SaveToFile(txt); });
    TProStringGrid fromTxt;
    fromTxt.SetMultilinecells(true);
    const double txtLoad = FileBenchMs([&] { fromTxt.LoadFromFile(txt); });
    const QString bin = dir.filePath(QStringLiteral("grid.bin"));
    const double binSave = FileBenchMs([&] { grid.SaveToBinFile(bin); });
    TProStringGrid fromBin;
    const double binLoad = FileBenchMs([&] { fromBin.LoadFromBinFile(bin); });

    const bool csvSame = FileBenchSame(grid, fromCsv);
    const bool txtSame = FileBenchSame(grid, fromTxt);
    const bool binSame = FileBenchSame(grid, fromBin);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("file_bytes=%lld\n", static_cast<long long>(bytes.size()));
    std::printf("grid_read_ms=%.3f\nplain_write_ms=%.3f\ncsv_bytes_ms=%.3f\natomic_write_ms=%.3f\n", gridRead,
                plainWrite, csvBytesMs, atomicWriteMs);
    Print("csv_save_ms", csvSave, 2 * (plainWrite + gridRead), "2 x (plain_write_ms + grid_read_ms)");
    std::printf("plain_read_ms=%.3f\nqtextstream_lines_ms=%.3f\ngrid_fill_ms=%.3f\n", plainRead, streamLines,
                gridFill);
    Print("csv_load_ms", csvLoad, 2 * (streamLines + gridFill), "2 x (qtextstream_lines_ms + grid_fill_ms)");
    std::printf("txt_save_ms=%.3f\ntxt_load_ms=%.3f\nbin_save_ms=%.3f\nbin_load_ms=%.3f\n", txtSave, txtLoad,
                binSave, binLoad);
    std::printf("rows_loaded=%d\nfile_lines=%d\nfile_chars_read=%lld\n", fromCsv.RowCount(), lines,
                static_cast<long long>(chars));
    std::printf("files_csv_same=%d\nfiles_txt_same=%d\nfiles_bin_same=%d\n", csvSame ? 1 : 0, txtSame ? 1 : 0,
                binSame ? 1 : 0);
    std::printf("peak_rss_mb=%.1f\n", usage.ru_maxrss / 1024.0);
    return csvSame && txtSame && binSame;
}

// The .xlsx as legacy .xls, written by the office suite in a profile of its own; empty when the
// suite is not installed or fails.
QString WorkbookAsXls(const QString& xlsx, const QString& folder)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        return {};
    QProcess convert;
    convert.start(office, {QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/office"),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xls"),
                           QStringLiteral("--outdir"), folder, xlsx});
    if (!convert.waitForFinished(180000) || convert.exitCode() != 0)
        return {};
    const QString xls = QDir(folder).filePath(QFileInfo(xlsx).completeBaseName() + QStringLiteral(".xls"));
    return QFileInfo::exists(xls) ? xls : QString();
}

// The workbook figures: the grid's rows at --workbook-rows saved as .xlsx and loaded back, and
// the same sheet loaded from .xls.
bool RunWorkbooks(const QString& folder)
{
    QTemporaryDir dir(FileBenchFolder(folder));
    TProStringGrid grid;
    FillFileBenchGrid(grid, kWorkbookRows, FileBenchText);
    // The workbook holds line breaks as LF alone, so that is what a load gives back.
    TProStringGrid expected;
    FillFileBenchGrid(expected, kWorkbookRows, [](int c, int r) {
        return FileBenchText(c, r).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    });

    const QString xlsx = dir.filePath(QStringLiteral("grid.xlsx"));
    const double xlsxSave = FileBenchMs([&] { grid.SaveToXLS(xlsx); });
    TProStringGrid fromXlsx;
    fromXlsx.SetFixedRows(0);
    fromXlsx.SetFixedCols(0);
    const double xlsxLoad = FileBenchMs([&] { fromXlsx.LoadFromXLS(xlsx); });
    const bool xlsxSame = FileBenchSame(expected, fromXlsx);
    std::printf("workbook_rows=%d\n", kWorkbookRows);
    std::printf("xlsx_save_ms=%.3f\n", xlsxSave);
    Print("xlsx_load_ms", xlsxLoad, kWorkbookMs, "goal");
    std::printf("files_xlsx_same=%d\n", xlsxSame ? 1 : 0);

    const QString xls = WorkbookAsXls(xlsx, dir.path());
    if (xls.isEmpty()) {
        std::printf("xls_load_ms=none (no office suite to write the .xls)\n");
        return xlsxSame && xlsxLoad <= kWorkbookMs;
    }
    TProStringGrid fromXls;
    fromXls.SetFixedRows(0);
    fromXls.SetFixedCols(0);
    const double xlsLoad = FileBenchMs([&] { fromXls.LoadFromXLS(xls); });
    const bool xlsSame = FileBenchSame(expected, fromXls);
    Print("xls_load_ms", xlsLoad, kWorkbookMs, "goal");
    std::printf("files_xls_same=%d\n", xlsSame ? 1 : 0);
    return xlsxSame && xlsSame && xlsxLoad <= kWorkbookMs && xlsLoad <= kWorkbookMs;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    QString folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rows") == 0)
            kRows = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--cols") == 0)
            kCols = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--workbook-rows") == 0)
            kWorkbookRows = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--dir") == 0)
            folder = QString::fromLocal8Bit(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: grid_files_bench [--rows N] [--cols N] [--workbook-rows N] [--dir PATH]\n");
            return 2;
        }
    }
    const bool files = RunFiles(folder);
    const bool workbooks = RunWorkbooks(folder);
    return files && workbooks ? 0 : 1;
}
