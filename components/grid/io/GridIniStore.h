#pragma once
// The INI-style store the grid keeps its column layout in: an INI file, or, for a "registry" key,
// an INI file of that key under the user's configuration folder. The whole file is parsed when
// opened and written back atomically, keeping every other section and entry. Section and key
// names are found without regard to case; values are kept raw (no escaping, no quotes).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TGridIniStore {
public:
    explicit TGridIniStore(const QString& path);
    // The file that stands for a registry key ("Software\Maker\Grid" -> .../Software/Maker/Grid.ini).
    static QString RegistryKeyPath(const QString& key);

    // A store parsed from the bytes of an INI file (tests and fuzzing; nothing is read from disk).
    static TGridIniStore FromBytes(const QString& path, const QByteArray& bytes);

    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    // Writes the file; false (and the old file kept) when it cannot be written.
    bool UpdateFile(QString* error = nullptr) const;

private:
    struct TSection {
        QString Name;
        std::vector<std::pair<QString, QString>> Entries;
    };
    const TSection* Find(const QString& section) const;
    const QString* FindValue(const QString& section, const QString& key) const;
    void Parse(const QByteArray& bytes);

    QString FPath;
    std::vector<TSection> FSections;
};
