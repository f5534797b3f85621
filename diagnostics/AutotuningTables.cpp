// The auto-tuning window's per-series tables: parameter numbers and register addresses of the
// motor parameters, with the tuning-method register after the last row.
#include "diagnostics/Autotuning.h"

#include <initializer_list>

namespace {

struct SeriesTable {
    int series;
    int paraCount; // parameter rows; entry [paraCount] is the tuning-method register
    std::initializer_list<const char*> prNo;
    std::initializer_list<const char*> registers;
};

// A "-----" number with a "null" register is a filler row of the table: never read, written
// or edited.
// Corvan's tuning-method register is taken as 05-00, the place Corvel keeps its own.
const SeriesTable kSeries[] = {
    {0, 7,
     {"0004", "0005", "0052", "0148", "0106", "0053", "0104", "0103"},
     {"0004", "0005", "0034", "0094", "006A", "0035", "0068", "0067"}},
    {2, 7,
     {"01-01", "01-02", "07-00", "07-04", "07-08", "07-01", "07-06", "07-05"},
     {"0101", "0102", "0700", "0704", "0708", "0701", "0706", "0705"}},
    {4, 11,
     {"01-01", "01-02", "05-01", "05-02", "05-03", "05-04", "05-05", "05-06", "05-07", "05-08",
      "05-09", "05-00", "05-10"},
     {"0101", "0102", "0501", "0502", "0503", "0504", "0505", "0506", "0507", "0508", "0509",
      "0500", "050A"}},
    {6, 7,
     {"01-01", "01-02", "07-00", "-----", "07-06", "07-01", "07-05", "07-04"},
     {"0101", "0102", "0700", "null", "0706", "0701", "0705", "0704"}},
    {9, 11,
     {"01-01", "01-02", "05-01", "05-02", "05-03", "05-04", "05-05", "05-06", "05-07", "05-08",
      "05-09", "05-00"},
     {"0101", "0102", "0501", "0502", "0503", "0504", "0505", "0506", "0507", "0508", "0509",
      "0500"}},
};

// The Corvel series' two motor parameter sets, rows 1 to 11.
const std::initializer_list<const char*> kMotorPrNo[2] = {
    {"01-01", "01-02", "05-01", "05-02", "05-03", "05-04", "05-05", "05-06", "05-07", "05-08",
     "05-09"},
    {"01-35", "01-36", "05-13", "05-14", "05-15", "05-16", "05-17", "05-18", "05-19", "05-20",
     "05-21"},
};
const std::initializer_list<const char*> kMotorRegisters[2] = {
    {"0101", "0102", "0501", "0502", "0503", "0504", "0505", "0506", "0507", "0508", "0509"},
    {"0123", "0124", "050D", "050E", "050F", "0510", "0511", "0512", "0513", "0514", "0515"},
};

void Copy(std::initializer_list<const char*> texts, QString* into, int size)
{
    int i = 0;
    for (const char* text : texts) {
        if (i == size)
            break;
        into[i++] = QString::fromLatin1(text);
    }
}

} // namespace

void TAutoTuningForm::BuildTables()
{
    for (const SeriesTable& t : kSeries) {
        ParaCount[t.series] = qint8(t.paraCount);
        Copy(t.prNo, PrNoTable[t.series], TableEntries);
        Copy(t.registers, RegisterTable[t.series], TableEntries);
    }
    for (int motor = 0; motor < 2; ++motor) {
        Copy(kMotorPrNo[motor], MotorPrNoTable[motor], TableEntries);
        Copy(kMotorRegisters[motor], MotorRegisterTable[motor], TableEntries);
    }
}
