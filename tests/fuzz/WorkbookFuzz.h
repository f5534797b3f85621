#pragma once
// What the workbook fuzz targets share: the .xlsx inputs built around a small valid workbook (an
// archive as it stands, or the XML of its parts cut at 0x1E bytes and zipped), the checks that a
// book read is well formed, and the reading of a book again under limits just below its own
// counts, which must be refused as too large naming the limit passed.
#include "platform/Workbook.h"
#include "platform/WorkbookParts.h"
#include "platform/ZipArchive.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace workbookfuzz {

// A small valid workbook, part by part; a non-empty piece of the input replaces the part of its
// place. The sheet comes first, so that unsplit input lands in the sheet reader.
struct TPart {
    const char* Name;
    const char* Xml;
};
inline const TPart templateParts[] = {
    {"xl/worksheets/sheet1.xml",
     R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
     R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>12.5</v></c><c r="C1" t="b"><v>1</v></c></row>)"
     R"(<row r="3"><c r="A3" t="inlineStr"><is><t>x</t></is></c><c r="D3" t="e"><v>#N/A</v></c><c/></row>)"
     R"(</sheetData></worksheet>)"},
    {"xl/sharedStrings.xml", R"(<sst><si><t>Model</t></si><si><r><t>a</t></r><rPh><t>b</t></rPh></si></sst>)"},
    {"xl/workbook.xml",
     R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
     R"(<bookViews><workbookView activeTab="1"/></bookViews><sheets><sheet name="Drive Info" r:id="rId1"/>)"
     R"(<sheet name="Group 0" r:id="rId2"/></sheets></workbook>)"},
    {"xl/_rels/workbook.xml.rels",
     R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>)"
     R"(<Relationship Id="rId2" Type="x/worksheet" Target="/xl/worksheets/sheet2.xml"/>)"
     R"(<Relationship Id="rId3" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
    {"_rels/.rels",
     R"(<Relationships><Relationship Id="rId1" Type="x/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
    {"xl/worksheets/sheet2.xml", R"(<worksheet><sheetData><row><c><v>1</v></c></row></sheetData></worksheet>)"},
};

inline QByteArray ZipParts(const QList<QByteArray>& pieces)
{
    platform::TZipWriter zip;
    for (int i = 0; i < int(std::size(templateParts)); ++i)
        if (!zip.Add(QString::fromLatin1(templateParts[i].Name),
                     i < pieces.size() && !pieces[i].isEmpty() ? pieces[i] : QByteArray(templateParts[i].Xml)))
            std::abort();
    const QByteArray bytes = zip.Finish();
    if (bytes.isEmpty())
        std::abort();
    return bytes;
}

// An .xlsx from a fuzz input: input starting with "PK" as the archive itself, anything else as
// the parts cut at each 0x1E byte.
inline QByteArray XlsxInput(const QByteArray& input)
{
    return input.startsWith("PK") ? input : ZipParts(input.split('\x1e'));
}

// Sheets whose cells are ordered, unique, inside the sheet's size and the format's, whose size
// comes from the cells holding values, and whose every text the writer's escaping stores so that
// it reads back the same.
inline void CheckWellFormed(const platform::TWorkbook& book)
{
    if (book.Sheets.empty() || book.ActiveSheet < 0 || book.ActiveSheet >= int(book.Sheets.size()))
        std::abort();
    for (const auto& sheet : book.Sheets) {
        int rows = 0;
        int cols = 0;
        for (size_t i = 0; i < sheet.Cells.size(); ++i) {
            const auto& c = sheet.Cells[i];
            if (c.Row < 0 || c.Col < 0 || c.Row >= 1048576 || c.Col >= 16384)
                std::abort();
            if (i > 0) {
                const auto& p = sheet.Cells[i - 1];
                if (p.Row > c.Row || (p.Row == c.Row && p.Col >= c.Col))
                    std::abort();
            }
            if (sheet.Cell(c.Row, c.Col) != &c)
                std::abort();
            if (c.Kind != platform::TWorkbookCell::Kind::Empty) {
                rows = std::max(rows, c.Row + 1);
                cols = std::max(cols, c.Col + 1);
            } else if (!c.Text.isEmpty()) {
                std::abort();
            }
            if (c.Kind == platform::TWorkbookCell::Kind::Text
                && platform::workbook_parts::DecodeXstring(platform::workbook_parts::EncodeXstring(c.Text)) != c.Text)
                std::abort();
        }
        if (rows != sheet.RowCount || cols != sheet.ColCount)
            std::abort();
    }
}

// Reading under `limits` must be refused as "<name>: too large: more than <limit> <what>".
inline void ExpectTooLarge(const QByteArray& bytes, const QString& name, const platform::TWorkbookLimits& limits,
                           qint64 limit, const char* what)
{
    try {
        platform::ReadWorkbookBytes(bytes, u'.', name, limits);
    } catch (const platform::EWorkbookError& e) {
        if (e.Message == QStringLiteral("%1: too large: more than %2 %3").arg(name).arg(limit).arg(QLatin1String(what)))
            return;
        std::fprintf(stderr, "under a limit of %lld %s: %s\n", qlonglong(limit), what, qPrintable(e.Message));
        std::abort();
    }
    std::fprintf(stderr, "read under a limit of %lld %s\n", qlonglong(limit), what);
    std::abort();
}

// The book read again under a limit just below each of its own counts (its sheets; its cells,
// which the read counted at least once each; the characters of its distinct texts, each counted
// at least once) is refused as too large, and under exactly its sheets it reads. `strings`, when
// not negative, is the exact number of shared strings the file holds.
inline void CheckLimitsJustBelow(const QByteArray& bytes, const QString& name, const platform::TWorkbook& book,
                                 qint64 strings = -1)
{
    qint64 cells = 0;
    qint64 chars = 0;
    QSet<QString> texts;
    for (const auto& sheet : book.Sheets) {
        cells += qint64(sheet.Cells.size());
        for (const auto& c : sheet.Cells)
            if (!texts.contains(c.Text)) {
                texts.insert(c.Text);
                chars += c.Text.size();
            }
    }
    const qint64 sheets = qint64(book.Sheets.size());
    platform::TWorkbookLimits limits;
    limits.Sheets = sheets - 1;
    ExpectTooLarge(bytes, name, limits, sheets - 1, "sheets");
    limits.Sheets = sheets;
    if (qint64(platform::ReadWorkbookBytes(bytes, u'.', name, limits).Sheets.size()) != sheets)
        std::abort();
    limits = {};
    if (cells > 0) {
        limits.Cells = cells - 1;
        ExpectTooLarge(bytes, name, limits, cells - 1, "cells");
        limits = {};
    }
    if (chars > 0) {
        limits.TextChars = chars - 1;
        ExpectTooLarge(bytes, name, limits, chars - 1, "characters of text");
        limits = {};
    }
    if (strings > 0) {
        limits.Strings = strings - 1;
        ExpectTooLarge(bytes, name, limits, strings - 1, "shared strings");
        limits.Strings = strings;
        platform::ReadWorkbookBytes(bytes, u'.', name, limits);
    }
}

#ifdef TORQUIN_FUZZ_XLS_FIXTURE
// The valid legacy workbook the .xls inputs are laid over (XlsPatch.h); a fuzzer without it
// cannot run at all.
inline QByteArray ReadXlsFixture()
{
    QFile f(QStringLiteral(TORQUIN_FUZZ_XLS_FIXTURE));
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}
#endif

} // namespace workbookfuzz
