// Binding a channel to a status value, and the channels kept in default.prj.
#include "diagnostics/Scope.h"

#include "app/MainForm.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/ScopeSection.h"
#include "platform/TextFile.h"

#include <QComboBox>
#include <QFileInfo>

// The file is read whole before anything is applied: a section broken anywhere changes nothing
// and says so once in the main window's history; a missing file or section is a first start.
void TScopeForm::LoadProject(const QString& FileName)
{
    if (!QFileInfo::exists(FileName))
        return;
    QStringList lines;
    std::vector<TTrendSection> sections;
    TTrendSectionRead read = TTrendSectionRead::Broken;
    if (platform::ReadTextLines(FileName, 0, &lines))
        read = ReadTrendSections(lines, &sections);
    if (read == TTrendSectionRead::Missing)
        return;
    if (read == TTrendSectionRead::Broken) {
        if (MainForm)
            MainForm->ShowHistoryMsg(QStringLiteral("default.prj: [Trend Form] not read"));
        return;
    }
    const auto powers = ChannelPowers();
    for (const TTrendSection& section : sections) {
        for (int c = 0; c < 8; ++c) {
            powers[c]->SetActive(section.On[c]);
            ChannelPowerClick(c + 1);
        }
        for (int c = 0; c < 8; ++c)
            TakeChannelChoice(quint8(c + 1), section.Choice[c]);
    }
}

void TScopeForm::TakeChannelChoice(quint8 Channel, int index)
{
    if (Channel < 1 || Channel > 8)
        return;
    QComboBox* box = ChannelBoxes()[Channel - 1];
    const bool holds = index >= 0 && index < box->count();
    box->setCurrentIndex(holds ? index : -1);
    ChangeChanelSetting(Channel);
    if (!holds)
        PendingChoice[Channel] = index;
}

// A channel always records what its list shows: the item shown, or nothing.
void TScopeForm::ChangeChanelSetting(quint8 Channel)
{
    if (Channel < 1 || Channel > 8)
        return;
    const int k = ChannelBoxes()[Channel - 1]->currentIndex();
    if (k >= 0)
        PendingChoice[Channel] = -1;
    TChSettings* channel = GaTrend1->GetChannel(Channel);
    // A list without a selection (or one longer than the status tables) binds the channel to
    // nothing: no format, unit or range from outside the tables, no samples.
    if (k < 0 || k >= int(std::tuple_size_v<decltype(ADDRESSINFO::Formats)>)) {
        ChannelItem[Channel] = -1;
        return;
    }
    // Before a drive is identified its tables are empty: the channel keeps the format and unit it
    // was designed with, so that its scale reads in the usual digits.
    if (MainForm && !MainForm->AddressInfo.Formats[k].isEmpty()) {
        channel->SetValueFormat(MainForm->AddressInfo.Formats[k]);
        channel->SetValueUnit(MainForm->AddressInfo.Units[k]);
    }
    channel->SetValueTo(0);
    channel->SetDigitalTo(0);
    ChannelItem[Channel] = k;
}
