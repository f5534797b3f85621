#pragma once
// File masks as the desktop's find-first took them, shared by both file lists: a mask is a list
// of wildcard patterns separated by ";" ("*.txt; *.csv"), an empty mask takes every name.
#include <QString>
#include <QStringList>
#include <vector>

// A wildcard pattern as find-first took it: "*" any run, "?" one character, letters without
// regard to case; "*" and "*.*" take every name.
class Wildcard {
public:
    explicit Wildcard(const QString& pattern)
    {
        if (pattern == u"*" || pattern == u"*.*") {
            kind_ = Kind::All;
        } else if (pattern.startsWith(u'*') && !pattern.mid(1).contains(u'*')
                   && !pattern.contains(u'?')) {
            kind_ = Kind::Suffix;
            text_ = pattern.mid(1);
        } else {
            kind_ = Kind::General;
            text_ = pattern.toCaseFolded();
        }
    }

    bool Matches(const QString& name) const
    {
        switch (kind_) {
        case Kind::All: return true;
        case Kind::Suffix: return name.endsWith(text_, Qt::CaseInsensitive);
        case Kind::General: break;
        }
        return MatchGeneral(name.toCaseFolded());
    }

private:
    enum class Kind { All, Suffix, General };

    // Greedy match that falls back to the last "*" on a mismatch: linear for one star, and
    // never worse than quadratic.
    bool MatchGeneral(const QString& name) const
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

    Kind kind_ = Kind::All;
    QString text_;
};

// The patterns of a mask; an empty mask gives the one pattern "*.*".
std::vector<Wildcard> ParseMask(const QString& mask);

// Whether name matches any of the patterns.
bool MatchesAny(const std::vector<Wildcard>& patterns, const QString& name);
