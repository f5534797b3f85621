#include "project/Message.h"

#include "app/design/FormDesign.h"
#include "platform/DialogService.h"
#include "app/design/DialogIcon.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

TMessageForm* MessageForm = nullptr;

TMessageForm::TMessageForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageForm"));
    setWindowTitle(QStringLiteral("Message"));
    setFixedSize(330, 150);
    GaGradient1 = design::Place<TGaGradient>(this, "GaGradient1", {0, 0, 330, 44});
    GaGradient1->GradSettings()->SetColorFrom(platform::clNavy);
    GaGradient1->GradSettings()->SetColorTo(platform::clSkyBlue);
    GaGradient1->GradSettings()->SetVisible(true);
    GaGradient1->Loaded();
    ErrNameUiLabel = design::Place<TUiLabel>(this, "ErrNameUiLabel", {60, 60, 256, 24});
    ErrNameUiLabel->Font().SetName(QStringLiteral("Arial"));
    ErrNameUiLabel->Font().SetSize(12);
    ErrNameUiLabel->Font().SetColor(platform::clNavy);
    ErrNameUiLabel->SetCaption(QStringLiteral("Communication Time Out"));
    Image1 = design::PlaceIcon(this, "Image1", QStyle::SP_MessageBoxCritical, 16, 56);
    RetryBitBtn = design::Place<QPushButton>(this, "RetryBitBtn", {16, 108, 92, 30},
        QStringLiteral("&Retry"));
    IgnoreBitBtn = design::Place<QPushButton>(this, "IgnoreBitBtn", {119, 108, 92, 30},
        QStringLiteral("&Ignore"));
    AbortBitBtn = design::Place<QPushButton>(this, "AbortBitBtn", {222, 108, 92, 30},
        QStringLiteral("&Abort"));
    RetryBitBtn->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    IgnoreBitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogIgnoreButton));
    AbortBitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton* b : {RetryBitBtn, IgnoreBitBtn, AbortBitBtn})
        b->setAutoDefault(false);
    connect(RetryBitBtn, &QPushButton::clicked, this, [this] { RetryBitBtnClick(RetryBitBtn); });
    connect(IgnoreBitBtn, &QPushButton::clicked, this, [this] { IgnoreBitBtnClick(IgnoreBitBtn); });
    connect(AbortBitBtn, &QPushButton::clicked, this, [this] { AbortBitBtnClick(AbortBitBtn); });
}

void TMessageForm::Choose(quint8 choice, int result)
{
    UserChoice = choice;
    QDialog::done(result);
}

void TMessageForm::RetryBitBtnClick(QObject* /*Sender*/)
{
    Choose(1, platform::mrRetry);
}

void TMessageForm::IgnoreBitBtnClick(QObject* /*Sender*/)
{
    Choose(2, platform::mrIgnore);
}

void TMessageForm::AbortBitBtnClick(QObject* /*Sender*/)
{
    Choose(3, platform::mrAbort);
}

void TMessageForm::reject()
{
    // Escape or the close box: a link waiting on this dialog must not stall, so it means Abort.
    Choose(3, platform::mrAbort);
}

void TMessageForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    reject();
}
