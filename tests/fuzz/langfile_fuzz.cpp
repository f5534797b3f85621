// Feeds arbitrary bytes to the language-file reader as the lines of a file: it must raise its
// own error or finish, never read past its lines; what it read lays out as the exporter writes it
// and reads back entry for entry. Seeded with the shipped English file.
#include "app/texts/LanguageFile.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Every text of the tables (the language code is no part of a laid-out file).
bool SameTexts(const LANGUAGETABLES& a, const LANGUAGETABLES& b)
{
    const FORMTEXTS LANGUAGETABLES::*forms[] = {
        &LANGUAGETABLES::MainText,      &LANGUAGETABLES::ComSetupText, &LANGUAGETABLES::QSourceText,
        &LANGUAGETABLES::QuickSetupText, &LANGUAGETABLES::ParameterText, &LANGUAGETABLES::TrendText,
        &LANGUAGETABLES::MonitorText,   &LANGUAGETABLES::AutoTuningText, &LANGUAGETABLES::PIDText};
    for (const auto form : forms)
        if (a.*form != b.*form)
            return false;
    for (int i = 0; i < 108; ++i)
        if (a.SeriesMonitorItems[i] != b.SeriesMonitorItems[i])
            return false;
    for (int i = 0; i < 60; ++i)
        if (a.MsgStr[i] != b.MsgStr[i])
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    try {
        langfile::ReadProjectLangID(lines, 4);
    } catch (const LanguageFileError&) {
    }
    LANGUAGETABLES tables;
    try {
        langfile::ReadLanguageLines(lines, tables);
    } catch (const LanguageFileError&) {
        return 0;
    }
    // What was read lays out and reads back without error, entry for entry.
    LANGUAGETABLES again;
    try {
        langfile::ReadLanguageLines(langfile::FormatLanguageLines(tables), again);
    } catch (const LanguageFileError&) {
        std::abort();
    }
    if (!SameTexts(tables, again))
        std::abort();
    return 0;
}
