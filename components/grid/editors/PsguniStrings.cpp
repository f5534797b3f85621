/*
 * Implements list operations and text formats over a few virtual primitives, so a concrete list
 * supplies storage and inherits the rest. Whole text and comma text are cut by free functions, and
 * the pieces go in through the virtual Add. Operations that replace or reorder content hold an
 * UpdateBracket, whose nested counts reach SetUpdateState only at the outermost begin and end. The
 * 8-bit view holds no strings: it converts to and from UTF-8 on each access to the wide list.
 */
#include "components/grid/editors/PsguniStrings.h"

namespace {

bool IsBreak(QChar c)
{
    const ushort u = c.unicode();
    return u == 0 || u == 10 || u == 11 || u == 12 || u == 13 || u == 0x2028 || u == 0x2029;
}

// An empty string gives false here; JoinCommaText itself handles the positions where an empty
// string needs quotes.
bool NeedsQuotes(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() <= 32 || c == '"' || c == ',')
            return true;
    return false;
}

QString Quoted(const QString& s)
{
    QString q = s;
    q.replace('"', QStringLiteral("\"\""));
    return '"' + q + '"';
}

// NUL is left out because SplitCommaText's at() returns it past the end; counting it as blank
// would keep the skipping loops running forever.
bool IsBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// Runs BeginUpdate/EndUpdate around a scope, also when the scope throws.
class UpdateBracket {
public:
    explicit UpdateBracket(TWideStrings& list) : List(list) { List.BeginUpdate(); }
    ~UpdateBracket() { List.EndUpdate(); }
    // A copy would call EndUpdate a second time and unbalance the count.
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    TWideStrings& List;
};

} // namespace

// Each pass takes the characters up to a break, then steps over that break. "a", CR LF, CR LF, "b"
// gives "a", "" and "b": the second pass starts on a break and adds an empty line. LF followed by
// CR counts as two breaks.
QStringList SplitWideText(const QString& text)
{
    QStringList lines;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype start = i;
        while (i < n && !IsBreak(text[i]))
            ++i;
        lines.append(text.mid(start, i - start));
        if (i < n) {
            const bool cr = text[i].unicode() == 13;
            ++i;
            if (cr && i < n && text[i].unicode() == 10)
                ++i;
        }
    }
    return lines;
}

QString JoinCommaText(const QStringList& strings)
{
    // An empty list is written as empty text, so a list of one empty string needs the quotes to
    // stay distinct from it.
    if (strings.size() == 1 && strings[0].isEmpty())
        return QStringLiteral("\"\"");
    QStringList pieces;
    for (const QString& s : strings)
        pieces.append(NeedsQuotes(s) ? Quoted(s) : s);
    // An unquoted empty last piece would not be read back; written as "" it is.
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.last() = QStringLiteral("\"\"");
    return pieces.join(',');
}

