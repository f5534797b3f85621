#pragma once
// A file name as the file controls show it: characters that have no picture of their own (a
// line break, a tab, the other control characters) are shown by their visible stand-ins
// ("new⏎line.txt"), so that a name holding a line break is never cut to its first line and a
// tab never shows as a gap. Only what is shown changes: paths, renames and file operations
// always use the name itself.
#include <QString>

QString ShownName(const QString& name);

// An edited text that is still the shown form of name stands for name itself: ending an edit
// unchanged never renames.
QString NameFromShown(const QString& edited, const QString& name);
