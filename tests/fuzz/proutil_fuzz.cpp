// The grid's text routines that parse: filter patterns, dates, numbers, cell names, wide texts.
#include "components/grid/core/Proutil.h"

#include <QString>
#include <cstddef>
#include <cstdint>

// Splits one input into a pattern and a text and runs the grid's text routines on them in turn.
// Nearly all results are dropped, so a fault shows as a crash, a hang or an unexpected exception;
// only the wide-text encoding is checked, by decoding it back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 512)
        return 0; // patterns and cell texts are short; the matcher's "*" search is quadratic
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first NUL divides the input: "a*", NUL, "abc" tests "a*" against "abc". Without one, the
    // whole input serves as both.
    const qsizetype split = input.indexOf(QChar(0));
    const QString pattern = split >= 0 ? input.left(split) : input;
    const QString text = split >= 0 ? input.mid(split + 1) : input;

    MatchStrEx(pattern, text, false);
    MatchStrEx(pattern, text, true);
    Matches(pattern, text);
    IsType(text);
    TextType(text, true);
    RemoveSeps(text);
    TDateTime date = 0;
    StrToShortDateLocal(text, date);
    // Separate try blocks, so that a date refused here still reaches the EU parser.
    try {
        StrToShortdateUS(text);
    } catch (const platform::EConvertError&) {
    }
    try {
        StrToShortDateEU(text);
    } catch (const platform::EConvertError&) {
    }
    TGridCoord cell;
    NameToCell(text, cell);
    if (DecodeWideStr(EncodeWideStr(text)) != text)
        __builtin_trap();
    QString copy = text;
    // Ends only if the calls use up the copy; one that stopped shortening it would hang here.
    while (!copy.isEmpty())
        GetNextLine(copy, true);
    ShiftCase(text);
    HTMLLineBreaks(text);
    DoubleToSingleChar(QChar('"'), text);
    NumSingleChar(QChar('"'), text);
    FileToLf(LfToFile(text), true);
    return 0;
}
