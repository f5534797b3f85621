// The cell checker's defaults, the sentence-capital check and the checkers' text helpers.
#include "components/grid/core/Psgcheck.h"

#include "components/grid/core/Psghtmle.h"

QString TProStringGridCheck::MarkError(int, int, const QString& Value)
{
    return Value;
}

QString TProStringGridCheck::Correct(int, int, const QString& Value)
{
    return Value;
}

// Looks at the two characters before each letter, so "hi. yes" becomes "Hi. Yes".
QString TCapitalCheck::Correct(int, int, const QString& Value)
{
    QString result = Value;
    // Starting as if a full stop and a blank came before makes the first letter count as a
    // sentence start.
    QChar twoBack = QLatin1Char('.');
    QChar oneBack = QLatin1Char(' ');
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar ch = result[i];
        if (oneBack == QLatin1Char(' ') &&
            (twoBack == QLatin1Char('.') || twoBack == QLatin1Char('!') || twoBack == QLatin1Char('?')) &&
            ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            result[i] = ch.toUpper();
        twoBack = oneBack;
        oneBack = ch;
    }
    return result;
}

namespace Psgcheck {

QString ReplaceOnce(const QString& S, const QString& Sub, const QString& New)
{
    // An empty Sub would be found at position 0 and insert New, so it counts as not found.
    const qsizetype p = Sub.isEmpty() ? -1 : S.indexOf(Sub);
    if (p < 0)
        return S;
    QString result = S;
    return result.replace(p, Sub.size(), New);
}

// Searches the text without tags and maps each match back into the tagged result. Tags already
// inserted do not count as visible, so positions found in plain stay valid as result grows.
QString HiLight(const QString& S, const QString& Sub, const QString& Tag, bool DoCase)
{
    if (Sub.isEmpty())
        return S;
    const QString plain = HTMLTagFree(S);
    const Qt::CaseSensitivity cs = DoCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString open = QLatin1Char('<') + Tag + QLatin1Char('>');
    const QString close = QLatin1String("</") + Tag + QLatin1Char('>');
    QString result = S;
    qsizetype from = 0;
    while (from <= plain.size()) {
        const qsizetype hit = plain.indexOf(Sub, from, cs);
        if (hit < 0)
            break;
        // HTMLVisibleIndex counts from 1. For "b" in "abc" with tag "u", p is 2 and e is 3, giving
        // "a<u>b</u>c".
        const int p = int(hit) + 1;
        const int e = p + int(Sub.size());
        result.insert(HTMLVisibleIndex(result, p), open);
        result.insert(HTMLVisibleIndex(result, e), close);
        from = e; // 0-based offset E: one character past the match
    }
    return result;
}

} // namespace Psgcheck
