#pragma once
// The application's palette, built from the one fixed system-colour table (`Colors`), so that
// the stock controls (buttons, edits, lists, menus, tool tips) and the program's own drawing,
// which takes its system colours from that table, agree on every desktop. A desktop theme reaches
// every Qt program with its palette, a dark one included; the program start-up (and the test
// main, which builds windows as the program does) replaces it with this one before any window is
// made. Every role of every colour group is set, so nothing of the desktop's palette shows
// through, and the per-class palettes and the tool tips' palette a desktop theme may add are
// replaced too.
#include "platform/Colors.h"

#include <QColor>
#include <QString>
#include <QPalette>

class QWidget;

namespace platform {

// The fixed palette: every role of the active, inactive and disabled groups from the table.
QPalette FixedPalette();

// Makes the fixed palette the application's, its tool tips' and that of every widget class a
// desktop theme gives a palette of its own. Call after the application object is made and
// before any window is built.
void UseFixedPalette();

// How well two colours read against each other: the ratio of their relative luminances (as the
// web's accessibility guidelines weigh the channels), from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The text colour for a background a table or the user chose (a channel's key, a colour panel):
// the table's window text (black) where it reads at least as well as white, else white.
QColor TextColourOn(const QColor& background);

// Gives a control a background and a text colour as a pair, in every colour group, for the
// roles it draws them with (Window and WindowText, or Base and Text for an edit or a list).
void SetColourPair(QWidget* control, QPalette::ColorRole backgroundRole, const QColor& background,
                   QPalette::ColorRole textRole, const QColor& text);

// The colour a see-through control (one that shows its parent's background) draws a text of
// `colour` in: the window text system colour becomes the text colour of the palette it is seen
// on, which was set together with that background; any other colour stays itself.
QColor SeeThroughText(const QWidget* control, TColor colour);

// Fills a control with a chosen colour and gives its text the colour that reads on it, in every
// colour group: a background is never set without its text.
void SetFillWithText(QWidget* control, const QColor& background);

// The same pair as a style sheet, for a control whose look a style sheet gives.
QString FillWithTextStyle(const QColor& background);

} // namespace platform
