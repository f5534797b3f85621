#include "components/ui/UisystemFiles.h"

#include "platform/AppQuit.h"
#include "platform/BlockCopy.h"
#include "platform/FileMask.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <vector>

using namespace platform;

namespace {

int EventIntervalMs = 10;

QString Quoted(const QString& name)
{
    return QStringLiteral("\"") + name + QStringLiteral("\"");
}

// The same file under two names (or one): same device and inode.
bool SameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

// ---- TUiCopyFile ----

TUiCopyFile::TUiCopyFile(QObject* AOwner) : TUiComponent(AOwner)
{
}

TUiCopyFile::~TUiCopyFile()
{
    Terminate();
    *FAlive = false;
}

void TUiCopyFile::SetEventIntervalForTests(int Ms)
{
    EventIntervalMs = Ms;
}

void TUiCopyFile::SetBufferSize(TUiMaxInt Value)
{
    if (Value >= 1)
        FBufferSize = Value;
}

bool TUiCopyFile::CheckExists()
{
    const QFileInfo info(QFileInfo(SourceFile).absoluteFilePath());
    if (!info.exists())
        return false;
    if (BeforeOpen)
        BeforeOpen(this, info.size(), platform::Date(), DateTimeFromQDateTime(info.lastModified()));
    return true;
}

bool TUiCopyFile::CheckOverwrite()
{
    if (Overwrite == omAlways)
        return true;
    bool overwrite = true;
    if (QFileInfo::exists(DestFile) && BeforeOverwrite)
        BeforeOverwrite(this, overwrite);
    return overwrite;
}

void TUiCopyFile::Execute()
{
    const std::shared_ptr<bool> alive = FAlive;
    FTerminated = false;
    CheckExists();
    if (!*alive)
        return;

    BlockCopy copy;
    if (!copy.OpenSource(SourceFile))
        throw EFOpenError(QStringLiteral("Cannot open file %1. %2").arg(Quoted(SourceFile), copy.Error()).toStdString());
    const QDateTime sourceTime = QFileInfo(SourceFile).lastModified();
    if (SameFile(SourceFile, DestFile))
        throw EFCreateError(QStringLiteral("Cannot create file %1. It is the source file itself.").arg(Quoted(DestFile)).toStdString());

    const bool overwrite = CheckOverwrite();
    if (!*alive)
        return;
    if (overwrite) {
        if (!copy.CreateTarget(DestFile))
            throw EFCreateError(QStringLiteral("Cannot create file %1. %2").arg(Quoted(DestFile), copy.Error()).toStdString());
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        qint64 total = 0;
        for (;;) {
            // Pending events run between blocks, at most every few milliseconds: a small block
            // size must not make the copy wait on the event loop.
            if (sinceEvents.elapsed() >= EventIntervalMs) {
                QCoreApplication::processEvents();
                sinceEvents.restart();
                if (!*alive)
                    return; // freed meanwhile: `copy` drops the unfinished target
            }
            const qint64 block = copy.CopyBlock(FBufferSize);
            if (block < 0)
                throw EWriteError(QStringLiteral("Cannot write file %1. %2").arg(Quoted(DestFile), copy.Error()).toStdString());
            total += block;
            if (OnProgress)
                OnProgress(this, total, FTerminated);
            if (!*alive)
                return;
            if (block < FBufferSize || FTerminated)
                break;
        }
        if (FTerminated) {
            copy.Discard(); // the old target stays, unstamped
        } else {
            if (!copy.Commit())
                throw EWriteError(QStringLiteral("Cannot write file %1. %2").arg(Quoted(DestFile), copy.Error()).toStdString());
            if (CopyDateTime) {
                QFile stamped(DestFile);
                if (stamped.open(QIODevice::ReadOnly))
                    stamped.setFileTime(sourceTime, QFileDevice::FileModificationTime);
            }
        }
    }
    if (AfterCopy)
        AfterCopy(this);
}

// ---- TUiDirScan ----

const quint32 cfFileAttributeValues[5] = {0x20, 0x01, 0x02, 0x04, 0x10};

TUiDirScan::TUiDirScan(QObject* AOwner) : TUiComponent(AOwner)
{
}

TUiDirScan::~TUiDirScan()
{
    // A scan still running can only be one that called, through its handlers or the events it
    // lets run, the code now freeing it: it cannot go on until this returns, so waiting for it
    // would never end. It stops at its next step instead, without touching this object.
    FCancelled = true;
    *FAlive = false;
}

bool TUiDirScan::AbortScan() const
{
    return FCancelled || ApplicationTerminating();
}

void TUiDirScan::LetEventsRun(const std::shared_ptr<bool>& Alive)
{
    // At most every few milliseconds: often enough for the user, rare enough for a large tree.
    if (FSinceEvents.isValid() && FSinceEvents.elapsed() < EventIntervalMs)
        return;
    FSinceEvents.start();
    QCoreApplication::processEvents();
    if (!*Alive)
        throw Gone{};
}

void TUiDirScan::Execute()
{
    const std::shared_ptr<bool> alive = FAlive;
    FFindAttributes = 0;
    for (int a = fatArchive; a <= fatDirectory; ++a)
        if (Attributes & FileAttrBit(TFileAttribute(a)))
            FFindAttributes += cfFileAttributeValues[a];
    FCancelled = false;
    FScanning = true;
    FSinceEvents.invalidate();
    QString folder = Path;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    const QString mask = Mask.trimmed().isEmpty() ? QStringLiteral("*.*") : Mask.trimmed();
    try {
        ApplicationTerminating(); // watch for a quit from now on
        Scan(folder, mask, Recursive, alive);
    } catch (const Gone&) {
        return;
    } catch (const Abort&) {
        FScanning = false;
        return;
    } catch (...) {
        if (*alive)
            FScanning = false;
        throw;
    }
    FScanning = false;
    if (OnNotify)
        OnNotify(this);
}

void TUiDirScan::Scan(const QString& Folder, const QString& FolderMask, bool Recurse,
                      const std::shared_ptr<bool>& Alive)
{
    if (AbortScan())
        throw Abort{};
    if (OnPathChange) {
        OnPathChange(this, Folder);
        if (!*Alive)
            throw Gone{};
    }
    // One read of the folder serves both passes; an unreadable folder has no entries.
    std::vector<DirEntry> entries;
    ReadDirectory(Folder.isEmpty() ? QStringLiteral(".") : Folder, entries);
    const FileMask mask(FolderMask);
    // The find rule: hidden, system and folder entries only when asked for.
    const quint32 excluded = (faHidden | faSystem | faDirectory) & ~FFindAttributes;
    for (const DirEntry& e : entries) {
        if ((e.attributes & excluded) || !mask.Matches(e.name))
            continue;
        if (OnLocate) {
            OnLocate(this, Folder, e, FCancelled);
            if (!*Alive)
                throw Gone{};
        }
        if (AbortScan())
            throw Abort{};
    }
    if (Recurse) {
        for (const DirEntry& e : entries) {
            LetEventsRun(Alive);
            if ((e.attributes & faDirectory) && e.name != u"." && e.name != u"..") {
                const QString sub = Folder + e.name;
                // A link to a folder is listed but never entered: link loops end.
                if (!QFileInfo(sub).isSymLink())
                    Scan(sub + u'/', FolderMask, Recurse, Alive);
            }
            if (AbortScan())
                throw Abort{};
        }
    }
    LetEventsRun(Alive);
}
