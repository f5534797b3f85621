// What each tag of the mark-up language does to the drawing state: the tables of opening and
// closing tags, recognised by their kind letter and the third or fourth character.
#include "components/grid/html/HTMLRenderState.h"
#include "components/grid/html/HTMLTags.h"

#include <QPainter>

namespace htmlrender {
namespace {

using platform::TColor;

// SIZE "1" to "5" are the five steps; any other number is points. Outside 1 to 1000 points the
// value is ignored like an unreadable one.
bool FontSizeOf(const QString& value, int& points)
{
    qint64 v = 0;
    if (!htmllang::LeadingNumber(value, v))
        return false;
    static constexpr int kSteps[5] = {8, 10, 12, 14, 16};
    // After trimming, a single character from 1 to 5 is a step, so " 3 " gives 12 points, while
    // "03" and "+3" are two characters long and give 3 points.
    const QString trimmed = value.trimmed();
    if (trimmed.size() == 1 && v >= 1 && v <= 5) {
        points = kSteps[v - 1];
        return true;
    }
    if (v < 1 || v > 1000)
        return false;
    points = int(v);
    return true;
}

// A colour set through here is dropped while the text is drawn as selected, so FONT and anchor
// colours cannot replace the selection's own. The highlight and hover colours are assigned
// directly and do not pass this test.
void SetFontColor(TCall& c, TStyle& s, TColor color)
{
    if (!c.A.Selected)
        s.FontColor = color;
}

// Folds BrushClear and BrushColor into one value, which SetBrush unfolds again. It has to be taken
// before the brush is changed, or the closing tag would bring back the new colour instead of the
// old one.
TColor SavedBrush(const TStyle& s)
{
    return s.BrushClear ? platform::clNone : s.BrushColor;
}

// Without HoverOnly each anchor is styled, otherwise just the one whose number equals HoverLink.
// The number compared is AnchorCount, so OpenAnchor must count the new anchor before asking.
bool AnchorStyled(const TCall& c, const TStyle& s)
{
    return !c.A.HoverOnly || c.A.HoverLink == s.AnchorCount;
}

// Count, value and start positions are set in every pass, so an anchor has the same number when
// measured as when drawn. Underline and colours come after the early return and are left out while
// measuring.
void OpenAnchor(TCall& c, TStyle& s, TLine& ln, const QString& tag)
{
    s.AnchorCount = std::min(s.AnchorCount + 1, kMaxLength);
    // The value is what stands between the first two quotes of the tag, whatever attribute they
    // belong to. With fewer than two quotes it is empty, and the anchor is still opened and
    // counted.
    const qsizetype q1 = tag.indexOf(QLatin1Char('"'));
    const qsizetype q2 = q1 < 0 ? -1 : tag.indexOf(QLatin1Char('"'), q1 + 1);
    s.AnchorValue = q2 < 0 ? QString() : tag.mid(q1 + 1, q2 - q1 - 1);
    s.InAnchor = true;
    ln.AnchorStartX = ln.X;
    ln.FocusStartX = ln.X;
    // FocusLink counts from 0 and AnchorCount from 1, so FocusLink 2 is met by the third anchor. A
    // negative FocusLink matches none.
    if (c.A.FocusLink >= 0 && s.AnchorCount - 1 == c.A.FocusLink)
        c.R.FocusAnchor = s.AnchorValue;
    s.AnchorStyled = AnchorStyled(c, s);
    if (ln.Measuring())
        return;
    if (s.AnchorStyled) {
        s.Font.setUnderline(true);
        s.FontChanged();
        if (c.A.HoverColor != platform::clNone) {
            s.AnchorBrush = SavedBrush(s);
            s.BrushColor = c.A.HoverColor;
            s.BrushClear = false;
        }
        if (c.A.HoverFontColor != platform::clNone)
            s.FontColor = c.A.HoverFontColor;
    }
    // The hover font colour set above stays only on the hovered anchor in HoverOnly mode. In the
    // other cases LinkColor goes over it, unless the text is selected.
    const bool keepsHoverColor = c.A.HoverFontColor != platform::clNone && c.A.HoverOnly
                                 && c.A.HoverLink == s.AnchorCount;
    if (!keepsHoverColor)
        SetFontColor(c, s, c.A.LinkColor);
}

// Undoes OpenAnchor's styling in the same passes that applied it. The text colour goes back to the
// one the call started with, not to the one in force before the anchor.
void CloseAnchor(TCall& c, TStyle& s, TLine& ln)
{
    if (!ln.Measuring()) {
        // Relies on the flag stored at the opening, so it must be read before it is cleared below.
        // An anchor that was not styled leaves the underline alone, and one begun by a U tag goes
        // on.
        if (s.AnchorStyled) {
            s.Font.setUnderline(false);
            s.FontChanged();
            if (c.A.HoverColor != platform::clNone)
                SetBrush(s, s.AnchorBrush);
        }
        SetFontColor(c, s, c.StartColor);
        // A closing tag without an open anchor has no focus part or hover to finish.
        if (s.InAnchor) {
            CloseFocusPart(c, s, ln);
            CompleteHover(c, s, ln);
        }
    }
    s.InAnchor = false;
    s.AnchorStyled = false;
}

// Face and size are applied while measuring too, since they change the width of the text. The
// background does not, so it waits for the later passes.
void ApplyFont(TCall& c, TStyle& s, TLine& ln, const QString& tag, const QString& upper)
{
    // Attributes are looked for after "<FONT" so that the tag's name is never one of them.
    const qsizetype from = std::min<qsizetype>(5, upper.size());
    QString value;
    if (htmllang::AttributeValue(tag, upper, u"FACE", value, from)) {
        s.Font.setFamily(htmllang::UpperSame(value));
        s.FontChanged();
    }
    // The space before the word keeps BGCOLOR from being taken for COLOR.
    if (htmllang::AttributeValue(tag, upper, u" COLOR", value, from))
        SetFontColor(c, s, htmllang::ColorValue(value));
    if (!ln.Measuring() && !c.A.Selected && htmllang::AttributeValue(tag, upper, u"BGCOLOR", value, from)) {
        s.FontBgBrush = SavedBrush(s);
        s.BrushColor = htmllang::ColorValue(value);
        s.BrushClear = false;
    }
    int points = 0;
    if (htmllang::AttributeValue(tag, upper, u"SIZE", value, from) && FontSizeOf(value, points)) {
        s.Font.setPointSize(points);
        s.FontChanged();
    }
}

void ApplyParagraph(TCall& c, TStyle& s, TLine& ln, const QString& tag, const QString& upper)
{
    QString value;
    // Align is 0 for left, 1 for right and 2 for centre. A value with none of these words leaves
    // it as it was.
    if (htmllang::AttributeValue(tag, upper, u"ALIGN", value)) {
        const QString v = value.toUpper();
        // Tested in this order; the last match wins.
        if (v.contains(QLatin1String("RIGHT")))
            ln.Align = 1;
        if (v.contains(QLatin1String("LEFT")))
            ln.Align = 0;
        if (v.contains(QLatin1String("CENTER")))
            ln.Align = 2;
    }
    qint64 indent = 0;
    if (htmllang::AttributeValue(tag, upper, u"INDENT", value) && htmllang::LeadingNumber(value, indent))
        ln.Indent = std::clamp<int>(int(indent), 0, 10'000);
    if (!ln.Measuring() && htmllang::AttributeValue(tag, upper, u"BGCOLOR", value)) {
        // Tells the closing P tag that a brush was saved. Without the flag, closing a paragraph
        // that had no BGCOLOR would put back an unrelated ParaBrush.
        s.ParaBg = true;
        s.ParaBrush = SavedBrush(s);
        s.BrushColor = htmllang::ColorValue(value);
        s.BrushClear = false;
        // Fills from the current position to the right edge of the call's rectangle: with Left 10,
        // X 20 and RectRight 200 the band starts at 30 and is 170 wide. The hit-test pass changes
        // the brush but paints nothing.
        if (ln.Drawing())
            c.P->fillRect(QRect(ln.Left + ln.X, ln.Top, std::max(0, ln.RectRight - ln.Left - ln.X), ln.Bottom - ln.Top),
                          platform::ToQColor(s.BrushColor));
    }
}

void ApplyIndent(TLine& ln, const QString& upper)
{
    // Skipping two characters passes the X and the equals sign; LeadingNumber then skips an
    // opening quote itself. The position only moves to the right, so an indent already passed by
    // the text has no effect.
    const qsizetype at = upper.indexOf(QLatin1Char('X'));
    qint64 v = 0;
    if (at >= 0 && htmllang::LeadingNumber(QStringView(upper).mid(at + 2), v) && v > ln.X)
        ln.X = std::min<int>(int(v), 100'000);
}

void ApplyRotation(TStyle& s, const QString& tag, const QString& upper)
{
    // The search starts behind the kind letter. The remainder keeps the sign: 450 becomes 90 and
    // -90 stays -90.
    const qsizetype a = upper.indexOf(QLatin1Char('A'), 2);
    QString value;
    qint64 angle = 0;
    if (a >= 0 && htmllang::AttributeValue(tag, upper, u"A", value, a) && htmllang::LeadingNumber(value, angle)) {
        s.Angle = qreal(angle % 360);
        s.Rotated = true;
    }
}

// The rule spans the call's rectangle rather than the line's own Left and Right. Saving and
// restoring the painter keeps the black pen from reaching what is drawn next.
void RuleBelowLine(TCall& c, TLine& ln, const TStyle& s)
{
    if (!ln.Drawing())
        return;
    const int y = ln.TextBottom(s) + 1;
    c.P->save();
    c.P->setPen(QPen(Qt::black, 1));
    c.P->drawLine(ln.RectLeft, y, ln.RectRight - 1, y);
    c.P->restore();
}

TTagResult OpeningTag(TCall& c, TStyle& s, TLine& ln, const QString& tag, const QString& u)
{
    // A tag too short to have the character gives a null one, which matches no case and leaves the
    // state unchanged.
    const QChar kind = u.size() > 1 ? u[1] : QChar();
    const QChar third = u.size() > 2 ? u[2] : QChar();
    // True for hit testing as well as drawing; steps that really paint ask Drawing() instead.
    const bool draws = !ln.Measuring();
    switch (kind.unicode()) {
    case 'A':
        OpenAnchor(c, s, ln, tag);
        break;
    case 'B':
        if (third == QLatin1Char('>')) {
            s.Font.setBold(true);
            s.FontChanged();
        } else if (third == QLatin1Char('R')) {
            c.R.PlainText += QLatin1Char('\r');
            return TTagResult::EndAfter;
        } else if (third == QLatin1Char('L')) {
            if (!c.A.BlinkOn)
                s.BlinkHide = true;
        } else if (third == QLatin1Char('O')) {
            if (ln.Drawing())
                PaintBody(c, tag, u);
        }
        break;
    case 'C':
        return PlaceControl(c, s, ln, tag, u);
    case 'E':
        if (draws)
            s.ErrorMark = true;
        break;
    case 'F':
        ApplyFont(c, s, ln, tag, u);
        break;
    case 'H':
        if (third == QLatin1Char('I')) {
            if (draws) {
                // Both colours are saved before they are overwritten, and the closing tag takes
                // them from these fields. There is one set of fields, not a stack, so a nested
                // highlight replaces the outer one's saved colours.
                s.HiFontColor = s.FontColor;
                s.HiBrush = SavedBrush(s);
                s.BrushColor = platform::clHighlight;
                s.BrushClear = false;
                s.FontColor = platform::clHighlightText;
            }
        } else if (third == QLatin1Char('R')) {
            // The rule is painted in the drawing pass alone, but the line ends in every pass, so
            // measuring and drawing break the text at the same place.
            RuleBelowLine(c, ln, s);
            return TTagResult::EndAfter;
        }
        break;
    case 'I':
        if (third == QLatin1Char('>')) {
            s.Font.setItalic(true);
            s.FontChanged();
        } else if (third == QLatin1Char('N')) {
            ApplyIndent(ln, u);
        } else if (third == QLatin1Char('M')) {
            return PlaceImage(c, s, ln, tag, u);
        }
        break;
    case 'L':
        return PlaceBullet(c, s, ln, u);
    case 'P':
        ApplyParagraph(c, s, ln, tag, u);
        break;
    case 'R':
        ApplyRotation(s, tag, u);
        break;
    case 'S':
        if (third == QLatin1Char('>')) {
            s.Font.setStrikeOut(true);
            s.FontChanged();
        } else if (third == QLatin1Char('H')) {
            s.Shadow = true;
        } else if (u.startsWith(QLatin1String("<SUB>"))) {
            s.Sub = true;
        } else if (u.startsWith(QLatin1String("<SUP>"))) {
            s.Sup = true;
        }
        break;
    case 'U':
        if (third == QLatin1Char('>')) {
            s.Font.setUnderline(true);
            s.FontChanged();
        } else {
            s.ListLevel = std::min(s.ListLevel + 1, kMaxLength);
        }
        break;
    case 'Z':
        s.Hidden = true;
        break;
    default:
        break;
    }
    return TTagResult::Go;
}

// The slash moves the kind letter to the third character and the one that tells tags apart to the
// fourth. Attributes are not read here, so the upper-case copy is enough.
TTagResult ClosingTag(TCall& c, TStyle& s, TLine& ln, const QString& u)
{
    const QChar kind = u.size() > 2 ? u[2] : QChar();
    const QChar fourth = u.size() > 3 ? u[3] : QChar();
    const bool draws = !ln.Measuring();
    switch (kind.unicode()) {
    case 'A':
        CloseAnchor(c, s, ln);
        break;
    case 'B':
        if (fourth == QLatin1Char('>')) {
            s.Font.setBold(false);
            s.FontChanged();
        } else { // "</BLINK>", "</BODY>"
            s.FontColor = c.StartColor;
            s.BlinkHide = false;
        }
        break;
    case 'E':
        if (draws)
            s.ErrorMark = false;
        break;
    case 'F':
        s.Font.setFamily(c.StartFont.family());
        // Qt reports a point size of -1 for a font sized in pixels, so such a font gets its pixel
        // size back instead.
        if (c.StartFont.pointSize() > 0)
            s.Font.setPointSize(c.StartFont.pointSize());
        else
            s.Font.setPixelSize(c.StartFont.pixelSize());
        s.FontChanged();
        if (draws && !c.A.Selected) {
            s.FontColor = c.StartColor;
            SetBrush(s, s.FontBgBrush);
            s.FontBgBrush = platform::clNone;
        }
        break;
    case 'H':
        if (draws) {
            s.FontColor = s.HiFontColor;
            SetBrush(s, s.HiBrush);
        }
        break;
    case 'I':
        s.Font.setItalic(false);
        s.FontChanged();
        break;
    case 'L':
        return TTagResult::EndAfter;
    case 'P':
        if (draws && s.ParaBg) {
            SetBrush(s, s.ParaBrush);
            s.ParaBg = false;
        }
        return TTagResult::EndAfter;
    case 'R':
        s.Rotated = false;
        s.Angle = 0;
        break;
    case 'S':
        // Closing either SUB or SUP ends both states.
        if (fourth == QLatin1Char('U')) {
            s.Sub = s.Sup = false;
        } else if (fourth == QLatin1Char('H')) {
            s.Shadow = false;
        } else {
            s.Font.setStrikeOut(false);
            s.FontChanged();
        }
        break;
    case 'U':
        // The level is lowered only while it is above 0, so it cannot become negative.
        if (fourth == QLatin1Char('>') || s.ListLevel == 0) {
            s.Font.setUnderline(false);
            s.FontChanged();
        } else {
            --s.ListLevel;
        }
        break;
    case 'Z':
        s.Hidden = false;
        break;
    default:
        break;
    }
    return TTagResult::Go;
}

} // namespace

// The counterpart of SavedBrush. For clNone only the clear flag changes and BrushColor keeps its
// last value.
void SetBrush(TStyle& s, platform::TColor saved)
{
    s.BrushClear = saved == platform::clNone;
    if (!s.BrushClear)
        s.BrushColor = saved;
}

// Tags are matched on an upper-case copy of the same length, so a position found in it is valid in
// the original tag, from which attribute values are cut with their case kept.
TTagResult ApplyTag(TCall& c, TStyle& s, TLine& ln, const QString& tag)
{
    const QString upper = htmllang::UpperSame(tag);
    if (upper.startsWith(QLatin1String("</")))
        return ClosingTag(c, s, ln, upper);
    return OpeningTag(c, s, ln, tag, upper);
}

} // namespace htmlrender
