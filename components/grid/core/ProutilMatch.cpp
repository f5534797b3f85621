// The filter and find matcher: comparison operators first, then wildcards.
#include "components/grid/core/Proutil.h"

#include <QLocale>
#include <QStringView>
#include <cmath>
#include <unordered_map>

namespace {

// Accepts only a finite number without surrounding blanks; the exponent letter is the one letter
// allowed, so "1e3" passes. On failure the caller moves on to dates and plain text.
bool StrictFloat(QStringView s, double& value)
{
    if (s.isEmpty() || s.front().isSpace() || s.back().isSpace())
        return false;
    for (QChar c : s)
        if (c.isLetter() && c != QLatin1Char('e') && c != QLatin1Char('E'))
            return false; // no "inf" or "nan"
    bool ok = false;
    value = QLocale::c().toDouble(s, &ok);
    return ok && std::isfinite(value);
}

// Compares text with the operand that follows the operator at opPos; returns text - operand as
// a sign (negative, zero, positive) and whether "=" follows the operator.
int CompareWithOperand(QStringView pattern, qsizetype opPos, QStringView text, bool& orEqual)
{
    qsizetype i = opPos + 1;
    orEqual = i < pattern.size() && pattern[i] == QLatin1Char('=');
    if (orEqual)
        ++i;
    while (i < pattern.size() && pattern[i] == QLatin1Char(' '))
        ++i;
    // The operand ends at a blank, "&" or "|". In ">= 10 & <20" the operand of ">" is "10", with
    // orEqual set.
    qsizetype end = i;
    while (end < pattern.size() && pattern[end] != QLatin1Char(' ') && pattern[end] != QLatin1Char('&') &&
           pattern[end] != QLatin1Char('|'))
        ++end;
    QStringView operand = pattern.mid(i, end - i);
    if (operand.startsWith(QLatin1Char('"')))
        operand = operand.mid(1);
    if (operand.endsWith(QLatin1Char('"')))
        operand.chop(1);
    operand = operand.left(255);

    // Numbers are tried first, then dates, then text, and both sides must parse. That order
    // matters: 9 is below 10 as a number, but "9" sorts after "10" as text.
    double a = 0, b = 0;
    if (StrictFloat(text, a) && StrictFloat(operand, b))
        return a < b ? -1 : (a > b ? 1 : 0);
    TDateTime da = 0, db = 0;
    if (StrToShortDateLocal(text.toString(), da) && StrToShortDateLocal(operand.toString(), db))
        return da < db ? -1 : (da > db ? 1 : 0);
    const int c = text.left(255).compare(operand, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Holds only views, so both strings must outlive the matcher. Offsets p and t mark where the
// unread pattern and text begin.
class TMatcher {
public:
    TMatcher(QStringView pattern, QStringView text) : P(pattern), T(text) {}
    bool Match(qsizetype p, qsizetype t);

private:
    bool Compare(qsizetype p, qsizetype t, bool& decided);
    bool Wildcards(qsizetype p, qsizetype t);

    QStringView P;
    QStringView T;
    std::unordered_map<quint64, bool> FMemo; // (pattern offset, text offset) after a "*"
};

// Also entered again from Wildcards after a "*", so comparisons apply to the rest of a pattern as
// well.
bool TMatcher::Match(qsizetype p, qsizetype t)
{
    bool decided = false;
    const bool result = Compare(p, t, decided);
    return decided ? result : Wildcards(p, t);
}

// Evaluates the first ">" and the first "<" in the rest of the pattern. It sets decided to false
// when the wildcards should have the last word.
bool TMatcher::Compare(qsizetype p, qsizetype t, bool& decided)
{
    const QStringView pat = P.mid(p);
    const QStringView txt = T.mid(t);
    const qsizetype gt = pat.indexOf(QLatin1Char('>'));
    const qsizetype lt = pat.indexOf(QLatin1Char('<'));
    bool greater = true, less = true, hasGreater = false, hasLess = false, orEqual = false;
    if (gt >= 0) {
        const int c = CompareWithOperand(pat, gt, txt, orEqual);
        greater = orEqual ? c >= 0 : c > 0;
        hasGreater = true;
    }
    if (lt >= 0) {
        const int c = CompareWithOperand(pat, lt, txt, orEqual);
        less = orEqual ? c <= 0 : c < 0;
        hasLess = true;
    }
    // With "!" a comparison that is not written counts as present, and its result keeps the
    // initial value true.
    if (pat.contains(QLatin1Char('!'))) {
        if (gt < 0)
            hasGreater = true;
        if (lt < 0)
            hasLess = true;
    }
    decided = true;
    if (pat.contains(QLatin1Char('^')) && (hasGreater || hasLess))
        return greater || less;
    // For ">1 & <5" the text "3" passes both sides; "7" fails the second and is rejected without
    // trying wildcards.
    if (pat.contains(QLatin1Char('&')) && hasGreater && hasLess)
        return greater && less;
    if (gt >= 0 && greater)
        return true;
    if (lt >= 0 && less)
        return true;
    // A lone comparison that fails is not final: the pattern is then read literally by Wildcards.
    decided = false;
    return false;
}

// Walks both strings together. "a*c" against "abc" matches the "a", then tries the rest "c" on the
// empty suffix, which fails, and on "c", which succeeds.
bool TMatcher::Wildcards(qsizetype p, qsizetype t)
{
    bool match = true;
    bool negate = false;
    while (match && !(p == P.size() && t == T.size())) {
        // Past the end of the pattern the null character falls to the last branch, whose bounds
        // check turns leftover text into a mismatch.
        const QChar c = p < P.size() ? P[p] : QChar(0);
        if (c == QLatin1Char('!')) {
            // Inverts the result of this whole call, wherever the "!" stands; a nested Match after
            // "*" has its own flag.
            negate = true;
            ++p;
        } else if (c == QLatin1Char('"')) {
            ++p;
        } else if (c == QLatin1Char('*')) {
            while (p < P.size() && P[p] == QLatin1Char('*'))
                ++p;
            match = false;
            // The rest of the pattern against ever longer suffixes, the empty one first.
            for (qsizetype k = T.size(); k >= t; --k) {
                // Pattern offset in the upper half, text offset in the lower. Without the memo,
                // patterns with several "*" would test the same pairs again and again.
                const quint64 key = (quint64(p) << 32) | quint64(k);
                auto it = FMemo.find(key);
                const bool ok = it != FMemo.end() ? it->second : (FMemo[key] = Match(p, k));
                if (ok) {
                    match = true;
                    break;
                }
            }
            break;
        } else if (c == QLatin1Char('?')) {
            // Stands for exactly one character, so "a?" does not match "a".
            if (t >= T.size())
                match = false;
            else {
                ++p;
                ++t;
            }
        } else {
            if (t < T.size() && p < P.size() && T[t] == c) {
                ++p;
                ++t;
            } else {
                match = false;
            }
        }
    }
    return negate ? !match : match;
}

bool IsOperator(QChar c)
{
    return c == QLatin1Char('&') || c == QLatin1Char(';') || c == QLatin1Char('^') || c == QLatin1Char('|');
}

} // namespace

// A new matcher for each call keeps the memo tied to one pattern and one text.
bool Matches(const QString& pattern, const QString& text)
{
    TMatcher m(pattern, text);
    return m.Match(0, 0);
}

bool MatchStr(const QString& pattern, const QString& text, bool caseSensitive)
{
    if (caseSensitive)
        return Matches(pattern, text);
    // The upper-cased temporaries live until the call returns, which is as long as the matcher's
    // views need them.
    return Matches(pattern.toUpper(), text.toUpper());
}

bool MatchStrEx(const QString& pattern, const QString& text, bool caseSensitive)
{
    QString p = pattern.trimmed();
    // Blanks next to the operators and "=" go, then every "=".
    QString squeezed;
    squeezed.reserve(p.size());
    for (qsizetype i = 0; i < p.size(); ++i) {
        // A run of blanks is treated as a whole and kept only between ordinary characters: "a & b
        // c" becomes "a&b c".
        if (p[i] == QLatin1Char(' ')) {
            qsizetype j = i;
            while (j < p.size() && p[j] == QLatin1Char(' '))
                ++j;
            const bool nextIsOp = j < p.size() && (IsOperator(p[j]) || p[j] == QLatin1Char('='));
            const bool prevIsOp = !squeezed.isEmpty() && (IsOperator(squeezed.back()) || squeezed.back() == QLatin1Char('='));
            if (!nextIsOp && !prevIsOp)
                squeezed += p.mid(i, j - i);
            // The loop's own increment then lands on the first character after the run.
            i = j - 1;
            continue;
        }
        squeezed += p[i];
    }
    squeezed.remove(QLatin1Char('='));

    bool result = false;
    QChar pending; // operator joining the next term to the running result
    qsizetype start = 0;
    bool first = true;
    // Runs one past the end so that the last term is evaluated too; an empty pattern becomes a
    // single empty term.
    for (qsizetype i = 0; i <= squeezed.size(); ++i) {
        if (i < squeezed.size() && !IsOperator(squeezed[i]))
            continue;
        // Terms are joined strictly from left to right without precedence, and every operator
        // except "&" means or: "a;b&c" is (a or b) and c.
        const bool term = MatchStr(squeezed.mid(start, i - start), text, caseSensitive);
        if (first)
            result = term;
        else if (pending == QLatin1Char('&'))
            result = result && term;
        else
            result = result || term;
        first = false;
        if (i < squeezed.size())
            pending = squeezed[i];
        start = i + 1;
    }
    return result;
}
