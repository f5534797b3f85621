/*
 * Checks the three frame checks, LRC, CRC-16 and the modulo-255 check bytes, against fixed values
 * and against the property each must give a message. One identification request serves as the
 * common sample, through both the byte-array and the pointer-and-count overloads. The modulo-255
 * sums are recomputed here by a separate plain loop, so the check bytes are not judged by their
 * own arithmetic.
 */
#include "app/link/Checksums.h"
#include "app/link/HexTexts.h"
#include <QList>
#include <gtest/gtest.h>

namespace {

const QByteArray kIdentify = QByteArray::fromHex("FF0321100003");

// Both modulo-255 sums of a message, computed plainly (no end-around trick).
std::pair<unsigned, unsigned> FletcherSums(const QByteArray& bytes)
{
    unsigned s1 = 0, s2 = 0;
    for (char c : bytes) {
        // Without the cast a signed char would count 80h as -128 and not 128.
        s1 = (s1 + quint8(c)) % 255;
        s2 = (s2 + s1) % 255;
    }
    return {s1, s2};
}

TEST(Checksums, IdentificationRequestFrames)
{
    // The bytes add up to 136h; the low byte 36h and CAh make 100h, zero in eight bits.
    EXPECT_EQ(CalcLRC(kIdentify), 0xCA);
    const quint16 crc = CalcCRC16(kIdentify);
    EXPECT_EQ(crc, 0x1BEC);
    EXPECT_EQ(IntToBaseStr(crc, 16, 4), QStringLiteral("1BEC")); // low byte first on the wire
    const QString frame = QStringLiteral(":FF0321100003") + IntToBaseStr(CalcLRC(kIdentify), 16, 2)
                        + QStringLiteral("\r\n");
    EXPECT_EQ(frame, QStringLiteral(":FF0321100003CA\r\n"));
}

TEST(Checksums, PointerAndCountGiveTheSameAsBytes)
{
    const auto* data = reinterpret_cast<const quint8*>(kIdentify.constData());
    EXPECT_EQ(CalcLRC(data, kIdentify.size()), 0xCA);
    EXPECT_EQ(CalcCRC16(data, kIdentify.size()), 0x1BEC);
    EXPECT_EQ(CalcCheckBytes(data, kIdentify.size()), CalcCheckBytes(kIdentify));
}

TEST(Checksums, EmptyBuffers)
{
    EXPECT_EQ(CalcLRC(QByteArray()), 0);
    EXPECT_EQ(CalcCRC16(QByteArray()), 0xFFFF);
    // Both sums are 0 here, and each check byte stands as 255, which is 0 modulo 255.
    EXPECT_EQ(CalcCheckBytes(QByteArray()), 0xFFFF);
}

TEST(Checksums, KnownCrcVectors)
{
    // Independent Modbus frames: read holding registers 0 count 1 at station 1 ends 84 0A;
    // the CRC-16/MODBUS check value of "123456789" is 4B37h.
    EXPECT_EQ(CalcCRC16(QByteArray::fromHex("010300000001")), 0x840A);
    // The result holds the CRC with its bytes swapped: 4B37h comes back as 374Bh.
    EXPECT_EQ(CalcCRC16(QByteArray("123456789")), 0x374B);
}

TEST(Checksums, LrcMakesTheByteSumZeroForAnyLength)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i) // longer than any 8-bit count
        bytes.append(char(i * 37 + 11));
    quint8 sum = CalcLRC(bytes);
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    EXPECT_EQ(sum, 0);
}

TEST(Checksums, FletcherCheckBytesMakeBothSumsZero)
{
    const QList<QByteArray> messages = {
        kIdentify, QByteArray(1, char(0)), QByteArray(1, char(0xFF)), QByteArray(300, char(0xFF)),
        QByteArray::fromHex("0102030405060708090A"), QByteArray(700, char(0x80)), QByteArray("A")};
    for (const QByteArray& message : messages) {
        const quint16 check = CalcCheckBytes(message);
        const int c1 = check >> 8, c2 = check & 0xFF;
        EXPECT_GE(c1, 1) << message.toHex().constData();
        EXPECT_GE(c2, 1) << message.toHex().constData();
        // The order matters, since the second sum weighs earlier bytes more. For "A" (65) both
        // sums are 65: 125 takes them to 190 and 0, then 65 takes both to 0.
        const auto [s1, s2] = FletcherSums(message + char(c1) + char(c2));
        EXPECT_EQ(s1, 0u) << message.toHex().constData();
        EXPECT_EQ(s2, 0u) << message.toHex().constData();
    }
}

} // namespace
