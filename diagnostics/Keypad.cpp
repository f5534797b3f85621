#include "diagnostics/Keypad.h"

#include "app/FormDesign.h"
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
    resize(330, 520);
    OnLineTransparentButton = design::Place<TTransparentButton>(this, "OnLineTransparentButton", {8, 8, 72, 48});
    OnLineTransparentButton->SetCaption(QStringLiteral("On Line"));
    InitialUiLabel = design::Place<TUiLabel>(this, "InitialUiLabel", {8, 60, 220, 20});
    InitialUiLabel->SetCaption(QString());
    JOGTransparentButton = design::Place<TTransparentButton>(this, "JOGTransparentButton", {8, 84, 72, 48});
    JOGTransparentButton->SetCaption(QStringLiteral("JOG"));
    ModeTransparentButton = design::Place<TTransparentButton>(this, "ModeTransparentButton", {8, 136, 72, 48});
    ModeTransparentButton->SetCaption(QStringLiteral("MODE"));
    PUTransparentButton = design::Place<TTransparentButton>(this, "PUTransparentButton", {8, 188, 72, 48});
    PUTransparentButton->SetCaption(QStringLiteral("PU"));
    LeftArrowTransparentButton = design::Place<TTransparentButton>(this, "LeftArrowTransparentButton", {8, 240, 72, 48});
    LeftArrowTransparentButton->SetCaption(QStringLiteral("<"));
    PROGTransparentButton = design::Place<TTransparentButton>(this, "PROGTransparentButton", {8, 292, 72, 48});
    PROGTransparentButton->SetCaption(QStringLiteral("PROG"));
    DIRTransparentButton = design::Place<TTransparentButton>(this, "DIRTransparentButton", {8, 344, 72, 48});
    DIRTransparentButton->SetCaption(QStringLiteral("DIR"));
    RUNTransparentButton = design::Place<TTransparentButton>(this, "RUNTransparentButton", {8, 396, 72, 48});
    RUNTransparentButton->SetCaption(QStringLiteral("RUN"));
    STOPTransparentButton = design::Place<TTransparentButton>(this, "STOPTransparentButton", {8, 448, 72, 48});
    STOPTransparentButton->SetCaption(QStringLiteral("STOP"));
    FreqScrollBar = design::Place<QScrollBar>(this, "FreqScrollBar", {236, 8, 200, 18});
    underLineUiLabel = design::Place<TUiLabel>(this, "underLineUiLabel", {236, 30, 220, 20});
    underLineUiLabel->SetCaption(QString());
    InputEdit = design::Place<QLineEdit>(this, "InputEdit", {236, 54, 160, 22});
    PageControl1 = design::Place<QTabWidget>(this, "PageControl1", {236, 80, 420, 200});
    TabSheet1 = design::Page(PageControl1, "TabSheet1", QStringLiteral(""));
    TabSheet2 = design::Page(PageControl1, "TabSheet2", QStringLiteral(""));
    TabSheet3 = design::Page(PageControl1, "TabSheet3", QStringLiteral(""));
    TabSheet4 = design::Page(PageControl1, "TabSheet4", QStringLiteral(""));
    FledLabel = design::Place<QLabel>(this, "FledLabel", {236, 284, 220, 20}, QStringLiteral("F"));
    FledLabel->setWordWrap(true);
    HledLabel = design::Place<QLabel>(this, "HledLabel", {236, 308, 220, 20}, QStringLiteral("H"));
    HledLabel->setWordWrap(true);
    UledLabel = design::Place<QLabel>(this, "UledLabel", {236, 332, 220, 20}, QStringLiteral("U"));
    UledLabel->setWordWrap(true);
    RUNledLabel = design::Place<QLabel>(this, "RUNledLabel", {236, 356, 220, 20}, QStringLiteral("RUN"));
    RUNledLabel->setWordWrap(true);
    STOPledLabel = design::Place<QLabel>(this, "STOPledLabel", {236, 380, 220, 20}, QStringLiteral("STOP"));
    STOPledLabel->setWordWrap(true);
    JOGledLabel = design::Place<QLabel>(this, "JOGledLabel", {236, 404, 220, 20}, QStringLiteral("JOG"));
    JOGledLabel->setWordWrap(true);
    FWDledLabel = design::Place<QLabel>(this, "FWDledLabel", {236, 428, 220, 20}, QStringLiteral("FWD"));
    FWDledLabel->setWordWrap(true);
    REVledLabel = design::Place<QLabel>(this, "REVledLabel", {236, 452, 220, 20}, QStringLiteral("REV"));
    REVledLabel->setWordWrap(true);
    EXTledLabel = design::Place<QLabel>(this, "EXTledLabel", {236, 476, 220, 20}, QStringLiteral("EXT"));
    EXTledLabel->setWordWrap(true);
    PUledLabel = design::Place<QLabel>(this, "PUledLabel", {664, 8, 220, 20}, QStringLiteral("PU"));
    PUledLabel->setWordWrap(true);
    ErrNameUiLabel = design::Place<TUiLabel>(this, "ErrNameUiLabel", {664, 32, 220, 20});
    ErrNameUiLabel->SetCaption(QString());
    ErrDescriptLabel = design::Place<QLabel>(this, "ErrDescriptLabel", {664, 56, 220, 20});
    ErrDescriptLabel->setWordWrap(true);
    GetDataTimer = design::Timer(this, "GetDataTimer", 1);
}

void TKeypadForm::ModeTransparentButtonClick(QObject* /*Sender*/)
{
}
