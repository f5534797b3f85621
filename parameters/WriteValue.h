#pragma once
// The Data text of a write-check row as the register value written to the drive. The text is
// what a user typed or a file held, so it is checked whole before anything is sent: an optional
// sign, digits, at most one decimal separator ("." or ","), no more fraction digits than the
// row's Dot. The value is scaled by the Dot ("12.5" with Dot 2 is 1250) and must fit
// the register: 0..65535, or -32768..32767 for a signed row, which goes out as its 16-bit two's
// complement. A refused text names the message text that says why (MsgStr 22 not legal, 27 too
// small, 28 too large); nothing is ever cut or wrapped.
#include <QString>
#include <QtGlobal>

namespace writevalue {

// MsgStr entries of a refusal.
constexpr int kNotLegal = 22;
constexpr int kTooSmall = 27;
constexpr int kTooLarge = 28;

struct Register {
    bool ok = false;
    quint16 value = 0; // the register's bits when ok
    int message = kNotLegal; // MsgStr entry when refused
};

Register DataToRegister(const QString& text, int decimals, bool isSigned);

// Whether a row's Address cell is a register as the write frame carries it: exactly four
// upper-case hex digits. A table file edited elsewhere may hold "106" (a spreadsheet drops the
// leading zero) or "10106"; sent as it stands, such a text shifts the frame's digits and writes
// another register, so such a row is refused and nothing is sent.
bool IsRegisterText(const QString& address);

// The four upper-case hex digits of a register value, as the write frame carries them.
QString Hex4(quint16 value);

} // namespace writevalue
