// The write run and its read-back. Each step queues one request and waits for the flag the link
// raises however the request ends (WriteDone for a write, ReadDone for the read-back), with
// RequestError saying how: 0 answered, the drive's exception code, or given up. The steps run
// when the link has raised the flag (its reply timer has just ticked) and, as a fallback, on the
// window's own timers at the link's tick.
#include "parameters/Writecheck.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/SelectNothing.h"
#include "parameters/WriteValue.h"
#include "parameters/Writecheckerrrecord.h"

#include "app/MainForm.h"
#include "app/link/RequestKinds.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "app/texts/NumberTexts.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "app/texts/MessageTexts.h"
#include "parameters/InformBox.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

using platform::DialogService;

TWriteCheckForm* WriteCheckForm = nullptr;

namespace {

const QString kOpenCopyMode = QStringLiteral("FF0620050003");
// Why a step did not reach the drive as written, where the drive gave no code and text of its own.
const QString kNoReply = QStringLiteral("Communication Timeout");
const QString kNotWritten = QStringLiteral("Not written: the run was stopped");
const QString kCopyModeLeftOpen =
    QStringLiteral("Not written: the drive stays in copy mode until the line is back");
constexpr quint32 kRunSetFont = 0x0000FF; // red, as 0x00BBGGRR

// A dsCorvel row whose Min is negative holds a signed value; every other row an unsigned one.
bool SignedRow(TProStringGrid* grid, int row)
{
    return MainForm && MainForm->AddressInfo.DriveSeries == dsCorvel
        && grid->GetCellsEx(7, row).trimmed().startsWith(QLatin1Char('-'));
}

} // namespace

void TWriteCheckForm::WireHandlers()
{
    ProStringGrid1->OnCheckBoxMouseUp = [this](TProStringGrid* g, int col, int row, bool state) {
        ProStringGrid1CheckBoxMouseUp(g, col, row, state);
    };
    ProStringGrid1->OnDblClickCell = [this](TProStringGrid* g, int row, int col) {
        ProStringGrid1DblClickCell(g, row, col);
    };
    // Every tick here changes with a click, so every box is drawn live.
    ProStringGrid1->OnCanEditCell = [](TProStringGrid*, int, int col, bool& canEdit) {
        if (col == 0)
            canEdit = true;
    };
    ProStringGrid1->OnKeyPress = [](TProStringGrid*, QChar& key) { key = QChar(); };
    ProStringGrid1->OnGetCellColor = [](TProStringGrid* g, int row, int, TGridDrawState,
                                        TGridBrush&, TGridFont& font) {
        if (row != 0 && g->GetCellsEx(12, row) == QStringLiteral("false"))
            font.Color = kRunSetFont;
    };
    connect(WriteTimer, &QTimer::timeout, this, [this] { WriteTimerTimer(WriteTimer); });
    connect(ReflahDtataTimer, &QTimer::timeout, this,
            [this] { ReflahDtataTimerTimer(ReflahDtataTimer); });
}

bool TWriteCheckForm::Ticked(int row) const
{
    bool state = false;
    return ProStringGrid1->GetCheckBoxState(0, row, state) && state;
}

bool TWriteCheckForm::CopyModeFramed() const
{
    return MainForm && MainForm->AddressInfo.DriveSeries != dsWicket;
}

int TWriteCheckForm::LastStep() const
{
    const int rows = ProStringGrid1->RowCount();
    return CopyModeFramed() ? rows : rows - 1;
}

void TWriteCheckForm::ProStringGrid1CheckBoxMouseUp(TProStringGrid* grid, int, int row, bool state)
{
    // The grid reports the state before the click; the one toggle is made here.
    grid->SetCheckBoxState(0, row, !state);
}

void TWriteCheckForm::ProStringGrid1DblClickCell(TProStringGrid* grid, int row, int col)
{
    if (ParameterForm && !Running())
        ParameterForm->ProcessProStringGridDblClickCell(grid, row, col);
}

