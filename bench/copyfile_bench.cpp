// TUiCopyFile against cp: one file of M MB (default 512), page cache warm, the target removed
// between runs, copied at the component's default block (1024 bytes), at 65,536 and at
// 1,048,576 bytes; cp copies the same file to the same folder. Medians of 5 runs.
// Usage: copyfile_bench [--size-mb M]. Prints name=value lines; exits 1 when a bound is missed.
#include "components/ui/UisystemFiles.h"
#include "platform/NumericLocale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Runs = 5;

double MedianMs(const std::function<void()>& work, const std::function<void()>& between)
{
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        between();
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::KeepNumbersInC();
    qint64 sizeMb = 512;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--size-mb")
            sizeMb = std::max<qint64>(1, QByteArray(argv[i + 1]).toLongLong());

    QTemporaryDir dir;
    const QString source = dir.filePath("source.bin");
    const QString target = dir.filePath("target.bin");
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 131 + 7);
        for (qint64 i = 0; i < sizeMb; ++i)
            f.write(block);
    }
    { // warm the page cache
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        while (!f.read(1 << 20).isEmpty()) {
        }
    }
    const auto removeTarget = [&] { QFile::remove(target); };

    const double cpMs = MedianMs([&] { QProcess::execute("cp", {source, target}); }, removeTarget);
    std::printf("size_mb=%lld\ncp_ms=%.1f\n", static_cast<long long>(sizeMb), cpMs);
    int failures = 0;
    const struct { int buffer; double factor; } cases[] = {{1024, 5.0}, {65536, 2.0}, {1048576, 1.5}};
    for (const auto& c : cases) {
        TUiCopyFile copy;
        copy.SourceFile = source;
        copy.DestFile = target;
        copy.SetBufferSize(c.buffer);
        const double ms = MedianMs([&] { copy.Execute(); }, removeTarget);
        const double ratio = ms / cpMs;
        const bool ok = ratio <= c.factor;
        failures += ok ? 0 : 1;
        std::printf("copy_%d_ms=%.1f\nratio_%d=%.2f\nratio_%d_bound=%.1f\nratio_%d_ok=%d\n", c.buffer, ms, c.buffer, ratio,
                    c.buffer, c.factor, c.buffer, ok ? 1 : 0);
    }
    removeTarget();
    return failures == 0 ? 0 : 1;
}
