// Chinese drawn in the forms of the language applied, on a desktop whose locale is not Chinese
// (the test runs under C.UTF-8, where the font configuration's own choice for a Han character is
// the Japanese face): started in each language, and after each switch from the language menu,
// the face that draws 直 in the font of every widget of every window (custom-drawn controls,
// grids and menus included), the faces a window's painting embeds in a PDF (the Trend window,
// whose captions 直流母线电压 and 通道數值 take other forms in Japanese), and those a printed
// parameter report embeds. Chinese (traditional) draws with Noto Sans CJK TC, Chinese
// (simplified) with Noto Sans CJK SC; English and Russian with what the desktop chose before any
// Chinese was applied, also after a switch back.
//
// With TORQUIN_WINDOW_PICTURES naming a folder, the Trend window is written to
// "<folder>/han-faces/" in each language reached.
#include "app/MainForm.h"
#include "components/grid/core/Progrid.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterPrint.h"
#include "platform/HanFaces.h"
#include "support/ProgramStart.h"

#include <QApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <map>

namespace {

using testsupport::ShippedLanguage;

const QString kShared = QStringLiteral("直"); // drawn otherwise in Japanese, Taiwan and the mainland
const QString kLatin = QStringLiteral("File 60.00 Hz");

// The families whose glyphs draw `text` in `font`, as Qt lays it out in a window or on a page.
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
        families << run.rawFont().familyName();
    families.removeDuplicates();
    return families.join(QLatin1Char(','));
}

// The fonts a PDF embeds, by pdffonts (poppler-utils): their names without the subset's prefix.
QStringList PdfFonts(const QString& path, QString* error)
{
    QProcess pdffonts;
    pdffonts.start(QStringLiteral("pdffonts"), {path});
    if (!pdffonts.waitForFinished(60000) || pdffonts.exitCode() != 0) {
        *error = QStringLiteral("pdffonts failed on %1: %2").arg(path, pdffonts.errorString());
        return {};
    }
    QStringList names;
    const QStringList lines = QString::fromUtf8(pdffonts.readAllStandardOutput()).split(u'\n');
    for (const QString& line : lines.mid(2)) {
        QString name = line.section(u' ', 0, 0);
        if (name.isEmpty())
            continue;
        if (const qsizetype plus = name.indexOf(u'+'); plus == 6)
            name = name.mid(plus + 1);
        names << name;
    }
    return names;
}

// The Han faces among a PDF's fonts ("NotoSansCJKsc-Regular" and the like).
QStringList HanFacesIn(const QStringList& fonts)
{
    QStringList han;
    for (const QString& name : fonts)
        if (name.contains(QLatin1String("CJK"), Qt::CaseInsensitive))
            han << name;
    han.removeDuplicates();
    return han;
}

// What a face's name reads in a PDF: "Noto Sans CJK SC" -> "NotoSansCJKsc".
QString PdfName(const QString& family)
{
    QString name = family;
    name.remove(u' ');
    return name.left(name.size() - 2) + name.right(2).toLower();
}

// Whether the face drawn is `face` or its fixed-pitch sibling, as a fixed-pitch family draws it
// ("Noto Sans Mono CJK SC" for "Noto Sans CJK SC"); Qt gives a face the case it was asked in.
bool Draws(const QString& drawn, const QString& face)
{
    QString sibling = face;
    sibling.replace(QLatin1String(" CJK"), QLatin1String(" Mono CJK"));
    return drawn.compare(face, Qt::CaseInsensitive) == 0
           || drawn.compare(sibling, Qt::CaseInsensitive) == 0;
}

struct Step {
    const char* language;
    void (TMainForm::*click)(QObject*); // nullptr: the start-up applies it
};

const ShippedLanguage& Language(const char* name)
{
    for (const ShippedLanguage& language : testsupport::ShippedLanguages())
        if (QLatin1String(language.name) == QLatin1String(name))
            return language;
    static const ShippedLanguage none{"none", 0, "none"};
    ADD_FAILURE() << name << " is not shipped";
    return none;
}

class HanFaces : public testsupport::ProgramStart {
protected:
    // What draws 直 where nothing chose: the desktop's face, before any Chinese was applied.
    static QString& DesktopFace()
    {
        static QString face;
        return face;
    }

    void SetUp() override
    {
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC")))
            << "the Chinese fonts are missing: scripts/setup installs fonts-noto-cjk";
        if (DesktopFace().isEmpty())
            DesktopFace() = FacesDrawing(kShared, QFont(QStringLiteral("Liberation Sans")));
        // The fault shows only where the desktop's choice is not Chinese: the test runs under
        // C.UTF-8, where it is the Japanese face.
        ASSERT_EQ(DesktopFace(), QStringLiteral("Noto Sans CJK JP"))
            << "the test must run under a locale that is not Chinese (C.UTF-8)";
    }

    QString Expected(const ShippedLanguage& language) const
    {
        const QString face = platform::HanFace(language.langId);
        return face.isEmpty() ? DesktopFace() : face;
    }

