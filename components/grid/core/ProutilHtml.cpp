// The plain text of HTML cell texts, for sorting, measuring and saving without the renderer.
#include "components/grid/core/Proutil.h"

// Copies text outside tags and turns BR and HR into line breaks, so "<b>a</b><br />c" becomes "a",
// CR LF, "c".
QString HTMLStrip(const QString& text)
{
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (ch != QLatin1Char('<')) {
            out += ch;
            ++i;
            continue;
        }
        const int close = text.indexOf(QLatin1Char('>'), i + 1);
        if (close < 0) {
            // A "<" that is never closed is ordinary text, so "a < b" survives whole.
            out += QStringView(text).mid(i);
            break;
        }
        // Trimming and upper-casing let "< br >" count as BR.
        const QString tag = text.mid(i + 1, close - i - 1).trimmed().toUpper();
        if (tag == QLatin1String("BR") || tag.startsWith(QLatin1String("BR ")) || tag == QLatin1String("HR") ||
            tag.startsWith(QLatin1String("HR ")))
            out += QLatin1String("\r\n");
        i = close + 1;
    }
    return out;
}
