#include "platform/PortResolver.h"
#include "platform/ProgramFolder.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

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

QMap<int, QString> ReadPortsMap()
{
    QFile file(ProgramPath(QStringLiteral("ports.map")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParsePortsMap(file.readAll());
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

QStringList PresentSerialDevices()
{
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.append(info.systemLocation());
    devices.removeDuplicates();
    return SortDevices(devices);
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

QString ResolvePort(int comNumber)
{
    const QMap<int, QString> bindings = ReadPortsMap();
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

bool IsPortPresent(int comNumber)
{
    const QString path = ResolvePort(comNumber);
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace platform
