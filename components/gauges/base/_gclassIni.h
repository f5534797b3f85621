#pragma once
// The ini-file settings object of the gauges and the small ini file it hands to its handler:
// "[Section]" headers and "Key=Value" lines, read whole when opened and written back atomically
// (CR LF lines) when the object goes, if anything was written.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TGaIniFile {
public:
    explicit TGaIniFile(const QString& FileName);
    ~TGaIniFile(); // writes back when modified
    TGaIniFile(const TGaIniFile&) = delete;
    TGaIniFile& operator=(const TGaIniFile&) = delete;

    const QString& FileName() const { return FFileName; }
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    bool SectionExists(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Ident) const;
    QStringList ReadSection(const QString& Section) const;
    void EraseSection(const QString& Section);
    void DeleteKey(const QString& Section, const QString& Ident);
    // Writes the file now; false (and LastError) when it could not be written.
    bool UpdateFile();
    const QString& LastError() const { return FLastError; }

private:
    struct Entry { QString Key, Value; };
    struct Section { QString Name; std::vector<Entry> Entries; };
    const Section* Find(const QString& Name) const;
    Section& Obtain(const QString& Name);

    QString FFileName;
    std::vector<Section> FSections;
    bool FModified = false;
    QString FLastError;
};

class TIniSettings : public QObject {
public:
    using THandleIniEvent = std::function<void(TGaIniFile* Ini, bool Read)>;

    QString FileName;
    QString Section;
    bool UseAppDir = true;
    bool AutoLoadSave = false;
    THandleIniEvent OnHandleIniEvent;

    // Opens the ini file and lets the handler read or write it; names missing are errors.
    void Handle(bool Read);
    void AutoHandle(bool Read);
    // The file the settings use: the bare file name in the program folder, or FileName as is.
    QString Path() const;

    bool Error() const { return FError; }
    const QString& ErrorText() const { return FErrorText; }

private:
    bool FError = false;
    QString FErrorText;
};
