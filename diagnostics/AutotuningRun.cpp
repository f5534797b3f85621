// The tuning run: STOP, standstill, the method written, RUN, the run followed on the speed meter
// until standstill, the drive's error register, then success or the drive's text of the error
// with a reset offer, then the full re-read. The step machine acts once both done flags are up.
//
// Safety beyond the step table: the run ends at its time limits (standstill before the run, the
// drive showing that it runs, the run itself) and on any refused or given-up request, each time
// with STOP sent and "Auto Tuning is not finished !!"; standstill after RUN counts as the end only
// once a poll has shown the drive running; and closing the window mid-run sends STOP first.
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

using platform::DialogService;
using namespace tuningrows;

namespace {

const QString kStop = QStringLiteral("FF0620000001");
const QString kRun = QStringLiteral("FF0620000002");
const QString kReset = QStringLiteral("FF0620020002");
const QString kStatusPoll = QStringLiteral("FF0321190004");
const QString kNotFinished = QStringLiteral("Auto Tuning is not finished !!");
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
    const QString* texts = series_ == dsCorvel ? MotorMethodDescTexts : MethodDescTexts;
    TuneDesLabel->setText(index - 1 < 5 ? texts[index - 1] : QString());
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
    main->QueueRequest(kind, text);
    main->TxTimer->start();
    runRequest_ = true;
}

bool TAutoTuningForm::RunTimedOut()
{
    const qint64 elapsed = platform::ElapsedMs() - phaseStartMs_;
    if (TunePhase == 2)
        return elapsed > StandstillLimitMs;
    return elapsed > (sawRunning_ ? RunLimitMs : StartLimitMs);
}

// A limit or a refusal: STOP goes out, and once it is answered the error box and the re-read.
void TAutoTuningForm::FailRun()
{
    MainForm->FlushQueues();
    failing_ = true;
    QueueRun(rkWrite, kStop);
    runRequest_ = false; // a refused STOP still ends in the box
    MonitorTimer->start();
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

// Closing mid-run: STOP first and its answer awaited (the link's time-outs and its Ignore/Abort
// bound the wait), then nothing more.
void TAutoTuningForm::AbortRun()
{
    TMainForm* const main = MainForm;
    MonitorTimer->stop();
    tuning_ = false;
    if (!main)
        return;
    main->FlushQueues();
    QueueRun(rkWrite, kStop);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (main->ParameterInfo.WriteDone == 1 || !main->IsOnLine())
            loop.quit();
    });
    check.start(1);
    loop.exec();
    main->FlushQueues();
}

void TAutoTuningForm::MonitorTimerTimer()
{
    TMainForm* const main = MainForm;
    if (!main) {
        MonitorTimer->stop();
        return;
    }
    if (main->ParameterInfo.WriteDone == 0 || main->ParameterInfo.ReadDone == 0
        || LinkBusy(main))
        return;
    MonitorTimer->stop();
    if (failing_) {
        failing_ = false;
        tuning_ = false;
        DialogService::MessageBox(kNotFinished, QStringLiteral("Error"),
                                  platform::MB_OK | platform::MB_ICONERROR);
        FinishRun();
        return;
    }
    if (runRequest_ && main->ParameterInfo.RequestError != 0) {
        runRequest_ = false;
        if (tuning_) {
            FailRun();
            return;
        }
    }
    runRequest_ = false;
    switch (TuneStep) {
    case 2:
        if (TunePhase == 0) {
            TunePhase = 2;
            phaseStartMs_ = platform::ElapsedMs();
            QueueRun(rkWrite, kStop);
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
            DialogService::MessageBox(Msg(kMsgFinish), QStringLiteral("Confirm"),
                                      platform::MB_OK | platform::MB_ICONINFORMATION);
            TuneStep = 8;
        }
        break;
    }
    case 7: {
        TunePhase = 7;
        tuning_ = false;
        const QString text = QString::fromLatin1(main->MessageText) + QStringLiteral(", ") + Msg(kMsgReset);
        if (DialogService::MessageBox(text, QStringLiteral("Caution"),
                                      platform::MB_YESNO | platform::MB_ICONSTOP)
            == platform::mrYes)
            QueueRun(rkWrite, series_ == dsQuill ? kStop : kReset);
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
    if (moving || (TunePhase == 4 && !sawRunning_)) {
        if (RunTimedOut()) {
            FailRun();
            return;
        }
        QueueRun(rkBlockRead, kStatusPoll);
        return;
    }
    if (TunePhase == 2) {
        TunePhase = 1;
        QueueRun(rkWrite, QStringLiteral("FF06") + TuningRegister()
                              + IntToBaseStr(TuneParaComboBox->currentIndex(), 16, 4));
        TuneStep = 3;
        return;
    }
    TunePhase = 1;
    TuneStep = 5;
}
