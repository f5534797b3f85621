// FormatFloat: pattern sections and their digit placeholders.
#include "platform/NumberFormat.h"

#include <QStringList>
#include <cmath>

namespace platform {

namespace {

// Splits a pattern at ";" outside quotes into its (up to three) sections.
QStringList SplitSections(const QString& pattern)
{
    // The list starts with one empty section, so last() is valid from the first character and
    // sections[0] exists for FormatFloat.
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.append(QString());
            continue;
        }
        // Quote characters stay in the section text, because ScanSection needs them to tell
        // literals from placeholders.
        sections.last() += c;
    }
    return sections;
}

// One piece of a scanned section, in pattern order. Emit walks these; expDigits is the least
// number of digits the exponent is written with.
struct Token {
    enum Kind { Literal, Digit, Point, Exponent } kind;
    QString text;   // literal text; for Exponent the sign kind "+" or "-"
    bool zero = false; // Digit: "0" (mandatory) rather than "#"
    int expDigits = 0;
};

// A scanned section, with positions counted in digit placeholders rather than characters.
// "#,##0.00" has digitCount 6, decimalIndex 4, firstZero 3 and lastZero 6, and thousands is set.
struct Section {
    std::vector<Token> tokens;
    int digitCount = 0;    // placeholders before any exponent
    int decimalIndex = -1; // placeholders before the decimal point
    int firstZero = 32767; // index of the first "0" digit position
    int lastZero = 0;      // index after the last "0" digit position
    bool thousands = false;
    bool scientific = false;
};

Section ScanSection(const QString& text)
{
    Section s;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\'' || c == '"') {
            const qsizetype end = text.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text. Setting i to the
            // closing quote lets the loop's own step pass over it.
            const qsizetype stop = end < 0 ? text.size() : end;
            s.tokens.push_back({Token::Literal, text.mid(i + 1, stop - i - 1), false, 0});
            i = stop;
        } else if (c == '#' || c == '0') {
            if (c == '0') {
                s.firstZero = std::min(s.firstZero, s.digitCount);
                s.lastZero = s.digitCount + 1;
            }
            s.tokens.push_back({Token::Digit, {}, c == '0', 0});
            ++s.digitCount;
        } else if (c == '.' && s.decimalIndex < 0) {
            // Just the first point is the decimal point; a later one falls through to the last
            // branch and is written as it stands.
            s.decimalIndex = s.digitCount;
            s.tokens.push_back({Token::Point, {}, false, 0});
        } else if (c == ',') {
            s.thousands = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < text.size()
                   && (text[i + 1] == '+' || text[i + 1] == '-') && !s.scientific) {
            Token t{Token::Exponent, QString(text[i + 1]), false, 0};
            i += 1;
            // The zeros after the sign are consumed here; otherwise they would be counted as digit
            // placeholders and shift the fraction.
            while (i + 1 < text.size() && text[i + 1] == '0') {
                ++t.expDigits;
                ++i;
            }
            s.scientific = true;
            s.tokens.push_back(t);
        } else {
            s.tokens.push_back({Token::Literal, QString(c), false, 0});
        }
    }
    // Without a point every placeholder belongs to the integer part.
    if (s.decimalIndex < 0)
        s.decimalIndex = s.digitCount;
    return s;
}

// Walks the tokens and puts the integer text (right-aligned to the integer placeholders, extra
// digits at the first one) and the fraction text (left-aligned) into them.
QString Emit(const Section& s, const QString& intText, const QString& fracText,
             const QString& expText, const FormatSettings& fs)
{
    QString out;
    const int intSlots = s.decimalIndex;
    const qsizetype len = intText.size();
    int slot = 0;
    bool intDone = false;
    auto putInt = [&](qsizetype from, qsizetype to) { // characters [from, to) of intText
        for (qsizetype k = from; k < to; ++k) {
            out += intText[k];
            // power is the number of integer digits still to come, so a separator follows a digit
            // when a multiple of three remains, and none follows the last digit.
            const qsizetype power = len - 1 - k;
            if (s.thousands && power > 0 && power % 3 == 0)
                out += fs.ThousandSeparator;
        }
    };
    // Writes the whole integer text when no integer placeholder has done so. With ".00" there are
    // no integer slots, so 12.5 still comes out with its "12" in front of the point.
    auto flushInt = [&] {
        if (!intDone) {
            putInt(0, len);
            intDone = true;
        }
    };
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::Point:
            flushInt();
            // An empty fraction drops the separator as well: "0.##" shows 5 as "5".
            if (!fracText.isEmpty())
                out += fs.DecimalSeparator;
            break;
        case Token::Exponent:
            flushInt();
            out += expText;
            break;
        case Token::Digit:
            if (slot < intSlots) {
                // The first slot also takes the digits that have no slot of their own. "12345" in
                // "#,##0" has 4 slots: slot 0 has power 3 and writes "1" as the surplus, then "2"
                // and the separator; the rest follow as "345".
                const qsizetype power = intSlots - 1 - slot; // this slot's place value
                if (slot == 0)
                    putInt(0, std::max<qsizetype>(0, len - 1 - power));
                // Slots to the left of the number's first digit write nothing; FormatFixed has
                // already put in the zeros that "0" placeholders demand.
                if (power < len)
                    putInt(len - 1 - power, len - power);
                if (slot == intSlots - 1)
                    intDone = true;
            } else {
                flushInt();
                const int k = slot - intSlots;
                if (k < fracText.size())
                    out += fracText[k];
            }
            ++slot;
            break;
        }
    }
    flushInt();
    return out;
}

