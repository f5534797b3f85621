// The parameter window's files: a drive table saved through the Save button as text, CSV and
// workbook, read back through Read File as the folder list does, and compared with the drive
// table cell by cell and box by box. The program's windows are built offscreen and every dialog
// is scripted: the format is chosen on its lamps, the source by its tab caption, and the name
// "table" typed into the save dialog (table.txt, table.CSV, table.xlsx).
//
//   paramfile_bench [--table DUMP | --rows N] [--series S] [--decimal-sep . | ,]
//                   [--compare default|file] [--keep DIR] [--print PDF]
//   paramfile_bench --read FILE [--decimal-sep . | ,] [--dump OUT]
//
// The drive table comes from DUMP (the --dump file of param_bench) or is generated: N parameters
// (600) in groups of up to 50 of series S (2), with decimals, signed values, read-only rows and
// four-space units among them. Per format it prints <fmt>_bytes, <fmt>_save_ms and <fmt>_read_ms
// (each the median of five runs) against <fmt>_save_ms_bound and <fmt>_read_ms_bound (one 16.7 ms
// frame for text and CSV, three for the workbook), <fmt>_roundtrip (1 when every cell and box
// came back, with the layout's own losses: "####" and padding), <fmt>_copy_ms (a plain copy of
// the same file, the floor) and <fmt>_ok. With --compare the comparison ("Drive vs. default", or
// "Drive vs. File" after the text file was read back and every fourth Data in the file table set
// to its Max, so that there are differences to list) is saved as compare.txt, compare.CSV and
// compare.xlsx and read back the same way (compare_<fmt>_...). With --print the drive table (or
// the comparison) goes through the Print button into PDF and print_pages is its page count.
//
// --read reads one file through Read File and prints the last message box (message, caption),
// file_rows (the file grid's rows below its title row while the file tab shows, else 0),
// file_series, file_groups, compare_kind and compare_rows (the comparison grid's rows while its
// tab shows, else 0); --dump writes the file table (or the comparison, columns 1 to 10) in the
// dump format. Exit 0 when every bound was met and everything came back, 1 otherwise, 2 for a bad
// command line.
#include "LinkBenchSupport.h"

#include "app/MainForm.h"
#include "components/files/Riredavevirazu28.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selfileformat.h"
#include "parameters/Selparaprint.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

using platform::DialogService;

