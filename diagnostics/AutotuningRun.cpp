// The tuning run: STOP, standstill, the method written, RUN, the run followed on the speed meter
// until standstill, the drive's error register, then success or the drive's text of the error
// with a reset offer, then the full re-read. The step machine acts once both done flags are up.
//
// Safety beyond the step table: the run ends at its time limits (standstill before the run, the
// drive showing that it runs, the run itself; they run on the clock, whether or not the drive
// answers: the link's STOP call sends it ahead of a status read waiting for its retry, once the
// answer is in when a limit passes while the link asks the user about its time-outs, and after
// an Abort ahead of the link's new start), on any refused or given-up request and on a fault code in
// the link's status record, each time with STOP sent and "Auto Tuning is not finished !!" (with
// the fault's text after a trip); standstill after RUN counts as the end only once a poll has
// shown the drive running; and closing the window mid-run sends STOP first. Once the method may
// be in the drive, every such end writes the tuning register back to its value from before START
// after STOP, so that no later RUN from anywhere starts a tuning run nobody asked for.
#include "diagnostics/Autotuning.h"

#include "app/MainForm.h"
#include "app/link/HexTexts.h"
#include "app/link/LinkRecords.h"
#include "components/gauges/controls/Garmeter.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/TuningRows.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "project/Initial.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <functional>

using platform::DialogService;
using namespace tuningrows;

namespace {

const QString kRun = QStringLiteral("FF0620000002");
const QString kReset = QStringLiteral("FF0620020002");
const QString kStatusPoll = QStringLiteral("FF0321190004");
const QString kNotFinished = QStringLiteral("Auto Tuning is not finished !!");
const QString kStillSet = QStringLiteral("The tuning method is still set in the drive !!");
constexpr int kMsgFinish = 34;
constexpr int kMsgReset = 35;
constexpr int kMsgCaution = 36;

} // namespace

void TAutoTuningForm::TuneParaComboBoxChange(QObject*)
{
    const int index = TuneParaComboBox->currentIndex();
    if (index <= 0) {
        TuneDesLabel->clear();
        TuneTransparentButton->setEnabled(false);
        return;
    }
    TuneTransparentButton->setEnabled(true);
    TuneDesLabel->setText(MethodDescription(index));
}

QString TAutoTuningForm::MethodDescription(int index) const
{
    const QString* texts = series_ == dsCorvel ? MotorMethodDescTexts : MethodDescTexts;
    return index >= 1 && index - 1 < 5 ? texts[index - 1] : QString();
}

void TAutoTuningForm::TuneTransparentButtonClick(QObject*)
{
    const int index = TuneParaComboBox->currentIndex();
    if (index <= 0 || tuning_)
        return;
    if (RefuseOffLine())
        return;
    const bool ask = series_ == dsCorvel ? index == 1 : index == 2;
    if (ask
        && DialogService::MessageBox(Msg(kMsgCaution), QStringLiteral("Caution"),
                                     platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION)
               != platform::mrOk)
        return;
    TMainForm* const main = MainForm;
    TunePhase = 0;
    TuneStep = 2;
    main->ParameterInfo.ReadDone = 1;
    main->ParameterInfo.WriteDone = 1;
    main->FlushQueues();
    tuning_ = true;
    sawRunning_ = false;
    failing_ = false;
    runRequest_ = false;
    methodArmed_ = false;
    methodWriteInFlight_ = false;
    restore_ = Restore::None;
    fault_ = 0;
    statusPollOut_ = false;
    phaseStartMs_ = platform::ElapsedMs();
    SetButtons(false);
    ExitTransparentButton->setEnabled(true); // the run can always be stopped
    TuneTransparentButton->setEnabled(false);
    ParaProStringGrid->setEnabled(false);
    TuneParaComboBox->setEnabled(false);
    MonitorTimer->start();
}

