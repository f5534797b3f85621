/*
 * Reads folders as raw directory streams and looks entries up relative to the open descriptor, not
 * by rebuilt paths. ForEachSubfolder and ForEachFile both sort entries with EntryIsFolder, so an
 * entry that one visits is left out by the other. TreeSize instead recurses through SizeBelow,
 * which does not follow links. DirCloser ends each stream on every way out, including an exception
 * from a visitor.
 */
#include "platform/FolderScan.h"

#include "platform/DirectoryReader.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Closes the directory stream however the walk ends.
struct DirCloser {
    DIR* dir;
    ~DirCloser()
    {
        if (dir)
            closedir(dir);
    }
};

// Whether the entry names a folder, following a link; the listing's type saves the stat for
// plain entries.
bool EntryIsFolder(int dirFd, const dirent* e)
{
    if (e->d_type == DT_DIR)
        return true;
    // DT_UNKNOWN must go on to the stat, since some file systems give no entry types.
    if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    // Flags of 0 follow the link. A dangling link fails here and so counts as a file, which
    // ForEachFile visits.
    return fstatat(dirFd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// Takes over dirFd: the stream closes it, or this function does when no stream can be made, so
// callers must not close it. Each level keeps its descriptor open while it recurses, so a deep
// tree holds one per level.
qint64 SizeBelow(int dirFd)
{
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return 0;
    }
    DirCloser closer{dir};
    const int fd = dirfd(dir);
    qint64 total = 0;
    while (const dirent* e = readdir(dir)) {
        if (IsDotOrDotDot(e->d_name))
            continue;
        if (e->d_type == DT_DIR) {
            // If the entry has been replaced by a link since it was read, O_NOFOLLOW makes the
            // open fail. A sub-folder that cannot be opened adds nothing.
            const int sub = openat(fd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0)
                total += SizeBelow(sub);
            continue;
        }
        struct stat st;
        if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode)) {
            // Adds the file's length, not its disk blocks; a file with two hard links in the tree
            // counts twice.
            total += st.st_size;
        } else if (S_ISDIR(st.st_mode)) {  // a file system that gives no entry types
            const int sub = openat(fd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0)
                total += SizeBelow(sub);
        }
    }
    return total;
}

} // namespace

bool ForEachSubfolder(const QString& folder, bool wantReadOnly, const SubfolderVisit& visit)
{
    if (folder.isEmpty())
        return false;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    DirCloser closer{dir};
    const int fd = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        if (IsDotOrDotDot(e->d_name) || !EntryIsFolder(fd, e))
            continue;
        quint32 attributes = faDirectory;
        if (e->d_name[0] == '.')
            attributes |= faHidden;
        // Asks whether this process may write to the folder, rather than reading the mode bits.
        if (wantReadOnly && faccessat(fd, e->d_name, W_OK, 0) != 0)
            attributes |= faReadOnly;
        // A visitor that stops the walk still leaves the result true; false is kept for a folder
        // that was not opened.
        if (!visit(QFile::decodeName(e->d_name), attributes))
            break;
    }
    return true;
}

qint64 TreeSize(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    // Without O_NOFOLLOW the starting folder may itself be a link; just links below it are left
    // alone.
    const int fd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? 0 : SizeBelow(fd);
}

bool ForEachFile(const QString& folder, const std::function<void(const QString& name)>& visit)
{
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    DirCloser closer{dir};
    const int fd = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        if (IsDotOrDotDot(e->d_name) || EntryIsFolder(fd, e))
            continue;
        visit(QFile::decodeName(e->d_name));
    }
    return true;
}

} // namespace platform
