#pragma once
// A text file as editors on other systems save it: behind a UTF-8 byte-order mark with CR LF
// line ends, with lone CR line ends, and as UTF-16 behind its byte-order mark. `text` has LF
// line ends.
#include <QByteArray>
#include <QString>
#include <vector>

namespace testsupport {

struct TEditorSaved {
    const char* name;
    QByteArray bytes;
};

inline std::vector<TEditorSaved> EditorSavedVariants(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return {
        {"utf-8 mark, CR LF", "\xEF\xBB\xBF" + QByteArray(utf8).replace("\n", "\r\n")},
        {"lone CR", QByteArray(utf8).replace('\n', '\r')},
        {"utf-16 mark", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                                            text.size() * 2)},
    };
}

} // namespace testsupport
