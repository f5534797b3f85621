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
//   a write given up with Ignore after the time-outs is recorded as a time-out and the run goes
//   on; a link restart (Abort, a lost line) ends the run at once, records the step in progress
//   as a time-out and every ticked row after it as not written, and skips the read-back. A run
//   cut off inside copy mode leaves the closing copy-mode write to the link, which sends it
//   first when the line is back; the record says so.
// - The error record, when it holds a record, is shown modally before the read-back; the
//   window always closes itself at the end of a run, so no modal window is left waiting.
// - The run steps when the link raises the flag it waits on, and on its timers' ticks
//   otherwise; it never spins while the wire is busy.
// - After the run each row tells what its Data is (Outcome): read back, written and taken, not
//   sent, refused (the drive answered with an exception and nothing was read back: Data is the
//   value refused, the drive holds what it held), or unknown (the write was given up or cut off
//   and nothing was read back: the drive may or may not hold it). The caller takes Data only
//   from a row read back or taken.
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
    enum class TRowOutcome { NotSent, Taken, NotTaken, Unknown, ReadBack };
    // What the last run made of grid row `row`'s Data.
    TRowOutcome Outcome(int row) const;
    // Whether OK started a run since the window was last shown (Cancel alone writes nothing).
    bool RunStarted() const { return !marks_.empty(); }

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
    // By grid row, for the last run: the write went out, the drive refused it, no answer
    // confirmed it (given up or cut off), the read-back answered.
    enum RowMark : quint8 { kSent = 1, kRefused = 2, kUnconfirmed = 4, kReadBack = 8 };
    std::vector<quint8> marks_;
    // The opening copy-mode write went out and no closing one has been taken since.
    bool copyModeOpen_ = false;
    void MarkRow(int row, RowMark mark);
    // The run stops under a link restart: the step in flight and every step after it are
    // recorded, and a copy-mode frame left open is handed to the link.
    void RecordCutOff();
};

extern TWriteCheckForm* WriteCheckForm;
