// Sorting the list by a column: the records themselves are reordered, then every row is fetched
// again.
#include "components/files/Riredavevirazu28.h"

#include "components/files/Riredavevirazu28Model.h"

#include <QCollator>

namespace {

template <typename T>
int Sign(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

class RecordOrder {
public:
    RecordOrder(int column, bool descending) : column_(column), descending_(descending)
    {
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
    }

    int Compare(const TFileInfo& a, const TFileInfo& b) const
    {
        // The parent row leads in both directions. Two parent rows are equal: the quicksort's
        // scans rely on a pivot that compares equal to itself.
        const bool aUp = a.Name == u"..", bUp = b.Name == u"..";
        if (aUp || bUp)
            return aUp == bUp ? 0 : (aUp ? -1 : 1);
        int result;
        if (a.Kind == b.Kind)
            result = SameKind(a, b);
        else
            result = a.Kind == u"dir" ? -1 : 1;
        return descending_ ? -result : result;
    }

private:
    int SameKind(const TFileInfo& a, const TFileInfo& b) const
    {
        switch (column_) {
        case 0: return collator_.compare(a.Name, b.Name);
        case 1: return Sign(a.Size, b.Size);
        case 2: {
            if (a.TypeName.compare(b.TypeName, Qt::CaseInsensitive) == 0)
                return 0;
            if (a.TypeName.isEmpty())
                return -1;
            if (b.TypeName.isEmpty())
                return 1;
            return collator_.compare(a.TypeName, b.TypeName);
        }
        // The file times themselves, not their float texts: a text comparison puts files older
        // than 1918 (one digit fewer in the exponent) after newer ones.
        case 3: return Sign(a.LastWrite, b.LastWrite);
        case 4: return collator_.compare(a.AttrText, b.AttrText);
        default: return 0;
        }
    }

    int column_;
    bool descending_;
    QCollator collator_;
};

void QuickSort(std::vector<TFileInfo>& r, int L, int R, const RecordOrder& order)
{
    int I;
    do {
        I = L;
        int J = R;
        const TFileInfo pivot = r[size_t((L + R) / 2)];
        do {
            while (order.Compare(r[size_t(I)], pivot) < 0)
                ++I;
            while (order.Compare(r[size_t(J)], pivot) > 0)
                --J;
            if (I <= J) {
                if (I < J)
                    std::swap(r[size_t(I)], r[size_t(J)]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J)
            QuickSort(r, L, J, order);
        L = I;
    } while (I < R);
}

} // namespace

void TFbFilelistView28::ColumnClick(int Column)
{
    if (!sortEnabled_)
        return;
    clickedColumn_ = Column;
    if (Column == sortColumn_) {
        sortDescending_ = !sortDescending_;
    } else {
        sortColumn_ = Column;
        sortDescending_ = true;
    }
    SortRecords();
    ResetRows();
    UpdateHeaderArrows();
}

void TFbFilelistView28::LoadTypeNames()
{
    for (int i = 0; i < listCount_; ++i)
        if (!records_[size_t(i)].InfoLoaded)
            LoadShellInfo(records_[size_t(i)]);
}

void TFbFilelistView28::SortRecords()
{
    if (listCount_ < 2)
        return;
    // Type names are asked for on a row's first showing; a sort by type needs them all.
    if (sortColumn_ == 2)
        LoadTypeNames();
    QuickSort(records_, 0, listCount_ - 1, RecordOrder(sortColumn_, sortDescending_));
}
