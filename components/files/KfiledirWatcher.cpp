// The folder watcher thread and the list's side of its protocol.
#include "components/files/Kfiledir.h"

#include <algorithm>

#include <QFileInfo>

std::atomic<int> DirScanThreadNew::alive_{0};

DirScanThreadNew::DirScanThreadNew(const QString& directory) : Directory(directory)
{
    // The watch is set before the thread starts, so that a name changed between the list's
    // reading of the folder and the thread's first wait is not missed.
    wait_.Open(Directory);
}

DirScanThreadNew::~DirScanThreadNew()
{
    Terminate();
    wait();
}

void DirScanThreadNew::Terminate()
{
    terminated_ = true;
    wait_.Wake();
}

void DirScanThreadNew::run()
{
    if (!wait_.IsOpen())
        return;
    ++alive_;
    for (;;) {
        const platform::FolderNameWait::Result r = wait_.Wait(WaitMs);
        if (r == platform::FolderNameWait::Result::Changed && !terminated_) {
            changed_ = true;
            break;
        }
        if (terminated_ || r == platform::FolderNameWait::Result::Woken) {
            cleared_ = true;
            break;
        }
        if (r == platform::FolderNameWait::Result::Failed)
            break;
    }
    --alive_;
}

void TFileListView::CreateNewThread(const QString& Path)
{
    auto* thread = new DirScanThreadNew(Path);
    // Delivered on the GUI thread; a watcher deleted meanwhile (a new folder) calls nobody.
    connect(thread, &QThread::finished, this, [this, t = QPointer<DirScanThreadNew>(thread)] {
        if (t && !t->OnTerminateCleared())
            DSThreadDone(t);
    }, Qt::QueuedConnection);
    threads_.push_back(thread);
    thread->start();
}

void TFileListView::RecreateThread(const QString& Path)
{
    RemoveAllThreads();
    CreateNewThread(Path);
}

void TFileListView::RemoveThread(DirScanThreadNew* Thread)
{
    auto it = std::find(threads_.begin(), threads_.end(), Thread);
    if (it == threads_.end())
        return;
    threads_.erase(it);
    // The wake-up ends the wait at once, so waiting for the thread costs no time and no second
    // watcher is ever alive beside the next one.
    Thread->Terminate();
    Thread->wait();
    delete Thread;
}

void TFileListView::RemoveAllThreads()
{
    while (!threads_.empty())
        RemoveThread(threads_.front());
}

DirScanThreadNew* TFileListView::GetThread(int Index) const
{
    return Index >= 0 && Index < int(threads_.size()) ? threads_[Index] : nullptr;
}

void TFileListView::DSThreadDone(DirScanThreadNew* Sender)
{
    if (!Sender || !Sender->Changed() || Sender->Directory != directory_)
        return;
    if (doNotRefresh_)
        RecreateThread(directory_);  // deletes Sender
    else
        ScheduleRefresh();
}

void TFileListView::ScheduleRefresh()
{
    // One reading takes every change up to its start, so until it runs no watcher is needed
    // (and none is made and closed per change, which costs the window more than the change). The
    // wait is at least twice the last reading, so a large folder that keeps changing leaves the
    // window free two thirds of the time or more.
    if (platform::ShotPending(&refreshTimer_))
        return;
    refreshTimer_.setInterval(int(std::clamp<qint64>(2 * lastRefreshMs_, RefreshQuietMs, RefreshLongestMs)));
    platform::StartWhenShown(&refreshTimer_);
}

void TFileListView::RefreshPendingNow()
{
    if (destroying_ || directory_.isEmpty())
        return;
    // The watch is set before the reading, so that a change during it is not missed.
    RecreateThread(directory_);
    if (!doNotRefresh_)
        RefreshView();
}
