#include "platform/FileOperations.h"

#include "platform/DialogService.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

struct OpWords {
    const char* verb;     // "copy"
    const char* caption;  // error caption
};

OpWords WordsOf(FileOp op)
{
    switch (op) {
    case FileOp::Move: return {"move", "Error Moving File or Folder"};
    case FileOp::Copy: return {"copy", "Error Copying File or Folder"};
    case FileOp::Delete: return {"delete", "Error Deleting File or Folder"};
    case FileOp::Rename: return {"rename", "Error Renaming File or Folder"};
    }
    return {"change", "Error"};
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

QString ReasonOf(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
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

class Operation {
public:
    Operation(FileOp op, QWidget* parent) : op_(op), parent_(parent) {}

    FileOpOutcome Run(const QStringList& sources, const QString& destination);

private:
    enum class Answer { Replace, Skip, Cancel };

    bool Stopped() const { return cancelled_; }
    void Fail(const QString& path, const QString& reason);
    Answer AskReplace(const QString& target, bool folder);
    Answer AskPermanentDelete(const QString& path);

    void Delete(const QStringList& sources);
    void Rename(const QString& source, const QString& destination);
    void Transfer(const QString& source, const QString& target);
    bool CopyEntry(const QString& source, const QString& target);
    bool CopyFile(const QString& source, const QString& target);
    bool MoveEntry(const QString& source, const QString& target);
    bool RemoveForGood(const QString& path);

    FileOp op_;
    QWidget* parent_;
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
    const bool ok = IsRealFolder(path) ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!ok)
        Fail(path, QStringLiteral("it could not be removed"));
    return ok;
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
    for (const QString& path : sources) {
        if (Stopped())
            return;
        if (!Exists(path)) {
            Fail(path, QStringLiteral("it does not exist"));
            continue;
        }
        if (QFile::moveToTrash(path))
            continue;
        if (AskPermanentDelete(path) == Answer::Replace)
            RemoveForGood(path);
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
    if (Exists(target))
        return Fail(source, QStringLiteral("an entry named \"%1\" already exists").arg(NameOf(target)));
    int err = 0;
    if (!SystemRename(source, target, &err))
        Fail(source, ReasonOf(err));
}

bool Operation::CopyFile(const QString& source, const QString& target)
{
    // Copied beside the target under a temporary name, then put in place in one step: a failed
    // copy never leaves a half file or loses the file it was to replace.
    const QFileInfo fi(target);
    const QString temp = Join(fi.absolutePath(), QStringLiteral(".%1.part-%2")
        .arg(fi.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    QFile in(source);
    if (!in.copy(temp)) {
        QFile::remove(temp);
        Fail(source, in.errorString());
        return false;
    }
    QFile copy(temp);
    if (copy.open(QIODevice::ReadWrite)) {
        copy.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
        copy.close();
    }
    int err = 0;
    if (!SystemRename(temp, target, &err)) {
        QFile::remove(temp);
        Fail(source, ReasonOf(err));
        return false;
    }
    return true;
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
        return CopyFile(source, target);
    bool all = true;
    const auto names = QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                              | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        all = CopyEntry(Join(source, name), Join(target, name)) && all;
    return all;
}

bool Operation::MoveEntry(const QString& source, const QString& target)
{
    if (Stopped())
        return false;
    const bool folder = IsRealFolder(source);
    int err = 0;
    if (!Exists(target)) {
        if (SystemRename(source, target, &err))
            return true;
        if (err != EXDEV) {
            Fail(source, ReasonOf(err));
            return false;
        }
        // Another volume: copy, then remove the original only when all of it arrived.
        return CopyEntry(source, target) && RemoveForGood(source);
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
        const auto names = QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                  | QDir::NoDotAndDotDot);
        for (const QString& name : names)
            all = MoveEntry(Join(source, name), Join(target, name)) && all;
        return all && QDir().rmdir(source);
    }
    if (SystemRename(source, target, &err))
        return true;
    if (err != EXDEV) {
        Fail(source, ReasonOf(err));
        return false;
    }
    return CopyFile(source, target) && RemoveForGood(source);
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
    } else if (op_ == FileOp::Rename) {
        Rename(list.first(), destination);
    } else if (destination.isEmpty()) {
        Fail(list.first(), QStringLiteral("no destination was given"));
    } else {
        const bool intoFolder = list.size() > 1 || destination.endsWith(u'/')
                                || QFileInfo(destination).isDir();
        if (intoFolder && !QFileInfo(destination).isDir() && !QDir().mkpath(destination))
            Fail(destination, QStringLiteral("the folder could not be made"));
        for (const QString& source : list) {
            if (Stopped() || (failed_ && intoFolder && !QFileInfo(destination).isDir()))
                break;
            Transfer(source, intoFolder ? Join(destination, NameOf(source)) : destination);
        }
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
