#pragma once
// The three frame checks of the serial link. Lengths are not limited: a frame of any size is
// checked whole.
#include <QByteArrayView>
#include <QtGlobal>

// Modbus ASCII LRC: 0 minus the 8-bit sum of the bytes. Empty: 0.
quint8 CalcLRC(QByteArrayView bytes);
quint8 CalcLRC(const quint8* buffer, qsizetype count);

// Modbus RTU CRC-16 (reflected polynomial A001h, start FFFFh) with its two bytes exchanged, so
// that IntToBaseStr(result, 16, 4) prints the low byte first, as the frame carries it.
quint16 CalcCRC16(QByteArrayView bytes);
quint16 CalcCRC16(const quint8* buffer, qsizetype count);

// The two Fletcher check bytes (modulo-255 sums): first in the high byte, second in the low
// byte. Appended in that order they make both sums of the whole message zero. Empty: FFFFh.
quint16 CalcCheckBytes(QByteArrayView bytes);
quint16 CalcCheckBytes(const quint8* buffer, qsizetype count);
