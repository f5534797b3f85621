/*
 * Turns numbers into text and text back into numbers. A finite double goes first through
 * FloatToDecimal, which cuts it down to rounded decimal digits and an exponent; the fixed,
 * scientific and general texts are all built from that record and so share its rounding. Format
 * parses a template and hands its float arguments to these builders. In the other direction the
 * Try functions return false on bad text and leave the caller's value alone, and StrToFloat and
 * StrToInt turn that false into EConvertError.
 */
#include "platform/NumberFormat.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

// 2.5 gives 2 and 3.5 gives 4. The rounded value must fit a qint64, since the cast is undefined
// for anything else, NaN included.
qint64 Round(double value)
{
    // The default rounding mode rounds halves to even; nearbyint follows it.
    return static_cast<qint64>(std::nearbyint(value));
}

// Cuts toward zero, so -2.7 gives -2; the same range limit as in Round applies.
qint64 Trunc(double value)
{
    return static_cast<qint64>(std::trunc(value));
}

FloatRec FloatToDecimal(double value, int precision, int decimals)
{
    FloatRec rec;
    rec.Negative = std::signbit(value);
    if (value == 0 || !std::isfinite(value))
        return rec;
    precision = std::clamp(precision, 1, 17);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    // buffer: d.ddddde[+-]xx
    QString digits;
    const char* p = buffer;
    // Taking digits alone drops the decimal point, whichever character the C locale prints for it.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += QChar(*p);
    // printf puts one digit before the point and the record puts none, hence the added 1.
    int exponent = std::atoi(p + 1) + 1;
    // How many leading digits survive the limit on places: 123.456 with 2 decimals keeps 3 + 2 =
    // 5. A `decimals` of 9999 exceeds any digit count here, so then `precision` alone decides.
    const qint64 keep = qint64(exponent) + std::max(decimals, -100000);
    // The first digit lies at least one place beyond the rounding digit, so the value rounds to
    // zero: 0.0006 with 2 decimals has keep -1.
    if (keep < 0)
        return rec;
    if (keep < digits.size()) {
        // Halves go up, judged on the printed decimal digits and not on the binary value: 1.005 at
        // 15 digits with 2 decimals becomes 1.01, although the double lies slightly below the
        // half.
        const bool up = digits[keep] >= '5';
        digits.truncate(keep);
        if (up) {
            qsizetype i = digits.size() - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                // The carry ran past the first digit: 9.99 with 1 decimal goes from "99" to "100"
                // and the exponent from 1 to 2, which reads 10. With keep 0 the string is empty
                // and 0.006 becomes 0.01 the same way.
                digits.prepend('1');
                ++exponent;
            }
        }
    }
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.isEmpty())
        return rec;
    rec.Digits = digits;
    rec.Exponent = exponent;
    return rec;
}

