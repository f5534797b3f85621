#pragma once
// A small file system of the test's own (a tmpfs of a few hundred KB mounted on a temporary
// folder), so that a test can fill it and see a writer meet a full disk, or make it read-only.
// Mounting needs the rights tests and CI run with (root); where it is refused the test skips
// with the reason:
//     testsupport::SmallVolume volume;
//     if (!volume.Mounted()) GTEST_SKIP() << volume.Why();
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

class SmallVolume {
public:
    explicit SmallVolume(int kilobytes = 512)
    {
        const QByteArray where = QFile::encodeName(FDir.path());
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) == 0)
            FMounted = true;
        else
            FWhy = QStringLiteral("cannot mount a small tmpfs of the test's own (%1): mounting needs root")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~SmallVolume()
    {
        if (FFiller >= 0)
            ::close(FFiller);
        if (FMounted)
            ::umount2(QFile::encodeName(FDir.path()).constData(), MNT_DETACH);
    }
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool Mounted() const { return FMounted; }
    const QString& Why() const { return FWhy; }
    QString Root() const { return FDir.path(); }
    QString Path(const QString& name) const { return FDir.filePath(name); }

    // Fills the volume with a filler file so that about `leave` bytes stay free (0: none at all).
    void Fill(qint64 leave = 0)
    {
        if (FFiller < 0)
            FFiller = ::open(QFile::encodeName(Path(QStringLiteral(".filler"))).constData(),
                             O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'f');
        while (::write(FFiller, block.constData(), size_t(block.size())) > 0) {
        }
        if (leave > 0) {
            const off_t size = ::lseek(FFiller, 0, SEEK_END);
            if (::ftruncate(FFiller, size > leave ? size - leave : 0) != 0)
                return;
        }
    }
    // Gives the filler's room back.
    void Free()
    {
        if (FFiller >= 0)
            ::close(FFiller);
        FFiller = -1;
        QFile::remove(Path(QStringLiteral(".filler")));
    }
    bool SetReadOnly(bool readOnly)
    {
        const unsigned long flags = static_cast<unsigned long>(MS_REMOUNT) | (readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0UL);
        return ::mount("tmpfs", QFile::encodeName(FDir.path()).constData(), "tmpfs", flags, nullptr) == 0;
    }
    // Every name in the volume but the filler (a temporary left by a failed write shows here).
    QStringList Entries(const QString& folder = QString()) const
    {
        QStringList names = QDir(folder.isEmpty() ? Root() : folder)
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

private:
    QTemporaryDir FDir;
    bool FMounted = false;
    QString FWhy;
    int FFiller = -1;
};

} // namespace testsupport
