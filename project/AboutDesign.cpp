#include "app/design/Pictures.h"
#include "app/design/WindowFrame.h"
#include "app/texts/Logo.h"
#include "platform/DialogService.h"
#include "project/About.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace {

const design::WindowDesign kAboutWindow = {"AboutForm", "About", {420, 270}};

// The maker's web address shown and opened by the About box.
const QString kWebAddress = QStringLiteral("https://www.vorne-drives.example/");

// One line of the panel: a control, the space above it and where it stands across the panel.
struct PanelLine {
    QWidget* control;
    int spaceAbove;
    Qt::Alignment across;
};

QLabel* AboutText(QWidget* parent, const char* name, const QString& text, int height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedHeight(height);
    return label;
}

} // namespace

// A raised panel holding the logo beside the name, version and date; below them the thanks
// line, the notice, a rule, the web address and OK.
TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    LogoPanel = new QFrame(Panel1);
    LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
    LogoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LogoPanel->setFixedSize(79, 79);
    LogoImage = new QLabel(LogoPanel);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    // The whole logo in its frame: a wide logo expanded to fill the square lost its name's end.
    LogoImage->setPixmap(pictures::ProgramLogo().scaled(73, 73, Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation));
    LogoImage->setAlignment(Qt::AlignCenter);
    auto* inLogo = new QHBoxLayout(LogoPanel);
    // A frame's layout starts inside its frame line; the design measures from its outer edge.
    const int logoRim = 3 - LogoPanel->frameWidth();
    inLogo->setContentsMargins(logoRim, logoRim, logoRim, logoRim);
    inLogo->addWidget(LogoImage);
    // Only a holder of the distributor's logo: never shown itself.
    BrennalogoImage = new QLabel(Panel1);
    BrennalogoImage->setObjectName(QStringLiteral("BrennalogoImage"));
    BrennalogoImage->setGeometry(10, 10, 73, 73);
    BrennalogoImage->setPixmap(pictures::DistributorLogo());
    BrennalogoImage->hide();

    SoftNameLabel = AboutText(Panel1, "SoftNameLabel", QStringLiteral("Vorne Torquin"), 24);
    SoftNameLabel->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    VersionLabel = AboutText(Panel1, "VersionLabel", QStringLiteral("Software version : 1.30"), 18);
    SNLabel = AboutText(Panel1, "SNLabel", QStringLiteral("Release date : 2026-12"), 18);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    for (const auto& [label, above] : {std::pair{SoftNameLabel, 2}, {VersionLabel, 4},
                                       {SNLabel, 2}}) {
        names->addSpacing(above);
        names->addWidget(label);
    }
    names->addStretch();
    auto* head = new QHBoxLayout;
    head->setSpacing(11);
    head->addWidget(LogoPanel);
    head->addLayout(names, 1);

    ThanksLabel = AboutText(Panel1, "ThanksLabel",
                       QStringLiteral("Thank you for working with Vorne drives."), 18);
    ThanksLabel->installEventFilter(this);
    NoticeLabel = new QLabel(
        QStringLiteral("This program sets up, monitors and tunes Vorne AC motor drives over a "
                       "serial line. Check every setting against the drive's manual before you "
                       "run the motor."),
        Panel1);
    NoticeLabel->setObjectName(QStringLiteral("NoticeLabel"));
    NoticeLabel->setMinimumSize(384, 48);
    NoticeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    NoticeLabel->setWordWrap(true);
    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setFixedHeight(2);
    UiWebLabel1 = new TUiWebLabel(Panel1);
    UiWebLabel1->setObjectName(QStringLiteral("UiWebLabel1"));
    UiWebLabel1->setFixedSize(290, 20);
    UiWebLabel1->SetAlignment(platform::taLeftJustify);
    UiWebLabel1->SetCaption(kWebAddress);
    // On the panel's own colour: a plain link while the mouse is away, bold and underlined
    // while it is over it (the label's own dark green on black could hardly be read).
    UiWebLabel1->SetColorLeave(platform::clBtnFace);
    UiWebLabel1->SetColorEnter(platform::clBtnFace);
    UiWebLabel1->FontLeave().SetColor(platform::clBlue);
    UiWebLabel1->FontLeave().SetStyle(0);
    UiWebLabel1->FontEnter().SetColor(platform::clBlue);
    UiWebLabel1->TextOutline().SetVisible(false);
    UiWebLabel1->URL = kWebAddress;
    UiWebLabel1->OnError = [this](QObject*) {
        platform::DialogService::MessageBox(QStringLiteral("Can not open ") + UiWebLabel1->URL,
                                            QStringLiteral("Error"),
                                            platform::MB_OK | platform::MB_ICONERROR, this);
    };
    OKTransparentButton = new TTransparentButton(Panel1);
    OKTransparentButton->setObjectName(QStringLiteral("OKTransparentButton"));
    OKTransparentButton->setFixedSize(80, 34);
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
    OKTransparentButton->OnClick = [this](QObject* sender) { OKTransparentButtonClick(sender); };

    auto* panel = new QVBoxLayout(Panel1);
    const int rim = 10 - Panel1->frameWidth();
    panel->setContentsMargins(rim, rim, rim, rim);
    panel->setSpacing(0);
    panel->addLayout(head);
    const PanelLine lines[] = {
        {ThanksLabel, 11, {}},    {NoticeLabel, 4, {}},
        {Bevel1, 6, {}},          {UiWebLabel1, 8, Qt::AlignLeft},
        {OKTransparentButton, 4, Qt::AlignRight},
    };
    for (const PanelLine& line : lines) {
        panel->addSpacing(line.spaceAbove);
        panel->addWidget(line.control, 0, line.across);
    }
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->addWidget(Panel1);
    design::Frame(this, kAboutWindow);
    if (LogoForm != nullptr && LogoForm->BrandVariant == 1)
        LogoImage->setPixmap(BrennalogoImage->pixmap());
}