// Splits the digits at rec.Exponent, the place of the decimal point: "125" with exponent 1 gives
// "1" and "25", "12" with exponent 4 gives "1200", and "5" with exponent -1 gives the fraction
// "05". A zero leaves both parts empty, to be filled by the mandatory zeros below.
QString FormatFixed(const Section& s, const FloatRec& rec, const FormatSettings& fs)
{
    QString intText;
    QString fracText;
    if (!rec.IsZero()) {
        if (rec.Exponent > 0) {
            intText = rec.Digits.left(rec.Exponent);
            intText += QString(rec.Exponent - intText.size(), '0');
            fracText = rec.Digits.mid(rec.Exponent);
        } else {
            fracText = QString(-rec.Exponent, '0') + rec.Digits;
        }
    }
    // From the leftmost "0" on, integer places are mandatory: in "#,##0.00" that is 4 - 3 = 1, so
    // 0.5 shows as "0.50". firstZero starts so high that a section without "0" asks for none.
    const int minInt = s.firstZero < s.decimalIndex ? s.decimalIndex - s.firstZero : 0;
    if (intText.size() < minInt)
        intText = QString(minInt - intText.size(), '0') + intText;
    const int minFrac = std::max(0, s.lastZero - s.decimalIndex);
    if (fracText.size() < minFrac)
        fracText += QString(minFrac - fracText.size(), '0');
    return Emit(s, intText, fracText, {}, fs);
}

QString FormatScientific(const Section& s, double value, const FormatSettings& fs)
{
    const FloatRec rec = FloatToDecimal(value, std::max(1, s.digitCount), 9999);
    const int intSlots = s.decimalIndex;
    QString digits = rec.Digits;
    // All integer placeholders are filled from the digits, and the exponent makes up for it.
    // Digits "123" with Exponent 4 under "0.00E+00" give 4 - 1 = 3, hence "1.23E+03".
    const int exponent = rec.IsZero() ? 0 : rec.Exponent - intSlots;
    if (digits.size() < s.digitCount)
        digits += QString(s.digitCount - digits.size(), '0');
    QString intText = digits.left(intSlots);
    QString fracText = digits.mid(intSlots);
    const int minFrac = std::max(0, s.lastZero - s.decimalIndex);
    // Trailing zeros go until the places marked "0" are reached, so "#" places stay empty when
    // they have nothing to show.
    while (fracText.size() > minFrac && fracText.endsWith('0'))
        fracText.chop(1);
    const Token* expToken = nullptr;
    // ScanSection sets scientific together with adding this token, so a scientific section has one
    // and expToken is not null below.
    for (const Token& t : s.tokens)
        if (t.kind == Token::Exponent)
            expToken = &t;
    QString expText = "E";
    // A minus is written for either sign kind, a plus just for "E+".
    if (exponent < 0)
        expText += '-';
    else if (expToken->text == "+")
        expText += '+';
    QString magnitude = QString::number(std::abs(exponent));
    if (magnitude.size() < expToken->expDigits)
        magnitude = QString(expToken->expDigits - magnitude.size(), '0') + magnitude;
    return Emit(s, intText, fracText, expText + magnitude, fs);
}

} // namespace

QString FormatFloat(const QString& pattern, double value, const FormatSettings& fs)
{
    if (pattern.isEmpty() || !std::isfinite(value))
        return FloatToStr(value, fs);
    const QStringList sections = SplitSections(pattern);
    // A missing or empty section falls back to the first, so "0;;" formats negatives and zeros
    // with "0".
    auto sectionText = [&](int index) {
        return index < sections.size() && !sections[index].isEmpty() ? sections[index]
                                                                      : sections[0];
    };
    int index = value < 0 ? 1 : (value == 0 ? 2 : 0);
    Section s = ScanSection(sectionText(index));
    FloatRec rec;
    if (!s.scientific && value != 0) {
        // Rounding comes before the sign is settled: -0.001 under "0.00" rounds to zero, so it
        // takes the zero section and, with value cleared, loses its minus.
        rec = FloatToDecimal(value, 15, s.digitCount - s.decimalIndex);
        if (rec.IsZero()) { // rounded away to nothing: a zero, never "-0"
            value = 0;
            index = 2;
            s = ScanSection(sectionText(index));
        }
    }
    // A negative section of its own carries its own marking, so no minus is added: "0;(0)" shows
    // -5 as "(5)".
    const bool ownNegativeSection = index == 1 && sections.size() > 1 && !sections[1].isEmpty();
    const QString sign = value < 0 && !ownNegativeSection ? QStringLiteral("-") : QString();
    if (s.scientific)
        return sign + FormatScientific(s, value, fs);
    return sign + FormatFixed(s, rec, fs);
}

QString FormatFloat(const QString& pattern, double value)
{
    return FormatFloat(pattern, value, DefaultFormatSettings());
}

} // namespace platform
