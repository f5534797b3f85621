// Restoring the set-up dialog's settings from default.prj, and handing them to the main
// window's port.
#include "app/Com_setup.h"

#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "app/WindowTexts.h"
#include "components/gauges/controls/Galed.h"
#include "platform/ApdComPort.h"
#include "platform/TextFile.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kSection = QStringLiteral("[ComSetup Form]");
constexpr int kSettingLines = 6; // port, mode, baud, data bits, parity, stop bits

// The six values of each settings section, by position after the section line: the text after
// the first "=" (the key names are not read). A section cut short by the end of the file has
// fewer.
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

// Selects the item that reads `text`; false when the list has none (the list holds every value
// the port takes, so any other text is not a setting).
bool SelectItem(QComboBox* combo, const QString& text)
{
    const int item = combo->findText(text.trimmed());
    if (item < 0)
        return false;
    combo->setCurrentIndex(item);
    return true;
}

// Selects the item that reads `text`, adding it when the list has none: a project may carry a
// number typed into the box (a port beyond the list).
void SelectOrAddProjectItem(QComboBox* combo, const QString& text)
{
    int item = combo->findText(text);
    if (item < 0) {
        combo->addItem(text);
        item = combo->count() - 1;
    }
    combo->setCurrentIndex(item);
}

} // namespace

void TComSetupForm::TakeProjectTexts(const QStringList& texts)
{
    if (texts.size() < 6)
        return;
    SelectOrAddProjectItem(ComPortComboBox, texts[0]);
    ComPortComboBoxChange(ComPortComboBox);
    ModeComboBox->setCurrentIndex(texts[1] == QLatin1String("RTU") ? 1 : 0);
    ModeComboBoxChange(ModeComboBox);
    SelectOrAddProjectItem(BaudComboBox, texts[2]);
    BaudComboBoxChange(BaudComboBox);
    // After an RTU mode line this box stays disabled, showing what the file says.
    SelectOrAddProjectItem(DataBitsComboBox, texts[3]);
    DataBitsComboBoxChange(DataBitsComboBox);
    ParityComboBox->setCurrentIndex(texts[4] == QLatin1String("N")   ? 0
                                    : texts[4] == QLatin1String("E") ? 1
                                                                     : 2);
    ParityComboBoxChange(ParityComboBox);
    SelectOrAddProjectItem(StopBitsComboBox, texts[5]);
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
    QStringList lines;
    if (!platform::ReadTextLines(path, LogoForm ? LogoForm->LangID : 4, &lines))
        return; // no file: the design's settings stay
    for (const QStringList& values : ParseSections(lines)) {
        for (int k = 0; k < values.size(); ++k)
            if (!ApplyProjectSetting(k, values[k]))
                return; // what was applied before stays; the main port is not touched
        if (values.size() < kSettingLines)
            return;
    }
    CopyPortToMain();
}

bool TComSetupForm::ApplyProjectSetting(int line, const QString& text)
{
    switch (line) {
    case 0:
        if (!SelectItem(ComPortComboBox, text))
            return false;
        ComPortComboBoxChange(ComPortComboBox);
        return true;
    case 1:
        // Every mode but RTU is ASCII.
        ModeComboBox->setCurrentIndex(text == QLatin1String("RTU") ? 1 : 0);
        ModeComboBoxChange(ModeComboBox);
        return true;
    case 2:
        if (!SelectItem(BaudComboBox, text))
            return false;
        BaudComboBoxChange(BaudComboBox);
        return true;
    case 3:
        if (!SelectItem(DataBitsComboBox, text))
            return false;
        DataBitsComboBoxChange(DataBitsComboBox);
        return true;
    case 4:
        ParityComboBox->setCurrentIndex(text == QLatin1String("N")   ? 0
                                        : text == QLatin1String("E") ? 1
                                                                     : 2);
        ParityComboBoxChange(ParityComboBox);
        return true;
    case 5:
        if (!SelectItem(StopBitsComboBox, text))
            return false;
        StopBitsComboBoxChange(StopBitsComboBox);
        return true;
    default:
        return false;
    }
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
