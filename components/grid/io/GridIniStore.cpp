/*
 * Holds an INI file in memory as an ordered list of sections, each with an ordered list of key and
 * value pairs. The constructor or FromBytes fills it through Parse, the read and write methods
 * work on that list alone, and nothing reaches the disk until UpdateFile writes it all out. Where
 * a section or key name occurs twice, the first one is found. Lines that start with a semicolon
 * are not kept.
 */
#include "components/grid/io/GridIniStore.h"

#include "platform/AtomicFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

TGridIniStore::TGridIniStore(const QString& path) : FPath(path)
{
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return; // a missing store reads as empty
    Parse(file.readAll());
}

TGridIniStore TGridIniStore::FromBytes(const QString& path, const QByteArray& bytes)
{
    // The empty path makes the constructor return before it opens a file; the real path is set
    // afterwards, for UpdateFile.
    TGridIniStore store(QString{});
    store.FPath = path;
    store.Parse(bytes);
    return store;
}

void TGridIniStore::Parse(const QByteArray& bytes)
{
    FSections.clear();
    // As a text editor may have saved it: behind a byte-order mark, with any line ends.
    const QStringList lines = platform::SplitLines(platform::DecodeText(bytes, platform::TextLanguage()));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            FSections.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips a line without '=', one with nothing before it, and an entry that comes before the
        // first section header.
        if (eq <= 0 || FSections.empty())
            continue;
        // Only the name is trimmed: "Width = 20" gives "Width" and " 20", which is why ReadInteger
        // trims again.
        FSections.back().Entries.emplace_back(line.left(eq).trimmed(), line.mid(eq + 1));
    }
}

QString TGridIniStore::RegistryKeyPath(const QString& key)
{
    QString relative = key;
    // Backslashes become folder separators and leading ones are then dropped: "\Software\Grid"
    // ends as "Software/Grid.ini" below the registry folder.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    relative.remove(QStringLiteral(".."));
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/torquin/registry/") + relative + QStringLiteral(".ini");
}

const TGridIniStore::TSection* TGridIniStore::Find(const QString& section) const
{
    for (const TSection& s : FSections)
        if (s.Name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const QString* TGridIniStore::FindValue(const QString& section, const QString& key) const
{
    const TSection* s = Find(section);
    if (!s)
        return nullptr;
    for (const auto& [k, v] : s->Entries)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

int TGridIniStore::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QString* v = FindValue(section, key);
    if (!v)
        return defaultValue;
    bool ok = false;
    // toInt refuses trailing letters and numbers beyond int, so "12x" and "3000000000" both give
    // the default.
    const int value = v->trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

QString TGridIniStore::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString* v = FindValue(section, key);
    return v ? *v : defaultValue;
}

void TGridIniStore::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TGridIniStore::WriteString(const QString& section, const QString& key, const QString& value_)
{
    // A line break inside a value would end its line and start another key on reading.
    QString value = value_;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    TSection* s = const_cast<TSection*>(Find(section));
    if (!s) {
        FSections.push_back({section, {}});
        // Taken after push_back, which may move the sections and leave an earlier pointer
        // dangling.
        s = &FSections.back();
    }
    for (auto& [k, v] : s->Entries) {
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            // Changed in place, so the entry keeps its position and the spelling its key had in
            // the file.
            v = value;
            return;
        }
    }
    s->Entries.emplace_back(key, value);
}

bool TGridIniStore::UpdateFile(QString* error) const
{
    QByteArray data;
    for (const TSection& s : FSections) {
        data += '[' + s.Name.toUtf8() + "]\r\n";
        for (const auto& [k, v] : s.Entries)
            data += k.toUtf8() + '=' + v.toUtf8() + "\r\n";
        data += "\r\n";
    }
    // The folder has to be there before the file can be written, and a new registry key may not
    // have one yet.
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    return platform::WriteFileAtomically(FPath, data, error);
}
