#pragma once
// What the status page makes of one status read, without widgets: the seven LEDs from the
// drive's status word (paired-state or single-bit decoding by series), the text of a register
// in the Data column, and the value the record chart draws. The polling step applies these to
// its widgets; tests check them as tables.
#include <QString>
#include <QtGlobal>

struct TLedState {
    bool On = false;
    bool Flashing = false;
    bool operator==(const TLedState&) const = default;
};

struct TStatusLeds {
    TLedState Run, Stop, Jog, Fwd, Rev, Pu;
};

// The series whose status word pairs its bits into states ("Others" included); every other
// series text has one bit per LED.
bool PairedStatusDecoding(const QString& seriesText);

// The LEDs of status word `word` (2101h in the fixed layouts). PU follows bit 10 in both styles.
TStatusLeds DecodeStatusWord(quint16 word, bool paired);

// The decimals a Decimal cell gives: empty is 0; anything but one digit 0..9 is none (-1).
int DecimalsOfCell(const QString& cell);

// The Data cell: "0C80H" in the hex display, else the value with the row's decimals put in
// ("60.00" for 6000 with 2); a row without valid decimals shows the plain value.
QString StatusValueText(quint16 value, bool hex, const QString& decimalsCell,
                        const QString& decimalSep);

// The chart's value of a register: the value scaled by the row's decimals (plain without).
double StatusChartValue(quint16 value, const QString& decimalsCell);
