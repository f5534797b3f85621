#include "project/About.h"

#include "app/design/FormDesign.h"
#include "app/texts/Logo.h"
#include "app/design/Pictures.h"
#include "platform/DialogService.h"
#include "project/Password.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>

TAboutForm* AboutForm = nullptr;

namespace {
// The maker's web address shown and opened by the About box.
const QString kWebAddress = QStringLiteral("https://www.vorne-drives.example/");
}

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(420, 270);
    Panel1 = design::Place<QFrame>(this, "Panel1", {8, 8, 404, 254});
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    LogoPanel = design::Place<QFrame>(Panel1, "LogoPanel", {10, 10, 79, 79});
    LogoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LogoImage = design::Place<QLabel>(LogoPanel, "LogoImage", {3, 3, 73, 73});
    LogoImage->setPixmap(pictures::ProgramLogo().scaled(73, 73, Qt::KeepAspectRatioByExpanding,
                                                        Qt::SmoothTransformation));
    BrennalogoImage = design::Place<QLabel>(Panel1, "BrennalogoImage", {10, 10, 73, 73});
    BrennalogoImage->setPixmap(pictures::DistributorLogo());
    BrennalogoImage->hide();
    SoftNameLabel = design::Place<QLabel>(Panel1, "SoftNameLabel", {100, 12, 290, 24},
                                          QStringLiteral("Vorne Torquin"));
    SoftNameLabel->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    VersionLabel = design::Place<QLabel>(Panel1, "VersionLabel", {100, 40, 290, 18},
                                         QStringLiteral("Software version : 1.30"));
    SNLabel = design::Place<QLabel>(Panel1, "SNLabel", {100, 60, 290, 18},
                                    QStringLiteral("Release date : 2026-12"));
    ThanksLabel = design::Place<QLabel>(Panel1, "ThanksLabel", {10, 100, 384, 18},
                                        QStringLiteral("Thank you for working with Vorne drives."));
    ThanksLabel->installEventFilter(this);
    NoticeLabel = design::Place<QLabel>(
        Panel1, "NoticeLabel", {10, 122, 384, 48},
        QStringLiteral("This program sets up, monitors and tunes Vorne AC motor drives over a "
                       "serial line. Check every setting against the drive's manual before you "
                       "run the motor."));
    NoticeLabel->setWordWrap(true);
    Bevel1 = design::Place<QFrame>(Panel1, "Bevel1", {10, 176, 384, 2});
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    UiWebLabel1 = design::Place<TUiWebLabel>(Panel1, "UiWebLabel1", {10, 186, 290, 20});
    UiWebLabel1->SetAlignment(platform::taLeftJustify);
    UiWebLabel1->SetCaption(kWebAddress);
    UiWebLabel1->URL = kWebAddress;
    UiWebLabel1->OnError = [this](QObject*) {
        platform::DialogService::MessageBox(QStringLiteral("Can not open ") + UiWebLabel1->URL,
                                            QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
    };
    OKTransparentButton = design::Place<TTransparentButton>(Panel1, "OKTransparentButton",
        {314, 210, 80, 34});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
    OKTransparentButton->OnClick = [this](QObject* sender) { OKTransparentButtonClick(sender); };
    if (LogoForm != nullptr && LogoForm->BrandVariant == 1)
        LogoImage->setPixmap(BrennalogoImage->pixmap());
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ThanksLabel && event->type() == QEvent::MouseButtonDblClick)
        ThanksLabelDblClick(ThanksLabel);
    return QDialog::eventFilter(watched, event);
}

void TAboutForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    done(platform::mrOk);
}

void TAboutForm::ThanksLabelDblClick(QObject* /*Sender*/)
{
    if (PasswordForm != nullptr)
        platform::DialogService::ShowModal(PasswordForm);
}
