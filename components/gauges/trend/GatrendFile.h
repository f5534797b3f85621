#pragma once
// The trend record file (.trd): a headerless sequence of 24-byte trend records, oldest first.
// A file that is not a whole number of records (cut short, or not a record file at all) or holds
// none is refused whole: a recording never loads with its end silently dropped.
// Qt Core only, so that the loader can be fuzzed on its own.
#include "components/gauges/trend/GatrendRecords.h"

#include <QString>

#include <cerrno>

// Results of the file routines: 0, or a system error number.
constexpr int trdOk = 0;
// A file whose records cannot be trend records (a time stamp no recorder writes).
constexpr int trdErrNotTrendFile = EILSEQ;
// A file whose size is not a whole number of records.
constexpr int trdErrPartialRecord = EBADMSG;
// A file that holds no record.
constexpr int trdErrNoRecords = ENODATA;

// The most a record file may hold: 512 MB, 22,369,621 records, a recording of every tick for
// days on end. A larger file is refused (EFBIG) once its first record was checked, before the rest
// is read; an append that would pass it is refused and leaves the file as it was.
constexpr qint64 MaxTrendFileBytes = 512ll * 1024 * 1024;

// The reason a user is shown for a result of the routines below.
QString TrendFileErrorText(int error);

// Parses file contents into out (emptied first). On failure out is left empty.
int DecodeTrendRecords(const char* bytes, qsizetype size, TTrendRecordList& out);

// Reads a whole record file into out (emptied first). Its size and first record are checked
// before the rest is read. Nothing but out changes; on failure out is left empty and the error
// number is returned.
int ReadTrendFile(const QString& path, TTrendRecordList& out);

// Replaces the file with the given records, atomically: on failure the old file stays.
int WriteTrendFile(const QString& path, const TTrendRecord* first, qsizetype count);

// Adds the given records behind those of the file (creating it when missing), atomically.
int AppendTrendFile(const QString& path, const TTrendRecord* first, qsizetype count);

// The file bytes of the given records.
QByteArray EncodeTrendRecords(const TTrendRecord* first, qsizetype count);
