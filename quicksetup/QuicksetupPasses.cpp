// The read and write passes: timer-driven, one request in flight, each waiting on the link's
// ReadDone/WriteDone and reading RequestError to tell a refused or given-up request from an
// answered one. Also the page navigation.
#include "quicksetup/Quicksetup.h"

#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "project/Initial.h"
#include "platform/DialogService.h"
#include "app/texts/MessageTexts.h"
#include "components/ui/Uilabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using platform::DialogService;

namespace {

constexpr int kMsgOnLineFirst = 5;
constexpr int kMsgNotSet = 25;
constexpr int kMsgConfirmWrite = 29;
constexpr quint16 kAttrSigned = 0x0080;
constexpr int kSeriesSigned = 4;
constexpr int kSeriesBit0Decimals = 1;
constexpr const char* kNothingToWrite =
    "Nothing was written to the drive: no value was read from the drive or a project file, or "
    "entered.";

// The slots a request is about: the request in flight stands at SlotIndex - 1.
int InFlight(quint8 slotIndex)
{
    return slotIndex - 1;
}

} // namespace

bool TQuickSetupForm::SlotUsed(int slot) const
{
    return ReadCommands[slot] != QStringLiteral("cmdSkip") && !ReadCommands[slot].isEmpty();
}

void TQuickSetupForm::TakeReply(int slot)
{
    if (MainForm->ParameterInfo.RequestError != 0) {
        SlotUnread[slot] = true;
        SlotFilled[slot] = false;
        return;
    }
    // Only the registers the reply holds: a one-register reply carries the value alone.
    const int words = static_cast<int>(MainForm->MessageText.size() / 2);
    const auto& v = MainForm->ReplyValues;
    const quint16 attribute = words >= 4 ? v[3] : 0;
    const bool isSigned = Series == kSeriesSigned && (attribute & kAttrSigned);
    auto word = [&](int i) -> qint32 {
        if (i >= words)
            return 0;
        return isSigned ? static_cast<qint16>(v[i]) : static_cast<qint32>(v[i]);
    };
    SlotValues[slot] = word(0);
    SlotDriveValues[slot] = SlotValues[slot];
    ProjectValuesHeld = false; // the controls now hold this drive's values
    SlotHighs[slot] = word(1);
    SlotLows[slot] = word(2);
    if (words < 4)
        SlotDecimals[slot] = 0;
    else if (Series == kSeriesBit0Decimals)
        SlotDecimals[slot] = (attribute & 0x0001) ? 2 : 0;
    else
        SlotDecimals[slot] = static_cast<quint8>((attribute >> 8) & 0x03);
    SlotUnread[slot] = false;
    SlotSigned[slot] = isSigned;
    SlotReadFromDrive[slot] = true;
    SlotFilled[slot] = true;
    SlotLimitsKnown[slot] = words >= 3;
}

void TQuickSetupForm::RDTimerTimer()
{
    if (!MainForm || MainForm->ParameterInfo.ReadDone == 0)
        return;
    if (SlotIndex > 1 && SlotUsed(InFlight(SlotIndex)) && !ReadPassDone)
        TakeReply(InFlight(SlotIndex));
    while (SlotIndex <= 40 && !SlotUsed(SlotIndex))
        ++SlotIndex;
    if (SlotIndex > 40) {
        FinishRead();
        return;
    }
    MainForm->ParameterInfo.ReadDone = 0;
    MainForm->QueueRequest(rkBlockRead, ReadCommands[SlotIndex]);
    MainForm->TxTimer->start();
    ++SlotIndex;
}

void TQuickSetupForm::FinishRead()
{
    RDTimer->stop();
    ReadPassDone = true;
    ShownFileDrive.reset();
    QStringList unread;
    for (int slot = 1; slot <= 40; ++slot) {
        if (!SlotUsed(slot)) {
            SlotUnread[slot] = false;
            continue;
        }
        ShowSlotValue(slot);
        if (SlotUnread[slot])
            unread << SlotLabels[slot]->text();
    }
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
    if (!unread.isEmpty())
        DialogService::MessageDlg(QStringLiteral("Can't read these parameters:\n")
                                      + unread.join(QLatin1Char('\n')),
                                  QStringLiteral("Warning Message"),
                                  platform::MsgDlgType::mtWarning, platform::mbOK, this);
}

QString TQuickSetupForm::ValueText(int slot, qint32 value) const
{
    if (slot == 7 || SlotDecimals[slot] == 0)
        return QString::number(value);
    const int decimals = SlotDecimals[slot];
    int scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const qint32 magnitude = value < 0 ? -value : value;
    const QString sep = LogoForm ? LogoForm->DecimalSep : QStringLiteral(".");
    return (value < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / scale) + sep
           + QStringLiteral("%1").arg(magnitude % scale, decimals, 10, QLatin1Char('0'));
}

void TQuickSetupForm::ShowSlotValue(int slot)
{
    const bool unread = SlotUnread[slot];
    if (QComboBox* combo = SlotCombos[slot]) {
        combo->setEnabled(!unread);
        // A value outside the list shows no selection; the value itself is kept as read.
        const qint32 v = SlotValues[slot];
        combo->setCurrentIndex(!unread && v >= 0 && v < combo->count() ? v : -1);
    } else if (QLineEdit* edit = SlotEdits[slot]) {
        edit->setEnabled(!unread);
        edit->setText(unread ? QString() : ValueText(slot, SlotValues[slot]));
    }
}

