#pragma once
// Port numbers (COM1 to COM20 on the drive engineer's side) to device paths. "ports.map" in the
// program folder binds a number to any path, one "N=/dev/path" a line; a number without a
// binding take, in order, the present serial devices that no number binds, in the order
// /dev/ttyUSB*, /dev/ttyACM*, /dev/ttyS* (each numerically).
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The bindings of a ports.map text. Lines that are not "N=/absolute/path" with N >= 1 are
// ignored; a later line for the same number wins.
QMap<int, QString> ParsePortsMap(const QByteArray& text);

// The path of ports.map: in the program folder.
QString PortsMapPath();

// What ports.map binds now. A file that is not there binds nothing (the user removed it). A file
// that is there but cannot be read this moment (no descriptor left in a burst of connections,
// not allowed, a read that fails, something else standing in its place) keeps the bindings last
// read from it: a passing failure must not look like every bound device pulled at once.
struct PortsMapRead {
    QMap<int, QString> Bindings;
    // Why the file could not be read this time (the system's reason and number); empty and 0
    // when it was read or is not there.
    QString Reason;
    int Error = 0;
    // False while the file is there but has never been read: then nobody can tell what it binds.
    bool Known = true;
};
PortsMapRead LookAtPortsMap();

// The bindings of LookAtPortsMap.
QMap<int, QString> ReadPortsMap();

// The given device paths in the default order: ttyUSB, ttyACM, ttyS, each by number; other
// devices follow by name.
QStringList SortDevices(QStringList devices);

// The serial devices the system lists now, in the default order. The list comes from many files
// under /sys; while the process has no descriptors to spare those reads fail and the list would
// come back short, as if adapters had been pulled: then the last whole list stands, and *whole
// (when given) is false.
QStringList PresentSerialDevices(bool* whole = nullptr);

// The device path of port number n: its binding, else, for the k-th number without a binding,
// the k-th of the present devices that no number is bound to; empty when there is neither.
QString ResolvePort(int comNumber, const QMap<int, QString>& bindings,
                    const QStringList& presentDevices);
// The same by ports.map and the present devices. While ports.map is there but has never been
// read, where a number leads cannot be told: empty, with *unknown (when given) holding what
// LookAtPortsMap said.
QString ResolvePort(int comNumber, PortsMapRead* unknown = nullptr);

// Whether port number n leads to a device that exists now; nothing while that cannot be told
// (see ResolvePort).
std::optional<bool> IsPortPresent(int comNumber);

} // namespace platform
