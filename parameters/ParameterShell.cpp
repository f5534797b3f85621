// What the main window and its link ask of the parameter window: the link's state on its status
// line, the drive's identity, and its timers stopped when the link gives up or the program closes.
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Writecheck.h"

#include "app/WindowTexts.h"
#include "app/design/MenuItem.h"
#include "app/design/StatusBar.h"
#include "app/texts/LanguageFile.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"

#include <QTimer>

// Puts the link's and the drive's state on the parameter window's labels, ends a running read from
// outside, and hands the window's controls to the language functions. The Show methods only write
// what they are given and keep no copy. StopReads and LinkRestarted both end a read through
// EndRead(false), so the grid is cut to the rows written and DriveTableLoaded stays 0.
// LanguageTexts and ApplyLanguage work on the one list from LanguageControls.
void TParameterForm::ShowLinkState(bool onLine)
{
    StatusLine->SetPanelText(1, onLine ? QStringLiteral("On - Line") : QStringLiteral("Off - Line"));
}

void TParameterForm::ShowModel(const QString& caption)
{
    ModelUiLabel->SetCaption(caption);
}

void TParameterForm::ShowVersion(const QString& version)
{
    VersionUiLabel->SetCaption(version);
}

void TParameterForm::ShowRating(const QString& current, const QString& voltage,
                                const QString& power)
{
    RatedCurrentUiLabel->SetCaption(current);
    RatedVoltageUiLabel->SetCaption(voltage);
    HPUiLabel->SetCaption(power);
}

void TParameterForm::AllowReservedParameters(bool allowed)
{
    ShowReservedParameters->setEnabled(allowed);
}

// Index 3 sets the rated voltage on both the drive and the file side, index 4 the rated current,
// the reverse of ShowRating's order; -1 or 5 changes nothing.
void TParameterForm::ShowDriveCaption(int index, const QString& text)
{
    TUiLabel* const drive[] = {Drive_DriveUiLabel, Drive_VersionUiLabel, Drive_HPUiLabel,
                               Drive_RatedVoltageUiLabel, Drive_RatedCurrentUiLabel};
    TUiLabel* const file[] = {File_DriveUiLabel, File_VersionUiLabel, File_HPUiLabel,
                              File_RatedVoltageUiLabel, File_RatedCurrentUiLabel};
    if (index < 0 || index >= 5)
        return;
    drive[index]->SetCaption(text);
    file[index]->SetCaption(text);
}

void TParameterForm::StopReads()
{
    RxTimer->stop();
    if (reading_)
        EndRead(false);
}

void TParameterForm::LinkRestarted()
{
    RxTimer->stop();
    if (WriteCheckForm)
        WriteCheckForm->LinkRestarted();
    // EndRead clears reading_ before it closes the progress window, so the read click waiting in
    // ShowModal does not end the read a second time.
    if (reading_)
        EndRead(false);
    // EndRead has already closed the window for a running read; this covers one still up with no
    // read.
    if (ProgressForm && ProgressForm->isVisible())
        ProgressForm->close();
}

// RxTimer and a running read are left alone here; StopReads ends those.
void TParameterForm::StopTimers()
{
    if (SystemTimer)
        SystemTimer->stop();
}

// A control added here is both gathered and applied.
windowtexts::WindowTexts TParameterForm::LanguageControls()
{
    return {this,
            {SaveTransparentButton, ExitTransparentButton, ReadFileTransparentButton,
             ReadDriveTransparentButton, WriteCheckTransparentButton, WriteAllTransparentButton,
             CompareTransparentButton, PrintTransparentButton},
            {FolderTabSheet, ParaTabSheet, DriveTabSheet, FileTabSheet, CompareTabSheet}};
}

FORMTEXTS TParameterForm::LanguageTexts()
{
    return windowtexts::Gather(LanguageControls());
}

void TParameterForm::ApplyLanguage(const FORMTEXTS& t, const QStringList& driveCaptions)
{
    windowtexts::Apply(t, LanguageControls());
    // Both label lists keep the index order of ShowDriveCaption.
    windowtexts::CopyCaptions(driveCaptions,
                              {Drive_DriveUiLabel, Drive_VersionUiLabel, Drive_HPUiLabel,
                               Drive_RatedVoltageUiLabel, Drive_RatedCurrentUiLabel});
    windowtexts::CopyCaptions(driveCaptions,
                              {File_DriveUiLabel, File_VersionUiLabel, File_HPUiLabel,
                               File_RatedVoltageUiLabel, File_RatedCurrentUiLabel});
}
