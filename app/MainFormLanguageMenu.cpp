// Options > "Setup Language": each enabled item loads its language file and applies it to every
// window. The check mark ends on the language whose texts the windows show. A file that is not
// UTF-8 (as the earlier Windows program wrote them) is read in the code page of the item's
// language, never in that of the language shown before the click.
#include "app/MainForm.h"

#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"
#include "app/texts/MessageTexts.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include <QActionGroup>
#include <QMenu>

using platform::DialogService;

namespace {

// The language code of each item, whose Windows code page reads its file when that is not UTF-8.
constexpr quint8 kChineseT = 1, kChineseS = 2, kDeutsch = 3, kEnglish = 4, kRussian = 9;

void SwitchLanguage(TMainForm& form, TMenuItem* item, const char* file, quint8 language)
{
    // Opening the menu noted where the mark was; the click has already moved it.
    if (!LogoForm)
        return;
    QAction* before = form.LanguageCheckedBefore;
    form.LanguageCheckedBefore = nullptr;
    if (!before && item->actionGroup())
        before = item->actionGroup()->checkedAction();
    const QString path = platform::ProgramPath(QStringLiteral("Language file/")
                                               + QString::fromLatin1(file));
    // A file that holds no language is refused as such; any other failure is the file's.
    QString refusal;
    try {
        LogoForm->LoadLanguage(path, language);
        form.ChangeLanguage();
    } catch (const LanguageFormatError& e) {
        refusal = MsgText(11) + QLatin1Char('\n') + QString::fromStdString(e.what());
    } catch (const std::exception&) {
        refusal = QStringLiteral("Can't open the file !");
    }
    if (!refusal.isEmpty()) {
        DialogService::MessageBox(refusal, QStringLiteral("Error"),
                                  platform::MB_OK | platform::MB_ICONERROR, &form);
        if (before)
            before->setChecked(true);
        return;
    }
    item->setChecked(true);
}

} // namespace

void TMainForm::ChineseTClick(QObject*)
{
    SwitchLanguage(*this, ChineseT, "Lang_CHT.txt", kChineseT);
}
void TMainForm::ChineseSClick(QObject*)
{
    SwitchLanguage(*this, ChineseS, "Lang_CHS.txt", kChineseS);
}
void TMainForm::DeutschClick(QObject*) { SwitchLanguage(*this, Deutsch, "Lang_DE.txt", kDeutsch); }
void TMainForm::EnglishClick(QObject*) { SwitchLanguage(*this, English, "Lang_EN.txt", kEnglish); }
void TMainForm::RussianClick(QObject*) { SwitchLanguage(*this, Russian, "Lang_RU.txt", kRussian); }

void TMainForm::WireLanguageItems()
{
    connect(SetupLanguage, &QMenu::aboutToShow, this, [this] {
        LanguageCheckedBefore = English->actionGroup() ? English->actionGroup()->checkedAction()
                                                       : nullptr;
    });
    using Handler = void (TMainForm::*)(QObject*);
    const std::pair<TMenuItem*, Handler> items[] = {
        {ChineseT, &TMainForm::ChineseTClick}, {ChineseS, &TMainForm::ChineseSClick},
        {Deutsch, &TMainForm::DeutschClick}, {English, &TMainForm::EnglishClick},
        {Russian, &TMainForm::RussianClick},
    };
    for (const auto& [item, handler] : items)
        connect(item, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(this); });
}
