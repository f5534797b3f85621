// Copying and moving a folder tree with the folder tree's own commands (copy or cut, then
// paste, every question answered by script) against cp -r and mv on the same file system, in
// the same run. The tree: about 2,000 files of 1 KB to 8 MB in 200 folders, M MB in all.
//   treecopy_bench [--size-mb M]   (default 512)
#include "components/files/Riredavevirazu28Tree.h"
#include "platform/DialogService.h"
#include "platform/Volumes.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 10;
// Both run counts are odd, so Median returns a true middle value: index 2 of five sorted times,
// index 1 of three.
constexpr int kCpRuns = 5;
constexpr int kOwnRuns = 3;

// Takes its own copy to sort, leaving the caller's order alone. The vector must not be empty,
// since v[0] is read even then.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double TimeMs(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Sizes spread evenly on a log scale from 1 KB to 8 MB, then scaled to the total asked for.
void MakeTree(const QString& top, qint64 totalBytes)
{
    const int files = kFolders * kFilesPerFolder;
    std::vector<double> weights;
    double sum = 0;
    for (int i = 0; i < files; ++i) {
        // 7919 shares no factor with the 2000 files, so the remainder takes each value 0 to 1999
        // once in scattered order. Every folder thus gets a mix of small and large files.
        // Remainder 0 gives weight 1, remainder 1999 gives 8192.
        const double w = std::pow(8192.0, double((i * 7919) % files) / (files - 1));  // 1 .. 8192
        weights.push_back(w);
        sum += w;
    }
    const QByteArray block(1 << 20, 'd');
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = QStringLiteral("%1/set_%2/part").arg(top).arg(f, 3, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        for (int k = 0; k < kFilesPerFolder; ++k) {
            const int i = f * kFilesPerFolder + k;
            // The clamp makes the total approximate. With --size-mb 1 every file still gets at
            // least 1024 bytes, so the 2000 files take about 2 MB.
            qint64 bytes = std::clamp<qint64>(qint64(weights[size_t(i)] / sum * double(totalBytes)),
                                              1024, 8 << 20);
            QFile file(QStringLiteral("%1/file_%2.bin").arg(folder).arg(k));
            if (!file.open(QIODevice::WriteOnly))
                std::abort();
            while (bytes > 0) {
                const qint64 n = std::min<qint64>(bytes, block.size());
                file.write(block.constData(), n);
                bytes -= n;
            }
        }
    }
}

// Waits without a time limit and aborts on a failed start or a nonzero exit, so a broken cp or mv
// can't pass as a fast one. Inside TimeMs the figure includes starting the process.
void Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        std::abort();
}

void Print(const char* name, double value) { std::printf("%s=%.2f\n", name, value); }

// Prints only the bound and the verdict; the measured value comes from Print. A value equal to the
// bound passes.
bool Check(const char* name, double value, double bound)
{
    std::printf("%s_bound=%.2f\n%s_ok=%d\n", name, bound, name, value <= bound ? 1 : 0);
    return value <= bound;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    qint64 sizeMb = 512;
    // Stopping one short of argc keeps argv[i + 1] a real argument. Text that isn't a number
    // parses as 0 and is raised to 1 MB.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--size-mb")
            sizeMb = std::max<qint64>(1, QByteArray(argv[i + 1]).toLongLong());

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/treecopy-XXXXXX"));
    const QString root = dir.path() + QStringLiteral("/");
    const QString source = root + QStringLiteral("Source");
    const QString target = root + QStringLiteral("Target");
    MakeTree(source, sizeMb << 20);
    QDir().mkdir(target);
    const std::vector<platform::Volume> volumes = {{root, "BENCH", "ext4", platform::DriveType::Fixed}};
    platform::SetVolumesForTests(&volumes);
    platform::ScriptedDialogs script;
    TFbDirTree21 tree;
    tree.Loaded();

    // Run outside the timed part, so each copy starts on an empty target instead of overwriting
    // the previous round's files.
    auto clearTarget = [&] {
        QDir(target).removeRecursively();
        QDir().mkdir(target);
    };
    std::vector<double> cp, paste;
    for (int run = 0; run < kCpRuns; ++run) {
        clearTarget();
        cp.push_back(TimeMs([&] { Run(QStringLiteral("cp"), {QStringLiteral("-r"), source, target + u'/'}); }));
    }
    for (int run = 0; run < kOwnRuns; ++run) {
        clearTarget();
        tree.OpenPath(source);
        tree.CutOrCopyNode(toCopy);
        tree.OpenPath(target);
        // Only the paste is timed; opening the folders and marking the source happen before the
        // clock starts.
        paste.push_back(TimeMs([&] { tree.PasteNode(); }));
        // This is the last file MakeTree writes, looked for so that a paste that left it out isn't
        // counted.
        if (!QFileInfo(target + QStringLiteral("/Source/set_199/part/file_9.bin")).isFile())
            std::abort();
    }
    // The moves need this: mv refuses to replace a non-empty Target/Source, and Run would then
    // abort.
    clearTarget();

    std::vector<double> mv, move;
    const QString moved = target + QStringLiteral("/Source");
    for (int run = 0; run < kCpRuns; ++run) {
        mv.push_back(TimeMs([&] { Run(QStringLiteral("mv"), {source, target + u'/'}); }));
        // Puts the tree back, untimed, so the next round finds it at the source path.
        Run(QStringLiteral("mv"), {moved, root});
    }
    for (int run = 0; run < kOwnRuns; ++run) {
        // The mv that restores the source bypasses the tree's own commands, so the tree is
        // reloaded before the source is opened again.
        tree.ReLoad();
        tree.OpenPath(source);
        tree.CutOrCopyNode(toMove);
        tree.OpenPath(target);
        move.push_back(TimeMs([&] { tree.PasteNode(); }));
        if (!QFileInfo(moved).isDir())
            std::abort();
        Run(QStringLiteral("mv"), {moved, root});
    }

    const double cpMs = Median(cp), pasteMs = Median(paste), mvMs = Median(mv), moveMs = Median(move);
    bool ok = true;
    std::printf("size_mb=%lld\nfiles=%d\nfile_system=%s\n", sizeMb, kFolders * kFilesPerFolder,
                QStorageInfo(root).fileSystemType().constData());
    Print("paste_ms", pasteMs);
    Print("cp_ms", cpMs);
    Print("ratio", pasteMs / cpMs);
    ok &= Check("paste_ms", pasteMs, 1.5 * cpMs);
    Print("move_ms", moveMs);
    Print("mv_ms", mvMs);
    // The 50 ms floor keeps a very quick mv from setting an unreachable bound: 3 ms gives 50, not
    // 6. Above 25 ms the doubled time takes over.
    ok &= Check("move_ms", moveMs, std::max(2 * mvMs, 50.0));
    platform::SetVolumesForTests(nullptr);
    return ok ? 0 : 1;
}