void TWriteCheckForm::FormPaint()
{
    SelectNothing(ProStringGrid1);
}

void TWriteCheckForm::CancelTransparentButtonClick(QObject*)
{
    if (!Running())
        close();
}

void TWriteCheckForm::FormClose()
{
    OKTransparentButton->setEnabled(true);
    CancelTransparentButton->setEnabled(true);
}

void TWriteCheckForm::showEvent(QShowEvent* event)
{
    // New rows: what the last run did to its rows says nothing about them.
    marks_.clear();
    QDialog::showEvent(event);
}

void TWriteCheckForm::closeEvent(QCloseEvent* event)
{
    // A run ends only by its own last step: closing under it would leave its requests unheard.
    if (Running()) {
        event->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(event);
}

void TWriteCheckForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && Running()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TWriteCheckForm::SetRunning(bool running)
{
    ProStringGrid1->setEnabled(!running);
    OKTransparentButton->setEnabled(!running);
    CancelTransparentButton->setEnabled(!running);
}

void TWriteCheckForm::HearLink()
{
    if (!MainForm || heard_ == MainForm->RxTimer)
        return;
    heard_ = MainForm->RxTimer;
    // The link's reply timer has just ticked (its request popped): when the flag this window
    // waits on is up, the next step runs now, so that its frame leaves before the redraws the
    // last step posted. An end of the run, which shows modal windows, waits for the next turn
    // of the event loop.
    connect(MainForm->RxTimer, &QTimer::timeout, this, [this] {
        const TMainForm* main = MainForm;
        if (!main || !Running())
            return;
        const bool raised = phase_ == Phase::Writing ? main->ParameterInfo.WriteDone != 0
                                                     : main->ParameterInfo.ReadDone != 0;
        if (!raised)
            return;
        inLinkTick_ = true;
        Kick();
        inLinkTick_ = false;
    });
}

void TWriteCheckForm::Kick()
{
    if (phase_ == Phase::Writing)
        WriteTimerTimer(nullptr);
    else if (phase_ == Phase::Refreshing)
        ReflahDtataTimerTimer(nullptr);
}

void TWriteCheckForm::OKTransparentButtonClick(QObject*)
{
    TMainForm* const main = MainForm;
    if (!main || Running())
        return;
    FormPaint();
    int ticked = 0;
    for (int r = 1; r < ProStringGrid1->RowCount(); ++r)
        ticked += Ticked(r) ? 1 : 0;
    if (ticked == 0) {
        ProgressBar1->setValue(0);
        InformBox(MsgText(8));
        return;
    }
    if (!main->IsOnLine()) {
        InformBox(MsgText(6));
        main->ComSetupTransparentButtonClick(nullptr);
        // Nothing is written over a link that is still down.
        if (!main->IsOnLine())
            return;
    }
    if (DialogService::MessageBox(MsgText(24), QStringLiteral("Cofirm"),
                                  platform::MB_YESNO | platform::MB_ICONQUESTION)
        != platform::mrYes)
        return;
    TickedCount = quint16(ticked);
    marks_.assign(size_t(ProStringGrid1->RowCount()), 0);
    copyModeOpen_ = false;
    SetRunning(true);
    main->ParameterInfo.WriteDone = 0;
    main->AddressInfo.ErrorPending = 0;
    WriteRow = 0;
    RequestPending = 0;
    // The copy-mode writes advance the bar too: counted, so that it ends full.
    ProgressBar1->setMaximum(TickedCount + (CopyModeFramed() ? 2 : 0));
    ProgressBar1->setValue(0);
    phase_ = Phase::Writing;
    HearLink();
    WriteTimer->start(platform::LinkTickMs());
    WriteTimerTimer(nullptr);
}

void TWriteCheckForm::WriteTimerTimer(QObject*)
{
    TMainForm* const main = MainForm;
    if (!main || phase_ != Phase::Writing)
        return;
    if (RequestPending) {
        if (main->ParameterInfo.WriteDone == 0)
            return;
        main->ParameterInfo.WriteDone = 0;
        RequestPending = 0;
        const quint8 error = main->ParameterInfo.RequestError;
        // A refusal is recorded with the drive's code and text. A step given up with Ignore is
        // recorded too: the drive may or may not have taken it, and the user must not leave
        // believing it did.
        if (error == RequestGivenUp) {
            RecordStep(QString(), kNoReply);
            MarkRow(WriteRow, kUnconfirmed);
        } else if (error != 0) {
            RecordStep(QString::number(error), main->AddressInfo.ExceptionText);
            MarkRow(WriteRow, kRefused);
            if (WriteRow == 0)
                copyModeOpen_ = false; // the drive refused to enter it
        } else if (WriteRow > 0 && WriteRow == ProStringGrid1->RowCount()) {
            copyModeOpen_ = false;
        }
        main->AddressInfo.ErrorPending = 0;
        main->AddressInfo.ExceptionReply = 0;
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        ++WriteRow;
    }
    if (QueueNextWrite())
        return;
    if (!inLinkTick_) {
        EndWriteRun(true);
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (phase_ == Phase::Writing && !RequestPending)
            EndWriteRun(true);
    });
}

