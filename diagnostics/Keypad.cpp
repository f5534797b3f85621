#include "diagnostics/Keypad.h"

#include "app/design/FormDesign.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

TKeypadForm* KeypadForm = nullptr;

TKeypadForm::TKeypadForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KeypadForm"));
    setWindowTitle(QStringLiteral("Keypad"));
    BuildFaultNameTables();
    resize(330, 520);
    OnLineTransparentButton = design::Place<TTransparentButton>(this, "OnLineTransparentButton",
        {8, 8, 72, 48});
    OnLineTransparentButton->SetCaption(QStringLiteral("On Line"));
    InitialUiLabel = design::Place<TUiLabel>(this, "InitialUiLabel", {8, 60, 220, 20});
    InitialUiLabel->SetCaption(QString());
    InitialUiLabel->Font().SetSize(10);
    InitialUiIndicator = design::Place<TUiIndicator>(this, "InitialUiIndicator", {8, 84, 120, 16});
    JOGTransparentButton = design::Place<TTransparentButton>(this, "JOGTransparentButton",
        {8, 104, 72, 48});
    JOGTransparentButton->SetCaption(QStringLiteral("JOG"));
    ModeTransparentButton = design::Place<TTransparentButton>(this, "ModeTransparentButton",
        {8, 156, 72, 48});
    ModeTransparentButton->SetCaption(QStringLiteral("MODE"));
    PUTransparentButton = design::Place<TTransparentButton>(this, "PUTransparentButton",
        {8, 208, 72, 48});
    PUTransparentButton->SetCaption(QStringLiteral("PU"));
    LeftArrowTransparentButton = design::Place<TTransparentButton>(this,
        "LeftArrowTransparentButton", {8, 260, 72, 48});
    LeftArrowTransparentButton->SetCaption(QStringLiteral("<"));
    PROGTransparentButton = design::Place<TTransparentButton>(this, "PROGTransparentButton",
        {8, 312, 72, 48});
    PROGTransparentButton->SetCaption(QStringLiteral("PROG"));
    DIRTransparentButton = design::Place<TTransparentButton>(this, "DIRTransparentButton",
        {8, 364, 72, 48});
    DIRTransparentButton->SetCaption(QStringLiteral("DIR"));
    RUNTransparentButton = design::Place<TTransparentButton>(this, "RUNTransparentButton",
        {8, 416, 72, 48});
    RUNTransparentButton->SetCaption(QStringLiteral("RUN"));
    STOPTransparentButton = design::Place<TTransparentButton>(this, "STOPTransparentButton",
        {236, 8, 72, 48});
    STOPTransparentButton->SetCaption(QStringLiteral("STOP"));
    FreqScrollBar = design::Place<QScrollBar>(this, "FreqScrollBar", {236, 60, 200, 18});
    underLineUiLabel = design::Place<TUiLabel>(this, "underLineUiLabel", {236, 82, 220, 20});
    underLineUiLabel->SetCaption(QString());
    underLineUiLabel->Font().SetSize(10);
    InputEdit = design::Place<QLineEdit>(this, "InputEdit", {236, 106, 160, 22});
    PageControl1 = design::Place<QTabWidget>(this, "PageControl1", {236, 132, 420, 200});
    TabSheet1 = design::Page(PageControl1, "TabSheet1", QStringLiteral(""));
    TabSheet2 = design::Page(PageControl1, "TabSheet2", QStringLiteral(""));
    TabSheet3 = design::Page(PageControl1, "TabSheet3", QStringLiteral(""));
    TabSheet4 = design::Page(PageControl1, "TabSheet4", QStringLiteral(""));
    FledLabel = design::Place<QLabel>(this, "FledLabel", {236, 336, 220, 20}, QStringLiteral("F"));
    FledLabel->setWordWrap(true);
    HledLabel = design::Place<QLabel>(this, "HledLabel", {236, 360, 220, 20}, QStringLiteral("H"));
    HledLabel->setWordWrap(true);
    UledLabel = design::Place<QLabel>(this, "UledLabel", {236, 384, 220, 20}, QStringLiteral("U"));
    UledLabel->setWordWrap(true);
    RUNledLabel = design::Place<QLabel>(this, "RUNledLabel", {236, 408, 220, 20},
        QStringLiteral("RUN"));
    RUNledLabel->setWordWrap(true);
    STOPledLabel = design::Place<QLabel>(this, "STOPledLabel", {236, 432, 220, 20},
        QStringLiteral("STOP"));
    STOPledLabel->setWordWrap(true);
    JOGledLabel = design::Place<QLabel>(this, "JOGledLabel", {236, 456, 220, 20},
        QStringLiteral("JOG"));
    JOGledLabel->setWordWrap(true);
    FWDledLabel = design::Place<QLabel>(this, "FWDledLabel", {236, 480, 220, 20},
        QStringLiteral("FWD"));
    FWDledLabel->setWordWrap(true);
    REVledLabel = design::Place<QLabel>(this, "REVledLabel", {664, 8, 220, 20},
        QStringLiteral("REV"));
    REVledLabel->setWordWrap(true);
    EXTledLabel = design::Place<QLabel>(this, "EXTledLabel", {664, 32, 220, 20},
        QStringLiteral("EXT"));
    EXTledLabel->setWordWrap(true);
    PUledLabel = design::Place<QLabel>(this, "PUledLabel", {664, 56, 220, 20},
        QStringLiteral("PU"));
    PUledLabel->setWordWrap(true);
    ErrNameUiLabel = design::Place<TUiLabel>(this, "ErrNameUiLabel", {664, 80, 220, 20});
    ErrNameUiLabel->SetCaption(QString());
    ErrNameUiLabel->Font().SetSize(10);
    ErrDescriptLabel = design::Place<QLabel>(this, "ErrDescriptLabel", {664, 104, 220, 20});
    ErrDescriptLabel->setWordWrap(true);
    GetDataTimer = design::Timer(this, "GetDataTimer", 1);
}

void TKeypadForm::ModeTransparentButtonClick(QObject* /*Sender*/)
{
}

void TKeypadForm::showEvent(QShowEvent* event)
{
    Tag = 1;
    QDialog::showEvent(event);
}

void TKeypadForm::closeEvent(QCloseEvent* event)
{
    Tag = 0;
    QDialog::closeEvent(event);
}

void TKeypadForm::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        Tag = 0;
    QDialog::hideEvent(event);
}
