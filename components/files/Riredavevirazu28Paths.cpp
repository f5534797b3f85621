// Path, slash and character routines of the file-explorer controls.
#include "components/files/Riredavevirazu28Routines.h"

#include <limits>

namespace {
constexpr QChar kSlash = u'/';
}

QString AddSlash(const QString& S)
{
    // An empty path stays empty; a slash added to it would name the root folder.
    if (S.isEmpty() || S.endsWith(kSlash))
        return S;
    return S + kSlash;
}

QString DelSlash(const QString& S)
{
    return S.endsWith(kSlash) ? S.chopped(1) : S;
}

QString SlashSep(const QString& Path, const QString& S)
{
    // With either part empty the result is empty, not the other part.
    if (Path.isEmpty() || S.isEmpty())
        return {};
    return AddSlash(Path) + S;
}

QString AddNullToStr(const QString& S)
{
    if (S.isEmpty() || S.endsWith(QChar(0)))
        return S;
    return S + QChar(0);
}

QString ExtractFileExt(const QString& Path)
{
    const qsizetype nameStart = Path.lastIndexOf(kSlash) + 1;
    const qsizetype dot = Path.lastIndexOf(u'.');
    // Covers three cases: no dot (-1), a dot that begins the name, and a dot in a folder's name.
    // In "/a.b/c" the name starts at 5 and the dot is at 2.
    if (dot <= nameStart)
        return {};
    return Path.mid(dot);
}

QString ExtractFileNameOnly(const QString& Path)
{
    QString name = Path.mid(Path.lastIndexOf(kSlash) + 1);
    const QString ext = ExtractFileExt(Path);
    if (!ext.isEmpty()) {
        const qsizetype at = name.indexOf(ext);
        if (at >= 0)
            name.remove(at, ext.size());
    }
    return name;
}

bool StrContains(const QString& S1, const QString& S2)
{
    for (const QChar c : S1)
        if (S2.contains(c))
            return true;
    return false;
}

// The position of the N-th C counted from 1: the second "/" in "/a/b" is at 3. With fewer than N
// the result is the largest int.
int numpos(QChar C, const QString& S, int N)
{
    int seen = 0;
    for (qsizetype i = 0; i < S.size(); ++i)
        if (S[i] == C && ++seen == N)
            return int(i) + 1;
    return std::numeric_limits<int>::max();
}

int PosCount(QChar C, const QString& S)
{
    return int(S.count(C));
}

int LastPos(QChar C, const QString& S)
{
    // Counted from 1, so 0 means that C does not occur.
    return int(S.lastIndexOf(C)) + 1;
}

QString ConvertSize(qint64 Size, const QString& Kind)
{
    if (Kind.toUpper() == QLatin1String("DIR"))
        return QStringLiteral(" ");
    // Small files count as 1 KB instead of 0; 0 bytes stay 0, and larger sizes round down, 2047
    // giving 1 KB.
    if (Size >= 1 && Size <= 1023)
        Size = 1024;
    return QString::number(Size / 1024) + QLatin1String(" KB");
}
