// Looking at a recording on the trend window: the cursor read-out of both trends, the record
// counters, scrolling, vertical zoom and shift, channel switches and colours, the status grid's
// colours, closing, and the buttons that hand over to other windows.
#include "diagnostics/Scope.h"

#include "app/MainForm.h"
#include "app/texts/DecimalSep.h"
#include "diagnostics/ScopeRange.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Errhistory.h"
#include "diagnostics/Scope_tool.h"
#include "platform/Colors.h"
#include "platform/DateTime.h"
#include "platform/DialogService.h"
#include "platform/SystemPalette.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace {

const QString kNoRecord = QStringLiteral("------");

// The class library's date-time text: the time alone without a date part, the date alone
// without a time part, otherwise both.
QString RecordTime(double time)
{
    // The whole part counts days and the fraction is the time of day: 0.5 shows a time alone,
    // 45000.0 a date alone, 45000.5 both. This test comes first, so 0 itself reads as a time.
    if (std::trunc(time) == 0)
        return platform::TimeToStr(time);
    if (time == std::trunc(time))
        return platform::DateToStr(time);
    return platform::DateTimeToStr(time);
}

void SetSwatch(QLabel* panel, platform::TColor color)
{
    platform::SetFillWithText(panel, platform::ToQColor(color));
}

} // namespace

void TScopeForm::ShowCursorTime(const QString& recNo, double time)
{
    RecNoLabel->setText(recNo);
    RecTimeLabel->setText(RecordTime(time));
}

// Fills the eight read-outs from the values under the cursor. The record labels are shared with
// GaTrend2NewCursorPos, so they show whatever the handler that ran last wrote.
void TScopeForm::GaTrend1NewCursorPos(QObject*)
{
    const TVAtCursor& at = GaTrend1->ValueAtCursor();
    const auto edits = ChannelEdits();
    if (!at.DataValid()) {
        for (QLineEdit* edit : edits)
            edit->clear();
        RecNoLabel->setText(kNoRecord);
        RecTimeLabel->setText(kNoRecord);
        return;
    }
    // Without a main window an empty table stands in, so the loop below needs no null test of its
    // own.
    const ADDRESSINFO info = MainForm ? MainForm->AddressInfo : ADDRESSINFO {};
    for (int n = 1; n <= 8; ++n) {
        QLineEdit* edit = edits[n - 1];
        if (!GaTrend1->GetChannel(n)->Visible()) {
            edit->clear();
            continue;
        }
        // The list's index is also the number of the status value, and picks its decimals and
        // divisor. The bounds test covers both an empty selection (-1) and a list longer than the
        // table.
        const int k = ChannelBoxes()[n - 1]->currentIndex();
        if (k < 0 || k >= int(info.Decimals.size())) {
            edit->setText(QStringLiteral(" -- ")); // no status value chosen yet
            continue;
        }
        edit->setText(ScopeReadout(at.ValueCh(n), info.Decimals[k], info.Divisors[k],
                                   CurrentDecimalSep()));
    }
    // Record number and time appear only while the cursor is tied to records;
    // CursorTransparentButtonClick switches that option.
    if (GaTrend1->Options().Contains(opCursorOnRec)) {
        ShowCursorTime(QString::number(at.RecordNo()), at.Time());
    } else {
        RecNoLabel->setText(kNoRecord);
        RecTimeLabel->setText(kNoRecord);
    }
}

// Shows the four logic lines as H or L. Unlike the value trend's handler, it writes the record
// number and time whatever the cursor option says.
void TScopeForm::GaTrend2NewCursorPos(QObject*)
{
    const TVAtCursor& at = GaTrend2->ValueAtCursor();
    QLabel* const labels[] = {RUNCmdLabel, RUNStaLabel, FWDCmdLabel, FWDStaLabel};
    constexpr int kHigh[] = {10, 30, 50, 70};
    if (!at.DataValid()) {
        for (QLabel* label : labels)
            label->clear();
        RecNoLabel->setText(kNoRecord);
        RecTimeLabel->setText(kNoRecord);
        return;
    }
    for (int l = 0; l < 4; ++l) {
        const quint8 low = quint8(qint64(std::trunc(at.ValueCh(l + 1))) & 0xFF);
        labels[l]->setText(low == kHigh[l] ? QStringLiteral("H") : QStringLiteral("L"));
    }
    ShowCursorTime(QString::number(at.RecordNo()), at.Time());
}

void TScopeForm::GaTrend1MouseMove(int X, int Y)
{
    // The logic trend's cursor follows to the same X, so both trends are read at the same column.
    // A Y above 100 is replaced by 50.
    GaTrend2->SetCursorLine(X, Y <= 100 ? Y : 50);
}

void TScopeForm::GaTrend1RecNoChanged(QObject*)
{
    TotalRecordsLabel->setText(QString::number(GaTrend1->RecordInfo().TotalRecords()));
}

void TScopeForm::TrendScrollBarChange()
{
    // Setting the maximum can pull the value down and emit a change signal; blocking it keeps this
    // handler from being entered again halfway through.
    const QSignalBlocker block(TrendScrollBar);
    TrendScrollBar->setMaximum(GaTrend1->RecordInfo().TotalRecords() + 100);
    // Half of the window painted around the scroll position, in records. With a width of 710, h is
    // 300: position 100 paints 0 to 600 and position 500 paints 200 to 800. Near the start the
    // window stays full width instead of beginning below zero. Both trends get the same bounds, so
    // they stay aligned.
    const int h = (GaTrend1->width() - 110) / 2;
    const int p = TrendScrollBar->value();
    const int from = p < h ? 0 : p - h;
    const int to = p < h ? 2 * h : p + h;
    GaTrend1->PaintRecords(from, to);
    GaTrend2->PaintRecords(from, to);
}

