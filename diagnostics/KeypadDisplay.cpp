// The keypad's display: the data-timer tick, the decoding of the status record into pages and
// lamps, the MODE key's page selection and the flash tick.
#include "diagnostics/Keypad.h"
#include "diagnostics/TuningRows.h"

#include "app/MainForm.h"
#include "app/link/HexTexts.h"
#include "app/link/RequestKinds.h"
#include "app/texts/DecimalSep.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "platform/FixedPoint.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString kLit = QStringLiteral("color: #FF0000");
const QString kDark = QStringLiteral("color: #FFFFFF");

// Data-timer ticks (10 ms each): cursor blink 500 ms, frequency-limit read once a second.
constexpr int kBlinkTicks = 50;

QString Fixed(int decimals, qint64 value)
{
    return decimals > 0
        ? platform::InsertDecimalPoint(decimals, QString::number(value), CurrentDecimalSep())
        : QString::number(value);
}

struct PageRow {
    const char* head;
    bool f, h, u; // unit lamps lit
};

// Pages 0..3 of the MODE key; page 4 leaves heading and lamps as they are.
const PageRow kPages[] = {
    {"Reference Frequency", true, false, false},
    {"Output Frequency", false, true, false},
    {"User Define", false, false, true},
    {"Output Current", false, false, false},
};

} // namespace

bool TKeypadForm::Lit(const QLabel* led)
{
    return led && led->styleSheet() == kLit;
}

void TKeypadForm::SetLit(QLabel* led, bool lit)
{
    if (led)
        led->setStyleSheet(lit ? kLit : kDark);
}

void TKeypadForm::Queue(qint8 kind, const QString& text)
{
    if (!MainForm)
        return;
    MainForm->QueueRequest(kind, text);
    ++RequestsQueued;
}

void TKeypadForm::QueueStop()
{
    if (tuningrows::StopDrive(rkKeypadStop, tuningrows::kStopCommand))
        ++RequestsQueued;
}

void TKeypadForm::GetDataTimerTimer(QObject*)
{
    if (!MainForm)
        return;
    if (!FreqPending)
        ProcessLEDstatus(MainForm->AddressInfo, MainForm->ParameterInfo);
    if (!StatusSeen)
        return;
    ++BlinkCount;
    ++AuxPollCount;
    if (FreqPending && ++FreqDelay >= 20)
        SendPendingFrequency();
    if (BlinkCount >= kBlinkTicks) {
        BlinkCount = 0;
        if (FreqEditAllowed && DisplayMode == 0)
            underLineUiLabel->setVisible(underLineUiLabel->isHidden());
    }
    if (AuxPollCount >= AuxPollTicks) {
        AuxPollCount = 0;
        Queue(rkAuxWordRead, AuxWordCommand(MainForm->AddressInfo.DriveSeries));
    }
}

void TKeypadForm::ProcessLEDstatus(ADDRESSINFO Info, PARAMETERINFO Para)
{
    if (!Info.NewStatus)
        return;
    StatusSeen = 1;
    const int series = Info.DriveSeries;
    // The fault text is asked for by the link, once per fault; the page shows it when it is in.
    if (Info.FaultCode != 0 && Info.FaultTextRead) {
        // Series 3 reads no description: its page shows none rather than an older fault's.
        ErrDescriptLabel->setText(series == dsTansy ? QString() : Info.ExceptionText);
        ErrNameUiLabel->SetCaption(series == dsWicket ? FaultNameOf(FaultNameTableA, Info.FaultCode)
                                   : series == dsTansy ? FaultNameOf(FaultNameTableB, Info.FaultCode)
                                                       : Info.FaultCodeText);
        PageControl1->setCurrentWidget(ErrInfoTabSheet);
    }
    if (Info.ExceptionReply) {
        ErrDescriptLabel->setText(Info.ExceptionText);
        ErrNameUiLabel->SetCaption(series == dsWicket ? FaultNameOf(FaultNameTableA, Info.FaultCode)
                                                      : Info.FaultCodeText);
        PageControl1->setCurrentWidget(ErrInfoTabSheet);
    }
    if (Info.FaultCode == 0 && !Info.ExceptionReply
        && PageControl1->currentWidget() != ParaInfoTabSheet)
        PageControl1->setCurrentWidget(MainTabSheet);

    const bool readDone = MainForm ? MainForm->ParameterInfo.ReadDone : Para.ReadDone;
    if (readDone && !ParaShown)
        ShowParameter(Info, Para);
    if (!ParaListBuilt)
        BuildParameterList(Info);

    switch (DisplayMode) {
    case 0:
        LeadChUiLabel->SetCaption(QString());
        displayUiLabel->SetCaption(Info.ValueTexts[0]);
        FreqScrollBar->setMaximum(Info.AuxWord);
        FreqScrollBar->setValue(int(Info.RawValues[2]));
        break;
    case 1:
        LeadChUiLabel->SetCaption(QString());
        displayUiLabel->SetCaption(Info.ValueTexts[1]);
        break;
    case 2:
        ShowUserPage(Info);
        break;
    case 3:
        LeadChUiLabel->SetCaption(QStringLiteral("A"));
        displayUiLabel->SetCaption(Info.ValueTexts[2]);
        break;
    case 4:
        FUiLabel->SetCaption(Info.ValueTexts[0]);
        HUiLabel->SetCaption(Info.ValueTexts[1]);
        AUiLabel->SetCaption(Info.ValueTexts[2]);
        break;
    default:
        break;
    }
    ShowStatusWord(Info.RawValues[1]);
}

