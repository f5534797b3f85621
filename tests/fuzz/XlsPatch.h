#pragma once
// How the .xls fuzz target lays an input over its valid workbook: shared by the target and the
// unit test that keeps its findings. An input whose first byte is even is a list of patches (two
// offset bytes, taken modulo the workbook's size, and one value byte); an odd first byte makes the
// rest of the input the file itself.
#include <QByteArray>

namespace xlspatch {

inline QByteArray LayOver(const QByteArray& workbook, const QByteArray& input)
{
    if (input.isEmpty())
        return {};
    if (quint8(input[0]) % 2 != 0)
        return input.mid(1);
    QByteArray bytes = workbook;
    for (qsizetype i = 1; i + 2 < input.size(); i += 3) {
        const int offset = (quint8(input[i]) << 8 | quint8(input[i + 1])) % int(bytes.size());
        bytes[offset] = input[i + 2];
    }
    return bytes;
}

} // namespace xlspatch
