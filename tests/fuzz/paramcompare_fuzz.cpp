// Feeds arbitrary comparison table files (text and CSV) to the parser behind Read File: each is
// refused with a reason or accepted whole, and an accepted comparison saved again reads back the
// same (ParamFileFuzz.h). Raw inputs get the "[Comparison Type]" line put before them so that
// every input reaches the comparison reader; patched inputs start from a small valid file.
#include "ParamFileFuzz.h"

namespace {

const QByteArray kTemplate =
    "[Comparison Type]\r\nDrive vs. File\r\n\r\n[Drive Info]\r\n"
    "Table Source =drive\r\nDrive Series =VFD007C23A\r\nVersion      =1.05\r\n"
    "Rated Current=4.8\r\nRated Voltage=230\r\nkW(Hp)       =0.75(1)\r\n\r\n[File Info]\r\n"
    "Table Source =\"/a/two\nlines.txt\"\r\nDrive Series =VFD007C23A\r\nVersion      =1.05\r\n"
    "Rated Current=4.8\r\nRated Voltage=230\r\nkW(Hp)       =0.75(1)\r\n\r\n[Result]\r\n"
    "Pr. No   ,MODBUS   ,Description     ,Unit     ,Data     ,Default  ,Min      ,Max      ,Attribute,Address  ,\r\n"
    "*****    ,*****    ,0 - User,*****    ,*****    ,*****    ,*****    ,*****    ,*****    ,Drive    ,\r\n"
    "00-01    ,0001     ,\"Stop, now\"     ,####     ,1        ,0        ,0        ,3        ,Writable ,Drive    ,\r\n"
    "00-01    ,0001     ,\"Stop\r\nnow\"     ,         ,2        ,0        ,0        ,3        ,Writable ,File     ,\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray raw;
    if (size > 0 && (data[0] & 1)) {
        // The comparison line first, then the input's bytes.
        raw = QByteArray(1, char(data[0])) + "[Comparison Type]\r\n"
              + QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
        data = reinterpret_cast<const uint8_t*>(raw.constData());
        size = size_t(raw.size());
    }
    paramfilefuzz::Input in;
    if (paramfilefuzz::Take(data, size, kTemplate, &in))
        paramfilefuzz::Check(in);
    return 0;
}
