/*
 * Converts between the spin edit's text and its integer, float, date or time value, using the
 * default format settings throughout. The parsing functions replace unreadable text with a
 * fallback, the Check functions apply the limits, and the formatting functions write the result;
 * for all types but time, formatting includes the limit check. SpinStepText chains the three,
 * using the caret to choose the date or time field. SpinIsValidChar judges a single key before it
 * enters the text, so it works with text that may still be incomplete. Nothing here keeps state:
 * settings, text and caret come in with each call.
 */
#include "components/grid/editors/PsgspinValues.h"

#include "platform/DateParse.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::TDateTime;

namespace {

const platform::FormatSettings& Fs()
{
    return platform::DefaultFormatSettings();
}

// Fixed-point text with 15 significant digits and `decimals` digits after the separator; values
// too large for that fall back to the general form, as the class library's conversion does.
QString FixedText(double value, int decimals)
{
    const platform::FloatRec rec = platform::FloatToDecimal(value, 15, decimals);
    // An exponent above 15 means more whole digits than the 15 significant ones can fill.
    if (rec.Exponent > 15)
        return platform::FloatToStr(value);
    QString whole;
    // The exponent counts the digits before the separator. Digits "12" with exponent 4 are padded
    // to "1200", and a value below 1 has none, so it gets "0".
    if (rec.Exponent <= 0)
        whole = QStringLiteral("0");
    else
        whole = rec.Digits.left(rec.Exponent).leftJustified(rec.Exponent, '0');
    QString frac;
    for (int i = 0; i < decimals; ++i) {
        // Positions outside Digits stand for zeros. For 0.05 with two decimals, Digits is "5" and
        // the exponent -1, so the indexes -1 and 0 give "05".
        const int at = rec.Exponent + i; // index into Digits of the i-th decimal
        frac += (at >= 0 && at < rec.Digits.size()) ? rec.Digits[at] : QChar('0');
    }
    QString text = whole;
    if (decimals > 0)
        text += Fs().DecimalSeparator + frac;
    // A negative value that rounds to zero is written without a sign, so -0.001 at two decimals
    // does not become "-0.00".
    if (rec.Negative && !rec.IsZero())
        text.prepend('-');
    return text;
}

qint64 ClampToInt(qint64 v)
{
    return std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

TDateTime StepTimeValue(TDateTime t, int field, bool up)
{
    // Hour, minute and second as fractions of a day, indexed by the 0 to 2 that SpinFieldAt
    // returns.
    static constexpr double Steps[3] = {1.0 / 24, 1.0 / 1440, 1.0 / 86400};
    const double step = Steps[field];
    if (up)
        return t + step;
    // A whole day is added before subtracting so that stepping down past midnight stays positive:
    // 00:30 less one hour becomes 23:30. The day is taken off again if the result exceeds 1.
    TDateTime r = t + 1.0 - step;
    if (r > 1.0)
        r -= 1.0;
    return r;
}

TDateTime StepDateValue(TDateTime d, platform::DateField field, bool up)
{
    switch (field) {
    case platform::DateField::Day:
        return d + (up ? 1 : -1);
    case platform::DateField::Month:
        return platform::IncMonth(d, up ? 1 : -1);
    case platform::DateField::Year: {
        int y = 0, m = 0, day = 0;
        platform::DecodeDate(d, y, m, day);
        y += up ? 1 : -1;
        // Leaving the years 1 to 9999 returns the date unchanged, as does a month still at 0, so
        // EncodeDate is not given such values.
        if (y < 1 || y > 9999 || m == 0)
            return d;
        // 29 February into a year without it gives the 28th instead of a conversion error.
        if (m == 2 && day == 29 && !platform::IsLeapYear(y))
            day = 28;
        return platform::EncodeDate(y, m, day);
    }
    }
    return d;
}

} // namespace

int SpinTextToInt(const TSpinSettings& s, const QString& text)
{
    qint64 v = 0;
    // A number too large for int counts as unreadable and gives MinValue; it is not cut to the
    // nearest int. "3000000000" therefore reads as MinValue, not 2147483647.
    if (!platform::TryStrToInt(text, v) || v != ClampToInt(v))
        return s.MinValue;
    return int(v);
}

double SpinTextToFloat(const TSpinSettings& s, const QString& text)
{
    double v = 0;
    if (!platform::TryStrToFloat(text, v, Fs()))
        return s.MinFloatValue;
    return v;
}

TDateTime SpinTextToTime(const QString& text)
{
    TDateTime v = 0;
    if (!platform::TryStrToTime(text, v, Fs()))
        return 0;
    return v;
}

TDateTime SpinTextToDate(const TSpinSettings& s, const QString& text)
{
    // Empty text and "0" mean no date yet and start from the current moment; other unreadable text
    // gives the lower limit.
    if (text.isEmpty() || text == QLatin1String("0"))
        return platform::NowDateTime();
    TDateTime v = 0;
    if (!platform::TryStrToDate(text, v, Fs()))
        return s.MinDateValue;
    return v;
}

int CheckValue(const TSpinSettings& s, qint64 value)
{
    value = ClampToInt(value);
    // Equal limits switch the check off, leaving only the int range. The float and date checks
    // follow the same convention.
    if (s.MaxValue != s.MinValue) {
        if (value < s.MinValue)
            return s.MinValue;
        if (value > s.MaxValue)
            return s.MaxValue;
    }
    return int(value);
}

double CheckFloatValue(const TSpinSettings& s, double value)
{
    if (s.MaxFloatValue != s.MinFloatValue) {
        if (value < s.MinFloatValue)
            return s.MinFloatValue;
        if (value > s.MaxFloatValue)
            return s.MaxFloatValue;
    }
    return value;
}

TDateTime CheckDateValue(const TSpinSettings& s, TDateTime value)
{
    if (s.MaxDateValue != s.MinDateValue) {
        if (value < s.MinDateValue)
            return s.MinDateValue;
        if (value > s.MaxDateValue)
            return s.MaxDateValue;
    }
    return value;
}

QString SpinIntToText(const TSpinSettings& s, qint64 value)
{
    return QString::number(CheckValue(s, value));
}

QString SpinFloatToText(const TSpinSettings& s, double value)
{
    // Infinity and NaN are replaced first, because a NaN compares false with both limits and would
    // slip through the check.
    if (!std::isfinite(value))
        value = s.MinFloatValue;
    const double v = CheckFloatValue(s, value);
    if (s.Precision <= 0)
        return platform::FloatToStr(v, Fs());
    // Precision is capped at 18 decimals, which bounds the loop in FixedText.
    return FixedText(v, std::min(s.Precision, 18));
}

QString SpinDateToText(const TSpinSettings& s, TDateTime value)
{
    return platform::FormatDateTime(QStringLiteral("ddddd"), CheckDateValue(s, value), Fs());
}

QString SpinTimeToText(TDateTime value)
{
    return platform::FormatDateTime(QStringLiteral("tt"), value, Fs());
}

// Reads and rewrites the text by type, so the result is both limited and in standard form: with
// limits 0 and 100, "250" becomes "100".
QString SpinNormalizeText(const TSpinSettings& s, const QString& text)
{
    switch (s.SpinType) {
    case sptNormal: return SpinIntToText(s, SpinTextToInt(s, text));
    case sptFloat: return SpinFloatToText(s, SpinTextToFloat(s, text));
    case sptDate: return SpinDateToText(s, SpinTextToDate(s, text));
    case sptTime: return SpinTimeToText(SpinTextToTime(text));
    }
    return text;
}

int SpinFieldAt(const QString& text, int caret, QChar separator)
{
    // Positions count from 1, with 0 for not found, so p1 and p2 are also the caret positions just
    // after each separator. In "12:34:56" they are 3 and 6: carets 0 to 2 give field 0, 3 to 5
    // give field 1 and the rest field 2. Text without a separator gives 2.
    const int p1 = int(text.indexOf(separator)) + 1;
    const int p2 = p1 > 0 ? int(text.indexOf(separator, p1)) + 1 : 0;
    if (caret < p1)
        return 0;
    if (p2 > caret)
        return 1;
    return 2;
}

QString SpinStepText(const TSpinSettings& s, const QString& text, int caret, bool up)
{
    const int sign = up ? 1 : -1;
    switch (s.SpinType) {
    case sptNormal:
        // The sum is formed in 64 bits and limited while formatting, so a step at a limit stays
        // there.
        return SpinIntToText(s, qint64(SpinTextToInt(s, text)) + sign * qint64(s.Increment));
    case sptFloat:
        return SpinFloatToText(s, SpinTextToFloat(s, text) + sign * s.IncrementFloat);
    case sptTime: {
        const int field = SpinFieldAt(text, caret, Fs().TimeSeparator);
        return SpinTimeToText(StepTimeValue(SpinTextToTime(text), field, up));
    }
    case sptDate: {
        const int field = SpinFieldAt(text, caret, Fs().DateSeparator);
        const platform::DateOrder order = platform::ShortDateOrder(Fs());
        // SpinFieldAt returns a place in the text; the short date order turns it into day, month
        // or year. Where the month comes first, a caret in the first part steps the month.
        return SpinDateToText(s, StepDateValue(SpinTextToDate(s, text), order.Fields[field], up));
    }
    }
    return text;
}

bool SpinIsValidChar(const TSpinSettings& s, QChar& key, const QString& text, int caret,
                     bool hasSelection, bool editorEnabled)
{
    const platform::FormatSettings& fs = Fs();
    const ushort k = key.unicode();
    const QString valid = QStringLiteral("+-0123456789") + fs.DecimalSeparator + fs.ThousandSeparator
                          + fs.TimeSeparator + fs.DateSeparator;
    // Control codes pass, except Enter (13), so Backspace reaches the edit.
    bool ok = valid.contains(key) || (k < 32 && k != 13);
    const auto isNumberSep = [&](QChar c) { return c == fs.DecimalSeparator || c == fs.ThousandSeparator; };
    // A time separator belongs to time text only, unless the settings use the same character as a
    // number separator and the edit holds a float. The date separator test works alike.
    if (key == fs.TimeSeparator && !(s.SpinType == sptTime || (isNumberSep(fs.TimeSeparator) && s.SpinType == sptFloat)))
        ok = false;
    if (key == fs.DateSeparator && !(s.SpinType == sptDate || (isNumberSep(fs.DateSeparator) && s.SpinType == sptFloat)))
        ok = false;
    if (ok && s.SpinType == sptFloat && k != 8 && k != 13 && k != 27) {
        // The caller's key is changed through the reference, so either separator enters the
        // decimal one.
        if (key == fs.ThousandSeparator)
            key = fs.DecimalSeparator;
        const int p = int(text.indexOf(fs.DecimalSeparator)) + 1;
        if (key == fs.DecimalSeparator && p > 0)
            ok = false;
        // Blocks further digits once the decimals are full, but only behind the separator. With
        // precision 2 and "1.25", p is 2 and the length 4 reaches 2 + 2, so a caret at 2 or later
        // is refused while one at 1 is not. A selection lifts the block, since typing replaces it.
        if (s.Precision > 0 && p > 0 && caret >= p && !hasSelection && text.size() >= p + s.Precision)
            ok = false;
    }
    if (ok && s.SpinType == sptTime && key == fs.TimeSeparator && text.count(fs.TimeSeparator) >= 2)
        ok = false;
    // With typing disabled, printable characters and Backspace are refused, while other control
    // codes keep the verdict reached above.
    if (ok && !editorEnabled && (k >= 32 || k == 8))
        ok = false;
    return ok;
}
