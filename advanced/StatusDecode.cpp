// The status page's decoding of a status read: LEDs, Data texts, chart values.
#include "advanced/StatusDecode.h"

#include "app/link/HexTexts.h"
#include "platform/FixedPoint.h"

#include <QStringList>
#include <cmath>

bool PairedStatusDecoding(const QString& seriesText)
{
    static const QStringList paired {
        QStringLiteral("Wicket series"), QStringLiteral("Tansy series"),
        QStringLiteral("Corvel series"), QStringLiteral("Rook series"),
        QStringLiteral("Pennon series"), QStringLiteral("Others")};
    // The comparison is exact and case-sensitive, so a series text spelt differently gets
    // single-bit decoding.
    return paired.contains(seriesText);
}

TStatusLeds DecodeStatusWord(quint16 word, bool paired)
{
    TStatusLeds leds;
    // A masked bit becomes true when it is not zero. PU and JOG are read before the split because
    // both styles share their bits.
    leds.Pu.On = word & 0x400;
    leds.Jog.On = word & 0x4;
    // In this style no LED flashes, and each bit stands alone, so RUN and STOP can both be lit.
    if (!paired) {
        leds.Run.On = word & 0x1;
        leds.Stop.On = word & 0x2;
        leds.Fwd.On = word & 0x8;
        leds.Rev.On = word & 0x10;
        return leds;
    }
    // Bits 0-1: stopped, running up, stopping, running; bits 3-4: forward, to reverse, to
    // forward, reverse. The flashing LED is the state being left or entered.
    static const TLedState run[4][2] = {{{false, false}, {true, false}},
                                        {{true, true}, {true, false}},
                                        {{true, false}, {true, true}},
                                        {{true, false}, {false, false}}};
    // The row is the two-bit state and the column the LED, forward then reverse; each entry gives
    // On, then Flashing.
    static const TLedState dir[4][2] = {{{true, false}, {false, false}},
                                        {{true, false}, {true, true}},
                                        {{true, true}, {true, false}},
                                        {{false, false}, {true, false}}};
    // The masks keep both indexes within 0 to 3, so every word has a table row. Word 0x11 gives
    // state 1 and direction 2: RUN flashes beside a steady STOP, and FWD flashes beside a steady
    // REV.
    const int state = word & 0x3;
    const int direction = (word >> 3) & 0x3;
    leds.Run = run[state][0];
    leds.Stop = run[state][1];
    leds.Fwd = dir[direction][0];
    leds.Rev = dir[direction][1];
    return leds;
}

int DecimalsOfCell(const QString& cell)
{
    if (cell.isEmpty())
        return 0;
    // isDigit also accepts digits of other scripts, whose codes would give a wrong number after
    // subtracting '0'; the limit of 128 keeps them out.
    if (cell.size() == 1 && cell[0].isDigit() && cell[0].unicode() < 128)
        return cell[0].unicode() - '0';
    return -1;
}

QString StatusValueText(quint16 value, bool hex, const QString& decimalsCell,
                        const QString& decimalSep)
{
    // The hex form ignores the row's decimals.
    if (hex)
        return IntToBaseStr(value, 16, 4) + QStringLiteral("H");
    const int decimals = DecimalsOfCell(decimalsCell);
    const QString digits = QString::number(value);
    return decimals > 0 ? platform::InsertDecimalPoint(decimals, digits, decimalSep) : digits;
}

double StatusChartValue(quint16 value, const QString& decimalsCell)
{
    const int decimals = DecimalsOfCell(decimalsCell);
    // Both 0 and -1 take the plain value. With one decimal, 1234 is drawn at 123.4.
    return decimals > 0 ? value / std::pow(10.0, decimals) : double(value);
}