// Blanks separate pieces just as commas do, and a comma with nothing before it gives an empty
// piece. The text a, "b ""c""",,d reads as a, then b "c", then an empty string, then d. A comma at
// the very end adds nothing.
QStringList SplitCommaText(const QString& text)
{
    QStringList out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return k < n ? text[k] : QChar(0); };
    while (IsBlank(at(i)))
        ++i;
    // A NUL outside quotes ends the reading; inside quotes it is kept as a character.
    while (i < n && at(i) != QChar(0)) {
        QString piece;
        if (at(i) == '"') {
            ++i;
            // A doubled quote adds one quote and reading goes on; a single one closes the piece.
            // Without a closing quote the piece runs to the end of the text.
            while (i < n) {
                if (at(i) == '"') {
                    if (at(i + 1) == '"') {
                        piece += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                piece += at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < n && at(i).unicode() > 32 && at(i) != ',')
                ++i;
            piece = text.mid(start, i - start);
        }
        out.append(piece);
        while (IsBlank(at(i)))
            ++i;
        if (at(i) == ',') {
            ++i;
            while (IsBlank(at(i)))
                ++i;
        }
    }
    return out;
}

// Zero means equal after lowercasing. The sign follows code unit order, not the locale's
// alphabetical order.
int CompareWideText(const QString& a, const QString& b, const QLocale& language)
{
    return QString::compare(language.toLower(a), language.toLower(b), Qt::CaseSensitive);
}

QByteArray TAnsiStringsForWideStrings::Get(int index) const { return WideStrings->Get(index).toUtf8(); }
int TAnsiStringsForWideStrings::GetCount() const { return WideStrings->GetCount(); }
void TAnsiStringsForWideStrings::Clear() { WideStrings->Clear(); }
void TAnsiStringsForWideStrings::Delete(int index) { WideStrings->Delete(index); }
void TAnsiStringsForWideStrings::Insert(int index, const QByteArray& text)
{
    // Bytes that are not valid UTF-8 arrive as replacement characters.
    WideStrings->Insert(index, QString::fromUtf8(text));
}
int TAnsiStringsForWideStrings::Add(const QByteArray& text)
{
    const int index = GetCount();
    Insert(index, text);
    return index;
}
QList<QByteArray> TAnsiStringsForWideStrings::Strings() const
{
    QList<QByteArray> out;
    for (int i = 0; i < GetCount(); ++i)
        out.append(Get(i));
    return out;
}

// The view only stores the pointer here; the list is not yet constructed, so nothing may be called
// through it.
TWideStrings::TWideStrings() : AnsiView(this) {}
TWideStrings::~TWideStrings() = default;

// With these defaults a list keeps no objects: PutObject drops what it gets, so AddObject stores
// the text alone.
QObject* TWideStrings::GetObject(int) const { return nullptr; }
void TWideStrings::PutObject(int, QObject*) {}
void TWideStrings::SetUpdateState(bool) {}
int TWideStrings::GetCapacity() const { return GetCount(); }
void TWideStrings::SetCapacity(int) {}

int TWideStrings::Add(const QString& text)
{
    const int index = GetCount();
    Insert(index, text);
    return index;
}

int TWideStrings::AddObject(const QString& text, QObject* object)
{
    const int index = Add(text);
    PutObject(index, object);
    return index;
}

void TWideStrings::Append(const QString& text) { Add(text); }

void TWideStrings::InsertObject(int index, const QString& text, QObject* object)
{
    Insert(index, text);
    PutObject(index, object);
}

void TWideStrings::Put(int index, const QString& text)
{
    // Read before Delete, which removes the object along with its string; the new text then takes
    // over both position and object.
    QObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, text, object);
}

void TWideStrings::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    UpdateBracket bracket(*this);
    const QString text = Get(curIndex);
    QObject* object = GetObject(curIndex);
    Delete(curIndex);
    // newIndex counts in the list after the removal, so it is the string's final position: moving
    // 0 to 2 in a, b, c, d gives b, c, a, d.
    InsertObject(newIndex, text, object);
}

void TWideStrings::Exchange(int index1, int index2)
{
    UpdateBracket bracket(*this);
    const QString t1 = Get(index1), t2 = Get(index2);
    QObject* o1 = GetObject(index1);
    QObject* o2 = GetObject(index2);
    // Put keeps the object already at the index, so each object has to be set separately
    // afterwards.
    Put(index1, t2);
    PutObject(index1, o2);
    Put(index2, t1);
    PutObject(index2, o1);
}

int TWideStrings::IndexOf(const QString& text) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (CompareWideText(Get(i), text, LanguageValue) == 0)
            return i;
    return -1;
}

// Searching for null finds the first string without an object.
int TWideStrings::IndexOfObject(QObject* object) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetObject(i) == object)
            return i;
    return -1;
}

// Compares texts in order; attached objects play no part.
bool TWideStrings::Equals(const TWideStrings& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i)
        if (Get(i) != other.Get(i))
            return false;
    return true;
}

