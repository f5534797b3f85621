// The auto-tuning window's grid: the read sequence (the Corvel series' motor-select register
// first, then rows 1..n and the tuning register), the write sequence, value entry and the motor
// choice. Each step waits for the link's done flag; RequestError tells a refused or given-up
// request from an answered one, so a refusal never stops a sequence: a row read shows "*****"
// and is skipped by writes, and a write sequence ends with one box naming the rows not set.
#include "diagnostics/Autotuning.h"

#include "app/MainForm.h"
#include "app/link/HexTexts.h"
#include "app/link/LinkRecords.h"
#include "app/texts/NumberTexts.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/Motorsel.h"
#include "diagnostics/TuningRows.h"
#include "platform/DialogService.h"
#include "project/Initial.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

using platform::DialogService;
using namespace tuningrows;

namespace {

constexpr int kMotorSelectRow = 13;
constexpr int kMsgOffLine = 1;

} // namespace

// The series value that indexes the per-series tables; it is -1 until a series has been set, so
// code that indexes with it checks the range first.
int TAutoTuningForm::Series() const
{
    return series_;
}

// Gives an empty text while no valid series is set. The entry at index ParaCount stands in grid
// row ParaCount + 1, which the read sequence takes last and the write sequence leaves alone.
QString TAutoTuningForm::TuningRegister() const
{
    if (series_ < 0 || series_ >= SeriesRows)
        return QString();
    return RegisterTable[series_][ParaCount[series_]];
}

// START is not among these: its state follows the method list through TuneParaComboBoxChange. Exit
// is, so a tuning run has to enable it again after calling this with false.
void TAutoTuningForm::SetButtons(bool enabled)
{
    MotorSelTransparentButton->setEnabled(enabled);
    ReadTransparentButton->setEnabled(enabled);
    WriteTransparentButton->setEnabled(enabled);
    ExitTransparentButton->setEnabled(enabled);
}

