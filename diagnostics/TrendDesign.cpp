/*
 * Gives the scope's two trends and the monitor's single trend their starting settings. Each public
 * function applies CommonSettings first and then its own channel settings, so a later call may
 * override a shared value. Recording is switched off before Loaded is called, and the caption is
 * cleared last.
 */
#include "diagnostics/TrendDesign.h"

#include "components/gauges/trend/Gatrend.h"
#include "platform/Colors.h"

namespace designtrend {
namespace {

using namespace platform;

// One row of the channel table. The rows are filled by position, so the field order must match the
// table.
struct ChannelDesign {
    const char* unit;
    const char* format;
    float valueTo;
    TColor color;
};

// Unit, value format, upper end of range and colour of the scope's eight value channels.
constexpr ChannelDesign kScopeChannels[8] = {
    {"Hz", "##0.00", 60, clLime},      {"Hz", "##0.00", 60, clYellow},
    {"A", "##0.0", 100, clRed},        {"V", "##0.0", 1000, clFuchsia},
    {"V", "##0", 100, 4227327},        {"%", "##0.0", 100, clAqua},
    {"%", "##0.0", 100, clBtnFace},    {"%", "##0.0", 100, clBtnHighlight},
};

constexpr TColor kLogicColors[4] = {clLime, clYellow, clRed, clFuchsia};
constexpr int kMaxRecords = 1000000000;

// Holds what all three trends share. The second interval is left out because the scope's trends
// need different ones, 300 and 100.
void CommonSettings(TGaTrend* trend)
{
    trend->SetInterval(100);
    trend->SetMaxRecords(kMaxRecords);
    trend->SetFlow(true);
    trend->SetOptions({opCaption, opGrid, opCursorOnRec, opSeparator, opTime, opLeftScale});
    trend->SetTimeFormat(QStringLiteral("HH:MM:SS"));
    trend->SetCursorLineEnabled(true);
    trend->SetColorCursorLine(clWhite);
    trend->SetLeftScaleCh(1);
}

// The component titles itself with its object name unless told otherwise; the windows' trends
// carry no title of their own (the window's caption says what they show).
void Untitled(TGaTrend* trend)
{
    trend->SetCaption(QString());
}

} // namespace

void DesignScopeTrends(TGaTrend* valueTrend, TGaTrend* logicTrend)
{
    CommonSettings(valueTrend);
    valueTrend->SetInterval2(300);
    for (int ch = 0; ch < 8; ++ch) {
        TChSettings* channel = valueTrend->GetChannel(ch + 1);
        channel->SetValueUnit(QString::fromLatin1(kScopeChannels[ch].unit));
        channel->SetValueFormat(QString::fromLatin1(kScopeChannels[ch].format));
        channel->SetValueTo(kScopeChannels[ch].valueTo);
        // The default top is stored beside the current one because the current top can change
        // later, through the Tool dialog for instance.
        channel->SetDefaultValueTo(kScopeChannels[ch].valueTo);
        channel->SetColor(kScopeChannels[ch].color);
    }
    CommonSettings(logicTrend);
    logicTrend->SetInterval2(100);
    // Four steps over a top of 80 are 20 apart, the same spacing as the high levels 10, 30, 50 and
    // 70 that the scope's cursor read-out expects.
    logicTrend->SetGridYSteps(4);
    for (int ch = 0; ch < 8; ++ch) {
        TChSettings* channel = logicTrend->GetChannel(ch + 1);
        // The logic trend uses four of its eight channels; the rest are hidden and keep their own
        // range and colour.
        const bool shown = ch < 4;
        channel->SetVisible(shown);
        if (shown) {
            channel->SetDigitalTo(80);
            channel->SetValueTo(80);
            channel->SetColor(kLogicColors[ch]);
        }
    }
    // Both start idle; the Start button begins recording.
    valueTrend->SetStartRecording(false);
    logicTrend->SetStartRecording(false);
    valueTrend->Loaded();
    logicTrend->Loaded();
    Untitled(valueTrend);
    Untitled(logicTrend);
}

void DesignMonitorTrend(TGaTrend* trend)
{
    CommonSettings(trend);
    for (int ch = 1; ch <= 8; ++ch)
        trend->GetChannel(ch)->SetVisible(ch == 1);
    TChSettings* channel = trend->GetChannel1();
    channel->SetColor(clLime);
    channel->SetPenWidth(3);
    channel->SetValueFormat(QStringLiteral("##0.00"));
    // Raw 6500 and shown 65 mark the same top, so a raw 5000 stands for 50.00 Hz. Changing one top
    // without the other would shift the scale.
    channel->SetDigitalTo(6500);
    channel->SetValueTo(65);
    channel->SetDefaultValueTo(65);
    channel->SetValueUnit(QStringLiteral("Hz"));
    trend->SetStartRecording(false);
    trend->Loaded();
    Untitled(trend);
}

} // namespace designtrend
