#include "app/ProjectFile.h"

#include "app/texts/LanguageFile.h"
#include "platform/FixedPoint.h"

#include <optional>

namespace projectfile {

namespace {

// The key widths the reader cuts values by; the keys themselves are never compared.
constexpr int kComKeyWidth = 15;
constexpr int kMonitorKeyWidth = 16;
constexpr int kTrendKeyWidth = 15;
constexpr int kQuickKeyWidth = 11;

const char* const kComKeys[6] = {"Com port     = ", "Modbus Mode  = ", "Baud Rate    = ",
                                 "Dtatabits    = ", "Parity Check = ", "Stopbits     = "};
const char* const kMonitorKeys[6] = {"Meter1stIndex = ", "Meter2ndIndex = ", "Meter3rdIndex = ",
                                     "TrendIndex    = ", "Meter1stkind  = ", "Meter2ndkind  = "};
const char* const kDriveKeys[5] = {"Drive    = ", "Version  = ", "kW(Hp)   = ", "Rated_V  = ",
                                   "Rated_A  = "};

// The slots each quick-setup list line carries, and how its values read.
enum class SlotValue { Whole, Fixed };
struct SlotLine {
    const char* key;
    QChar separator;
    int first, count;
    bool shortAllowed; // a missing item is an empty text (the edit lines) rather than an error
};
const SlotLine kSlotLines[5] = {
    {"Step1    = ", u'|', 1, 7, true},   {"Step2    = ", u'|', 8, 14, true},
    {"Step3    = ", u',', 22, 3, false}, {"Step4Out = ", u',', 25, 8, false},
    {"Step4In  = ", u',', 33, 8, false},
};

// Slots 3, 5, 6 and 8..21 hold fixed-point values typed with the decimal separator; a project
// written where the other separator is used reads the same (the wizard's entry takes both).
SlotValue ValueKindOf(int slot)
{
    return slot == 3 || slot == 5 || slot == 6 || (slot >= 8 && slot <= 21) ? SlotValue::Fixed
                                                                             : SlotValue::Whole;
}

std::optional<int> Number(const QString& text)
{
    try {
        return langfile::StrToInt(text);
    } catch (const LanguageFileError&) {
        return std::nullopt;
    }
}

QString Join(const std::array<int, 8>& values)
{
    QStringList items;
    for (int v : values)
        items << QString::number(v);
    return items.join(u',');
}

// Reads one section after its header line; a failure names the line it stopped at.
class SectionReader {
public:
    SectionReader(const QStringList& lines, qsizetype header, const QString& decimalSep)
        : lines(lines), header(header), decimalSep(decimalSep)
    {
    }

    int failedLine = 0;
    QString failedWhy; // what is wrong on that line, when it is more than the line's place

    // Line header+offset cut by the key width; nothing when the file ends before it.
    std::optional<QString> Value(int offset, int width)
    {
        const qsizetype at = header + offset;
        if (at >= lines.size()) {
            Fail(offset);
            return std::nullopt;
        }
        return lines.at(at).mid(width);
    }

    // Marks line header+offset as the first one that cannot be read; always false.
    bool Fail(int offset, const QString& why = QString())
    {
        if (failedLine == 0) {
            failedLine = int(header + offset) + 1;
            failedWhy = why;
        }
        return false;
    }

    std::optional<int> NumberAt(int offset, int width)
    {
        const std::optional<QString> text = Value(offset, width);
        if (!text)
            return std::nullopt;
        const std::optional<int> n = Number(*text);
        if (!n)
            Fail(offset, NoNumber(*text));
        return n;
    }

    bool Items8(int offset, std::array<int, 8>& out)
    {
        const std::optional<QString> text = Value(offset, kTrendKeyWidth);
        if (!text)
            return false;
        const QStringList items = SplitItems(*text, u',');
        if (items.size() < 8)
            return Fail(offset);
        for (int k = 0; k < 8; ++k) {
            const std::optional<int> n = Number(items[k]);
            if (!n)
                return Fail(offset, NoNumber(items[k]));
            out[size_t(k)] = *n;
        }
        return true;
    }

    bool Slots(int offset, const SlotLine& line, TQuickSetupSection& out)
    {
        const std::optional<QString> text = Value(offset, kQuickKeyWidth);
        if (!text)
            return false;
        const QStringList items = SplitItems(*text, line.separator);
        if (items.size() < line.count && !line.shortAllowed)
            return Fail(offset);
        // Items beyond the line's slots have no slot of their own.
        for (int k = 0; k < line.count; ++k) {
            const int slot = line.first + k;
            const QString item = k < items.size() ? items[k] : QString();
            QString digits = item;
            if (ValueKindOf(slot) == SlotValue::Fixed && !decimalSep.isEmpty()) {
                digits = platform::WithDecimalSeparator(item, decimalSep);
                const qsizetype sep = digits.indexOf(decimalSep);
                if (sep >= 0)
                    digits.remove(sep, decimalSep.size());
            }
            qint32 value = 0;
            if (!(line.shortAllowed && digits.isEmpty())) {
                const std::optional<int> n = Number(digits);
                if (!n)
                    return Fail(offset, NoNumber(item));
                value = *n;
            }
            out.SlotTexts[size_t(slot)] = item;
            out.SlotValues[size_t(slot)] = value;
        }
        return true;
    }

