#pragma once
// Reading a folder the way the desktop's find-first/find-next did: one record per entry with
// its attribute word, size and last-write time, so that file lists need no second look.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace platform {

// Attribute bits, numbered as the file systems of the earlier program numbered them.
enum FileAttribute : quint32 {
    faReadOnly = 0x01,  // the current user may not write it
    faHidden = 0x02,    // the name starts with "."
    faSystem = 0x04,    // neither a regular file nor a folder (device, pipe, socket)
    faDirectory = 0x10,
    faArchive = 0x20,   // never set: Linux file systems keep no archive bit
};

struct DirEntry {
    QString name;
    quint32 attributes = 0;
    qint64 size = 0;
    // 100-nanosecond steps since 1601-01-01 UTC, the unit file times are stored in.
    qint64 lastWrite = 0;
};

// What the name alone (from the folder listing, before any stat) tells about an entry.
enum class EntryHint { Folder, File, Unknown };

// Called for every name before its details are read; returning false skips the entry cheaply.
using EntryFilter = std::function<bool(const QString& name, EntryHint hint)>;

// Reads the entries of folder, "." and ".." included as the system lists them. Symbolic links
// are followed; a dangling one is a plain file of size 0. False with a reason in *error when
// the folder cannot be opened.
bool ReadDirectory(const QString& folder, std::vector<DirEntry>& entries,
                   const EntryFilter& filter = {}, QString* error = nullptr);

// File time of a POSIX time (seconds and nanoseconds since 1970).
qint64 FileTimeFromUnix(qint64 seconds, qint64 nanoseconds = 0);
// Milliseconds since 1970 of a file time.
qint64 UnixMsFromFileTime(qint64 fileTime);

} // namespace platform
