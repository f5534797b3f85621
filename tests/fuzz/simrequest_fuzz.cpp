// Feeds arbitrary bytes to the simulated drive's request parser (ASCII or RTU) and answers every
// decoded request through the register model of one series. The first byte picks framing, series
// and whether the rest goes straight to the model (so that good checksums are not needed to reach it).
#include "sim/SimDriveModel.h"
#include "sim/SimFraming.h"
#include "sim/SimTables.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t control = data[0];
    const auto series = sim::KnownSeries();
    sim::DriveModel model(*sim::SeriesTableFor(series[(control >> 2) % series.size()]), control & 0x80 ? 255 : -1);
    const char* body = reinterpret_cast<const char*>(data + 1);
    const qsizetype length = static_cast<qsizetype>(size - 1);
    if (control & 0x02) {
        const QByteArray pdu(body, length);
        sim::BuildFrame(sim::Framing::Rtu, QByteArray(1, '\xFF') + model.Handle(pdu));
        return 0;
    }
    const sim::Framing framing = control & 0x01 ? sim::Framing::Rtu : sim::Framing::Ascii;
    sim::RequestParser parser(framing);
    QList<sim::ParsedRequest> requests;
    const qsizetype half = length / 2;
    parser.Feed(body, half, requests);
    parser.Feed(body + half, length - half, requests);
    parser.LineSilent(requests);
    for (const sim::ParsedRequest& request : requests) {
        if (request.message.size() < 2)
            continue;
        const QByteArray reply = model.Handle(request.message.mid(1));
        sim::BuildFrame(framing, QByteArray(1, '\xFF') + reply, control & 0x40);
    }
    return 0;
}
