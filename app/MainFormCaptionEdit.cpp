// Caption editing in place on the main window: while language editing is on, a right-button
// release on a drive label opens the edit dialog at once, on a toolbar button only every second
// counted release does (one count shared with every window).
#include "app/MainForm.h"

#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "parameters/Parameter.h"
#include "project/LangEdit.h"

using platform::TMouseButton;
using platform::TShiftState;

// Must run after the labels and buttons are built, because the table copies their pointers as they
// stand at this moment. A further editable caption needs both a handler and a row here.
void TMainForm::ConnectCaptionEditing()
{
    using Handler = void (TMainForm::*)(QObject*, TMouseButton, TShiftState, int, int);
    struct Control { QWidget* control; Handler handler; };
    // Each row must pair a control with the handler that edits that same control; a mismatch would
    // change another control's caption. The Open, Save and language buttons have no row.
    const Control controls[] = {
        {DispDriveUiLabel, &TMainForm::DispDriveUiLabelMouseUp},
        {DispVersionUiLabel, &TMainForm::DispVersionUiLabelMouseUp},
        {DispHPUiLabel, &TMainForm::DispHPUiLabelMouseUp},
        {DispRatedVoltageUiLabel, &TMainForm::DispRatedVoltageUiLabelMouseUp},
        {DispRatedCurrentUiLabel, &TMainForm::DispRatedCurrentUiLabelMouseUp},
        {ComSetupTransparentButton, &TMainForm::ComSetupTransparentButtonMouseUp},
        {ExitTransparentButton, &TMainForm::ExitTransparentButtonMouseUp},
        {QuickSetupTransparentButton, &TMainForm::QuickSetupTransparentButtonMouseUp},
        {ParameterTransparentButton, &TMainForm::ParameterTransparentButtonMouseUp},
        {AdvanceTransparentButton, &TMainForm::AdvanceTransparentButtonMouseUp},
        {KeypadTransparentButton, &TMainForm::KeypadTransparentButtonMouseUp},
        {TrendTransparentButton, &TMainForm::TrendTransparentButtonMouseUp},
        {MonitorTransparentButton, &TMainForm::MonitorTransparentButtonMouseUp},
    };
    // The buttons raise their own mouse-up event twice per release; counting real releases keeps
    // the dialog at the second one.
    for (const Control& c : controls)
        langedit::WatchReleases(c.control, [this, handler = c.handler](QObject* sender,
                                    TMouseButton button, TShiftState shift, int x, int y) {
            (this->*handler)(sender, button, shift, x, y);
        });
}

// Takes the new text from CaptionEdit and gives it to the label and, if it exists, the parameter
// window. The index matters only to that window: for the rated current label, a result of "Amps"
// sets the label and then calls ShowDriveCaption(4, "Amps").
void TMainForm::EditDriveLabel(TUiLabel* label, int index, TMouseButton Button)
{
    // No value means that nothing is to change. An empty string is still a value and would be
    // shown as an empty caption.
    const std::optional<QString> text = langedit::CaptionEdit(label, Button == platform::mbRight);
    if (!text)
        return;
    label->SetCaption(*text);
    // The parameter window shows the same captions over its drive and file tables.
    if (ParameterForm)
        ParameterForm->ShowDriveCaption(index, *text);
}

// Works like EditDriveLabel but changes the toolbar button alone: the menu item with the same
// effect is a separate object and keeps its text here.
void TMainForm::EditButtonCaption(TTransparentButton* button, TMouseButton Button)
{
    const std::optional<QString> text = langedit::CaptionEdit(button, Button == platform::mbRight);
    if (text)
        button->SetCaption(*text);
}

void TMainForm::DispDriveUiLabelMouseUp(QObject*, TMouseButton Button, TShiftState, int, int)
{
    // The index is the caption's place in the parameter window's drive captions.
    EditDriveLabel(DispDriveUiLabel, 0, Button);
}

// The indexes 0 to 4 follow the order drive, version, power, rated voltage, rated current, the
// same order that DriveCaptions is declared to use.
void TMainForm::DispVersionUiLabelMouseUp(QObject*, TMouseButton Button, TShiftState, int, int)
{
    EditDriveLabel(DispVersionUiLabel, 1, Button);
}

void TMainForm::DispHPUiLabelMouseUp(QObject*, TMouseButton Button, TShiftState, int, int)
{
    EditDriveLabel(DispHPUiLabel, 2, Button);
}

// Voltage comes before current. Swapping 3 and 4 would leave this window right but exchange the
// two captions in the parameter window.
void TMainForm::DispRatedVoltageUiLabelMouseUp(QObject*, TMouseButton Button, TShiftState, int,
                                               int)
{
    EditDriveLabel(DispRatedVoltageUiLabel, 3, Button);
}

void TMainForm::DispRatedCurrentUiLabelMouseUp(QObject*, TMouseButton Button, TShiftState, int,
                                               int)
{
    EditDriveLabel(DispRatedCurrentUiLabel, 4, Button);
}

// Like the other handlers, this one ignores the sender and names its control directly, so only the
// mouse button affects the outcome. The shift state and position are unused.
void TMainForm::ComSetupTransparentButtonMouseUp(QObject*, TMouseButton Button, TShiftState, int,
                                                 int)
{
    EditButtonCaption(ComSetupTransparentButton, Button);
}

void TMainForm::ExitTransparentButtonMouseUp(QObject*, TMouseButton Button, TShiftState, int, int)
{
    EditButtonCaption(ExitTransparentButton, Button);
}

void TMainForm::QuickSetupTransparentButtonMouseUp(QObject*, TMouseButton Button, TShiftState,
                                                   int, int)
{
    EditButtonCaption(QuickSetupTransparentButton, Button);
}

void TMainForm::ParameterTransparentButtonMouseUp(QObject*, TMouseButton Button, TShiftState, int,
                                                  int)
{
    EditButtonCaption(ParameterTransparentButton, Button);
}

void TMainForm::AdvanceTransparentButtonMouseUp(QObject*, TMouseButton Button, TShiftState, int,
                                                int)
{
    EditButtonCaption(AdvanceTransparentButton, Button);
}

void TMainForm::KeypadTransparentButtonMouseUp(QObject*, TMouseButton Button, TShiftState, int,
                                               int)
{
    EditButtonCaption(KeypadTransparentButton, Button);
}

void TMainForm::TrendTransparentButtonMouseUp(QObject*, TMouseButton Button, TShiftState, int,
                                              int)
{
    EditButtonCaption(TrendTransparentButton, Button);
}

// The button is passed on even when it is not the right one; EditButtonCaption turns it into the
// yes-or-no that CaptionEdit receives, so no handler needs a test of its own.
void TMainForm::MonitorTransparentButtonMouseUp(QObject*, TMouseButton Button, TShiftState, int,
                                                int)
{
    EditButtonCaption(MonitorTransparentButton, Button);
}
