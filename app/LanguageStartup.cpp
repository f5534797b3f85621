/*
 * Picks the interface language at start-up and fills the caller's tables with its texts.
 * RunLanguageStartup reads the project file first, because the LangID found there selects the
 * language file to load next. ReadTextLines reads each file whole and throws on failure;
 * LoadProject and RunLanguageStartup catch this, show an error box and fall back to language 4, so
 * start-up goes on.
 */
#include "app/LanguageStartup.h"

#include "app/EnglishTexts.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QStringDecoder>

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

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // CR LF, a lone CR and a lone LF each end one line, so "a\r\n\r\nb" gives "a", an empty
        // line and "b".
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // A final line break adds no empty line, and empty text gives an empty list.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

} // namespace

QString DetectDecimalSep(const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(QStringLiteral("12.34"), &ok);
    // A locale that reads the dot as a group separator fails here or yields another number, such
    // as 1234, and so gets the comma.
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
    Q_UNUSED(langId);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LanguageFileError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw LanguageFileError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // One invalid sequence makes the whole file Latin-1, where every byte is a character, so this
    // step can't fail.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return SplitLines(text);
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
}

void RunLanguageStartup(LANGUAGETABLES& tables, QWidget* owner)
{
    LoadProject(tables, platform::ProgramPath(QStringLiteral("default.prj")), owner);
    try {
        LoadLanguage(tables, platform::ProgramPath(langfile::LanguageFileFor(tables.LangID)));
    } catch (const std::exception&) {
        // When the project file failed as well, this is the second box, and language 4 has already
        // been tried.
        ShowError(kLanguageMessage, owner);
        tables.LangID = 4;
        tables.LangLoaded = 0;
        StoreEnglishDefaults(tables);
    }
}

} // namespace startup
