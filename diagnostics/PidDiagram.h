#pragma once
// The PID block diagram a series shows in the PID window, drawn in code.
#include <QPixmap>
#include <QString>

namespace piddiagram {

// The diagram titled with the series name; `parameters` names the series' PID parameter range.
QPixmap Draw(const QString& seriesName, const QString& parameters);

} // namespace piddiagram