void TKeypadForm::ShowParameter(const ADDRESSINFO& info, const PARAMETERINFO& para)
{
    ParaShown = 1;
    PrNumUiLabel->SetCaption(SelPrComboBox->currentText());
    if (para.RequestError != 0) {
        // Refused or given up: the record still holds the parameter read before this one, whose
        // value and limits must not pass for this one's, nor be edited against.
        LockImage->setVisible(false);
        DataUiLabel->SetCaption(tuningrows::kUnread);
        for (QLabel* label : {MinLabel, MaxLabel, DefLabel, PrNameLabel})
            label->clear();
        UnitUiLabel->SetCaption(QString());
        return;
    }
    const int series = info.DriveSeries;
    const quint16 attr = para.ParaAttribute;
    LockImage->setVisible(attr & 0x08);
    const bool isSigned = series == dsCorvel && (attr & 0x80);
    const auto word = [isSigned](quint16 w) { return isSigned ? qint64(qint16(w)) : qint64(w); };
    ParaDecimals = series == dsWicket ? ((attr & 0x01) ? 2 : 0) : quint8((attr >> 8) & 3);
    DataUiLabel->SetCaption(Fixed(ParaDecimals, word(para.Value)));
    MinLabel->setText(Fixed(ParaDecimals, word(para.MinValue)));
    MaxLabel->setText(Fixed(ParaDecimals, word(para.MaxValue)));
    DefLabel->setText(series == dsTansy ? QStringLiteral("--")
                                        : Fixed(ParaDecimals, word(para.DefaultValue)));
    PrNameLabel->setText(para.Description);
    UnitUiLabel->SetCaption(para.UnitText);
}

void TKeypadForm::BuildParameterList(const ADDRESSINFO& info)
{
    ParaListBuilt = 1;
    SelPrComboBox->clear();
    ParaAddress.fill(QString());
    ParaAddressUsed = 0;
    QStringList items;
    const auto add = [&](const QString& item, const QString& address) {
        if (ParaAddressUsed >= ParaAddressCount)
            return false;
        items << item;
        ParaAddress[size_t(ParaAddressUsed++)] = address;
        return true;
    };
    const int groups = qMin<int>(info.GroupCount, int(info.GroupSizes.size()));
    if (info.DriveSeries == dsHarrow) {
        // One flat list, whatever the number of groups the drive reports.
        for (int i = 0; groups > 0 && i <= info.GroupSizes[0]; ++i)
            if (!add(QString::number(i), IntToBaseStr(i, 16, 4)))
                break;
    } else {
        // The address holds the index in two hex digits: a group ends at index 255.
        for (int g = 0; g < groups; ++g)
            for (int i = 0; i <= qMin<int>(info.GroupSizes[size_t(g)], 0xFF); ++i)
                if (!add(QStringLiteral("%1-%2").arg(g, 2, 10, QLatin1Char('0'))
                             .arg(i, 2, 10, QLatin1Char('0')),
                         IntToBaseStr(g, 16, 2) + IntToBaseStr(i, 16, 2)))
                    break;
    }
    SelPrComboBox->addItems(items);
    if (SelPrComboBox->count() > 0) {
        SelPrComboBox->setCurrentIndex(0);
        SelPrComboBoxChange(this);
    }
}

void TKeypadForm::ShowUserPage(const ADDRESSINFO& info)
{
    const int series = info.DriveSeries;
    const quint16 v = info.DisplayWords[0];
    const quint16 a = info.DisplayWords[1];
    const int d = series == dsWicket ? qMin(a >> 8, 3) // the high byte, kept to 0..3
                  : series == dsTansy ? (a != 0 ? 2 : 0)
                                      : (a >> 8) & 3;
    const bool isSigned = series == dsCorvel && (a & 0x8000);
    const QString valueText = d > 0 ? Fixed(d, isSigned ? qint64(qint16(v)) : qint64(v))
                                    : QString::number(v);
    QString lead = LeadChUiLabel->Caption();
    if (series == dsCorvel || series == dsCorvan) {
        displayUiLabel->SetCaption((a & 0x1000) ? IntToBaseStr(v, 16, 4) : valueText);
        lead = SegmentChars[a & 0xFF];
    } else {
        displayUiLabel->SetCaption(valueText);
        if (series != dsTansy)
            lead = QString(QChar::fromLatin1(char(a & 0xFF)));
    }
    if (series != dsWicket && series != dsTansy && (a & 0x0400))
        lead += QLatin1Char('.');
    if (series != dsTansy)
        LeadChUiLabel->SetCaption(lead);
}

