// The live side of the trend window: Start and stop, the copy of the main window's status record
// and what one record becomes: the fault block and the error history, the logic trend, the state
// lamps, the status grid, the channel ranges and samples. The window sends nothing itself; the
// main window's status poll fills the record.
//
// The timer ticks every millisecond and reprocesses the latest record, so every widget write
// below checks for a change first: a tick without news costs next to nothing.
#include "diagnostics/Scope.h"

#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Errhistory.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/ScopeRange.h"
#include "platform/Colors.h"
#include "platform/DateTime.h"
#include "platform/SystemPalette.h"

#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace {

void SetText(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

void SetFontColor(QLabel* label, const QColor& color)
{
    if (label->palette().color(QPalette::WindowText) == color)
        return;
    // The green or red code lies on the fixed face colour, never on a desktop's.
    platform::SetColourPair(label, QPalette::Window, platform::ToQColor(platform::clBtnFace),
                            QPalette::WindowText, color);
    label->setAutoFillBackground(true);
}

void SetCell(TProStringGrid* grid, int col, int row, const QString& text)
{
    if (grid->GetCellEx(col, row) != text)
        grid->SetCellEx(col, row, text);
}

void SetLamp(TGaLED* led, bool on, bool flashing)
{
    if (led->Checked() != on)
        led->SetChecked(on);
    if (led->Flashing() != flashing)
        led->SetFlashing(flashing);
}

// One pair of lamps from a two-bit field: 00 second steady; 01 first flashing, second steady;
// 10 first steady, second flashing; 11 first steady, second off.
void SetLampPair(TGaLED* first, TGaLED* second, unsigned bits)
{
    switch (bits & 3) {
    case 0: SetLamp(first, false, false); SetLamp(second, true, false); break;
    case 1: SetLamp(first, true, true); SetLamp(second, true, false); break;
    case 2: SetLamp(first, true, false); SetLamp(second, true, true); break;
    default: SetLamp(first, true, false); SetLamp(second, false, false); break;
    }
}

// The status grid's data cells by series: column 1 rows 1.., then column 5 rows 1.., each a list
// of status-value indexes.
struct TInfoLayout {
    std::initializer_list<int> Left;
    std::initializer_list<int> Right;
};

const TInfoLayout* InfoLayout(int series)
{
    static const TInfoLayout wide {{0, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12, 13}};
    static const TInfoLayout narrow {{0, 1, 2, 3, 4, 5, 6}, {7, 8}};
    static const TInfoLayout pennon {{0, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11}};
    static const TInfoLayout rook {{0, 1, 2, 6, 7, 8}, {}};
    switch (series) {
    case 0: case 2: case 4: return &wide;
    case 1: case 3: return &narrow;
    case 5: return &pennon;
    case 6: return &rook;
    default: return nullptr;
    }
}

} // namespace

void TScopeForm::StartUiPowerButtonClick(QObject*)
{
    if (!MainForm)
        return;
    if (!MainForm->IsOnLine()) {
        // Off line: the set-up first; a later Start finds the link on line.
        StartUiPowerButton->SetActive(false);
        MainForm->ComSetupTransparentButtonClick(MainForm);
        return;
    }
    if (StartUiPowerButton->Active()) {
        LogicTrendPrimed = 0;
        GetDataTimer->start();
        GaTrend1->SetFlow(true);
        GaTrend2->SetFlow(true);
        GaTrend1->SetStartRecording(true);
        GaTrend2->SetStartRecording(true);
        GaTrend2->SetStartRecording(false);
        TrendScrollBar->setEnabled(false);
    } else {
        StopRecording();
    }
}

void TScopeForm::StopRecording()
{
    StartUiPowerButton->SetActive(false);
    GetDataTimer->stop();
    GaTrend1->SetStartRecording(false);
    TrendScrollBar->setEnabled(true);
}

void TScopeForm::GetDataTimerTimer()
{
    if (!MainForm || !MainForm->AddressInfo.NewStatus)
        return;
    ProcessScopeData(MainForm->AddressInfo);
    if (statusNews_) {
        statusNews_ = false;
        GaTrend1->NewDigits();
    }
}