void TWriteCheckForm::SendNow()
{
    TMainForm* const main = MainForm;
    // With the line idle the frame goes out now, as the send timer would do on its next turn:
    // in between, the progress bars would redraw first and the wire would wait for them.
    if (!main->RxTimer->isActive() && !main->TxTimer->isActive() && main->RequestQueue.Size() == 1)
        main->TxTimerTimer(main->TxTimer);
    else
        main->TxTimer->start();
}

bool TWriteCheckForm::QueueNextWrite()
{
    TMainForm* const main = MainForm;
    const int rows = ProStringGrid1->RowCount();
    const bool framed = CopyModeFramed();
    while (WriteRow <= LastStep()) {
        QString command;
        if (WriteRow == 0) {
            if (!framed) {
                ++WriteRow;
                continue;
            }
            command = kOpenCopyMode;
            copyModeOpen_ = true;
        } else if (WriteRow == rows) {
            command = CloseCopyModeCommand();
        } else if (!Ticked(WriteRow)) {
            ++WriteRow;
            continue;
        } else {
            const int row = WriteRow;
            const QString data = ProStringGrid1->GetCellsEx(5, row);
            bool dotOk = false;
            const int dot = ProStringGrid1->GetCellsEx(11, row).toInt(&dotOk);
            const QString address = ProStringGrid1->GetCellsEx(10, row);
            writevalue::Register value = writevalue::DataToRegister(
                data, dotOk ? dot : -1, SignedRow(ProStringGrid1, row));
            if (!writevalue::IsRegisterText(address))
                value = writevalue::Register {};
            if (!value.ok) {
                // Nothing is sent for a value the register cannot hold as written, nor to an
                // address that is no register.
                RecordError(ProStringGrid1->GetCellsEx(1, row), ProStringGrid1->GetCellsEx(3, row),
                            data, QString(), MsgText(value.message));
                ProgressBar1->setValue(ProgressBar1->value() + 1);
                ++WriteRow;
                continue;
            }
            PrLabel->setText(QStringLiteral("Pr. ") + ProStringGrid1->GetCellsEx(1, row)
                             + QStringLiteral("   ") + ProStringGrid1->GetCellsEx(3, row));
            command = QStringLiteral("FF06") + address + writevalue::Hex4(value.value);
        }
        RequestPending = 1;
        MarkRow(WriteRow, kSent);
        main->ParameterInfo.WriteDone = 0;
        main->QueueRequest(rkWrite, command);
        SendNow();
        return true;
    }
    return false;
}

void TWriteCheckForm::RecordError(const QString& number, const QString& description,
                                  const QString& value, const QString& code, const QString& text)
{
    if (WriteCheckErrRecordForm)
        WriteCheckErrRecordForm->AddRecord(number, description, value, code, text);
}

