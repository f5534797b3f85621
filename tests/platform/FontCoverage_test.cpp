// Which characters the installed fonts draw: Chinese texts through each font name the program's
// windows and reports use (mapped onto the Latin Liberation families, which have no Chinese), so
// that a Chinese language file or a Chinese file name is drawn on the screen and on paper and not
// as empty boxes; and what no font draws is named, each character once.
#include "platform/Font.h"
#include "platform/FontCoverage.h"

#include <gtest/gtest.h>

namespace {

TEST(FontCoverage, ChineseTextsAreDrawnThroughEveryFontNameTheProgramUses)
{
    // The file name a printed report once lost to empty boxes, and words of the Chinese windows.
    const QString chinese = QStringLiteral("參數備份.csv 通訊設定 變頻器：額定電流 自動量測（馬達靜止）");
    for (const char* name : {"MS Sans Serif", "Arial", "Tahoma", "Courier New", "Times New Roman", "System"}) {
        SCOPED_TRACE(name);
        platform::Font font;
        font.SetName(QString::fromLatin1(name));
        for (const int style : {0, int(platform::fsBold)}) {
            font.SetStyle(style);
            EXPECT_EQ(platform::CharactersNotDrawn(chinese, font.ToQFont()).toStdString(), "")
                << "no installed font draws them: scripts/setup installs fonts-noto-cjk";
        }
    }
}

TEST(FontCoverage, NamesEachCharacterNoFontDrawsOnceAndNeverWhatDrawsNothing)
{
    const QFont font(platform::MapFontName(QStringLiteral("Arial")));
    // U+0378 is no character at all, so no font has a glyph for it.
    const QString text = QStringLiteral("a\u0378 b\t\u0378\r\nc\u00A0\u200B");
    EXPECT_EQ(platform::CharactersNotDrawn(text, font), QStringLiteral("\u0378"));
    EXPECT_EQ(platform::CharactersNotDrawn(QString(), font), QString());
}

} // namespace
