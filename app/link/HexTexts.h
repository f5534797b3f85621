#pragma once
// Hex command texts to bytes and integers to and from digit texts in a radix: the link's frame
// texts and the advanced tool's number columns. No settings are read.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

// Two hex digit characters to one byte: '0'..'9', 'A'..'F' and 'a'..'f'. Other characters are
// not checked and give a meaningless (but defined) value.
quint8 HexCharsToByte(char high, char low);
quint8 HexCharsToByte(QChar high, QChar low);

// A hex command text ("FF0321100003") to its bytes, two characters a byte; the last character of
// an odd-length text is ignored. Any length.
QByteArray StrTo8bitInt(QByteArrayView text);
QByteArray StrTo8bitInt(QStringView text);

// The value in the radix (2..36, upper-case letters). A negative value of -65536 or more prints
// as its unsigned 16-bit form (value + 65536), one further below as its unsigned 32-bit form.
// Width 0: the digits only; 1..31: exactly the last width digits (zero-filled in front, or cut
// to the low-order digits); 32 or more: 32 digits. Throws std::invalid_argument for a bad radix.
QString IntToBaseStr(int value, int radix, int width);

// The digits of text in the radix (either letter case), with 32-bit wrapping arithmetic;
// -1 for any character that is not a digit of the radix. The empty text gives 0.
int BaseStrToInt(QStringView text, int radix);
int BaseStrToInt(QByteArrayView text, int radix);
