/*
 * Words the build's failure message for undrawable characters: their count, the file and a sample,
 * led by the package to install when Chinese is among them.
 */
#include "manual/ManualFonts.h"

#include <QList>

namespace manual {

QString NotDrawnReason(const QString& missing, const QString& source)
{
    constexpr qsizetype kShown = 20;
    // Code points, not QChars: a character beyond U+FFFF is two QChars and would count twice.
    const QList<uint> all = missing.toUcs4();
    bool chinese = false;
    QString shown;
    // Runs past the 20 shown, so a Han character in 25th place still selects the Chinese advice.
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char32_t c = all[i];
        chinese = chinese || QChar::script(c) == QChar::Script_Han;
        if (i < kShown)
            shown += QString::fromUcs4(&c, 1);
    }
    if (all.size() > kShown)
        shown += QStringLiteral(" ...");
    const QString which = QStringLiteral("%1 character(s) of %2 would print as empty boxes (%3)")
                              .arg(all.size())
                              .arg(source, shown);
    if (chinese)
        return QStringLiteral("no installed font draws Chinese: install fonts-noto-cjk "
                              "(scripts/setup installs it); %1").arg(which);
    return QStringLiteral("no installed font draws them: %1").arg(which);
}

} // namespace manual
