#pragma once
// The text side of the dot-matrix displays, free of widgets: the 5 x 7 dot font, the "%" colour
// escapes, the text styles, the row buffers of the matrix group with their rotations, the
// group's line formatting and the single-row scroll step. Callers rely on every routine
// reading only inside its strings, whatever the text, and on every scroll ending.
#include "platform/Controls.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

enum TUiMatrixLedStyle { ls9x13, ls14x20, ls19x27 };
enum TUiMatrixTextStyle { tsUpperCase, tsLowerCase, tsAsIs, tsProperCase };
enum TUiMatrixScrollDirection { msdRightToLeft, msdLeftToRight };
// Scoped: the scrolling banner has its own sdLeftToRight/sdRightToLeft.
enum class TUiScrollDirection { sdRightToLeft, sdLeftToRight, sdTopToBottom, sdBottomToTop };
enum TUiAlignment { vaLeftJustify, vaRightJustify, vaCenter };

// 256 glyphs x 7 rows; bit 4 of a row is the leftmost dot.
extern const std::array<std::array<quint8, 7>, 256> MatrixFont;
// The glyph rows of a character; characters above code 255 are blank.
const std::array<quint8, 7>& MatrixGlyph(QChar Ch);
// Display length of an undecoded text.
int CountFormatChars(const QString& Source);
// Decodes Source into characters and one code per character, then applies Style to the
// characters only. CurrentCode is the decoder state ("-" for no code).
void MatrixDecode(const QString& Source, TUiMatrixTextStyle Style, QString& Text, QString& Codes,
                  QChar& CurrentCode);
QString ApplyMatrixTextStyle(const QString& Text, TUiMatrixTextStyle Style);

// One row buffer of the matrix group: the undecoded line, its characters and codes.
class TUiMatrixData {
public:
    QString Source;
    QString Text;
    QString Codes;
    QChar CurrentCode = u'-';
    TUiMatrixTextStyle Style = tsAsIs;

    void Decode(const QString& Value);
    void SetStyle(TUiMatrixTextStyle Value);
    // Rotations by one character (with its code).
    void MoveLeft();
    void MoveRight();
    // Back to the decoded Source.
    void Reset();
};

// The group's row buffers: each line padded to Cols by Alignment, then Rows blank lines, and
// every row lengthened so that one revolution of a line is Cols + the longest line.
std::vector<std::unique_ptr<TUiMatrixData>> FormatMatrixLines(const QStringList& Lines, int Cols, int Rows,
                                                              platform::TAlignment Alignment,
                                                              TUiMatrixTextStyle Style);

// One step of a single-row scroll. FirstIndex is the 1-based character in the first cell;
// returns true when a pass ended (and FirstIndex re-entered from the far end).
bool MatrixScrollStep(int& FirstIndex, int Length, int Leds, TUiMatrixScrollDirection Direction);
