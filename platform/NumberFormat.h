#pragma once
// The class library's number rules, kept in one place: rounding, format patterns, Format
// directives and text-to-number conversion. Everyone formats numbers through these.
#include "platform/FormatSettings.h"

#include <QString>
#include <vector>
#include <stdexcept>
#include <variant>

namespace platform {

// A text that is no number, or a Format directive that does not fit its argument.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
qint64 Round(double value);
// Toward zero.
qint64 Trunc(double value);

// A number as decimal digits: value = 0.Digits x 10^Exponent (Digits without leading or trailing
// zeros; empty for zero).
struct FloatRec {
    bool Negative = false;
    int Exponent = 0;
    QString Digits;
    bool IsZero() const { return Digits.isEmpty(); }
};
// Converts with `precision` significant digits, then rounds (halves away from zero) to at most
// `decimals` digits after the decimal point.
FloatRec FloatToDecimal(double value, int precision = 15, int decimals = 9999);

// Pattern formatting: "0" digit, "#" optional digit, "." decimal point, "," thousands grouping,
// "E+00"/"E-00" scientific, quoted literals, up to three sections "positive;negative;zero".
// An empty pattern formats as FloatToStr.
QString FormatFloat(const QString& pattern, double value);
QString FormatFloat(const QString& pattern, double value, const FormatSettings& settings);

// General format with 15 significant digits ("0.1", "1E20", "1.5E-6").
QString FloatToStr(double value);
QString FloatToStr(double value, const FormatSettings& settings);

// One argument of Format: an integer, a floating value or a text.
struct FormatArg {
    std::variant<qint64, double, QString> value;
    FormatArg(int v) : value(qint64(v)) {}
    FormatArg(unsigned v) : value(qint64(v)) {}
    FormatArg(long v) : value(qint64(v)) {}
    FormatArg(long long v) : value(qint64(v)) {}
    FormatArg(unsigned long v) : value(qint64(v)) {}
    FormatArg(double v) : value(v) {}
    FormatArg(const QString& v) : value(v) {}
    FormatArg(const char* v) : value(QString::fromUtf8(v)) {}
};
// Format with %[index:][-][width][.precision]type directives: d u x e f g n s and %%.
// A directive that does not fit its argument raises EConvertError.
QString Format(const QString& format, const std::vector<FormatArg>& args);
QString Format(const QString& format, const std::vector<FormatArg>& args,
               const FormatSettings& settings);

// Text to number: surrounding blanks allowed, the settings' decimal separator only.
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloat(const QString& text, double& value, const FormatSettings& settings);
double StrToFloat(const QString& text); // raises EConvertError
double StrToFloat(const QString& text, const FormatSettings& settings);
// Decimal with an optional sign, or hexadecimal after "$" or "0x".
bool TryStrToInt(const QString& text, qint64& value);
qint64 StrToInt(const QString& text); // raises EConvertError

} // namespace platform