namespace {

// Integer digits of a decimal record, with optional grouping.
QString IntegerText(const FloatRec& rec, bool thousands, const FormatSettings& fs)
{
    // Digits carries no trailing zeros, so those of the integer part are put back below: 1200 is
    // "12" with exponent 4.
    QString text = rec.Exponent > 0 ? rec.Digits.left(rec.Exponent) : QString("0");
    if (rec.Exponent > text.size())
        text += QString(rec.Exponent - text.size(), '0');
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567. Stopping at 0 avoids a leading separator on 123.
    if (thousands)
        for (qsizetype i = text.size() - 3; i > 0; i -= 3)
            text.insert(i, fs.ThousandSeparator);
    return text;
}

// Fixed notation with exactly `decimals` digits after the separator.
QString FixedText(double value, int decimals, bool thousands, const FormatSettings& fs)
{
    // Digits beyond the 15th are rounded away, so a longer integer part ends in zeros.
    const FloatRec rec = FloatToDecimal(value, 15, decimals);
    QString text = IntegerText(rec, thousands, fs);
    if (decimals > 0) {
        // A negative exponent counts the zeros between the point and the first digit: 0.00123 has
        // -2 and yields "00" + "123".
        QString frac = rec.Exponent < 0 ? QString(-rec.Exponent, '0') + rec.Digits
                                         : rec.Digits.mid(rec.Exponent);
        frac = frac.leftJustified(decimals, '0', true);
        text += fs.DecimalSeparator + frac;
    }
    // A negative value that rounded to nothing loses its sign: -0.001 with 2 decimals reads 0.00.
    return (rec.Negative && !rec.IsZero() ? "-" : "") + text;
}

// Scientific notation "d.dddE+ddd" with `precision` significant digits.
QString ScientificText(double value, int precision, int minExpDigits, bool plusSign,
                       bool trimZeros, const FormatSettings& fs)
{
    const FloatRec rec = FloatToDecimal(value, precision, 9999);
    QString digits = rec.IsZero() ? QString("0") : rec.Digits;
    if (!trimZeros)
        digits = digits.leftJustified(precision, '0');
    // The record has its point before the first digit and this notation after it, so 1500 with
    // exponent 4 is written as 1.5 with exponent 3.
    const int exponent = rec.IsZero() ? 0 : rec.Exponent - 1;
    QString text = digits.left(1);
    if (digits.size() > 1)
        text += fs.DecimalSeparator + digits.mid(1);
    QString exp = QString::number(std::abs(exponent)).rightJustified(minExpDigits, '0');
    text += 'E' + QString(exponent < 0 ? "-" : (plusSign ? "+" : "")) + exp;
    return (rec.Negative && !rec.IsZero() ? "-" : "") + text;
}

// General format: fixed when the integer digits fit the precision and the value is not tiny.
QString GeneralText(double value, int precision, const FormatSettings& fs)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    const FloatRec rec = FloatToDecimal(value, precision, 9999);
    if (rec.IsZero())
        return "0";
    // With precision 15, 1e14 (exponent 15) stays fixed and 1e15 (exponent 16) turns into 1E15;
    // 0.00001 (exponent -4) stays fixed and 0.000001 turns into 1E-6.
    if (rec.Exponent > precision || rec.Exponent < -4)
        return ScientificText(value, precision, 1, false, true, fs);
    QString text = IntegerText(rec, false, fs);
    const QString frac = rec.Exponent < 0 ? QString(-rec.Exponent, '0') + rec.Digits
                                           : rec.Digits.mid(rec.Exponent);
    if (!frac.isEmpty())
        text += fs.DecimalSeparator + frac;
    return (rec.Negative ? "-" : "") + text;
}

} // namespace

// Fifteen digits let 0.1 read back as "0.1", but doubles that differ only beyond them give the
// same text.
QString FloatToStr(double value, const FormatSettings& settings)
{
    return GeneralText(value, 15, settings);
}

QString FloatToStr(double value)
{
    return FloatToStr(value, DefaultFormatSettings());
}

