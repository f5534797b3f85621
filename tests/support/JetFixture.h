#pragma once
// A writer of small Access databases (Jet 4, 4096-byte pages) for tests that read them through
// mdbtools. It writes only what those tests need: the header page, the system catalogue
// MSysObjects listing the tables, and for each table one definition page and one data page.
// Columns are text or long integer; a value without text is stored as NULL through the row's
// null mask. There are no indexes, memo or OLE data, deleted rows or second data pages: a table
// whose rows do not fit one page throws std::length_error, and a long column's text that is no
// 32-bit number throws std::invalid_argument, so a fixture never differs silently from what the
// test wrote down. The last page of the file holds the last table's rows, so a test can cut them
// off to get a damaged file.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace jetfixture {

enum class TJetType { Text, Long };

struct TJetColumn {
    QString Name;
    TJetType Type;
};

struct TJetTable {
    QString Name;
    std::vector<TJetColumn> Columns;
    // One optional text per column; a long column's text is its decimal value. Values missing at
    // the end of a row are NULL; more values than columns throw std::invalid_argument.
    std::vector<std::vector<std::optional<QString>>> Rows;
};

// The whole file.
QByteArray JetDatabase(const std::vector<TJetTable>& tables);

// The file written to fileName; false when it cannot be written.
bool WriteJetDatabase(const QString& fileName, const std::vector<TJetTable>& tables);

} // namespace jetfixture
