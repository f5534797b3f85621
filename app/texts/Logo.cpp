/*
 * Builds the splash window and, when asked, runs the language start-up on it. The form is itself
 * the LANGUAGETABLES that the functions in startup fill, so its load methods only pass it on, as
 * tables and, where a message may be shown, as the owner of the box.
 */
#include "app/texts/Logo.h"

#include "app/texts/LanguageStartup.h"
#include "app/texts/LogoPictures.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QGuiApplication>

TLogoForm* LogoForm = nullptr;

// BuildDesign has to come first: the start-up writes into Label2 and uses this window as owner of
// its error boxes.
TLogoForm::TLogoForm(QWidget* parent, bool runStartUp)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    BuildDesign();
    BrandVariant = 0;
    if (BrandVariant == 1)
        LogoImage->setPixmap(BrennalogoImage->pixmap());
    if (!runStartUp)
        return;
    DecimalSep = startup::DetectDecimalSep(QLocale::system());
    Label2->setText(startup::OsLanguageLine(QLocale::system()));
    startup::RunLanguageStartup(*this, this);
}

// Siblings stack in order of creation, so the picture is made before the labels that lie over it.
void TLogoForm::BuildDesign()
{
    setObjectName(QStringLiteral("LogoForm"));
    setFixedSize(402, 304);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(0, 0, 402, 304);
    LogoImage = new QLabel(Panel1);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    LogoImage->setGeometry(1, 1, 400, 300);
    LogoImage->setPixmap(pictures::ProgramLogo());
    Label2 = new QLabel(Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 280, 240, 16);
    LoadLabel = new QLabel(QStringLiteral("Loading ..."), Panel1);
    LoadLabel->setObjectName(QStringLiteral("LoadLabel"));
    LoadLabel->setGeometry(314, 280, 80, 16);
    LoadLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {Label2, LoadLabel})
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    BrennalogoImage = new QLabel(Panel1);
    BrennalogoImage->setObjectName(QStringLiteral("BrennalogoImage"));
    BrennalogoImage->setGeometry(8, 8, 73, 73);
    BrennalogoImage->setPixmap(pictures::DistributorLogo());
    BrennalogoImage->hide();
    // On a 1920 x 1080 screen at the origin the centres (959, 539) and (200, 151) put the window
    // at (759, 388).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TLogoForm::LoadProject(const QString& FileName)
{
    startup::LoadProject(*this, FileName, this);
}

// Failures pass through to the caller, unlike those of LoadProject, which end in a message.
void TLogoForm::LoadLanguage(const QString& FileName)
{
    startup::LoadLanguage(*this, FileName);
}

void TLogoForm::LoadLanguage(const QString& FileName, quint8 FileLangID)
{
    startup::LoadLanguage(*this, FileName, FileLangID);
}