void TScopeForm::ZoomInTransparentButtonClick(QObject*)
{
    GaTrend1->ZoomYIn();
}

void TScopeForm::ZoomOutTransparentButtonClick(QObject*)
{
    GaTrend1->ZoomYOut();
}

void TScopeForm::ResetTransparentButtonClick(QObject*)
{
    GaTrend1->SetYDefault();
}

void TScopeForm::DownTransparentButtonClick(QObject*)
{
    GaTrend1->MoveY(-10);
}

// The counter starts from zero at each press, so ticks left from an earlier press cannot shorten
// the first wait.
void TScopeForm::RepeatButtonPressed(bool up)
{
    RepeatTicks = 0;
    RepeatUp = up ? 1 : 0;
    ButtonTimer->start();
}

void TScopeForm::ButtonTimerTimer()
{
    // Every fifth tick moves the view by 5. A press released before the fifth tick moves nothing
    // here.
    if (++RepeatTicks < 5)
        return;
    GaTrend1->MoveY(RepeatUp ? 5 : -5);
    RepeatTicks = 0;
}

void TScopeForm::RepeatButtonReleased()
{
    RepeatTicks = 0;
    ButtonTimer->stop();
}

void TScopeForm::CursorTransparentButtonClick(QObject*)
{
    // The option set changes without a repaint of the trend.
    TTrendOptions options = GaTrend1->Options();
    // Switching the option off blanks the record labels at once, because the trend is not asked
    // for a new cursor position. Switching it on leaves them until the next cursor event fills
    // them.
    if (options.Contains(opCursorOnRec)) {
        options >> opCursorOnRec;
        RecNoLabel->setText(kNoRecord);
        RecTimeLabel->setText(kNoRecord);
    } else {
        options << opCursorOnRec;
    }
    GaTrend1->SetOptions(options);
}

void TScopeForm::ChannelPowerClick(int Channel)
{
    // Channel runs from 1 to 8 and the arrays from 0. The dashes hold the place until the next
    // cursor event writes a value; a hidden channel's field stays empty, as in
    // GaTrend1NewCursorPos.
    const bool on = ChannelPowers()[Channel - 1]->Active();
    GaTrend1->GetChannel(Channel)->SetVisible(on);
    QLineEdit* edit = ChannelEdits()[Channel - 1];
    if (on)
        edit->setText(QStringLiteral(" -- "));
    else
        edit->clear();
}

void TScopeForm::ChannelPanelClick(int Channel)
{
    // The dialog opens with the colour last chosen in it, not the channel's.
    if (platform::DialogService::ShowModal(ColorDialog1) != platform::mrOk)
        return;
    const platform::TColor color = platform::FromQColor(ColorDialog1->currentColor());
    QLabel* const panels[] = {Ch1Panel, Ch2Panel, Ch3Panel, Ch4Panel,
                              Ch5Panel, Ch6Panel, Ch7Panel, Ch8Panel};
    // Swatch and curve take the same colour, so the panel keeps serving as the curve's key.
    SetSwatch(panels[Channel - 1], color);
    GaTrend1->GetChannel(Channel)->SetColor(color);
}

void TScopeForm::LogicPanelClick(int Line)
{
    if (platform::DialogService::ShowModal(ColorDialog1) != platform::mrOk)
        return;
    const platform::TColor color = platform::FromQColor(ColorDialog1->currentColor());
    QLabel* const panels[] = {L1Panel, L2Panel, L3Panel, L4Panel};
    SetSwatch(panels[Line - 1], color);
    GaTrend2->GetChannel(Line)->SetColor(color);
}

void TScopeForm::ErrHistoryTransparentButtonClick(QObject*)
{
    if (ErrHistoryForm)
        platform::DialogService::ShowModal(ErrHistoryForm);
}

void TScopeForm::ExitTransparentButtonClick(QObject*)
{
    close();
}

void TScopeForm::KeypadTransparentButtonClick(QObject*)
{
    if (MainForm)
        MainForm->KeypadTransparentButtonClick(MainForm);
}

// Sampling and recording stop before the records are cleared, so that no late sample lands in an
// emptied trend. Closing therefore discards the recording held in both trends.
void TScopeForm::FormClose()
{
    StartUiPowerButton->SetActive(false);
    GetDataTimer->stop();
    GaTrend1->SetStartRecording(false);
    GaTrend2->SetStartRecording(false);
    GaTrend1->ClearRecords();
    GaTrend2->ClearRecords();
    for (QLineEdit* edit : ChannelEdits())
        edit->setText(QStringLiteral(" -- "));
}

void TScopeForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

// Escape and done() hide the window without a close event; the closing steps run then too.
void TScopeForm::hideEvent(QHideEvent* event)
{
    // After closeEvent both conditions are false, so the steps do not run twice. Both are tested
    // because PauseOnTimeout stops the timer while the button stays active.
    if (StartUiPowerButton->Active() || GetDataTimer->isActive())
        FormClose();
    QDialog::hideEvent(event);
}
