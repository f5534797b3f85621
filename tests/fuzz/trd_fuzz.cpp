// Feeds arbitrary bytes to the .trd loader: it must accept or refuse them without a fault, accept
// only whole records, and an accepted file must read back byte for byte.
#include "components/gauges/trend/GatrendFile.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TTrendRecordList list;
    const auto* bytes = reinterpret_cast<const char*>(data);
    const int rc = DecodeTrendRecords(bytes, qsizetype(size), list);
    const bool wholeRecords = size > 0 && size % TrendRecordSize == 0;
    if (rc != trdOk) {
        if (!list.IsEmpty())
            std::abort();
        // Only a time stamp refuses a file of whole records; only the size refuses any other.
        if (wholeRecords ? rc != trdErrNotTrendFile : rc != (size == 0 ? trdErrNoRecords : trdErrPartialRecord))
            std::abort();
        return 0;
    }
    if (!wholeRecords)
        std::abort();
    const qsizetype whole = qsizetype(size) / TrendRecordSize;
    if (list.Count() != whole)
        std::abort();
    const QByteArray again = EncodeTrendRecords(list.Data(), list.Count());
    if (again.size() != whole * TrendRecordSize || std::memcmp(again.constData(), bytes, size_t(again.size())) != 0)
        std::abort();
    for (int i = 0; i < list.Count(); ++i)
        if (!IsPlausibleRecordTime(list[i].Time))
            std::abort();
    return 0;
}