    // Every widget of every window draws 直 with `face`, each in its own font, and its Latin text
    // with a Latin family.
    void ExpectWindowsDrawWith(const QString& face)
    {
        std::map<QString, QStringList> wrong; // what draws wrongly -> widgets
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QList<QWidget*> widgets = window->findChildren<QWidget*>();
            widgets.prepend(window);
            for (QWidget* widget : widgets) {
                const QString name = QString::fromLatin1(widget->metaObject()->className()) + u' '
                                     + widget->objectName();
                if (const QString drawn = FacesDrawing(kShared, widget->font()); !Draws(drawn, face))
                    wrong[QStringLiteral("直 with ") + drawn] << name;
                if (const QString drawn = FacesDrawing(kLatin, widget->font());
                    drawn.contains(QLatin1String("CJK"), Qt::CaseInsensitive))
                    wrong[QStringLiteral("Latin text with ") + drawn] << name;
            }
        }
        for (const auto& [drawn, widgets] : wrong)
            ADD_FAILURE() << widgets.size() << " widget(s) draw " << qPrintable(drawn) << " where "
                          << qPrintable(face) << " draws Han text, e.g. "
                          << qPrintable(widgets.mid(0, 5).join(QStringLiteral(", ")));
        const QString application = FacesDrawing(kShared, QApplication::font());
        EXPECT_TRUE(Draws(application, face)) << "the application's font draws 直 with "
                                              << qPrintable(application);
    }

    // The Trend window painted into a PDF embeds the one Han face.
    void ExpectTrendWindowPaintsWith(const QString& face, const QString& language)
    {
        ScopeForm->resize(ScopeForm->sizeHint().expandedTo(QSize(1024, 700)));
        testsupport::WindowPicture(ScopeForm, language, QStringLiteral("han-faces"));
        const QString path = folder.filePath(QStringLiteral("trend-window.pdf"));
        {
            QPdfWriter writer(path);
            QPainter painter(&writer);
            painter.scale(4, 4);
            ScopeForm->render(&painter);
        }
        // English and Russian show no Han text in it.
        ExpectPdfFaces(path, face, platform::HanFace(LogoForm->LangID).isEmpty() ? Han::Maybe : Han::Shown);
    }

    // A parameter report with a Chinese parameter name, printed to a PDF, embeds the one Han face.
    void ExpectReportPrintsWith(const QString& face)
    {
        TParameterForm* form = ParameterForm;
        form->FileProStringGrid->SetRowCount(std::max(form->FileProStringGrid->RowCount(), 4));
        form->FileProStringGrid->SetCellsEx(3, 3, QStringLiteral("直流母线电压 數值"));
        form->PageControl1->setTabVisible(form->PageControl1->indexOf(form->FileTabSheet), true);
        const QString caption = form->PageControl1->tabText(form->PageControl1->indexOf(form->FileTabSheet));
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        ASSERT_EQ(paramprint::PrintTableToPdf(*form, caption, path), 1);
        ExpectPdfFaces(path, face, Han::Shown);
    }

    enum class Han { Shown, Maybe };
    void ExpectPdfFaces(const QString& path, const QString& face, Han han)
    {
        QString error;
        const QStringList fonts = PdfFonts(path, &error);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
        const QStringList faces = HanFacesIn(fonts);
        if (han == Han::Shown)
            ASSERT_FALSE(faces.isEmpty()) << "no Han face in " << qPrintable(fonts.join(u' '));
        QString mono = PdfName(face);
        mono.replace(QLatin1String("SansCJK"), QLatin1String("SansMonoCJK"));
        for (const QString& name : faces)
            EXPECT_TRUE(name.startsWith(PdfName(face)) || name.startsWith(mono)) << qPrintable(name) << " where "
                                                        << qPrintable(face) << " draws";
    }

    void Check(const ShippedLanguage& language)
    {
        SCOPED_TRACE(language.name);
        const QString face = Expected(language);
        ExpectWindowsDrawWith(face);
        ExpectTrendWindowPaintsWith(face, QString::fromLatin1(language.name));
        ExpectReportPrintsWith(face);
    }
};

struct HanCase {
    const char* start;
    std::vector<Step> switches;
};

std::ostream& operator<<(std::ostream& out, const HanCase& c)
{
    return out << "started in " << c.start;
}

class HanFacesAfterSwitches : public HanFaces, public ::testing::WithParamInterface<HanCase> {};

TEST_P(HanFacesAfterSwitches, EachLanguageDrawsHanInItsOwnFormsOnScreenAndInPrint)
{
    Start(testsupport::Texts::Shipped, Language(GetParam().start));
    if (HasFatalFailure())
        return;
    Check(Language(GetParam().start));
    for (const Step& step : GetParam().switches) {
        SCOPED_TRACE(std::string("switched to ") + step.language);
        ShipLanguage(Language(step.language));
        (MainForm->*step.click)(MainForm);
        ASSERT_EQ(LogoForm->LangID, Language(step.language).langId);
        Check(Language(step.language));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HanFacesAfterSwitches,
    ::testing::Values(
        HanCase{"EN", {{"CHS", &TMainForm::ChineseSClick}, {"CHT", &TMainForm::ChineseTClick},
                       {"EN", &TMainForm::EnglishClick}, {"CHT", &TMainForm::ChineseTClick},
                       {"RU", &TMainForm::RussianClick}, {"CHS", &TMainForm::ChineseSClick}}},
        HanCase{"CHT", {{"CHS", &TMainForm::ChineseSClick}, {"RU", &TMainForm::RussianClick}}},
        HanCase{"CHS", {{"CHT", &TMainForm::ChineseTClick}, {"EN", &TMainForm::EnglishClick}}}));

} // namespace
