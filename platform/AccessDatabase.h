#pragma once
// Access databases (.mdb, .accdb) read through mdbtools: one table by its name, or the result of
// an SQL query in the dialect mdbtools understands. The answer is whole: the field names in
// order, then every record as one optional text per field (no value for a NULL or an empty
// field). Any failure (not a database, no such table, a query refused, a damaged page) throws
// EAccessError whose message names the file; nothing partly read reaches the caller.
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

class EAccessError : public std::runtime_error {
public:
    explicit EAccessError(const QString& message) : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

struct TAccessRecords {
    QStringList Fields;
    std::vector<std::vector<std::optional<QString>>> Rows; // each as long as Fields
};

// The table exactly as named; blanks and other characters need no quoting.
TAccessRecords ReadAccessTable(const QString& fileName, const QString& table);
TAccessRecords RunAccessQuery(const QString& fileName, const QString& sql);

} // namespace platform
