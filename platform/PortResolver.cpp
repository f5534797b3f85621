#include "platform/PortResolver.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QMap<int, QString> ParsePortsMap(const QByteArray& text)
{
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d{1,6})\\s*=\\s*(/.*?)\\s*$"));
    QMap<int, QString> bindings;
    for (const QByteArray& raw : text.split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(raw));
        if (!m.hasMatch())
            continue;
        const int number = m.captured(1).toInt();
        if (number >= 1)
            bindings.insert(number, m.captured(2));
    }
    return bindings;
}

QString PortsMapPath()
{
    return ProgramPath(QStringLiteral("ports.map"));
}

namespace {

// A ports.map is a few lines; one larger than this is not read, every second, whole.
constexpr qint64 kPortsMapMaxBytes = 1 << 20;

// What the last look at ports.map read, and from which path (the program folder may change).
struct LastPortsMap {
    QString path;
    QMap<int, QString> bindings;
    bool read = false;
};

QMutex lastPortsMapLock;
LastPortsMap lastPortsMap;

// Whether the name leads to nothing (a failure other than these says the file is there, or may be).
bool NotThere(const QString& path, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return true;
    // The open may have failed for want of a descriptor before the name was looked up; a stat
    // needs none.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

PortsMapRead LookAtPortsMap()
{
    const QString path = PortsMapPath();
    QByteArray text;
    PortsMapRead look;
    // A pipe put in its place is refused, never waited on.
    const bool read = ReadRegularFile(path, &text, &look.Reason, kPortsMapMaxBytes, &look.Error);
    QMutexLocker locked(&lastPortsMapLock);
    if (lastPortsMap.path != path)
        lastPortsMap = {path, {}, false};
    if (read || NotThere(path, look.Error)) {
        lastPortsMap.bindings = read ? ParsePortsMap(text) : QMap<int, QString>();
        lastPortsMap.read = true;
        return {lastPortsMap.bindings, QString(), 0, true};
    }
    look.Bindings = lastPortsMap.bindings;
    look.Known = lastPortsMap.read;
    return look;
}

QMap<int, QString> ReadPortsMap()
{
    return LookAtPortsMap().Bindings;
}

namespace {

struct DeviceKey {
    int family;    // 0 ttyUSB, 1 ttyACM, 2 ttyS, 3 anything else
    qint64 number; // the trailing number within the family
    QString path;
    bool operator<(const DeviceKey& o) const
    {
        return std::tie(family, number, path) < std::tie(o.family, o.number, o.path);
    }
};

DeviceKey KeyOf(const QString& path)
{
    static const char* const families[] = {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"};
    for (int f = 0; f < 3; ++f) {
        const QString prefix = QString::fromLatin1(families[f]);
        if (!path.startsWith(prefix))
            continue;
        bool ok = false;
        const qint64 n = path.mid(prefix.size()).toLongLong(&ok);
        if (ok)
            return {f, n, path};
    }
    return {3, 0, path};
}

} // namespace

QStringList SortDevices(QStringList devices)
{
    std::vector<DeviceKey> keys;
    keys.reserve(size_t(devices.size()));
    for (const QString& d : devices)
        keys.push_back(KeyOf(d));
    std::sort(keys.begin(), keys.end());
    QStringList sorted;
    for (const DeviceKey& k : keys)
        sorted.append(k.path);
    return sorted;
}

namespace {

// How many descriptors listing the serial devices may hold at once (a folder of /sys, the device
// folder within it, the file read), with room to spare.
constexpr int kListingDescriptors = 16;

// Whether that many descriptors could be opened now. The listing runs on this thread right after,
// so what is free now is free for it unless another thread takes it meanwhile; the look after
// the listing catches that.
bool DescriptorsToSpare()
{
    std::array<int, kListingDescriptors> taken;
    taken.fill(-1);
    bool spare = true;
    for (int& fd : taken) {
        fd = ::open("/", O_PATH | O_CLOEXEC);
        if (fd < 0) {
            spare = false;
            break;
        }
    }
    for (int fd : taken)
        if (fd >= 0)
            ::close(fd);
    return spare;
}

QMutex lastDevicesLock;
QStringList lastDevices;

} // namespace

QStringList PresentSerialDevices(bool* whole)
{
    QStringList devices;
    const bool spare = DescriptorsToSpare();
    if (spare) {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            devices.append(info.systemLocation());
        devices.removeDuplicates();
    }
    const bool listed = spare && DescriptorsToSpare();
    if (whole)
        *whole = listed;
    QMutexLocker locked(&lastDevicesLock);
    if (listed)
        lastDevices = SortDevices(devices);
    return lastDevices;
}

QString ResolvePort(int comNumber, const QMap<int, QString>& bindings,
                    const QStringList& presentDevices)
{
    if (comNumber < 1)
        return {};
    if (bindings.contains(comNumber))
        return bindings.value(comNumber);
    // A device a number is bound to belongs to that number alone; the unbound numbers share
    // the rest in order, so binding COM1 to the simulated drive leaves the first adapter to COM2.
    QStringList unbound;
    for (const QString& device : presentDevices)
        if (!std::any_of(bindings.cbegin(), bindings.cend(),
                         [&device](const QString& bound) { return bound == device; }))
            unbound.append(device);
    const auto boundBelow = std::count_if(bindings.keyBegin(), bindings.keyEnd(),
                                          [comNumber](int n) { return n >= 1 && n < comNumber; });
    const qsizetype rank = comNumber - 1 - qsizetype(boundBelow);
    return rank < unbound.size() ? unbound.at(rank) : QString();
}

QString ResolvePort(int comNumber, PortsMapRead* unknown)
{
    const PortsMapRead look = LookAtPortsMap();
    if (!look.Known) {
        // Taking the n-th present device now could be a device the file binds to another number.
        if (unknown)
            *unknown = look;
        return {};
    }
    const QMap<int, QString>& bindings = look.Bindings;
    if (bindings.contains(comNumber))
        return bindings.value(comNumber);
    // A binding may name a device through another path (/dev/serial/by-id/...): it is the
    // device it leads to that no other number may take.
    QMap<int, QString> devices = bindings;
    for (auto it = devices.begin(); it != devices.end(); ++it) {
        const QString target = QFileInfo(it.value()).canonicalFilePath();
        if (!target.isEmpty())
            it.value() = target;
    }
    return ResolvePort(comNumber, devices, PresentSerialDevices());
}

std::optional<bool> IsPortPresent(int comNumber)
{
    PortsMapRead unknown;
    const QString path = ResolvePort(comNumber, &unknown);
    if (!unknown.Known)
        return std::nullopt;
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace platform
