/*
 * Turns file bytes into lines of text and lines back into bytes. Reading tries the decoders from
 * the strictest to the one that accepts anything: a UTF-16 mark, then valid UTF-8, then a code
 * page through iconv; the resulting text is cut at its line ends. Writing knows only UTF-8, so a
 * file read in a code page is UTF-8 once it is saved. The one piece of shared state is the atomic
 * language number, which the decoders do not consult: their callers pass a language or code page.
 */
#include "platform/TextFile.h"
#include "platform/AtomicFile.h"
#include <QStringDecoder>
#include <atomic>
#include <cerrno>
#include <iconv.h>
#include <new>

namespace platform {

QByteArray CodePageForLanguage(int langId)
{
    switch (langId) {
    case 1: return "CP950";
    case 2: return "CP936";
    case 6: return "CP932";
    case 7: return "CP949";
    case 9: return "CP1251";
    default: return "CP1252";
    }
}

namespace {

bool DecodeUtf8(const QByteArray& bytes, QString* text)
{
    // Stateless makes a sequence cut off at the end of the bytes an error rather than a remainder
    // kept for a next call, so such a file goes on to the code page.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    if (result.startsWith(QChar(0xFEFF)))
        result.remove(0, 1);
    *text = result;
    return true;
}

// What a Windows editor saves as "Unicode": UTF-16 behind its byte-order mark, in either byte
// order. Without the mark the bytes are no UTF-16 text (it would take any even byte count).
bool DecodeUtf16WithBom(const QByteArray& bytes, QString* text)
{
    // This also keeps the sliced(2) below in range; a file of the mark alone gives an empty text.
    if (bytes.size() < 2)
        return false;
    const quint8 b0 = quint8(bytes[0]);
    const quint8 b1 = quint8(bytes[1]);
    QStringDecoder::Encoding encoding;
    if (b0 == 0xFF && b1 == 0xFE)
        encoding = QStringDecoder::Utf16LE;
    else if (b0 == 0xFE && b1 == 0xFF)
        encoding = QStringDecoder::Utf16BE;
    else
        return false;
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    *text = decoder.decode(QByteArrayView(bytes).sliced(2));
    return true;
}

// Owns one iconv conversion descriptor.
class Iconv {
public:
    explicit Iconv(const QByteArray& from) : cd_(iconv_open("UTF-8", from.constData())) {}
    ~Iconv() { if (Valid()) iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    // iconv_open reports failure as -1, not as null, and that value must not reach iconv_close.
    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return cd_; }

private:
    iconv_t cd_;
};

} // namespace

QString DecodeCodePage(const QByteArray& bytes, const QByteArray& codePage)
{
    Iconv converter(codePage);
    if (!converter.Valid())
        return QString::fromLatin1(bytes);
    QByteArray utf8;
    QByteArray input = bytes;
    char* in = input.data();
    size_t inLeft = size_t(input.size());
    char buffer[4096];
    // Each pass converts into an empty buffer. E2BIG only means that the buffer is full: in and
    // inLeft have moved on, and the next pass continues there. 10000 ASCII bytes take three
    // passes, of 4096, 4096 and 1808 bytes.
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(converter.Get(), &in, &inLeft, &out, &outLeft);
        utf8.append(buffer, qsizetype(out - buffer));
        if (rc == size_t(-1) && errno != E2BIG) {
            // An unmappable or cut-off sequence: mark it and go on after its first byte.
            utf8.append("\xEF\xBF\xBD");
            ++in;
            --inLeft;
            // The call without buffers returns the descriptor to its initial state, so the skipped
            // byte cannot affect how the following ones are read.
            iconv(converter.Get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return QString::fromUtf8(utf8);
}

namespace {
std::atomic<int> gTextLanguage{0};
} // namespace

void SetTextLanguage(int langId)
{
    gTextLanguage = langId;
}

int TextLanguage()
{
    return gTextLanguage;
}

// A decoder that declines leaves text untouched. Code page bytes that happen to be valid UTF-8,
// plain ASCII among them, are taken as UTF-8 whatever langId says.
QString DecodeText(const QByteArray& bytes, int langId)
{
    QString text;
    if (DecodeUtf16WithBom(bytes, &text))
        return text;
    if (DecodeUtf8(bytes, &text))
        return text;
    return DecodeCodePage(bytes, CodePageForLanguage(langId));
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // Stepping over the LF makes the pair one terminator: in "a\r\nb" the CR at 1 ends "a", i
        // moves to 2 and the next line starts at 3. Without it an empty line would appear between
        // the two.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool ReadTextLines(const QString& path, int langId, QStringList* lines, QString* error)
{
    QByteArray bytes;
    QString why;
    if (ReadRegularFile(path, &bytes, &why, MaxTextFileBytes)) {
        try {
            *lines = SplitLines(DecodeText(bytes, langId));
            return true;
        } catch (const std::bad_alloc&) {
            why = QStringLiteral("too large: not enough memory");
        }
    }
    if (error)
        *error = QStringLiteral("Cannot open %1: %2").arg(path, why);
    return false;
}

// The data is complete in memory before the file is touched. An empty list writes an empty file,
// and a line that itself holds a line end reads back as two.
bool WriteTextLines(const QString& path, const QStringList& lines, QString* error,
                    LineEnd lineEnd)
{
    const QByteArray end = lineEnd == LineEnd::CrLf ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray data;
    for (const QString& line : lines)
        data += line.toUtf8() + end;
    return WriteFileAtomically(path, data, error);
}

} // namespace platform
