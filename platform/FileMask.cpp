#include "platform/FileMask.h"

#include <QStringList>

namespace platform {

FileMask::FileMask(const QString& masks)
{
    QString rest = masks.trimmed();
    if (rest.isEmpty())
        rest = QStringLiteral("*.*");
    for (const QString& part : rest.split(u';')) {
        const QString p = part.trimmed();
        if (p.isEmpty())
            continue;
        if (p == u"*" || p == u"*.*") {
            all_ = true;
            continue;
        }
        Pattern pattern;
        pattern.folded = p.toCaseFolded();
        pattern.suffixOnly = p.startsWith(u'*') && !p.mid(1).contains(u'*') && !p.contains(u'?');
        patterns_.push_back(pattern);
    }
}

bool FileMask::Matches(const QString& name) const
{
    if (all_)
        return true;
    const QString folded = name.toCaseFolded();
    for (const Pattern& p : patterns_) {
        if (p.suffixOnly ? folded.endsWith(QStringView(p.folded).mid(1)) : MatchGeneral(p.folded, folded))
            return true;
    }
    return false;
}

// Greedy match that falls back to the last "*" on a mismatch: linear for one star and never
// worse than quadratic.
bool FileMask::MatchGeneral(const QString& pattern, const QString& name)
{
    qsizetype p = 0, n = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace platform