namespace {

using namespace benchlink;

constexpr const char* kBench = "paramfile_bench";
constexpr const char* kUsage =
    "paramfile_bench [--table DUMP | --rows N] [--series S] [--decimal-sep . | ,] "
    "[--compare default|file] [--keep DIR] [--print PDF]\n"
    "       paramfile_bench --read FILE [--decimal-sep . | ,] [--dump OUT]";
constexpr double kFrameMs = 16.7;
constexpr int kRuns = 5;
constexpr int kGroupRows = 50;
const QString kTitleMark = QStringLiteral("*****");

struct Options {
    QString table;
    int rows = 600;
    int series = 2;
    QString decimalSep = QStringLiteral(".");
    QString compare; // "", "default" or "file"
    QString keep;
    QString print;
    QString read;
    QString dump;
};

bool Parse(const QStringList& args, Options& o, QString& error)
{
    auto text = [](QString& to) { return [&to](const QString& v) { to = v; return !v.isEmpty(); }; };
    const bool ok = ParseCommandLine(
        args, nullptr,
        {{"--table", false, text(o.table)},
         {"--rows", false, WholeNumber(o.rows, 1, 100000)},
         {"--series", false, WholeNumber(o.series, 0, 255)},
         {"--decimal-sep", false,
          [&](const QString& v) { o.decimalSep = v; return v == QLatin1String(".") || v == QLatin1String(","); }},
         {"--compare", false,
          [&](const QString& v) { o.compare = v; return v == QLatin1String("default") || v == QLatin1String("file"); }},
         {"--keep", false, text(o.keep)},
         {"--print", false, text(o.print)},
         {"--read", false, text(o.read)},
         {"--dump", false, text(o.dump)}},
        error);
    if (!ok)
        return false;
    if (!o.read.isEmpty() && (!o.table.isEmpty() || !o.compare.isEmpty() || !o.keep.isEmpty() || !o.print.isEmpty())) {
        error = QStringLiteral("--read takes only --decimal-sep and --dump");
        return false;
    }
    if (o.read.isEmpty() && !o.dump.isEmpty()) {
        error = QStringLiteral("--dump goes with --read");
        return false;
    }
    return true;
}

int Fail(const QString& reason)
{
    return benchlink::Fail(kBench, reason);
}

TParameterForm* Form()
{
    return ParameterForm;
}

bool Shown(QWidget* sheet)
{
    return Form()->PageControl1->isTabVisible(Form()->PageControl1->indexOf(sheet));
}

QString Caption(QWidget* sheet)
{
    return Form()->PageControl1->tabText(Form()->PageControl1->indexOf(sheet));
}

// ---- the drive table -------------------------------------------------------------------------

struct DriveTable {
    QStringList labels; // model, version, current, voltage, power
    int series = 2;
    std::vector<int> sizes;
    QStringList titles; // row 0, columns 1-12; empty keeps the grid's own
    struct Row {
        QStringList cells; // columns 1-12
        int box = -1;      // -1 none, 0 unticked, 1 ticked
    };
    std::vector<Row> rows; // from grid row 1
};

QString Fixed(int value, int dot)
{
    if (dot == 0)
        return QString::number(value);
    const int scale = dot == 1 ? 10 : dot == 2 ? 100 : 1000;
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const int a = std::abs(value);
    return sign + QString::number(a / scale) + u'.' + QString::number(a % scale).rightJustified(dot, u'0');
}

DriveTable Generated(int count, int series)
{
    DriveTable t;
    t.labels = {QStringLiteral("VFD015C43A"), QStringLiteral("2.04"), QStringLiteral("4.2"),
                QStringLiteral("460"), QStringLiteral("1.5(2)")};
    t.series = series;
    // A series-0 drive has no groups to show: one group without a title row.
    int groups = series == 0 ? 1 : std::min<int>(MaxGroupCount + 1, (count + kGroupRows - 1) / kGroupRows);
    const int perGroup = (count + groups - 1) / groups;
    static const char* const kUnits[] = {"Hz", "%", "s", "A", "", "V"};
    int made = 0;
    for (int g = 0; g < groups; ++g) {
        const int size = std::min(perGroup, count - made);
        t.sizes.push_back(size);
        if (series != 0) {
            DriveTable::Row title;
            for (int c = 1; c <= 11; ++c)
                title.cells << kTitleMark;
            title.cells << QString();
            title.cells[2] = QStringLiteral("%1 - Group %1 Settings").arg(g);
            t.rows.push_back(title);
        }
        for (int i = 0; i < size; ++i, ++made) {
            const int dot = i % 3;
            const bool readOnly = i % 6 == 5;
            const int value = ((made * 37) % 2001) - (i % 4 == 1 ? 1000 : 0);
            const int def = i % 5 == 2 ? value : value / 2;
            const QString address = QStringLiteral("%1").arg(g * 256 + i, 4, 16, QLatin1Char('0')).toUpper();
            QString description = QStringLiteral("Parameter %1 of group %2").arg(i).arg(g);
            if (i % 7 == 3)
                description = QStringLiteral("Accel %1").arg(i).leftJustified(16); // trailing blanks kept
            DriveTable::Row row;
            row.cells = {QStringLiteral("%1-%2").arg(g, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0')),
                         address,
                         description,
                         i % 5 == 4 ? QStringLiteral("    ") : QString::fromLatin1(kUnits[i % 6]),
                         Fixed(value, dot),
                         Fixed(def, dot),
                         Fixed(-1000, dot),
                         Fixed(1000, dot),
                         readOnly ? QStringLiteral("Read-Only") : QStringLiteral("Writable"),
                         address,
                         QString::number(dot),
                         QString::number(i % 2)};
            row.box = i % 3 == 0 ? 1 : 0;
            t.rows.push_back(row);
        }
    }
    return t;
}

// The --dump file of param_bench: a "#" line of name=value fields, then one line per grid row
// (box "V", "X" or "-", then columns 1-12), tab-separated, row 0 the title row.
std::optional<DriveTable> FromDump(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read ") + path;
        return std::nullopt;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || !lines[0].startsWith('#')) {
        error = path + QStringLiteral(": no \"#\" line");
        return std::nullopt;
    }
    DriveTable t;
    t.labels = QStringList{QString(), QString(), QString(), QString(), QString()};
    static const char* const kLabelNames[] = {"model=", "version=", "current=", "voltage=", "power="};
    for (const QString& field : QString::fromUtf8(lines[0]).split(u'\t')) {
        for (int i = 0; i < 5; ++i)
            if (field.startsWith(QLatin1String(kLabelNames[i])))
                t.labels[i] = field.section(u'=', 1);
        if (field.startsWith(QLatin1String("series=")))
            t.series = field.section(u'=', 1).toInt();
        if (field.startsWith(QLatin1String("sizes=")))
            for (const QString& s : field.section(u'=', 1).split(u',', Qt::SkipEmptyParts))
                t.sizes.push_back(s.toInt());
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        QStringList fields = QString::fromUtf8(lines[i]).split(u'\t');
        if (fields.size() != 13) {
            error = QStringLiteral("%1 line %2: %3 fields, 13 are needed").arg(path).arg(i + 1).arg(fields.size());
            return std::nullopt;
        }
        if (i == 1) {
            t.titles = fields.mid(1);
            continue;
        }
        DriveTable::Row row;
        row.box = fields[0] == QLatin1String("V") ? 1 : fields[0] == QLatin1String("X") ? 0 : -1;
        row.cells = fields.mid(1);
        t.rows.push_back(row);
    }
    if (int(t.sizes.size()) > MaxGroupCount + 1) {
        error = path + QStringLiteral(": more groups than a drive reports");
        return std::nullopt;
    }
    return t;
}

// The drive table as "Read Drive" leaves it: labels, series, group sizes, grid, tab shown.
void FillDriveTable(const DriveTable& t)
{
    TParameterForm* p = Form();
    TUiLabel* labels[] = {p->ModelUiLabel, p->VersionUiLabel, p->RatedCurrentUiLabel,
                          p->RatedVoltageUiLabel, p->HPUiLabel};
    for (int i = 0; i < 5; ++i)
        labels[i]->SetCaption(t.labels.value(i));
    ADDRESSINFO& info = MainForm->AddressInfo;
    info.DriveSeries = quint8(t.series);
    info.GroupCount = quint8(t.sizes.size());
    info.GroupSizes.fill(0);
    for (size_t g = 0; g < t.sizes.size() && g < info.GroupSizes.size(); ++g)
        info.GroupSizes[g] = quint16(t.sizes[g]);
    p->RparaGaLED->setVisible(false);
    TProStringGrid* grid = p->DriveProStringGrid;
    grid->SetRowCount(int(t.rows.size()) + 1);
    for (int c = 0; c < t.titles.size() && c < 12; ++c)
        grid->SetCellsEx(c + 1, 0, t.titles[c]);
    for (int r = 0; r < int(t.rows.size()); ++r) {
        const DriveTable::Row& row = t.rows[size_t(r)];
        for (int c = 1; c <= 12; ++c)
            grid->SetCellsEx(c, r + 1, row.cells.value(c - 1));
        if (row.box >= 0)
            grid->AddCheckBox(0, r + 1, row.box == 1, false);
    }
    p->PageControl1->setTabVisible(p->PageControl1->indexOf(p->DriveTabSheet), true);
    p->PageControl1->setCurrentWidget(p->DriveTabSheet);
    p->DriveTableLoaded = 1;
}

// ---- the window's commands, scripted -----------------------------------------------------------

struct Format {
    const char* name;     // in the figures' names
    const char* file;     // the name the save gives "table"
    TGaLED* TSelFileFormatForm::*led;
    double bound;
};

const Format kFormats[] = {
    {"txt", ".txt", &TSelFileFormatForm::TxtGaLED, kFrameMs},
    {"csv", ".CSV", &TSelFileFormatForm::CsvGaLED, kFrameMs},
    {"xlsx", ".xlsx", &TSelFileFormatForm::ExcelGaLED, 3 * kFrameMs},
};

void SaveThroughButton(QWidget* sheet, const Format& f, const QString& typed)
{
    SelFileFormatForm->GaLEDClick(SelFileFormatForm->*f.led);
    const QString caption = Caption(sheet);
    DialogService::QueueModal([caption](QDialog*) {
        SelParaPrintForm->ParameterComboBox->setCurrentText(caption);
        return int(platform::mrOk);
    });
    platform::TFileDialog::QueueFileName(typed);
    Form()->SaveTransparentButtonClick(nullptr);
}

// Read File as a double-click in the folder list does it.
void ReadThroughList(const QString& path)
{
    Form()->FbFilelistView->SetSelectedItem(path);
    Form()->FbFilelistViewDblClick(nullptr);
}

void RunCompare(const QString& kind)
{
    DialogService::QueueModal([kind](QDialog*) {
        SelCompKindForm->ParameterComboBox->setCurrentText(kind);
        return int(platform::mrOk);
    });
    Form()->CompareTransparentButtonClick(nullptr);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double TimedMs(const std::function<void()>& step)
{
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer clock;
        clock.start();
        step();
        runs.push_back(clock.nsecsElapsed() / 1e6);
    }
    return Median(runs);
}

QString LastMessage(QString* caption = nullptr)
{
    const auto& shown = DialogService::Shown();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (it->kind == platform::ShownDialog::Kind::Message) {
            if (caption)
                *caption = it->caption;
            return it->text;
        }
    if (caption)
        caption->clear();
    return QString();
}

bool Ticked(TProStringGrid* g, int row, bool* has)
{
    bool state = false;
    *has = g->GetCheckBoxState(0, row, state);
    return state;
}

// The file table against the drive table. Text and CSV lose a four-space cell ("####" reads
// back empty) and the padding's trailing blanks outside Description; a workbook loses nothing.
int Differences(bool workbook)
{
    TProStringGrid* d = Form()->DriveProStringGrid;
    TProStringGrid* f = Form()->FileProStringGrid;
    if (f->RowCount() != d->RowCount())
        return std::abs(f->RowCount() - d->RowCount()) + 1;
    int differences = 0;
    for (int r = 1; r < d->RowCount(); ++r) {
        for (int c = 1; c <= 12; ++c) {
            QString want = d->GetCellsEx(c, r);
            if (!workbook) {
                if (want == QLatin1String("    "))
                    want.clear();
                else if (c != 3)
                    while (want.endsWith(u' '))
                        want.chop(1);
            }
            if (f->GetCellsEx(c, r) != want)
                ++differences;
        }
        bool dh = false, fh = false;
        if (Ticked(d, r, &dh) != Ticked(f, r, &fh) || dh != fh)
            ++differences;
    }
    const ADDRESSINFO& info = MainForm->AddressInfo;
    TParameterForm* p = Form();
    if (p->FileSeries != info.DriveSeries || p->FileGroupCount != info.GroupCount)
        ++differences;
    for (int g = 0; g < info.GroupCount; ++g)
        if (p->FileGroupSizes[size_t(g)] != info.GroupSizes[size_t(g)])
            ++differences;
    if (p->ModelFUiLabel->Caption() != p->ModelUiLabel->Caption()
        || p->HPFUiLabel->Caption() != p->HPUiLabel->Caption())
        ++differences;
    return differences;
}

// The comparison grid's cells, columns 1 to 10; `asText` applies the text layout's losses.
QStringList ComparisonCells(bool asText = false)
{
    TProStringGrid* g = Form()->CompareProStringGrid;
    QStringList cells;
    for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 1; c <= 10; ++c) {
            QString cell = g->GetCellsEx(c, r);
            if (asText) {
                if (cell == QLatin1String("    "))
                    cell.clear();
                else if (c != 3)
                    while (cell.endsWith(u' '))
                        cell.chop(1);
            }
            cells << cell;
        }
    return cells;
}

