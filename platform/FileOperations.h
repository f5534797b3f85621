#pragma once
// Moving, copying, renaming and deleting files and folders the way the desktop's file manager
// does it: an existing entry is never replaced without asking, a folder never goes into itself,
// deleting moves to the desktop's trash (and asks before deleting for good where there is none;
// an entry the system will not move into its volume's trash in one step, such as an overlay's
// folder, is copied there and removed, as a move to another volume is), a rename never moves,
// and every failure is reported in a message box. Pipes, sockets and
// devices are never opened: they are made again at the target where the system lets a user
// (pipes, sockets), and the rest are named in one message at the end.
// Questions and reports go through DialogService, so tests script them.
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// Numbered as the shell's file operations were.
enum class FileOp : unsigned { Move = 1, Copy = 2, Delete = 3, Rename = 4 };

struct FileOpOutcome {
    bool ok = false;          // everything asked for was done
    bool anyAborted = false;  // the user skipped an entry or cancelled
};

// Sources are full paths. For Move and Copy, destination is a folder (when it ends with "/",
// is an existing folder or there are several sources; it is made when missing) or, for one
// source, the new full name. For Rename it is the new name (relative to the source's folder,
// or full). Delete ignores it.
FileOpOutcome ShellFileOperation(FileOp op, const QStringList& sources,
                                 const QString& destination, QWidget* parent = nullptr);

} // namespace platform
