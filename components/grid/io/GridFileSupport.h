#pragma once
// What every file reader and writer of the grid shares: reading a whole file or refusing it
// with the grid's error naming the file, the texts' encodings (UTF-8 written; read as UTF-8
// when valid, else in the code page of the program's language; the OEM code page both ways
// under OemConvert), atomic writes, the progress event fired only when the rounded percentage
// changes, the hourglass while a file is written, and the sizes a file may ask of a grid.
//
// Callers rely on: nothing here changes a grid but the progress event; every failure is an
// EProGridError whose text ends with the file name.
#include "components/grid/core/ProgridSupport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <new>

namespace platform {
class AtomicFileWriter;
}
class TProStringGrid;

namespace gridfile {

// The largest grid a file may ask for (the bounds of the spreadsheets these files travel to);
// beyond them a file is refused before anything is allocated.
inline constexpr int kMaxFileCols = 16384;
inline constexpr int kMaxFileRows = 1048576;

// The most a table file of the grid (CSV, text, fixed width, the grid's own binary) is read
// from: 256 MB, some ten million cells of short text, which take gigabytes once in the grid. A
// larger file is refused by its size before a byte of it is read.
inline constexpr qint64 kMaxFileBytes = 256ll * 1024 * 1024;

// The whole file, or EProGridError(failure) when it is missing, a folder or unreadable, and
// EProGridError("Cannot open file <name>: too large: more than N bytes") when it is larger than
// kMaxFileBytes (or memory runs out reading it).
QByteArray ReadWholeFile(const QString& name, const QString& failure);

// Runs a load of the named file: memory that runs out on the way refuses the file like its size
// would ("too large: not enough memory"), never an exception the caller's handler cannot expect.
template <typename Load> void WithinMemory(const QString& name, Load&& load)
{
    try {
        load();
    } catch (const std::bad_alloc&) {
        throw EProGridError(QStringLiteral("Cannot open file ") + name + QStringLiteral(": too large: not enough memory"));
    }
}

// Writes the bytes atomically (the old file stays on failure), or raises errorText + name.
void WriteWholeFile(const QString& name, const QByteArray& bytes, const QString& errorText);

// For appending: the file's bytes when it exists and is readable, else nothing (the append then
// creates it); a path that exists but cannot be read raises errorText + name.
QByteArray ExistingBytes(const QString& name, const QString& errorText);

QString DecodeFileText(const QByteArray& bytes, bool oem);
QByteArray EncodeFileText(const QString& text, bool oem);

// Whether decoded text can be a text file at all (no NUL character).
bool LooksLikeText(const QString& text);

// Percent of done out of last (100 when last is 0 or less: a one-row grid is done at once).
int Percent(qint64 done, qint64 last);

// Fires Grid.OnFileProgress, only when the value differs from the last one fired.
class TFileProgress {
public:
    explicit TFileProgress(TProStringGrid& Grid) : FGrid(Grid) {}
    bool Wanted() const;
    void Report(int percent);

private:
    TProStringGrid& FGrid;
    int FLast = -1;
};

// The hourglass while it lives, restored on every path.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    bool FSet = false;
};

// --- files written in pieces ---
// A file written atomically in pieces through the platform's atomic writer, so a large file
// needs no buffer of its whole size: the pieces go to a temporary file beside it, handed to the
// disk as they come, so the sync before the file is put in place waits only for the last of
// them. Commit puts it in place; a failure
// raises errorText + name, and a writer dropped without Commit (an exception on the way) leaves
// the old file as it was.
class TFileInPieces {
public:
    TFileInPieces(const QString& name, const QString& errorText);
    ~TFileInPieces();
    TFileInPieces(const TFileInPieces&) = delete;
    TFileInPieces& operator=(const TFileInPieces&) = delete;
    void Write(QByteArrayView bytes);
    void Commit();

private:
    [[noreturn]] void Fail();

    std::unique_ptr<platform::AtomicFileWriter> FFile;
    QString FName;
    QString FErrorText;
    qint64 FWritten = 0;
};

} // namespace gridfile
