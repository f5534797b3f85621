#pragma once
// The records in which the drive link leaves what it has learnt: the identified drive and its
// status (ADDRESSINFO), the last parameter read (PARAMETERINFO), and the numbering of series,
// operating modes and request kinds. Plain values: the live windows copy ADDRESSINFO whole.
#include <QString>
#include <QtGlobal>
#include <array>

// The series index reported by the drive. 7 is no series (no drive identified yet); 20 is the
// keypad link.
enum TDriveSeries : quint8 {
    dsHarrow = 0, dsWicket = 1, dsQuill = 2, dsTansy = 3, dsCorvel = 4, dsPennon = 5,
    dsRook = 6, dsNone = 7, dsRooklet = 8, dsCorvan = 9, dsKeypad = 20
};

// True for the series a drive can be identified as (0-6, 8, 9).
constexpr bool IsKnownSeries(int series)
{
    return (series >= 0 && series <= 6) || series == 8 || series == 9;
}

// Which window drives the link.
enum TOperatingMode : quint8 {
    omMain = 1, omTrend = 2, omMonitor = 3, omParameter = 4, omQuickSetup = 5, omAdvance = 6,
    omAutoTuning = 7, omPID = 8
};

// What a queued request is and where its reply goes.
enum TRequestKind : qint8 {
    rkIdentify = 0, rkModelCode = 1, rkKeypadRun = 2, rkKeypadStop = 3, rkStatusPoll = 4,
    rkKeypadDirection = 5, rkKeypadJog = 6, rkKeypadDisplay = 7, rkKeypadArrow = 8,
    rkAuxWordRead = 9, rkKeypadPoll = 10, rkAddressRead = 11, rkParameterRead = 12, rkWrite = 13,
    rkKeypadLedStatus = 14, rkExceptionText = 15, rkStatusWord = 17, rkRefreshRead = 18,
    rkAdvanceCommand = 19, rkBlockRead = 20, rkSeriesSetup = 21, rkAltIdentify = 50,
    rkAltAddress = 51, rkAltStatus = 52, rkAltStatusPoll = 53, rkKeypadReadStart = 80,
    rkKeypadReadNext = 81
};

// GroupSizes has room for groups 0..19.
constexpr int MaxGroupCount = 19;
// The parameter window keeps 15 group names per series, so the series that report group names
// may have groups 0..14 only.
constexpr int MaxNamedGroupCount = 14;

struct ADDRESSINFO {
    std::array<quint8, 16> Decimals {};
    quint8 ValueCount = 0;
    // No drive until an identification reply names one: series 0 is a drive of its own.
    quint8 DriveSeries = dsNone;
    quint8 ModelCode = 0;
    std::array<QString, 16> Units;
    std::array<QString, 16> Formats;
    std::array<QString, 16> ValueTexts;
    std::array<quint32, 16> RawValues {};
    std::array<quint8, 16> Divisors {};
    std::array<quint16, 3> DisplayWords {};
    quint16 AuxWord = 0;
    quint8 GroupCount = 0;
    quint8 GroupIndex = 0;
    std::array<quint16, 20> GroupSizes {};
    quint8 NewStatus = 0;
    quint8 JogActive = 0;
    quint8 ReservedParaFlag = 0;
    quint8 KeypadDataReady = 0;
    quint8 FaultTextRead = 0;
    quint8 ErrorPending = 0;
    quint8 FaultCode = 0;
    quint8 ExceptionCode = 0;
    quint8 ExceptionReply = 0;
    QString FaultCodeText;  // 4 characters
    QString ExceptionText;  // 16 characters
};

struct PARAMETERINFO {
    quint16 Value = 0;
    quint16 MaxValue = 0;
    quint16 MinValue = 0;
    quint16 ParaAttribute = 0;
    quint16 DefaultValue = 0;
    QString Description; // 16 characters
    QString UnitText;    // 4 characters
    quint8 ReadDone = 0;
    quint8 WriteDone = 0;
    // How the request behind the last ReadDone or WriteDone ended: 0 answered, the drive's
    // exception code when it refused the request, RequestGivenUp when the user gave it up.
    quint8 RequestError = 0;
};

// RequestError of a request given up (Ignore, or a port that could not be written).
constexpr quint8 RequestGivenUp = 0xFF;
