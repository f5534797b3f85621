#pragma once
// The progress window of a long file operation: it appears once the operation has run about a
// second, names the entry in hand, keeps the program painting between files and blocks, and
// has a Cancel button. The operation asks Step between files and blocks and stops when it
// answers true.
//
// Under the dialog service's script nothing is shown; a test says after how many steps the
// user presses Cancel.
#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

class QProgressDialog;
class QWidget;

namespace platform {

class OperationProgress {
public:
    OperationProgress(const QString& caption, QWidget* parent);
    ~OperationProgress();
    OperationProgress(const OperationProgress&) = delete;
    OperationProgress& operator=(const OperationProgress&) = delete;

    // One step: name is the entry in hand, doneBytes what has been written so far. True when
    // the user has cancelled.
    bool Step(const QString& name, qint64 doneBytes);
    bool Cancelled() const { return cancelled_; }
    bool Shown() const { return dialog_ != nullptr; }

    // Tests: under the script, Cancel is pressed at step number steps (counted from 1 over
    // every operation from now on); 0 never presses it.
    static void CancelAtStepForTests(int steps);
    // Tests: how long an operation runs before the window appears (default 1000 ms).
    static void SetDelayForTests(int ms);

private:
    QString caption_;
    QWidget* parent_;
    QElapsedTimer clock_;
    qint64 lastPaint_ = -1000000;  // the window paints at once when it appears
    QProgressDialog* dialog_ = nullptr;
    bool cancelled_ = false;
};

} // namespace platform