TDriveIdentity TQuickSetupForm::ConnectedDrive() const
{
    return {MainForm->AddressInfo.DriveSeries, MainForm->DriveUiLabel->Caption(),
            MainForm->VersionUiLabel->Caption()};
}

void TQuickSetupForm::OkBitBtnClick()
{
    const int answer = DialogService::MessageDlg(MsgTextAsLoaded(kMsgConfirmWrite), QStringLiteral("Cofirm"),
                                                 platform::MsgDlgType::mtConfirmation,
                                                 platform::mbYes | platform::mbNo, this);
    if (answer == platform::mrYes) {
        if (!MainForm || !MainForm->IsOnLine()) {
            DialogService::MessageDlg(MsgTextAsLoaded(kMsgOnLineFirst), QStringLiteral("Warning Message"),
                                      platform::MsgDlgType::mtWarning, platform::mbOK, this);
            close();
            return;
        }
        // Nothing a file, the drive or the user gave in this run: what the controls show is no
        // value for the drive.
        if (!AnySlotToWrite()) {
            DialogService::MessageDlg(QString::fromLatin1(kNothingToWrite), QStringLiteral("Warning Message"),
                                      platform::MsgDlgType::mtWarning, platform::mbOK, this);
            close();
            return;
        }
        // A project saved for another drive may hold other parameters at these registers.
        if (ShownFileDrive && !FileFitsDriveOrConfirmed(*ShownFileDrive, ConnectedDrive(), this)) {
            close();
            return;
        }
        // Only a filled slot gets a write command: a blank list is no value 0.
        for (int slot = 1; slot <= 40; ++slot) {
            SlotValueTexts[slot].clear();
            WriteCommands[slot].clear();
            if (!SlotWritten(slot))
                continue;
            const qint32 value = SlotShown(slot) ? SlotValues[slot] : SlotDriveValues[slot];
            SlotValueTexts[slot] = QStringLiteral("%1")
                                       .arg(static_cast<quint16>(value), 4, 16, QLatin1Char('0'))
                                       .toUpper();
            WriteCommands[slot] = QStringLiteral("FF06") + SlotAddresses[slot] + SlotValueTexts[slot];
        }
        WriteRefused.clear();
        WriteCutOff = false;
        SlotIndex = 1;
        MainForm->ParameterInfo.WriteDone = 1;
        WRTimer->start();
        if (InitialForm)
            DialogService::ShowModal(InitialForm);
        WRTimer->stop();
        // Cut off under the wait window: the pass never reached its own end.
        if (WriteCutOff) {
            WriteCutOff = false;
            ReportNotSet();
        }
    }
    close();
}

// A slot the write pass sends: used, read (a slot whose read failed is not written), filled in
// this run, and, for a slot the user cannot see, only with a value this drive gave in this run.
bool TQuickSetupForm::SlotWritten(int slot) const
{
    if (!SlotUsed(slot) || SlotUnread[slot] || !SlotFilled[slot])
        return false;
    return SlotShown(slot) || SlotReadFromDrive[slot];
}

bool TQuickSetupForm::AnySlotToWrite() const
{
    for (int slot = 1; slot <= 40; ++slot)
        if (SlotWritten(slot))
            return true;
    return false;
}

bool TQuickSetupForm::SlotShown(int slot) const
{
    return SlotCombos[slot] ? !SlotCombos[slot]->isHidden() : !SlotEdits[slot]->isHidden();
}

void TQuickSetupForm::WRTimerTimer()
{
    if (!MainForm || MainForm->ParameterInfo.WriteDone == 0)
        return;
    if (SlotIndex > 1 && MainForm->ParameterInfo.RequestError != 0)
        WriteRefused << SlotLabels[InFlight(SlotIndex)]->text();
    while (SlotIndex <= 40 && !SlotWritten(SlotIndex))
        ++SlotIndex;
    if (SlotIndex > 40) {
        FinishWrite();
        return;
    }
    MainForm->ParameterInfo.WriteDone = 0;
    MainForm->ParameterInfo.RequestError = 0;
    MainForm->QueueRequest(rkWrite, WriteCommands[SlotIndex]);
    MainForm->TxTimer->start();
    ++SlotIndex;
}

void TQuickSetupForm::FinishWrite()
{
    WRTimer->stop();
    // The wait dialog closes only now, after the last write's echo (or refusal) is in.
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
    ReportNotSet();
}

void TQuickSetupForm::ReportNotSet()
{
    if (!WriteRefused.isEmpty())
        DialogService::MessageDlg(MsgTextAsLoaded(kMsgNotSet) + QLatin1Char('\n')
                                      + WriteRefused.join(QLatin1Char('\n')),
                                  QStringLiteral("Warning Message"),
                                  platform::MsgDlgType::mtWarning, platform::mbOK, this);
}

void TQuickSetupForm::BackStepBitBtnClick()
{
    PageControl1->setCurrentIndex(qMax(0, PageControl1->currentIndex() - 1));
    PageControl1Change();
}

void TQuickSetupForm::NextStepBitBtnClick()
{
    PageControl1->setCurrentIndex(qMin(3, PageControl1->currentIndex() + 1));
    PageControl1Change();
}

void TQuickSetupForm::PageControl1Change()
{
    const int page = PageControl1->currentIndex();
    BackStepBitBtn->setVisible(page != 0);
    NextStepBitBtn->setVisible(page != 3);
}
