/*
 * Takes register values and text out of a gathered reply and stores them in the records passed in.
 * Positions in a reply count from 1, and the data begins at byte 4, after address, function and
 * byte count. The store functions read registers through one bounds-checked byte reader, so a
 * short reply gives zeros instead of a read past its end.
 */
#include "app/link/ReplyDecode.h"
#include "platform/FixedPoint.h"

using platform::InsertDecimalPoint;

quint8 ReplyByte(const QByteArray& reply, qsizetype n)
{
    return n >= 1 && n <= reply.size() ? quint8(reply[n - 1]) : 0;
}

quint16 ReplyRegister(const QByteArray& reply, int r)
{
    // High byte first: register 1 is bytes 4 and 5, so 12h 34h there gives 1234h.
    return quint16(ReplyByte(reply, 2 * r + 2) << 8 | ReplyByte(reply, 2 * r + 3));
}

QString ReplyText(const QByteArray& reply, qsizetype a, qsizetype b)
{
    if (a < 1)
        a = 1;
    b = qMin(b, reply.size());
    if (b < a)
        return QString();
    return QString::fromLatin1(reply.mid(a - 1, b - a + 1));
}

QString VersionText(int series, quint16 value, QStringView decimalSep)
{
    const QString digits = QString::number(value);
    if (series == dsTansy)
        return InsertDecimalPoint(1, digits, decimalSep);
    if (series == dsRook) {
        QString text = InsertDecimalPoint(3, digits, decimalSep);
        // Drops the fifth character: 1234, pointed as 1.234, ends as 1.23.
        if (text.size() >= 5)
            text.remove(4, 1);
        return text;
    }
    return InsertDecimalPoint(2, digits, decimalSep);
}

bool StoreStatusPoll(ADDRESSINFO& info, const QByteArray& reply, QStringView decimalSep)
{
    const bool wordApart = info.DriveSeries == dsHarrow || info.DriveSeries == dsQuill;
    // With ValueCount 3, last is 4: words 0 and 1 are status, words 2 to 4 fill ValueTexts 0 to 2.
    const int last = qMin(int(info.ValueCount) + 1, 15);
    for (int i = 0; i <= last; ++i) {
        // Word 1 keeps its earlier value for these series, and the flags below are read from that;
        // the result true tells the caller so.
        if (i == 1 && wordApart)
            continue;
        info.RawValues[i] = ReplyRegister(reply, i + 1);
        if (i >= 2) {
            const QString digits = QString::number(info.RawValues[i]);
            const int decimals = info.Decimals[i - 2];
            info.ValueTexts[i - 2] =
                decimals != 0 ? InsertDecimalPoint(decimals, digits, decimalSep) : digits;
        }
    }
    info.FaultCode = quint8(info.RawValues[0] & 0xFF);
    if (info.FaultCode == 0)
        info.FaultTextRead = 0;
    info.JogActive = (info.RawValues[1] & 0x04) ? 1 : 0;
    info.ReservedParaFlag = (info.RawValues[1] & 0x20) ? 1 : 0;
    info.NewStatus = 1;
    return wordApart;
}

void StoreParameterRead(PARAMETERINFO& para, int series, const QByteArray& reply,
                        const QString& series3Description)
{
    para.Value = ReplyRegister(reply, 1);
    if (series == dsKeypad) {
        // Only the value is stored here; the other fields keep what they held.
        para.ReadDone = 1;
        return;
    }
    para.MaxValue = ReplyRegister(reply, 2);
    para.MinValue = ReplyRegister(reply, 3);
    para.ParaAttribute = ReplyRegister(reply, 4);
    if (series == dsTansy) {
        para.Description = series3Description;
        para.DefaultValue = 0;
        para.UnitText.clear();
    } else {
        para.DefaultValue = ReplyRegister(reply, 5);
        // The text follows five registers, which end at byte 13: 16 characters, then 4 for the
        // unit.
        para.Description = ReplyText(reply, 14, 29);
        para.UnitText = ReplyText(reply, 30, 33);
    }
    para.ReadDone = 1;
}

void StoreBlockRead(std::array<quint16, 20>& values, QByteArray& messageText,
                    const QByteArray& reply)
{
    const int n = ReplyByte(reply, 3);
    messageText = reply.mid(3, qMin<qsizetype>(n, qMax<qsizetype>(0, reply.size() - 3)));
    // An odd last byte reaches only messageText; entries past the count keep their old values.
    for (int i = 0; i < n / 2 && i < 20; ++i)
        values[i] = ReplyRegister(reply, i + 1);
}
