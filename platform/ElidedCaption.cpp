/*
 * Shortens captions to the room a control has and keeps the control's tooltip in step with what
 * was cut. The free functions only measure and return text: FitLines, and FitWrapped where the
 * text does not fit whole, break a caption into lines and pass them to FitLine, which does the
 * eliding. CaptionTip wraps these functions, returns the text to draw and reports it to Shown,
 * which has Apply rebuild the tooltip when the caption or its cut state changed.
 */
#include "platform/ElidedCaption.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// Lets Qt measure "&F" as wide as "F", so that an accelerator mark takes up no room.
constexpr int kMnemonic = Qt::TextShowMnemonic;

int WidthOf(const QFontMetrics& metrics, const QString& text)
{
    return metrics.size(kMnemonic, text).width();
}

// True where the "&" at `i` marks an accelerator (it is not the second of a "&&").
bool IsMark(const QString& text, qsizetype i)
{
    // Pairs of "&" count from the left, so an even number before `i` leaves this one unpaired. In
    // "&&&F", index 2 has two before it and is a mark; index 1 has one and is not.
    qsizetype before = 0;
    while (i - before - 1 >= 0 && text[i - before - 1] == u'&')
        ++before;
    return before % 2 == 0;
}

} // namespace

QString PlainCaption(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                plain += u'&';
            // Steps past the "&": a letter there is copied, the second "&" of a pair was added
            // above already, and a lone "&" at the end yields nothing.
            ++i;
            if (i < caption.size() && caption[i] != u'&')
                plain += caption[i];
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

QString FitLine(const QFontMetrics& metrics, const QString& text, int room, bool* cut,
                bool mnemonics)
{
    const int flags = mnemonics ? kMnemonic : 0;
    const bool fits = metrics.size(flags, text).width() <= room;
    if (cut != nullptr)
        *cut = !fits;
    if (fits)
        return text;
    // Qt elides by the text's exact advance, which may still fit where its whole points do not:
    // the room narrows until Qt cuts it too.
    QString shown = text;
    // With a room of 50, Qt may return the text unchanged at 50 and 49 and cut it first at 48. A
    // negative room starts at 0, and the loop ends after width 0 at the latest.
    for (int width = std::max(0, room); shown == text && width >= 0; --width)
        shown = metrics.elidedText(text, Qt::ElideRight, width, flags);
    // Qt gives nothing where even the "…" has no room: the "…" still says a caption is there.
    if (shown.isEmpty())
        shown = QString(kEllipsis);
    // A mark left just before the "…" would underline it.
    const qsizetype mark = shown.size() - 2;
    // "&&…" stays as it is: its second "&" belongs to a literal pair.
    if (mnemonics && mark >= 0 && shown[mark] == u'&' && IsMark(shown, mark))
        shown.remove(mark, 1);
    return shown;
}

QString FitLines(const QFontMetrics& metrics, const QString& text, int room, QChar separator,
                 bool* cut, bool mnemonics)
{
    QStringList lines = text.split(separator);
    bool anyCut = false;
    for (QString& line : lines) {
        bool lineCut = false;
        line = FitLine(metrics, line, room, &lineCut, mnemonics);
        anyCut = anyCut || lineCut;
    }
    if (cut != nullptr)
        *cut = anyCut;
    return lines.join(separator);
}

QString FitWrapped(const QFontMetrics& metrics, const QString& text, QSize room, bool* cut)
{
    // The huge height leaves only the width to limit the wrapping. A single word wider than the
    // room shows as a larger whole.width().
    const QRect whole =
        metrics.boundingRect(QRect(0, 0, std::max(1, room.width()), 1000000),
                             Qt::TextWordWrap | kMnemonic, text);
    if (whole.width() <= room.width() && whole.height() <= room.height()) {
        if (cut != nullptr)
            *cut = false;
        return text;
    }
    // Lines filled word by word, each as long as the width takes.
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            // An empty line takes a word of any width, so an overlong word still gets a line,
            // which FitLine cuts below.
            if (line.isEmpty() || WidthOf(metrics, longer) <= room.width()) {
                line = longer;
            } else {
                lines << line;
                line = word;
            }
        }
        lines << line;
    }
    const qsizetype shownLines = std::max(1, room.height() / std::max(1, metrics.height()));
    bool anyCut = false;
    if (lines.size() > shownLines) {
        // The last line that shows takes the rest, so that it ends in "…".
        const QString rest = lines.mid(shownLines - 1).join(u' ');
        lines = lines.mid(0, shownLines - 1);
        lines << rest;
        anyCut = true;
    }
    for (QString& line : lines) {
        bool lineCut = false;
        line = FitLine(metrics, line, room.width(), &lineCut);
        anyCut = anyCut || lineCut;
    }
    if (cut != nullptr)
        *cut = anyCut;
    return lines.join(u'\n');
}

void CaptionTip::Shown(QWidget* control, const QString& whole, const QString& shown, bool cut)
{
    // Stored before the early return: a resized control can show a different cut of the same
    // caption, which leaves the tooltip unchanged.
    FShown = shown;
    if (whole == FWhole && cut == FCut)
        return;
    FWhole = whole;
    FCut = cut;
    Apply(control);
}

QString CaptionTip::FitLine(QWidget* control, const QFontMetrics& metrics, const QString& text,
                            int room, bool mnemonics)
{
    bool cut = false;
    const QString shown = platform::FitLine(metrics, text, room, &cut, mnemonics);
    Shown(control, mnemonics ? PlainCaption(text) : text, mnemonics ? PlainCaption(shown) : shown,
          cut);
    return shown;
}

QString CaptionTip::FitWrapped(QWidget* control, const QFontMetrics& metrics, const QString& text,
                               QSize room)
{
    bool cut = false;
    const QString shown = platform::FitWrapped(metrics, text, room, &cut);
    Shown(control, PlainCaption(text), PlainCaption(shown), cut);
    return shown;
}

QString CaptionTip::FitLines(QWidget* control, const QFontMetrics& metrics, const QString& text,
                             int room, QChar separator, bool mnemonics)
{
    bool cut = false;
    const QString shown = platform::FitLines(metrics, text, room, separator, &cut, mnemonics);
    QString whole = mnemonics ? PlainCaption(text) : text;
    whole.replace(separator, QLatin1Char('\n'));
    Shown(control, whole, mnemonics ? PlainCaption(shown) : shown, cut);
    return shown;
}

void CaptionTip::ToolTipChanged(QWidget* control)
{
    // setToolTip sends its change event before it returns, so without this check the text Apply
    // builds would be taken for the window's hint.
    if (FSetting)
        return;
    FHint = control->toolTip();
    if (FCut)
        Apply(control);
}

void CaptionTip::Apply(QWidget* control)
{
    QString tip = FHint;
    // Caption "Save all" with hint "Writes files" gives "Save all", a line break, "Writes files".
    // Once the caption fits again, the hint alone is put back.
    if (FCut)
        tip = FHint.isEmpty() || FHint == FWhole ? FWhole : FWhole + u'\n' + FHint;
    if (control->toolTip() == tip)
        return;
    FSetting = true;
    control->setToolTip(tip);
    FSetting = false;
}

} // namespace platform
