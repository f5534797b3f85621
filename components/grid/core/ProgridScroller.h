#pragma once
// The grid's scroll-bar arithmetic as pure functions, so that the figures can be checked without
// a widget: the proportional thumb of a bar and how that thumb is put onto a bar that counts
// whole rows or columns, and the line a dragged thumb stands for (the scroll hint's number).
//
// Callers rely on: ProportionalScroll giving the classic 0..127 figures (a range 0..Max with a
// page of Page, so that positions run 0..127); ProportionalPageStep turning that thumb into the
// page step of a bar whose range counts cells, with the same share of the trough; the hint line
// being the first line the grid would show with the thumb where it is.
#include <QtGlobal>

enum TScrollHintType { shNone, shVertical, shHorizontal, shBoth };

struct TProportionalScroll {
    bool Proportional = false; // false: everything fits, the bar is left as it is
    int Max = 0;
    int Page = 0;
    int Position = -1; // 0..127; -1 keeps the bar where it is
};

// Fixed: the fixed lines' pixels with their grid lines plus one grid line; Total: the normal
// lines' pixels with their grid lines plus one grid line; Before: the same for the normal lines
// scrolled out before the first one shown; Client: the control's width (height). Vertical: a
// bar whose lines all fit except for the fixed part sits at the end (127), a horizontal one
// keeps its position.
TProportionalScroll ProportionalScroll(qint64 Fixed, qint64 Total, qint64 Before, int Client, bool Vertical);

// The page step that gives a bar of range 0..BarMax the thumb share Page / (Max + 1).
int ProportionalPageStep(const TProportionalScroll& S, int BarMax);

// The first scrolling line shown for a thumb at BarValue of a bar counting scrolling lines from
// FirstScrolling (the fixed lines' count).
inline int ScrollHintLine(int BarValue, int FirstScrolling) { return BarValue + FirstScrolling; }

// Whether a bar's hints show for ScrollHints.
inline bool ScrollHintsFor(TScrollHintType Hints, bool Vertical)
{
    return Hints == shBoth || Hints == (Vertical ? shVertical : shHorizontal);
}
