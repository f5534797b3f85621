#pragma once
// The pictures the Ui controls load by resource name. They are drawn here in code, at sizes
// that fit the controls' default sizes, and made once per name:
// - "LIGHTS_RND_OFF" .. "LIGHTS_DMD_ON": three equal lamps side by side (green, yellow, red) on
//   black, dark ("OFF") or lit ("ON"); type codes RND, RECT, SQR, DMD.
// - "LEFTARROW", "RIGHTARROW", "UPARROW", "DOWNARROW": an arrow in a dark half (clGreen) and a lit
//   half (clLime) side by side on white, in exactly those two colours so that a palette can
//   recolour them.
// - "VRMATRIXLED9x13", "VRMATRIXLED14x20", "VRMATRIXLED19x27": one unlit matrix cell; "NUM13x24"
//   .. "NUM5x7": LCD digit strips of 13 glyphs (0-9, blank, unlit and lit minus); "CLOCKSEP1"..
//   "CLOCKSEP5" and "AMPM13x24".."AMPM5x7": the clock's colon and AM/PM pictures. All in grey
//   (unlit) and silver (lit) on black, at the sizes the readouts expect.
// An unknown name gives a null image.
#include <QImage>
#include <QString>
#include <QStringList>

QImage LoadUiBitmap(const QString& Name);
// Every name LoadUiBitmap knows, for listing and for tests.
QStringList UiBitmapNames();
