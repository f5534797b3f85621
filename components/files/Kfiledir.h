#pragma once
// TFileListView: the second, smaller file list. It shows the entries of one folder that match
// Mask and the attribute flags, in two columns "File" and "Size", computing an entry's icon and
// size text only when its row is shown, so that a folder of many thousand files opens at once.
// A watcher thread (DirScanThreadNew) waits for names created, deleted or moved in the shown
// folder; when one is seen the list reads the folder again on the GUI thread, with a new watcher
// set just before the reading. Changes are merged: the re-read comes RefreshQuietMs after the
// change (longer, up to RefreshLongestMs, when the last reading took long), and everything that
// changes meanwhile is taken by that one reading, so a folder that keeps changing is read a few
// times a second at most and the window stays free between readings; once changes stop the list
// shows the folder as it is. TDirectoryTreeView (KfiledirTree.h) drives it through SetDirectory.
//
// What callers rely on: at most one watcher waits at any time; a watcher that is stopped (a new
// folder, the list destroyed) ends at once and never calls back; no watcher outlives its list.
// A folder that cannot be watched (the system's watch limit) is shown without automatic
// refresh. Names ending in ".lnk" show without the extension and with the shortcut overlay;
// the selection routines give them back with it. The list never changes the process's current
// folder.
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/FilterComboBox.h"
#include "platform/FolderNameWait.h"
#include "platform/ShownTimer.h"

class TFileListModel;
namespace platform {
struct DirEntry;
}

// The folder watcher: ends when a name changes in Directory (Changed set), when terminated, or
// at once when the folder cannot be watched.
class DirScanThreadNew : public QThread {
public:
    explicit DirScanThreadNew(const QString& directory);
    ~DirScanThreadNew() override;

    const QString Directory;
    bool Changed() const { return changed_; }
    // Set on the thread before it ends when it was terminated: no callback then.
    bool OnTerminateCleared() const { return cleared_; }
    bool Watching() const { return wait_.IsOpen(); }
    // Ends the wait at once.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Tests: how many watchers are inside their wait now, in the whole process.
    static int Alive() { return alive_; }

    static constexpr int WaitMs = 1000;

protected:
    void run() override;

private:
    platform::FolderNameWait wait_;
    std::atomic<bool> changed_{false};
    std::atomic<bool> terminated_{false};
    std::atomic<bool> cleared_{false};
    static std::atomic<int> alive_;
};

// One entry of the shown folder; icon and size are filled when the row is first shown.
struct TFileRecord {
    static constexpr quint64 UnknownSize = ~quint64(0);
    QString Name;
    bool Folder = false;
    int IconIndex = -1;
    quint64 Size = UnknownSize;
    QString SizeText;
};

using TFileAddEvent = std::function<void(QObject* Sender, int Index, const platform::DirEntry& Entry)>;

class TFileListView : public QTreeView {
    Q_OBJECT
public:
    // Search attribute bits, as the Show... flags set them.
    enum : int { saReadOnly = 0x01, saHidden = 0x02, saSystem = 0x04, saFolders = 0x10,
                 saArchive = 0x20, saAny = 0x3F };

    explicit TFileListView(QWidget* parent = nullptr);
    ~TFileListView() override;

    // ---- properties ----
    QString Mask() const { return mask_; }
    void SetMask(const QString& Value);
    bool Virtual() const { return virtual_; }
    void SetVirtual(bool Value);
    int SearchAttr() const { return searchAttr_; }
    void SetSearchAttr(int Value);
    bool ShowFolders() const { return Has(saFolders); }
    void SetShowFolders(bool Value) { SetBits(saFolders, Value); }
    bool ShowROFiles() const { return Has(saReadOnly); }
    void SetShowROFiles(bool Value) { SetBits(saReadOnly, Value); }
    bool ShowHiddenFiles() const { return Has(saHidden); }
    void SetShowHiddenFiles(bool Value) { SetBits(saHidden, Value); }
    bool ShowSysFiles() const { return Has(saSystem); }
    void SetShowSysFiles(bool Value) { SetBits(saSystem, Value); }
    bool ShowArchiveFiles() const { return Has(saArchive); }
    void SetShowArchiveFiles(bool Value) { SetBits(saArchive, Value); }
    bool ShowAnyFiles() const { return Has(saAny); }
    void SetShowAnyFiles(bool Value) { SetBits(saAny, Value); }
    bool ShowColumnFileSize() const { return showColumnFileSize_; }
    void SetShowColumnFileSize(bool Value);
    TFilterComboBox* FilterComboBox() const { return filterCombo_; }
    void SetFilterComboBox(TFilterComboBox* Value);
    TFileAddEvent OnFileAdd;

