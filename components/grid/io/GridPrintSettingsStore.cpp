/*
 * Stores the print settings as named entries in one INI section and reads them back. One table,
 * built by PrintKeys, pairs each key name with a writer and a reader, and WritePrintSettings and
 * ReadPrintSettings walk it, so both directions share the same names. Small factory functions
 * build most entries from getter and setter member pointers, one function per kind of value.
 * Writing changes only the store in memory; the caller must call UpdateFile to save it. Reading
 * acts on missing keys too, so a section that does not exist resets the settings to defaults.
 */
#include "components/grid/io/GridPrintSettingsStore.h"

#include "components/grid/core/Proutil.h"

#include <functional>

namespace {
// One stored key: how it is written and how it is read back with its default.
struct TPrintKey {
    // Only the pointer is kept, so the name must live as long as the table; string literals do.
    const char* Key;
    // The settings are not const here because the font accessors used below are non-const methods.
    std::function<QString(TPrintSettings&)> Write;
    std::function<void(TPrintSettings&, const TGridIniStore&, const QString& section, const QString& key)> Read;
};

// Lengths beyond 100 m or font sizes beyond 1000 points are no page set-up: read like a text that
// is not a number, so that the page arithmetic never overflows.
constexpr int kPrintLengthLimit = 1000000;
constexpr int kPrintFontSizeLimit = 1000;

// Both ends of the range are allowed: with the length limits 1000000 is kept, while 1000001 gives
// def, as does a missing key or a text that is no int.
int ReadBoundedPrintInteger(const TGridIniStore& ini, const QString& sec, const QString& key, int def, int low, int high)
{
    const int v = ini.ReadInteger(sec, key, def);
    return v >= low && v <= high ? v : def;
}

QString PrintYesNo(bool v) { return v ? QStringLiteral("Y") : QStringLiteral("N"); }

// Negative lengths are accepted, down to -kPrintLengthLimit. The lambdas hold only member pointers
// and the default, not a settings object, so one entry serves any TPrintSettings.
TPrintKey PrintIntKey(const char* key, int (TPrintSettings::*get)() const, void (TPrintSettings::*set)(const int&),
                 int def)
{
    return {key, [get](TPrintSettings& s) { return QString::number((s.*get)()); },
            [set, def](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                (s.*set)(ReadBoundedPrintInteger(ini, sec, k, def, -kPrintLengthLimit, kPrintLengthLimit));
            }};
}

// The stored text is compared exactly: "y" or "1" reads as false even where def is true, since def
// counts only when the key is missing.
TPrintKey PrintSwitchKey(const char* key, bool (TPrintSettings::*get)() const, void (TPrintSettings::*set)(const bool&),
                    bool def)
{
    return {key, [get](TPrintSettings& s) { return PrintYesNo((s.*get)()); },
            [set, def](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                (s.*set)(ini.ReadString(sec, k, PrintYesNo(def)) == QLatin1String("Y"));
            }};
}

// A value outside 0 to maxValue leaves the setting as it is, unlike the integer keys, which fall
// back to a default. A missing key reads as 0 and so sets the enumerator with that value.
template <typename E>
TPrintKey PrintOrdinalKey(const char* key, E (TPrintSettings::*get)() const, void (TPrintSettings::*set)(const E&),
                     int maxValue)
{
    return {key, [get](TPrintSettings& s) { return QString::number(static_cast<int>((s.*get)())); },
            [set, maxValue](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                const int v = ini.ReadInteger(sec, k, 0);
                if (v >= 0 && v <= maxValue)
                    (s.*set)(static_cast<E>(v));
            }};
}

TPrintKey PrintPositionKey(const char* key, TPrintPosition (TPrintSettings::*get)() const,
                      void (TPrintSettings::*set)(const TPrintPosition&))
{
    return {key, [get](TPrintSettings& s) { return QString::number(static_cast<int>((s.*get)())); },
            [set](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                // A missing key, 0 and anything outside 1 to 6 become ppNone, so an earlier
                // position does not survive a load.
                const int v = ini.ReadInteger(sec, k, 0);
                (s.*set)(v >= 1 && v <= 6 ? static_cast<TPrintPosition>(v) : ppNone);
            }};
}

// A missing key empties the text. Line breaks are not kept, because WriteString turns them into
// blanks; text of several lines needs an encoding of its own, as TitleLines has.
TPrintKey PrintTextKey(const char* key, QString (TPrintSettings::*get)() const, void (TPrintSettings::*set)(const QString&))
{
    return {key, [get](TPrintSettings& s) { return (s.*get)(); },
            [set](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                (s.*set)(ini.ReadString(sec, k, QString()));
            }};
}

// Four keys for a font: name, size, style bits, colour (signed, so a system colour is negative).
void AddPrintFontKeys(std::vector<TPrintKey>& keys, const char* name, const char* size, const char* style,
                 const char* color, platform::Font& (TPrintSettings::*font)())
{
    keys.push_back({name, [font](TPrintSettings& s) { return (s.*font)().Name(); },
                    [font](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                        (s.*font)().SetName(ini.ReadString(sec, k, QStringLiteral("Arial")));
                    }});
    // A stored size of 0 or 1001 reads as 10, just as a missing key does.
    keys.push_back({size, [font](TPrintSettings& s) { return QString::number((s.*font)().Size()); },
                    [font](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                        (s.*font)().SetSize(ReadBoundedPrintInteger(ini, sec, k, 10, 1, kPrintFontSizeLimit));
                    }});
    keys.push_back({style, [font](TPrintSettings& s) { return QString::number((s.*font)().Style() & 15); },
                    [font](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                        // Exactly the stored styles: a font saved regular must not come back bold.
                        (s.*font)().SetStyle(ini.ReadInteger(sec, k, 0) & 15);
                    }});
    keys.push_back({color,
                    [font](TPrintSettings& s) {
                        // ReadInteger accepts only what fits an int, so a colour with its top bit
                        // set must go out negative: 0xFF000005 is written as -16777211, while
                        // 4278190085 would be refused and read as 0. The reader casts back through
                        // quint32 to regain the same bits.
                        return QString::number(static_cast<qint32>(static_cast<quint32>((s.*font)().Color())));
                    },
                    [font](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                        (s.*font)().SetColor(
                            static_cast<platform::TColor>(static_cast<quint32>(ini.ReadInteger(sec, k, 0))));
                    }});
}

const std::vector<TPrintKey>& PrintKeys()
{
    // Built on the first call and shared afterwards. Its order is the order in which the setters
    // run on loading and in which new keys are added to a section.
    static const std::vector<TPrintKey> keys = [] {
        using S = TPrintSettings;
        std::vector<TPrintKey> k;
        // The last argument is what a missing or refused entry reads as, so changing it changes
        // how files without the key load.
        k.push_back(PrintIntKey("ColumnSpacing", &S::ColumnSpacing, &S::SetColumnSpacing, 20));
        k.push_back(PrintIntKey("RowSpacing", &S::RowSpacing, &S::SetRowSpacing, 20));
        k.push_back(PrintIntKey("TitleSpacing", &S::TitleSpacing, &S::SetTitleSpacing, 20));
        k.push_back(PrintIntKey("FixedHeight", &S::FixedHeight, &S::SetFixedHeight, 0));
        k.push_back(PrintIntKey("FixedWidth", &S::FixedWidth, &S::SetFixedWidth, 0));
        k.push_back(PrintSwitchKey("Centered", &S::Centered, &S::SetCentered, true));
        k.push_back(PrintSwitchKey("NoAutoSize", &S::NoAutoSize, &S::SetNoAutoSize, false));
        k.push_back(PrintSwitchKey("UseFixedHeight", &S::UseFixedHeight, &S::SetUseFixedHeight, false));
        k.push_back(PrintSwitchKey("UseFixedWidth", &S::UseFixedWidth, &S::SetUseFixedWidth, false));
        k.push_back(PrintSwitchKey("RepeatFixedRows", &S::RepeatFixedRows, &S::SetRepeatFixedRows, false));
        k.push_back(PrintSwitchKey("RepeatFixedCols", &S::RepeatFixedCols, &S::SetRepeatFixedCols, false));
        // The last argument is the largest ordinal accepted on reading; an enumerator added beyond
        // it would be written but ignored on loading until this is raised.
        k.push_back(PrintOrdinalKey<TPrintBorders>("Borders", &S::Borders, &S::SetBorders, pbCustom));
        k.push_back(PrintOrdinalKey<TPenStyle>("BorderStyle", &S::BorderStyle, &S::SetBorderStyle, psInsideFrame));
        k.push_back(PrintPositionKey("Date", &S::Date, &S::SetDate));
        k.push_back(PrintPositionKey("PageNr", &S::PageNr, &S::SetPageNr));
        k.push_back(PrintPositionKey("Title", &S::Title, &S::SetTitle));
        k.push_back(PrintPositionKey("Time", &S::Time, &S::SetTime));
        k.push_back(PrintTextKey("DateFormat", &S::DateFormat, &S::SetDateFormat));
        k.push_back(PrintTextKey("TitleText", &S::TitleText, &S::SetTitleText));
        k.push_back(PrintIntKey("FooterSize", &S::FooterSize, &S::SetFooterSize, 100));
        k.push_back(PrintIntKey("HeaderSize", &S::HeaderSize, &S::SetHeaderSize, 100));
        k.push_back(PrintIntKey("LeftSize", &S::LeftSize, &S::SetLeftSize, 100));
        k.push_back(PrintIntKey("RightSize", &S::RightSize, &S::SetRightSize, 100));
        k.push_back(PrintOrdinalKey<TFitToPage>("FitToPage", &S::FitToPage, &S::SetFitToPage, fpCustom));
        AddPrintFontKeys(k, "FontName", "FontSize", "FontStyle", "FontColor", &S::Font);
        AddPrintFontKeys(k, "HeaderFontName", "HeaderFontSize", "HeaderFontStyle", "HeaderFontColor", &S::HeaderFont);
        AddPrintFontKeys(k, "FooterFontName", "FooterFontSize", "FooterFontStyle", "FooterFontColor", &S::FooterFont);
        k.push_back(PrintTextKey("PageNumSep", &S::PageNumSep, &S::SetPageNumSep));
        k.push_back(PrintTextKey("PageSuffix", &S::PageSuffix, &S::SetPageSuffix));
        k.push_back(PrintTextKey("PagePrefix", &S::PagePrefix, &S::SetPagePrefix));
        k.push_back(PrintOrdinalKey<TPrinterOrientation>("Orientation", &S::Orientation, &S::SetOrientation, poLandscape));
        // The lines share one value. LFToCLF has to run before WriteString, which would replace
        // any CR or LF still in the text by a blank.
        k.push_back({"TitleLines", [](S& s) { return LFToCLF(s.TitleLines().join(QStringLiteral("\r\n"))); },
                     [](S& s, const TGridIniStore& ini, const QString& sec, const QString& key) {
                         QString text = ini.ReadString(sec, key, QString());
                         CLFToLF(text);
                         // CR alone then marks the split: "A\r\nB" becomes "A\rB", which gives "A"
                         // and "B".
                         text.remove(QLatin1Char('\n'));
                         QStringList lines = text.split(QLatin1Char('\r'));
                         // Splitting an empty text gives one empty string, which would come back
                         // as a blank title line.
                         if (text.isEmpty())
                             lines.clear();
                         s.SetTitleLines(lines);
                     }});
        return k;
    }();
    return keys;
}
} // namespace

void WritePrintSettings(TPrintSettings& Settings, TGridIniStore& Ini, const QString& Section)
{
    // Keys already in the section are overwritten and its other entries stay, so a section can be
    // shared.
    for (const TPrintKey& k : PrintKeys())
        Ini.WriteString(Section, QString::fromLatin1(k.Key), k.Write(Settings));
}

void ReadPrintSettings(TPrintSettings& Settings, const TGridIniStore& Ini, const QString& Section)
{
    for (const TPrintKey& k : PrintKeys())
        k.Read(Settings, Ini, Section, QString::fromLatin1(k.Key));
}
