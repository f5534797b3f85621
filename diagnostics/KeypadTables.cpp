// The keypad's tables: the fault names the series without fault texts of their own (and series
// 1's history lines) give a fault code, and the texts of the leading character's segment
// patterns. Codes and patterns not listed have no text.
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

namespace {

struct SegmentChar {
    quint8 pattern;
    const char* text;
};

// The seven-segment patterns the drive reports for its user page's leading character.
constexpr SegmentChar kSegmentChars[] = {
    {0x04, "-"},  {0x06, "r"},  {0x07, "C"},  {0x0F, "t"},  {0x11, "Z"},  {0x13, "i"},
    {0x1A, "T"},  {0x1F, "E"},  {0x3E, "P"},  {0x46, "n"},  {0x47, "o"},  {0x4F, "b"},
    {0x53, "U"},  {0x5B, "G"},  {0x5D, "S"},  {0x6C, "4"},  {0x6E, "H"},  {0x7E, "A"},
    {0x8F, "t."}, {0x93, "i."}, {0xB7, "2."}, {0xC7, "o."}, {0xE0, "1."}, {0xEC, "4."},
    {0xF5, "3."},
};

} // namespace

void TKeypadForm::BuildSegmentChars()
{
    for (const SegmentChar& entry : kSegmentChars)
        SegmentChars[entry.pattern] = QString::fromLatin1(entry.text);
}