    // ---- folder and selection ----
    void SetDirectory(const QString& Path);
    QString GetDirectory() const { return directory_; }
    QString GetSelectedFile() const;
    QStringList GetSelectedFiles() const;
    void SetDoNotRefresh(bool Value) { doNotRefresh_ = Value; }
    void RefreshView();
    // A re-read asked for by a watcher and not yet made.
    bool RefreshPending() const { return platform::ShotPending(&refreshTimer_); }
    static constexpr int RefreshQuietMs = 250;
    static constexpr int RefreshLongestMs = 1000;
    const std::vector<TFileRecord>& Files() const { return files_; }
    // The caption a row shows ("a.lnk" shows "a").
    QString Caption(int Row) const;
    bool IsShortcut(int Row) const;

    // ---- sizes ----
    static QString CalculateSize(quint64 Size);
    // All ones when the file cannot be opened.
    static quint64 CalculateFileSize(const QString& FileName);
    void GetSizesOfAllFiles();
    // Fills the icon and size text of a row, as its showing does.
    void FillRow(int Row);

    // ---- sorting ----
    void ColClick(int Column);
    void Sort();
    // The order of two names by runs of digits and non-digits: -1, 0 or 1.
    static int CompareNames(const QString& A, const QString& B);
    int SortColumn() const { return sortColumn_; }
    int SortDirection() const { return sortDirection_; }

    // ---- rename ----
    // The in-place edit of Row ended with Text; false (caption kept) when the rename failed.
    bool Edited(int Row, const QString& Text);
    bool EditedFlag() const { return edited_; }

    // ---- watchers ----
    void CreateNewThread(const QString& Path);
    void RecreateThread(const QString& Path);
    void RemoveThread(DirScanThreadNew* Thread);
    void RemoveAllThreads();
    DirScanThreadNew* GetThread(int Index) const;
    int ThreadCount() const { return int(threads_.size()); }
    void DSThreadDone(DirScanThreadNew* Sender);

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class TFileListModel;
    void InitAtFirstParent();
    bool Has(int bits) const { return (searchAttr_ & bits) == bits; }
    void SetBits(int bits, bool on) { SetSearchAttr(on ? (searchAttr_ | bits) : (searchAttr_ & ~bits)); }
    void ApplyComboMask();
    void ScheduleRefresh();
    void RefreshPendingNow();
    void SortFiles();
    QIcon IconOf(int Row);
    void ResetRows();
    QModelIndex RowIndex(int Row) const;

    TFileListModel* model_;
    std::vector<TFileRecord> files_;
    QString directory_;
    int searchAttr_ = 0;
    QString mask_;
    bool edited_ = false;
    bool destroying_ = false;
    bool virtual_ = true;
    bool parentSet_ = false;
    bool showColumnFileSize_ = true;
    bool doNotRefresh_ = false;
    std::vector<DirScanThreadNew*> threads_;
    QTimer refreshTimer_;         // the merged re-read (no watcher waits while it is pending)
    qint64 lastRefreshMs_ = 0;    // how long the last reading took
    QPointer<TFilterComboBox> filterCombo_;
    std::vector<int> directions_{1};
    int sortColumn_ = 0;
    int sortDirection_ = 1;
    bool sizeSort_ = false;
};
