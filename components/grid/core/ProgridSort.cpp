// Sorting of TProStringGrid. The order is decided on an index vector over keys decoded once a
// cell (style, number, date, check state, collation key), running the same quicksort with middle
// pivot and i/j scheme that swapped rows would run, so the result (ties included) is the
// row-swapping sort's; then the rows move once. No comparison parses text.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"

#include "platform/DateParse.h"
#include "platform/FormatSettings.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <algorithm>
#include <map>
#include <memory>
#include <charconv>
#include <optional>

// The sorter is a friend of the grid and so not in an unnamed namespace; the key it keeps per
// cell lives in a named one beside it.
namespace gridsort {

// The part of a cell's key every comparison reads, kept small: a sort of 100,000 rows touches
// these for each comparison, and a large record costs more in memory than the parsing it saves.
struct TCellKey {
    double Num = 0;
    double Date = 0;
    int Image = 0;
    quint8 Style = ssAlphabetic; // the style this cell resolves to when it is row1
    bool Decoded = false;
    bool Blank = false;
    bool NumOk = false;
    bool NumDone = false;  // an automatic column reads numbers of other cells only when asked
    bool DateDone = false; // an automatic column reads dates only when row1 asks
    bool Check = false;
    bool HasText = false;
};

} // namespace gridsort

namespace {

using gridsort::TCellKey;

bool LooksLikeDate(const QString& s)
{
    // A "/" at position 2 or 3 (1-based), not at the end, with a digit on each side.
    for (int p : {1, 2})
        if (p + 1 < s.size() && s[p] == QLatin1Char('/') && s[p - 1].isDigit() && s[p + 1].isDigit())
            return true;
    return false;
}

// The plain decimal texts of most numeric columns ("-12.50"), read without Qt's locale-aware
// conversion, which costs more than the rest of a sort; anything else answers false and goes
// the general way. from_chars rounds correctly, so the value is the one Qt would give.
bool PlainDecimal(QStringView v, double& value)
{
    char buf[32];
    const qsizetype n = v.size();
    if (n == 0 || n > qsizetype(sizeof buf))
        return false;
    bool digit = false, dot = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = v[i].unicode();
        if (ch >= u'0' && ch <= u'9')
            digit = true;
        else if (ch == u'.' && !dot)
            dot = true;
        else if (!(ch == u'-' && i == 0))
            return false;
        buf[i] = char(ch);
    }
    if (!digit)
        return false;
    const auto [end, ec] = std::from_chars(buf, buf + n, value);
    return ec == std::errc() && end == buf + n;
}