qint64 CopyMs(const QString& path, double* ms)
{
    const QString copy = path + QStringLiteral(".copy");
    *ms = TimedMs([&] {
        QFile in(path);
        QFile out(copy);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(in.readAll());
    });
    QFile::remove(copy);
    return QFileInfo(path).size();
}

// Saves the shown `sheet` in every format as `name`, reads each file back and checks it with
// `sameAgain`; prints the figures under `prefix`. False when a bound was missed or a file did
// not come back.
bool MeasureFormats(const QString& dir, QWidget* sheet, const QString& name, const char* prefix,
                    const std::function<void()>& prepare,
                    const std::function<bool(bool workbook)>& sameAgain)
{
    bool all = true;
    for (const Format& f : kFormats) {
        if (prepare)
            prepare();
        const QString typed = QDir(dir).filePath(name);
        const QString path = typed + QLatin1String(f.file);
        const QByteArray key = QByteArray(prefix) + f.name;
        DialogService::ClearShown();
        const double saveMs = TimedMs([&] { SaveThroughButton(sheet, f, typed); });
        const QString saveMessage = LastMessage();
        const double readMs = TimedMs([&] { ReadThroughList(path); });
        const QString readMessage = LastMessage();
        const bool back = saveMessage.isEmpty() && readMessage.isEmpty()
                          && sameAgain(f.led == &TSelFileFormatForm::ExcelGaLED);
        double copyMs = 0;
        const qint64 bytes = CopyMs(path, &copyMs);
        const bool ok = back && saveMs <= f.bound && readMs <= f.bound;
        std::printf("%s_bytes=%lld\n", key.constData(), static_cast<long long>(bytes));
        PrintFigure((key + "_save_ms").constData(), saveMs);
        PrintFigure((key + "_save_ms_bound").constData(), f.bound, "%.1f");
        PrintFigure((key + "_read_ms").constData(), readMs);
        PrintFigure((key + "_read_ms_bound").constData(), f.bound, "%.1f");
        std::printf("%s_roundtrip=%d\n", key.constData(), back ? 1 : 0);
        PrintFigure((key + "_copy_ms").constData(), copyMs);
        std::printf("%s_ok=%d\n", key.constData(), ok ? 1 : 0);
        if (!saveMessage.isEmpty() || !readMessage.isEmpty())
            PrintText((key + "_message").constData(), QString(saveMessage + readMessage).replace(u'\n', u' '));
        all = all && ok;
    }
    return all;
}

