/*
 * Turns a command's hex text into wire bytes and a matching log text; RTU logs the hex text
 * itself, ASCII the characters sent.
 */
#include "app/link/FrameBuilder.h"
#include "app/link/Checksums.h"
#include "app/link/HexTexts.h"

QString AsciiLogText(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size() + 8);
    for (char c : bytes) {
        // As a signed char, a byte from 80h up is negative and fails this test along with the
        // control characters.
        if (static_cast<signed char>(c) >= 0x21)
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x") + IntToBaseStr(quint8(c), 16, 2);
    }
    return text;
}

TBuiltFrame BuildFrame(const QString& command, const TFrameOptions& options)
{
    TBuiltFrame frame;
    const QByteArray data = StrTo8bitInt(QStringView(command));
    if (options.Rtu) {
        QString text = command;
        if (options.AddCheck) {
            const quint16 check = options.FletcherCheck ? CalcCheckBytes(data) : CalcCRC16(data);
            text += IntToBaseStr(check, 16, 4);
        }
        frame.LastFrame = text;
        frame.Wire = StrTo8bitInt(QStringView(text));
        return frame;
    }
    if (options.AddCheck) {
        // The LRC covers the decoded bytes, not the characters sent: FF03 sums to 02h, so the
        // frame is :FF03FE and CR LF.
        frame.Wire = ':' + command.toLatin1() + IntToBaseStr(CalcLRC(data), 16, 2).toLatin1()
                   + "\r\n";
    } else {
        frame.Wire = command.toLatin1();
    }
    frame.LastFrame = AsciiLogText(frame.Wire);
    return frame;
}
