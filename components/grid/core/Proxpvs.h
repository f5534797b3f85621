#pragma once
// Themed drawing for the grid and its editor controls. The visual-style library of the original
// platform is the application's QStyle here: "theme data" opened for a window and a class name
// ("button", "combobox", "Progress") draws its parts with that window's style.
//
// Of the library's functions the grid's users call four; those are offered. ThemeLibraryLoaded
// tells whether themed drawing is available (it is whenever a QApplication with a style runs).
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

struct TThemeData;
using HTHEME = TThemeData*;

extern bool ThemeLibraryLoaded;

// Binds (once) and releases the themed drawing; safe to call more than once.
void InitThemeLibrary();
void FreeThemeLibrary();

HTHEME OpenThemeData(QWidget* window, const QString& classList);
int CloseThemeData(HTHEME theme);
// Parts and states as the visual-style classes number them: "button" part 1 push button (states
// 1 normal, 2 hot, 3 pressed, 4 disabled, 5 default), 2 radio and 3 check box (states 1-4
// unchecked, 5-8 checked, 9-12 mixed, each normal/hot/pressed/disabled); "combobox" part 1 the
// drop-down button (1-4); "spin" parts 1 up, 2 down, 3 right, 4 left (1-4); "Progress" part 1
// the bar, 3 the chunk. Returns 0 on success.
int DrawThemeBackground(HTHEME theme, QPainter* painter, int partId, int stateId, const QRect& rect,
                        const QRect* clip);
bool IsThemeActive();
