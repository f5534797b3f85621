#include "app/texts/LanguageStartup.h"

#include "app/texts/EnglishTexts.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include "platform/TextFile.h"

namespace startup {
namespace {

const char kProjectMessage[] =
    "Can't open default Project !\nThe software will be set English interface.";
const char kLanguageMessage[] =
    "Can't open the file !\nThe software will be set English interface.";

void ShowError(const char* text, QWidget* owner)
{
    platform::DialogService::MessageBox(QString::fromUtf8(text), QStringLiteral("Error"),
                                        platform::MB_OK | platform::MB_ICONERROR, owner);
}

} // namespace

QString DetectDecimalSep(const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(QStringLiteral("12.34"), &ok);
    return ok && value > 12.33 && value < 12.35 ? QStringLiteral(".") : QStringLiteral(",");
}

QString OsLanguageLine(const QLocale& locale)
{
    QString name = QLocale::languageToString(locale.language());
    if (locale.territory() != QLocale::AnyTerritory)
        name += QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + u')';
    return QStringLiteral("OS Language -> ") + name;
}

QStringList ReadTextLines(const QString& path, int langId)
{
    QStringList lines;
    QString error;
    if (!platform::ReadTextLines(path, langId, &lines, &error))
        throw LanguageFileError(error.toStdString());
    return lines;
}

void LoadProject(LANGUAGETABLES& tables, const QString& path, QWidget* owner)
{
    try {
        tables.LangID = langfile::ReadProjectLangID(ReadTextLines(path, tables.LangID), tables.LangID);
    } catch (const std::exception&) {
        ShowError(kProjectMessage, owner);
        tables.LangID = 4;
    }
}

void LoadLanguage(LANGUAGETABLES& tables, const QString& path)
{
    langfile::ReadLanguageLines(ReadTextLines(path, tables.LangID), tables);
    // The components read legacy text files in this language's code page.
    platform::SetTextLanguage(tables.LangID);
}

void RunLanguageStartup(LANGUAGETABLES& tables, QWidget* owner)
{
    LoadProject(tables, platform::ProgramPath(QStringLiteral("default.prj")), owner);
    try {
        LoadLanguage(tables, platform::ProgramPath(langfile::LanguageFileFor(tables.LangID)));
    } catch (const std::exception&) {
        ShowError(kLanguageMessage, owner);
        tables.LangID = 4;
        tables.LangLoaded = 0;
        StoreEnglishDefaults(tables);
        platform::SetTextLanguage(tables.LangID);
    }
}

} // namespace startup
