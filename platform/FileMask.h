#pragma once
// File name masks the way the earlier file functions read them: "*" any run of characters, "?"
// one character, letters compared without case, "*" and "*.*" every name; several masks
// separated by ";" (blanks beside a ";" belong to the separator); a blank mask means "*.*".
// Callers that list a folder pattern by pattern, as find-first did, take the patterns one by
// one (`ParseFileMask`); callers that only ask whether a name passes take a `FileMask`.
#include <QString>
#include <vector>

namespace platform {

// One wildcard pattern; "*" and "*.*" take every name.
class FilePattern {
public:
    explicit FilePattern(const QString& pattern);
    bool Matches(const QString& name) const;
    bool MatchesAll() const { return kind_ == Kind::All; }

private:
    enum class Kind { All, Suffix, General };
    bool MatchGeneral(const QString& foldedName) const;

    Kind kind_ = Kind::All;
    QString text_; // the suffix, or the case-folded pattern
};

// The patterns of a mask in their order; a blank mask gives the one pattern "*.*".
std::vector<FilePattern> ParseFileMask(const QString& masks);

// Whether a name matches any of the patterns.
bool MatchesAnyPattern(const std::vector<FilePattern>& patterns, const QString& name);

class FileMask {
public:
    explicit FileMask(const QString& masks);
    bool Matches(const QString& name) const { return MatchesAnyPattern(patterns_, name); }
    bool MatchesAll() const { return all_; }

private:
    std::vector<FilePattern> patterns_;
    bool all_ = false;
};

} // namespace platform
