#pragma once
// Why a manual is not built when the installed fonts do not draw it: the build refuses to write a
// manual of empty boxes (platform::CharactersNotDrawn finds them) and says which package draws
// the missing characters.
#include <QString>

namespace manual {

// The reason for `missing` (from platform::CharactersNotDrawn, not empty) of the file `source`:
// for Chinese, that no installed font draws Chinese and that fonts-noto-cjk does.
QString NotDrawnReason(const QString& missing, const QString& source);

} // namespace manual
