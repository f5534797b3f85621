// Feeds arbitrary parameter table files (text and CSV) to the parser behind Read File: each is
// refused with a reason or accepted whole, and an accepted table saved again reads back the same
// (ParamFileFuzz.h). Patched inputs start from a small valid file with a title group, a quoted
// Description, a Description and a Unit across line ends, "####" and a ticked row.
#include "ParamFileFuzz.h"

namespace {

const QByteArray kTemplate =
    "VFD007C23A|1.05|4.8|230|\"0.75|(1)\"|2|2|2|1|\r\n"
    "Check    |Pr. No   |MODBUS   |Description     |Unit     |Data     |Default  |Min      |Max      |Attribute|Address  |Dot      |Run Set  |\r\n"
    "X        |*****    |*****    |0 - User|*****    |*****    |*****    |*****    |*****    |*****    |*****    |*****    |         |\r\n"
    "X        |00-00    |0000     |Identity Code|####     |5        |5        |0        |255      |Read-Only|0000     |0        |0        |\r\n"
    "V        |00-01    |0001     |\"Say \"\"stop\"\" | now\"  |         |1        |0        |0        |3        |Writable |0001     |0        |1        |\r\n"
    "X        |01-00    |0100     |Bias    |%        |-12.5    |0.0      |-100.0   |100.0    |Writable |0100     |1        |1        |\r\n"
    "X        |01-01    |0101     |\"Two\r\nlines\"|\"m\ns\"      |1        |1        |0        |9        |Writable |0101     |0        |0        |\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    paramfilefuzz::Input in;
    if (paramfilefuzz::Take(data, size, kTemplate, &in))
        paramfilefuzz::Check(in);
    return 0;
}
