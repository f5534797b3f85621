// Caption editing in place on the wizard: while language editing is on, one right-button release
// on a page title, a hint, a terminal title or one of the three buttons opens the edit dialog, and
// a confirmed text becomes that control's caption. This window counts no releases: one is enough.
#include "quicksetup/Quicksetup.h"

#include "app/design/ControlCaption.h"
#include "components/ui/Uilabel.h"
#include "project/LangEdit.h"

#include <QLabel>
#include <QPushButton>

void TQuickSetupForm::InstallCaptionEditing()
{
    QWidget* const controls[] = {
        Step1UiLabel, S1Label1, S1Label2, S1Label3, S1Label4, S1Label5, S1Label6,
        Step2UiLabel, S2Label1, Step3UiLabel, S3Label1, S3Label2, S3Label3, S3Label4,
        Step4UiLabel, UiLabel9, UiLabel8, BackStepBitBtn, NextStepBitBtn, OKBitBtn,
    };
    for (QWidget* control : controls)
        langedit::Install(control, [control](const QString& text) {
            controltext::SetCaption(control, text);
        });
}
