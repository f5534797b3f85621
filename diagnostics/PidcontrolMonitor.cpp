// The PID window's sequences: the read (then monitoring), the write (no read back; then
// monitoring), value entry, and the monitor, which sends a pending RUN or else polls the status
// word and shows it on the lamps; STOP goes to the link's STOP call at the click, whatever the
// lamp reads. A refused row read shows "*****" and is skipped by writes; a write sequence refused
// in part, or cut off by a link restart, ends with one box naming the rows not set, which show
// the drive's value again ("*****" where a write given up or cut off leaves it unknown).
#include "diagnostics/Pidcontrol.h"

#include "app/MainForm.h"
#include "app/link/LinkRecords.h"
#include "app/texts/NumberTexts.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/TuningRows.h"
#include "platform/DialogService.h"
#include "project/Initial.h"

#include <QTimer>

using platform::DialogService;
using namespace tuningrows;

namespace {

constexpr int kMsgPidOffLine = 1;
constexpr quint8 kRunRequested = 2;
constexpr quint8 kRequestSent = 4;

enum class Lamp { Off, Lit, Flashing };

void Set(TGaLED* led, Lamp lamp)
{
    led->SetChecked(lamp != Lamp::Off);
    led->SetFlashing(lamp == Lamp::Flashing);
}

// Run state (bits 1-0) -> RUN, STOP; direction (bits 4-3) -> FWD, REV.
const Lamp kRunLamps[4][2] = {{Lamp::Off, Lamp::Lit}, {Lamp::Flashing, Lamp::Lit},
                              {Lamp::Lit, Lamp::Flashing}, {Lamp::Lit, Lamp::Off}};
const Lamp kDirectionLamps[4][2] = {{Lamp::Lit, Lamp::Off}, {Lamp::Lit, Lamp::Flashing},
                                    {Lamp::Flashing, Lamp::Lit}, {Lamp::Off, Lamp::Lit}};

} // namespace