void TAutoTuningForm::QueueRun(qint8 kind, const QString& text)
{
    TMainForm* const main = MainForm;
    if (kind == rkWrite)
        main->ParameterInfo.WriteDone = 0;
    else
        main->ParameterInfo.ReadDone = 0;
    main->ParameterInfo.RequestError = 0;
    main->QueueRequest(kind, text);
    main->TxTimer->start();
    runRequest_ = true;
}

QString TAutoTuningForm::RestoreCommand() const
{
    return QStringLiteral("FF06") + TuningRegister() + IntToBaseStr(methodBefore_, 16, 4);
}

// The box of a run that did not complete: the fault that tripped it, and a write-back the drive
// refused, so that nobody takes the drive for clear when it is not.
QString TAutoTuningForm::FailureText(bool restoreRefused) const
{
    QString text = kNotFinished;
    if (fault_ != 0) {
        const ADDRESSINFO& info = MainForm->AddressInfo;
        QString name = QStringLiteral("Fault %1").arg(fault_);
        if (info.FaultCode == fault_ && info.FaultTextRead == 1
            && !(info.FaultCodeText.trimmed().isEmpty() && info.ExceptionText.trimmed().isEmpty()))
            name = info.FaultCodeText.trimmed() + QStringLiteral(" : ") + info.ExceptionText.trimmed();
        text += QLatin1Char('\n') + name;
    }
    if (restoreRefused)
        text += QLatin1Char('\n') + kStillSet;
    return text;
}

bool TAutoTuningForm::RunTimedOut()
{
    const qint64 elapsed = platform::ElapsedMs() - phaseStartMs_;
    if (TunePhase == 2)
        return elapsed > StandstillLimitMs;
    return elapsed > (sawRunning_ ? RunLimitMs : StartLimitMs);
}

bool TAutoTuningForm::StopDue()
{
    return tuning_ && !failing_ && (TunePhase == 2 || TunePhase == 4) && RunTimedOut();
}

// A limit, a refusal or a fault: STOP goes out, then the tuning register is put back, and once
// that is answered the error box and the re-read.
// STOP goes through the link's STOP call, ahead of whatever the run has queued or waits to retry;
// what it went ahead of is dropped once STOP is through, its wait given up.
void TAutoTuningForm::FailRun()
{
    statusPollOut_ = false;
    failing_ = true;
    PARAMETERINFO& info = MainForm->ParameterInfo;
    if (StopDrive()) {
        info.WriteDone = 0;
        info.RequestError = 0;
    }
    runRequest_ = false; // a refused STOP still ends in the box
    MonitorTimer->start();
}

void TAutoTuningForm::EndFailedRun()
{
    TMainForm* const main = MainForm;
    if (methodArmed_ && restore_ == Restore::None) {
        restore_ = Restore::Sent;
        QueueRun(rkWrite, RestoreCommand());
        runRequest_ = false;
        MonitorTimer->start();
        return;
    }
    if (restore_ == Restore::Sent) {
        restore_ = main->ParameterInfo.RequestError != 0 ? Restore::Refused : Restore::Done;
    }
    const bool restoreRefused = restore_ == Restore::Refused;
    failing_ = false;
    tuning_ = false;
    methodArmed_ = false;
    DialogService::MessageBox(FailureText(restoreRefused), QStringLiteral("Error"),
                              platform::MB_OK | platform::MB_ICONERROR);
    FinishRun();
}

void TAutoTuningForm::FinishRun()
{
    TuneStep = 8;
    tuning_ = false;
    MonitorTimer->stop();
    TMainForm* const main = MainForm;
    main->FlushQueues();
    SetButtons(false);
    main->ParameterInfo.ReadDone = 1;
    ReadRow = 0;
    RdTimer->start();
    if (InitialForm && !InitialForm->isVisible())
        DialogService::ShowModal(InitialForm);
    SetButtons(true);
    ParaProStringGrid->setEnabled(true);
    TuneParaComboBox->setEnabled(true);
}