// Print, the table chosen by its caption, and the preview's printer turned into a PDF writer.
int PrintThroughButton(QWidget* sheet, const QString& pdf)
{
    const QString caption = Caption(sheet);
    DialogService::QueueModal([caption](QDialog*) {
        SelParaPrintForm->ParameterComboBox->setCurrentText(caption);
        return int(platform::mrOk);
    });
    DialogService::QueueModal([pdf](QDialog* d) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(d)) {
            QPrinter* printer = preview->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            emit preview->paintRequested(printer);
        }
        return int(platform::mrOk);
    });
    QFile::remove(pdf);
    Form()->PrintTransparentButtonClick(nullptr);
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"));
}

int RunTable(const Options& o)
{
    QString error;
    std::optional<DriveTable> table = o.table.isEmpty() ? Generated(o.rows, o.series) : FromDump(o.table, error);
    if (!table)
        return Fail(error);
    FillDriveTable(*table);
    QTemporaryDir temp;
    QString dir = o.keep;
    if (dir.isEmpty()) {
        if (!temp.isValid())
            return Fail(QStringLiteral("no temporary folder"));
        dir = temp.path();
    } else if (!QDir().mkpath(dir)) {
        return Fail(QStringLiteral("cannot make ") + dir);
    }
    TParameterForm* p = Form();
    std::printf("rows=%d\n", p->DriveProStringGrid->RowCount() - 1);
    std::printf("series=%d\n", table->series);
    std::printf("groups=%d\n", int(table->sizes.size()));
    PrintText("decimal_sep", o.decimalSep);
    PrintFigure("frame_ms", kFrameMs, "%.1f");
    bool all = MeasureFormats(dir, p->DriveTabSheet, QStringLiteral("table"), "", {},
                              [p](bool workbook) {
                                  return p->PageControl1->currentWidget() == p->FileTabSheet
                                         && Differences(workbook) == 0;
                              });

    QWidget* printed = p->DriveTabSheet;
    if (!o.compare.isEmpty()) {
        if (o.compare == QLatin1String("file")) {
            ReadThroughList(QDir(dir).filePath(QStringLiteral("table.txt")));
            // A reference file differs from the drive somewhere: every fourth Data set to Max.
            TProStringGrid* f = p->FileProStringGrid;
            for (int r = 1; r < f->RowCount(); r += 4)
                if (f->GetCellsEx(1, r) != kTitleMark)
                    f->SetCellsEx(5, r, f->GetCellsEx(8, r));
        }
        const QString kind = o.compare == QLatin1String("file") ? QStringLiteral("Drive vs. File")
                                                                 : QStringLiteral("Drive vs. default");
        RunCompare(kind);
        if (p->CompKindLabel->Caption() != kind || !Shown(p->CompareTabSheet))
            return Fail(QStringLiteral("the comparison \"%1\" did not run").arg(kind));
        std::printf("compare_rows=%d\n", p->CompareProStringGrid->RowCount());
        QStringList cells, textCells;
        // Reading a comparison back replaces the one saved: each format saves it fresh.
        auto fresh = [&] {
            RunCompare(kind);
            cells = ComparisonCells();
            textCells = ComparisonCells(true);
        };
        all = MeasureFormats(dir, p->CompareTabSheet, QStringLiteral("compare"), "compare_", fresh,
                             [&](bool workbook) {
                                 return p->PageControl1->currentWidget() == p->CompareTabSheet
                                        && p->CompKindLabel->Caption() == kind
                                        && ComparisonCells() == (workbook ? cells : textCells);
                             })
              && all;
        printed = p->CompareTabSheet;
    }
    if (!o.print.isEmpty()) {
        const int pages = PrintThroughButton(printed, o.print);
        std::printf("print_pages=%d\n", pages);
        all = all && pages > 0;
    }
    return all ? 0 : 1;
}