    static QString NoNumber(const QString& text)
    {
        return QStringLiteral("\"%1\" is not a number").arg(text);
    }

private:
    const QStringList& lines;
    qsizetype header;
    const QString& decimalSep;
};

std::optional<TProjectSection> ReadCom(SectionReader& r)
{
    TProjectSection s;
    s.kind = TProjectSection::Kind::ComSetup;
    for (int k = 0; k < 6; ++k) {
        const std::optional<QString> text = r.Value(1 + k, kComKeyWidth);
        if (!text)
            return std::nullopt;
        if (!ComTextReadable(k, *text)) {
            r.Fail(1 + k, SectionReader::NoNumber(*text));
            return std::nullopt;
        }
        s.com.Texts[size_t(k)] = *text;
    }
    return s;
}

std::optional<TProjectSection> ReadMonitor(SectionReader& r)
{
    TProjectSection s;
    s.kind = TProjectSection::Kind::Monitor;
    for (int k = 0; k < 6; ++k) {
        const std::optional<int> n = r.NumberAt(1 + k, kMonitorKeyWidth);
        if (!n)
            return std::nullopt;
        if (k < 4)
            s.monitor.Indexes[size_t(k)] = *n;
        else
            s.monitor.MeterKinds[size_t(k - 4)] = quint8(*n & 0xFF);
    }
    return s;
}

std::optional<TProjectSection> ReadTrend(SectionReader& r)
{
    TProjectSection s;
    s.kind = TProjectSection::Kind::Trend;
    if (!r.Items8(1, s.trend.ChannelIndexes) || !r.Items8(2, s.trend.PenWidths))
        return std::nullopt;
    return s;
}

std::optional<TProjectSection> ReadQuickSetup(SectionReader& r)
{
    TProjectSection s;
    s.kind = TProjectSection::Kind::QuickSetup;
    for (int k = 0; k < 5; ++k) {
        const std::optional<QString> text = r.Value(1 + k, kQuickKeyWidth);
        if (!text)
            return std::nullopt;
        s.quick.DriveTexts[size_t(k)] = *text;
    }
    for (int k = 0; k < 5; ++k)
        if (!r.Slots(6 + k, kSlotLines[k], s.quick))
            return std::nullopt;
    return s;
}

} // namespace

bool ComTextReadable(int k, const QString& text)
{
    // Port, baud rate, data bits and stop bits are numbers to the port (blanks around one are
    // no part of it); mode and parity take any text (every mode but "RTU" is ASCII, every
    // parity but "N" and "E" odd).
    const bool numeric = k == 0 || k == 2 || k == 3 || k == 5;
    return !numeric || Number(text.trimmed()).has_value();
}

QStringList SplitItems(const QString& value, QChar separator)
{
    QStringList items = value.split(separator);
    if (items.last().isEmpty())
        items.removeLast();
    return items;
}

QStringList FormatProjectLines(const TProjectValues& v)
{
    QStringList lines;
    lines << QStringLiteral("[Language]") << QStringLiteral("Language = ") + QString::number(v.LangID)
          << QString() << QStringLiteral("[Com Setup]");
    // The dialog's order is port, mode, baud, data bits, parity, stop bits.
    for (int k = 0; k < 6; ++k)
        lines << QLatin1String(kComKeys[k]) + v.ComTexts[size_t(k)];
    lines << QString() << QStringLiteral("[Monitor Form]");
    for (int k = 0; k < 4; ++k)
        lines << QLatin1String(kMonitorKeys[k]) + QString::number(v.MonitorIndexes[size_t(k)]);
    for (int k = 0; k < 2; ++k)
        lines << QLatin1String(kMonitorKeys[4 + k]) + QString::number(v.MeterKinds[size_t(k)]);
    lines << QString() << QStringLiteral("[Trend Form]")
          << QStringLiteral("ChannelIndex = ") + Join(v.ChannelIndexes)
          << QStringLiteral("ChannelWidth = ") + Join(v.PenWidths) << QString()
          << QStringLiteral("[Parameter Form]") << QString() << QStringLiteral("[QuickSetup Form]");
    for (int k = 0; k < 5; ++k)
        lines << QLatin1String(kDriveKeys[k]) + v.DriveTexts[size_t(k)];
    for (const SlotLine& line : kSlotLines) {
        QStringList items;
        for (int k = 0; k < line.count; ++k)
            items << v.SlotTexts[size_t(line.first + k)];
        lines << QLatin1String(line.key) + items.join(line.separator);
    }
    lines << QString();
    return lines;
}

TProjectRead ParseProjectLines(const QStringList& lines, const QString& decimalSep)
{
    using Reader = std::optional<TProjectSection> (*)(SectionReader&);
    static const struct {
        const char* header;
        Reader read;
    } kSections[] = {{"[Com Setup]", &ReadCom},
                     {"[Monitor Form]", &ReadMonitor},
                     {"[Trend Form]", &ReadTrend},
                     {"[QuickSetup Form]", &ReadQuickSetup}};
    TProjectRead result;
    // Every line is compared, the lines just read as values too, so a value line that equals a
    // header starts a section of its own.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const auto& section : kSections) {
            if (lines.at(i) != QLatin1String(section.header))
                continue;
            SectionReader reader(lines, i, decimalSep);
            std::optional<TProjectSection> read = section.read(reader);
            if (!read) {
                result.errorLine = reader.failedLine;
                result.errorWhy = reader.failedWhy;
                result.sections.clear();
                return result;
            }
            result.sections.push_back(std::move(*read));
        }
    }
    result.noSection = result.sections.empty();
    result.ok = !result.noSection;
    return result;
}

QString RefusalReason(const TProjectRead& read)
{
    return read.noSection ? QStringLiteral("no project section")
        : read.errorWhy.isEmpty() ? QStringLiteral("Line %1").arg(read.errorLine)
                                  : QStringLiteral("Line %1: %2").arg(QString::number(read.errorLine), read.errorWhy);
}

} // namespace projectfile
