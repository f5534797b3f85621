// The language switch at run time: the settings object's nine text groups go into the controls
// of every window that exists, whatever LangLoaded says.
#include "app/MainForm.h"

#include "app/Com_setup.h"
#include "app/design/ControlCaption.h"
#include "app/design/DialogPlacement.h"
#include "app/texts/Logo.h"

#include "advanced/Advance.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include "app/WindowTexts.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Uilabel.h"

#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

QStringList TMainForm::DriveCaptions() const
{
    QStringList captions;
    for (const QWidget* label : {DispDriveUiLabel, DispVersionUiLabel, DispHPUiLabel,
                                 DispRatedVoltageUiLabel, DispRatedCurrentUiLabel})
        captions << controltext::Caption(label);
    return captions;
}

void TMainForm::ChangeLanguage()
{
    if (!LogoForm)
        return;
    const TLogoForm& texts = *LogoForm;
    // Long captions may have grown the window beyond its design size; shorter ones give that
    // back. A size the user chose beyond both stays.
    const QSize before = size();
    const QSize leastBefore = minimumSizeHint().expandedTo(DesignSize());
    ApplyTexts();
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && layout()) {
        // The new texts' least sizes would reach the window through a chain of posted layout
        // requests, one nesting level at a time: every layout is renewed here at once.
        for (QWidget* child : findChildren<QWidget*>())
            child->updateGeometry();
        for (QLayout* inner : findChildren<QLayout*>())
            inner->invalidate();
        layout()->invalidate();
        layout()->activate();
        const QSize least = minimumSizeHint().expandedTo(DesignSize());
        design::FitToScreen(
            this, QSize(before.width() <= leastBefore.width() ? least.width() : before.width(),
                        before.height() <= leastBefore.height() ? least.height() : before.height()));
    }
    if (ComSetupForm)
        windowtexts::Apply(texts.ComSetupText, ComSetupForm->LanguageControls());
    const QStringList captions = DriveCaptions();
    if (MonitorForm)
        MonitorForm->ApplyLanguage(texts.MonitorText, captions);
    if (ScopeForm)
        ScopeForm->ApplyLanguage(texts.TrendText, captions);
    // The lists of the drive's values were filled in the words of the language at the drive's
    // identification: they are renamed, each keeping what it shows.
    RenameSeriesValues();
    if (AdvanceForm)
        AdvanceForm->SelDriveComboBoxChange(this); // its status table names the monitor items
    if (ParameterForm)
        ParameterForm->ApplyLanguage(texts.ParameterText, captions);
    if (AutoTuningForm)
        AutoTuningForm->ApplyLanguage(texts.AutoTuningText);
    if (PIDForm)
        PIDForm->ApplyLanguage(texts.PIDText);
    if (QSsourceForm)
        QSsourceForm->ApplyLanguage(texts.QSourceText);
    if (QuickSetupForm)
        QuickSetupForm->ApplyLanguage(texts.QuickSetupText);
}
