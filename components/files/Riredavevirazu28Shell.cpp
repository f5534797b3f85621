// Shell and system routines of the file-explorer controls, on the platform layer.
#include "components/files/Riredavevirazu28Routines.h"

#include "components/files/Fbconsts.h"
#include "platform/DesktopOpener.h"
#include "platform/DialogService.h"
#include "platform/DirectoryReader.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/FileOperations.h"
#include "platform/ShellInfo.h"
#include "platform/UserFolders.h"
#include "platform/Volumes.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

using platform::DialogService;
using platform::MsgDlgType;

namespace {

constexpr int kShellOk = 42;            // any result above 32 means success
// Both failure codes are 32 or less, the limit at which ExecuteFile shows its message.
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;
// ConnectDrive's result. It isn't on the scale above: 50 is greater than 32 and still means
// failure.
constexpr int kErrorNotSupported = 50;

QString ErrorCaption()
{
    return QStringLiteral("Error");
}

// Takes a NUL-separated list apart and drops the empty pieces, so the closing NULs add no entries:
// "a", NUL, "b", NUL, NUL gives two names. An empty string gives an empty list.
QStringList SplitNulList(const QString& list)
{
    QStringList out;
    for (const QString& part : list.split(QChar(0)))
        if (!part.isEmpty())
            out << part;
    return out;
}

// Expects a trimmed, lower-case verb and an absolute path, as ExecuteFile prepares them. An empty
// verb counts as "open"; "explore" is taken for folders only and gives 31 for a file.
int RunShellVerb(const QString& verb, const QString& path, const QString& Params,
                 const QString& DefaultDir)
{
    if (verb.isEmpty() || verb == u"open" || (verb == u"explore" && QFileInfo(path).isDir())) {
        // With parameters a file is itself started as a program, detached, so a true result means
        // that it started and not that it finished. A folder skips this branch and is opened with
        // its parameters ignored.
        if (!Params.isEmpty() && QFileInfo(path).isFile())
            return QProcess::startDetached(path, QProcess::splitCommand(Params), DefaultDir)
                ? kShellOk : kNoAssociation;
        return platform::OpenFileWithDesktop(path) ? kShellOk : kNoAssociation;
    }
    return kNoAssociation;  // "find", "print", ... have no desktop-wide meaning here
}

} // namespace

// Returns 42 when the start worked, 2 when the file doesn't exist and 31 when it could not be
// opened. Failures have already been shown to the user when the call returns.
int ExecuteFile(const QString& Operation, const QString& FileName, const QString& Params,
                const QString& DefaultDir, int ShowCmd)
{
    Q_UNUSED(ShowCmd);  // the desktop decides how a window is shown
    // FileName is always a file (the lists and the tree open what they show): a name that looks
    // like an address ("mailto:...", "http:") is still a file in DefaultDir, and the desktop gets
    // its full path. A relative name is taken in DefaultDir; the process's own folder is never
    // changed.
    QString path = FileName;
    if (QFileInfo(FileName).isRelative() && !DefaultDir.isEmpty())
        path = QDir(DefaultDir).filePath(FileName);
    int result = kFileNotFound;
    // The check comes first so that a missing file gives 2 and not the 31 of a failed start. With
    // an empty DefaultDir, absoluteFilePath resolves a relative name against the process's current
    // folder.
    if (QFileInfo::exists(path))
        result = RunShellVerb(Operation.trimmed().toLower(), QFileInfo(path).absoluteFilePath(), Params,
                              DefaultDir);
    if (result <= 32)
        DialogService::MessageDlg(esCannot + Operation + ewFile + FileName, ErrorCaption(),
                                  MsgDlgType::mtError, platform::mbOK);
    return result;
}

