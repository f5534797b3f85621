#pragma once
// The INI-style store the grid keeps its column layout in: an INI file, or, for a "registry" key,
// an INI file of that key under the user's configuration folder. The whole file is parsed when
// opened and written back atomically, keeping every other section and entry.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TGridIniStore {
public:
    explicit TGridIniStore(const QString& path);
    // The file that stands for a registry key ("Software\Maker\Grid" -> .../Software/Maker/Grid.ini).
    static QString RegistryKeyPath(const QString& key);

    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    // Writes the file; false (and the old file kept) when it cannot be written.
    bool UpdateFile(QString* error = nullptr) const;

private:
    struct TSection {
        QString Name;
        std::vector<std::pair<QString, QString>> Entries;
    };
    const TSection* Find(const QString& section) const;

    QString FPath;
    std::vector<TSection> FSections;
};