// A specifier is read in a fixed order: % [index:] [-] [width] [.precision] type. The type letter
// may be in either case. Anything malformed, a missing argument or one of the wrong kind throws
// EConvertError, so no partial text is returned.
QString Format(const QString& format, const std::vector<FormatArg>& args,
               const FormatSettings& fs)
{
    const std::vector<FormatArg>& list = args;
    constexpr int MaxField = 4096;
    QString out;
    // The next argument to use, counted from 0. Stars and values both advance it, and an index
    // such as "%1:s" moves it, so later specifiers go on from there.
    int next = 0;
    auto invalid = [&] {
        return EConvertError(QString("Format '%1' invalid or incompatible with argument").arg(format));
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (++i >= format.size())
            throw invalid();
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        // Reads digits or a star at i and moves past them. A star takes its number from the
        // argument list, so "%*.*f" uses three arguments: width, precision, value. Without either,
        // n is 0 and the result false.
        auto readNumber = [&](int& n, bool allowStar = true) {
            bool any = false;
            n = 0;
            if (allowStar && i < format.size() && format[i] == '*') {
                if (next >= int(list.size()) || !std::holds_alternative<qint64>(list[next].value))
                    throw invalid();
                const qint64 v = std::get<qint64>(list[next++].value);
                if (v < 0 || v > MaxField)
                    throw invalid();
                n = int(v);
                ++i;
                return true;
            }
            while (i < format.size() && format[i].isDigit()) {
                n = n * 10 + format[i].digitValue();
                // Checking after each digit also keeps n from overflowing on a long run of digits.
                if (n > MaxField) // a width or precision no text needs
                    throw invalid();
                any = true;
                ++i;
            }
            return any;
        };
        int number = 0;
        // The number may be an index or already the width, and only a following colon tells;
        // without one, i goes back and the width is read again. Stars are barred here because
        // rewinding i would not give back the argument they used.
        const qsizetype start = i;
        if (readNumber(number, false) && i < format.size() && format[i] == ':') {
            next = number;
            ++i;
        } else {
            i = start;
        }
        bool left = false;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        int width = 0;
        readNumber(width);
        // -1 means that no precision was given and picks the default of each type; a bare point,
        // as in "%.f", means 0.
        int precision = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            readNumber(precision);
        }
        if (i >= format.size() || next >= int(list.size()))
            throw invalid();
        const auto& arg = list[next++].value;
        const QChar type = format[i].toLower();
        QString text;
        if (type == 'd' || type == 'u' || type == 'x') {
            if (!std::holds_alternative<qint64>(arg))
                throw invalid();
            qint64 v = std::get<qint64>(arg);
            // A negative value shows its low 32 bits, so -1 gives 4294967295; under x it shows all
            // 64.
            if (type == 'u' && v < 0)
                v = qint64(quint32(v));
            text = type == 'x' ? QString::number(quint64(v), 16).toUpper()
                               : QString::number(v < 0 ? -v : v);
            // For integers the precision is a minimum digit count. The sign is added after the
            // zeros, so "%.3d" of -5 gives -005.
            if (precision > text.size())
                text = QString(precision - text.size(), '0') + text;
            if (type == 'd' && v < 0)
                text.prepend('-');
        } else if (type == 'e' || type == 'f' || type == 'g' || type == 'n') {
            double v = 0;
            if (std::holds_alternative<double>(arg))
                v = std::get<double>(arg);
            else if (std::holds_alternative<qint64>(arg))
                v = double(std::get<qint64>(arg));
            else
                throw invalid();
            if (type == 'f' || type == 'n')
                text = FixedText(v, precision < 0 ? 2 : std::min(precision, 18), type == 'n', fs);
            else if (type == 'e')
                text = ScientificText(v, precision < 0 ? 15 : std::clamp(precision, 1, 17), 3,
                                      true, false, fs);
            else
                text = GeneralText(v, precision < 0 ? 15 : std::clamp(precision, 1, 17), fs);
        } else if (type == 's') {
            if (!std::holds_alternative<QString>(arg))
                throw invalid();
            text = std::get<QString>(arg);
            // For strings the precision is a maximum length: "%.3s" of "abcdef" gives "abc".
            if (precision >= 0)
                text.truncate(precision);
        } else {
            throw invalid();
        }
        // The width only pads with spaces; longer text is never cut.
        if (text.size() < width)
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
    }
    return out;
}

QString Format(const QString& format, const std::vector<FormatArg>& args)
{
    return Format(format, args, DefaultFormatSettings());
}

bool TryStrToFloat(const QString& text, double& value, const FormatSettings& fs)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Only the settings' separator is a decimal point; a "." counts only when it is that one.
    QByteArray ascii;
    bool digit = false;
    // This filter also keeps out forms that strtod itself would take, such as "inf", "nan" and
    // hexadecimal numbers. With "." as the separator, "1,234" is refused too.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == fs.DecimalSeparator)
            ascii += '.';
        else if (c.isDigit() && c.unicode() < 128)
            ascii += char(c.unicode()), digit = true;
        else if (c == '+' || c == '-' || c == 'e' || c == 'E')
            ascii += char(c.unicode());
        else
            return false;
    }
    if (!digit)
        return false;
    char* end = nullptr;
    const double v = std::strtod(ascii.constData(), &end);
    // The whole text must be used up, which refuses "1e" and "1-2"; "1e999" overflows to infinity
    // and is refused as well.
    if (end != ascii.constData() + ascii.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool TryStrToFloat(const QString& text, double& value)
{
    return TryStrToFloat(text, value, DefaultFormatSettings());
}

double StrToFloat(const QString& text, const FormatSettings& settings)
{
    double v = 0;
    if (!TryStrToFloat(text, v, settings))
        throw EConvertError(QString("'%1' is not a valid floating point value").arg(text));
    return v;
}

double StrToFloat(const QString& text)
{
    return StrToFloat(text, DefaultFormatSettings());
}

// Accepts an optional sign, then decimal digits, or hexadecimal ones after "$" or "0x": "-$10"
// gives -16.
bool TryStrToInt(const QString& text, qint64& value)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t[0] == '-';
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith('$')) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith("0x", Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    // toLongLong would accept a sign of its own, so without this check "--5" would pass as 5.
    if (t.isEmpty() || t[0] == '+' || t[0] == '-')
        return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    value = negative ? -v : v;
    return true;
}

qint64 StrToInt(const QString& text)
{
    qint64 v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(QString("'%1' is not a valid integer value").arg(text));
    return v;
}

} // namespace platform
