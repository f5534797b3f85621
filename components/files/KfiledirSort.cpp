// The second file list's size texts and sorting.
#include "components/files/Kfiledir.h"

#include <QFile>

#include <algorithm>
#include <sys/stat.h>

// Works in whole kilobytes once past 1023 bytes, and Mb is the largest unit, so 5 GB reads "5120
// Mb". For megabytes the bytes below a full kilobyte are dropped: 1572864 bytes give kb = 1536,
// whole 1, rest 512, and so "1.5 Mb".
QString TFileListView::CalculateSize(quint64 Size)
{
    if (Size < 1024)
        return QString::number(Size) + QStringLiteral(" Bytes");
    // One truncated decimal of the fraction, so that 2024 bytes read "1.9 Kb".
    const auto text = [](quint64 whole, quint64 rest, const char* unit) {
        // rest stays below 1024, so tenth is at most 9 and fits one digit; a zero tenth drops the
        // decimal altogether.
        const quint64 tenth = rest * 10 / 1024;
        return tenth ? QStringLiteral("%1.%2 %3").arg(whole).arg(tenth).arg(QLatin1String(unit))
                     : QStringLiteral("%1 %2").arg(whole).arg(QLatin1String(unit));
    };
    const quint64 kb = Size / 1024;
    if (kb < 1024)
        return text(kb, Size % 1024, "Kb");
    return text(kb / 1024, kb % 1024, "Mb");
}

quint64 TFileListView::CalculateFileSize(const QString& FileName)
{
    // From the file's status, never by opening it: opening a pipe would wait for a writer.
    struct stat st {};
    // stat follows symbolic links, so a link gives its target's size and a dangling link gives
    // UnknownSize.
    if (::stat(QFile::encodeName(FileName).constData(), &st) != 0)
        return TFileRecord::UnknownSize;
    return quint64(st.st_size);
}

int TFileListView::CompareNames(const QString& A, const QString& B)
{
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // Must be called with from inside the string, since s[from] is read before any bound is
    // checked; the loop below tests for the ends first.
    const auto runEnd = [&](const QString& s, qsizetype from) {
        const bool digits = isDigit(s[from]);
        qsizetype i = from;
        while (i < s.size() && isDigit(s[i]) == digits)
            ++i;
        return i;
    };
    qsizetype a = 0, b = 0;
    for (;;) {
        // The name that ends first sorts first; when both end together the difference is 0, which
        // happens for identical names alone.
        if (a == A.size() || b == B.size())
            return (a == A.size() ? 0 : 1) - (b == B.size() ? 0 : 1);
        const qsizetype ae = runEnd(A, a), be = runEnd(B, b);
        const bool ad = isDigit(A[a]), bd = isDigit(B[b]);
        if (ad != bd)
            return ad ? -1 : 1;
        const QStringView ra = QStringView(A).mid(a, ae - a), rb = QStringView(B).mid(b, be - b);
        int c = 0;
        // A longer digit run counts as the larger number, so "file9" comes before "file10" without
        // converting to an integer that could overflow. Zeros in front count as length too: "007"
        // sorts after "10".
        if (ad && ra.size() != rb.size())
            c = ra.size() < rb.size() ? -1 : 1;
        else
            c = ra.compare(rb, Qt::CaseSensitive);
        if (c != 0)
            return c < 0 ? -1 : 1;
        a = ae;
        b = be;
    }
}

void TFileListView::ColClick(int Column)
{
    while (int(directions_.size()) <= Column)
        directions_.push_back(1);
    // Each column remembers its own direction, starting at 1 and flipped before use. The first
    // click on Size therefore sorts with -1, which puts the smallest files first and unknown sizes
    // last.
    directions_[Column] = -directions_[Column];
    sortColumn_ = Column;
    sortDirection_ = directions_[Column];
    sizeSort_ = Column == 1;
    // In virtual mode rows not yet shown have no size, so all sizes are fetched before sorting by
    // them.
    if (sizeSort_ && virtual_)
        GetSizesOfAllFiles();
    Sort();
}

void TFileListView::SortFiles()
{
    const int dir = sortDirection_;
    const bool bySize = sizeSort_;
    std::stable_sort(files_.begin(), files_.end(), [&](const TFileRecord& x, const TFileRecord& y) {
        // Folders stand above files in either direction, because dir is not applied here.
        if (x.Folder != y.Folder)
            return x.Folder;
        if (bySize) {
            // Folders tie when sorting by size, and the stable sort leaves them in their previous
            // order.
            if (x.Folder)
                return false;
            // Larger first, times the direction; an unknown size counts as the largest.
            const int c = x.Size > y.Size ? -1 : (x.Size < y.Size ? 1 : 0);
            return c * dir < 0;
        }
        return CompareNames(x.Name, y.Name) * dir < 0;
    });
}

void TFileListView::Sort()
{
    const int oldRow = currentIndex().isValid() ? currentIndex().row() : -1;
    // Rows move in the sort, so the current entry is remembered by name and looked up again
    // afterwards.
    const QString keep = oldRow >= 0 ? files_[oldRow].Name : QString();
    SortFiles();
    ResetRows();
    if (oldRow < 0)
        return;
    int row = -1;
    for (int i = 0; i < int(files_.size()); ++i)
        if (files_[i].Name == keep) {
            row = i;
            break;
        }
    if (row < 0 && oldRow < int(files_.size()))
        row = oldRow;
    if (row < 0)
        return;
    setCurrentIndex(RowIndex(row));
    scrollTo(RowIndex(row));
}
