// The language switch at run time: the settings object's nine text groups go into the controls
// of every window that exists, whatever LangLoaded says.
#include "app/MainForm.h"

#include "app/Com_setup.h"
#include "app/design/ControlCaption.h"
#include "app/texts/Logo.h"

#include "advanced/Advance.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

using controltext::SetCaption;

namespace {

// Where a window puts its group: the caption on the window, button and hint i on buttons[i],
// label i on labels[i]. Entries beyond the lists are not the window's.
struct WindowTexts {
    QWidget* window;
    std::vector<QWidget*> buttons;
    std::vector<QWidget*> labels;
};

void Apply(const FORMTEXTS& t, const WindowTexts& w)
{
    w.window->setWindowTitle(t.Caption);
    for (size_t i = 0; i < w.buttons.size(); ++i)
        SetCaption(w.buttons[i], t.Button[i]);
    for (size_t i = 0; i < w.buttons.size(); ++i)
        if (w.buttons[i])
            w.buttons[i]->setToolTip(t.Hint[i]);
    for (size_t i = 0; i < w.labels.size(); ++i)
        SetCaption(w.labels[i], t.Label[i]);
}

// The five drive caption labels of the main window (drive, version, power, rated voltage, rated
// current), which the tool windows show with the same texts.
std::vector<QWidget*> DriveCaptions(const TMainForm& main)
{
    return {main.DispDriveUiLabel, main.DispVersionUiLabel, main.DispHPUiLabel,
            main.DispRatedVoltageUiLabel, main.DispRatedCurrentUiLabel};
}

void CopyCaptions(const std::vector<QWidget*>& from, const std::vector<QWidget*>& to)
{
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        SetCaption(to[i], controltext::Caption(from[i]));
}

void ApplyComSetup(const FORMTEXTS& t, TComSetupForm& f)
{
    Apply(t, {&f,
              {f.TestButton, f.OKBitBtn},
              {f.Des1Label, f.Des2Label, f.Des3Label, f.SuccessGaLED, f.FailGaLED,
               f.ManualRadioButton, f.AutoDetectRadioButton, f.GroupBox1, f.GroupBox2}});
}

void ApplyMonitor(const FORMTEXTS& t, const TMainForm& main, TMonitorForm& f)
{
    Apply(t, {&f,
              {f.StartUiPowerButton, f.KeypadTransparentButton, f.ExitTransparentButton,
               f.OptionTransparentButton, f.ClearTransparentButton, f.CussorTransparentButton},
              {}});
    CopyCaptions(DriveCaptions(main),
                 {f.DispDriveUiLabel, f.DispVersionUiLabel, f.DispHPUiLabel,
                  f.DispRatedVoltageUiLabel, f.DispRatedCurrentUiLabel});
}

void ApplyScope(const FORMTEXTS& t, const TMainForm& main, TScopeForm& f)
{
    Apply(t, {&f,
              {f.StartUiPowerButton, f.SaveScopeDataTransparentButton,
               f.LoadScopeDataTransparentButton, f.SavePICTransparentButton,
               f.PrintTransparentButton, f.KeypadTransparentButton, f.ExitTransparentButton,
               f.ClearTransparentButton, f.OptionTransparentButton, f.CursorTransparentButton,
               f.UpTransparentButton, f.ZoomInTransparentButton, f.ResetTransparentButton,
               f.ZoomOutTransparentButton, f.DownTransparentButton},
              {f.ChStaGroupBox, f.ChValueUiLabel, f.LogicStaUiLabel, f.RecordUiLabel,
               f.ChSelGroupBox, f.FaultGroupBox, f.ErrCodeGaLED, f.StatusGroupBox, f.RUNGaLED,
               f.STOPGaLED, f.JOGGaLED, f.FWDGaLED, f.REVGaLED}});
    // These three group boxes keep a blank on each side of their title.
    const std::pair<QGroupBox*, int> padded[] = {
        {f.ChSelGroupBox, 4}, {f.FaultGroupBox, 5}, {f.StatusGroupBox, 7}};
    for (const auto& [box, label] : padded)
        SetCaption(box, QStringLiteral(" ") + t.Label[label] + QStringLiteral(" "));
    CopyCaptions(DriveCaptions(main),
                 {f.DispDriveUiLabel, f.DispVersionUiLabel, f.DispHPUiLabel,
                  f.DispRatedVoltageUiLabel, f.DispRatedCurrentUiLabel});
}

void ApplyParameter(const FORMTEXTS& t, const TMainForm& main, TParameterForm& f)
{
    Apply(t, {&f,
              {f.SaveTransparentButton, f.ExitTransparentButton, f.ReadFileTransparentButton,
               f.ReadDriveTransparentButton, f.WriteCheckTransparentButton,
               f.WriteAllTransparentButton, f.CompareTransparentButton,
               f.PrintTransparentButton},
              {f.FolderTabSheet, f.ParaTabSheet, f.DriveTabSheet, f.FileTabSheet,
               f.CompareTabSheet}});
    CopyCaptions(DriveCaptions(main),
                 {f.Drive_DriveUiLabel, f.Drive_VersionUiLabel, f.Drive_HPUiLabel,
                  f.Drive_RatedVoltageUiLabel, f.Drive_RatedCurrentUiLabel});
    CopyCaptions(DriveCaptions(main),
                 {f.File_DriveUiLabel, f.File_VersionUiLabel, f.File_HPUiLabel,
                  f.File_RatedVoltageUiLabel, f.File_RatedCurrentUiLabel});
}

void ApplyAutoTuning(const FORMTEXTS& t, TAutoTuningForm& f)
{
    Apply(t, {&f,
              {f.TuneTransparentButton, f.MotorSelTransparentButton, f.ReadTransparentButton,
               f.WriteTransparentButton, f.ExitTransparentButton},
              {f.GaLED1, f.GaLED2, f.GaLED3, f.Label4, f.GaLED5}});
    // Labels 5..16 are the step descriptions, page by page in this order.
    const std::pair<int, int> descriptions[] = {{0, 0}, {0, 1}, {2, 0}, {2, 1}, {2, 2}, {1, 0},
                                                {1, 1}, {1, 2}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};
    int label = 5;
    for (const auto& [page, line] : descriptions)
        f.TuneDescTexts[page][line] = t.Label[label++];
}

void ApplyPID(const FORMTEXTS& t, TPIDForm& f)
{
    Apply(t, {&f,
              {f.RUNTransparentButton, f.STOPTransparentButton, f.ReadTransparentButton,
               f.WriteTransparentButton, f.ExitTransparentButton},
              {f.TroubleGaLED, f.Case1GaLED, f.Case2GaLED, f.Case3GaLED, f.Case4GaLED,
               f.PIDGaLED, f.RUNGaLED, f.STOPGaLED, f.JOGGaLED, f.FWDGaLED, f.REVGaLED}});
    QPlainTextEdit* const memos[] = {f.Case1Memo, f.Case2Memo, f.Case3Memo, f.Case4Memo};
    for (int i = 0; i < 4; ++i)
        if (memos[i])
            memos[i]->setPlainText(t.Label[11 + i]);
}

void ApplyQSource(const FORMTEXTS& t, TQSsourceForm& f)
{
    Apply(t, {&f, {f.OKTransparentButton}, {f.FileGaLED, f.DriveGaLED}});
}

void ApplyQuickSetup(const FORMTEXTS& t, TQuickSetupForm& f)
{
    Apply(t, {&f,
              {f.BackStepBitBtn, f.NextStepBitBtn, f.OKBitBtn},
              {f.Step1UiLabel, f.Step2UiLabel, f.Step3UiLabel, f.Step4UiLabel, f.S1Label1,
               f.S1Label2, f.S1Label3, f.S1Label4, f.S1Label5, f.S1Label6, f.S2Label1,
               f.S3Label1, f.S3Label2, f.S3Label3, f.S3Label4}});
}

} // namespace

void TMainForm::ChangeLanguage()
{
    if (!LogoForm)
        return;
    const TLogoForm& texts = *LogoForm;
    ApplyTexts();
    if (ComSetupForm)
        ApplyComSetup(texts.ComSetupText, *ComSetupForm);
    if (MonitorForm)
        ApplyMonitor(texts.MonitorText, *this, *MonitorForm);
    if (ScopeForm)
        ApplyScope(texts.TrendText, *this, *ScopeForm);
    if (AdvanceForm)
        AdvanceForm->SelDriveComboBoxChange(this); // its status table names the monitor items
    if (ParameterForm)
        ApplyParameter(texts.ParameterText, *this, *ParameterForm);
    if (AutoTuningForm)
        ApplyAutoTuning(texts.AutoTuningText, *AutoTuningForm);
    if (PIDForm)
        ApplyPID(texts.PIDText, *PIDForm);
    if (QSsourceForm)
        ApplyQSource(texts.QSourceText, *QSsourceForm);
    if (QuickSetupForm)
        ApplyQuickSetup(texts.QuickSetupText, *QuickSetupForm);
}
