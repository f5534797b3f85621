#pragma once
// File name masks the way the earlier file functions read them: "*" any run of characters, "?"
// one character, letters compared without case, "*" and "*.*" every name; several masks
// separated by ";" (blanks beside a ";" belong to the separator); a blank mask means "*.*".
#include <QString>
#include <vector>

namespace platform {

class FileMask {
public:
    explicit FileMask(const QString& masks);
    bool Matches(const QString& name) const;
    bool MatchesAll() const { return all_; }

private:
    struct Pattern {
        QString folded; // case-folded pattern
        bool suffixOnly = false; // "*" followed by plain text
    };
    static bool MatchGeneral(const QString& pattern, const QString& name);

    std::vector<Pattern> patterns_;
    bool all_ = false;
};

} // namespace platform
