/*
 * Sorts each wildcard pattern into a kind when it is built, so that matching a name takes the
 * cheapest test that fits: accept at once, compare the ending, or run the general matcher. A mask
 * is split at ";" into such patterns, and a name passes when at least one takes it.
 */
#include "platform/FileMask.h"

#include <QStringList>
#include <algorithm>

namespace platform {

FilePattern::FilePattern(const QString& pattern)
{
    if (pattern == u"*" || pattern == u"*.*") {
        kind_ = Kind::All;
    } else if (pattern.startsWith(u'*') && !pattern.mid(1).contains(u'*')
               && !pattern.contains(u'?')) {
        // A single leading star needs only an ending test: "*.txt" keeps ".txt". The text stays
        // unfolded because Matches compares it without case.
        kind_ = Kind::Suffix;
        text_ = pattern.mid(1);
    } else {
        kind_ = Kind::General;
        text_ = pattern.toCaseFolded();
    }
}

bool FilePattern::Matches(const QString& name) const
{
    switch (kind_) {
    case Kind::All: return true;
    case Kind::Suffix: return name.endsWith(text_, Qt::CaseInsensitive);
    case Kind::General: break;
    }
    return MatchGeneral(name.toCaseFolded());
}

// Greedy match that falls back to the last "*" on a mismatch: linear for one star and never
// worse than quadratic.
bool FilePattern::MatchGeneral(const QString& name) const
{
    qsizetype p = 0, n = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (p < text_.size() && (text_[p] == u'?' || text_[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < text_.size() && text_[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            // The star takes one more character and the rest is tried again: "a*bc" on "abbc"
            // fails at the second "b", resumes there and matches.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < text_.size() && text_[p] == u'*')
        ++p;
    return p == text_.size();
}

std::vector<FilePattern> ParseFileMask(const QString& masks)
{
    QString rest = masks.trimmed();
    if (rest.isEmpty())
        rest = QStringLiteral("*.*");
    // A mask of separators alone, such as ";", is not blank: it gives no patterns and so matches
    // no name.
    std::vector<FilePattern> out;
    for (const QString& part : rest.split(u';'))
        if (!part.trimmed().isEmpty())
            out.emplace_back(part.trimmed());
    return out;
}

bool MatchesAnyPattern(const std::vector<FilePattern>& patterns, const QString& name)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const FilePattern& p) { return p.Matches(name); });
}

FileMask::FileMask(const QString& masks) : patterns_(ParseFileMask(masks))
{
    all_ = std::any_of(patterns_.begin(), patterns_.end(),
                       [](const FilePattern& p) { return p.MatchesAll(); });
}

} // namespace platform
