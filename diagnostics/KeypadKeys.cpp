// The keypad's keys: each queues its command on the main window's link and returns (STOP through
// the link's STOP call, ahead of the polling); the parameter page's choice and edit, and the
// frequency scroll bar and entry field.
#include "diagnostics/Keypad.h"
#include "diagnostics/TuningRows.h"

#include "app/MainForm.h"
#include "app/link/HexTexts.h"
#include "app/texts/DecimalSep.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "parameters/Inputvalue.h"
#include "platform/DialogService.h"
#include "platform/FixedPoint.h"
#include "app/texts/MessageTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

using platform::DialogService;

namespace {

// The series is read afresh on each call, since another drive may be identified while the window
// is open. Without a main window it is 0.
int Series()
{
    return MainForm ? MainForm->AddressInfo.DriveSeries : 0;
}

void ErrorBox(int msg)
{
    DialogService::MessageBox(MsgText(msg), QStringLiteral("Error Message"),
                              platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace

void TKeypadForm::RUNTransparentButtonClick(QObject*)
{
    Queue(rkKeypadRun, QStringLiteral("FF0620000002"));
}

void TKeypadForm::STOPTransparentButtonClick(QObject*)
{
    // With a fault present the key resets it, and stops nothing.
    if (MainForm && MainForm->AddressInfo.FaultCode != 0)
        Queue(rkKeypadStop, QStringLiteral("FF0620020002"));
    else
        QueueStop();
}

void TKeypadForm::DIRTransparentButtonClick(QObject*)
{
    Queue(rkKeypadDirection, QStringLiteral("FF0620000030"));
}

void TKeypadForm::JOGTransparentButtonMouseDown(QObject*)
{
    // A second press before the release is ignored, so one hold queues one JOG.
    if (JogHeld)
        return;
    Queue(rkKeypadJog, QStringLiteral("FF0620000003"));
    JogHeld = 1;
    // JogSent records the STOP still owed. The release and FormClose each check and clear it, so
    // whichever comes first sends the STOP and the other sends none.
    JogSent = 1;
}

void TKeypadForm::JOGTransparentButtonMouseUp(QObject*)
{
    // Whatever the last status poll said: a click shorter than a poll still started a JOG.
    if (JogSent)
        QueueStop();
    JogSent = 0;
    JogHeld = 0;
}

void TKeypadForm::LeftArrowTransparentButtonClick(QObject*)
{
    // The command differs by series; a series not listed here queues nothing.
    switch (Series()) {
    case dsHarrow:
        Queue(rkKeypadArrow, QStringLiteral("FF0620050001"));
        break;
    case dsQuill: case dsCorvel: case dsPennon: case dsCorvan:
        Queue(rkKeypadArrow, QStringLiteral("FF0620050006"));
        break;
    default:
        break;
    }
}

void TKeypadForm::PUTransparentButtonClick(QObject*)
{
}

void TKeypadForm::PROGTransparentButtonClick(QObject*)
{
    // With FledLabel dark, ShowStatusWord no longer brings the frequency controls back on each
    // decode while the parameter page is up. The next MODE press lights the lamps again for its
    // page.
    for (QLabel* led : {FledLabel, HledLabel, UledLabel})
        SetLit(led, false);
    // One page back, so that the next MODE shows the page left.
    if (--DisplayMode < 0)
        DisplayMode = 4;
    // From page 2 the mode is now 1 and MODE returns to 2; from page 0 it is now 4, and MODE
    // counts to 5 and wraps to 0.
    PageControl1->setCurrentWidget(ParaInfoTabSheet);
}

void TKeypadForm::SelPrComboBoxChange(QObject*)
{
    // ParaShown and ReadDone are cleared together: ProcessLEDstatus calls ShowParameter once
    // ReadDone is set again, so the record of the parameter chosen before is not shown under the
    // new number.
    ParaShown = 0;
    if (MainForm)
        MainForm->ParameterInfo.ReadDone = 0;
    const int item = SelPrComboBox->currentIndex();
    if (item < 0 || item >= ParaAddressUsed)
        return;
    // For example, item "01-16" has the address 0110 (group 1, index 16 in hex), which gives
    // FF030110000F, or a count of 0004 for series 3.
    const QString count = Series() == dsTansy ? QStringLiteral("0004") : QStringLiteral("000F");
    Queue(rkParameterRead, QStringLiteral("FF03") + ParaAddress[size_t(item)] + count);
}

void TKeypadForm::DataUiLabelDblClick(QObject*)
{
    if (!LockImage->isHidden()) {
        DialogService::MessageBox(MsgText(25), QStringLiteral("Warning Message"),
                                  platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    TInputValueForm* input = InputValueForm;
    const int item = SelPrComboBox->currentIndex();
    if (!input || item < 0 || item >= ParaAddressUsed)
        return;
    // The limits are taken from the page's own texts, so the edit is checked against what the user
    // sees. Series 3 shows "--" as its default, so its current value takes the default's place.
    int current = 0, rawDefault = 0, minValue = 0, maxValue = 0;
    const bool tansy = Series() == dsTansy;
    // A page not yet filled from the drive has no limits to check against: nothing to edit.
    if (!tuningrows::RawValue(DataUiLabel->Caption(), &current)
        || !tuningrows::RawValue(tansy ? DataUiLabel->Caption() : DefLabel->text(), &rawDefault)
        || !tuningrows::RawValue(MinLabel->text(), &minValue)
        || !tuningrows::RawValue(MaxLabel->text(), &maxValue))
        return;
    input->PrInforUiLabel->SetCaption(PrNumUiLabel->Caption() + QStringLiteral(": ")
                                      + PrNameLabel->text() + QStringLiteral(" (")
                                      + MinLabel->text() + QStringLiteral(" - ")
                                      + MaxLabel->text() + QStringLiteral(" )"));
    input->UnitUiLabel->SetCaption(UnitUiLabel->Caption());
    input->OldText = DataUiLabel->Caption();
    input->Decimals = ParaDecimals;
    input->RawDefault = rawDefault;
    input->MinValue = minValue;
    input->MaxValue = maxValue;
    // A whole-number parameter with limits such as 1 to 3 is offered as a list of 1, 2 and 3. A
    // current value of 3 selects index 2; one outside the limits selects nothing.
    const bool choice = ParaDecimals == 0 && maxValue < 10 && minValue >= 0;
    input->InputEdit->setVisible(!choice);
    input->InputComboBox->setVisible(choice);
    if (choice) {
        input->InputComboBox->clear();
        for (int v = minValue; v <= maxValue; ++v)
            input->InputComboBox->addItem(QString::number(v));
        input->InputComboBox->setCurrentIndex(current >= minValue && current <= maxValue
                                                  ? current - minValue : -1);
    } else {
        input->InputEdit->setText(DataUiLabel->Caption());
    }
    // The input form is shared between edits, so an earlier acceptance must be cleared before it
    // is shown.
    input->Accepted = 0;
    DialogService::ShowModal(input);
    if (!input->Accepted)
        return;
    if (DialogService::MessageBox(MsgText(26), QStringLiteral("Cofirm"),
                                  platform::MB_OKCANCEL | platform::MB_ICONQUESTION)
        != platform::mrOk)
        return;
    int value = 0;
    // What the register cannot hold is never cut into a command.
    if (!tuningrows::RawValue(input->InputEdit->text(), &value) || value < -32768 || value > 0xFFFF)
        return;
    // The mask turns a negative value into its 16-bit two's complement: -5 goes out as 0xFFFB,
    // while 40000 stays 0x9C40.
    WriteValueHex = IntToBaseStr(value & 0xFFFF, 16, 4);
    Queue(rkWrite, QStringLiteral("FF06") + ParaAddress[size_t(item)] + WriteValueHex);
    // Reading the parameter again makes the page show what the drive answers, not what was typed.
    SelPrComboBoxChange(this);
}

void TKeypadForm::EditTransparentButtonClick(QObject* Sender)
{
    DataUiLabelDblClick(Sender);
}

void TKeypadForm::FreqScrollBarScroll(QObject*)
{
    const QString text = platform::InsertDecimalPoint(2, QString::number(FreqScrollBar->value()),
                                                      CurrentDecimalSep());
    InputEdit->setText(text);
    displayUiLabel->SetCaption(text);
    // While this is set the data tick skips the decode, so a status record cannot pull the bar
    // back under the user's hand. Each move restarts the delay, so the write goes out 20 ticks
    // (200 ms) after the last one.
    FreqPending = 1;
    FreqDelay = 0;
}

void TKeypadForm::SendPendingFrequency()
{
    FreqDelay = 0;
    FreqPending = 0;
    // FreqPending is already 0, so another tick would decode the old status and put the previous
    // frequency back on the bar.
    GetDataTimer->stop();
    if (MainForm)
        MainForm->AddressInfo.KeypadDataReady = 0;
    Queue(rkKeypadPoll, QStringLiteral("FF062001") + IntToBaseStr(FreqScrollBar->value(), 16, 4));
}

QChar TKeypadForm::InputEditKeyPress(QObject*, QChar Key)
{
    // Both decimal separators pass, as well as the minus sign and backspace (8). Enter (13) is
    // used up here, so every path below returns the null character.
    if (Key != QChar(13)) {
        const bool passes = Key == QLatin1Char('-') || Key == QLatin1Char('.')
                            || Key == QLatin1Char(',') || Key == QChar(8)
                            || (Key >= QLatin1Char('0') && Key <= QLatin1Char('9'));
        return passes ? Key : QChar();
    }
    InputEdit->selectAll();
    const QString text = InputEdit->text();
    // A refused entry is replaced by the text on the display and selected, so that typing
    // overwrites it.
    const auto refuse = [this](int msg) {
        InputEdit->setText(displayUiLabel->Caption());
        InputEdit->selectAll();
        ErrorBox(msg);
    };
    if (text.isEmpty()) {
        refuse(22);
        return QChar();
    }
    bool ok = false;
    int value = 0;
    try {
        // The value is in hundredths: "12.50" becomes 1250 and is sent as 04E2. A text that throws
        // or does not convert gets the same message as an empty one.
        value = platform::RemoveDecimalPoint(2, text, CurrentDecimalSep()).toInt(&ok);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        refuse(22);
    else if (value < 0)
        refuse(27);
    else if (value > FreqScrollBar->maximum())
        refuse(28);
    else
        Queue(rkKeypadPoll, QStringLiteral("FF062001") + IntToBaseStr(value, 16, 4));
    return QChar();
}

void TKeypadForm::OnLineTransparentButtonClick(QObject* Sender)
{
    if (MainForm)
        MainForm->ComStatusGaLEDDblClick(Sender);
}
