// Reads a workbook, writes it with the project's writer, reads it back. The input's first byte
// chooses the reader: bit 1 set, an .xlsx built as the .xlsx fuzzer builds it (the rest of the
// input as the archive or as its parts' XML, WorkbookFuzz.h); clear, an .xls built as the .xls
// fuzzer builds it (patches over the fixture, or the bytes themselves, XlsPatch.h). A book read is
// then copied sheet by sheet as the grid's save into an existing workbook carries its sheets
// over (TWorkbookWriter::CopySheet) and saved over a file: the save either succeeds and the file
// reads back with the same sheets in the same order and the same cells (error values as texts),
// or it is refused naming the file and leaves the old file byte for byte. The book read and the
// one written are both read again under limits just below their own counts and must be refused
// as too large; the written one holds exactly one shared string for each distinct text.
#include "platform/Workbook.h"
#include "tests/fuzz/ScratchFolder.h"
#include "tests/fuzz/WorkbookFuzz.h"
#include "tests/fuzz/XlsPatch.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

QByteArray fixture;
QTemporaryDir* folder = nullptr;

QByteArray FileBytes(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

[[noreturn]] void Fault(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "%s %s\n", what, qPrintable(detail));
    std::abort();
}

// The cells the written sheet must hold: those read, error values as texts, empty cells not at all.
std::vector<platform::TWorkbookCell> Expected(const platform::TWorkbookSheet& sheet)
{
    using K = enum platform::TWorkbookCell::Kind;
    std::vector<platform::TWorkbookCell> cells;
    for (platform::TWorkbookCell c : sheet.Cells) {
        if (c.Kind == K::Empty)
            continue;
        if (c.Kind == K::Error)
            c.Kind = K::Text;
        cells.push_back(c);
    }
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fixture = workbookfuzz::ReadXlsFixture();
    folder = &fuzzsupport::ScratchFolder(QStringLiteral("workbook_fuzz"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool xlsx = data[0] & 2;
    const QByteArray bytes = xlsx ? workbookfuzz::XlsxInput(input.mid(1)) : xlspatch::LayOver(fixture, input);
    const QString name = xlsx ? QStringLiteral("fuzz.xlsx") : QStringLiteral("fuzz.xls");
    platform::TWorkbook book;
    try {
        book = platform::ReadWorkbookBytes(bytes, u'.', name);
    } catch (const platform::EWorkbookError&) {
        return 0; // the readers' own fuzzers check refusals
    }
    workbookfuzz::CheckWellFormed(book);
    workbookfuzz::CheckLimitsJustBelow(bytes, name, book);

    platform::TWorkbookWriter writer;
    for (const auto& sheet : book.Sheets)
        writer.CopySheet(sheet, u'.');
    const QString file = folder->filePath(QStringLiteral("book.xlsx"));
    const QByteArray old = "the old workbook " + QByteArray::number(qulonglong(size));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(old) != old.size())
            std::abort();
    }
    try {
        writer.Save(file);
    } catch (const platform::EWorkbookError& e) {
        if (!e.Message.startsWith(file + QStringLiteral(": ")))
            Fault("a refused save does not name the file:", e.Message);
        if (FileBytes(file) != old)
            Fault("a refused save changed the file:", e.Message);
        return 0;
    }
    const QByteArray written = FileBytes(file);
    platform::TWorkbook back;
    try {
        back = platform::ReadWorkbookBytes(written, u'.', QStringLiteral("written.xlsx"));
    } catch (const platform::EWorkbookError& e) {
        Fault("a workbook saved without an error does not read back:", e.Message);
    }
    workbookfuzz::CheckWellFormed(back);
    if (back.Sheets.size() != book.Sheets.size())
        Fault("the sheets changed in number");
    QSet<QString> strings;
    for (size_t s = 0; s < book.Sheets.size(); ++s) {
        const auto& was = book.Sheets[s];
        const auto& now = back.Sheets[s];
        if (was.Name != now.Name)
            Fault("a sheet's name changed:", was.Name + QStringLiteral(" -> ") + now.Name);
        const auto expected = Expected(was);
        if (expected.size() != now.Cells.size() || was.RowCount != now.RowCount || was.ColCount != now.ColCount)
            Fault("a sheet's cells changed in number or size:", was.Name);
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto& a = expected[i];
            const auto& b = now.Cells[i];
            if (a.Row != b.Row || a.Col != b.Col || a.Kind != b.Kind || a.Text != b.Text)
                Fault("a cell changed:", QStringLiteral("%1 %2 (%3) -> %4 (%5)")
                                             .arg(platform::workbook_parts::CellName(a.Row, a.Col), a.Text)
                                             .arg(int(a.Kind))
                                             .arg(b.Text)
                                             .arg(int(b.Kind)));
            if (b.Kind == platform::TWorkbookCell::Kind::Text && !b.Text.isEmpty())
                strings.insert(b.Text);
        }
    }
    workbookfuzz::CheckLimitsJustBelow(written, QStringLiteral("written.xlsx"), back, qint64(strings.size()));
    return 0;
}
