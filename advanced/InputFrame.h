#pragma once
// The input-command page's field frame as plain text: station, Read (03) or Write (06), a
// register address and a length or data word. Every field is checked before anything is sent:
// station 0..255, address one to four hex digits (padded to four), length/data 0..65535 typed in
// decimal or as at most four hex digits. A field outside that gives no frame.
#include <QString>
#include <optional>

std::optional<QString> FieldFrame(const QString& station, bool read, const QString& address,
                                  const QString& data, bool hexEntry);
