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
    InitialUiLabel = design::Place<TUiLabel>(this, "InitialUiLabel", {8, 8, 220, 20});
    InitialUiLabel->SetCaption(QString());
    FreqScrollBar = design::Place<QScrollBar>(this, "FreqScrollBar", {8, 32, 200, 18});
    underLineUiLabel = design::Place<TUiLabel>(this, "underLineUiLabel", {8, 54, 220, 20});
    underLineUiLabel->SetCaption(QString());
    InputEdit = design::Place<QLineEdit>(this, "InputEdit", {8, 78, 160, 22});
    PageControl1 = design::Place<QTabWidget>(this, "PageControl1", {8, 104, 420, 200});
    TabSheet1 = design::Page(PageControl1, "TabSheet1", QStringLiteral(""));
    TabSheet2 = design::Page(PageControl1, "TabSheet2", QStringLiteral(""));
    TabSheet3 = design::Page(PageControl1, "TabSheet3", QStringLiteral(""));
    TabSheet4 = design::Page(PageControl1, "TabSheet4", QStringLiteral(""));
    FledLabel = design::Place<QLabel>(this, "FledLabel", {8, 308, 220, 20}, QStringLiteral("F"));
    FledLabel->setWordWrap(true);
    HledLabel = design::Place<QLabel>(this, "HledLabel", {8, 332, 220, 20}, QStringLiteral("H"));
    HledLabel->setWordWrap(true);
    UledLabel = design::Place<QLabel>(this, "UledLabel", {8, 356, 220, 20}, QStringLiteral("U"));
    UledLabel->setWordWrap(true);
    RUNledLabel = design::Place<QLabel>(this, "RUNledLabel", {8, 380, 220, 20}, QStringLiteral("RUN"));
    RUNledLabel->setWordWrap(true);
    STOPledLabel = design::Place<QLabel>(this, "STOPledLabel", {8, 404, 220, 20}, QStringLiteral("STOP"));
    STOPledLabel->setWordWrap(true);
    JOGledLabel = design::Place<QLabel>(this, "JOGledLabel", {8, 428, 220, 20}, QStringLiteral("JOG"));
    JOGledLabel->setWordWrap(true);
    FWDledLabel = design::Place<QLabel>(this, "FWDledLabel", {8, 452, 220, 20}, QStringLiteral("FWD"));
    FWDledLabel->setWordWrap(true);
    REVledLabel = design::Place<QLabel>(this, "REVledLabel", {8, 476, 220, 20}, QStringLiteral("REV"));
    REVledLabel->setWordWrap(true);
    EXTledLabel = design::Place<QLabel>(this, "EXTledLabel", {436, 8, 220, 20}, QStringLiteral("EXT"));
    EXTledLabel->setWordWrap(true);
    PUledLabel = design::Place<QLabel>(this, "PUledLabel", {436, 32, 220, 20}, QStringLiteral("PU"));
    PUledLabel->setWordWrap(true);
    ErrNameUiLabel = design::Place<TUiLabel>(this, "ErrNameUiLabel", {436, 56, 220, 20});
    ErrNameUiLabel->SetCaption(QString());
    ErrDescriptLabel = design::Place<QLabel>(this, "ErrDescriptLabel", {436, 80, 220, 20});
    ErrDescriptLabel->setWordWrap(true);
    GetDataTimer = design::Timer(this, "GetDataTimer", 1);
}

void TKeypadForm::ModeTransparentButtonClick(QObject* /*Sender*/)
{
}
