#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QString>
#include <QTranslator>

#include <iterator>

namespace platform {

QString QtLocaleForLanguage(int langId)
{
    // The codes of the language menu, 1 to 10, in its order.
    static const char* const kLocales[] = {"zh_TW", "zh_CN", "de", "",  "fr",
                                           "ja",    "ko",    "pt_BR", "ru", "es"};
    if (langId < 1 || langId > int(std::size(kLocales)))
        return {};
    return QString::fromLatin1(kLocales[langId - 1]);
}

bool UseQtTranslation(int langId)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return false;
    // One translation at a time, owned by the application, so that it outlives every window.
    static QPointer<QTranslator> installed;
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QString locale = QtLocaleForLanguage(langId);
    if (locale.isEmpty())
        return false;
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_") + locale,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace platform
