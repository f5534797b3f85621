#pragma once
// File components of the Ui family, both running on the GUI thread and letting pending events
// run inside their loops so that the program stays usable.
//
// TUiCopyFile copies one file in blocks with progress, cancel and overwrite events. The target is
// written beside itself and put in place only when the copy is complete: a copy that fails or is
// cancelled leaves no partial file and the old target as it was. Sizes are 64-bit. Open, create
// and write errors reach the caller of Execute as exceptions (EFOpenError, EFCreateError,
// EWriteError); a source and target naming the same file are refused before anything is touched.
//
// TUiDirScan walks a folder (and, when Recursive, its sub-folders) and reports each entry that
// matches the mask and the attributes: a folder's entries first, then its sub-folders. It never
// enters a symbolic link to a folder (so link loops end), skips folders it cannot read, and ends
// silently (without OnNotify) when cancelled or when the application quits. Freeing either
// component from inside one of its own handlers is safe: the running loop notices and returns
// without touching it again.
#include "components/ui/Uicontrols.h"

#include "platform/DateTime.h"
#include "platform/DirectoryReader.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <stdexcept>

class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EFCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TUiOverwriteMode { omAlways, omEvent };

class TUiCopyFile : public TUiComponent {
public:
    using TBeforeOverwriteEvent = std::function<void(QObject* Sender, bool& Overwrite)>;
    using TBeforeOpenEvent = std::function<void(QObject* Sender, qint64 Size, platform::TDateTime Date,
                                                platform::TDateTime Time)>;
    using TProgressEvent = std::function<void(QObject* Sender, qint64 BytesCopied, bool& Cancel)>;

    explicit TUiCopyFile(QObject* AOwner = nullptr);
    ~TUiCopyFile() override;

    QString SourceFile;
    QString DestFile;
    TUiOverwriteMode Overwrite = omAlways;
    bool CopyDateTime = true;
    TUiMaxInt BufferSize() const { return FBufferSize; }
    void SetBufferSize(TUiMaxInt Value); // values below 1 are ignored
    bool Terminated() const { return FTerminated; }

    TBeforeOverwriteEvent BeforeOverwrite;
    TBeforeOpenEvent BeforeOpen;
    TProgressEvent OnProgress;
    TNotifyEvent AfterCopy;

    void Execute();
    // Ends the copy after the current block; the old target stays.
    void Terminate() { FTerminated = true; }

    // Tests make pending events run after every block (and every scan step).
    static void SetEventIntervalForTests(int Ms);

protected:
    bool CheckExists();
    bool CheckOverwrite();

private:
    TUiMaxInt FBufferSize = 1024;
    bool FTerminated = false;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

enum TFileAttribute { fatArchive, fatReadonly, fatHidden, fatSystem, fatDirectory };
using TFileAttributes = int; // a set: bit 1 << TFileAttribute
constexpr TFileAttributes FileAttrBit(TFileAttribute A) { return 1 << A; }
// The attribute word of each member, in member order.
extern const quint32 cfFileAttributeValues[5];

class TUiDirScan : public TUiComponent {
public:
    using TLocateEvent = std::function<void(QObject* Sender, const QString& Path,
                                            const platform::DirEntry& SearchRec, bool& Cancel)>;
    using TPathChangeEvent = std::function<void(QObject* Sender, const QString& Path)>;

    explicit TUiDirScan(QObject* AOwner = nullptr);
    ~TUiDirScan() override;

    QString Mask = QStringLiteral("*.*");
    QString Path = QStringLiteral("/");
    bool Recursive = true;
    TFileAttributes Attributes = FileAttrBit(fatArchive) | FileAttrBit(fatReadonly);

    TLocateEvent OnLocate;
    TPathChangeEvent OnPathChange;
    TNotifyEvent OnNotify;

    void Execute();
    void Cancel() { FCancelled = true; }
    bool Cancelled() const { return FCancelled; }
    bool Scanning() const { return FScanning; }
    quint32 FindAttributes() const { return FFindAttributes; }

private:
    struct Abort {};
    struct Gone {};
    bool AbortScan() const;
    void Scan(const QString& Folder, const QString& Mask, bool Recursive,
              const std::shared_ptr<bool>& Alive);
    void LetEventsRun(const std::shared_ptr<bool>& Alive);

    quint32 FFindAttributes = 0;
    QElapsedTimer FSinceEvents;
    bool FCancelled = false;
    bool FScanning = false;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