void TScopeForm::ProcessScopeData(ADDRESSINFO R)
{
    ShowFaultBlock(R);

    const quint16 s = quint16(R.RawValues[1]);
    RunLevel = (s & 3) == 0 ? 0 : 1;
    DirectionLevel = (s & 0x08) == 0 ? 1 : 0;
    GaTrend2->GetChannel2()->SetDigit(20 + 10 * RunLevel);
    GaTrend2->GetChannel4()->SetDigit(60 + 10 * DirectionLevel);
    if (LogicTrendPrimed == 0) {
        GaTrend2->GetChannel1()->SetDigit(GaTrend2->GetChannel2()->Digit() - 20);
        GaTrend2->GetChannel3()->SetDigit(GaTrend2->GetChannel4()->Digit() - 20);
        LogicTrendPrimed = 1;
    }

    ProcessLEDstatus(R.DriveSeries, s);
    FillInfoGrid(R);

    for (int ch = 1; ch <= 8; ++ch) {
        const int k = ChannelItem[ch];
        if (k < 0 || k + 2 >= int(R.RawValues.size()))
            continue; // unbound: no range, no samples
        TChSettings* channel = GaTrend1->GetChannel(ch);
        const quint32 raw = R.RawValues[k + 2];
        const TChannelRange range = ScopeAutoRange({channel->ValueTo(), channel->DigitalTo()}, raw,
                                                   R.Divisors[k], channel->ValueFrom());
        if (range.ValueTo != channel->ValueTo())
            channel->SetValueTo(range.ValueTo);
        if (range.DigitalTo != channel->DigitalTo())
            channel->SetDigitalTo(range.DigitalTo);
        if (channel->Digit() != int(raw))
            channel->SetDigit(int(raw));
    }
}

void TScopeForm::ShowFaultBlock(const ADDRESSINFO& R)
{
    if (R.FaultCode == 0 || R.FaultTextRead != 1) {
        SetLamp(ErrCodeGaLED, false, ErrCodeGaLED->Flashing());
        SetText(ErrCodeLabel, QStringLiteral("0"));
        SetText(ErrDescriptLabel, QStringLiteral("No errors occurred"));
        SetFontColor(ErrCodeLabel, platform::ToQColor(platform::clGreen));
        SetFontColor(ErrDescriptLabel, platform::ToQColor(platform::clGreen));
        return;
    }
    const QString previous = ErrCodeLabel->text();
    if (!ErrCodeGaLED->Checked())
        ErrCodeGaLED->SetChecked(true);
    SetText(ErrCodeLabel, QString::number(R.FaultCode));
    QString name;
    QString text = R.ExceptionText;
    if (R.DriveSeries == dsWicket && KeypadForm) {
        name = TKeypadForm::FaultNameOf(KeypadForm->FaultNameTableA, R.FaultCode);
    } else if (R.DriveSeries == dsTansy) {
        // This series keeps no fault texts: the code's name stands alone.
        name = KeypadForm ? TKeypadForm::FaultNameOf(KeypadForm->FaultNameTableB, R.FaultCode)
                          : QString();
        text.clear();
    } else {
        name = R.FaultCodeText;
    }
    SetText(ErrDescriptLabel, name + QStringLiteral(" : ") + text);
    SetFontColor(ErrCodeLabel, platform::ToQColor(platform::clRed));
    SetFontColor(ErrDescriptLabel, platform::ToQColor(platform::clRed));

    if (!ErrHistoryForm)
        return;
    TProStringGrid* grid = ErrHistoryForm->ErrorProStringGrid;
    const int n = grid->RowCount() - 1;
    if (grid->GetCellEx(1, n - 1) == previous)
        return;
    grid->SetRowCount(grid->RowCount() + 1);
    grid->SetCellEx(0, n, QString::number(n));
    grid->SetCellEx(1, n, ErrCodeLabel->text());
    grid->SetCellEx(2, n, ErrDescriptLabel->text());
    grid->SetCellEx(3, n, platform::DateTimeToStr(platform::NowDateTime()));
}

void TScopeForm::ProcessLEDstatus(quint8, quint16 Status)
{
    SetLampPair(RUNGaLED, STOPGaLED, Status);
    SetLampPair(REVGaLED, FWDGaLED, Status >> 3);
    const bool jog = (Status & 0x04) != 0;
    if (JOGGaLED->Checked() != jog)
        JOGGaLED->SetChecked(jog);
}

void TScopeForm::FillInfoGrid(const ADDRESSINFO& R)
{
    const TInfoLayout* layout = InfoLayout(R.DriveSeries);
    if (!layout)
        return;
    int row = 1;
    for (int k : layout->Left)
        SetCell(InfoProStringGrid, 1, row++, R.ValueTexts[k]);
    row = 1;
    for (int k : layout->Right)
        SetCell(InfoProStringGrid, 5, row++, R.ValueTexts[k]);
}

void TScopeForm::ClearTransparentButtonClick(QObject*)
{
    GaTrend1->ClearRecords();
    GaTrend2->ClearRecords();
}
