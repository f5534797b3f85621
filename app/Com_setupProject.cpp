// Restoring the set-up dialog's settings from default.prj or a project, by one rule (a text the
// list lacks is added and selected), and handing them to the main window's port.
#include "app/Com_setup.h"

#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "app/ProjectFile.h"
#include "app/WindowTexts.h"
#include "components/gauges/controls/Galed.h"
#include "platform/ApdComPort.h"
#include "platform/TextFile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("[ComSetup Form]");
constexpr int kSettingLines = 6; // port, mode, baud, data bits, parity, stop bits

// The values of each settings section, by position after the section line: the text after the
// first "=" (the key names are not read). A section cut short by the end of the file has fewer
// than six.
QList<QStringList> ParseSections(const QStringList& lines)
{
    QList<QStringList> sections;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] != kSection)
            continue;
        QStringList values;
        for (int k = 1; k <= kSettingLines && i + k < lines.size(); ++k) {
            const QString& line = lines[i + k];
            values << line.mid(line.indexOf(QLatin1Char('=')) + 1);
        }
        sections << values;
    }
    return sections;
}

bool SectionReadable(const QStringList& values)
{
    if (values.size() < kSettingLines)
        return false;
    for (int k = 0; k < kSettingLines; ++k)
        if (!projectfile::ComTextReadable(k, values[k]))
            return false;
    return true;
}

// Selects the item that reads `text`, adding it when the list has none: a number typed into the
// box (a port beyond the list, a baud rate the list lacks) is a setting like any listed one, and
// what the exit writes of it the next start reads back.
void SelectOrAddItem(QComboBox* combo, const QString& text)
{
    const QString setting = text.trimmed();
    int item = combo->findText(setting);
    if (item < 0) {
        combo->addItem(setting);
        item = combo->count() - 1;
    }
    combo->setCurrentIndex(item);
}

} // namespace

void TComSetupForm::TakeProjectTexts(const QStringList& texts)
{
    if (texts.size() < kSettingLines)
        return;
    SelectOrAddItem(ComPortComboBox, texts[0]);
    ComPortComboBoxChange(ComPortComboBox);
    // Every mode but RTU is ASCII.
    ModeComboBox->setCurrentIndex(texts[1] == QLatin1String("RTU") ? 1 : 0);
    ModeComboBoxChange(ModeComboBox);
    SelectOrAddItem(BaudComboBox, texts[2]);
    BaudComboBoxChange(BaudComboBox);
    // After an RTU mode line this box stays disabled, showing what the file says.
    SelectOrAddItem(DataBitsComboBox, texts[3]);
    DataBitsComboBoxChange(DataBitsComboBox);
    ParityComboBox->setCurrentIndex(texts[4] == QLatin1String("N")   ? 0
                                    : texts[4] == QLatin1String("E") ? 1
                                                                     : 2);
    ParityComboBoxChange(ParityComboBox);
    SelectOrAddItem(StopBitsComboBox, texts[5]);
    StopBitsComboBoxChange(StopBitsComboBox);
}

windowtexts::WindowTexts TComSetupForm::LanguageControls()
{
    return {this,
            {TestButton, OKBitBtn},
            {Des1Label, Des2Label, Des3Label, SuccessGaLED, FailGaLED, ManualRadioButton,
             AutoDetectRadioButton, GroupBox1, GroupBox2}};
}

void TComSetupForm::LoadProject(const QString& path)
{
    if (!QFileInfo::exists(path))
        return; // a first start: the design's settings stay
    QStringList lines;
    const bool read = platform::ReadTextLines(path, platform::TextLanguage(), &lines);
    const QList<QStringList> sections = ParseSections(lines);
    // Every section is checked before any is applied: one cut short or holding a text the port
    // cannot take changes nothing, and the main port keeps its settings.
    if (!read || !std::all_of(sections.begin(), sections.end(), SectionReadable)) {
        if (MainForm)
            MainForm->ShowHistoryMsg(QStringLiteral("default.prj: [ComSetup Form] not read"));
        return;
    }
    if (sections.isEmpty())
        return;
    for (const QStringList& values : sections)
        TakeProjectTexts(values);
    CopyPortToMain();
}

void TComSetupForm::CopyPortToMain()
{
    if (!MainForm || !MainForm->ApdComPort1)
        return;
    TApdComPort* main = MainForm->ApdComPort1;
    main->SetComNumber(ApdComPort1->ComNumber());
    main->SetBaud(ApdComPort1->Baud());
    main->SetDatabits(ApdComPort1->DataBits());
    main->SetParity(ApdComPort1->Parity());
    main->SetStopbits(ApdComPort1->StopBits());
}
