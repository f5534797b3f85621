// HTML cell texts as texts (highlighting, embedded control values) and the drawing seam.
#include "components/grid/core/Psghtmle.h"

#include "components/grid/core/Proutil.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// A "<" opens a tag only when a ">" closes it later; stripping keeps an unclosed rest as text.
bool OpensTag(const QString& text, qsizetype i)
{
    return text[i] == QLatin1Char('<') && text.indexOf(QLatin1Char('>'), i + 1) >= 0;
}

THTMLRenderer& Renderer()
{
    static THTMLRenderer renderer;
    return renderer;
}

QString Escape(QString value)
{
    return value.replace(QLatin1Char('<'), QLatin1String("&lt;")).replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

QString Unescape(QString value)
{
    return value.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
}

// The text between the two double quotes after the attribute word (searched upper-cased, after a
// blank so that "ID=" is not found inside "VALID=").
QString Attribute(const QString& tag, const QString& upperTag, const char* word)
{
    const QString key = QLatin1Char(' ') + QLatin1String(word) + QLatin1Char('=');
    qsizetype p = upperTag.indexOf(key);
    if (p < 0)
        return QString();
    const qsizetype q1 = tag.indexOf(QLatin1Char('"'), p + key.size());
    if (q1 < 0)
        return QString();
    const qsizetype q2 = tag.indexOf(QLatin1Char('"'), q1 + 1);
    if (q2 < 0)
        return QString();
    return tag.mid(q1 + 1, q2 - q1 - 1);
}

struct ControlTag {
    qsizetype Start = -1; // index of "<"
    qsizetype End = -1;   // index of ">"
    QString Type, Width, ID, Value;
};

bool FindControl(const QString& s, const QString& id, ControlTag& found)
{
    const QString upper = s.toUpper();
    qsizetype from = 0;
    while (true) {
        const qsizetype start = upper.indexOf(QLatin1String("<CONTROL "), from);
        if (start < 0)
            return false;
        const qsizetype end = s.indexOf(QLatin1Char('>'), start);
        if (end < 0)
            return false;
        const QString tag = s.mid(start, end - start);
        const QString upperTag = upper.mid(start, end - start);
        if (Attribute(tag, upperTag, "ID") == id) {
            found.Start = start;
            found.End = end;
            found.Type = Attribute(tag, upperTag, "TYPE").toUpper();
            found.Width = Attribute(tag, upperTag, "WIDTH");
            found.ID = id;
            found.Value = Unescape(Attribute(tag, upperTag, "VALUE"));
            return true;
        }
        from = end + 1;
    }
}

// Draws the visible text in the painter's font and pen: what an HTML cell shows until the tag
// language has its renderer.
bool StrippedDraw(QPainter* Canvas, const THTMLDrawArgs& Args, THTMLDrawResult& Result)
{
    QString text = HTMLStrip(Args.Text);
    Result.PlainText = text;
    text.remove(QLatin1Char('\n')).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFontMetrics fm = Canvas ? QFontMetrics(Canvas->font()) : QFontMetrics(QFont());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    Result.XSize = std::min(widest, std::max(1, Args.Rect.width()));
    if (Args.MeasureOnly || Args.HitTestOnly)
        Result.YSize = fm.boundingRect(QRect(0, 0, std::max(1, Args.Rect.width()), 65535),
                                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text).height();
    if (Args.HitTestOnly || Args.MeasureOnly || !Canvas)
        return true;
    const bool single = !text.contains(QLatin1Char('\n'));
    if (single && !Args.WordWrap)
        text = fm.elidedText(text, Qt::ElideRight, Args.Rect.width());
    Canvas->drawText(Args.Rect, Qt::AlignLeft | Qt::AlignTop | (single ? Qt::TextSingleLine : Qt::TextWordWrap), text);
    return true;
}

} // namespace

int HTMLVisibleIndex(const QString& Text, int VisiblePos)
{
    int count = 1;
    bool inTag = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (!inTag && OpensTag(Text, i))
            inTag = true;
        if (count == VisiblePos)
            return int(i);
        if (!inTag)
            ++count;
        else if (Text[i] == QLatin1Char('>'))
            inTag = false;
    }
    return int(Text.size());
}

