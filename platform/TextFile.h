#pragma once
// Text files as lines. Files are written in UTF-8; a file that is not valid UTF-8 was written by
// the earlier Windows program and is read in the Windows code page of the given language, and a
// file behind a UTF-16 byte-order mark was saved as "Unicode" by a Windows editor.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// The Windows code page (an iconv name) of a language code of the settings object:
// 1 CHT CP950, 2 CHS CP936, 6 JA CP932, 7 KO CP949, 9 RU CP1251, every other CP1252.
QByteArray CodePageForLanguage(int langId);

// UTF-16 when the bytes start with its byte-order mark (either byte order), UTF-8 when they are
// valid UTF-8 (a byte-order mark is dropped), else the language's code page; a byte the code
// page cannot map becomes U+FFFD.
QString DecodeText(const QByteArray& bytes, int langId);

// The language whose code page reads a non-UTF-8 file when a reader is not handed one (the
// components' file readers): the program sets it with its language; 0 (CP1252) until then.
void SetTextLanguage(int langId);
int TextLanguage();

// Bytes in a code page (an iconv name) to text; unmappable bytes become U+FFFD.
QString DecodeCodePage(const QByteArray& bytes, const QByteArray& codePage);

// Lines end at CR LF, LF or a lone CR; a terminator at the end adds no empty line.
QStringList SplitLines(const QString& text);

// The most a text file of lines is read from: 64 MB. Projects, settings, language files, the
// monitor's samples and the advanced tool's files are kilobytes; a larger file is refused by its
// size before a byte of it is read ("too large: more than 67108864 bytes").
constexpr qint64 MaxTextFileBytes = 64ll * 1024 * 1024;

// Reads the whole file. On failure returns false, leaves *lines alone and says why in *error
// ("Cannot open <path>: <reason>"); memory that runs out is such a failure, never an exception.
bool ReadTextLines(const QString& path, int langId, QStringList* lines, QString* error = nullptr);

enum class LineEnd { CrLf, Lf };

// Writes every line, each ended by the line end, in UTF-8, atomically: on failure the old file
// stays and *error says why.
bool WriteTextLines(const QString& path, const QStringList& lines, QString* error = nullptr,
                    LineEnd lineEnd = LineEnd::CrLf);

} // namespace platform