void TKeypadForm::ShowStatusWord(quint32 w)
{
    FreqEditAllowed = (w & 0x100) ? 1 : 0;
    if (w & 0x200) {
        ShowFrequencyControls(false);
        SetLit(EXTledLabel, true);
    } else if (Lit(FledLabel)) {
        ShowFrequencyControls(true);
        SetLit(EXTledLabel, false);
    }
    SetLit(PUledLabel, w & 0x400);
    // Started, not restarted: a restart on every decode would never let it tick.
    if (!FlashTimer->isActive())
        FlashTimer->start();
    struct Lamps {
        bool on, off; // the first lamp lit, the second lamp lit
        quint8 flashFirst, flashSecond;
    };
    // Bits 0-1 for RUN/STOP and bits 3-4 for REV/FWD share one table: (first lit, second lit,
    // first flashes, second flashes), first = RUN or REV.
    static const Lamps table[4] = {
        {false, true, 0, 0}, {false, true, 1, 0}, {true, true, 0, 1}, {true, false, 0, 0}};
    const Lamps& run = table[w & 3];
    // A lamp left to the flash keeps its present state.
    if (!run.flashFirst)
        SetLit(RUNledLabel, run.on);
    if (!run.flashSecond)
        SetLit(STOPledLabel, run.off);
    RunFlash = run.flashFirst;
    StopFlash = run.flashSecond;
    SetLit(JOGledLabel, w & 0x04);
    const Lamps& dir = table[(w >> 3) & 3];
    if (!dir.flashFirst)
        SetLit(REVledLabel, dir.on);
    if (!dir.flashSecond)
        SetLit(FWDledLabel, dir.off);
    RevFlash = dir.flashFirst;
    FwdFlash = dir.flashSecond;
}

void TKeypadForm::ShowFrequencyControls(bool visible)
{
    FreqScrollBar->setVisible(visible);
    underLineUiLabel->setVisible(visible);
    InputEdit->setVisible(visible);
}

void TKeypadForm::ModeTransparentButtonClick(QObject*)
{
    PageControl1->setCurrentWidget(MainTabSheet);
    if (++DisplayMode > 4 || DisplayMode < 0)
        DisplayMode = 0;
    const bool threeLines = DisplayMode == 4;
    for (TUiLabel* line : {FUiLabel, HUiLabel, AUiLabel, UiLabel5, UiLabel6, UiLabel7})
        line->setVisible(threeLines);
    HeadInfoLabel->setVisible(!threeLines);
    displayUiLabel->setVisible(!threeLines);
    LeadChUiLabel->setVisible(!threeLines);
    if (threeLines) {
        ShowFrequencyControls(false);
        return;
    }
    const PageRow& page = kPages[DisplayMode];
    SetLit(FledLabel, page.f);
    SetLit(HledLabel, page.h);
    SetLit(UledLabel, page.u);
    HeadInfoLabel->setText(QString::fromLatin1(page.head));
    ShowFrequencyControls(DisplayMode == 0 && FreqEditAllowed);
    if (DisplayMode == 2 && MainForm)
        Queue(rkKeypadDisplay, KeypadDisplayCommand(MainForm->AddressInfo.DriveSeries));
}

void TKeypadForm::FlashTimerTimer(QObject*)
{
    ++FlashCount;
    if (MainForm && MainForm->IsOnLine() && MainForm->AddressInfo.NewStatus == 0) {
        const int next = InitialUiIndicator->Position() + 10;
        InitialUiIndicator->SetPosition(next > 100 ? 0 : next);
    }
    if (FlashCount < 6)
        return;
    FlashCount = 0;
    const std::pair<quint8, QLabel*> lamps[] = {
        {RunFlash, RUNledLabel}, {StopFlash, STOPledLabel}, {FwdFlash, FWDledLabel},
        {RevFlash, REVledLabel}};
    for (const auto& [flash, led] : lamps)
        if (flash)
            SetLit(led, !Lit(led));
}

void TKeypadForm::FormShow(QObject*)
{
    Tag = 1;
}

void TKeypadForm::FormClose(QObject*)
{
    Tag = 0;
    GetDataTimer->stop();
    // A frequency write still in its debounce is the user's, and the user has left.
    FreqPending = 0;
    FreqDelay = 0;
    // A JOG still held when the window goes owes the drive its STOP.
    if (JogSent) {
        JogSent = 0;
        QueueStop();
    }
    JogHeld = 0;
}
