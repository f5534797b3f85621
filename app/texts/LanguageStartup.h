#pragma once
// The language start-up of the settings object, apart from its window so that it can be tested
// and reused: decimal separator, OS language line, default.prj's language code and the
// language file with its English fallback.
#include "app/texts/LanguageFile.h"

#include <QLocale>
#include <QString>

class QWidget;

namespace startup {

// "." when the locale reads "12.34" as a number, "," otherwise.
QString DetectDecimalSep(const QLocale& locale);

// "OS Language -> " + the locale's language name, as the splash shows it.
QString OsLanguageLine(const QLocale& locale);

// The lines of a text file (CR LF, LF or CR ends; no empty last line for a final line end).
// A file that is not valid UTF-8 is read in the Windows code page of `langId`. Raises
// LanguageFileError when the file cannot be opened or read.
QStringList ReadTextLines(const QString& path, int langId);

// Reads the language code from a settings file; a file without "[Language]" gives 4 (English).
// Any failure shows "Can't open default Project !..." (owned by `owner`) and sets LangID 4.
void LoadProject(LANGUAGETABLES& tables, const QString& path, QWidget* owner);

// Reads a language file into the tables; raises LanguageFileError on any failure, keeping what
// was stored before it. A file that is not UTF-8 (one the earlier Windows program wrote) is read
// in the Windows code page of `fileLanguage`, the language the file is chosen as: the tables'
// own code is the language shown before, whose code page would garble another script. The
// first form reads it in the code page of the tables' code (the start-up's file is that code's).
// Either sets platform's TextLanguage, in whose code page every reader of text files reads one
// that is not UTF-8, to the language loaded: the tables' code after the first form, `fileLanguage`
// after the second, also when the file names no code of its own and LangID stays as it was.
void LoadLanguage(LANGUAGETABLES& tables, const QString& path);
void LoadLanguage(LANGUAGETABLES& tables, const QString& path, int fileLanguage);

// Steps 5 to 7 of the settings object's construction: default.prj, the language file of the
// code, and on failure the message and the built-in English for this run. The code read from
// default.prj is kept when its file fails, so that the exit writes it back unchanged.
void RunLanguageStartup(LANGUAGETABLES& tables, QWidget* owner);

} // namespace startup
