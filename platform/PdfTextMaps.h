#pragma once
// Mends the character maps (ToUnicode) of a PDF written by Qt, so that its text reads back, is
// found by a viewer's search and copies as it was written. Qt maps each glyph back to the lowest
// code point the font draws with it: with a Chinese font many common characters (用, 手, 入,
// 言, 馬 ...) come back as the Kangxi radicals that share their glyphs (U+2F00 ...), which are
// other characters; 〈 〉 come back as U+2329, U+232A; a Latin font's "fi" as the ligature U+FB01.
// Each such code point is replaced by the character it stands for (its compatibility form); the
// rest of the file keeps its bytes, but for the lengths and offsets that follow from the change.
#include <QByteArray>
#include <QString>

namespace platform {

// The PDF `pdf` with its character maps mended. False with the reason in `error` when the file
// is not laid out as Qt writes it (no cross-reference table, an object where the table has none).
bool MendTextMaps(const QByteArray& pdf, QByteArray* mended, QString* error);

} // namespace platform
