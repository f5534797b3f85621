#include "sim/SimOptions.h"
#include "sim/SimPty.h"
#include "sim/SimTables.h"

#include <algorithm>
#include <functional>

namespace sim {

namespace {

bool ToInt(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

using Setter = std::function<QString(ParsedOptions&, const QString&)>;

struct Option {
    const char* name;
    Setter set; // returns an error text, empty when the value is taken
};

QString SetSeries(ParsedOptions& o, const QString& v)
{
    int n = 0;
    const auto known = KnownSeries();
    if (!ToInt(v, n) || std::find(known.begin(), known.end(), n) == known.end())
        return QStringLiteral("--series must be one of 0-6, 8, 9 (got \"%1\")").arg(v);
    o.config.series = n;
    return {};
}

QString SetMode(ParsedOptions& o, const QString& v)
{
    if (v == QLatin1String("ascii"))
        o.config.framing = Framing::Ascii;
    else if (v == QLatin1String("rtu"))
        o.config.framing = Framing::Rtu;
    else
        return QStringLiteral("--mode must be ascii or rtu (got \"%1\")").arg(v);
    return {};
}

QString SetBaud(ParsedOptions& o, const QString& v)
{
    int n = 0;
    if (!ToInt(v, n) || Pty::BaudToSpeed(n) == 0)
        return QStringLiteral("--baud must be a standard rate from 300 to 230400 (got \"%1\")").arg(v);
    o.config.baud = n;
    return {};
}

QString SetDataBits(ParsedOptions& o, const QString& v)
{
    int n = 0;
    if (!ToInt(v, n) || (n != 7 && n != 8))
        return QStringLiteral("--data-bits must be 7 or 8 (got \"%1\")").arg(v);
    o.config.dataBits = n;
    return {};
}

QString SetParity(ParsedOptions& o, const QString& v)
{
    if (v != QLatin1String("N") && v != QLatin1String("E") && v != QLatin1String("O"))
        return QStringLiteral("--parity must be N, E or O (got \"%1\")").arg(v);
    o.config.parity = v.at(0).toLatin1();
    return {};
}

QString SetStopBits(ParsedOptions& o, const QString& v)
{
    int n = 0;
    if (!ToInt(v, n) || (n != 1 && n != 2))
        return QStringLiteral("--stop-bits must be 1 or 2 (got \"%1\")").arg(v);
    o.config.stopBits = n;
    return {};
}

QString SetModelCode(ParsedOptions& o, const QString& v)
{
    int n = 0;
    if (!ToInt(v, n) || n < 0 || n > 255)
        return QStringLiteral("--model-code must be 0-255 (got \"%1\")").arg(v);
    o.config.modelCode = n;
    return {};
}

QString SetLink(ParsedOptions& o, const QString& v)
{
    if (v.isEmpty())
        return QStringLiteral("--link needs a path");
    o.linkPath = v;
    return {};
}

const Option kOptions[] = {
    {"--series", SetSeries},       {"--mode", SetMode},           {"--baud", SetBaud},
    {"--data-bits", SetDataBits},  {"--parity", SetParity},       {"--stop-bits", SetStopBits},
    {"--model-code", SetModelCode}, {"--link", SetLink},
};

} // namespace

QString UsageText()
{
    return QStringLiteral(
        "usage: torquin-sim --series N --mode ascii|rtu [--baud B] [--data-bits 7|8] [--parity N|E|O]\n"
        "                   [--stop-bits 1|2] [--model-code M] [--line-timing] [--link PATH]\n"
        "Serves a simulated drive at Modbus station FF on a pseudo-terminal and prints its path.\n"
        "  --series      drive series 0-6, 8 or 9\n"
        "  --mode        Modbus framing, ascii or rtu\n"
        "  --baud        baud rate (default 9600); requests at another rate are not answered\n"
        "  --data-bits, --parity, --stop-bits   character frame (default 8, N, 2)\n"
        "  --model-code  model code reported by the drive (default: one per series)\n"
        "  --line-timing take each request and send each reply at the line's pace\n"
        "  --link        make PATH a symbolic link to the pseudo-terminal\n");
}

ParsedOptions ParseOptions(const QStringList& args)
{
    ParsedOptions o;
    bool haveSeries = false;
    bool haveMode = false;
    for (qsizetype i = 0; i < args.size() && o.error.isEmpty(); ++i) {
        QString name = args[i];
        QString value;
        bool inlineValue = false;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inlineValue = true;
        }
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        if (name == QLatin1String("--line-timing") && !inlineValue) {
            o.config.lineTiming = true;
            continue;
        }
        const Option* option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                            [&](const Option& opt) { return name == QLatin1String(opt.name); });
        if (option == std::end(kOptions)) {
            o.error = QStringLiteral("unknown option \"%1\"").arg(args[i]);
            break;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                o.error = QStringLiteral("%1 needs a value").arg(name);
                break;
            }
            value = args[++i];
        }
        o.error = option->set(o, value);
        haveSeries |= name == QLatin1String("--series");
        haveMode |= name == QLatin1String("--mode");
    }
    if (o.error.isEmpty() && !o.help && (!haveSeries || !haveMode))
        o.error = QStringLiteral("--series and --mode are required");
    return o;
}

} // namespace sim
