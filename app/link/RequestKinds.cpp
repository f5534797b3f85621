/*
 * Builds the hex command texts of the link's requests. The queue asks SendTimerSuppliesText
 * whether a kind comes without a text; SendTimerText later picks that text by kind and, for some
 * kinds, by series or group. The builders at the end take a code or a series instead of a kind.
 */
#include "app/link/RequestKinds.h"
#include "app/link/HexTexts.h"
#include "app/link/LinkRecords.h"

namespace {

// The mask keeps one byte, so the result stays at two digits: 12 gives "0C" and 256 wraps to "00".
QString Hex2(int value)
{
    return IntToBaseStr(value & 0xFF, 16, 2);
}

std::optional<QString> ModelCodeText(int series)
{
    switch (series) {
    case 0: return QStringLiteral("FF0300500001");
    case 5: return QStringLiteral("FF0307000001");
    case 1: case 2: case 3: case 4: case 6: case 8: case 9: return QStringLiteral("FF0300000001");
    default: return std::nullopt;
    }
}

std::optional<QString> StatusPollText(int series)
{
    switch (series) {
    case 1: case 3: case 6: return QStringLiteral("FF032100000B");
    case 5: return QStringLiteral("FF032100000E");
    case 0: case 2: case 4: case 8: case 9: return QStringLiteral("FF0321000010");
    default: return std::nullopt;
    }
}

std::optional<QString> SeriesSetupText(int series, int groupIndex)
{
    // Series 0 and 1 repeat their model code text. Only the series of the shared case use the
    // group index: index 3 gives "FF0331030008".
    switch (series) {
    case 0: return QStringLiteral("FF0300500001");
    case 1: return QStringLiteral("FF0300000001");
    case 3: return QStringLiteral("FF0300060001");
    case 2: case 4: case 5: case 6: case 8: case 9:
        return QStringLiteral("FF0331") + Hex2(groupIndex) + QStringLiteral("0008");
    default: return std::nullopt;
    }
}

QString GroupRegisterText(int groupCount, int groupIndex)
{
    // A group count of 11 and index 3 give "FF030C030001": the high address byte is one above the
    // group count.
    return QStringLiteral("FF03") + Hex2(groupCount + 1) + Hex2(groupIndex) + QStringLiteral("0001");
}

} // namespace

bool SendTimerSuppliesText(qint8 kind)
{
    // Keep these kinds equal to the cases of SendTimerText: PushText passes over them when it
    // looks for the request its text belongs to.
    switch (kind) {
    case rkModelCode: case rkStatusPoll: case rkAddressRead: case rkSeriesSetup:
    case rkAltIdentify: case rkAltAddress: case rkAltStatus: case rkAltStatusPoll:
    case rkKeypadReadStart: case rkKeypadReadNext:
        return true;
    default:
        return false;
    }
}

std::optional<QString> SendTimerText(qint8 kind, int series, int groupCount, int groupIndex)
{
    // The series decides for three kinds only; the others give a text whatever the series is.
    switch (kind) {
    case rkModelCode: return ModelCodeText(series);
    case rkStatusPoll: return StatusPollText(series);
    case rkAddressRead: case rkKeypadReadNext: return GroupRegisterText(groupCount, groupIndex);
    case rkSeriesSetup: return SeriesSetupText(series, groupIndex);
    case rkAltIdentify: return QStringLiteral("FF0340010402");
    case rkAltAddress: return QStringLiteral("FF0340050002");
    case rkAltStatus: return QStringLiteral("FF0321100001");
    case rkAltStatusPoll: return QStringLiteral("FF032100000B");
    case rkKeypadReadStart: return QStringLiteral("FF0321110001");
    default: return std::nullopt;
    }
}

QString ExceptionTextCommand(quint8 code, int series)
{
    return QStringLiteral("FF0333") + Hex2(code)
         + (series == dsHarrow ? QStringLiteral("000A") : QStringLiteral("0008"));
}

QString FaultTextCommand(quint8 code)
{
    return QStringLiteral("FF0332") + Hex2(code) + QStringLiteral("000A");
}

QString AuxWordCommand(int series)
{
    return series == dsTansy ? QStringLiteral("FF0301000001") : QStringLiteral("FF03211B0001");
}

QString KeypadDisplayCommand(int series)
{
    return series == dsTansy ? QStringLiteral("FF03210B0002") : QStringLiteral("FF0321160003");
}
