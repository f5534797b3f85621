/*
 * Draws and measures text with Qt under DT_ flags, and finds, removes and assigns the "&" keys of
 * captions. Both DrawText and MeasureText go through one translation of the flags, so a measured
 * size fits what is drawn later. WithFreeAccelKey builds on the other caption helpers and is
 * called for one caption after another with the same `taken` string, so earlier captions have
 * first choice of keys.
 */
#include "platform/TextDraw.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

namespace platform {

namespace {

// Left and top are zero flags that cannot be tested for, so they are what remains when no other
// alignment bit is set. Centre wins over right, and vertical centre over bottom.
int QtFlags(quint32 flags)
{
    int f = 0;
    if (flags & DT_CENTER)
        f |= Qt::AlignHCenter;
    else if (flags & DT_RIGHT)
        f |= Qt::AlignRight;
    else
        f |= Qt::AlignLeft;
    if (flags & DT_SINGLELINE) {
        f |= Qt::TextSingleLine;
        if (flags & DT_VCENTER)
            f |= Qt::AlignVCenter;
        else if (flags & DT_BOTTOM)
            f |= Qt::AlignBottom;
        else
            f |= Qt::AlignTop;
    } else {
        f |= Qt::AlignTop;
    }
    if (flags & DT_WORDBREAK)
        f |= Qt::TextWordWrap;
    if (flags & DT_EXPANDTABS)
        f |= Qt::TextExpandTabs;
    if (!(flags & DT_NOPREFIX))
        f |= Qt::TextShowMnemonic;
    return f;
}

} // namespace

TRect MeasureText(const QFont& font, const QString& text, const TRect& rect, quint32 flags)
{
    TRect r = rect;
    if (text.isEmpty()) { // the platform's text call measures nothing for an empty text
        r.Right = r.Left;
        r.Bottom = r.Top;
        return r;
    }
    const QFontMetrics fm(font);
    // Wrapping needs a real width; with none given, the text is measured as if the line had no
    // practical limit, not broken at every word.
    const int width = (flags & DT_WORDBREAK) && rect.Width() > 0 ? rect.Width() : 100000;
    // Measured from the corner: the alignment flags do not change the extent.
    const int measureFlags = QtFlags(flags & ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM));
    const QRect box = fm.boundingRect(QRect(0, 0, width, 100000), measureFlags, text);
    // Only Right and Bottom move; the corner stays where the caller put it.
    r.Right = r.Left + box.width();
    r.Bottom = r.Top + box.height();
    return r;
}

int DrawText(QPainter& painter, const QString& text, TRect& rect, quint32 flags)
{
    // Measuring overwrites the caller's rect and draws nothing.
    if (flags & DT_CALCRECT) {
        rect = MeasureText(painter.font(), text, rect, flags);
        return rect.Height();
    }
    if (text.isEmpty())
        return 0;
    const QRect box = rect.ToQRect();
    painter.save();
    // Intersecting keeps any clip the painter already had; the restore below takes this one away
    // again.
    if (!(flags & DT_NOCLIP))
        painter.setClipRect(box, Qt::IntersectClip);
    QRect drawn;
    QString shown = text;
    if (flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) {
        // When both ellipsis flags are set, the one at the end wins.
        const Qt::TextElideMode mode = (flags & DT_END_ELLIPSIS) ? Qt::ElideRight : Qt::ElideMiddle;
        shown = painter.fontMetrics().elidedText(text, mode, box.width(), QtFlags(flags));
    }
    // Qt's own clipping is off because the painter's clip above already does it, or DT_NOCLIP
    // asked for none.
    painter.drawText(box, QtFlags(flags) | Qt::TextDontClip, shown, &drawn);
    painter.restore();
    return drawn.height();
}

void TextOut(QPainter& painter, int x, int y, const QString& text, int angleTenths,
             const QColor* background)
{
    if (text.isEmpty())
        return;
    const QFontMetrics fm(painter.font());
    painter.save();
    // Moving the origin first makes the rotation turn about (x, y).
    painter.translate(x, y);
    // QPainter turns clockwise for positive angles, hence the minus: 900 tenths become -90 degrees
    // and the text reads upwards.
    if (angleTenths != 0)
        painter.rotate(-angleTenths / 10.0);
    const QRect cell(0, 0, fm.horizontalAdvance(text), fm.height());
    if (background)
        painter.fillRect(cell, *background);
    // This overload takes the baseline, so the ascent brings the top of the cell to the origin. It
    // draws "&" as it stands.
    painter.drawText(QPointF(0, fm.ascent()), text);
    painter.restore();
}

