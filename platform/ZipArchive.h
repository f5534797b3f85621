#pragma once
// Zip archives held in memory, on the system's minizip: the same library the workbook writer
// links, so the program carries one copy of it. TZipReader lists an archive's entries once, in
// their order, and unpacks one entry whole within a bound the caller gives: the bound is checked
// against the size the archive states and again while unpacking, so a small archive never
// unpacks into exhausting memory, and an entry that is cut short, fails its checksum or is
// encrypted is refused rather than handed over in part. TZipWriter builds an archive entry by
// entry into bytes (names in UTF-8, flagged as such when they are not plain ASCII).
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace platform {

struct TZipEntry {
    QString Name;
    int Method = 0;   // 0 stored, 8 deflated, anything else is unpacked by nobody
    qint64 Size = 0;  // the unpacked size the archive states
};

class TZipReader {
public:
    explicit TZipReader(const QByteArray& bytes);
    ~TZipReader();
    TZipReader(const TZipReader&) = delete;
    TZipReader& operator=(const TZipReader&) = delete;

    // False when the bytes are not an archive whose every entry could be listed; Error() has
    // minizip's code then.
    bool IsOpen() const;
    int Error() const;
    QList<TZipEntry> Entries() const; // a shared copy, safe to keep after the reader
    // The first entry of that name, or -1.
    int Find(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    enum class TResult { Ok, TooLarge, Encrypted, Damaged };
    // Entry `index` unpacked whole into *data (left empty unless Ok); Damaged leaves minizip's
    // code in Error().
    TResult Read(int index, qint64 maxBytes, QByteArray* data);
    // Entry `name` whole, or empty when it is missing or cannot be read within maxBytes.
    QByteArray ReadNamed(const QString& name, qint64 maxBytes = 256ll * 1024 * 1024);

    struct TState;

private:
    std::unique_ptr<TState> S;
};

class TZipWriter {
public:
    TZipWriter();
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    // Adds one entry, stored (method 0) or deflated (8); false once anything failed.
    bool Add(const QString& name, const QByteArray& data, int method = 8);
    // Ends the archive and hands over its bytes; empty when any step failed.
    QByteArray Finish();

    struct TState;

private:
    std::unique_ptr<TState> S;
};

} // namespace platform
