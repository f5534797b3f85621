// Feeds arbitrary file bytes to the grid's INI store and the stored page set-up reader, under
// ASan and UBSan: every file loads without a fault into settings whose choices are in range, and
// the settings saved again and loaded back are the same.
#include "components/grid/io/GridIniStore.h"
#include "components/grid/io/GridPrintSettingsStore.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

// The settings objects repaint their grid on some changes; there is no grid here.
void TGridSettings::Changed() {}

namespace {
QGuiApplication* App = nullptr;

void CheckPrintSettingsInRange(TPrintSettings& s)
{
    if (s.Borders() < pbNoborder || s.Borders() > pbCustom || s.BorderStyle() < psSolid ||
        s.BorderStyle() > psInsideFrame || s.FitToPage() < fpNever || s.FitToPage() > fpCustom ||
        s.Orientation() < poPortrait || s.Orientation() > poLandscape)
        std::abort();
    for (TPrintPosition p : {s.Date(), s.Time(), s.PageNr(), s.Title()})
        if (p < ppNone || p > ppBottomCenter)
            std::abort();
    for (platform::Font* f : {&s.Font(), &s.HeaderFont(), &s.FooterFont()})
        if (f->Style() & ~15)
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Most inputs get a section header, so the fuzzer spends its time on the keys.
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size > 0 && !(data[0] & 1))
        bytes.prepend("[Print]\r\n");
    const TGridIniStore ini = TGridIniStore::FromBytes(QStringLiteral("fuzz.ini"), bytes);
    TPrintSettings first(nullptr);
    ReadPrintSettings(first, ini, QStringLiteral("print"));
    CheckPrintSettingsInRange(first);

    TGridIniStore again = TGridIniStore::FromBytes(QStringLiteral("again.ini"), QByteArray());
    WritePrintSettings(first, again, QStringLiteral("Print"));
    TPrintSettings second(nullptr);
    ReadPrintSettings(second, again, QStringLiteral("Print"));
    if (second.Borders() != first.Borders() || second.BorderStyle() != first.BorderStyle() ||
        second.LeftSize() != first.LeftSize() || second.ColumnSpacing() != first.ColumnSpacing() ||
        second.Centered() != first.Centered() || second.Date() != first.Date() ||
        second.Font().Size() != first.Font().Size() || second.Font().Style() != first.Font().Style() ||
        second.Font().Color() != first.Font().Color() || second.TitleLines().size() != first.TitleLines().size())
        std::abort();
    return 0;
}