bool TPIDForm::RefuseOffLine()
{
    if (MainForm && MainForm->IsOnLine())
        return false;
    DialogService::MessageBox(Msg(kMsgPidOffLine), QStringLiteral("Cofirm"),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return true;
}

void TPIDForm::ShowStatus(quint16 status)
{
    const auto& run = kRunLamps[status & 0x3];
    Set(RUNGaLED, run[0]);
    Set(STOPGaLED, run[1]);
    JOGGaLED->SetChecked((status & 0x4) != 0); // keeps its flashing setting
    const auto& direction = kDirectionLamps[(status >> 3) & 0x3];
    Set(FWDGaLED, direction[0]);
    Set(REVGaLED, direction[1]);
}

void TPIDForm::StartMonitor()
{
    pollSent_ = false;
    MonitorTimer->start();
}

void TPIDForm::RdTimerTimer()
{
    TMainForm* const main = StepReady(RdTimer, &PARAMETERINFO::ReadDone);
    if (!main)
        return;
    TProStringGrid* const grid = ParaProStringGrid;
    if (ReadRow > 0) {
        const PARAMETERINFO& info = main->ParameterInfo;
        if (info.RequestError == 0) {
            const bool isSigned = series_ == 4 && (info.ParaAttribute & 0x0080);
            const auto widen = [isSigned](quint16 w) { return isSigned ? qint32(qint16(w)) : qint32(w); };
            ParaValue = widen(info.Value);
            ParaMax = widen(info.MaxValue);
            ParaMin = widen(info.MinValue);
            ParaDefault = widen(info.DefaultValue);
            const int d = DecimalsOf(series_, info.ParaAttribute);
            grid->SetCellEx(cDescription, ReadRow, info.Description);
            grid->SetCellEx(cUnit, ReadRow, info.UnitText);
            grid->SetCellEx(cDot, ReadRow, QString::number(d));
            grid->SetCellEx(cData, ReadRow, InsertDecimalPoint(d, QString::number(ParaValue)));
            grid->SetCellEx(cDefault, ReadRow, InsertDecimalPoint(d, QString::number(ParaDefault)));
            grid->SetCellEx(cMin, ReadRow, InsertDecimalPoint(d, QString::number(ParaMin)));
            grid->SetCellEx(cMax, ReadRow, InsertDecimalPoint(d, QString::number(ParaMax)));
        } else {
            for (int c : {cDescription, cUnit, cDot, cDefault, cMin, cMax})
                grid->SetCellEx(c, ReadRow, QString());
            grid->SetCellEx(cData, ReadRow, kUnread);
        }
        RememberDriveData(ReadRow, grid->GetCellEx(cData, ReadRow));
    }
    if (ReadRow < grid->RowCount() - 1) {
        main->ParameterInfo.ReadDone = 0;
        main->QueueRequest(rkParameterRead, QStringLiteral("FF03")
                                                + grid->GetCellEx(cRegister, ReadRow + 1)
                                                + QStringLiteral("000F"));
        main->TxTimer->start();
        ++ReadRow;
        RdTimer->start();
        return;
    }
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
    StartMonitor();
}

void TPIDForm::ReadTransparentButtonClick(QObject*)
{
    if (RefuseOffLine())
        return;
    TMainForm* const main = MainForm;
    MonitorTimer->stop();
    main->FlushQueues();
    main->ParameterInfo.WriteDone = 1;
    main->ParameterInfo.ReadDone = 1;
    ReadRow = 0;
    driveData_.clear();
    RdTimer->start();
    if (InitialForm && !InitialForm->isVisible())
        DialogService::ShowModal(InitialForm);
}

void TPIDForm::WriteTransparentButtonClick(QObject*)
{
    if (RefuseOffLine())
        return;
    TMainForm* const main = MainForm;
    MonitorTimer->stop();
    main->FlushQueues();
    main->ParameterInfo.WriteDone = 1;
    main->ParameterInfo.ReadDone = 1;
    ReadRow = 0;
    writtenRow_ = 0;
    refused_.clear();
    writeCutOff_ = false;
    WrTimer->start();
    if (InitialForm && !InitialForm->isVisible())
        DialogService::ShowModal(InitialForm);
    // Cut off under the wait window: the write never reached its own end.
    if (writeCutOff_) {
        writeCutOff_ = false;
        ReportRefused(refused_);
        refused_.clear();
    }
}

void TPIDForm::RememberDriveData(int row, const QString& data)
{
    while (driveData_.size() <= row)
        driveData_ << kUnread;
    driveData_[row] = data;
}

void TPIDForm::WriteNotConfirmed(int row, bool unknown)
{
    if (unknown)
        RememberDriveData(row, kUnread);
    ParaProStringGrid->SetCellEx(cData, row, row < driveData_.size() ? driveData_[row] : kUnread);
}

void TPIDForm::WrTimerTimer()
{
    TMainForm* const main = StepReady(WrTimer, &PARAMETERINFO::WriteDone);
    if (!main)
        return;
    TProStringGrid* const grid = ParaProStringGrid;
    if (writtenRow_ > 0) {
        const quint8 error = main->ParameterInfo.RequestError;
        if (error != 0) {
            refused_ << grid->GetCellEx(cPrNo, writtenRow_);
            WriteNotConfirmed(writtenRow_, error == RequestGivenUp);
        } else {
            RememberDriveData(writtenRow_, grid->GetCellEx(cData, writtenRow_));
        }
    }
    writtenRow_ = 0;
    const int last = grid->RowCount() - 1;
    if (ReadRow < last) {
        const int row = ReadRow + 1;
        int value = 0;
        QString word;
        if (grid->GetCellEx(cData, row) == kUnread || !RawValue(grid->GetCellEx(cData, row), &value)
            || !WriteWord(value, &word)) {
            refused_ << grid->GetCellEx(cPrNo, row);
        } else {
            main->ParameterInfo.WriteDone = 0;
            main->QueueRequest(rkWrite, QStringLiteral("FF06") + grid->GetCellEx(cRegister, row) + word);
            main->TxTimer->start();
            writtenRow_ = row;
        }
        ++ReadRow;
        WrTimer->start();
        return;
    }
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
    ReportRefused(refused_);
    refused_.clear();
    StartMonitor();
}

void TPIDForm::ParaProStringGridDblClickCell(TProStringGrid* Sender, int ARow, int)
{
    EditRowValue(Sender ? Sender : ParaProStringGrid, ARow, false);
}

void TPIDForm::RUNTransparentButtonClick(QObject*)
{
    if (!RefuseOffLine())
        RunStopRequest = kRunRequested;
}

// STOP is not the monitor's to send: the drive may hear the program though the lamp reads "Off
// Line", and a read, a Write or a retry waiting must not hold it. The link sends it ahead of them
// all; the monitor goes on once it is through. A RUN not yet sent is overtaken.
void TPIDForm::STOPTransparentButtonClick(QObject*)
{
    if (!StopDrive())
        return;
    RunStopRequest = kRequestSent;
    pollSent_ = false; // what comes back next is STOP's echo, no status word
}

void TPIDForm::MonitorTimerTimer()
{
    TMainForm* const main = MainForm;
    if (!main)
        return;
    if ((InitialForm && InitialForm->isVisible()) || main->ParameterInfo.ReadDone == 0
        || main->ParameterInfo.WriteDone == 0 || LinkBusy(main))
        return;
    if (QueueRun()) {
        main->ParameterInfo.WriteDone = 0;
        main->TxTimer->start();
        return;
    }
    // Only a status word this monitoring asked for, and got, lights the lamps.
    if (pollSent_ && main->ParameterInfo.RequestError == 0)
        ShowStatus(main->ReplyValues[0]);
    main->QueueRequest(rkBlockRead, QStringLiteral("FF0321190001"));
    main->ParameterInfo.ReadDone = 0;
    pollSent_ = true;
    main->TxTimer->start();
}

bool TPIDForm::QueueRun()
{
    if (!MainForm || RunStopRequest != kRunRequested)
        return false;
    MainForm->QueueRequest(rkWrite, QStringLiteral("FF0620000002"));
    RunStopRequest = kRequestSent;
    return true;
}

void TPIDForm::FormClose()
{
    // RUN clicked while a request was out waits for the monitor's next step; the user gave it,
    // so it is queued now and goes once after the window has handed the link back.
    if (QueueRun() && MainForm && !MainForm->RxTimer->isActive())
        MainForm->TxTimer->start();
    StopAll();
    driveData_.clear();
    for (int r = 1; r < ParaProStringGrid->RowCount(); ++r)
        for (int c = 0; c < cColumns; ++c)
            ParaProStringGrid->SetCellEx(c, r, QString());
}
