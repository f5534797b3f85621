// "Save Lang": the texts the windows show at this moment, edits in place included, written as a
// language file that the language menu reads back entry for entry. The settings object's
// tables are copied and the windows' texts laid over the copy; what only the settings object
// holds (the message texts, the other series' monitor items) comes from it unchanged.
#include "app/MainForm.h"

#include "app/Com_setup.h"
#include "app/LineWriter.h"
#include "app/WindowTexts.h"
#include "app/design/MenuKeys.h"
#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"

#include "diagnostics/Autotuning.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include <QLabel>
#include <QMenu>

namespace {

constexpr int kExportSeriesItems = 9;

// The series whose monitor items the scope's status grid names: every identified series with
// a section of its own in the language file (not 7, no drive, nor 20, the keypad link).
bool SeriesHasItemSection(int series)
{
    return (series >= 0 && series <= 6) || series == 8 || series == 9;
}

FORMTEXTS MainWindowTexts(const TMainForm& m)
{
    FORMTEXTS t;
    t.Caption = m.windowTitle();
    const TTransparentButton* const buttons[] = {
        m.ComSetupTransparentButton,   m.OpenTransparentButton,      m.SaveTransparentButton,
        m.ExitTransparentButton,       m.QuickSetupTransparentButton, m.ParameterTransparentButton,
        m.AdvanceTransparentButton,    m.KeypadTransparentButton,    m.TrendTransparentButton,
        m.MonitorTransparentButton};
    for (int i = 0; i < 10; ++i) {
        t.Button[i] = buttons[i]->Caption();
        t.Hint[i] = buttons[i]->Hint();
    }
    const TUiLabel* const labels[] = {m.DispDriveUiLabel, m.DispVersionUiLabel, m.DispHPUiLabel,
                                      m.DispRatedVoltageUiLabel, m.DispRatedCurrentUiLabel};
    for (int i = 0; i < 5; ++i)
        t.Label[i] = labels[i]->Caption();
    t.Label[5] = m.HistMsgLabel->text();
    const QMenu* const menus[] = {m.FilesMenu, m.DriveMenu, m.DiagnosticMenu, m.OptionsMenu,
                                  m.HelpsMenu};
    for (int i = 0; i < 5; ++i)
        t.Label[6 + i] = design::TitleAsGiven(menus[i]);
    t.Label[11] = m.PIDControl->text();
    t.Label[12] = m.AutoTuning->text();
    t.Label[13] = m.MultiStep->text();
    t.Label[14] = m.SetupLanguage->title();
    return t;
}

// A window that is not there keeps its texts from the settings object.
// Lays the caption and the first buttons, hints and labels a window shows over its table; the
// rest stay the settings object's.
void OverlayShownTexts(FORMTEXTS& table, const FORMTEXTS& shown, int buttons, int labels)
{
    table.Caption = shown.Caption;
    for (int i = 0; i < buttons; ++i) {
        table.Button[i] = shown.Button[i];
        table.Hint[i] = shown.Hint[i];
    }
    for (int i = 0; i < labels; ++i)
        table.Label[i] = shown.Label[i];
}

void GatherWindowTexts(TMainForm& main, LANGUAGETABLES& t)
{
    t.MainText = MainWindowTexts(main);
    if (ComSetupForm)
        t.ComSetupText = windowtexts::Gather(ComSetupForm->LanguageControls());
    if (QSsourceForm)
        t.QSourceText = QSsourceForm->LanguageTexts();
    if (QuickSetupForm)
        t.QuickSetupText = QuickSetupForm->LanguageTexts();
    if (ParameterForm)
        t.ParameterText = ParameterForm->LanguageTexts();
    if (ScopeForm) {
        // The labels past the scope's controls (the monitor item names) stay the settings
        // object's; labels 14-18 come from the status grid, which a drive's series fills: with
        // no drive identified they stay the stored texts.
        const int series = main.AddressInfo.DriveSeries;
        OverlayShownTexts(t.TrendText, ScopeForm->LanguageTexts(), 15,
                          SeriesHasItemSection(series) ? 18 : 13);
    }
    if (MonitorForm)
        OverlayShownTexts(t.MonitorText, MonitorForm->LanguageTexts(), 6, 0);
    if (AutoTuningForm)
        t.AutoTuningText = AutoTuningForm->LanguageTexts();
    if (PIDForm)
        t.PIDText = PIDForm->LanguageTexts();
}

} // namespace

void TMainForm::LangTransparentButtonClick(QObject*)
{
    if (!LogoForm)
        return;
    LANGUAGETABLES tables = *LogoForm;
    GatherWindowTexts(*this, tables);
    // The current series' items as the scope names them go into the file, and into the settings
    // object only once the file holds them.
    const int series = AddressInfo.DriveSeries;
    const bool refresh = ScopeForm && SeriesHasItemSection(series);
    if (refresh) {
        const std::array<QString, kExportSeriesItems> items = ScopeForm->SeriesItemsShown();
        for (int k = 0; k < kExportSeriesItems; ++k)
            tables.SeriesMonitorItems[series * kExportSeriesItems + k] = items[size_t(k)];
    }
    if (!LangSaveDialog.Execute())
        return;
    if (!linewriter::WriteLines(LangSaveDialog.FileName, langfile::FormatLanguageLines(tables),
                                this))
        return;
    if (refresh)
        for (int k = 0; k < kExportSeriesItems; ++k)
            LogoForm->SeriesMonitorItems[series * kExportSeriesItems + k] =
                tables.SeriesMonitorItems[series * kExportSeriesItems + k];
}
