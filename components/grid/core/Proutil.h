#pragma once
// Free routines on texts shared by the string grid and its companions: searching and counting,
// classifying a cell text, converting line breaks between the forms of the grid's files, CSV,
// spreadsheet and HTML output, the filter/find matcher, short-date parsing, the 8-bit encoding of
// wide texts and a few small helpers. They keep no state. Positions are 1-based, 0 = not found.
// Only Qt Core is used here (the fuzz target builds this file on its own).
#include "components/grid/core/GridCoords.h"
#include "platform/DateTime.h"
#include "platform/NumberFormat.h"

#include <QString>
#include <QStringList>

// Separators and the short-date format come from platform::DefaultFormatSettings(); an
// impossible date raises platform::EConvertError.
using platform::TDateTime;

enum TTextType : int { ttText = 0, ttHTML = 1, ttRTF = 2, ttFormula = 3, ttURL = 4, ttUnicode = 5 };
enum TAutoType : int { atNumeric = 0, atFloat = 1, atString = 2 };

// The wide-text marker that starts an encoded wide text.
inline const QString kWideTextMarker = QStringLiteral("|\\");

// Searching and counting.
int VarPos(const QString& sub, const QString& text, int& position);
int CharPos(QChar ch, const QString& text);
int VarCharPos(QChar ch, const QString& text, int& position);
int VarCharPosNC(QChar ch, const QString& text, int& position);
int FIPos(const QString& sub, const QString& text);
int StrPosWide(const QString& sub, const QString& text);
QChar FirstChar(const QString& set, const QString& text);
int NumChar(QChar ch, const QString& text);
int NumCharInStr(QChar ch, const QString& text);
int SinglePos(QChar ch, const QString& text, int& position);
int NumSingleChar(QChar ch, const QString& text);
QString GetToken(QString& text, const QString& separator);

// Numbers, limits and cells.
inline int Max(int a, int b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
int CheckLimits(int value, int minimum, int maximum);
bool IsInGridRect(const TGridRect& rect, int col, int row);
bool NameToCell(const QString& name, TGridCoord& cell);
QString RectString(const QRect& rect);

// Classification and URLs.
TTextType TextType(const QString& text, bool allowHTML);
TAutoType IsType(const QString& text);
bool IsURL(const QString& text);
void StripURLProtocol(QString& text);

// Conversions.
QString CSVQuotes(const QString& text);
void LineFeedsToCSV(QString& text);
void CSVToLineFeeds(QString& text);
QString LineFeedsToXLS(const QString& text);
QString CRToLF(const QString& text);
void LineFeedsToJava(QString& text);
void JavaToLineFeeds(QString& text);
void CLFToLF(QString& text);
QString LFToCLF(const QString& text);
QString LfToFile(const QString& text);
QString FileToLf(const QString& text, bool multiLine);
QString GetNextLine(QString& text, bool multiLine);
int LinesInText(const QString& text, bool multiLine);
QString DoubleToSingleChar(QChar ch, const QString& text);
// The text with every character XML 1.0 cannot carry (controls but TAB, CR, LF; lone surrogates;
// U+FFFE, U+FFFF) as U+FFFD: such a character makes a file that XML readers refuse, also as a
// character reference, and U+FFFD shows the reader that something stood there.
QString XmlCarriedText(const QString& text);
// The text for an HTML cell: "&" and quotes escaped, "<" and ">" too unless both stand in it (then
// it is the cell's own markup), each CR as LineBreak.
QString HTMLLineBreaks(const QString& text, QLatin1String LineBreak = QLatin1String("<br>"));
// Colour as 0x00BBGGRR.
QString HTMLColor(quint32 color);
void StringToPassword(QString& text, QChar ch);
void StringToOem(QString& text);
void OemToString(QString& text);
QString ShiftCase(const QString& text);
QString RemoveSeps(const QString& text);
QString FixDecimalSeparator(const QString& text);
QString StringListToText(const QStringList& list);
QString EncodeWideStr(const QString& text);
QString DecodeWideStr(const QString& text);

// Dates.
TDateTime StrToShortdateUS(const QString& text);
TDateTime StrToShortDateEU(const QString& text);
bool StrToShortDateLocal(const QString& text, TDateTime& date);
TDateTime GetNextDate(TDateTime date, quint16 years, quint16 months, quint16 days, TDateTime span);

// The visible text of an HTML cell: "<BR>" and "<HR>" become CR LF, every other tag goes; an
// unclosed "<" ends the stripping and the rest stays as it is.
QString HTMLStrip(const QString& text);

// Matching.
bool Matches(const QString& pattern, const QString& text);
bool MatchStr(const QString& pattern, const QString& text, bool caseSensitive);
bool MatchStrEx(const QString& pattern, const QString& text, bool caseSensitive);
