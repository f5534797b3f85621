#pragma once
// The data of the grid's small mark-up language and the text rules applied before layout: the
// entity table, the 40 colour names, colour values ("#RRGGBB" or a name), attribute values
// (double-quoted only) and the preparation of a text (entities, line ends, the "<#" rule).
//
// Callers rely on: every routine is pure and total (any input gives a result, never throws),
// runs in time near linear in its input, and upper-cases one character for one character, so
// positions found in an upper-cased copy index the original text too.
#include "platform/Colors.h"

#include <QString>
#include <QStringView>

namespace htmllang {

// Upper case, character by character (a character whose upper case is longer stays itself).
QString UpperSame(QStringView text);

// A colour value: "#RRGGBB" read from the upper-cased value (missing pairs 0), otherwise a name
// of the colour table compared after lower-casing (unknown names black).
platform::TColor ColorValue(QStringView value);
// "#RRGGBB" only.
platform::TColor HexColor(QStringView upperValue);
// The colour table; Found false (and black) for a name not in it.
platform::TColor NamedColor(const QString& name, bool* Found = nullptr);

// The text between the first double quote after Word (searched in UpperTag from From on) and the
// next double quote, taken from Tag; false when the word or either quote is missing.
bool AttributeValue(const QString& Tag, const QString& UpperTag, QStringView Word, QString& Value,
                    qsizetype From = 0);
// The leading integer of a text (blanks and one opening quote skipped); false when none.
bool LeadingNumber(QStringView text, qint64& value);

// The nine entities replaced until a whole pass over the list changes nothing.
QString ReplaceEntities(QString text);
// "&nbsp;", "&lt;", "&gt;" inside one piece of text.
QString ReplacePieceEntities(QString piece);
// Everything done once before layout: entities (when the text holds "&"), carriage return to
// "<BR>", line feeds removed, the first "<#" ... ">" shown as plain text.
QString PrepareText(const QString& text);

} // namespace htmllang
