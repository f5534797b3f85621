// Feeds arbitrary bytes to the language-file reader as the lines of a file: it must raise its
// own error or finish, never read past its lines.
#include "app/texts/LanguageFile.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    LANGUAGETABLES tables;
    try {
        langfile::ReadLanguageLines(lines, tables);
        // What was read formats and reads back without error.
        LANGUAGETABLES again;
        langfile::ReadLanguageLines(langfile::FormatLanguageLines(tables), again);
    } catch (const LanguageFileError&) {
    }
    try {
        langfile::ReadProjectLangID(lines, 4);
    } catch (const LanguageFileError&) {
    }
    return 0;
}
