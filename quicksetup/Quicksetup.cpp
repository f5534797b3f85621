/*
 * Wires up the wizard and holds its entry and exit points: the constructor connects controls and
 * timers, StartDriveRead begins a read pass, LinkRestarted ends whichever pass is running, and
 * closeEvent returns to the first page. The read and write passes share SlotIndex, which stands
 * one past the slot in flight while a write waits. The language methods hand one control list to
 * the shared text helpers.
 */
#include "quicksetup/Quicksetup.h"

#include "app/MainForm.h"
#include "app/WindowTexts.h"
#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"
#include "components/ui/Uilabel.h"
#include "project/Initial.h"

#include <QLabel>

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

TQuickSetupForm* QuickSetupForm = nullptr;

TQuickSetupForm::TQuickSetupForm(QWidget* parent)
    : QDialog(parent)
{
    // Has to come first: it creates the controls and timers that the rest of the constructor
    // dereferences.
    BuildDesign();
    FillCaptionTables();
    // Done before currentChanged is connected, so this selection does not run PageControl1Change.
    PageControl1->setCurrentWidget(S1TabSheet);
    connect(RDTimer, &QTimer::timeout, this, [this] { RDTimerTimer(); });
    connect(WRTimer, &QTimer::timeout, this, [this] { WRTimerTimer(); });
    connect(BackStepBitBtn, &QPushButton::clicked, this, [this] { BackStepBitBtnClick(); });
    connect(NextStepBitBtn, &QPushButton::clicked, this, [this] { NextStepBitBtnClick(); });
    connect(OKBitBtn, &QPushButton::clicked, this, [this] { OkBitBtnClick(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // Slots count from 1 and element 0 stays unused. A slot has either a list or an edit, so one
    // branch at most applies.
    for (int slot = 1; slot <= 40; ++slot) {
        if (QComboBox* combo = SlotCombos[slot]) {
            // Only the user's pick stores a value; lists filled or selected from code do not.
            connect(combo, &QComboBox::activated, this,
                    [this, slot](int index) { ComboActivated(slot, index); });
        } else if (QLineEdit* edit = SlotEdits[slot]) {
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::editingFinished, this, [this, slot] {
                LabeledEditExit(slot);
            });
        }
    }
    InstallCaptionEditing();
    // The built-in English stays unless a language file has been read.
    if (LogoForm && LogoForm->LangLoaded)
        ApplyLanguage(LogoForm->QuickSetupText);
}

void TQuickSetupForm::StartDriveRead()
{
    SlotIndex = 1;
    ReadPassDone = false;
    RDTimer->start();
}

void TQuickSetupForm::LinkRestarted()
{
    // The write timer is tested before it is stopped below, because its running is the sign of an
    // unfinished write pass.
    RDTimer->stop();
    if (WRTimer->isActive() && MainForm) {
        // The write in flight has not been confirmed (its flag is still down, or it was given
        // up); the rest were never sent.
        const PARAMETERINFO& info = MainForm->ParameterInfo;
        // With SlotIndex at 8 and no confirmation, slot 7 is named here and the loop goes on from
        // 8. At 1 there is no earlier slot to name.
        if (SlotIndex > 1 && (info.WriteDone == 0 || info.RequestError != 0))
            WriteRefused << SlotLabels[SlotIndex - 1]->text();
        for (int slot = SlotIndex; slot <= 40; ++slot)
            if (SlotWritten(slot))
                WriteRefused << SlotLabels[slot]->text();
        WriteCutOff = true;
    }
    WRTimer->stop();
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
}

void TQuickSetupForm::closeEvent(QCloseEvent* event)
{
    // Leaving a later page runs PageControl1Change through the connected signal. The buttons are
    // shown after that, so these calls have the last word on them.
    PageControl1->setCurrentIndex(0);
    BackStepBitBtn->setVisible(true);
    NextStepBitBtn->setVisible(true);
    QDialog::closeEvent(event);
}

// The labels stand in the order of the language group, with the same indexes BuildDesign uses:
// titles 0 to 3, Step 1 hints 4 to 9, the Step 2 hint 10, Step 3 hints 11 to 14. Moving one here
// without the other would put the two lists out of step.
windowtexts::WindowTexts TQuickSetupForm::LanguageControls()
{
    return {this,
            {BackStepBitBtn, NextStepBitBtn, OKBitBtn},
            {Step1UiLabel, Step2UiLabel, Step3UiLabel, Step4UiLabel, S1Label1, S1Label2, S1Label3,
             S1Label4, S1Label5, S1Label6, S2Label1, S3Label1, S3Label2, S3Label3, S3Label4}};
}

FORMTEXTS TQuickSetupForm::LanguageTexts()
{
    return windowtexts::Gather(LanguageControls());
}

void TQuickSetupForm::ApplyLanguage(const FORMTEXTS& t)
{
    windowtexts::Apply(t, LanguageControls());
}
