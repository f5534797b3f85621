#include "components/grid/io/GridPrintSettingsStore.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"

#include <functional>

namespace {
// One stored key: how it is written and how it is read back with its default.
struct TPrintKey {
    const char* Key;
    std::function<QString(TPrintSettings&)> Write;
    std::function<void(TPrintSettings&, const TGridIniStore&, const QString& section, const QString& key)> Read;
};

QString YesNo(bool v) { return v ? QStringLiteral("Y") : QStringLiteral("N"); }

TPrintKey IntKey(const char* key, int (TPrintSettings::*get)() const, void (TPrintSettings::*set)(const int&),
                 int def)
{
    return {key, [get](TPrintSettings& s) { return QString::number((s.*get)()); },
            [set, def](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                (s.*set)(ini.ReadInteger(sec, k, def));
            }};
}

TPrintKey SwitchKey(const char* key, bool (TPrintSettings::*get)() const, void (TPrintSettings::*set)(const bool&),
                    bool def)
{
    return {key, [get](TPrintSettings& s) { return YesNo((s.*get)()); },
            [set, def](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                (s.*set)(ini.ReadString(sec, k, YesNo(def)) == QLatin1String("Y"));
            }};
}

template <typename E>
TPrintKey OrdinalKey(const char* key, E (TPrintSettings::*get)() const, void (TPrintSettings::*set)(const E&),
                     int maxValue)
{
    return {key, [get](TPrintSettings& s) { return QString::number(static_cast<int>((s.*get)())); },
            [set, maxValue](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                const int v = ini.ReadInteger(sec, k, 0);
                if (v >= 0 && v <= maxValue)
                    (s.*set)(static_cast<E>(v));
            }};
}

TPrintKey PositionKey(const char* key, TPrintPosition (TPrintSettings::*get)() const,
                      void (TPrintSettings::*set)(const TPrintPosition&))
{
    return {key, [get](TPrintSettings& s) { return QString::number(static_cast<int>((s.*get)())); },
            [set](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                const int v = ini.ReadInteger(sec, k, 0);
                (s.*set)(v >= 1 && v <= 6 ? static_cast<TPrintPosition>(v) : ppNone);
            }};
}

TPrintKey TextKey(const char* key, QString (TPrintSettings::*get)() const, void (TPrintSettings::*set)(const QString&))
{
    return {key, [get](TPrintSettings& s) { return (s.*get)(); },
            [set](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                (s.*set)(ini.ReadString(sec, k, QString()));
            }};
}

// Four keys for a font: name, size, style bits, colour (signed, so a system colour is negative).
void AddFontKeys(std::vector<TPrintKey>& keys, const char* name, const char* size, const char* style,
                 const char* color, platform::Font& (TPrintSettings::*font)())
{
    keys.push_back({name, [font](TPrintSettings& s) { return (s.*font)().Name(); },
                    [font](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                        (s.*font)().SetName(ini.ReadString(sec, k, QStringLiteral("Arial")));
                    }});
    keys.push_back({size, [font](TPrintSettings& s) { return QString::number((s.*font)().Size()); },
                    [font](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                        (s.*font)().SetSize(ini.ReadInteger(sec, k, 10));
                    }});
    keys.push_back({style, [font](TPrintSettings& s) { return QString::number((s.*font)().Style() & 15); },
                    [font](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                        // Exactly the stored styles: a font saved regular must not come back bold.
                        (s.*font)().SetStyle(ini.ReadInteger(sec, k, 0) & 15);
                    }});
    keys.push_back({color,
                    [font](TPrintSettings& s) {
                        return QString::number(static_cast<qint32>(static_cast<quint32>((s.*font)().Color())));
                    },
                    [font](TPrintSettings& s, const TGridIniStore& ini, const QString& sec, const QString& k) {
                        (s.*font)().SetColor(
                            static_cast<platform::TColor>(static_cast<quint32>(ini.ReadInteger(sec, k, 0))));
                    }});
}

const std::vector<TPrintKey>& PrintKeys()
{
    static const std::vector<TPrintKey> keys = [] {
        using S = TPrintSettings;
        std::vector<TPrintKey> k;
        k.push_back(IntKey("ColumnSpacing", &S::ColumnSpacing, &S::SetColumnSpacing, 20));
        k.push_back(IntKey("RowSpacing", &S::RowSpacing, &S::SetRowSpacing, 20));
        k.push_back(IntKey("TitleSpacing", &S::TitleSpacing, &S::SetTitleSpacing, 20));
        k.push_back(IntKey("FixedHeight", &S::FixedHeight, &S::SetFixedHeight, 0));
        k.push_back(IntKey("FixedWidth", &S::FixedWidth, &S::SetFixedWidth, 0));
        k.push_back(SwitchKey("Centered", &S::Centered, &S::SetCentered, true));
        k.push_back(SwitchKey("NoAutoSize", &S::NoAutoSize, &S::SetNoAutoSize, false));
        k.push_back(SwitchKey("UseFixedHeight", &S::UseFixedHeight, &S::SetUseFixedHeight, false));
        k.push_back(SwitchKey("UseFixedWidth", &S::UseFixedWidth, &S::SetUseFixedWidth, false));
        k.push_back(SwitchKey("RepeatFixedRows", &S::RepeatFixedRows, &S::SetRepeatFixedRows, false));
        k.push_back(SwitchKey("RepeatFixedCols", &S::RepeatFixedCols, &S::SetRepeatFixedCols, false));
        k.push_back(OrdinalKey<TPrintBorders>("Borders", &S::Borders, &S::SetBorders, pbCustom));
        k.push_back(OrdinalKey<TPenStyle>("BorderStyle", &S::BorderStyle, &S::SetBorderStyle, psInsideFrame));
        k.push_back(PositionKey("Date", &S::Date, &S::SetDate));
        k.push_back(PositionKey("PageNr", &S::PageNr, &S::SetPageNr));
        k.push_back(PositionKey("Title", &S::Title, &S::SetTitle));
        k.push_back(PositionKey("Time", &S::Time, &S::SetTime));
        k.push_back(TextKey("DateFormat", &S::DateFormat, &S::SetDateFormat));
        k.push_back(TextKey("TitleText", &S::TitleText, &S::SetTitleText));
        k.push_back(IntKey("FooterSize", &S::FooterSize, &S::SetFooterSize, 100));
        k.push_back(IntKey("HeaderSize", &S::HeaderSize, &S::SetHeaderSize, 100));
        k.push_back(IntKey("LeftSize", &S::LeftSize, &S::SetLeftSize, 100));
        k.push_back(IntKey("RightSize", &S::RightSize, &S::SetRightSize, 100));
        k.push_back(OrdinalKey<TFitToPage>("FitToPage", &S::FitToPage, &S::SetFitToPage, fpCustom));
        AddFontKeys(k, "FontName", "FontSize", "FontStyle", "FontColor", &S::Font);
        AddFontKeys(k, "HeaderFontName", "HeaderFontSize", "HeaderFontStyle", "HeaderFontColor", &S::HeaderFont);
        AddFontKeys(k, "FooterFontName", "FooterFontSize", "FooterFontStyle", "FooterFontColor", &S::FooterFont);
        k.push_back(TextKey("PageNumSep", &S::PageNumSep, &S::SetPageNumSep));
        k.push_back(TextKey("PageSuffix", &S::PageSuffix, &S::SetPageSuffix));
        k.push_back(TextKey("PagePrefix", &S::PagePrefix, &S::SetPagePrefix));
        k.push_back(OrdinalKey<TPrinterOrientation>("Orientation", &S::Orientation, &S::SetOrientation, poLandscape));
        k.push_back({"TitleLines", [](S& s) { return LFToCLF(s.TitleLines().join(QStringLiteral("\r\n"))); },
                     [](S& s, const TGridIniStore& ini, const QString& sec, const QString& key) {
                         QString text = ini.ReadString(sec, key, QString());
                         CLFToLF(text);
                         text.remove(QLatin1Char('\n'));
                         QStringList lines = text.split(QLatin1Char('\r'));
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
    for (const TPrintKey& k : PrintKeys())
        Ini.WriteString(Section, QString::fromLatin1(k.Key), k.Write(Settings));
}

void ReadPrintSettings(TPrintSettings& Settings, const TGridIniStore& Ini, const QString& Section)
{
    for (const TPrintKey& k : PrintKeys())
        k.Read(Settings, Ini, Section, QString::fromLatin1(k.Key));
}

void TProStringGrid::SavePrintSettings(const QString& FileName, const QString& Section)
{
    TGridIniStore ini(FileName);
    WritePrintSettings(*PrintSettings(), ini, Section);
    QString error;
    if (!ini.UpdateFile(&error))
        throw EProGridError(QStringLiteral("Print settings could not be written to %1: %2").arg(FileName, error));
}

void TProStringGrid::LoadPrintSettings(const QString& FileName, const QString& Section)
{
    // The whole file is parsed before any setting changes.
    const TGridIniStore ini(FileName);
    ReadPrintSettings(*PrintSettings(), ini, Section);
}