// Number as the numeric styles read it: prefix and suffix removed once, thousand separators
// removed for ssFinancial, the decimal separator turned into "."; empty is a valid 0.
bool NumberOf(const QString& text, bool financial, const QString& prefix, const QString& suffix, double& value)
{
    const platform::FormatSettings& fs = platform::DefaultFormatSettings();
    if (prefix.isEmpty() && suffix.isEmpty() && !financial && fs.DecimalSeparator == QLatin1Char('.')) {
        // Nothing to remove or replace: read the text where it is, without a copy.
        const QStringView v = QStringView(text).trimmed();
        if (v.isEmpty()) {
            value = 0;
            return true;
        }
        if (PlainDecimal(v, value))
            return true;
        bool ok = false;
        value = v.toDouble(&ok);
        return ok;
    }
    QString s = text;
    if (!prefix.isEmpty()) {
        const int at = s.indexOf(prefix);
        if (at >= 0)
            s.remove(at, prefix.size());
    }
    if (!suffix.isEmpty()) {
        const int at = s.indexOf(suffix);
        if (at >= 0)
            s.remove(at, suffix.size());
    }
    if (financial)
        s.remove(fs.ThousandSeparator);
    if (fs.DecimalSeparator != QLatin1Char('.')) {
        const int at = s.indexOf(fs.DecimalSeparator);
        if (at >= 0)
            s[at] = QLatin1Char('.');
    }
    s = s.trimmed();
    if (s.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = s.toDouble(&ok);
    return ok;
}

double DateOf(const QString& s)
{
    const platform::FormatSettings& fs = platform::DefaultFormatSettings();
    TDateTime d = 0;
    if (platform::TryStrToDate(s.trimmed(), d, fs))
        return d;
    const int space = s.trimmed().indexOf(QLatin1Char(' '));
    if (space > 0) {
        TDateTime t = 0;
        if (platform::TryStrToDate(s.trimmed().left(space), d, fs) &&
            platform::TryStrToTime(s.trimmed().mid(space + 1), t, fs))
            return d + t;
    }
    return 0;
}

template <typename T> int Sign3(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

// Decodes the keys of one column on first use and compares rows by them.
class TGridSorter {
public:
    explicit TGridSorter(TProStringGrid& grid)
        : G(grid), IgnoreBlanks(grid.SortSettings()->IgnoreBlanks()),
          BlanksLast(grid.SortSettings()->BlankPos() == blLast),
          Ascending(grid.SortSettings()->Direction() == sdAscending), Full(grid.SortSettings()->Full()),
          ColCount(grid.ColCount())
    {
    }

    int Compare(int col, int r1, int r2)
    {
        TColumn& c = Column(col);
        // Sized once for every row before two references into it are taken.
        if (c.Keys.size() < size_t(G.RowCount()))
            c.Keys.resize(size_t(G.RowCount()));
        TCellKey& a = Key(c, col, r1);
        TCellKey& b = Key(c, col, r2);
        int res = ByStyle(c, col, a, b, r1, r2);
        if (IgnoreBlanks && a.Blank != b.Blank) {
            const int first = Ascending ? -1 : 1; // the blank row goes first
            res = a.Blank ? first : -first;
            if (BlanksLast)
                res = -res;
        }
        return res;
    }

    int CompareLine(int col, int r1, int r2)
    {
        for (;;) {
            const int res = Compare(col, r1, r2);
            if (res != 0 || !Full || col > ColCount - 2)
                return res;
            ++col;
        }
    }

    int CompareLineIndexed(int idx, int r1, int r2)
    {
        TSortIndexList& list = G.SortIndexes();
        for (; idx < list.Count(); ++idx) {
            int res = Compare(list.GetSortColumns(idx), r1, r2);
            if (res != 0)
                return list.GetSortDirections(idx) ? res : -res;
            if (!Full)
                return 0;
        }
        return 0;
    }

    // The quicksort of rows over positions lo..hi of Pos (Pos holds the row each position has).
    void QuickSort(std::vector<int>& Pos, int base, int col, int lo, int hi, bool indexed)
    {
        if (!indexed && QuickSortPacked(Pos, base, col, lo, hi))
            return;
        QuickSortGeneric(Pos, base, col, lo, hi, indexed);
    }

    // Whether Compare orders the rows first..last consistently: one style for all of them and no
    // comparison event.
    bool ConsistentOrder(int col, int first, int last)
    {
        TColumn& c = Column(col);
        if (c.Style == ssCustom || c.Style == ssRaw)
            return false;
        if (c.Style != ssAutomatic)
            return true;
        for (int r = first; r <= last; ++r)
            if (Key(c, col, r).Style != Key(c, col, first).Style)
                return false;
        return true;
    }

private:
    struct TColumn;

    // One row's key in a sort column, packed so that a comparison reads one small record: the
    // number, the first eight UTF-16 units of the text as two big-endian words (an ordinal
    // comparison of those words orders two texts as the full comparison does wherever they
    // differ), and the row. Longer texts keep their whole text aside for ties.
    struct TPacked {
        double Num;
        quint64 P1, P2;
        int Row;
        int Long; // index into the column's long texts, -1 for a text of at most eight units
        quint8 Style;
        quint8 Len;
        bool Blank;
        bool Check;
    };

    // One column's packed records for the rows Base.. of a sort, by row; the keys a record does
    // not hold itself (dates, image indexes, long texts) beside them.
    struct TPackedColumn {
        bool Packable = false;
        std::vector<TPacked> Rows;
        std::vector<QString> Long;
        std::vector<double> Date;
        std::vector<int> Image;
        TPackedColumn* Next = nullptr; // the following column's, once a tie asked for it
    };

    static bool TextStyle(int s) { return s == ssAlphabetic || s == ssAlphaCase || s == ssAlphaNoCase || s == ssHTML; }
    static bool NumStyle(int s) { return s == ssNumeric || s == ssFinancial; }
    static bool DateStyle(int s) { return s == ssDate || s == ssShortDateEU || s == ssShortDateUS; }

    enum : quint8 { kNum = 1, kText = 2, kDate = 4 }; // which keys a packed record carries

    static quint8 KeysOf(int style)
    {
        return NumStyle(style) ? kNum : TextStyle(style) ? kText : DateStyle(style) ? kDate : 0;
    }

    static void PackText(const TColumn& c, QString t, TPacked& e, TPackedColumn& pc)
    {
        if (c.Style == ssAlphaNoCase) {
            for (QChar& ch : t)
                if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
                    ch = QChar(ch.unicode() - 32);
        } else if (c.Style == ssHTML) {
            t = HTMLStrip(t);
        }
        quint64 w[2] = {0, 0};
        const int n = std::min<int>(int(t.size()), 8);
        const char16_t* u = reinterpret_cast<const char16_t*>(t.constData());
        for (int i = 0; i < n; ++i)
            w[i / 4] |= quint64(u[i]) << (16 * (3 - i % 4));
        e.P1 = w[0];
        e.P2 = w[1];
        e.Len = quint8(n);
        e.Long = -1;
        if (t.size() > 8) {
            e.Long = int(pc.Long.size());
            pc.Long.push_back(std::move(t));
        }
    }

    // The keys a record of the given style needs for itself; the others follow when a row of
    // another style is row1 (an automatic column's number meeting a word).
    void PackKeys(const TColumn& c, const QString& text, quint8 want, TPacked& e, TPackedColumn& pc)
    {
        if (want & kNum) {
            double v = 0;
            e.Num = NumberOf(text, c.Style == ssFinancial, c.Prefix, c.Suffix, v) ? v : 0.0;
        }
        if (want & kText)
            PackText(c, text, e, pc);
        if (want & kDate) {
            if (pc.Date.empty())
                pc.Date.assign(PackedCount, 0.0);
            pc.Date[size_t(e.Row - PackedBase)] = text.isEmpty()                 ? 0.0
                                                  : c.Style == ssShortDateEU ? StrToShortDateEU(text)
                                                  : c.Style == ssShortDateUS ? StrToShortdateUS(text)
                                                                             : DateOf(text);
        }
    }

    // The packed records of a column for the rows of the running sort, decoded on first use and
    // kept by row; the sort column's are made in the order of Rows instead (they are sorted in
    // place, and a tie never looks them up by row). A column whose comparison cannot be packed
    // (the locale styles and the two comparison events) answers with Packable false.
    TPackedColumn& PackedColumn(int col, const int* Rows = nullptr)
    {
        std::unique_ptr<TPackedColumn>& slot = Packed[col];
        if (slot)
            return *slot;
        slot = std::make_unique<TPackedColumn>();
        TPackedColumn& pc = *slot;
        TColumn& c = Column(col);
        switch (c.Style) {
        case ssAnsiAlphaCase:
        case ssAnsiAlphaNoCase:
        case ssUnicode:
        case ssCustom:
        case ssRaw:
            return pc;
        default:
            break;
        }
        pc.Packable = true;
        // Reserved and appended: a sized vector would write its 100,000 records twice.
        pc.Rows.reserve(PackedCount);
        quint8 present = 0;
        for (size_t i = 0; i < PackedCount; ++i) {
            TPacked& p = pc.Rows.emplace_back(
                TPacked{0, 0, 0, Rows ? Rows[i] : PackedBase + int(i), -1, 0, 0, false, false});
            const QString text = G.Cells(col, p.Row);
            p.Blank = text.isEmpty();
            int s = c.Style;
            if (s == ssAutomatic) {
                const TCellType t = G.GetCellType(col, p.Row);
                if (t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox)
                    s = ssCheckBox;
                else if (!text.isEmpty() && IsType(text) != atString)
                    s = ssNumeric;
                else if (LooksLikeDate(text))
                    s = ssDate;
                else
                    s = ssAlphabetic;
                if (G.HasCheckBox(col, p.Row))
                    G.GetCheckBoxState(col, p.Row, p.Check);
            } else if (s == ssCheckBox) {
                G.GetCheckBoxState(col, p.Row, p.Check);
            } else if (s == ssImages) {
                if (pc.Image.empty())
                    pc.Image.assign(PackedCount, 0);
                G.GetImageIdx(col, p.Row, pc.Image[size_t(p.Row - PackedBase)]);
            }
            p.Style = quint8(s);
            present |= KeysOf(s);
            PackKeys(c, text, KeysOf(s), p, pc);
        }
        // Row1's style decides a comparison: where styles are mixed, every row gets each key a
        // present style reads.
        for (TPacked& p : pc.Rows) {
            const quint8 missing = present & ~KeysOf(p.Style);
            if (missing)
                PackKeys(c, G.Cells(col, p.Row), missing, p, pc);
        }
        return pc;
    }

    // The column's comparison on packed keys: the results of ByStyle with the blanks rule, and
    // with Full the following columns' on a tie.
    int PackedCompare(TPackedColumn& pc, int col, const TPacked& a, const TPacked& b)
    {
        int res;
        switch (a.Style) {
        case ssAlphabetic:
        case ssAlphaCase:
        case ssAlphaNoCase:
        case ssHTML:
            if (a.P1 != b.P1)
                res = a.P1 < b.P1 ? -1 : 1;
            else if (a.P2 != b.P2)
                res = a.P2 < b.P2 ? -1 : 1;
            else if (a.Long < 0 || b.Long < 0)
                res = Sign3(a.Long < 0 ? int(a.Len) : 9, b.Long < 0 ? int(b.Len) : 9);
            else
                res = Sign3(QString::compare(pc.Long[size_t(a.Long)], pc.Long[size_t(b.Long)], Qt::CaseSensitive), 0);
            break;
        case ssNumeric:
        case ssFinancial:
            res = Sign3(a.Num, b.Num);
            break;
        case ssDate:
        case ssShortDateEU:
        case ssShortDateUS:
            res = Sign3(pc.Date[size_t(a.Row - PackedBase)], pc.Date[size_t(b.Row - PackedBase)]);
            break;
        case ssImages:
            res = Sign3(pc.Image[size_t(a.Row - PackedBase)], pc.Image[size_t(b.Row - PackedBase)]);
            break;
        case ssCheckBox:
            res = Sign3(int(a.Check), int(b.Check));
            break;
        default:
            res = 1; // ssAutomatic left unresolved
        }
        if (IgnoreBlanks && a.Blank != b.Blank) {
            const int first = Ascending ? -1 : 1;
            res = a.Blank ? first : -first;
            if (BlanksLast)
                res = -res;
        }
        if (res != 0 || !Full || col > ColCount - 2)
            return res;
        if (!pc.Next)
            pc.Next = &PackedColumn(col + 1);
        TPackedColumn& next = *pc.Next;
        if (!next.Packable)
            return CompareLine(col + 1, a.Row, b.Row);
        return PackedCompare(next, col + 1, next.Rows[size_t(a.Row - PackedBase)],
                             next.Rows[size_t(b.Row - PackedBase)]);
    }

    // Decodes the rows of lo..hi once into packed records and runs the quicksort on copies of
    // them. Answers false, leaving Pos as it was, when the column cannot be packed.
    bool QuickSortPacked(std::vector<int>& Pos, int base, int col, int lo, int hi)
    {
        int minRow = Pos[size_t(lo - base)], maxRow = minRow;
        for (int i = lo; i <= hi; ++i) {
            minRow = std::min(minRow, Pos[size_t(i - base)]);
            maxRow = std::max(maxRow, Pos[size_t(i - base)]);
        }
        Packed.clear();
        PackedBase = minRow;
        // The rows lo..hi are the rows minRow..maxRow in some order: every sort hands a range.
        PackedCount = size_t(maxRow - minRow + 1);
        const int n = hi - lo + 1;
        if (PackedCount != size_t(n))
            return false;
        TPackedColumn& pc = PackedColumn(col, &Pos[size_t(lo - base)]);
        if (!pc.Packable)
            return false;
        std::vector<TPacked>& e = pc.Rows;
        const int sign = G.FSortSign;
        auto sortRange = [&](auto&& self, int l, int h) -> void {
            while (l < h) {
                const TPacked pivot = e[size_t((l + h) / 2 - lo)];
                int i = l, j = h;
                do {
                    while (i < h && PackedCompare(pc, col, pivot, e[size_t(i - lo)]) == sign)
                        ++i;
                    while (j > l && PackedCompare(pc, col, e[size_t(j - lo)], pivot) == sign)
                        --j;
                    if (i <= j) {
                        if (i != j && PackedCompare(pc, col, e[size_t(i - lo)], e[size_t(j - lo)]) != 0)
                            std::swap(e[size_t(i - lo)], e[size_t(j - lo)]);
                        ++i;
                        --j;
                    }
                } while (i <= j);
                if (l < j)
                    self(self, l, j);
                l = i;
            }
        };
        sortRange(sortRange, lo, hi);
        for (int i = 0; i < n; ++i)
            Pos[size_t(lo + i - base)] = e[size_t(i)].Row;
        Packed.clear();
        return true;
    }

    std::map<int, std::unique_ptr<TPackedColumn>> Packed;
    int PackedBase = 0;
    size_t PackedCount = 0;

public:
    void QuickSortGeneric(std::vector<int>& Pos, int base, int col, int lo, int hi, bool indexed)
    {
        while (lo < hi) {
            const int pivot = Pos[size_t((lo + hi) / 2 - base)];
            const int sign = indexed ? 1 : G.FSortSign;
            auto line = [&](int r1, int r2) {
                return indexed ? CompareLineIndexed(0, r1, r2) : CompareLine(col, r1, r2);
            };
            int i = lo, j = hi;
            do {
                while (line(pivot, Pos[size_t(i - base)]) == sign && i < hi)
                    ++i;
                while (line(Pos[size_t(j - base)], pivot) == sign && j > lo)
                    --j;
                if (i <= j) {
                    if (i != j && (indexed || line(Pos[size_t(i - base)], Pos[size_t(j - base)]) != 0))
                        std::swap(Pos[size_t(i - base)], Pos[size_t(j - base)]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (lo < j)
                QuickSortGeneric(Pos, base, col, lo, j, indexed);
            lo = i; // the second recursion as a loop
        }
    }

private:
    struct TColumn {
        bool Ready = false;
        TSortStyle Style = ssAlphabetic;
        QString Prefix, Suffix;
        std::vector<TCellKey> Keys;
        std::vector<QString> Texts;                    // on first need: the ordinal text
        std::vector<std::optional<QCollatorSortKey>> Collated;
        std::optional<QCollator> Collator;
    };

    TColumn& Column(int col)
    {
        if (col < int(Columns.size()) && Columns[size_t(col)].Ready)
            return Columns[size_t(col)];
        if (col >= int(Columns.size()))
            Columns.resize(size_t(col) + 1);
        TColumn& c = Columns[size_t(col)];
        if (!c.Ready) {
            c.Style = G.SortSettings()->AutoFormat() ? ssAutomatic : ssAlphabetic;
            G.GetColFormat(col, c.Style, c.Prefix, c.Suffix);
            if (c.Style == ssAnsiAlphaCase || c.Style == ssAnsiAlphaNoCase || c.Style == ssUnicode) {
                c.Collator.emplace(QLocale());
                c.Collator->setCaseSensitivity(c.Style == ssAnsiAlphaCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
            }
            c.Ready = true;
        }
        return c;
    }

    TCellKey& Key(TColumn& c, int col, int row)
    {
        if (row >= int(c.Keys.size()))
            c.Keys.resize(size_t(row) + 1);
        TCellKey& k = c.Keys[size_t(row)];
        if (!k.Decoded)
            Decode(k, c, col, row);
        return k;
    }

    // The text a cell is compared by, read from the grid on first need.
    const QString& TextOf(TColumn& c, TCellKey& k, int col, int row)
    {
        if (c.Texts.size() < c.Keys.size())
            c.Texts.resize(c.Keys.size());
        QString& t = c.Texts[size_t(row)];
        if (!k.HasText) {
            t = G.Cells(col, row);
            if (c.Style == ssAlphaNoCase) {
                for (QChar& ch : t)
                    if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
                        ch = QChar(ch.unicode() - 32);
            } else if (c.Style == ssHTML) {
                t = HTMLStrip(t);
            }
            k.HasText = true;
        }
        return t;
    }

    const QCollatorSortKey& CollatedOf(TColumn& c, int col, int row)
    {
        if (c.Collated.size() < c.Keys.size())
            c.Collated.resize(c.Keys.size());
        std::optional<QCollatorSortKey>& key = c.Collated[size_t(row)];
        if (!key)
            key = c.Collator->sortKey(G.Cells(col, row));
        return *key;
    }

    void Decode(TCellKey& k, TColumn& c, int col, int row)
    {
        k.Decoded = true;
        const QString text = G.Cells(col, row);
        k.Blank = text.isEmpty();
        TSortStyle s = c.Style;
        if (s == ssAutomatic) {
            const TCellType t = G.GetCellType(col, row);
            if (t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox)
                s = ssCheckBox;
            else if (!text.isEmpty() && IsType(text) != atString)
                s = ssNumeric;
            else if (LooksLikeDate(text))
                s = ssDate;
            else
                s = ssAlphabetic;
        }
        k.Style = s;
        // An automatic column may meet any of the four resolved styles as row1's, so its cells
        // carry all four keys.
        const bool any = c.Style == ssAutomatic;
        if (s == ssNumeric || s == ssFinancial) {
            k.NumOk = NumberOf(text, c.Style == ssFinancial, c.Prefix, c.Suffix, k.Num);
            k.NumDone = true;
        }
        k.DateDone = true;
        if (any && s != ssDate)
            k.DateDone = false;
        else if (s == ssDate)
            k.Date = text.isEmpty() ? 0 : DateOf(text);
        else if (s == ssShortDateEU)
            k.Date = text.isEmpty() ? 0 : StrToShortDateEU(text);
        else if (s == ssShortDateUS)
            k.Date = text.isEmpty() ? 0 : StrToShortdateUS(text);
        if ((any && G.HasCheckBox(col, row)) || s == ssCheckBox)
            G.GetCheckBoxState(col, row, k.Check);
        if (s == ssImages)
            G.GetImageIdx(col, row, k.Image);
    }

    int ByStyle(TColumn& c, int col, TCellKey& a, TCellKey& b, int r1, int r2)
    {
        switch (c.Style == ssAutomatic ? TSortStyle(a.Style) : c.Style) {
        case ssAlphabetic:
        case ssAlphaCase:
        case ssAlphaNoCase:
        case ssHTML:
            return Sign3(QString::compare(TextOf(c, a, col, r1), TextOf(c, b, col, r2), Qt::CaseSensitive), 0);
        case ssAnsiAlphaCase:
        case ssAnsiAlphaNoCase:
        case ssUnicode:
            return Sign3(CollatedOf(c, col, r1).compare(CollatedOf(c, col, r2)), 0);
        case ssNumeric:
        case ssFinancial:
            for (auto [k, r] : {std::pair{&a, r1}, std::pair{&b, r2}})
                if (!k->NumDone) {
                    k->NumOk = NumberOf(G.Cells(col, r), c.Style == ssFinancial, c.Prefix, c.Suffix, k->Num);
                    k->NumDone = true;
                }
            // A text that does not convert counts as 0, like an empty one: ordering it after the
            // numbers in one direction and before them in the other would make the order
            // depend on which row is row1.
            return Sign3(a.NumOk ? a.Num : 0.0, b.NumOk ? b.Num : 0.0);
        case ssDate:
        case ssShortDateEU:
        case ssShortDateUS:
            for (auto [k, r] : {std::pair{&a, r1}, std::pair{&b, r2}})
                if (!k->DateDone) {
                    k->Date = k->Blank ? 0 : DateOf(G.Cells(col, r));
                    k->DateDone = true;
                }
            return Sign3(a.Date, b.Date);
        case ssCustom: {
            int res = 0;
            if (G.OnCustomCompare)
                G.OnCustomCompare(&G, G.Cells(col, r1), G.Cells(col, r2), res);
            return res;
        }
        case ssRaw: {
            int res = 0;
            if (G.OnRawCompare)
                G.OnRawCompare(&G, col, r1, r2, res);
            return res;
        }
        case ssImages:
            return Sign3(a.Image, b.Image);
        case ssCheckBox:
            return Sign3(int(a.Check), int(b.Check));
        case ssAutomatic:
            return 1;
        }
        return 0;
    }

    TProStringGrid& G;
    const bool IgnoreBlanks, BlanksLast, Ascending, Full;
    const int ColCount;
    std::vector<TColumn> Columns;
};

void TProStringGrid::InitSortXRef()
{
    FSortXRef.Clear();
    for (int r = 0; r < RowCount(); ++r)
        FSortXRef.Add(r);
}

int TProStringGrid::UnSortedRowIndex(int ARow) const
{
    return ARow >= 0 && ARow < FSortXRef.Count() ? FSortXRef.GetInteger(ARow) : ARow;
}

int TProStringGrid::SortedRowIndex(int ARow) const
{
    const int at = FSortXRef.IndexOf(ARow);
    return at >= 0 ? at : ARow;
}

int TProStringGrid::Compare(int ACol, int ARow1, int ARow2)
{
    return TGridSorter(*this).Compare(ACol, ARow1, ARow2);
}

int TProStringGrid::CompareLine(int ACol, int ARow1, int ARow2)
{
    return TGridSorter(*this).CompareLine(ACol, ARow1, ARow2);
}

int TProStringGrid::CompareLineIndexed(int AIdx, int ARow1, int ARow2)
{
    return TGridSorter(*this).CompareLineIndexed(AIdx, ARow1, ARow2);
}

bool TProStringGrid::SortLine(int ACol, int ARow1, int ARow2)
{
    TGridSorter sorter(*this);
    for (int c = ACol; c < ColCount() + NumHiddenColumns(); ++c) {
        const int res = sorter.Compare(c, ARow1, ARow2);
        if (res == FSortSign) {
            SortSwapRows(ARow1, ARow2);
            return true;
        }
        if (res != 0)
            return false;
    }
    return false;
}

void TProStringGrid::SortSwapRows(int ARow1, int ARow2)
{
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= RowCount() || ARow2 >= RowCount())
        return;
    const int lo = std::min(ARow1, ARow2), hi = std::max(ARow1, ARow2);
    std::vector<int> order(static_cast<size_t>(hi - lo + 1));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::swap(order.front(), order.back());
    ApplySortOrder(SortSettings()->Column(), lo, order, false, Row());
}

void TProStringGrid::ApplySortOrder(int ACol, int First, const std::vector<int>& Order, bool TrackCursor,
                                    int SavedRow)
{
    const int n = int(Order.size());
    bool moved = false;
    for (int i = 0; i < n && !moved; ++i)
        moved = Order[size_t(i)] != i;
    if (!moved)
        return;
    if (FSortXRef.Count() == RowCount()) {
        std::vector<int> x(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            x[size_t(i)] = FSortXRef.GetInteger(First + Order[size_t(i)]);
        for (int i = 0; i < n; ++i)
            FSortXRef.SetInteger(First + i, x[size_t(i)]);
    }
    if (SortSettings()->SingleColumn()) {
        // Only the sort column's texts and object slots change places.
        std::vector<QString> texts(static_cast<size_t>(n));
        std::vector<void*> objects(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            texts[size_t(i)] = Cells(ACol, First + Order[size_t(i)]);
            objects[size_t(i)] = Objects(ACol, First + Order[size_t(i)]);
        }
        for (int i = 0; i < n; ++i) {
            SetCells(ACol, First + i, texts[size_t(i)]);
            SetObjects(ACol, First + i, objects[size_t(i)]);
        }
        return;
    }
    const bool keepCol0 = SortSettings()->NormalCellsOnly() && FixedCols() > 0;
    std::vector<QString> col0;
    std::vector<void*> obj0;
    if (keepCol0)
        for (int i = 0; i < n; ++i) {
            col0.push_back(Cells(0, First + i));
            obj0.push_back(Objects(0, First + i));
        }
    ReorderRows(First, Order);
    if (keepCol0)
        for (int i = 0; i < n; ++i) {
            SetCells(0, First + i, col0[size_t(i)]);
            SetObjects(0, First + i, obj0[size_t(i)]);
        }
    if (MouseActions()->DisjunctRowSelect() && Navigation()->MoveRowOnSort()) {
        const bool persistent = MouseActions()->RowSelectPersistent();
        auto slot = [&](int displ) { return size_t(persistent ? RemapRowInv(displ) : displ); };
        std::vector<char> flags(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const size_t s = slot(First + Order[size_t(i)]);
            flags[size_t(i)] = s < FRowSelect.size() ? FRowSelect[s] : 0;
        }
        for (int i = 0; i < n; ++i) {
            const size_t s = slot(First + i);
            if (s < FRowSelect.size())
                FRowSelect[s] = flags[size_t(i)];
        }
    }
    if (TrackCursor && SavedRow >= First && SavedRow < First + n) {
        for (int i = 0; i < n; ++i)
            if (First + Order[size_t(i)] == SavedRow) {
                FocusCell(Col(), First + i, true);
                break;
            }
    }
}

namespace {

// The frame every sort shares: nothing painted meanwhile, and DisplRowCount equal to RowCount after.
struct TUpdateLock {
    explicit TUpdateLock(TProStringGrid& g) : G(g) { G.BeginUpdate(); }
    ~TUpdateLock()
    {
        G.SetDisplRowCount(G.RowCount());
        G.EndUpdate();
    }
    TProStringGrid& G;
};

std::vector<int> Identity(int n)
{
    std::vector<int> v(size_t(std::max(0, n)));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = i;
    return v;
}

} // namespace

void TProStringGrid::QuickSort(int ACol, int Left, int Right)
{
    if (Left < 0 || Right >= RowCount() || Left >= Right)
        return;
    FSortSign = SortSettings()->Direction() == sdAscending ? 1 : -1;
    TGridSorter sorter(*this);
    std::vector<int> pos = Identity(Right - Left + 1);
    for (int& p : pos)
        p += Left;
    sorter.QuickSort(pos, Left, ACol, Left, Right, false);
    for (int& p : pos)
        p -= Left;
    TUpdateLock lock(*this);
    ApplySortOrder(ACol, Left, pos, false, Row());
}

void TProStringGrid::QuickSortIndexed(int Left, int Right)
{
    if (Left < 0 || Right >= RowCount() || Left >= Right || SortIndexes().Count() == 0)
        return;
    TGridSorter sorter(*this);
    std::vector<int> pos = Identity(Right - Left + 1);
    for (int& p : pos)
        p += Left;
    sorter.QuickSort(pos, Left, 0, Left, Right, true);
    for (int& p : pos)
        p -= Left;
    TUpdateLock lock(*this);
    ApplySortOrder(SortSettings()->Column(), Left, pos, false, Row());
}

void TProStringGrid::QSort()
{
    if (FSortXRef.Count() != RowCount())
        InitSortXRef();
    FSortIndexes.Clear();
    FSortSign = SortSettings()->Direction() == sdAscending ? 1 : -1;
    const int first = FixedRows(), last = RowCount() - 1 - FixedFooters();
    if (last <= first)
        return;
    const int col = SortSettings()->Column();
    TGridSorter sorter(*this);
    std::vector<int> pos = Identity(last - first + 1);
    for (int& p : pos)
        p += first;
    sorter.QuickSort(pos, first, col, first, last, false);
    for (int& p : pos)
        p -= first;
    const int saved = Row();
    TUpdateLock lock(*this);
    ApplySortOrder(col, first, pos, Navigation()->MoveRowOnSort(), saved);
}

void TProStringGrid::QSortIndexed()
{
    if (FSortIndexes.Count() == 0)
        throw EProGridError(QStringLiteral("No indexes specified for indexed sort"));
    if (FSortXRef.Count() != RowCount())
        InitSortXRef();
    const int first = FixedRows(), last = RowCount() - 1 - FixedFooters();
    if (last <= first)
        return;
    TGridSorter sorter(*this);
    std::vector<int> pos = Identity(last - first + 1);
    for (int& p : pos)
        p += first;
    sorter.QuickSort(pos, first, 0, first, last, true);
    for (int& p : pos)
        p -= first;
    const int saved = Row();
    TUpdateLock lock(*this);
    ApplySortOrder(SortSettings()->Column(), first, pos, Navigation()->MoveRowOnSort(), saved);
}

void TProStringGrid::QSortGroup()
{
    if (FSortXRef.Count() != RowCount())
        InitSortXRef();
    FSortSign = SortSettings()->Direction() == sdAscending ? 1 : -1;
    const int first = FixedRows(), last = RowCount() - 1 - FixedFooters();
    if (last <= first)
        return;
    const int col = SortSettings()->Column();
    TGridSorter sorter(*this);
    std::vector<int> pos = Identity(last - first + 1);
    for (int& p : pos)
        p += first;
    for (int r = first; r <= last; ++r) {
        if (!IsNode(r) || GetNodeState(r))
            continue;
        const int span = GetNodeSpan(r);
        if (span - 1 > 2 && r + span - 1 <= last)
            sorter.QuickSort(pos, first, col, r + 1, r + span - 1, false);
    }
    for (int& p : pos)
        p -= first;
    const int saved = Row();
    TUpdateLock lock(*this);
    ApplySortOrder(col, first, pos, true, saved);
}

void TProStringGrid::QUnSort()
{
    // From the first normal row on, so that a grid without fixed rows gets its row 0 back too.
    const int first = FixedRows();
    if (FSortXRef.Count() != RowCount() || RowCount() - first < 2)
        return;
    // Distinct values sorted ascending: any correct sort gives the quicksort's order.
    std::vector<int> order = Identity(RowCount() - first);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return FSortXRef.GetInteger(a + first) < FSortXRef.GetInteger(b + first);
    });
    TUpdateLock lock(*this);
    ApplySortOrder(SortSettings()->Column(), first, order, false, Row());
}

void TProStringGrid::SortByColumn(int ACol)
{
    const int first = FixedRows(), last = RowCount() - 1 - FixedFooters();
    if (last - first < 1)
        return;
    FSortSign = SortSettings()->Direction() == sdAscending ? 1 : -1;
    if (FSortXRef.Count() != RowCount())
        InitSortXRef();
    TGridSorter sorter(*this);
    std::vector<int> pos = Identity(last - first + 1);
    for (int& p : pos)
        p += first;
    if (sorter.ConsistentOrder(ACol, first, last)) {
        // Neighbour passes swap only strictly misordered pairs: on a consistent order, a stable sort.
        std::stable_sort(pos.begin(), pos.end(),
                         [&](int a, int b) { return sorter.Compare(ACol, b, a) == FSortSign; });
    } else {
        // Cells of different styles (a number meeting a word, a check box among texts) or a
        // comparison event need not form an order; the passes' result then depends on their path.
        // A consistent order is done after as many passes as rows; a cycle would never end, so
        // the passes stop there.
        int passes = int(pos.size());
        for (bool swapped = true; swapped && passes-- > 0;) {
            swapped = false;
            for (size_t i = 0; i + 1 < pos.size(); ++i)
                if (sorter.Compare(ACol, pos[i], pos[i + 1]) == FSortSign) {
                    std::swap(pos[i], pos[i + 1]);
                    swapped = true;
                }
        }
    }
    for (int& p : pos)
        p -= first;
    TUpdateLock lock(*this);
    ApplySortOrder(ACol, first, pos, false, Row());
}
