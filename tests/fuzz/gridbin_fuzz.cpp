// The binary cell stream decoder on any bytes (and on patches of a valid stream): refused with a
// reason or accepted whole, and what is accepted encodes to bytes that decode the same.
#include "tests/fuzz/GridBinSample.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckGridBin(const QByteArray& bytes)
{
    gridbin::TGridBinRecords records;
    QString why;
    qint64 consumed = 0;
    if (!gridbin::DecodeGridBin(bytes, &records, &why, &consumed)) {
        if (why.isEmpty())
            std::abort();
        return;
    }
    if (consumed > bytes.size())
        std::abort();
    gridbin::TGridBinRecords again;
    if (!gridbin::DecodeGridBin(gridbin::EncodeGridBin(records), &again, &why) || !(again == records))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckGridBin(bytes);
    // The same bytes laid over a valid stream reach the records behind the header.
    static const QByteArray valid = gridbinsample::ValidStream();
    CheckGridBin(gridbinsample::LayOver(valid, bytes));
    return 0;
}