// ---- --read ------------------------------------------------------------------------------------

bool DumpRead(const QString& path)
{
    TParameterForm* p = Form();
    const bool fileShown = Shown(p->FileTabSheet) && p->PageControl1->currentWidget() == p->FileTabSheet;
    QStringList head {QStringLiteral("#")};
    QByteArray out;
    TProStringGrid* grid = fileShown ? p->FileProStringGrid : p->CompareProStringGrid;
    const int last = fileShown ? 12 : 10;
    if (fileShown) {
        QStringList sizes;
        for (int g = 0; g < p->FileGroupCount; ++g)
            sizes << QString::number(p->FileGroupSizes[size_t(g)]);
        head << QStringLiteral("model=") + p->ModelFUiLabel->Caption()
             << QStringLiteral("version=") + p->VersionFUiLabel->Caption()
             << QStringLiteral("current=") + p->RatedCurrentFUiLabel->Caption()
             << QStringLiteral("voltage=") + p->RatedVoltageFUiLabel->Caption()
             << QStringLiteral("power=") + p->HPFUiLabel->Caption()
             << QStringLiteral("series=") + QString::number(p->FileSeries)
             << QStringLiteral("groups=") + QString::number(p->FileGroupCount)
             << QStringLiteral("sizes=") + sizes.join(u',');
    } else {
        head << QStringLiteral("kind=") + p->CompKindLabel->Caption();
    }
    out = head.join(u'\t').toUtf8() + '\n';
    for (int r = 0; r < grid->RowCount(); ++r) {
        bool has = false;
        const bool state = Ticked(grid, r, &has);
        QStringList cells {has ? (state ? QStringLiteral("V") : QStringLiteral("X")) : QStringLiteral("-")};
        for (int c = 1; c <= last; ++c)
            cells << grid->GetCellsEx(c, r);
        out += cells.join(u'\t').toUtf8() + '\n';
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    return file.commit();
}

int RunRead(const Options& o)
{
    TParameterForm* p = Form();
    DialogService::ClearShown();
    ReadThroughList(QFileInfo(o.read).absoluteFilePath());
    QString caption;
    const QString message = LastMessage(&caption);
    const bool fileShown = Shown(p->FileTabSheet) && p->PageControl1->currentWidget() == p->FileTabSheet;
    const bool compareShown = Shown(p->CompareTabSheet) && p->PageControl1->currentWidget() == p->CompareTabSheet;
    PrintText("message", QString(message).replace(u'\n', QLatin1String("\\n")));
    PrintText("caption", caption);
    std::printf("file_rows=%d\n", fileShown ? p->FileProStringGrid->RowCount() - 1 : 0);
    std::printf("file_series=%d\n", p->FileSeries);
    std::printf("file_groups=%d\n", p->FileGroupCount);
    PrintText("compare_kind", compareShown ? p->CompKindLabel->Caption() : QString());
    std::printf("compare_rows=%d\n", compareShown ? p->CompareProStringGrid->RowCount() : 0);
    if (!o.dump.isEmpty() && (fileShown || compareShown) && !DumpRead(o.dump))
        return Fail(QStringLiteral("cannot write ") + o.dump);
    return message.isEmpty() ? 0 : 1;
}

int Run(const Options& o)
{
    ProgramWindows windows(QStringLiteral("/dev/null"), {},
                           {&MainForm, &ParameterForm, &SelCompKindForm, &SelFileFormatForm,
                            &SelParaPrintForm, &ProgressForm});
    if (!windows.Ready())
        return Fail(QStringLiteral("cannot write ports.map"));
    LogoForm->DecimalSep = o.decimalSep;
    const int result = o.read.isEmpty() ? RunTable(o) : RunRead(o);
    platform::TFileDialog::ClearQueuedFileNames();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    return BenchMain(argc, argv, kBench, kUsage,
                     [&](const QStringList& args, QString& error) { return Parse(args, options, error); },
                     [&] { return Run(options); });
}
