#pragma once
// A print system of the test's own: a CUPS scheduler (Debian's `cups`) started on a socket in a
// temporary folder, with queues the test adds, refuses or removes (lpadmin, cupsreject), and
// this process's print calls (Qt's printer support and libcups) sent to it. Where the scheduler
// cannot be started (not installed, no rights on a CI machine) the test skips with the reason:
//     testsupport::CupsScheduler cups;
//     if (!cups.Running()) GTEST_SKIP() << qPrintable(cups.Why());
// Queues take the cups-pdf driver (`printer-driver-cups-pdf`) and write what they print to a file
// in the scheduler's folder (FilePath).
#include "support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <unistd.h>

namespace testsupport {

class CupsScheduler {
public:
    CupsScheduler()
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
        if (cupsd.isEmpty() || !QFileInfo::exists(kDriver)) {
            FWhy = QStringLiteral("no CUPS scheduler or cups-pdf driver installed (packages cups, printer-driver-cups-pdf)");
            return;
        }
        if (!FDir.isValid()) {
            FWhy = QStringLiteral("no temporary folder for the scheduler");
            return;
        }
        // The scheduler's filters run as another user when it runs as root: its folders are open.
        for (const char* sub : {"root", "spool", "cache", "state", "log", "tmp", "out"})
            QDir(FDir.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(FDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                               | QFileDevice::ReadOther | QFileDevice::ExeOther);
        for (const char* open : {"tmp", "out"})
            ::chmod(QFile::encodeName(Path(QString::fromLatin1(open))).constData(), 01777);
        FSocket = Path(QStringLiteral("cups.sock"));
        const bool root = ::geteuid() == 0;
        Write(QStringLiteral("root/cupsd.conf"),
              QStringLiteral("Listen %1\nPort 0\nBrowsing No\nWebInterface No\nLogLevel warn\n"
                             "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(FSocket));
        Write(QStringLiteral("root/cups-files.conf"),
              QStringLiteral("ServerRoot %1/root\nStateDir %1/state\nCacheDir %1/cache\nRequestRoot %1/spool\n"
                             "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                             "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "FileDevice Yes\n%2")
                  .arg(FDir.path(), root ? QStringLiteral("User lp\nGroup lp\nSystemGroup root\n")
                                         : QStringLiteral("SystemGroup %1\n").arg(Group())));
        FScheduler.setProgram(cupsd);
        FScheduler.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), Path("root/cupsd.conf"),
                                 QStringLiteral("-s"), Path("root/cups-files.conf")});
        FScheduler.setProcessChannelMode(QProcess::MergedChannels);
        FScheduler.start();
        if (!FScheduler.waitForStarted(20000)) {
            FWhy = QStringLiteral("the CUPS scheduler did not start: %1").arg(FScheduler.errorString());
            return;
        }
        // Up when it answers on its socket; or given up when it ends.
        const bool up = WaitUntil([this] {
            return FScheduler.state() != QProcess::Running || Tool(QStringLiteral("lpstat"), {"-r"}).contains("scheduler is running");
        }, 30000);
        if (!up || FScheduler.state() != QProcess::Running) {
            FWhy = QStringLiteral("the CUPS scheduler did not come up: %1 %2")
                       .arg(QString::fromLocal8Bit(FScheduler.readAll()), Log());
            Stop();
            return;
        }
        cupsSetServer(QFile::encodeName(FSocket).constData());
        FServerSet = true;
        FRunning = true;
    }
    ~CupsScheduler()
    {
        Stop();
        if (FServerSet)
            cupsSetServer(nullptr); // back to the system's print system
    }
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    bool Running() const { return FRunning && FScheduler.state() == QProcess::Running; }
    QString Why() const { return FWhy; }
    QString Path(const QString& name) const { return FDir.filePath(name); }
    // Where a queue added with AddQueue(name) writes what it prints.
    QString FilePath(const QString& queue) const { return Path(QStringLiteral("out/%1.ps").arg(queue)); }

    // A queue that takes jobs (the print system's own answer); false with the tool's words in Why.
    bool AddQueue(const QString& name)
    {
        return Admin(QStringLiteral("lpadmin"), {"-p", name, "-E", "-v", "file://" + FilePath(name), "-P", kDriver});
    }
    bool Refuse(const QString& name, const QString& reason)
    {
        return Admin(QStringLiteral("cupsreject"), {"-r", reason, name});
    }
    bool Remove(const QString& name) { return Admin(QStringLiteral("lpadmin"), {"-x", name}); }
    // The scheduler ends; the process's print calls still go to its socket, where nobody answers.
    void Stop()
    {
        if (FScheduler.state() != QProcess::NotRunning) {
            FScheduler.terminate();
            if (!FScheduler.waitForFinished(20000)) {
                FScheduler.kill();
                FScheduler.waitForFinished(20000);
            }
        }
        FRunning = false;
    }
    // The jobs the scheduler holds or finished, as lpstat lists them.
    QString Jobs() { return Tool(QStringLiteral("lpstat"), {"-W", "all", "-o"}); }
    QString Log() const
    {
        QFile log(Path(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

private:
    static inline const QString kDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

    static QString Group()
    {
        QProcess id;
        id.start(QStringLiteral("id"), {QStringLiteral("-gn")});
        id.waitForFinished(20000);
        return QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    }
    void Write(const QString& name, const QString& text)
    {
        QFile file(Path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toLocal8Bit());
    }
    QString Tool(const QString& tool, const QStringList& arguments) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), FSocket);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString path = QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
        p.start(path.isEmpty() ? tool : path, arguments);
        if (!p.waitForFinished(30000))
            return QStringLiteral("(%1 did not finish)").arg(tool);
        const QString out = QString::fromLocal8Bit(p.readAll());
        return p.exitCode() == 0 ? out : QStringLiteral("(failed) ") + out;
    }
    bool Admin(const QString& tool, const QStringList& arguments)
    {
        const QString out = Tool(tool, arguments);
        if (!out.startsWith(QStringLiteral("(")))
            return true;
        FWhy = out;
        return false;
    }

    QTemporaryDir FDir;
    QString FSocket;
    QProcess FScheduler;
    QString FWhy;
    bool FRunning = false;
    bool FServerSet = false;
};

} // namespace testsupport
