#pragma once
// The progress window of a long file operation: it appears once the operation has run about a
// second, is titled with what is being done ("Copying"), names the entry in hand with the
// number of files done of the total, and its bar follows the bytes done of the total once the
// operation has counted them (a busy bar until then). It keeps the program painting between
// files and blocks and has a Cancel button. The operation asks Step between files and blocks
// and stops when it answers true.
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
    // title: "Copying", "Moving", ... .
    OperationProgress(const QString& title, QWidget* parent);
    ~OperationProgress();
    OperationProgress(const OperationProgress&) = delete;
    OperationProgress& operator=(const OperationProgress&) = delete;

    // The totals, once counted: files, and bytes (0 when the bar follows the files).
    void SetTotal(qint64 files, qint64 bytes);
    // One step: name is the entry in hand, doneFiles and doneBytes what has been done so far.
    // True when the user has cancelled.
    bool Step(const QString& name, qint64 doneFiles, qint64 doneBytes);
    bool Cancelled() const { return cancelled_; }
    bool Shown() const { return dialog_ != nullptr; }

    // Tests: under the script, Cancel is pressed at step number steps (counted from 1 over
    // every operation from now on); 0 never presses it.
    static void CancelAtStepForTests(int steps);
    // Tests: how long an operation runs before the window appears (default 1000 ms).
    static void SetDelayForTests(int ms);

private:
    void Show(qint64 now);
    void Paint(const QString& name, qint64 doneFiles, qint64 doneBytes);

    QString title_;
    qint64 totalFiles_ = -1;
    qint64 totalBytes_ = 0;
    QWidget* parent_;
    QElapsedTimer clock_;
    qint64 lastPaint_ = -1000000;  // the window paints at once when it appears
    QProgressDialog* dialog_ = nullptr;
    bool cancelled_ = false;
};

} // namespace platform
