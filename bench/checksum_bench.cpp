// Throughput of the frame checks. Each figure is printed with the bound it must meet: the checks
// have to cost nothing next to the line (115200 baud moves about 0.0115 MB a second), so the
// bounds ask for a thousand times the fastest line and more. Exit code 1 when a bound is missed.
#include "app/link/Checksums.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

volatile unsigned sink = 0;

// MB per second over the buffer, repeated until at least 200 ms have passed.
double Throughput(const QByteArray& buffer, const std::function<unsigned(const QByteArray&)>& check)
{
    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    while (timer.elapsed() < 200) {
        sink = sink + check(buffer);
        bytes += buffer.size();
    }
    return double(bytes) / 1e6 / (double(timer.nsecsElapsed()) / 1e9);
}

bool Report(const char* name, double value, double minimum)
{
    std::printf("%s=%.1f\n%s_min=%.1f\n", name, value, name, minimum);
    return value >= minimum;
}

} // namespace

int main()
{
    QByteArray frame(4096, '\0');
    for (qsizetype i = 0; i < frame.size(); ++i)
        frame[i] = char(i * 131 + 7);
    // A read reply of 20 registers, the longest frame the link asks for routinely.
    const QByteArray reply = frame.left(45);

    bool ok = true;
    ok &= Report("crc16_mb_per_s", Throughput(frame, [](const QByteArray& b) { return unsigned(CalcCRC16(b)); }), 12.0);
    ok &= Report("lrc_mb_per_s", Throughput(frame, [](const QByteArray& b) { return unsigned(CalcLRC(b)); }), 50.0);
    ok &= Report("fletcher_mb_per_s", Throughput(frame, [](const QByteArray& b) { return unsigned(CalcCheckBytes(b)); }), 12.0);
    ok &= Report("crc16_reply_frames_per_s",
                 Throughput(reply, [](const QByteArray& b) { return unsigned(CalcCRC16(b)); }) * 1e6 / 45.0,
                 100000.0);
    std::printf("checksum_bench_ok=%d\n", ok ? 1 : 0);
    return ok ? 0 : 1;
}
