#pragma once
// Whether visual styles are in effect: the file list then marks its sorted column with the
// style's own sort indicator instead of arrow pictures of its own.

// True when an application object with a style exists and that style is a themed one (any
// style but the plain "Windows" look, which draws no sort indicators of its own).
bool ThemesEnabled();
