#pragma once
// Free routines of the file-explorer controls: paths and slashes, character counting, opening
// files with the desktop, file operations, the folder-browse dialog, volume sizes and presence,
// file-time texts, user folders, file properties and the network-drive refusal. Messages use the
// current-language texts of Fbconsts.
//
// Paths use "/" where the earlier system used "\"; volumes (by any path inside them, usually
// their mount root) stand where it named drives by letter.
#include <QString>
#include <QtGlobal>

class QWidget;

// ---- paths and strings ----
QString AddSlash(const QString& S);
QString DelSlash(const QString& S);
QString SlashSep(const QString& Path, const QString& S);
QString AddNullToStr(const QString& S);
// The extension of a path's name: from its last "." on, "" without one. A dot that begins the
// name (".profile") starts no extension.
QString ExtractFileExt(const QString& Path);
QString ExtractFileNameOnly(const QString& Path);
bool StrContains(const QString& S1, const QString& S2);
int numpos(QChar C, const QString& S, int N);
int PosCount(QChar C, const QString& S);
int LastPos(QChar C, const QString& S);
QString DeleteNonNumberChars(const QString& S);
QString ConvertSize(qint64 Size, const QString& Kind);
// FileTime: 100-nanosecond steps since 1601-01-01 UTC, shown in local time.
QString FileTimeToDateTimeStr(const qint64& FileTime, const QString& DateFmt, const QString& TimeFmt);

// ---- shell and system ----
// Results above 32 mean success, as the shell's did; 2 means the file was not found and 31 that
// nothing on this system can carry out the operation. FileName is a file (relative names in
// DefaultDir), never read as an address: the desktop is handed its full path.
int ExecuteFile(const QString& Operation, const QString& FileName, const QString& Params,
                const QString& DefaultDir, int ShowCmd);

// File operation codes.
constexpr unsigned FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4;
// Src and Dest may hold several NUL-separated paths. Never replaces without asking; deletes go
// to the trash. Handle is not used (the active window owns the questions).
bool DoSHFileOp(QWidget* Handle, unsigned Func, const QString& Src, const QString& Dest,
                bool& Aborted);

// Root: 1 desktop, 2 common programs, 3 printers, 4 documents, 5 start menu, 6 network.
bool BrowseForFolder(QWidget* Handle, QString& Path, int Root, bool IncludeFiles);

// Size and free space in KB of the volume holding Drive; 0 when it cannot be read.
qint64 GetDiskSize(const QString& Drive);
qint64 GetFreeDiskSize(const QString& Drive);
// Whether the volume holding Drive can be read; with ShowMsg a warning when it cannot.
bool DiskinDrive(const QString& Drive, quint16 ShowMsg);
bool FileDirExist(const QString& Name);
int GetNormalIcon(const QString& Path);
int GetSelectedIcon(const QString& Path);

enum TSystemPath {
    spDeskTop, spFavorites, spNetHood, spPersonal, spPrograms, spSendTo, spStartMenu,
    spStartUp, spWinRoot, spWinSys
};
QString GetSystemPath(TSystemPath Which);

void ShowProperties(const QString& FileName);
void Delay(int Ms);
QString GetVolumeName(const QString& Drive);
int ConnectDrive(const QString& Drive, const QString& NetPath, bool ShowError, bool Reconnect);
bool IsWindowsXP();