// Closing mid-run: STOP first, through the link's STOP call, and its end awaited (it goes once,
// within its bound, whatever the lamp reads); then, once the method may be in the drive and the
// drive is heard, the tuning register put back; nothing more. A request on the line ends first,
// as the link would have it anyway: its end tells whether the method write reached the drive.
// Under the link's question nothing is awaited: STOP goes once the answer is in, and the link
// keeps it when the window hands the link back.
void TAutoTuningForm::AbortRun()
{
    TMainForm* const main = MainForm;
    MonitorTimer->stop();
    tuning_ = false;
    if (!main)
        return;
    const auto waitFor = [main](const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done() || main->QuestionOpen() || !main->LinkPortOpen())
                loop.quit();
        });
        check.start(1);
        loop.exec();
    };
    waitFor([main] { return main->ReplyWholeByNs() < 0; });
    // A method write the drive has refused armed nothing; one whose echo is still out may have
    // reached the drive.
    if (methodWriteInFlight_ && main->ParameterInfo.WriteDone == 1
        && main->ParameterInfo.RequestError != 0 && main->ParameterInfo.RequestError != 0xFF)
        methodArmed_ = false;
    methodWriteInFlight_ = false;
    const qint64 answeredBefore = main->RequestsAnswered;
    if (StopDrive())
        waitFor([main] { return !main->DriveStopWaiting(); });
    // A drive that did not answer STOP is not heard: the write-back would only wait out the
    // ladder, and the box says what is left in the drive.
    const bool heard = main->RequestsAnswered > answeredBefore;
    bool restored = !methodArmed_;
    if (methodArmed_ && heard && main->IsOnLine() && !main->QuestionOpen()) {
        main->FlushQueues();
        QueueRun(rkWrite, RestoreCommand());
        waitFor([main] { return main->ParameterInfo.WriteDone == 1 || !main->IsOnLine(); });
        restored = main->IsOnLine() && main->ParameterInfo.RequestError == 0;
    }
    if (!restored)
        DialogService::MessageBox(kNotFinished + QLatin1Char('\n') + kStillSet,
                                  QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR);
    methodArmed_ = false;
    main->FlushQueues();
}