void TWriteCheckForm::RecordStep(const QString& code, const QString& text)
{
    const int rows = ProStringGrid1->RowCount();
    if (WriteRow == 0 || WriteRow >= rows) {
        RecordError(QStringLiteral("2005H"), QStringLiteral("Copy Mode"),
                    WriteRow == 0 ? QStringLiteral("3") : QStringLiteral("5"), code, text);
        return;
    }
    RecordError(ProStringGrid1->GetCellsEx(1, WriteRow), ProStringGrid1->GetCellsEx(3, WriteRow),
                ProStringGrid1->GetCellsEx(5, WriteRow), code, text);
}

void TWriteCheckForm::EndWriteRun(bool readBack)
{
    TMainForm* const main = MainForm;
    WriteTimer->stop();
    phase_ = Phase::Idle;
    if (WriteCheckErrRecordForm && WriteCheckErrRecordForm->HasRecords()) {
        DialogService::ShowModal(WriteCheckErrRecordForm);
        WriteCheckErrRecordForm->FormClose(); // each run starts with an empty record
    }
    ProgressBar1->setValue(0);
    PrLabel->setText(QStringLiteral("- -"));
    RequestPending = 0;
    RefreshRow = 0;
    if (!main || !readBack || !ProgressForm) {
        SetRunning(false);
        close();
        return;
    }
    main->ParameterInfo.ReadDone = 0;
    ProgressForm->ReadingProgressBar->setMaximum(std::max<int>(TickedCount, 1));
    ProgressForm->ReadingProgressBar->setValue(0);
    ProgressForm->InfoLabel->setText(QStringLiteral("Reading parameters from ")
                                     + (ParameterForm ? ParameterForm->ModelUiLabel->Caption()
                                                      : QString())
                                     + QStringLiteral(" ..."));
    if (ParameterForm)
        ProgressForm->TransparentButton1->SetGlyph(
            ParameterForm->ReadDriveTransparentButton->Glyph());
    ProgressForm->CancelTransparentButton->Tag = 0;
    ProgressForm->resize(329, ProgressForm->height());
    main->FlushQueues();
    phase_ = Phase::Refreshing;
    ReflahDtataTimer->start(platform::LinkTickMs());
    QTimer::singleShot(0, this, [this] { Kick(); });
    DialogService::ShowModal(ProgressForm);
    // Closed under the read-back (Abort after the time-outs): the rows not read keep the values
    // written, and the window still closes.
    if (phase_ == Phase::Refreshing)
        EndRefresh();
}

void TWriteCheckForm::ReflahDtataTimerTimer(QObject*)
{
    TMainForm* const main = MainForm;
    if (!main || phase_ != Phase::Refreshing)
        return;
    if (RequestPending) {
        if (main->ParameterInfo.ReadDone == 0)
            return;
        main->ParameterInfo.ReadDone = 0;
        RequestPending = 0;
        const int row = int(RefreshRow);
        if (ProgressForm) {
            ProgressForm->ParaLabel->setText(QStringLiteral("Process Pr ")
                                             + ProStringGrid1->GetCellsEx(1, row)
                                             + QStringLiteral(":  ")
                                             + ProStringGrid1->GetCellsEx(3, row));
            ProgressForm->ReadingProgressBar->setValue(ProgressForm->ReadingProgressBar->value() + 1);
        }
        // A read-back the drive refused or the user gave up leaves the value as written.
        if (main->ParameterInfo.RequestError == 0) {
            MarkRow(row, kReadBack);
            const quint16 raw = main->ParameterInfo.Value;
            const int value = SignedRow(ProStringGrid1, row) ? int(qint16(raw)) : int(raw);
            ProStringGrid1->SetCellsEx(5, row, InsertDecimalPoint(
                ProStringGrid1->GetCellsEx(11, row).toInt(), QString::number(value)));
        }
    }
    QueueNextRefresh();
}

