#pragma once
// Reading a checked reply (bytes numbered from 1: address, function, byte count, then register r
// in bytes 2r+2 and 2r+3) and storing what the data-only request kinds mean into the records.
// Every access is bounds-checked: a byte beyond the reply reads as 0. Fixed-point texts take the
// decimal separator the caller passes (the settings object's, which the link asks its owner for
// on every reply); "." when none is given.
#include "app/link/LinkRecords.h"
#include <QByteArray>
#include <QString>
#include <QStringView>

quint8 ReplyByte(const QByteArray& reply, qsizetype n);
quint16 ReplyRegister(const QByteArray& reply, int r);
// Bytes a to b as Latin-1 characters (those present).
QString ReplyText(const QByteArray& reply, qsizetype a, qsizetype b);

// The firmware version text of a register value: series 3 one decimal, series 6 three decimals
// with the fifth character removed, the others two decimals.
QString VersionText(int series, quint16 value, QStringView decimalSep = u".");

// A status poll reply (kind 4). Returns true when the status word must be read apart (series
// 0 and 2: kind 17 with "FF0321190001").
bool StoreStatusPoll(ADDRESSINFO& info, const QByteArray& reply,
                     QStringView decimalSep = u".");

// A parameter read reply (kind 12). `description` is the program's own name for series 3.
void StoreParameterRead(PARAMETERINFO& para, int series, const QByteArray& reply,
                        const QString& series3Description);

// A block read reply (kind 20): the data bytes and up to 20 register values.
void StoreBlockRead(std::array<quint16, 20>& values, QByteArray& messageText,
                    const QByteArray& reply);
