// The grid's CSV reader on any text: the delimiter guessed, every line cut into fields, and the
// records written again with the writer's quoting read back the same. Valid UTF-8 is also cut on
// its bytes, which must give the decoded text's records, and the byte writer must write the text
// writer's bytes.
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

// The records of UTF-8 bytes as the byte reader cuts them.
gridcsv::TCsvRecords CsvFuzzUtf8Records(QByteArrayView bytes, QChar fieldDelimiter, bool tilde)
{
    gridcsv::TCsvRecords records = gridcsv::ParseCsvUtf8(bytes, fieldDelimiter, tilde);
    if (qint64(records.Rows.size()) != gridcsv::MeasureCsv(bytes, fieldDelimiter).Lines)
        std::abort();
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool tilde = size > 0 && (data[0] & 1);
    const gridcsv::TCsvRecords records = gridcsv::ParseCsv(text, QChar(), tilde);
    const gridcsv::TCsvRecords semicolons = gridcsv::ParseCsv(text, QChar(u';'), false);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (gridcsv::CsvReadsUtf8Directly(bytes, QChar())) {
        const gridcsv::TCsvRecords fromBytes = CsvFuzzUtf8Records(bytes, QChar(), tilde);
        if (fromBytes.Delimiter != records.Delimiter || fromBytes.Rows != records.Rows ||
            fromBytes.MaxFields != records.MaxFields)
            std::abort();
        if (CsvFuzzUtf8Records(bytes, QChar(u';'), false).Rows != semicolons.Rows)
            std::abort();
    }
    if (records.Delimiter.isNull())
        return 0;
    gridcsv::TCsvWriteOptions options;
    options.Delimiter = records.Delimiter;
    QString written;
    gridcsv::TCsvByteWriter byteWriter(options);
    std::vector<QStringList> expected;
    for (const QStringList& row : records.Rows) {
        bool plain = true;
        for (const QString& f : row)
            plain = plain && !HasLoneBreak(f);
        if (!plain || row.isEmpty())
            continue;
        QStringList fields;
        for (qsizetype i = 0; i < row.size(); ++i) {
            fields.append(gridcsv::FormatCsvField(row[i], options));
            byteWriter.Field(row[i]);
        }
        byteWriter.EndLine();
        written += fields.join(options.Delimiter) + QStringLiteral("\r\n");
        expected.push_back(row);
    }
    if (byteWriter.Take() != written.toUtf8())
        std::abort();
    const gridcsv::TCsvRecords again = gridcsv::ParseCsv(written, options.Delimiter, false);
    if (again.Rows != expected)
        std::abort();
    return 0;
}
