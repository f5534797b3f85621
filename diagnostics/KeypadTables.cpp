// The keypad's fault-name tables: the names the series without fault texts of their own (and
// series 1's history lines) give a fault code. Codes not listed have no name.
#include "diagnostics/Keypad.h"

namespace {

struct FaultName {
    int code;
    const char* name;
};

// Series 1: codes 1..38.
constexpr FaultName kFaultNamesA[] = {
    {1, "oc"},     {2, "ov"},     {3, "oH"},     {5, "oL1"},    {6, "EF"},
    {9, "ocA"},    {10, "ocD"},   {11, "ocn"},   {12, "GF"},    {14, "Lv"},
    {15, "cF1"},   {16, "cF2"},   {18, "oL2"},   {19, "cFA"},   {20, "codeE"},
    {22, "cF3.1"}, {23, "cF3.2"}, {24, "cF3.3"}, {25, "cF3.4"}, {26, "cF3.5"},
    {27, "cF3.6"}, {28, "cF3.7"}, {29, "HPF.1"}, {30, "HPF.2"}, {31, "HPF.3"},
    {32, "CE10"},  {33, "doG"},   {34, "Serr"},  {35, "ErEd"},  {36, "PID Error"},
    {37, "UDI"},   {38, "PHL"},
};

// Series 3: codes 1..31.
constexpr FaultName kFaultNamesB[] = {
    {1, "oc"},        {2, "ov"},        {3, "oH"},        {4, "oL"},        {5, "oL1"},
    {6, "EF"},        {7, "Reserved"},  {8, "Reserved"},  {9, "ocA"},       {10, "ocD"},
    {11, "ocn"},      {12, "Reserved"}, {13, "Reserved"}, {14, "Lv"},       {15, "cF1"},
    {16, "cF2"},      {17, "b.b."},     {18, "oL2"},      {19, "cFA"},      {20, "codE"},
    {21, "Reserved"}, {22, "cF3.1"},    {23, "cF3.2"},    {24, "cF3.3"},    {25, "cF3.4"},
    {26, "cF3.5"},    {27, "cF3.6"},    {28, "cF3.7"},    {29, "HPF.1"},    {30, "HPF.2"},
    {31, "HPF.3"},
};

template <size_t N>
void Fill(QString (&table)[TKeypadForm::FaultNameCount], const FaultName (&names)[N])
{
    for (const FaultName& entry : names)
        table[entry.code] = QString::fromLatin1(entry.name);
}

} // namespace

void TKeypadForm::BuildFaultNameTables()
{
    Fill(FaultNameTableA, kFaultNamesA);
    Fill(FaultNameTableB, kFaultNamesB);
}

QString TKeypadForm::FaultNameOf(const QString (&table)[FaultNameCount], int code)
{
    return code >= 0 && code < FaultNameCount ? table[code] : QString();
}
