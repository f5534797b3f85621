#pragma once
// Captions that controls draw themselves (push buttons, lamps, labels) in a room their design
// fixes: a caption that does not fit is never clipped in mid-letter, where nothing tells the user
// it goes on. It ends in "…" where it is cut, and the control's tooltip holds it whole, with the
// hint the window gave the control below it; a caption that fits leaves the tooltip the hint
// alone. Each control measures its own room as it paints and draws what FitLine or FitWrapped
// return; CaptionTip keeps its tooltip.
#include <QFontMetrics>
#include <QSize>
#include <QString>

class QWidget;

namespace platform {

// The character a cut caption ends in.
inline constexpr QChar kEllipsis{0x2026};

// A caption without its accelerator marks ("&File" is "File"; "&&" is one "&").
QString PlainCaption(const QString& caption);

// `text` on one line in `room` points: whole where it fits, else cut at its end and ended with
// "…". With `mnemonics`, "&" marks an accelerator as the control draws it (a mark before a letter
// that still shows stays); without, it is a character like the others. `cut` tells which.
QString FitLine(const QFontMetrics& metrics, const QString& text, int room, bool* cut = nullptr,
                bool mnemonics = true);

// Each of `text`'s lines, separated by `separator`, as FitLine fits it in `room`; the lines joined
// again by `separator`.
QString FitLines(const QFontMetrics& metrics, const QString& text, int room, QChar separator,
                 bool* cut = nullptr, bool mnemonics = true);

// `text` wrapped at its blanks into lines of at most room.width() points, as many lines as
// room.height() holds (one at least): the text as it is where it fits wrapped as Qt wraps it,
// else its lines joined with line breaks, a word too long for a line and the last line that
// shows ended in "…". `cut` tells whether anything was left out.
QString FitWrapped(const QFontMetrics& metrics, const QString& text, QSize room, bool* cut = nullptr);

// The tooltip of a control that draws its caption. The window's hint is what the window sets as
// the control's tooltip; the control hands on its tooltip changes (ToolTipChanged, from its event
// handler) and says at each paint what it shows of its caption (Shown).
class CaptionTip {
public:
    // What `control` shows of its caption now: `shown`, cut from `whole` (the caption without
    // accelerator marks, its lines separated by line breaks) or not. While cut, the tooltip is the
    // whole caption with the hint on the lines below it (the caption alone where the hint is
    // empty or the same text); while whole, the hint.
    void Shown(QWidget* control, const QString& whole, const QString& shown, bool cut);
    // `text` fitted as FitLine, FitWrapped or FitLines fit it, what `control` shows of it said
    // through Shown (the whole caption without accelerator marks where `mnemonics`, its lines on
    // lines of their own); the text to draw.
    QString FitLine(QWidget* control, const QFontMetrics& metrics, const QString& text, int room,
                    bool mnemonics);
    QString FitWrapped(QWidget* control, const QFontMetrics& metrics, const QString& text,
                       QSize room);
    QString FitLines(QWidget* control, const QFontMetrics& metrics, const QString& text, int room,
                     QChar separator, bool mnemonics);
    // The control's tooltip changed: one the window set is the control's new hint.
    void ToolTipChanged(QWidget* control);

    // The hint the window gave, whatever the tooltip shows.
    const QString& Hint() const { return FHint; }
    // The caption as last drawn, "…" included where it is cut (empty before the first paint).
    const QString& ShownCaption() const { return FShown; }
    bool Cut() const { return FCut; }

private:
    void Apply(QWidget* control);

    QString FHint;
    QString FWhole;
    QString FShown;
    bool FCut = false;
    bool FSetting = false; // the tooltip is being set from here
};

} // namespace platform
