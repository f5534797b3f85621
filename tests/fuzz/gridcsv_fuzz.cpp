// The grid's CSV reader on any text: the delimiter guessed, every line cut into fields, and the
// records written again with the writer's quoting read back the same.
#include "components/grid/io/GridCsvFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool HasLoneBreak(const QString& field)
{
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'\n' && (i == 0 || field[i - 1] != u'\r'))
            return true;
        if (field[i] == u'\r' && (i + 1 == field.size() || field[i + 1] != u'\n'))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const gridcsv::TCsvRecords records = gridcsv::ParseCsv(text, QChar(), size > 0 && (data[0] & 1));
    gridcsv::ParseCsv(text, QChar(u';'), false);
    if (records.Delimiter.isNull())
        return 0;
    gridcsv::TCsvWriteOptions options;
    options.Delimiter = records.Delimiter;
    QString written;
    std::vector<QStringList> expected;
    for (const QStringList& row : records.Rows) {
        bool plain = true;
        for (const QString& f : row)
            plain = plain && !HasLoneBreak(f);
        if (!plain || row.isEmpty())
            continue;
        QStringList fields;
        for (qsizetype i = 0; i < row.size(); ++i)
            fields.append(gridcsv::FormatCsvField(row[i], options));
        written += fields.join(options.Delimiter) + QStringLiteral("\r\n");
        expected.push_back(row);
    }
    const gridcsv::TCsvRecords again = gridcsv::ParseCsv(written, options.Delimiter, false);
    if (again.Rows != expected)
        std::abort();
    return 0;
}
