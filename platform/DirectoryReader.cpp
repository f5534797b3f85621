#include "platform/DirectoryReader.h"
#include "platform/SystemReason.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr qint64 kUnixEpochAsFileTime = 116444736000000000LL;

// Whether the effective user may write the entry, from its mode alone (no second system call).
class WriteAccess {
public:
    WriteAccess() : uid_(geteuid()), gid_(getegid())
    {
        const int n = getgroups(0, nullptr);
        if (n > 0) {
            groups_.resize(n);
            groups_.resize(std::max(0, getgroups(n, groups_.data())));
        }
    }
    bool Writable(const struct stat& st) const
    {
        // The superuser may write anything; a file still counts as read-only for it when
        // nobody has a write bit, as "chmod a-w" is how a file is made read-only here.
        if (uid_ == 0)
            return st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
        if (st.st_uid == uid_)
            return st.st_mode & S_IWUSR;
        if (InGroup(st.st_gid))
            return st.st_mode & S_IWGRP;
        return st.st_mode & S_IWOTH;
    }

private:
    bool InGroup(gid_t g) const
    {
        if (g == gid_)
            return true;
        for (gid_t own : groups_)
            if (own == g)
                return true;
        return false;
    }
    uid_t uid_;
    gid_t gid_;
    std::vector<gid_t> groups_;
};

EntryHint HintOf(unsigned char type)
{
    switch (type) {
    case DT_DIR: return EntryHint::Folder;
    case DT_REG: return EntryHint::File;
    case DT_UNKNOWN:
    case DT_LNK: return EntryHint::Unknown;
    default: return EntryHint::File;
    }
}

void FillFromStat(DirEntry& e, const struct stat& st, const WriteAccess& access)
{
    quint32 attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= faDirectory;
    else if (!S_ISREG(st.st_mode))
        attr |= faSystem;
    if (!access.Writable(st))
        attr |= faReadOnly;
    e.attributes |= attr;
    e.size = S_ISDIR(st.st_mode) ? 0 : qint64(st.st_size);
    e.lastWrite = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

} // namespace

qint64 FileTimeFromUnix(qint64 seconds, qint64 nanoseconds)
{
    return seconds * 10000000LL + nanoseconds / 100 + kUnixEpochAsFileTime;
}

qint64 UnixMsFromFileTime(qint64 fileTime)
{
    const qint64 t = fileTime - kUnixEpochAsFileTime;
    // Floor division, so times before 1970 round towards the past like positive ones do.
    return t >= 0 ? t / 10000 : -((-t + 9999) / 10000);
}

bool ReadDirectory(const QString& folder, std::vector<DirEntry>& entries,
                   const EntryFilter& filter, QString* error)
{
    entries.clear();
    const QByteArray encoded = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    std::unique_ptr<DIR, DirCloser> dir(opendir(encoded.constData()));
    if (!dir) {
        if (error)
            *error = SystemReason(errno);
        return false;
    }
    static const WriteAccess access;
    const int fd = dirfd(dir.get());
    while (const dirent* d = readdir(dir.get())) {
        DirEntry e;
        e.name = QFile::decodeName(d->d_name);
        if (filter && !filter(e.name, HintOf(d->d_type)))
            continue;
        if (e.name.startsWith(u'.') && e.name != u"." && e.name != u"..")
            e.attributes |= faHidden;
        struct stat st;
        if (fstatat(fd, d->d_name, &st, 0) == 0)
            FillFromStat(e, st, access);
        else if (fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            FillFromStat(e, st, access); // a dangling link: shown as an empty plain file
            e.attributes &= ~quint32(faSystem);
            e.size = 0;
        } else
            continue; // removed between listing and looking
        entries.push_back(std::move(e));
    }
    return true;
}

} // namespace platform