QSize TextExtent(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    return QSize(fm.horizontalAdvance(text), fm.height());
}

QChar AcceleratorOf(const QString& caption)
{
    // Stopping one short of the end means a trailing "&" names no key. "&&" is stepped over as a
    // pair, so "Save && E&xit" gives x.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return QChar();
}

bool IsAccel(QChar key, const QString& caption)
{
    const QChar accel = AcceleratorOf(caption);
    // The null test keeps a null key from matching a caption without an accelerator.
    return !accel.isNull() && accel == key.toLower();
}

bool IsKeyboardKey(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return true;
    if (!c.isLetter() || c.category() == QChar::Letter_Modifier)
        return false;
    const QChar::Decomposition form = c.decompositionTag();
    // Canonical forms such as é pass, as they are a base letter with an accent; full-width letters
    // carry another tag and are refused.
    if (form != QChar::NoDecomposition && form != QChar::Canonical)
        return false;
    switch (c.script()) {
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
    case QChar::Script_Hebrew:
    case QChar::Script_Arabic:
        return true;
    default:
        return false;
    }
}

namespace {

// Whether a caption holds a letter no keyboard key types (Han, Kana, Hangul ...).
bool HasLettersWithoutKeys(const QString& caption)
{
    return std::any_of(caption.begin(), caption.end(),
                       [](QChar c) { return c.isLetter() && !IsKeyboardKey(c); });
}

// "(&F)" at the end of a caption, before a closing "...", "…" or blanks.
QString WithKeyInParentheses(const QString& caption, QChar key)
{
    qsizetype end = caption.size();
    while (end > 0 && (caption[end - 1] == u'.' || caption[end - 1] == u'\u2026'
                       || caption[end - 1] == u' '))
        --end;
    return caption.left(end) + QStringLiteral("(&") + key.toUpper() + u')' + caption.mid(end);
}

} // namespace

QString WithoutAccelKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        // Drops both parentheses with the key: in "Open(&O)..." the "&" is at 5, so left(4) and
        // mid(8) join to "Open...". Any other key loses only its "&", and "&&" pairs stay.
        if (i > 0 && caption[i - 1] == u'(' && i + 2 < caption.size() && caption[i + 2] == u')')
            return caption.left(i - 1) + caption.mid(i + 3);
        return caption.left(i) + caption.mid(i + 1);
    }
    return caption;
}

QString WithFreeAccelKey(const QString& caption, QString& taken, QChar english)
{
    const QChar own = AcceleratorOf(caption);
    // The caption keeps its own key only if no earlier one took it; the key is recorded in lower
    // case, as AcceleratorOf returns it.
    if (!own.isNull() && IsKeyboardKey(own) && !taken.contains(own)) {
        taken += own;
        return caption;
    }
    const QString plain = own.isNull() ? caption : WithoutAccelKey(caption);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain[i] == u'&') {
            ++i; // a literal "&&" names no key
            continue;
        }
        const QChar key = plain[i].toLower();
        // With "f" taken, "&File" has become "File"; F is passed over, i is free, and the result
        // is "F&ile" with `taken` now "fi".
        if (IsKeyboardKey(plain[i]) && !taken.contains(key)) {
            taken += key;
            return plain.left(i) + u'&' + plain.mid(i);
        }
    }
    if (!HasLettersWithoutKeys(plain))
        return plain;
    QString candidates = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const QChar preferred = english.toLower();
    // A null `english`, the default, is no keyboard key and so is left out.
    if (preferred.unicode() < 0x80 && IsKeyboardKey(preferred))
        candidates.prepend(preferred);
    // The preferred key may occur twice in the list, which does no harm: if it was taken the first
    // time, it is passed over again.
    for (const QChar key : candidates) {
        if (!taken.contains(key)) {
            taken += key;
            return WithKeyInParentheses(plain, key);
        }
    }
    // Every candidate is taken, so the caption goes without a key and `taken` is unchanged.
    return plain;
}

} // namespace platform
