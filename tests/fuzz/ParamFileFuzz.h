#pragma once
// What the parameter-table and comparison file fuzzers share: the input turned into a file's
// text (raw bytes, or byte patches laid over a valid file so that mutations reach the rows
// behind the information line), decoded as Read File does, and the checks on what the
// parser hands back. A file is either refused with a reason or accepted whole; an accepted table
// written out again in the same layout reads back to the same table, apart from the layout's
// own loss (a Description of exactly four spaces is written "####" and reads back empty) and the
// title row, which the writer names itself. Cells may hold line breaks: the writer quotes them.
#include "parameters/ParameterFileFormat.h"
#include "platform/TextFile.h"

#include <cstdint>
#include <cstdlib>

namespace paramfilefuzz {

// The first input byte: bit 0 raw bytes (1) or patches over `templ` (0); bit 1 CSV; bit 2 the
// decimal separator "," in place of "."; bit 3 writes the round trip in CSV.
struct Input {
    QString text;
    bool csv = false;
    QString decimalSep;
    bool writeCsv = false;
};

inline bool Take(const uint8_t* data, size_t size, const QByteArray& templ, Input* in)
{
    if (size == 0)
        return false;
    const uint8_t mode = data[0];
    QByteArray bytes;
    if (mode & 1) {
        bytes = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    } else {
        bytes = templ;
        for (size_t i = 1; i + 2 < size; i += 3) {
            const int offset = (data[i] << 8 | data[i + 1]) % int(bytes.size());
            bytes[offset] = char(data[i + 2]);
        }
    }
    in->csv = mode & 2;
    in->decimalSep = (mode & 4) ? QStringLiteral(",") : QStringLiteral(".");
    in->writeCsv = mode & 8;
    in->text = platform::DecodeText(bytes, 0);
    return true;
}

// The file's bytes as the writer saves them, read back as Read File reads them.
inline QString Reread(const QStringList& written)
{
    QByteArray bytes;
    for (const QString& line : written)
        bytes += line.toUtf8() + "\r\n";
    return platform::DecodeText(bytes, 0);
}

inline QString AsWritten(const QString& cell, int column)
{
    return column == 3 && cell == QLatin1String("    ") ? QString() : cell;
}

// Rows from 1 on (row 0 is the title row) with their cells and ticks.
inline bool SameRows(const std::vector<paramfile::TFileRow>& a, const std::vector<paramfile::TFileRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t r = 1; r < a.size(); ++r) {
        if (a[r].Checked != b[r].Checked || a[r].Cells.size() != b[r].Cells.size())
            return false;
        for (size_t c = 0; c < a[r].Cells.size(); ++c)
            if (AsWritten(a[r].Cells[c], int(c)) != b[r].Cells[c])
                return false;
    }
    return true;
}

// Aborts when the parse broke a promise.
inline void Check(const Input& in)
{
    using namespace paramfile;
    const TParsedFile parsed = ParseText(in.text, in.csv, in.decimalSep);
    const int outcomes = int(!parsed.Error.isEmpty()) + int(parsed.Parameters.has_value())
                         + int(parsed.Comparison.has_value());
    if (outcomes != 1 || parsed.Unreadable)
        std::abort();
    const QChar sep = Separator(in.writeCsv, in.decimalSep);
    if (parsed.Parameters) {
        const TParameterTable& t = *parsed.Parameters;
        if (t.Labels.size() != 5 || t.Series < 0 || t.Series > 255 || t.GroupSizes.size() > size_t(kMaxGroups)
            || t.Rows.empty())
            std::abort();
        for (const TFileRow& row : t.Rows)
            if (row.Cells.size() != size_t(kParameterColumns))
                std::abort();
        const TParsedFile again = ParseText(Reread(ParameterTableLines(t, sep)), in.writeCsv, in.decimalSep);
        if (!again.Parameters)
            std::abort();
        const TParameterTable& u = *again.Parameters;
        if (u.Labels != t.Labels || u.Series != t.Series || u.GroupSizes != t.GroupSizes || !SameRows(t.Rows, u.Rows))
            std::abort();
    }
    if (parsed.Comparison) {
        const TComparisonTable& t = *parsed.Comparison;
        if (t.Rows.empty() || t.Info[0].size() != 6 || t.Info[1].size() != 6)
            std::abort();
        for (const TFileRow& row : t.Rows)
            if (row.Cells.size() != size_t(kComparisonColumns))
                std::abort();
        const TParsedFile again = ParseText(Reread(ComparisonTableLines(t, sep)), in.writeCsv, in.decimalSep);
        if (!again.Comparison)
            std::abort();
        const TComparisonTable& u = *again.Comparison;
        if (u.Kind != t.Kind || u.Info != t.Info || !SameRows(t.Rows, u.Rows))
            std::abort();
    }
}

} // namespace paramfilefuzz
