/*
 * Keeps one fixed table of the manual's languages, from which both the lookup by code and the list
 * of codes are answered.
 */
#include "manual/ManualLanguage.h"

#include <QList>

namespace manual {
namespace {

const QList<ManualLanguage>& Languages()
{
    // Built on the first call and constant until exit, so the pointers FindManualLanguage hands
    // out stay valid.
    static const QList<ManualLanguage> languages {
        {QStringLiteral("Eng"), QStringLiteral("Contents"), QStringLiteral("Torquin user manual"),
         {QStringLiteral("Liberation Sans")}, {QStringLiteral("Liberation Mono")}},
        {QStringLiteral("CHT"), QStringLiteral("目錄"), QStringLiteral("Torquin 使用手冊"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK TC")},
         {QStringLiteral("Liberation Mono"), QStringLiteral("Noto Sans Mono CJK TC")}},
    };
    return languages;
}

} // namespace

const ManualLanguage* FindManualLanguage(const QString& code)
{
    // By reference, since the entry's address is returned; the match is case-sensitive, so "eng"
    // gives nullptr.
    for (const ManualLanguage& language : Languages())
        if (language.code == code)
            return &language;
    return nullptr;
}

QStringList ManualLanguageCodes()
{
    QStringList codes;
    for (const ManualLanguage& language : Languages())
        codes << language.code;
    return codes;
}

} // namespace manual
