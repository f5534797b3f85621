/*
 * Creates all the program's windows in one go and checks their names and order, that none is
 * visible yet, and that destroying them empties the list and resets the form globals it looks at.
 * The settings object has to exist before the windows are created and outlive them.
 */
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "parameters/Parameter.h"
#include "project/Message.h"
#include "parameters/Writecheckerrrecord.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(Forms, TheWindowsAreCreatedInTheirOrderAndFreedWithTheirGlobals)
{
    TLogoForm logo;
    LogoForm = &logo;
    forms::CreateForms();
    // The comparison is by object name and position, so a window that is added, renamed or moved
    // in the creation order needs the same change here.
    const QStringList expected = {
        "MainForm", "ComSetupForm", "ScopeForm", "MonitorForm", "ParameterForm", "MeterTypeForm",
        "ToolForm", "ProgressForm", "WriteCheckForm", "InputValueForm", "SelParaSourceForm",
        "SelCompKindForm", "SelReadKindForm", "SelFileFormatForm", "KeypadForm", "MessageForm",
        "PrintForm", "ConnectForm", "CEmessageForm", "InitialForm", "AboutForm", "QuickSetupForm",
        "QSsourceForm", "AdvanceForm", "InputTimeOutForm", "MultiStepForm", "AutoTuningForm",
        "PIDForm", "EditForm", "PasswordForm", "ErrHistoryForm", "MotorSelForm", "InputForm",
        "SelParaPrintForm", "SelGroupLoadForm", "WriteCheckErrRecordForm"};
    QStringList names;
    for (QWidget* form : forms::CreatedForms())
        names << form->objectName();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(forms::CreatedForms().front(), MainForm);
    EXPECT_EQ(forms::CreatedForms().back(), WriteCheckErrRecordForm);
    EXPECT_NE(ParameterForm, nullptr);
    EXPECT_NE(MessageForm, nullptr);
    // None is shown by its creation.
    for (QWidget* form : forms::CreatedForms())
        EXPECT_FALSE(form->isVisible()) << form->objectName().toStdString();

    forms::DestroyForms();
    EXPECT_TRUE(forms::CreatedForms().isEmpty());
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(WriteCheckErrRecordForm, nullptr);
    // The settings object lives on this function's stack, so the global must not keep pointing to
    // it after the test.
    LogoForm = nullptr;
}
