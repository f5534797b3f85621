#include "platform/FileOperations.h"

#include "platform/DialogService.h"
#include "platform/OperationProgress.h"
#include "platform/Trash.h"
#include "platform/SystemReason.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct OpWords {
    const char* verb;     // "copy"
    const char* caption;  // error caption
    const char* title;    // the progress window's title
};

OpWords WordsOf(FileOp op)
{
    switch (op) {
    case FileOp::Move: return {"move", "Error Moving File or Folder", "Moving"};
    case FileOp::Copy: return {"copy", "Error Copying File or Folder", "Copying"};
    case FileOp::Delete: return {"delete", "Error Deleting File or Folder", "Deleting"};
    case FileOp::Rename: return {"rename", "Error Renaming File or Folder", "Renaming"};
    }
    return {"change", "Error", "Working"};
}

bool Exists(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

bool IsRealFolder(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isDir() && !fi.isSymLink();
}

// The entry gone from the disk, a folder with all it holds; a link goes, never what it points to.
bool RemoveEntry(const QString& path)
{
    return IsRealFolder(path) ? QDir(path).removeRecursively() : QFile::remove(path);
}

// Pipes, sockets and devices: never opened, since opening a pipe waits for a writer and a
// device's bytes are no file's.
bool IsSpecial(mode_t mode)
{
    return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

bool LStat(const QString& path, struct stat* st)
{
    return ::lstat(QFile::encodeName(path).constData(), st) == 0;
}

QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

// Files (everything but folders) and bytes of regular files below path, without following links.
struct Totals {
    qint64 files = 0;
    qint64 bytes = 0;
};

void Count(const QString& path, Totals* totals)
{
    struct stat st;
    if (!LStat(path, &st))
        return;
    if (!S_ISDIR(st.st_mode)) {
        ++totals->files;
        if (S_ISREG(st.st_mode))
            totals->bytes += st.st_size;
        return;
    }
    for (const QString& name : EntriesOf(path))
        Count(path + u'/' + name, totals);
}

QString Join(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString NameOf(const QString& path)
{
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

// A path's canonical form even when its last part does not exist yet.
QString Canonical(const QString& path)
{
    const QFileInfo fi(QDir::cleanPath(path));
    const QString parent = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? fi.absoluteFilePath() : Join(parent, fi.fileName());
}

bool SystemRename(const QString& from, const QString& to, int* err)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *err = errno;
    return false;
}

// "report (copy).txt", "report (copy 2).txt", ... : the name a copy onto itself gets.
QString FreeCopyName(const QString& path)
{
    const QFileInfo fi(path);
    const bool folder = fi.isDir();
    const QString base = folder || fi.completeBaseName().isEmpty() ? fi.fileName() : fi.completeBaseName();
    const QString ext = folder || fi.completeBaseName().isEmpty() ? QString() : u'.' + fi.suffix();
    for (int n = 1;; ++n) {
        const QString tag = n == 1 ? QStringLiteral(" (copy)") : QStringLiteral(" (copy %1)").arg(n);
        const QString candidate = Join(fi.absolutePath(), base + tag + ext);
        if (!Exists(candidate))
            return candidate;
    }
}

// A short name beside the target, whatever the length of the target's own name (which may take
// all the bytes a name can have): hidden, and unique by its random part.
QString TempNameBeside(const QString& target)
{
    return QFileInfo(target).absolutePath() + QStringLiteral("/.torquin-%1.part")
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// Copied in blocks of this size, so that Cancel is seen and the window painted within one
// block even in a file of gigabytes.
constexpr qint64 kBlockBytes = 8 << 20;

// Closes a descriptor however a copy ends.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

class Operation {
public:
    Operation(FileOp op, QWidget* parent)
        : op_(op), parent_(parent), progress_(QLatin1String(WordsOf(op).title), parent)
    {
    }

    FileOpOutcome Run(const QStringList& sources, const QString& destination);

private:
    enum class Answer { Replace, Skip, Cancel };

    bool Stopped() const { return cancelled_; }
    void Fail(const QString& path, const QString& reason);
    Answer AskReplace(const QString& target, bool folder);
    Answer AskPermanentDelete(const QString& path);
    enum class Trashed { Yes, NoTrash, Failed };
    Trashed MoveToTrash(const QString& path);

    void Delete(const QStringList& sources);
    void Rename(const QString& source, const QString& destination);
    void Transfer(const QString& source, const QString& target);
    bool CopyEntry(const QString& source, const QString& target);
    bool CopyNonFolder(const QString& source, const QString& target);
    bool CopyFile(const QString& source, const QString& target);
    bool CopyLink(const QString& source, const QString& target);
    bool CopySpecial(const QString& source, const QString& target, const struct stat& st);
    bool RemoveMoved(const QString& path);
    void ReportSpecials();
    bool MoveEntry(const QString& source, const QString& target);
    bool RemoveForGood(const QString& path);
    bool CopyBytes(int in, int out, const QString& name, int* err);
    // Between files: paints the progress window; true when the user cancelled.
    bool Step(const QString& name);

    FileOp op_;
    QWidget* parent_;
    OperationProgress progress_;
    qint64 doneBytes_ = 0;
    qint64 doneFiles_ = 0;
    QStringList specials_;  // special files that could not be made at the target
    bool replaceAll_ = false;
    bool failed_ = false;
    bool skipped_ = false;
    bool cancelled_ = false;
};

void Operation::Fail(const QString& path, const QString& reason)
{
    failed_ = true;
    const OpWords w = WordsOf(op_);
    DialogService::MessageDlg(
        QStringLiteral("Cannot %1 \"%2\": %3.").arg(QLatin1String(w.verb), NameOf(path), reason),
        QLatin1String(w.caption), MsgDlgType::mtError, mbOK, parent_);
}

Operation::Answer Operation::AskReplace(const QString& target, bool folder)
{
    if (replaceAll_)
        return Answer::Replace;
    const QString where = QFileInfo(QDir::cleanPath(target)).absolutePath();
    const QString text = folder
        ? QStringLiteral("The folder \"%1\" already exists in \"%2\".\nMerge the two folders?")
        : QStringLiteral("The file \"%1\" already exists in \"%2\".\nReplace it?");
    const int answer = DialogService::MessageDlg(
        text.arg(NameOf(target), where),
        folder ? QStringLiteral("Confirm Folder Replace") : QStringLiteral("Confirm File Replace"),
        MsgDlgType::mtConfirmation, mbYes | mbYesToAll | mbNo | mbCancel, parent_);
    switch (answer) {
    case mrYesToAll: replaceAll_ = true; return Answer::Replace;
    case mrYes: return Answer::Replace;
    case mrNo: skipped_ = true; return Answer::Skip;
    default: cancelled_ = true; return Answer::Cancel;
    }
}

Operation::Answer Operation::AskPermanentDelete(const QString& path)
{
    if (replaceAll_)
        return Answer::Replace;
    const int answer = DialogService::MessageDlg(
        QStringLiteral("\"%1\" cannot be moved to the trash.\nDelete it permanently?").arg(NameOf(path)),
        QStringLiteral("Confirm File Delete"), MsgDlgType::mtWarning,
        mbYes | mbYesToAll | mbNo | mbCancel, parent_);
    switch (answer) {
    case mrYesToAll: replaceAll_ = true; return Answer::Replace;
    case mrYes: return Answer::Replace;
    case mrNo: skipped_ = true; return Answer::Skip;
    default: cancelled_ = true; return Answer::Cancel;
    }
}

bool Operation::RemoveForGood(const QString& path)
{
    const bool ok = RemoveEntry(path);
    if (!ok)
        Fail(path, QStringLiteral("it could not be removed"));
    return ok;
}

// A mount point moves nowhere: its folder belongs to the volume above it.
bool IsMountPoint(const QString& path)
{
    struct stat st, parent;
    return LStat(path, &st) && LStat(QFileInfo(QDir::cleanPath(path)).absolutePath(), &parent)
           && st.st_dev != parent.st_dev;
}

Operation::Trashed Operation::MoveToTrash(const QString& path)
{
    TrashEntry entry;
    if (!ClaimTrashEntry(path, &entry))
        return Trashed::NoTrash;
    int err = 0;
    if (SystemRename(path, entry.files, &err))
        return Trashed::Yes;
    if (err != EXDEV || IsMountPoint(path)) {
        ReleaseTrashEntry(entry);
        return Trashed::NoTrash;
    }
    // The trash lies on the entry's volume, yet the system moves the entry there only as it
    // moves to another volume (an overlay's folder from its lower layer, a path through a bind
    // mount): it is copied into the trash and then removed, as such a move is. Should the copy
    // fail or be cancelled, the part copied goes and the entry stays whole where it was.
    if (!CopyEntry(path, entry.files)) {
        RemoveEntry(entry.files);
        ReleaseTrashEntry(entry);
        return Trashed::Failed;
    }
    // All of it is in the trash now; whatever of the original cannot be removed is named.
    return RemoveMoved(path) ? Trashed::Yes : Trashed::Failed;
}

void Operation::Delete(const QStringList& sources)
{
    const QString text = sources.size() == 1
        ? QStringLiteral("Move \"%1\" to the trash?").arg(NameOf(sources.first()))
        : QStringLiteral("Move these %1 items to the trash?").arg(sources.size());
    const QString caption = sources.size() == 1 ? QStringLiteral("Confirm File Delete")
                                                : QStringLiteral("Confirm Multiple File Delete");
    if (DialogService::MessageDlg(text, caption, MsgDlgType::mtConfirmation, mbYes | mbNo, parent_)
        != mrYes) {
        cancelled_ = true;
        return;
    }
    progress_.SetTotal(sources.size(), 0);
    for (const QString& path : sources) {
        if (Stopped() || Step(NameOf(path)))
            return;
        ++doneFiles_;
        if (!Exists(path)) {
            Fail(path, QStringLiteral("it does not exist"));
            continue;
        }
        // Only into a trash that is a real folder; where there is none the user decides.
        const Trashed trashed = MoveToTrash(path);
        if (trashed == Trashed::Failed)
            continue;
        if (trashed == Trashed::NoTrash) {
            if (AskPermanentDelete(path) != Answer::Replace)
                continue;
            if (!RemoveForGood(path))
                continue;
        }
        if (Exists(path))
            Fail(path, QStringLiteral("it is still there"));
    }
}

void Operation::Rename(const QString& source, const QString& destination)
{
    const QString target = QFileInfo(destination).isAbsolute()
        ? destination : Join(QFileInfo(QDir::cleanPath(source)).absolutePath(), destination);
    if (!Exists(source))
        return Fail(source, QStringLiteral("it does not exist"));
    if (QDir::cleanPath(target) == QDir::cleanPath(source))
        return;
    // A new name, never a new place: a name holding "/" would move the entry.
    if (QFileInfo(QDir::cleanPath(target)).absolutePath()
        != QFileInfo(QDir::cleanPath(source)).absolutePath())
        return Fail(source, QStringLiteral("a name cannot hold \"/\""));
    if (Exists(target))
        return Fail(source, QStringLiteral("an entry named \"%1\" already exists").arg(NameOf(target)));
    int err = 0;
    if (!SystemRename(source, target, &err))
        Fail(source, SystemReason(err));
}

bool Operation::Step(const QString& name)
{
    if (progress_.Step(name, doneFiles_, doneBytes_))
        cancelled_ = true;
    return cancelled_;
}

// The bytes of in into out, in blocks, in the kernel where it can; false with errno in *err, or
// with *err 0 when the user cancelled.
bool Operation::CopyBytes(int in, int out, const QString& name, int* err)
{
    bool inKernel = true;
    std::vector<char> buffer;
    for (;;) {
        ssize_t n = -1;
        if (inKernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, size_t(kBlockBytes), 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL
                          || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
        } else {
            buffer.resize(size_t(1) << 20);
            n = ::read(in, buffer.data(), buffer.size());
            for (ssize_t written = 0; n > 0 && written < n;) {
                const ssize_t w = ::write(out, buffer.data() + written, size_t(n - written));
                if (w < 0) {
                    if (errno == EINTR)
                        continue;
                    *err = errno;
                    return false;
                }
                written += w;
            }
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *err = errno;
            return false;
        }
        if (n == 0)
            return true;
        doneBytes_ += n;
        if (Step(name)) {
            *err = 0;
            return false;
        }
    }
}

bool Operation::CopyFile(const QString& source, const QString& target)
{
    // Copied beside the target under a temporary name, then put in place in one step: a failed
    // or cancelled copy never leaves a half file or loses the file it was to replace.
    if (Step(NameOf(source)))
        return false;
    // Opened without waiting: should the entry have become a pipe since it was looked at, the
    // open returns at once and the pipe is set aside like any special file.
    Fd in{::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat st;
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0) {
        Fail(source, SystemReason(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode))
        return CopySpecial(source, target, st);
    ::fcntl(in.fd, F_SETFL, ::fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);
    QString temp;
    QByteArray tempName;
    Fd out;
    for (int attempt = 0; out.fd < 0 && attempt < 16; ++attempt) {
        temp = TempNameBeside(target);
        tempName = QFile::encodeName(temp);
        out.fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        st.st_mode & 0777);
        if (out.fd < 0 && errno != EEXIST)
            break;
    }
    if (out.fd < 0) {
        Fail(source, SystemReason(errno));
        return false;
    }
    int err = 0;
    if (!CopyBytes(in.fd, out.fd, NameOf(source), &err)) {
        ::unlink(tempName.constData());
        if (err != 0)
            Fail(source, SystemReason(err));
        return false;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out.fd, times);
    if (::close(out.fd) != 0) {
        out.fd = -1;
        err = errno;
        ::unlink(tempName.constData());
        Fail(source, SystemReason(err));
        return false;
    }
    out.fd = -1;
    if (!SystemRename(temp, target, &err)) {
        QFile::remove(temp);
        Fail(source, SystemReason(err));
        return false;
    }
    ++doneFiles_;
    return true;
}

bool Operation::CopySpecial(const QString& source, const QString& target, const struct stat& st)
{
    // Made again as what it is where the system lets a user (pipes, sockets); otherwise (a
    // device) set aside and named in the one message at the end.
    ++doneFiles_;
    const QByteArray name = QFile::encodeName(target);
    if (Exists(target))
        ::unlink(name.constData());
    if (::mknod(name.constData(), st.st_mode & (S_IFMT | 07777), st.st_rdev) == 0)
        return true;
    specials_ << source;
    return true;
}

void Operation::ReportSpecials()
{
    if (specials_.isEmpty())
        return;
    const OpWords w = WordsOf(op_);
    DialogService::MessageDlg(
        QStringLiteral("These special files (devices) were not %1: only the system's "
                       "administrator can make them.\n%2")
            .arg(op_ == FileOp::Copy ? QStringLiteral("copied") : QStringLiteral("moved"),
                 specials_.join(u'\n')),
        QLatin1String(w.caption), MsgDlgType::mtWarning, mbOK, parent_);
}

// After a move to another volume: everything of path goes, except the special files that could
// not be made at the target (and the folders holding them), so nothing is lost.
bool Operation::RemoveMoved(const QString& path)
{
    if (specials_.isEmpty())
        return RemoveForGood(path);
    if (specials_.contains(path))
        return true;
    if (!IsRealFolder(path))
        return RemoveForGood(path);
    bool all = true;
    for (const QString& name : EntriesOf(path))
        all = RemoveMoved(Join(path, name)) && all;
    if (!EntriesOf(path).isEmpty())
        return all;  // keeps what was set aside
    return QDir().rmdir(path) && all;
}

bool Operation::CopyLink(const QString& source, const QString& target)
{
    // A link is copied as a link with the same target, as a file manager does: a link to a
    // folder is never followed, so a loop of links ends.
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(source).constData(), buffer, sizeof buffer - 1);
    if (n < 0) {
        Fail(source, SystemReason(errno));
        return false;
    }
    if (Exists(target) && !QFile::remove(target)) {
        Fail(source, QStringLiteral("it could not be replaced"));
        return false;
    }
    if (::symlink(std::string(buffer, size_t(n)).c_str(), QFile::encodeName(target).constData()) != 0) {
        Fail(source, SystemReason(errno));
        return false;
    }
    ++doneFiles_;
    return true;
}

bool Operation::CopyNonFolder(const QString& source, const QString& target)
{
    struct stat st;
    if (LStat(source, &st) && IsSpecial(st.st_mode))
        return CopySpecial(source, target, st);
    if (QFileInfo(source).isSymLink())
        return CopyLink(source, target);
    return CopyFile(source, target);
}

bool Operation::CopyEntry(const QString& source, const QString& target)
{
    if (Stopped())
        return false;
    const bool folder = IsRealFolder(source);
    if (Exists(target)) {
        if (IsRealFolder(target) != folder) {
            Fail(source, folder ? QStringLiteral("a file of that name is in the way")
                                : QStringLiteral("a folder of that name is in the way"));
            return false;
        }
        if (AskReplace(target, folder) != Answer::Replace)
            return false;
    } else if (folder && !QDir().mkdir(target)) {
        Fail(source, QStringLiteral("the folder could not be made"));
        return false;
    }
    if (!folder)
        return CopyNonFolder(source, target);
    bool all = true;
    for (const QString& name : EntriesOf(source))
        all = CopyEntry(Join(source, name), Join(target, name)) && all;
    return all;
}

bool Operation::MoveEntry(const QString& source, const QString& target)
{
    if (Stopped() || Step(NameOf(source)))
        return false;
    const bool folder = IsRealFolder(source);
    int err = 0;
    if (!Exists(target)) {
        if (SystemRename(source, target, &err))
            return true;
        if (err != EXDEV) {
            Fail(source, SystemReason(err));
            return false;
        }
        // Another volume: copy, then remove the original only when all of it arrived.
        return CopyEntry(source, target) && RemoveMoved(source);
    }
    if (IsRealFolder(target) != folder) {
        Fail(source, folder ? QStringLiteral("a file of that name is in the way")
                            : QStringLiteral("a folder of that name is in the way"));
        return false;
    }
    if (AskReplace(target, folder) != Answer::Replace)
        return false;
    if (folder) {
        bool all = true;
        for (const QString& name : EntriesOf(source))
            all = MoveEntry(Join(source, name), Join(target, name)) && all;
        return all && QDir().rmdir(source);
    }
    if (SystemRename(source, target, &err))
        return true;
    if (err != EXDEV) {
        Fail(source, SystemReason(err));
        return false;
    }
    return CopyNonFolder(source, target) && RemoveMoved(source);
}

void Operation::Transfer(const QString& source, const QString& target)
{
    if (!Exists(source))
        return Fail(source, QStringLiteral("it does not exist"));
    const QString from = QFileInfo(source).canonicalFilePath();
    const QString to = Canonical(target);
    if (to == from) {
        // Onto itself: a copy gets a free name beside the original, a move has nothing to do.
        if (op_ == FileOp::Copy)
            CopyEntry(source, FreeCopyName(from));
        return;
    }
    if (IsRealFolder(source) && to.startsWith(from + u'/'))
        return Fail(source, QStringLiteral("the destination folder is inside the source folder"));
    if (op_ == FileOp::Copy)
        CopyEntry(source, target);
    else
        MoveEntry(source, target);
}

FileOpOutcome Operation::Run(const QStringList& sources, const QString& destination)
{
    QStringList list;
    for (const QString& s : sources)
        if (!s.isEmpty())
            list << s;
    if (list.isEmpty())
        return {};
    if (op_ == FileOp::Delete) {
        Delete(list);
        ReportSpecials();
    } else if (op_ == FileOp::Rename) {
        Rename(list.first(), destination);
    } else if (destination.isEmpty()) {
        Fail(list.first(), QStringLiteral("no destination was given"));
    } else {
        const bool intoFolder = list.size() > 1 || destination.endsWith(u'/')
                                || QFileInfo(destination).isDir();
        if (intoFolder && !QFileInfo(destination).isDir() && !QDir().mkpath(destination))
            Fail(destination, QStringLiteral("the folder could not be made"));
        // Counted first (names only, no file opened), so that the window shows how far it is.
        std::vector<qint64> filesUpTo;
        Totals totals;
        for (const QString& source : list) {
            Count(source, &totals);
            filesUpTo.push_back(totals.files);
        }
        progress_.SetTotal(totals.files, op_ == FileOp::Copy ? totals.bytes : 0);
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (Stopped() || (failed_ && intoFolder && !QFileInfo(destination).isDir()))
                break;
            const QString& source = list[i];
            Transfer(source, intoFolder ? Join(destination, NameOf(source)) : destination);
            doneFiles_ = std::max(doneFiles_, filesUpTo[size_t(i)]);
        }
        ReportSpecials();
    }
    FileOpOutcome outcome;
    outcome.anyAborted = skipped_ || cancelled_;
    outcome.ok = !failed_ && !outcome.anyAborted;
    return outcome;
}

} // namespace

FileOpOutcome ShellFileOperation(FileOp op, const QStringList& sources,
                                 const QString& destination, QWidget* parent)
{
    return Operation(op, parent).Run(sources, destination);
}

} // namespace platform
