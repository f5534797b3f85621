#include "platform/OperationProgress.h"

#include "platform/DialogService.h"

#include <QCoreApplication>
#include <QProgressDialog>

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

OperationProgress::OperationProgress(const QString& caption, QWidget* parent)
    : caption_(caption), parent_(parent)
{
    clock_.start();
}

OperationProgress::~OperationProgress()
{
    delete dialog_;
}

bool OperationProgress::Step(const QString& name, qint64 doneBytes)
{
    if (cancelled_)
        return true;
    if (DialogService::Scripted()) {
        ++g_stepsSeen;
        if (g_cancelAtStep > 0 && g_stepsSeen >= g_cancelAtStep)
            cancelled_ = true;
        return cancelled_;
    }
    const qint64 now = clock_.elapsed();
    if (!dialog_ && now >= g_delayMs) {
        dialog_ = new QProgressDialog(caption_, QStringLiteral("Cancel"), 0, 0, parent_);
        dialog_->setWindowTitle(caption_);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->show();
    }
    if (dialog_ && now - lastPaint_ >= kPaintEveryMs) {
        lastPaint_ = now;
        dialog_->setLabelText(QStringLiteral("%1\n%2 KB").arg(name).arg(doneBytes / 1024));
        QCoreApplication::processEvents();
        cancelled_ = dialog_->wasCanceled();
    }
    return cancelled_;
}

} // namespace platform