// Calls must pair with EndUpdate. Assign, for instance, takes the count to 1 and its AddStrings to
// 2, yet SetUpdateState runs once with true and once with false.
void TWideStrings::BeginUpdate()
{
    if (UpdateCount++ == 0)
        SetUpdateState(true);
}

void TWideStrings::EndUpdate()
{
    if (--UpdateCount == 0)
        SetUpdateState(false);
}

QString TWideStrings::GetTextStr() const
{
    QString text;
    // The strings "a" and "b" become a CR LF b CR LF. A string that itself holds a break comes
    // back from SetTextStr as several.
    for (int i = 0; i < GetCount(); ++i)
        text += Get(i) + QStringLiteral("\r\n");
    return text;
}

void TWideStrings::SetTextStr(const QString& text)
{
    UpdateBracket bracket(*this);
    Clear();
    for (const QString& line : SplitWideText(text))
        Add(line);
}

QString TWideStrings::GetCommaText() const { return JoinCommaText(ToStringList()); }

void TWideStrings::SetCommaText(const QString& text)
{
    UpdateBracket bracket(*this);
    Clear();
    for (const QString& piece : SplitCommaText(text))
        Add(piece);
}

int TWideStrings::IndexOfName(const QString& name) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const QString s = Get(i);
        // The first '=' ends the name, so "a=b=c" has the name "a"; strings without '=' are passed
        // over.
        const qsizetype eq = s.indexOf('=');
        if (eq >= 0 && CompareWideText(s.left(eq), name, LanguageValue) == 0)
            return i;
    }
    return -1;
}

QString TWideStrings::GetName(int index) const
{
    const QString s = Get(index);
    const qsizetype eq = s.indexOf('=');
    return eq >= 0 ? s.left(eq) : QString();
}

// An empty result can mean a missing name as well as an empty value; IndexOfName tells them apart.
QString TWideStrings::GetValue(const QString& name) const
{
    const int i = IndexOfName(name);
    return i >= 0 ? Get(i).mid(name.size() + 1) : QString();
}

void TWideStrings::SetValue(const QString& name, const QString& value)
{
    const int i = IndexOfName(name);
    // An empty value removes the entry. Otherwise an existing entry keeps its place and object but
    // takes the name as spelled by the caller.
    if (!value.isEmpty()) {
        if (i < 0)
            Add(name + '=' + value);
        else
            Put(i, name + '=' + value);
    } else if (i >= 0) {
        Delete(i);
    }
}

void TWideStrings::Assign(const TWideStrings& source)
{
    // Clear would otherwise empty the source before it is copied.
    if (&source == this)
        return;
    UpdateBracket bracket(*this);
    Clear();
    AddStrings(source);
}

void TWideStrings::Assign(const QStringList& source)
{
    UpdateBracket bracket(*this);
    Clear();
    AddStrings(source);
}

// Goes through the destination's virtual Assign, so an override there takes effect.
void TWideStrings::AssignTo(TWideStrings& dest) const { dest.Assign(*this); }

void TWideStrings::AssignTo(QStringList& dest) const { dest = ToStringList(); }

void TWideStrings::AddStrings(const TWideStrings& source)
{
    UpdateBracket bracket(*this);
    for (int i = 0; i < source.GetCount(); ++i)
        AddObject(source.Get(i), source.GetObject(i));
}

void TWideStrings::AddStrings(const QStringList& source)
{
    UpdateBracket bracket(*this);
    for (const QString& s : source)
        Add(s);
}

QStringList TWideStrings::ToStringList() const
{
    QStringList out;
    for (int i = 0; i < GetCount(); ++i)
        out.append(Get(i));
    return out;
}

void TWideStrings::SetAnsiStrings(const QList<QByteArray>& strings)
{
    UpdateBracket bracket(*this);
    Clear();
    for (const QByteArray& s : strings)
        AnsiView.Add(s);
}

void TWideStrings::Error(const QString& message, int data) const
{
    // Any %1 in the message is replaced by data.
    throw EStringListError(QString(message).arg(data));
}
