#pragma once
// The "Write Check" window: the rows a write command of the parameter window hands over (every
// column 0 to 12 of a parameter grid, each row ticked), written one ticked row per exchange and
// then read back. The caller fills ProStringGrid1, shows the window modally and, once it has
// closed, takes each row's Data (column 5): the value the drive holds after the run.
//
// What callers rely on:
// - OK writes only over a link that is on line, and only after the user says Yes.
// - Every series but dsWicket frames the run with the copy-mode writes "FF0620050003" and
//   "FF0620050005". A row's Data is scaled by its Dot and checked against the register's range
//   before anything is sent; a text that cannot be written is recorded and skipped.
// - A refusal by the drive is recorded with its code and the drive's text and the run goes on;
//   Ignore after the time-outs skips the row; a link restart ends the run at once, records the
//   step in progress as "Communication Timeout" and skips the read-back.
// - The error record, when it holds a record, is shown modally before the read-back; the
//   window always closes itself at the end of a run, so no modal window is left waiting.
// - The run steps when the link raises the flag it waits on, and on its timers' ticks
//   otherwise; it never spins while the wire is busy.
// - After the run each row tells what its Data is (Outcome): read back, written and taken, not
//   sent, or not taken: the drive refused the write (or it was given up, or cut off by a link
//   restart) and no read-back told what the drive holds, so Data is the value refused and the
//   caller must not take it.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <vector>

class QLabel;
class QProgressBar;
class TProStringGrid;
class TTransparentButton;
class TUiLabel;

class TWriteCheckForm : public QDialog {
    Q_OBJECT
public:
    explicit TWriteCheckForm(QWidget* parent = nullptr);

    TUiLabel* BannerUiLabel = nullptr;
    TProStringGrid* ProStringGrid1 = nullptr;
    QLabel* HintLabel = nullptr;
    QLabel* HintTextLabel = nullptr;
    QLabel* WriteLabel = nullptr;
    QLabel* PrLabel = nullptr;
    QLabel* StatusLabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;
    TTransparentButton* CancelTransparentButton = nullptr;
    QTimer* WriteTimer = nullptr;
    QTimer* ReflahDtataTimer = nullptr;

    // 0 the opening copy-mode write, 1 .. RowCount-1 the grid rows, RowCount the closing one.
    quint16 WriteRow = 0;
    quint8 RequestPending = 0;
    quint16 TickedCount = 0;
    quint32 RefreshRow = 0;

    void OKTransparentButtonClick(QObject* Sender = nullptr);
    void CancelTransparentButtonClick(QObject* Sender = nullptr);
    void FormClose();
    void FormPaint();
    void ProStringGrid1CheckBoxMouseUp(TProStringGrid* grid, int col, int row, bool state);
    void ProStringGrid1DblClickCell(TProStringGrid* grid, int row, int col);
    void WriteTimerTimer(QObject* Sender = nullptr);
    void ReflahDtataTimerTimer(QObject* Sender = nullptr);
    // The link has started over under the run: nothing more is sent, the step in progress is
    // recorded as a time-out, and the window closes without the read-back.
    void LinkRestarted();
    // Whether a write run or its read-back is in progress.
    bool Running() const { return phase_ != Phase::Idle; }
    enum class TRowOutcome { NotSent, Taken, NotTaken, ReadBack };
    // What the last run made of grid row `row`'s Data.
    TRowOutcome Outcome(int row) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Phase { Idle, Writing, Refreshing };
    bool Ticked(int row) const;
    bool CopyModeFramed() const;
    int LastStep() const;
    // Queues the request of the step at WriteRow, passing over unticked rows and rows whose
    // Data cannot be written; false when the run has no step left.
    bool QueueNextWrite();
    void RecordError(const QString& number, const QString& description, const QString& value,
                     const QString& code, const QString& text);
    void RecordStep(const QString& code, const QString& text);
    void EndWriteRun(bool readBack);
    void QueueNextRefresh();
    void EndRefresh();
    void WireHandlers();
    void HearLink();
    // Runs the step of the phase now (the link raised a flag) rather than at the next tick.
    void Kick();
    void SetRunning(bool running);
    Phase phase_ = Phase::Idle;
    QPointer<QTimer> heard_; // the link reply timer this window listens to
    bool inLinkTick_ = false; // a step runs from inside the link's reply tick
    // The request just queued goes out at once when the line is idle.
    void SendNow();
    bool restarted_ = false;
    // By grid row, for the last run: the write went out, it was refused or given up, the
    // read-back answered.
    enum RowMark : quint8 { kSent = 1, kRefused = 2, kReadBack = 4 };
    std::vector<quint8> marks_;
    void MarkRow(int row, RowMark mark);
};

extern TWriteCheckForm* WriteCheckForm;
