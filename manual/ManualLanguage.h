#pragma once
// The languages the user manual is written in: for each, the words the renderer adds to the
// text (the contents' heading, the PDF's title) and the font families its pages are printed
// with. Latin letters and digits come from the Latin family first, as in the program's windows (a
// Chinese font's own Latin digits are shaped into glyphs that a PDF's text no longer names); the
// Chinese family after it draws the characters in the forms Taiwan's readers expect. The
// pictures' windows draw them in the same face, as the program does while the language file
// is applied (platform::UseHanFace).
#include <QString>
#include <QStringList>

namespace manual {

struct ManualLanguage {
    QString code;     // as in the manual's file name: "Eng" for Torquin_Eng.pdf
    QString contents; // the heading of the contents
    QString title;    // the PDF's title
    QStringList text; // font families of the text, in the order they are tried
    QStringList mono; // font families of what the user types
};

// The language of `code`, or nullptr for a language the manual is not written in.
const ManualLanguage* FindManualLanguage(const QString& code);

// Every code FindManualLanguage knows, for the renderer's usage line.
QStringList ManualLanguageCodes();

} // namespace manual
