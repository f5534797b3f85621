/*
 * Computes three frame checks, each in one pass over the bytes without state between calls; the
 * pointer overloads wrap their buffer in a view and call the view versions.
 */
#include "app/link/Checksums.h"

quint8 CalcLRC(QByteArrayView bytes)
{
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    return quint8(0u - sum);
}

quint8 CalcLRC(const quint8* buffer, qsizetype count)
{
    return CalcLRC(QByteArrayView(buffer, count));
}

quint16 CalcCRC16(QByteArrayView bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? quint16((crc >> 1) ^ 0xA001u) : quint16(crc >> 1);
    }
    return quint16((crc >> 8) | ((crc & 0xFFu) << 8));
}

quint16 CalcCRC16(const quint8* buffer, qsizetype count)
{
    return CalcCRC16(QByteArrayView(buffer, count));
}

namespace {
// Sum modulo 255 by end-around carry: the sums stay within 0..254.
unsigned AddMod255(unsigned a, unsigned b)
{
    unsigned sum = a + b;
    if (sum >= 255)
        sum -= 255;
    return sum;
}
} // namespace

quint16 CalcCheckBytes(QByteArrayView bytes)
{
    unsigned s1 = 0, s2 = 0;
    for (char c : bytes) {
        // Reducing FFh to 0 keeps both operands below 255, as AddMod255's single subtraction
        // needs.
        s1 = AddMod255(s1, quint8(c) % 255u);
        s2 = AddMod255(s2, s1);
    }
    // For the single byte 01h both sums are 1, so c1 is 253 and c2 is 255 - 254 = 1: FD01h.
    const unsigned c1 = 255 - AddMod255(s1, s2);
    const unsigned c2 = 255 - AddMod255(s1, c1 % 255u);
    return quint16((c1 << 8) | c2);
}

quint16 CalcCheckBytes(const quint8* buffer, qsizetype count)
{
    return CalcCheckBytes(QByteArrayView(buffer, count));
}
