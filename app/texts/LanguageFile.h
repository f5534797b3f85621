#pragma once
// The language file: its text tables and the positional reader that fills them. Kept free of
// widgets so that the settings object, the tests and the fuzz target share one reader.
#include <QString>
#include <QStringList>
#include <stdexcept>

// One window's texts.
struct FORMTEXTS {
    QString Caption;
    QString Button[20];
    QString Hint[20];
    QString Label[20];

    bool operator==(const FORMTEXTS&) const = default;
};

// Every translatable text of the program, with the language code and the loaded flag. The
// settings object holds one of these.
struct LANGUAGETABLES {
    FORMTEXTS MainText;
    FORMTEXTS ComSetupText;
    FORMTEXTS QSourceText;
    FORMTEXTS QuickSetupText;
    FORMTEXTS ParameterText;
    FORMTEXTS TrendText;
    FORMTEXTS MonitorText;
    FORMTEXTS AutoTuningText;
    FORMTEXTS PIDText;
    QString SeriesMonitorItems[108]; // series slot x 9 + k
    QString MsgStr[60];              // 0..36 the messages, 37 a file's label in a question
    quint8 LangID = 0;   // 1..10; other values load the English file
    quint8 LangLoaded = 0;
};

// Raised by the readers; what() is the reason, for the report only (callers show their own text).
class LanguageFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised for a file that holds no section the reader knows (binary bytes, an empty file, any
// other text): it is no language file, and nothing was changed.
class LanguageFormatError : public LanguageFileError {
public:
    using LanguageFileError::LanguageFileError;
};

namespace langfile {

// The 20 section headers, in the order the reader compares them.
const QStringList& SectionHeaders();

// The text after the first "=" (the whole line without one), with the two characters "\n"
// turned into a line break.
QString ValueOf(const QString& line);

// StrToInt of the class library: optional blanks, optional sign, decimal digits, or hex after
// "$" / "0x". Raises LanguageFileError on anything else or outside the int range.
int StrToInt(const QString& text);

// Reads the lines of a language file into the tables, section by section as the headers come.
// "[Message]" holds 37 messages, then the file's label of the other-drive question (MsgStr38),
// which is read only from a line with that key, so that a file without it reads as before.
// Raises LanguageFormatError, before anything changes, when no line is a section header.
// Raises LanguageFileError when a block needs a line past the end or a "[Language]" value is no
// whole number in 0..255; what was stored before that stays stored and LangLoaded is untouched.
// After the last line LangLoaded = 1.
void ReadLanguageLines(const QStringList& lines, LANGUAGETABLES& tables);

// The lines of a language file as the exporter lays it out (no "[Language]" section, 15 labels
// under "[Main Form]", 38 texts under "[Message]", 397 lines); a line break inside a value is written as the two characters
// "\n". Reads back entry for entry through ReadLanguageLines.
QStringList FormatLanguageLines(const LANGUAGETABLES& tables);

// The "[Language]" code of a settings file (the last such section wins). Raises when a
// "[Language]" line is the last line or its value is no whole number in 0..255; returns
// `current` when the file has no such section.
quint8 ReadProjectLangID(const QStringList& lines, quint8 current);

// The language file of a code, relative to the program folder ("Language file/Lang_EN.txt" for
// 4 and for every unknown code).
QString LanguageFileFor(int langId);

} // namespace langfile