// Src may name several files, separated by NULs; of Dest only the first entry is used. The result
// is false both when the operation fails and when any part of it was aborted, so a false result
// doesn't prove that nothing was changed.
bool DoSHFileOp(QWidget* Handle, unsigned Func, const QString& Src, const QString& Dest,
                bool& Aborted)
{
    Q_UNUSED(Handle);
    Q_UNUSED(Aborted);  // asked of the operation, never written back
    // The range is checked before the cast below, so that no number outside FO_MOVE to FO_RENAME
    // becomes a platform::FileOp.
    if (Func < FO_MOVE || Func > FO_RENAME)
        return false;
    // An empty Dest gives an empty list, and value(0) then yields an empty string where an index
    // would be out of range.
    const QStringList targets = SplitNulList(Dest);
    const auto outcome = platform::ShellFileOperation(
        platform::FileOp(Func), SplitNulList(Src), targets.value(0),
        QApplication::activeWindow());
    return outcome.ok && !outcome.anyAborted;
}

// Path is written only when a folder was chosen; after a cancel it keeps the caller's value. Root
// selects just the folder the dialog starts in, and the user can leave it.
bool BrowseForFolder(QWidget* Handle, QString& Path, int Root, bool IncludeFiles)
{
    QString start;
    switch (Root) {
    case 1: start = platform::UserFolderPath(platform::UserFolder::Desktop); break;
    case 4: start = platform::UserFolderPath(platform::UserFolder::Documents); break;
    case 2:
    case 5: start = platform::UserFolderPath(platform::UserFolder::Applications); break;
    default: start = platform::UserFolderPath(platform::UserFolder::Home); break;
    }
    // A user folder may be configured but absent on disk; the dialog then starts in the home
    // folder.
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    QFileDialog dialog(Handle, esSpecifyDir, start);
    dialog.setObjectName(QStringLiteral("BrowseForFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    // Files can be made visible for orientation, but the Directory mode above still lets only a
    // folder be chosen.
    dialog.setOption(QFileDialog::ShowDirsOnly, !IncludeFiles);
    if (DialogService::ShowModal(&dialog) != platform::mrOk)
        return false;
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return false;
    Path = AddSlash(chosen);
    return true;
}

// The size in whole kilobytes, rounded down. A total of -1, which DiskinDrive takes as no usable
// volume, becomes 0 here, since integer division drops the fraction.
qint64 GetDiskSize(const QString& Drive)
{
    return platform::VolumeTotalBytes(Drive) / 1024;
}

qint64 GetFreeDiskSize(const QString& Drive)
{
    return platform::VolumeFreeBytes(Drive) / 1024;
}

// True when the volume reports a total size. ShowMsg governs only the "not ready" warning; the
// message for an empty or relative name appears whatever its value.
bool DiskinDrive(const QString& Drive, quint16 ShowMsg)
{
    if (Drive.isEmpty() || QFileInfo(Drive).isRelative())
        DialogService::MessageDlg(esInvalidDrvID, ErrorCaption(), MsgDlgType::mtError,
                                  platform::mbOK);
    if (!Drive.isEmpty() && platform::VolumeTotalBytes(Drive) != -1)
        return true;
    if (ShowMsg != 0) {
        QApplication::beep();
        DialogService::MessageDlg(esDrvNotReady, QStringLiteral("Warning"),
                                  MsgDlgType::mtWarning, platform::mbOK);
    }
    return false;
}

// Tests whether a name is taken and, if it is, tells the user so. Callers should use it where an
// existing name is an obstacle, because true always comes with an error message.
bool FileDirExist(const QString& Name)
{
    QString path = Name;
    // A name from a NUL-terminated list may still carry its terminators, and with them the lookup
    // would find nothing.
    while (path.endsWith(QChar(0)))
        path.chop(1);
    const QFileInfo fi(path);
    // exists() follows links, so a link whose target is gone needs the isSymLink test to count as
    // a taken name.
    if (path.isEmpty() || !(fi.exists() || fi.isSymLink()))
        return false;
    // The slash goes first because fileName() is empty for a path that ends in one: "/home/docs/"
    // must show as "docs".
    const QString shown = QFileInfo(DelSlash(path)).fileName();
    DialogService::MessageDlg(u'"' + shown + QLatin1String("\" ") + esExists, ErrorCaption(),
                              MsgDlgType::mtError, platform::mbOK);
    return true;
}

int GetNormalIcon(const QString& Path)
{
    return platform::SystemIconIndex(Path, QFileInfo(Path).isDir());
}

int GetSelectedIcon(const QString& Path)
{
    return platform::SystemIconIndex(Path, QFileInfo(Path).isDir(), true);
}

QString GetSystemPath(TSystemPath Which)
{
    using platform::UserFolder;
    QString path;
    switch (Which) {
    case spDeskTop: path = platform::UserFolderPath(UserFolder::Desktop); break;
    case spPersonal: path = platform::UserFolderPath(UserFolder::Documents); break;
    case spPrograms:
    case spStartMenu: path = platform::UserFolderPath(UserFolder::Applications); break;
    case spStartUp: path = platform::UserFolderPath(UserFolder::Autostart); break;
    case spWinRoot: path = QDir::rootPath(); break;
    case spWinSys: path = QStringLiteral("/usr/bin"); break;
    case spFavorites:  // the desktop keeps no such folders
    case spNetHood:
    case spSendTo: break;
    }
    // For the three cases without a folder, AddSlash receives an empty path.
    return AddSlash(path);
}

void ShowProperties(const QString& FileName)
{
    const QFileInfo fi(FileName);
    // A link with a missing target passes too, so its properties can still be shown.
    if (FileName.isEmpty() || !(fi.exists() || fi.isSymLink())) {
        DialogService::MessageBox(QStringLiteral("The specified file was not found."), QString(),
                                  platform::MB_OK);
        return;
    }
    // The desktop offers no properties window of its own to call, so the facts are shown in a
    // message: what the earlier shell's General page showed.
    const auto& fs = platform::DefaultFormatSettings();
    // Converted from Unix seconds because FileTimeToDateTimeStr below takes a file time.
    const qint64 modified = platform::FileTimeFromUnix(fi.lastModified().toSecsSinceEpoch());
    QStringList attributes;
    // isWritable asks about the current user, so a file that only its owner may change shows as
    // read-only to others.
    if (!fi.isWritable())
        attributes << ewReadOnly;
    if (fi.isHidden())
        attributes << ewHidden;
    QStringList lines;
    lines << QStringLiteral("Type: ") + platform::ShellInfoOf(FileName).typeName
          << QStringLiteral("Location: ") + fi.absolutePath()
          << QStringLiteral("Size: ") + platform::FormatFloat(QStringLiteral("#,##0"), double(fi.size()))
                 + QStringLiteral(" bytes")
          << QStringLiteral("Modified: ")
                 + FileTimeToDateTimeStr(modified, fs.ShortDateFormat, fs.LongTimeFormat);
    if (!attributes.isEmpty())
        lines << QStringLiteral("Attributes: ") + attributes.join(QStringLiteral(", "));
    DialogService::MessageBox(lines.join(u'\n'), fi.fileName() + QStringLiteral(" Properties"),
                              platform::MB_OK | platform::MB_ICONINFORMATION);
}

// Waits in a nested event loop, so painting, timers and input go on meanwhile. Callers must expect
// other handlers to run, and their own state to change, before this returns.
void Delay(int Ms)
{
    QEventLoop loop;
    // A negative time counts as 0. The timer has to be set before exec(), which blocks until quit
    // is called.
    QTimer::singleShot(std::max(0, Ms), &loop, &QEventLoop::quit);
    loop.exec();
}

QString GetVolumeName(const QString& Drive)
{
    return platform::VolumeLabel(Drive);
}

// Connects nothing and returns 50 in every case; ShowError decides only whether the user is told.
int ConnectDrive(const QString& Drive, const QString& NetPath, bool ShowError, bool Reconnect)
{
    Q_UNUSED(Drive);
    Q_UNUSED(NetPath);
    Q_UNUSED(Reconnect);
    if (ShowError)
        DialogService::MessageBox(
            QStringLiteral("An error occured while connecting:\r\n")
                + QStringLiteral("Mapping network drives is not supported on this system."),
            QStringLiteral("Error while connecting!"), platform::MB_OK);
    return kErrorNotSupported;
}

bool IsWindowsXP()
{
    return false;
}
