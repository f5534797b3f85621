#pragma once
// The faces that draw Han characters (the ideographs Chinese, Japanese and Korean share, whose
// forms differ by country: 直, 值, 角, 骨 ...) in the forms of the language the program shows.
// The desktop's font configuration knows only the desktop's locale: under one that is not Chinese
// (an English desktop, C.UTF-8) it draws every Han text in Japanese forms, and a Taiwanese reader
// on a mainland desktop gets mainland forms. While Chinese (traditional) is applied every font
// the program asks for draws Han text with Noto Sans CJK TC, while Chinese (simplified) with
// Noto Sans CJK SC (their fixed-pitch faces for a fixed-pitch family), in the windows, on the
// printed pages and in the PDFs alike, whatever the desktop's locale; Latin letters and digits
// keep the family asked for. Under any other language the desktop chooses, as before.
//
// Callers rely on: a call for the language applied takes effect in fonts made after it and in
// the fonts the windows already hold (the application's font, the per-class fonts a desktop
// theme gives, each widget's own), so a switch back restores what was drawn before. A family
// that draws Han text itself (a CJK family asked for by name) keeps its own forms.
#include <QString>

namespace platform {

// The family that draws Han text while the language `langId` of the settings object is applied:
// "Noto Sans CJK TC" for 1 (Chinese, traditional), "Noto Sans CJK SC" for 2 (simplified); empty
// for every other code, whose Han text the desktop's font configuration draws.
QString HanFace(int langId);

// Draws Han text in HanFace(langId) from now on (nothing for a code without one). A call that
// changes nothing returns at once. Without an application object it does nothing.
void UseHanFace(int langId);

} // namespace platform
