// The Han faces of each language, on a desktop whose locale is not Chinese (the test runs under
// C.UTF-8): which face draws a Han character and which a Latin one in fonts asked for by the
// names the program and its files use, in fonts made before the switch and held by widgets, with
// a per-class font a desktop theme gives kept, and a CJK family asked for by name keeping its own
// forms.
#include "platform/HanFaces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

QString FacesDrawing(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families << run.rawFont().familyName().toLower();
    families.removeDuplicates();
    return families.join(QLatin1Char(','));
}

TEST(HanFaces, EachChineseLanguageDrawsHanInItsFaceBehindEveryFamilyAndEnglishAsBefore)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK TC")))
        << "the Chinese fonts are missing: scripts/setup installs fonts-noto-cjk";
    const QString han = QStringLiteral("直");
    const QString latin = QStringLiteral("Ab1");
    // A theme's font for menus, and a label made (and drawn) before any switch.
    QFont menuFont(QStringLiteral("DejaVu Sans"));
    menuFont.setPointSize(13);
    QApplication::setFont(menuFont, "QMenu");
    QLabel label(QStringLiteral("直"));
    label.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    const QString desktop = FacesDrawing(han, label.font());
    ASSERT_EQ(desktop, QStringLiteral("noto sans cjk jp"))
        << "the test must run under a locale that is not Chinese (C.UTF-8)";

    const struct {
        const char* name;
        const char* sans; // what draws Han text asked for in a proportional family
        const char* mono; // in a fixed-pitch one
    } languages[] = {
        {"simplified", "noto sans cjk sc", "noto sans mono cjk sc"},
        {"traditional", "noto sans cjk tc", "noto sans mono cjk tc"},
        {"English", "noto sans cjk jp", "noto sans cjk jp"},
        {"simplified again", "noto sans cjk sc", "noto sans mono cjk sc"},
        {"Russian", "noto sans cjk jp", "noto sans cjk jp"},
    };
    const int codes[] = {2, 1, 4, 2, 9};
    for (size_t i = 0; i < std::size(languages); ++i) {
        SCOPED_TRACE(languages[i].name);
        platform::UseHanFace(codes[i]);
        const struct {
            const char* family;
            const char* latin; // what draws its Latin text, as before any switch
            bool mono;
        } fonts[] = {{"Liberation Sans", "liberation sans", false},
                     {"Arial", "liberation sans", false},
                     {"MS Sans Serif", "dejavu sans", false},
                     {"Sans Serif", "dejavu sans", false},
                     {"Liberation Mono", "liberation mono", true},
                     {"Courier New", "liberation mono", true}};
        for (const auto& f : fonts) {
            SCOPED_TRACE(f.family);
            const QFont font{QString::fromLatin1(f.family)};
            EXPECT_EQ(FacesDrawing(han, font), QString::fromLatin1(f.mono ? languages[i].mono
                                                                          : languages[i].sans));
            EXPECT_EQ(FacesDrawing(latin, font), QString::fromLatin1(f.latin));
        }
        EXPECT_EQ(FacesDrawing(han, label.font()), QString::fromLatin1(languages[i].sans))
            << "a font a widget held before";
        EXPECT_EQ(FacesDrawing(han, QFont(QStringLiteral("Noto Sans CJK JP"))), desktop)
            << "a CJK family asked for by name";
        EXPECT_EQ(QApplication::font("QMenu").pointSize(), 13) << "the theme's font for menus";
    }
}

} // namespace
