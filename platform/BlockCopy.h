#pragma once
// Copying a file block by block into a new file beside the target that replaces the target only
// when the copy is complete (the old target stays as it was when the copy fails or is dropped),
// the way `cp` copies: each block goes from file to file inside the system where it can
// (copy_file_range), through a buffer where it cannot. Small blocks (below 64 KB) are served from
// one large read and gathered into one large write, so that a copy in 1 KB blocks costs no
// system call per block. The new file takes the old target's permissions, or the usual ones for
// a new file.
//
// A target that is a symbolic link is written through: the file it names gets the bytes and the
// link stays. The new file takes the old target's owner, group and mode; a target with other
// names (hard links) or an owner the new file cannot take is rewritten in place from the complete
// copy, so that all its names and its owner stay (platform/ReplacedFile, as the atomic writer).
#include <QString>
#include <QtGlobal>
#include <sys/stat.h>
#include <vector>

namespace platform {

class BlockCopy {
public:
    BlockCopy() = default;
    ~BlockCopy(); // drops an unfinished copy
    BlockCopy(const BlockCopy&) = delete;
    BlockCopy& operator=(const BlockCopy&) = delete;

    // Opens the source for reading; false with the reason in Error().
    bool OpenSource(const QString& source);
    // Makes the new file beside `target`; false with the reason (no folder, no rights, a target
    // that may not be written).
    bool CreateTarget(const QString& target);
    // The file a target path names: links followed to their end.
    static QString Resolved(const QString& target);
    // Copies up to `size` bytes; returns the count (0 at the end of the source) or -1 on a read
    // or write error (a full disk among them).
    qint64 CopyBlock(qint64 size);
    // Puts the copy in place of the target; false with the reason.
    bool Commit();
    // Drops the copy: the target stays as it was.
    void Discard();

    const QString& Error() const { return error_; }
    int SourceHandle() const { return source_; }

private:
    bool Flush();
    bool CommitInPlace();
    struct stat old_ {};
    qint64 CopyBuffered(qint64 size);

    enum class Mode { Undecided, InKernel, Buffered };
    Mode mode_ = Mode::Undecided;
    std::vector<char> in_, out_;
    size_t inPos_ = 0, inLen_ = 0, outLen_ = 0;
    int source_ = -1;
    int temp_ = -1;
    QString target_, tempPath_, error_;
    bool inKernel_ = true;
    bool inPlace_ = false;
    std::vector<char> buffer_;
};

} // namespace platform
