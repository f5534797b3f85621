#pragma once
// Port numbers (COM1 to COM20 on the drive engineer's side) to device paths. "ports.map" in the
// program folder binds a number to any path, one "N=/dev/path" a line; a number without a
// binding take, in order, the present serial devices that no number binds, in the order
// /dev/ttyUSB*, /dev/ttyACM*, /dev/ttyS* (each numerically).
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace platform {

// The bindings of a ports.map text. Lines that are not "N=/absolute/path" with N >= 1 are
// ignored; a later line for the same number wins.
QMap<int, QString> ParsePortsMap(const QByteArray& text);

// The bindings of ports.map in the program folder (none when it is missing or unreadable).
QMap<int, QString> ReadPortsMap();

// The given device paths in the default order: ttyUSB, ttyACM, ttyS, each by number; other
// devices follow by name.
QStringList SortDevices(QStringList devices);

// The serial devices the system lists now, in the default order.
QStringList PresentSerialDevices();

// The device path of port number n: its binding, else, for the k-th number without a binding,
// the k-th of the present devices that no number is bound to; empty when there is neither.
QString ResolvePort(int comNumber, const QMap<int, QString>& bindings,
                    const QStringList& presentDevices);
QString ResolvePort(int comNumber); // ports.map and the present devices

// Whether port number n leads to a device that exists now.
bool IsPortPresent(int comNumber);

} // namespace platform
