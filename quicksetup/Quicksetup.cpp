#include "quicksetup/Quicksetup.h"

#include "app/WindowTexts.h"
#include "app/design/FormDesign.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/ui/Uilabel.h"
#include "project/Initial.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

TQuickSetupForm* QuickSetupForm = nullptr;

TQuickSetupForm::TQuickSetupForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QuickSetupForm"));
    setWindowTitle(QStringLiteral("Quick Setup"));
    resize(869, 567);
    PageControl1 = design::Place<QTabWidget>(this, "PageControl1", {8, 8, 420, 200});
    S1TabSheet = design::Page(PageControl1, "S1TabSheet", QStringLiteral("Step 1"));
    S2TabSheet = design::Page(PageControl1, "S2TabSheet", QStringLiteral("Step 2"));
    S3TabSheet = design::Page(PageControl1, "S3TabSheet", QStringLiteral("Step 3"));
    S4TabSheet = design::Page(PageControl1, "S4TabSheet", QStringLiteral("Step 4"));
    BackStepBitBtn = design::Place<QPushButton>(this, "BackStepBitBtn", {8, 212, 90, 28},
        QStringLiteral("Back Step"));
    NextStepBitBtn = design::Place<QPushButton>(this, "NextStepBitBtn", {8, 244, 90, 28},
        QStringLiteral("Next Step"));
    OKBitBtn = design::Place<QPushButton>(this, "OKBitBtn", {8, 276, 90, 28}, QStringLiteral("OK"));
    Step1UiLabel = design::Place<TUiLabel>(this, "Step1UiLabel", {8, 308, 220, 20});
    Step1UiLabel->SetCaption(QStringLiteral("User Parameters & Motor Parameters"));
    Step1UiLabel->Font().SetSize(10);
    Step2UiLabel = design::Place<TUiLabel>(this, "Step2UiLabel", {8, 332, 220, 20});
    Step2UiLabel->SetCaption(QStringLiteral("Basic Parameters"));
    Step2UiLabel->Font().SetSize(10);
    Step3UiLabel = design::Place<TUiLabel>(this, "Step3UiLabel", {8, 356, 220, 20});
    Step3UiLabel->SetCaption(QStringLiteral("Operation Method Parameters"));
    Step3UiLabel->Font().SetSize(10);
    Step4UiLabel = design::Place<TUiLabel>(this, "Step4UiLabel", {8, 380, 220, 20});
    Step4UiLabel->SetCaption(QStringLiteral("Output & Input Function Parameters"));
    Step4UiLabel->Font().SetSize(10);
    S1Label1 = design::Place<QLabel>(this, "S1Label1", {8, 404, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[4]);
    S1Label1->setWordWrap(true);
    S1Label2 = design::Place<QLabel>(this, "S1Label2", {8, 428, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[5]);
    S1Label2->setWordWrap(true);
    S1Label3 = design::Place<QLabel>(this, "S1Label3", {8, 452, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[6]);
    S1Label3->setWordWrap(true);
    S1Label4 = design::Place<QLabel>(this, "S1Label4", {8, 476, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[7]);
    S1Label4->setWordWrap(true);
    S1Label5 = design::Place<QLabel>(this, "S1Label5", {8, 500, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[8]);
    S1Label5->setWordWrap(true);
    S1Label6 = design::Place<QLabel>(this, "S1Label6", {8, 524, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[9]);
    S1Label6->setWordWrap(true);
    S2Label1 = design::Place<QLabel>(this, "S2Label1", {436, 8, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[10]);
    S2Label1->setWordWrap(true);
    S3Label1 = design::Place<QLabel>(this, "S3Label1", {436, 32, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[11]);
    S3Label1->setWordWrap(true);
    S3Label2 = design::Place<QLabel>(this, "S3Label2", {436, 56, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[12]);
    S3Label2->setWordWrap(true);
    S3Label3 = design::Place<QLabel>(this, "S3Label3", {436, 80, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[13]);
    S3Label3->setWordWrap(true);
    S3Label4 = design::Place<QLabel>(this, "S3Label4", {436, 104, 220, 20},
        EnglishDesignTexts().QuickSetupText.Label[14]);
    S3Label4->setWordWrap(true);
    UiLabel9 = design::Place<TUiLabel>(this, "UiLabel9", {436, 128, 220, 20});
    UiLabel9->SetCaption(QStringLiteral("Relay & Digital Outtput Terminals"));
    UiLabel9->Font().SetSize(10);
    UiLabel8 = design::Place<TUiLabel>(this, "UiLabel8", {436, 152, 220, 20});
    UiLabel8->SetCaption(QStringLiteral("Digital Intput Terminals"));
    UiLabel8->Font().SetSize(10);
    RDTimer = design::Timer(this, "RDTimer", 1);
    WRTimer = design::Timer(this, "WRTimer", 1);
}

void TQuickSetupForm::Initial()
{
}

void TQuickSetupForm::StartDriveRead()
{
    SlotIndex = 1;
    RDTimer->start();
}

void TQuickSetupForm::LinkRestarted()
{
    RDTimer->stop();
    WRTimer->stop();
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
}

void TQuickSetupForm::LoadParaFromFile()
{
}

void TQuickSetupForm::ApplyLanguage(const FORMTEXTS& t)
{
    windowtexts::Apply(t, {this,
                           {BackStepBitBtn, NextStepBitBtn, OKBitBtn},
                           {Step1UiLabel, Step2UiLabel, Step3UiLabel, Step4UiLabel, S1Label1,
                            S1Label2, S1Label3, S1Label4, S1Label5, S1Label6, S2Label1, S3Label1,
                            S3Label2, S3Label3, S3Label4}});
}
