/*
 * Makes and frees the program's windows from one table, kForms, whose order is the creation order.
 * CreateForms walks the table, sets the global pointer of each wanted window and records the
 * window in the list behind Created(). DestroyForms empties that list from the back, so it frees
 * exactly what was made, and a further CreateForms starts from an empty list only after it.
 * Between the two calls the main window is registered with the design and dialog services.
 */
#include "app/Forms.h"

#include "advanced/Advance.h"
#include "advanced/Inputtimeout.h"
#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "app/design/DialogKeys.h"
#include "app/design/DialogPlacement.h"
#include "app/design/LeastScreen.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Errhistory.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Motorsel.h"
#include "diagnostics/Multistep.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Print.h"
#include "diagnostics/Scope.h"
#include "diagnostics/Scope_tool.h"
#include "parameters/Input.h"
#include "parameters/Inputvalue.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selfileformat.h"
#include "parameters/Selgroupload.h"
#include "parameters/Selparaprint.h"
#include "parameters/Selparasource.h"
#include "parameters/Selreadkind.h"
#include "parameters/Writecheck.h"
#include "parameters/Writecheckerrrecord.h"
#include "platform/DialogService.h"
#include "project/About.h"
#include "project/Cemessage.h"
#include "project/Connect.h"
#include "project/Edit.h"
#include "project/Initial.h"
#include "project/Message.h"
#include "project/Password.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include <QWidget>

#include <algorithm>
#include <utility>

// CreateForms does not look at this flag: the main window is created even when it is false.
bool ShowMainForm = true;

namespace forms {
namespace {

// Plain function pointers let windows of different types share one table.
struct FormEntry {
    QWidget* (*create)();
    void (*clear)();
    const void* global; // the window's global pointer, by which a caller names the window
};

// Global refers to the pointer variable itself, so each row gets a function that writes its own
// global. The assignment follows the constructor: while T is being built its global does not point
// to it yet, but those of the windows made before it are set.
template <class T, T*& Global>
QWidget* Create()
{
    Global = new T();
    return Global;
}

// Only nulls the pointer, so that a test of the global finds the window gone; DestroyForms does
// the delete.
template <class T, T*& Global>
void Clear()
{
    Global = nullptr;
}

// &G is the address of the variable, not the window's, so a row can be matched before its window
// exists.
#define FORM(T, G) FormEntry{&Create<T, G>, &Clear<T, G>, &G}

// The creation order: the main window first, the write-check error record last.
const FormEntry kForms[] = {
    FORM(TMainForm, MainForm),
    FORM(TComSetupForm, ComSetupForm),
    FORM(TScopeForm, ScopeForm),
    FORM(TMonitorForm, MonitorForm),
    FORM(TParameterForm, ParameterForm),
    FORM(TMeterTypeForm, MeterTypeForm),
    FORM(TToolForm, ToolForm),
    FORM(TProgressForm, ProgressForm),
    FORM(TWriteCheckForm, WriteCheckForm),
    FORM(TInputValueForm, InputValueForm),
    FORM(TSelParaSourceForm, SelParaSourceForm),
    FORM(TSelCompKindForm, SelCompKindForm),
    FORM(TSelReadKindForm, SelReadKindForm),
    FORM(TSelFileFormatForm, SelFileFormatForm),
    FORM(TKeypadForm, KeypadForm),
    FORM(TMessageForm, MessageForm),
    FORM(TPrintForm, PrintForm),
    FORM(TConnectForm, ConnectForm),
    FORM(TCEmessageForm, CEmessageForm),
    FORM(TInitialForm, InitialForm),
    FORM(TAboutForm, AboutForm),
    FORM(TQuickSetupForm, QuickSetupForm),
    FORM(TQSsourceForm, QSsourceForm),
    FORM(TAdvanceForm, AdvanceForm),
    FORM(TInputTimeOutForm, InputTimeOutForm),
    FORM(TMultiStepForm, MultiStepForm),
    FORM(TAutoTuningForm, AutoTuningForm),
    FORM(TPIDForm, PIDForm),
    FORM(TEditForm, EditForm),
    FORM(TPasswordForm, PasswordForm),
    FORM(TErrHistoryForm, ErrHistoryForm),
    FORM(TMotorSelForm, MotorSelForm),
    FORM(TInputForm, InputForm),
    FORM(TSelParaPrintForm, SelParaPrintForm),
    FORM(TSelGroupLoadForm, SelGroupLoadForm),
    FORM(TWriteCheckErrRecordForm, WriteCheckErrRecordForm),
};

#undef FORM

// The windows created, each with its entry, in creation order.
QList<std::pair<QWidget*, const FormEntry*>>& Created()
{
    static QList<std::pair<QWidget*, const FormEntry*>> created;
    return created;
}

} // namespace

void CreateForms(std::initializer_list<const void*> only)
{
    for (const FormEntry& form : kForms) {
        // An empty list means every row. With {&ScopeForm}, MainForm passes by the second test and
        // ScopeForm by the third, and the other 34 rows are skipped.
        const bool wanted = only.size() == 0 || form.global == &MainForm
                         || std::find(only.begin(), only.end(), form.global) != only.end();
        if (!wanted)
            continue;
        QWidget* window = form.create();
        // Whatever a window's design, its least size fits the least screen (its controls
        // scroll where they need more), so that no window is too large for a laptop.
        design::KeepWithinLeastScreen(window);
        Created().append({window, &form});
    }
    // MainForm is set by now whatever the caller asked for, as its row is never skipped.
    design::RegisterMainWindow(MainForm);
    // The windows are made without a parent: what a modal show or a message has no other owner
    // for belongs to the main window.
    platform::DialogService::SetMainWindow(MainForm);
    design::KeepDialogKeys(true);
}

void DestroyForms()
{
    // Both registrations are withdrawn before any delete, so neither keeps a pointer to a freed
    // window.
    design::RegisterMainWindow(nullptr);
    platform::DialogService::SetMainWindow(nullptr);
    design::KeepDialogKeys(false);
    auto& created = Created();
    while (!created.isEmpty()) {
        // The global is cleared after the delete: a destructor still finds its own window and the
        // earlier ones through their globals, while those of later windows are already null.
        delete created.back().first;
        created.back().second->clear();
        created.removeLast();
    }
}

QList<QWidget*> CreatedForms()
{
    // The caller gets a copy of the pointers, not ownership; they dangle once DestroyForms has
    // run.
    QList<QWidget*> windows;
    for (const auto& [window, entry] : Created())
        windows << window;
    return windows;
}

} // namespace forms
