#include "project/Connect.h"

#include "app/Com_setup.h"
#include "app/design/FormDesign.h"
#include "platform/DialogService.h"

#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

TConnectForm* ConnectForm = nullptr;

namespace {
constexpr int kScannerLeds = 10;
}

TConnectForm::TConnectForm(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("ConnectForm"));
    setWindowTitle(QStringLiteral("Connect"));
    setFixedSize(330, 170);
    UiGradient1 = design::Place<TUiGradient>(this, "UiGradient1", {0, 0, 330, 44});
    UiGradient1->SetStartColor(platform::clNavy);
    UiGradient1->SetEndColor(platform::clBlue);
    UiLabel1 = design::Place<TUiLabel>(UiGradient1, "UiLabel1", {8, 8, 314, 28});
    UiLabel1->Font().SetName(QStringLiteral("Arial"));
    UiLabel1->Font().SetSize(14);
    UiLabel1->Font().SetColor(platform::clCream);
    UiLabel1->SetCaption(QStringLiteral("Connecting to AC Drive"));
    Image1 = design::Place<QLabel>(this, "Image1", {12, 52, 48, 48});
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    BaudrateLabel = design::Place<QLabel>(this, "BaudrateLabel", {72, 56, 250, 20},
                                          QStringLiteral("Baud rate 4800"));
    BaudrateLabel->setStyleSheet(QStringLiteral("color: purple;"));
    ProtocolLabel = design::Place<QLabel>(this, "ProtocolLabel", {72, 80, 250, 20},
                                          QStringLiteral("Modbus ASCII mode, protocol <7,N,2>"));
    ProtocolLabel->setStyleSheet(QStringLiteral("color: green;"));
    UiScanner1 = design::Place<TUiScanner>(this, "UiScanner1", {72, 112, 200, 20});
    UiScanner1->SetLeds(kScannerLeds);
    UiScanner1->SetPosition(0);
    Timer1 = design::Timer(this, "Timer1", 100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
}

void TConnectForm::Timer1Timer(QObject* /*Sender*/)
{
    const int next = UiScanner1->Position() + 1;
    UiScanner1->SetPosition(next == kScannerLeds ? 0 : next);
}

void TConnectForm::FormClose(QObject* /*Sender*/)
{
    Timer1->stop();
    UiScanner1->SetPosition(-1);
    if (ComSetupForm != nullptr && !ComSetupForm->ManualRadioButton->isChecked()) {
        ComSetupForm->ManualRadioButton->setChecked(true);
        ComSetupForm->ManualRadioButtonClick();
    }
}

void TConnectForm::Close()
{
    done(platform::mrCancel);
}

void TConnectForm::done(int result)
{
    FormClose(this);
    QDialog::done(result);
}
