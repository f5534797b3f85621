#pragma once
// Whole files: written whole or not at all, and read whole only from regular files.
//
// A write is done only when its bytes are on the disk: every byte goes straight to a temporary
// file beside the target (no buffer whose late flush could fail unseen), the file is synced, and
// only then does it replace the target. Any failure on the way (a full disk among them, whatever
// the file's size) leaves the old file byte for byte as it was and no temporary beside it, and
// its reason is the system's own for the call that failed ("No space left on device",
// "Read-only file system").
//
// A file that is replaced keeps its owner, group, mode and hard links (platform/ReplacedFile): the
// new file takes the old one's owner and group where the saver may give them (root, or a member
// of the file's group for the group), and where it may not, or where the file has other names,
// the finished content is written into the old file in place. A symbolic link stays a link (the
// file it names is written), a new file gets the usual mode under the umask. Another user's file
// that the saver may neither give away nor write in place is replaced by the saver's own file
// where the folder allows it; under sudo a new file in the calling user's folder is theirs.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

class QSaveFile;

namespace platform {

// Writes the whole file or nothing (see above). On failure *error (when given) is
// "Cannot write <path>: <reason>", and *errorNumber the system's error number for it.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr,
                         int* errorNumber = nullptr);

// The same writer for a file written in pieces, so that a large file needs no buffer of its
// whole size. A writer dropped without Commit (an error or an exception on the way) leaves the
// old file as it was. A target that exists but is no regular file (a folder, a pipe, a device)
// is refused: it would wait for a reader, or lose what stands there.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open();
    bool Write(QByteArrayView bytes);
    bool Commit();

    // The system's reason for the call that failed, its error number (EISDIR for a folder,
    // ENODEV for another kind of file), and "Cannot write <path>: <reason>".
    const QString& Reason() const { return FReason; }
    int ErrorNumber() const { return FErrorNumber; }
    QString Error() const;
    // The temporary file's descriptor while open (for hints to the disk), else -1.
    int Handle() const;

private:
    bool Fail(const QString& reason, int errorNumber);
    bool FailFromQt();

    QString FPath;
    std::unique_ptr<QSaveFile> FFile;
    // Where another user's file the saver may not write is to be replaced: the fresh name beside
    // it that the finished file takes first (QSaveFile refuses to open over such a file).
    QString FTakeOverName;
    QString FReason;
    int FErrorNumber = 0;
    bool FFailed = false;
};

// Reads the whole file when the path names a regular file (a symbolic link is followed). A pipe
// would wait for a writer for ever and a device such as /dev/zero never ends, so a folder, pipe,
// socket or device is refused without waiting on it. On failure *bytes stays as it was and
// *why (when given) says why ("it is a pipe"); the caller names the file.
//
// With a maxSize of 0 or more, a file larger than that is refused ("too large: more than N bytes")
// before a byte of it is read, by the size of the opened file; a file that grows meanwhile, or
// whose size the system does not report (files under /proc), is refused as soon as the read
// passes the bound. So a name that comes from a file or a cell (a picture a table names) cannot
// make the program read gigabytes, or a sparse file's holes. Every reader of a table, workbook,
// project or recording gives the bound of its kind, documented beside it. *errorNumber (when
// given) is EFBIG for a file refused by the bound, ENOMEM where memory ran out (never an
// exception), else the system's number for the call that failed.
constexpr qint64 NoSizeLimit = -1;
bool ReadRegularFile(const QString& path, QByteArray* bytes, QString* why = nullptr,
                     qint64 maxSize = NoSizeLimit, int* errorNumber = nullptr);

// The first `count` bytes of a regular file (all of a shorter one), refused as ReadRegularFile
// refuses: what a reader looks at (a signature, a header) before it reads a file whole.
bool ReadFileHead(const QString& path, qsizetype count, QByteArray* bytes, QString* why = nullptr);

} // namespace platform