QString HTMLTagFree(const QString& Text)
{
    QString out;
    out.reserve(Text.size());
    bool inTag = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (!inTag && OpensTag(Text, i))
            inTag = true;
        if (!inTag)
            out += Text[i];
        else if (Text[i] == QLatin1Char('>'))
            inTag = false;
    }
    return out;
}

QString HiLight(const QString& S, const QString& H, const QString& Tag, bool DoCase)
{
    if (H.isEmpty())
        return S;
    const QString visible = HTMLTagFree(S);
    const Qt::CaseSensitivity cs = DoCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString open = QLatin1Char('<') + Tag + QLatin1Char('>');
    const QString close = QLatin1String("</") + Tag + QLatin1Char('>');
    QString result = S;
    qsizetype from = 0;
    int lastEnd = -1;       // visible position after the previous match
    qsizetype afterClose = 0; // index just after the previous closing tag
    while (true) {
        const qsizetype hit = visible.indexOf(H, from, cs);
        if (hit < 0)
            break;
        const int p = int(hit) + 1;
        // A match right after the previous one opens after that one's closing tag, not before it
        // (the visible-position mapping alone would nest the two).
        const qsizetype at = p == lastEnd ? afterClose : HTMLVisibleIndex(result, p);
        result.insert(at, open);
        const qsizetype closeAt = HTMLVisibleIndex(result, p + int(H.size()));
        result.insert(closeAt, close);
        lastEnd = p + int(H.size());
        afterClose = closeAt + close.size();
        from = hit + H.size();
    }
    return result;
}

QString UnHiLight(const QString& S, const QString& Tag)
{
    QString result = S;
    for (const QString& t : {QLatin1Char('<') + Tag + QLatin1Char('>'), QLatin1String("</") + Tag + QLatin1Char('>')}) {
        qsizetype p;
        while ((p = result.indexOf(t, 0, Qt::CaseInsensitive)) >= 0)
            result.remove(p, t.size());
    }
    return result;
}

bool GetControlValue(const QString& S, const QString& ID, QString& Value)
{
    ControlTag tag;
    if (!FindControl(S, ID, tag))
        return false;
    Value = tag.Value;
    return true;
}

bool SetControlValue(QString& S, const QString& ID, const QString& Value)
{
    ControlTag tag;
    if (!FindControl(S, ID, tag))
        return false;
    const QString rewritten = QStringLiteral("<CONTROL ID=\"%1\" VALUE=\"%2\" WIDTH=\"%3\" TYPE=\"%4\">")
                                  .arg(ID, Escape(Value), tag.Width, tag.Type);
    S.replace(tag.Start, tag.End - tag.Start + 1, rewritten);
    return true;
}

bool IsWinXP = true; // every system this runs on has the styled look; IsThemeActive decides the rest

bool HTMLDrawEx(QPainter* Canvas, const THTMLDrawArgs& Args, THTMLDrawResult& Result)
{
    // AnchorValue and HoverRect stay as the caller passed them until a hit sets them.
    Result.PlainText.clear();
    Result.FocusAnchor.clear();
    Result.XSize = Result.YSize = Result.AnchorCount = 0;
    Result.MouseLink = -1;
    Result.ControlRect = QRect();
    Result.ControlID.clear();
    Result.ControlValue.clear();
    Result.ControlKind.clear();
    if (const THTMLRenderer& r = Renderer())
        return r(Canvas, Args, Result);
    return StrippedDraw(Canvas, Args, Result);
}

void SetHTMLRenderer(THTMLRenderer Renderer_)
{
    Renderer() = std::move(Renderer_);
}

void PrintBitmap(QPainter* Canvas, const QRect& Rect, const QImage& Bitmap)
{
    if (!Canvas || Bitmap.isNull() || Rect.isEmpty())
        return;
    Canvas->drawImage(Rect, Bitmap, Bitmap.rect());
}
