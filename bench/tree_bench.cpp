// The folder tree on a folder of 20,000 entries (10,000 sub-folders, every tenth holding a
// sub-folder and two files, and 10,000 files): expanding it, and the reload and reopen that
// every folder notice costs, against a plain read doing the same work (the entries with their
// types, and each sub-folder opened until its first sub-folder); the tree size against
// `du -sb`; and a full paint of the tree at 1920 x 1080 against one frame. The folder combo's
// drop-down expanding the same folder, against the same plain read; the open drop-down and the
// second file list showing 20,000 files, each painted at 1920 x 1080 against one frame.
//   tree_bench [--entries N]
#include "components/files/Kfiledir.h"
#include "components/files/Riredavevirazu28Combo.h"
#include "components/files/Riredavevirazu28Tree.h"
#include "platform/DialogService.h"
#include "platform/Volumes.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kPaints = 60;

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

void MakeFixture(const QString& folder, int entries)
{
    QDir().mkpath(folder);
    const int folders = entries / 2;
    for (int i = 0; i < folders; ++i) {
        const QString sub = QStringLiteral("%1/Drive_%2").arg(folder).arg(i, 5, 10, QLatin1Char('0'));
        QDir().mkdir(sub);
        if (i % 10 == 0) {
            QDir().mkdir(sub + QStringLiteral("/Backup"));
            for (const char* f : {"/a.txt", "/b.csv"}) {
                QFile file(sub + QLatin1String(f));
                if (!file.open(QIODevice::WriteOnly))
                    std::abort();
                file.write(QByteArray(100 + i % 900, 'x'));
            }
        }
    }
    for (int i = 0; i < entries - folders; ++i) {
        QFile file(QStringLiteral("%1/Param_%2.txt").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(QByteArray(i % 3000, 'p'));
    }
}

// The yardstick: the entries with their types, then each sub-folder opened until its first
// sub-folder entry.
double PlainRead(const QString& folder)
{
    return TimeMs([&] {
        const QByteArray top = QFile::encodeName(folder);
        DIR* d = opendir(top.constData());
        std::vector<QByteArray> subs;
        while (const dirent* e = readdir(d))
            if (e->d_type == DT_DIR && e->d_name[0] != '.')
                subs.emplace_back(top + '/' + e->d_name);
        closedir(d);
        int withSubs = 0;
        for (const QByteArray& s : subs) {
            DIR* sd = opendir(s.constData());
            while (const dirent* e = readdir(sd)) {
                if (e->d_type == DT_DIR && e->d_name[0] != '.') {
                    ++withSubs;
                    break;
                }
            }
            closedir(sd);
        }
        if (withSubs < 0)
            std::abort();
    });
}

void Print(const char* name, double value) { std::printf("%s=%.2f\n", name, value); }

bool Check(const char* name, double value, double bound)
{
    std::printf("%s_bound=%.2f\n%s_ok=%d\n", name, bound, name, value <= bound ? 1 : 0);
    return value <= bound;
}

// Median and 99th percentile of painting w whole, again and again.
std::pair<double, double> PaintTimes(QWidget& w)
{
    QPixmap target(w.size());
    w.render(&target);  // the first paint sets up the style's caches
    std::vector<double> paints;
    for (int i = 0; i < kPaints; ++i)
        paints.push_back(TimeMs([&] { w.render(&target); }));
    std::sort(paints.begin(), paints.end());
    return {paints[paints.size() / 2],
            paints[std::min(paints.size() - 1, size_t(paints.size() * 0.99))]};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    int entries = 20000;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--entries")
            entries = std::max(2, QByteArray(argv[i + 1]).toInt());

    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    const QString folder = root + QStringLiteral("Params");
    MakeFixture(folder, entries);
    const std::vector<platform::Volume> volumes = {{root, "BENCH", "ext4", platform::DriveType::Fixed}};
    platform::SetVolumesForTests(&volumes);
    platform::ScriptedDialogs script;

    TFbDirTree21 tree;
    tree.resize(1920, 1080);
    tree.Loaded();
    PlainRead(folder);  // warm the caches alike for every figure

    std::vector<double> plain, expand, reloadOpen;
    for (int run = 0; run < kRuns; ++run) {
        plain.push_back(PlainRead(folder));
        tree.ReLoad();
        tree.OpenPath(root);
        QTreeWidgetItem* volume = tree.Selected();
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < volume->childCount(); ++i)
            if (volume->child(i)->text(0) == QLatin1String("Params"))
                node = volume->child(i);
        expand.push_back(TimeMs([&] {
            tree.setCurrentItem(node);
            tree.ExpandNode(node);
            tree.doItemsLayout();  // what the first paint after the expansion would do
        }));
        reloadOpen.push_back(TimeMs([&] {
            tree.ReLoad();
            tree.OpenPath(folder);
            tree.doItemsLayout();
        }));
    }
    const double plainMs = Median(plain);
    const double expandMs = Median(expand);
    const double reloadMs = Median(reloadOpen);
    bool ok = true;
    std::printf("entries=%d\n", entries);
    Print("plain_ms", plainMs);
    Print("expand_ms", expandMs);
    Print("expand_ratio", expandMs / plainMs);
    ok &= Check("expand_ms", expandMs, 3 * plainMs);
    Print("reload_open_ms", reloadMs);
    Print("reload_open_ratio", reloadMs / plainMs);
    ok &= Check("reload_open_ms", reloadMs, 3 * plainMs);

    std::vector<double> sizes, dus;
    for (int run = 0; run < kRuns; ++run) {
        tree.OpenPath(folder);
        sizes.push_back(TimeMs([&] { tree.GetTreeSize(); }));
        dus.push_back(TimeMs([&] {
            QProcess du;
            du.start(QStringLiteral("du"), {QStringLiteral("-sb"), folder});
            du.waitForFinished(-1);
        }));
    }
    const double treeSizeMs = Median(sizes), duMs = Median(dus);
    Print("treesize_ms", treeSizeMs);
    Print("du_ms", duMs);
    ok &= Check("treesize_ms", treeSizeMs, 3 * duMs);

    // The tree showing the expanded folder, painted whole, again and again.
    tree.OpenPath(folder);
    tree.show();
    QPixmap target(tree.size());
    tree.doItemsLayout();
    tree.render(&target);  // the first paint sets up the style's caches
    std::vector<double> paints;
    for (int i = 0; i < kPaints; ++i) {
        paints.push_back(TimeMs([&] { tree.render(&target); }));
    }
    std::sort(paints.begin(), paints.end());
    const double paintMs = paints[paints.size() / 2];
    const double p99 = paints[std::min(paints.size() - 1, size_t(paints.size() * 0.99))];
    Print("paint_tree_ms", paintMs);
    ok &= Check("paint_tree_ms", paintMs, 16);
    Print("paint_tree_p99_ms", p99);
    ok &= Check("paint_tree_p99_ms", p99, 16);
    tree.hide();

    // The folder combo's drop-down expanding the folder.
    TFbDirTreeCombo28 combo;
    std::vector<double> comboExpand;
    for (int run = 0; run < kRuns; ++run) {
        combo.ResetTreeView();
        combo.DropTree()->OpenPath(root);
        QTreeWidgetItem* volume = combo.DropTree()->Selected();
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < volume->childCount(); ++i)
            if (volume->child(i)->text(0) == QLatin1String("Params"))
                node = volume->child(i);
        comboExpand.push_back(TimeMs([&] {
            combo.DropTree()->setCurrentItem(node);
            combo.DropTree()->Expand(node);
            combo.DropTree()->doItemsLayout();
        }));
    }
    const double comboExpandMs = Median(comboExpand);
    Print("combo_expand_ms", comboExpandMs);
    ok &= Check("combo_expand_ms", comboExpandMs, 3 * plainMs);

    combo.SetTreeHeight(1080);
    combo.resize(1920, 21);
    combo.show();
    combo.BtnClick();
    combo.DropTree()->resize(1920, 1080);
    combo.DropTree()->doItemsLayout();
    const auto [comboPaint, comboP99] = PaintTimes(*combo.DropTree());
    Print("paint_combo_ms", comboPaint);
    ok &= Check("paint_combo_ms", comboPaint, 16);
    Print("paint_combo_p99_ms", comboP99);
    ok &= Check("paint_combo_p99_ms", comboP99, 16);
    combo.DropTree()->CloseTree();

    // The second file list showing the folder's 20,000 entries.
    QWidget page;
    page.resize(1920, 1080);
    auto* list = new TFileListView(&page);
    list->resize(1920, 1080);
    list->SetShowFolders(true);
    list->SetDirectory(folder);
    page.show();
    list->doItemsLayout();
    const auto [listPaint, listP99] = PaintTimes(*list);
    std::printf("filelist2_rows=%d\n", int(list->Files().size()));
    Print("paint_filelist2_ms", listPaint);
    ok &= Check("paint_filelist2_ms", listPaint, 16);
    Print("paint_filelist2_p99_ms", listP99);
    ok &= Check("paint_filelist2_p99_ms", listP99, 16);

    platform::SetVolumesForTests(nullptr);
    return ok ? 0 : 1;
}