void TAutoTuningForm::MonitorTimerTimer()
{
    TMainForm* const main = MainForm;
    if (!main) {
        MonitorTimer->stop();
        return;
    }
    // The limits of the phases in which the motor may turn run on the clock, not on answers: a
    // limit that passes while the drive does not answer sends STOP as soon as the link can take
    // it, ahead of the status read that would wait for its retries. While the link asks the user
    // about its time-outs it cannot: STOP goes once the answer is in.
    if (StopDue()) {
        FailRun();
        return;
    }
    if (main->ParameterInfo.WriteDone == 0 || main->ParameterInfo.ReadDone == 0
        || LinkBusy(main))
        return;
    MonitorTimer->stop();
    if (failing_) {
        EndFailedRun();
        return;
    }
    if (methodWriteInFlight_) {
        methodWriteInFlight_ = false;
        // A refusal leaves the register as it was; an echo given up may have been taken.
        const quint8 error = main->ParameterInfo.RequestError;
        methodArmed_ = error == 0 || error == 0xFF;
    }
    if (runRequest_ && main->ParameterInfo.RequestError != 0) {
        runRequest_ = false;
        if (tuning_) {
            FailRun();
            return;
        }
    }
    runRequest_ = false;
    if (statusPollOut_) {
        // The link's status record is in. A trip stops the drive on its own, but the run did not
        // complete: it ends as not finished, never as a success.
        statusPollOut_ = false;
        if (tuning_ && main->AddressInfo.FaultCode != 0) {
            fault_ = main->AddressInfo.FaultCode;
            FailRun();
            return;
        }
        if (followRun_) {
            QueueRun(rkBlockRead, kStatusPoll);
        } else {
            TunePhase = 1;
            TuneStep = 5;
        }
        MonitorTimer->start();
        return;
    }
    switch (TuneStep) {
    case 2:
        if (TunePhase == 0) {
            TunePhase = 2;
            phaseStartMs_ = platform::ElapsedMs();
            QueueRun(rkWrite, kStopCommand);
        } else {
            QueueRun(rkBlockRead, kStatusPoll);
            TuneStep = 1;
        }
        break;
    case 1:
        StepOne();
        if (failing_ || TuneStep == 8)
            return;
        break;
    case 3:
        TunePhase = 3;
        QueueRun(rkWrite, kRun);
        TuneStep = 4;
        break;
    case 4:
        TunePhase = 4;
        phaseStartMs_ = platform::ElapsedMs();
        QueueRun(rkBlockRead, kStatusPoll);
        TuneStep = 1;
        break;
    case 5:
        TunePhase = 5;
        QueueRun(rkBlockRead, series_ == dsQuill ? QStringLiteral("FF0323040001")
                                                 : QStringLiteral("FF0321180001"));
        TuneStep = 6;
        break;
    case 6: {
        TunePhase = 6;
        const quint16 word = main->ReplyValues[0];
        const int code = (series_ == dsQuill || series_ == dsCorvel) ? (word & 0xFF) : (word >> 8);
        if (code != 0) {
            QueueRun(rkBlockRead, (series_ == dsCorvel ? QStringLiteral("FF0332") : QStringLiteral("FF0333"))
                                      + IntToBaseStr(code, 16, 2) + QStringLiteral("000A"));
            TuneStep = 7;
        } else {
            tuning_ = false;
            methodArmed_ = false; // the drive completed the run and clears the method itself
            DialogService::MessageBox(Msg(kMsgFinish), QStringLiteral("Confirm"),
                                      platform::MB_OK | platform::MB_ICONINFORMATION);
            TuneStep = 8;
        }
        break;
    }
    case 7: {
        TunePhase = 7;
        tuning_ = false;
        methodArmed_ = false;
        const QString text = QString::fromLatin1(main->MessageText) + QStringLiteral(", ") + Msg(kMsgReset);
        if (DialogService::MessageBox(text, QStringLiteral("Caution"),
                                      platform::MB_YESNO | platform::MB_ICONSTOP)
            == platform::mrYes)
            QueueRun(rkWrite, series_ == dsQuill ? kStopCommand : kReset);
        TuneStep = 8;
        break;
    }
    case 8:
        FinishRun();
        return;
    default:
        return;
    }
    MonitorTimer->start();
}

// Step 1: a status poll has been answered.
void TAutoTuningForm::StepOne()
{
    TMainForm* const main = MainForm;
    SpeedGa120Meter->SetDigit(main->ReplyValues[3]);
    const bool moving = (main->ReplyValues[0] & 0x0003) != 0;
    if (TunePhase == 4 && moving && !sawRunning_) {
        sawRunning_ = true;
        phaseStartMs_ = platform::ElapsedMs();
    }
    const bool follow = moving || (TunePhase == 4 && !sawRunning_);
    if (follow && RunTimedOut()) {
        FailRun();
        return;
    }
    if (TunePhase == 4) {
        // After each poll of the run the link reads the drive's status record (the main window
        // does not poll while this window runs), so that a fault trip is seen before the run
        // is taken for complete.
        followRun_ = follow;
        statusPollOut_ = true;
        main->QueueRequest(rkStatusPoll);
        main->TxTimer->start();
        return;
    }
    if (follow) {
        QueueRun(rkBlockRead, kStatusPoll);
        return;
    }
    if (TunePhase == 2) {
        TunePhase = 1;
        QueueRun(rkWrite, QStringLiteral("FF06") + TuningRegister()
                              + IntToBaseStr(TuneParaComboBox->currentIndex(), 16, 4));
        // From here the drive may hold the method until the run completes or it is put back.
        methodArmed_ = true;
        methodWriteInFlight_ = true;
        TuneStep = 3;
        return;
    }
    TunePhase = 1;
    TuneStep = 5;
}
