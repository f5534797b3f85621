/*
 * Tells a long operation, step by step, whether to stop, and shows a progress dialog once it has
 * run long enough. Each unscripted Step reads the clock started in the constructor, lets Show
 * create the dialog when due, then repaints at most every 40 ms. Under the dialog service's
 * script, Step only counts calls in a counter shared by all operations.
 */
#include "platform/OperationProgress.h"

#include "platform/DialogService.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace platform {
namespace {

int g_cancelAtStep = 0;
int g_stepsSeen = 0;
int g_delayMs = 1000;
constexpr int kPaintEveryMs = 40;

} // namespace

void OperationProgress::CancelAtStepForTests(int steps)
{
    g_cancelAtStep = steps;
    g_stepsSeen = 0;
}

void OperationProgress::SetDelayForTests(int ms)
{
    g_delayMs = ms;
}

OperationProgress::OperationProgress(const QString& title, QWidget* parent)
    : title_(title), parent_(parent)
{
    clock_.start();
}

OperationProgress::~OperationProgress()
{
    delete dialog_;
}

void OperationProgress::SetTotal(qint64 files, qint64 bytes)
{
    totalFiles_ = files;
    totalBytes_ = bytes;
}

void OperationProgress::Show(qint64 now)
{
    if (dialog_ || now < g_delayMs)
        return;
    dialog_ = new QProgressDialog(title_, QStringLiteral("Cancel"), 0, 0, parent_);
    dialog_->setObjectName(QStringLiteral("OperationProgress"));
    dialog_->setWindowTitle(title_);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setMinimumWidth(360);
    dialog_->show();
}

void OperationProgress::Paint(const QString& name, qint64 doneFiles, qint64 doneBytes)
{
    constexpr int kBarSteps = 1000;
    QString text = name;
    if (totalFiles_ >= 0)
        text += QStringLiteral("\n%1 of %2 files").arg(std::min(doneFiles, totalFiles_)).arg(totalFiles_);
    dialog_->setLabelText(text);
    // Without a byte total the file count drives the bar; with neither, total stays -1 and the bar
    // stays busy.
    const qint64 total = totalBytes_ > 0 ? totalBytes_ : totalFiles_;
    const qint64 done = totalBytes_ > 0 ? doneBytes : doneFiles;
    if (total > 0) {
        dialog_->setMaximum(kBarSteps);
        // Stops at 999 of 1000, since QProgressDialog resets and hides itself at its maximum: 50
        // of 200 gives 250, 200 of 200 gives 999.
        dialog_->setValue(int(std::clamp<qint64>(done * kBarSteps / total, 0, kBarSteps - 1)));
    }
}

bool OperationProgress::Step(const QString& name, qint64 doneFiles, qint64 doneBytes)
{
    if (cancelled_)
        return true;
    if (DialogService::Scripted()) {
        ++g_stepsSeen;
        // With 3 set, the third step cancels, and so does every later operation's first step until
        // the counter is reset.
        if (g_cancelAtStep > 0 && g_stepsSeen >= g_cancelAtStep)
            cancelled_ = true;
        return cancelled_;
    }
    const qint64 now = clock_.elapsed();
    Show(now);
    if (dialog_ && now - lastPaint_ >= kPaintEveryMs) {
        lastPaint_ = now;
        Paint(name, doneFiles, doneBytes);
        // A click on Cancel is delivered here, so wasCanceled is read afterwards.
        QCoreApplication::processEvents();
        cancelled_ = dialog_->wasCanceled();
    }
    return cancelled_;
}

} // namespace platform
