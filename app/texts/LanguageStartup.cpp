#include "app/texts/LanguageStartup.h"

#include "app/texts/EnglishTexts.h"
#include "platform/DialogService.h"
#include "platform/HanFaces.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"

#include "platform/TextFile.h"

namespace startup {
namespace {

constexpr quint8 kEnglish = 4;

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
        // A file without "[Language]" (an empty one, binary bytes) starts in English, and its
        // code is English's: 0 is no language's.
        tables.LangID = langfile::ReadProjectLangID(ReadTextLines(path, tables.LangID), kEnglish);
    } catch (const std::exception&) {
        ShowError(kProjectMessage, owner);
        tables.LangID = kEnglish;
    }
}

void LoadLanguage(LANGUAGETABLES& tables, const QString& path)
{
    langfile::ReadLanguageLines(ReadTextLines(path, tables.LangID), tables);
    // Every reader of the earlier program's text files reads them in this language's code page,
    // Qt's own texts (message boxes' buttons) are in this language, and Han text takes its forms.
    platform::SetTextLanguage(tables.LangID);
    platform::UseQtTranslation(tables.LangID);
    platform::UseHanFace(tables.LangID);
}

void LoadLanguage(LANGUAGETABLES& tables, const QString& path, int fileLanguage)
{
    langfile::ReadLanguageLines(ReadTextLines(path, fileLanguage), tables);
    // The texts shown are now the chosen language's, also from a file that names no code (as
    // "Save Lang" writes them), which leaves LangID on the language shown before: files of the
    // earlier program opened from now on are read in the chosen language's code page.
    platform::SetTextLanguage(fileLanguage);
    platform::UseQtTranslation(fileLanguage);
    platform::UseHanFace(fileLanguage);
}

void RunLanguageStartup(LANGUAGETABLES& tables, QWidget* owner)
{
    LoadProject(tables, platform::ProgramPath(QStringLiteral("default.prj")), owner);
    const quint8 stored = tables.LangID;
    try {
        LoadLanguage(tables, platform::ProgramPath(langfile::LanguageFileFor(stored)));
    } catch (const std::exception&) {
        // English texts for this run only: the user's code is kept (a broken file may have
        // set another) and written back at exit, so the language returns with its file. Files
        // of the user's own are still read in that language's code page.
        ShowError(kLanguageMessage, owner);
        tables.LangID = stored;
        tables.LangLoaded = 0;
        StoreEnglishDefaults(tables);
        platform::SetTextLanguage(tables.LangID);
        platform::UseQtTranslation(kEnglish);
        platform::UseHanFace(kEnglish);
    }
}

} // namespace startup
