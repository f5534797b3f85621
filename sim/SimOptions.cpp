/*
 * Turns the command line into a ParsedOptions and later arms a drive with the faults it asked for.
 * ParseOptions walks the arguments once, handles the plain switches itself and looks up options
 * with a value in kOptions, whose setters check the text and store the result. Setters report by
 * returned text: an empty string means accepted, anything else lands in error and ends the walk.
 * The caller has to look at error before it uses the rest, since options read before the bad one
 * are already stored. ApplyStartFaults runs separately, on a drive that has been started.
 */
#include "sim/SimOptions.h"
#include "sim/SimPty.h"
#include "sim/SimTables.h"

#include <algorithm>
#include <functional>

namespace sim {

namespace {

// Decimal only, and the whole text has to be a number: "12x" fails. On failure `value` becomes 0,
// which may be a valid setting, so callers must go by the returned flag.
bool ToInt(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

using Setter = std::function<QString(ParsedOptions&, const QString&)>;

// An option that takes a value. The setter gets the value alone, whether it came as "--name value"
// or "--name=value".
struct Option {
    const char* name;
    Setter set; // returns an error text, empty when the value is taken
};

QString SetSeries(ParsedOptions& o, const QString& v)
{
    int n = 0;
    // KnownSeries decides what is accepted; the numbers in the error text and in UsageText are
    // written by hand and have to follow it.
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
    // BaudToSpeed returns 0 for a rate that is not in the pseudo-terminal's table, so only rates
    // the terminal can be set to get through.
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
    // The test above lets only one-letter values through, so the first character exists and is the
    // whole value.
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
    // An empty value can come from "--link=" or from an empty argument. It is refused because an
    // empty linkPath is also what ParsedOptions holds when no link was asked for.
    if (v.isEmpty())
        return QStringLiteral("--link needs a path");
    o.linkPath = v;
    return {};
}

// "X:CODE" with X in hex up to `maxX` and CODE a decimal exception code 1-255.
bool ParsePair(const QString& v, int maxX, int& x, int& code)
{
    // "2101:2" gives x = 2101h and code = 2. Text without a colon or with more than one is
    // refused, since it does not split into exactly two parts.
    const QStringList parts = v.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return false;
    bool ok = false;
    x = parts[0].toInt(&ok, 16);
    // The digit limit follows maxX: four for a register, two for a block. It also refuses padded
    // numbers, so "00021:2" fails for a register although 21h is in range.
    if (!ok || x < 0 || x > maxX || parts[0].size() > (maxX > 0xFF ? 4 : 2))
        return false;
    return ToInt(parts[1], code) && code >= 1 && code <= 255;
}

QString AddRefusal(ParsedOptions& o, const QString& v)
{
    int address = 0;
    int code = 0;
    if (!ParsePair(v, 0xFFFF, address, code))
        return QStringLiteral("--refuse takes ADDR:CODE, a hex register and a code 1-255 (got \"%1\")").arg(v);
    // ParsePair has already held the address to FFFFh and the code to 255, so neither cast loses
    // bits. Each --refuse adds an entry, while a repeated --series or --baud replaces the earlier
    // value.
    o.faults.refusals.append({quint16(address), quint8(code)});
    return {};
}

QString AddBlockRefusal(ParsedOptions& o, const QString& v)
{
    int block = 0;
    int code = 0;
    if (!ParsePair(v, 0xFF, block, code))
        return QStringLiteral("--refuse-block takes HH:CODE, a hex high byte and a code 1-255 (got \"%1\")").arg(v);
    o.faults.blockRefusals.append({quint8(block), quint8(code)});
    return {};
}

QString SetSilence(ParsedOptions& o, const QString& v)
{
    int n = 0;
    if (!ToInt(v, n) || n < 1)
        return QStringLiteral("--silence must be a count of 1 or more (got \"%1\")").arg(v);
    o.faults.silentReplies = n;
    return {};
}

QString AddFaultCode(ParsedOptions& o, const QString& v)
{
    const QStringList parts = v.split(QLatin1Char('@'));
    int code = 0;
    int poll = 0;
    // "14@3" gives code 14 from poll 3 on, and "14" alone leaves poll at 0, which ApplyStartFaults
    // takes as at once. That is why a written "@0" is refused. The part count is tested first;
    // split returns at least one part, so parts[0] exists even for empty text.
    if (parts.size() > 2 || !ToInt(parts[0], code) || code < 0 || code > 255
        || (parts.size() == 2 && (!ToInt(parts[1], poll) || poll < 1)))
        return QStringLiteral("--fault takes CODE or CODE@POLL, a code 0-255 and a poll of 1 or more (got \"%1\")").arg(v);
    o.faults.faultCodes.append({poll, quint8(code)});
    return {};
}

// Only options that need a value belong here: ParseOptions takes the following argument for each
// name it finds in this table. Switches without a value are compared there by hand.
const Option kOptions[] = {
    {"--series", SetSeries},       {"--mode", SetMode},           {"--baud", SetBaud},
    {"--data-bits", SetDataBits},  {"--parity", SetParity},       {"--stop-bits", SetStopBits},
    {"--model-code", SetModelCode}, {"--link", SetLink},
    {"--refuse", AddRefusal},      {"--refuse-block", AddBlockRefusal},
    {"--silence", SetSilence},     {"--fault", AddFaultCode},
};

} // namespace

// Written by hand, apart from kOptions and ParseOptions, so a new option or a changed range or
// default has to be entered here too.
QString UsageText()
{
    return QStringLiteral(
        "usage: torquin-sim --series N --mode ascii|rtu [--baud B] [--data-bits 7|8] [--parity N|E|O]\n"
        "                   [--stop-bits 1|2] [--model-code M] [--line-timing | --pty-speed] [--reserved]\n"
        "                   [--link PATH]\n"
        "                   [--refuse ADDR:CODE] [--refuse-block HH:CODE] [--silence N] [--fault CODE[@POLL]]\n"
        "Serves a simulated drive at Modbus station FF on a pseudo-terminal and prints its path.\n"
        "  --series      drive series 0-6, 8 or 9\n"
        "  --mode        Modbus framing, ascii or rtu\n"
        "  --baud        baud rate (default 9600); requests at another rate are not answered\n"
        "  --data-bits, --parity, --stop-bits   character frame (default 8, N, 2)\n"
        "  --model-code  model code reported by the drive (default: one per series)\n"
        "  --line-timing take each request and send each reply at the line's pace, as a drive on a\n"
        "                cable does (the default; kept for the scripts that give it)\n"
        "  --pty-speed   answer at the pseudo-terminal's own speed, before the request could have\n"
        "                crossed the line: the program's set-up dialog then never finds the drive\n"
        "  --reserved    the status word offers the reserved parameter group (bit 5)\n"
        "  --link        make PATH a symbolic link to the pseudo-terminal\n"
        "Faults (each may be given more than once, but --silence):\n"
        "  --refuse ADDR:CODE       refuse every request at hex register ADDR with exception CODE\n"
        "  --refuse-block HH:CODE   refuse every request starting at HHxxh (33: exception texts)\n"
        "  --silence N              leave the first N requests unanswered\n"
        "  --fault CODE[@POLL]      report fault CODE from the start, or from status read POLL on\n"
        "  --tuning-never-starts    a tuning run is never started by RUN\n"
        "  --tuning-never-stops     a tuning run goes on until STOP\n");
}

ParsedOptions ParseOptions(const QStringList& args)
{
    ParsedOptions o;
    // A simulated drive stands for a drive on a cable: it answers no sooner than the request and
    // its reply could cross the line. At the pseudo-terminal's own speed it answers before the
    // request has left the master, and a master that takes only answers that began after its
    // request could have arrived (the set-up dialog's Test and Auto Detect) never finds it. The
    // library's own default stays as it is: its tests choose the pace they need.
    o.config.lineTiming = true;
    // These four only remember what was given, for the checks after the loop; the order of the
    // options on the command line therefore does not matter to them.
    bool haveSeries = false;
    bool haveMode = false;
    bool paced = false;
    bool unpaced = false;
    for (qsizetype i = 0; i < args.size() && o.error.isEmpty(); ++i) {
        QString name = args[i];
        QString value;
        bool inlineValue = false;
        // Splits at the first "=", so "--link=a=b" gives the name "--link" and the value "a=b".
        // Arguments that do not begin with "--" are left whole.
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inlineValue = true;
        }
        // Help does not end the walk, so a bad option after it still sets error. It only lifts the
        // demand for --series and --mode below.
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        // lineTiming is already true, so the switch is merely noted for the check against
        // --pty-speed. A switch written with a value, such as "--reserved=1", passes all these
        // tests, is not in kOptions either and ends as an unknown option.
        if (name == QLatin1String("--line-timing") && !inlineValue) {
            paced = true;
            continue;
        }
        if (name == QLatin1String("--pty-speed") && !inlineValue) {
            unpaced = true;
            o.config.lineTiming = false;
            continue;
        }
        if (name == QLatin1String("--reserved") && !inlineValue) {
            o.config.reserved = true;
            continue;
        }
        if (name == QLatin1String("--tuning-never-starts") && !inlineValue) {
            o.faults.tuning.neverStarts = true;
            continue;
        }
        if (name == QLatin1String("--tuning-never-stops") && !inlineValue) {
            o.faults.tuning.neverStops = true;
            continue;
        }
        const Option* option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                            [&](const Option& opt) { return name == QLatin1String(opt.name); });
        if (option == std::end(kOptions)) {
            // Quotes the argument as it was typed, with any "=value", rather than the shortened
            // name.
            o.error = QStringLiteral("unknown option \"%1\"").arg(args[i]);
            break;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                o.error = QStringLiteral("%1 needs a value").arg(name);
                break;
            }
            // Moving i on keeps the loop from reading the value as an option of its own. The value
            // is taken as it stands, even when it begins with "--".
            value = args[++i];
        }
        // An error text returned here ends the loop through its condition. The two flags below may
        // then be set for a refused value, which does no harm because the later checks run only
        // while error is empty.
        o.error = option->set(o, value);
        haveSeries |= name == QLatin1String("--series");
        haveMode |= name == QLatin1String("--mode");
    }
    // Both at once say opposite things of the pace, and a run whose pace is not what its caller
    // meant gives timings nobody can trust: refused rather than settled by their order.
    if (o.error.isEmpty() && paced && unpaced)
        o.error = QStringLiteral("--line-timing and --pty-speed contradict each other: give one of them");
    // Comes last, so that a mistake in an option that was given is reported before one that is
    // absent.
    if (o.error.isEmpty() && !o.help && (!haveSeries || !haveMode))
        o.error = QStringLiteral("--series and --mode are required");
    return o;
}

void ApplyStartFaults(SimulatedDrive& drive, const StartFaults& faults)
{
    for (const auto& [address, code] : faults.refusals)
        drive.SetException(address, code);
    for (const auto& [block, code] : faults.blockRefusals)
        drive.SetBlockException(block, code);
    // Zero means that --silence was not given, as SetSilence takes only counts from 1 up.
    if (faults.silentReplies > 0)
        drive.SetSilence(faults.silentReplies);
    drive.SetTuningOptions(faults.tuning);
    // With "--fault 14 --fault 0@5" the drive is set to code 14 at once, and code 0 is scheduled
    // for poll 5.
    for (const auto& [poll, code] : faults.faultCodes) {
        if (poll == 0)
            drive.SetFaultCode(code);
        else
            drive.ScheduleFaultCode(poll, code); // no status read has come yet
    }
}

} // namespace sim