void TWriteCheckForm::QueueNextRefresh()
{
    TMainForm* const main = MainForm;
    const int rows = ProStringGrid1->RowCount();
    ++RefreshRow;
    while (int(RefreshRow) < rows && !Ticked(int(RefreshRow)))
        ++RefreshRow;
    if (int(RefreshRow) >= rows) {
        EndRefresh();
        return;
    }
    RequestPending = 1;
    main->ParameterInfo.ReadDone = 0;
    main->QueueRequest(rkRefreshRead, QStringLiteral("FF03")
                                          + ProStringGrid1->GetCellsEx(10, int(RefreshRow))
                                          + QStringLiteral("0001"));
    SendNow();
}

void TWriteCheckForm::EndRefresh()
{
    ReflahDtataTimer->stop();
    phase_ = Phase::Idle;
    RequestPending = 0;
    ProgressBar1->setValue(0);
    if (MainForm && MainForm->ErrorChoice == TErrorChoice::Abort)
        MainForm->ErrorChoice = TErrorChoice::None;
    if (ProgressForm) {
        ProgressForm->ReadingProgressBar->setValue(0);
        ProgressForm->ParaLabel->clear();
        if (ProgressForm->isVisible())
            ProgressForm->close();
    }
    SetRunning(false);
    close();
}

void TWriteCheckForm::LinkRestarted()
{
    if (phase_ == Phase::Idle || restarted_)
        return;
    WriteTimer->stop();
    ReflahDtataTimer->stop();
    restarted_ = true;
    // Told now, before the link queues its first requests of the new start.
    if (phase_ == Phase::Writing && copyModeOpen_ && MainForm)
        MainForm->CloseCopyModeOnReturn = true;
    // The restart happens inside the link's reply tick: the run ends on the next turn of the
    // event loop, where it may show the error record.
    QTimer::singleShot(0, this, [this] {
        restarted_ = false;
        if (MainForm) {
            MainForm->ErrorChoice = TErrorChoice::None;
            MainForm->AddressInfo.ErrorPending = 0;
            MainForm->ParameterInfo.WriteDone = 0;
        }
        if (phase_ == Phase::Writing) {
            RecordCutOff();
            EndWriteRun(false);
        } else if (phase_ == Phase::Refreshing) {
            EndRefresh();
        }
    });
}

void TWriteCheckForm::RecordCutOff()
{
    const int rows = ProStringGrid1->RowCount();
    if (RequestPending) {
        RecordStep(QString(), kNoReply);
        MarkRow(WriteRow, kUnconfirmed); // whether the drive took it is not known
        ++WriteRow;
    }
    RequestPending = 0;
    for (; WriteRow < rows; ++WriteRow)
        if (WriteRow > 0 && Ticked(WriteRow))
            RecordStep(QString(), kNotWritten);
    if (CopyModeFramed() && copyModeOpen_)
        RecordError(QStringLiteral("2005H"), QStringLiteral("Copy Mode"), QStringLiteral("5"),
                    QString(), kCopyModeLeftOpen);
}

void TWriteCheckForm::MarkRow(int row, RowMark mark)
{
    if (row >= 0 && size_t(row) < marks_.size())
        marks_[size_t(row)] |= mark;
}

TWriteCheckForm::TRowOutcome TWriteCheckForm::Outcome(int row) const
{
    const quint8 marks = row >= 0 && size_t(row) < marks_.size() ? marks_[size_t(row)] : 0;
    if (marks & kReadBack)
        return TRowOutcome::ReadBack;
    if (!(marks & kSent))
        return TRowOutcome::NotSent;
    // A failed read-back leaves the value as written, which is the drive's only when it took it.
    if (marks & kUnconfirmed)
        return TRowOutcome::Unknown;
    return (marks & kRefused) ? TRowOutcome::NotTaken : TRowOutcome::Taken;
}
