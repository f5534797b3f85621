#pragma once
// The cell checker the grid holds in CellChecker: a plug-in that corrects and marks cell texts.
// The grid calls StartCheck before a range, Correct and MarkError for each cell (as UseCorrect
// and UseMarkError say; AutoCorrect and AutoMarkError for edited cells), StopCheck after; with
// GotoCell it moves its cursor to each cell checked and back. The base class changes nothing;
// TCapitalCheck capitalises sentence starts. ReplaceOnce and HiLight are text helpers for checks
// built on it.
#include <QObject>
#include <QString>

class TProStringGridCheck : public QObject {
public:
    explicit TProStringGridCheck(QObject* parent = nullptr) : QObject(parent) {}
    bool GotoCell = false;
    bool UseCorrect = false;
    bool UseMarkError = false;
    bool AutoCorrect = false;
    bool AutoMarkError = false;
    virtual QString MarkError(int ACol, int ARow, const QString& Value);
    virtual QString Correct(int ACol, int ARow, const QString& Value);
    virtual void StartCheck() {}
    virtual void StopCheck() {}
};

// Capitalises the first letter (a to z) of the text and of every sentence that follows ".", "!"
// or "?" and one space.
class TCapitalCheck : public TProStringGridCheck {
public:
    using TProStringGridCheck::TProStringGridCheck;
    QString Correct(int ACol, int ARow, const QString& Value) override;
};

namespace Psgcheck {
// S with its first occurrence of Sub (case-sensitive) replaced by New.
QString ReplaceOnce(const QString& S, const QString& Sub, const QString& New);
// Every occurrence of Sub in the visible text of S (every tag, line breaks included, counts as
// nothing) wrapped in "<Tag>" "</Tag>"; the search resumes one character after a match, so that
// a match never opens before the previous one has closed.
QString HiLight(const QString& S, const QString& Sub, const QString& Tag, bool DoCase);
} // namespace Psgcheck
