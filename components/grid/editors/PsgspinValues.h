#pragma once
// The values behind the spin edit (Psgspin): reading its text as an integer, a decimal, a date or
// a time, writing a value back as text inside its limits, stepping the value or the date/time
// field under the caret, and deciding which typed characters the edit accepts.
//
// These are plain functions on Qt Core and the platform's number and date rules, so the edit and
// the text fuzzer share them. Callers rely on three things: no function throws (text that does
// not parse gives the stated fallback), a pair of limits whose two values are equal means no
// limit, and the separators are those of platform::DefaultFormatSettings() at the time of the
// call. Dates step their fields in the order of the short date pattern.
#include "platform/DateTime.h"

#include <QChar>
#include <QString>

enum TPsgSpinType : quint8 { sptNormal = 0, sptFloat = 1, sptDate = 2, sptTime = 3 };

// Everything that decides how a spin text reads, writes and steps.
struct TSpinSettings {
    TPsgSpinType SpinType = sptNormal;
    int MinValue = 0;
    int MaxValue = 100;
    double MinFloatValue = 0.0;
    double MaxFloatValue = 100.0;
    platform::TDateTime MinDateValue = 0;
    platform::TDateTime MaxDateValue = 0;
    int Increment = 1;
    double IncrementFloat = 0.0;
    int Precision = 0; // decimals of a decimal value; 0 = general format
};

// Getters: the text as a value, or the fallback (MinValue, MinFloatValue, midnight, MinDateValue).
// An empty date text or exactly "0" reads as the current date and time.
int SpinTextToInt(const TSpinSettings& s, const QString& text);
double SpinTextToFloat(const TSpinSettings& s, const QString& text);
platform::TDateTime SpinTextToTime(const QString& text);
platform::TDateTime SpinTextToDate(const TSpinSettings& s, const QString& text);

// Clamps; equal limits leave the value as it is.
int CheckValue(const TSpinSettings& s, qint64 value);
double CheckFloatValue(const TSpinSettings& s, double value);
platform::TDateTime CheckDateValue(const TSpinSettings& s, platform::TDateTime value);

// Setters' texts: the clamped integer; the clamped decimal in general format (Precision 0) or
// fixed-point with 15 significant digits and Precision decimals; the clamped short date; the
// time of day in the long time form (no limits).
QString SpinIntToText(const TSpinSettings& s, qint64 value);
QString SpinFloatToText(const TSpinSettings& s, double value);
QString SpinDateToText(const TSpinSettings& s, platform::TDateTime value);
QString SpinTimeToText(platform::TDateTime value);

// The text of the current kind written again through its setter (reformatted and clamped).
QString SpinNormalizeText(const TSpinSettings& s, const QString& text);

// Which field of a date or time text the caret (characters before it) stands in: 0, 1 or 2.
// Without any separator the third field is taken (seconds, or the pattern's third date field).
int SpinFieldAt(const QString& text, int caret, QChar separator);

// One step up or down of the text for the kind; the result is the text the edit then shows.
QString SpinStepText(const TSpinSettings& s, const QString& text, int caret, bool up);

// The five key rules. `key` may be replaced (a thousand separator typed into a decimal becomes
// the decimal separator). Control characters: 8 backspace, 13 return, 27 escape.
bool SpinIsValidChar(const TSpinSettings& s, QChar& key, const QString& text, int caret,
                     bool hasSelection, bool editorEnabled);
