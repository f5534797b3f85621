// Kept out of the unity batches: glib's headers define macros (MIN, MAX, TRUE) that must not
// reach other units.
#include "platform/AccessDatabase.h"

#include <QFile>
#include <QFileInfo>

#include <mdbsql.h>
#include <mdbtools.h>

#include <memory>

namespace platform {

namespace {

[[noreturn]] void FailAccess(const QString& fileName, const QString& what)
{
    throw EAccessError(QStringLiteral("%1: %2").arg(fileName, what));
}

struct TMdbCloser {
    void operator()(MdbHandle* h) const { mdb_close(h); }
};
struct TMdbTableFreer {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
struct TMdbSqlExit {
    void operator()(MdbSQL* s) const { mdb_sql_exit(s); }
};

void CheckReadable(const QString& fileName)
{
    // mdbtools opens the name itself: a pipe or device in its place would never be let go.
    if (const QFileInfo info(fileName); info.exists() && !info.isFile())
        FailAccess(fileName, QStringLiteral("not a regular file"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        FailAccess(fileName, QStringLiteral("cannot open the file (%1)").arg(file.errorString()));
}

std::unique_ptr<MdbHandle, TMdbCloser> OpenAccessFile(const QString& fileName)
{
    CheckReadable(fileName);
    std::unique_ptr<MdbHandle, TMdbCloser> mdb(mdb_open(QFile::encodeName(fileName).constData(), MDB_NOFLAGS));
    if (!mdb)
        FailAccess(fileName, QStringLiteral("not an Access database"));
    return mdb;
}

// Binary and picture fields have no text; they read as empty.
bool HasTextForm(int colType)
{
    return colType != MDB_OLE && colType != MDB_BINARY;
}

// A condition mdbtools parses but cannot test: it reports "unknown operator" on its error output
// for every record and lets none through, so the query would look as if nothing matched. It
// tests no IS NULL or IS NOT NULL at all, and LIKE only on text.
QString UnevaluatedCondition(const MdbSargNode* node)
{
    if (!node)
        return {};
    if (node->op == MDB_ISNULL || node->op == MDB_NOTNULL)
        return node->op == MDB_ISNULL ? QStringLiteral("IS NULL") : QStringLiteral("IS NOT NULL");
    const bool text = node->col && (node->col->col_type == MDB_TEXT || node->col->col_type == MDB_MEMO);
    if ((node->op == MDB_LIKE || node->op == MDB_ILIKE) && node->col && !text)
        return QStringLiteral("LIKE on the field \"%1\", which is not text").arg(QString::fromUtf8(node->col->name));
    const QString left = UnevaluatedCondition(node->left);
    return left.isEmpty() ? UnevaluatedCondition(node->right) : left;
}

} // namespace

TAccessRecords ReadAccessTable(const QString& fileName, const QString& table)
{
    auto mdb = OpenAccessFile(fileName);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        FailAccess(fileName, QStringLiteral("the catalogue cannot be read"));
    QByteArray name = table.toUtf8();
    std::unique_ptr<MdbTableDef, TMdbTableFreer> def(mdb_read_table_by_name(mdb.get(), name.data(), MDB_TABLE));
    if (!def)
        FailAccess(fileName, QStringLiteral("no table \"%1\"").arg(table));
    // A table holds at most 255 fields; a definition that declares more (up to 65,535, over
    // continuation pages) is refused before a buffer is made for each of them.
    constexpr unsigned int MaxFields = 255;
    if (def->num_cols > MaxFields)
        FailAccess(fileName, QStringLiteral("table \"%1\" is too large: more than %2 fields").arg(table).arg(MaxFields));
    if (!mdb_read_columns(def.get()))
        FailAccess(fileName, QStringLiteral("the fields of table \"%1\" cannot be read").arg(table));
    mdb_rewind_table(def.get());

    const unsigned int n = def->num_cols;
    const size_t bindSize = mdb->bind_size ? mdb->bind_size : MDB_BIND_SIZE;
    std::vector<QByteArray> buffers(n, QByteArray(qsizetype(bindSize) + 1, '\0'));
    std::vector<int> lengths(n, 0);
    TAccessRecords out;
    for (unsigned int i = 0; i < n; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
        out.Fields << QString::fromUtf8(col->name);
        mdb_bind_column(def.get(), int(i) + 1, buffers[i].data(), &lengths[i]);
    }
    while (mdb_fetch_row(def.get())) {
        std::vector<std::optional<QString>> row(n);
        for (unsigned int i = 0; i < n; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
            if (lengths[i] > 0 && HasTextForm(col->col_type))
                row[i] = QString::fromUtf8(buffers[i].constData());
        }
        out.Rows.push_back(std::move(row));
    }
    // mdbtools skips a page or row it cannot read and ends the table early without a word: a
    // truncated or damaged file would read as a shorter, even empty, table.
    if (out.Rows.size() < def->num_rows)
        FailAccess(fileName, QStringLiteral("table \"%1\" is damaged (%2 of %3 records readable)")
                                 .arg(table)
                                 .arg(out.Rows.size())
                                 .arg(def->num_rows));
    return out;
}

TAccessRecords RunAccessQuery(const QString& fileName, const QString& sql)
{
    CheckReadable(fileName);
    std::unique_ptr<MdbSQL, TMdbSqlExit> engine(mdb_sql_init());
    if (!engine)
        FailAccess(fileName, QStringLiteral("the query engine cannot start"));
    QByteArray path = QFile::encodeName(fileName);
    if (!mdb_sql_open(engine.get(), path.data()) || mdb_sql_has_error(engine.get()))
        FailAccess(fileName, QStringLiteral("not an Access database"));
    const QByteArray query = sql.toUtf8();
    mdb_sql_run_query(engine.get(), query.constData());
    if (mdb_sql_has_error(engine.get()))
        FailAccess(fileName, QStringLiteral("the query was refused (%1)")
                                 .arg(QString::fromUtf8(mdb_sql_last_error(engine.get()))));
    if (!engine->cur_table)
        FailAccess(fileName, QStringLiteral("the query selects no records"));
    MdbSQL* s = engine.get();
    if (const QString what = UnevaluatedCondition(s->cur_table->sarg_tree); !what.isEmpty())
        FailAccess(fileName, QStringLiteral("the query \"%1\" has a condition the database reader cannot evaluate (%2)")
                                 .arg(sql, what));
    if (!s->bound_values || s->bound_values->len < s->num_columns)
        mdb_sql_bind_all(s);
    TAccessRecords out;
    for (unsigned int i = 0; i < s->num_columns; ++i) {
        auto* col = static_cast<MdbSQLColumn*>(g_ptr_array_index(s->columns, i));
        out.Fields << QString::fromUtf8(col->name);
    }
    // A query without a condition or a limit reads every record of its table; fewer means pages
    // the reader skipped, as for a table read by name.
    const bool everyRecord = !s->cur_table->sarg_tree && s->limit < 0 && s->max_rows < 0;
    while (mdb_sql_fetch_row(s, s->cur_table)) {
        std::vector<std::optional<QString>> row(s->num_columns);
        for (unsigned int i = 0; i < s->num_columns; ++i) {
            const char* value = static_cast<const char*>(g_ptr_array_index(s->bound_values, i));
            if (value && *value)
                row[i] = QString::fromUtf8(value);
        }
        out.Rows.push_back(std::move(row));
    }
    if (everyRecord && out.Rows.size() < s->cur_table->num_rows)
        FailAccess(fileName, QStringLiteral("the query's table is damaged (%1 of %2 records readable)")
                                 .arg(out.Rows.size())
                                 .arg(s->cur_table->num_rows));
    return out;
}

} // namespace platform