// True means the request was refused and the user told, so the caller just returns. A missing main
// window counts as off line; after false, callers may use MainForm without a check of their own.
bool TAutoTuningForm::RefuseOffLine()
{
    if (MainForm && MainForm->IsOnLine())
        return false;
    DialogService::MessageBox(Msg(kMsgOffLine), QStringLiteral("Cofirm"),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return true;
}

// Rows 1..11 of the Corvel series show motor 1's or motor 2's tables; the button shows which.
void TAutoTuningForm::ShowMotor(int motor)
{
    // Any value other than 1 selects motor 2's tables, the second index.
    const int m = motor == 1 ? 0 : 1;
    for (int i = 0; i < 11; ++i) {
        ParaProStringGrid->SetCellEx(cPrNo, i + 1, MotorPrNoTable[m][i]);
        ParaProStringGrid->SetCellEx(cRegister, i + 1, MotorRegisterTable[m][i]);
    }
    QLabel* glyph = motor == 1 ? Motor1Image : Motor2Image;
    MotorSelTransparentButton->SetGlyph(glyph->pixmap().toImage());
    MotorSelTransparentButton->SetTextAlign(ttaBottom);
}

// Each tick does two things: it stores the answer to the request of the tick before, for row
// ReadRow, then asks for row ReadRow + 1. With a count of 8, the tick at ReadRow 8 asks for row 9,
// the tuning register, and the tick at 9 stores it and ends the sequence.
void TAutoTuningForm::RdTimerTimer()
{
    TMainForm* const main = StepReady(RdTimer, &PARAMETERINFO::ReadDone);
    if (!main)
        return;
    TProStringGrid* const grid = ParaProStringGrid;
    const int series = series_;
    const int count = (series >= 0 && series < SeriesRows) ? ParaCount[series] : 0;

    // At ReadRow 0 or -1 nothing has been asked yet, and a placeholder row sent no request, so
    // ParameterInfo would still hold another row's answer.
    if (ReadRow > 0 && grid->GetCellEx(cRegister, ReadRow) != kPlaceholderRegister) {
        const PARAMETERINFO& info = main->ParameterInfo;
        const bool answered = info.RequestError == 0;
        if (answered) {
            ParaInfo = {info.Value, info.MaxValue, info.MinValue, info.ParaAttribute,
                        info.DefaultValue, info.Description, info.UnitText};
            const int d = DecimalsOf(series, ParaInfo.Attribute);
            grid->SetCellEx(cDescription, ReadRow, ParaInfo.Description);
            grid->SetCellEx(cUnit, ReadRow, ParaInfo.Unit);
            grid->SetCellEx(cDot, ReadRow, QString::number(d));
            grid->SetCellEx(cData, ReadRow, InsertDecimalPoint(d, QString::number(ParaInfo.Value)));
            grid->SetCellEx(cDefault, ReadRow, InsertDecimalPoint(d, QString::number(ParaInfo.Default)));
            grid->SetCellEx(cMin, ReadRow, InsertDecimalPoint(d, QString::number(ParaInfo.Min)));
            grid->SetCellEx(cMax, ReadRow, InsertDecimalPoint(d, QString::number(ParaInfo.Max)));
        } else {
            // Limits and unit of an earlier read are cleared too, so they cannot pass for those of
            // a row that did not answer.
            for (int c : {cDescription, cUnit, cDot, cDefault, cMin, cMax})
                grid->SetCellEx(c, ReadRow, QString());
            grid->SetCellEx(cData, ReadRow, kUnread);
        }
        if (ReadRow == count + 1) {
            // What a run that does not complete puts back; an unanswered read leaves no method.
            methodBefore_ = answered ? ParaInfo.Value : 0;
            // A value with no item leaves the list without a selection and START disabled.
            const int index = answered && ParaInfo.Value < TuneParaComboBox->count()
                ? int(ParaInfo.Value) : -1;
            TuneParaComboBox->setCurrentIndex(index);
            // Called directly because Qt signals only a change of index: the description and START
            // must be renewed even when the same method is selected again.
            TuneParaComboBoxChange();
        }
        // The motor decides which registers rows 1 to 11 stand for, so ShowMotor must fill them
        // before row 1 is asked for. ReadRow 0 lets the code below do that in this same tick. A
        // refused read keeps the motor known so far.
        if (series == dsCorvel && ReadRow == kMotorSelectRow) {
            ReadRow = 0;
            if (answered)
                MotorSelValue = ParaInfo.Value;
            ShowMotor(MotorSelValue == 1 ? 1 : 2);
            grid->SetCellEx(cRegister, 12, RegisterTable[dsCorvel][11]);
        }
    }

    // Jumps straight to the motor-select row; the next tick stores its answer and goes back to row
    // 1.
    if (ReadRow == -1) {
        // Lowered before the request is queued, or the next tick would take the old flag for this
        // request's answer.
        main->ParameterInfo.ReadDone = 0;
        main->QueueRequest(rkParameterRead, QStringLiteral("FF03")
                                                + grid->GetCellEx(cRegister, kMotorSelectRow)
                                                + QStringLiteral("000F"));
        main->TxTimer->start();
        ReadRow = kMotorSelectRow;
        RdTimer->start();
    } else if (ReadRow <= count) {
        const QString reg = grid->GetCellEx(cRegister, ReadRow + 1);
        // A placeholder row sends nothing and leaves ReadDone up, so the next tick simply steps
        // past it.
        if (reg != kPlaceholderRegister) {
            main->ParameterInfo.ReadDone = 0;
            main->QueueRequest(rkParameterRead, QStringLiteral("FF03") + reg + QStringLiteral("000F"));
            main->TxTimer->start();
        }
        ++ReadRow;
        RdTimer->start();
    } else {
        if (InitialForm && InitialForm->isVisible())
            InitialForm->close();
        SetButtons(true);
    }
}

void TAutoTuningForm::ReadTransparentButtonClick(QObject*)
{
    if (RefuseOffLine())
        return;
    // Requests still queued are dropped, so that no late answer is stored under a row of this
    // sequence.
    MainForm->FlushQueues();
    SetButtons(false);
    // No request is out yet: the raised flag lets the first tick through, and ReadRow 0 keeps it
    // from storing anything.
    MainForm->ParameterInfo.ReadDone = 1;
    ReadRow = 0;
    // Started before the wait dialog is shown, because it is the timer's last step that closes
    // that dialog.
    RdTimer->start();
    if (InitialForm && !InitialForm->isVisible())
        DialogService::ShowModal(InitialForm);
}

void TAutoTuningForm::WriteTransparentButtonClick(QObject*)
{
    if (RefuseOffLine())
        return;
    MainForm->FlushQueues();
    SetButtons(false);
    MainForm->ParameterInfo.WriteDone = 1;
    ReadRow = 0;
    refused_.clear();
    // Zero means no write is awaiting its result, so an error left from an earlier request is not
    // charged to a row.
    writtenRow_ = 0;
    WrTimer->start();
    if (InitialForm && !InitialForm->isVisible())
        DialogService::ShowModal(InitialForm);
}

// Like the read, each tick first judges the write of the tick before, then sends the next row.
// With a count of 8, ReadRow 0 to 7 handle rows 1 to 8; the tick at 8 only collects row 8's
// result, reports and starts the re-read.
void TAutoTuningForm::WrTimerTimer()
{
    TMainForm* const main = StepReady(WrTimer, &PARAMETERINFO::WriteDone);
    if (!main)
        return;
    TProStringGrid* const grid = ParaProStringGrid;
    if (writtenRow_ > 0 && main->ParameterInfo.RequestError != 0)
        refused_ << grid->GetCellEx(cPrNo, writtenRow_);
    writtenRow_ = 0;
    const int count = (series_ >= 0 && series_ < SeriesRows) ? ParaCount[series_] : 0;
    // Stops at row count, so the tuning method in the row after it is never written from here;
    // only the tuning run sets it.
    if (ReadRow < count && grid->GetCellEx(cRegister, ReadRow + 1) != kPlaceholderRegister) {
        const int row = ReadRow + 1;
        int value = 0;
        QString word;
        // A row never read (or refused) holds no number: it is reported, not written.
        if (grid->GetCellEx(cData, row) == kUnread || !RawValue(grid->GetCellEx(cData, row), &value)
            || !WriteWord(value, &word)) {
            refused_ << grid->GetCellEx(cPrNo, row);
        } else {
            main->ParameterInfo.WriteDone = 0;
            main->QueueRequest(rkWrite, QStringLiteral("FF06") + grid->GetCellEx(cRegister, row) + word);
            main->TxTimer->start();
            writtenRow_ = row;
        }
    }
    if (ReadRow < count) {
        ++ReadRow;
        WrTimer->start();
        return;
    }
    ReportRefused(refused_);
    refused_.clear();
    // The full re-read; the wait dialog already shows and the read closes it.
    main->FlushQueues();
    main->ParameterInfo.ReadDone = 1;
    ReadRow = 0;
    // The buttons stay disabled until this read ends, and the grid then shows what the drive holds
    // rather than what was typed.
    RdTimer->start();
}

// The column is ignored: a double click anywhere in a row edits that row's value.
void TAutoTuningForm::ParaProStringGridDblClickCell(TProStringGrid* Sender, int ARow, int)
{
    EditRowValue(Sender ? Sender : ParaProStringGrid, ARow, true);
}

void TAutoTuningForm::MotorSelTransparentButtonClick(QObject*)
{
    TMainForm* const main = MainForm;
    if (!main || !MotorSelForm)
        return;
    MotorSelForm->ShowChoice(MotorSelValue == 1 ? 1 : 2);
    DialogService::ShowModal(MotorSelForm);
    // Chosen 0 leaves the motor as it was, and the write below then sends the present value again.
    if (MotorSelForm->Chosen != 0) {
        MotorSelValue = quint16(MotorSelForm->Chosen);
        ParaProStringGrid->SetCellEx(cData, kMotorSelectRow, QString::number(MotorSelValue));
    }
    main->QueueRequest(rkWrite, QStringLiteral("FF06")
                                    + ParaProStringGrid->GetCellEx(cRegister, kMotorSelectRow)
                                    + IntToBaseStr(MotorSelValue, 16, 4));
    main->ParameterInfo.WriteDone = 0;
    main->ParameterInfo.ReadDone = 1;
    main->TxTimer->start();
    // Rows and button picture are not switched here; they follow once the motor-select register
    // has been read back.
    ReadRow = -1;
    RdTimer->start();
}
