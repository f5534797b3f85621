#include "platform/HanFaces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <algorithm>

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

struct HanFaceRow {
    int langId;
    const char* sans;
    const char* mono; // for a fixed-pitch family
};

constexpr HanFaceRow kHanFaces[] = {
    {1, "Noto Sans CJK TC", "Noto Sans Mono CJK TC"},
    {2, "Noto Sans CJK SC", "Noto Sans Mono CJK SC"},
};

const HanFaceRow* HanFaceRowFor(int langId)
{
    for (const HanFaceRow& row : kHanFaces)
        if (row.langId == langId)
            return &row;
    return nullptr;
}

// Names the program, its files and the desktop ask for that no installed family may have: the
// original systems' names (a grid file's "Font=Arial") and the generic ones. Qt draws them with
// the family the font configuration gives them, which keeps drawing their Latin text.
const char* const kNamesAskedFor[] = {
    "Arial",       "MS Sans Serif", "MS Serif", "System",     "Tahoma",     "Verdana",
    "Courier New", "Times New Roman", "Helvetica", "Sans Serif", "sans-serif", "Serif",
    "serif",       "Monospace",     "monospace",
};

// The widget classes a desktop theme may give fonts of their own (Qt's per-class fonts): setting
// the application's font drops them, so they are set again.
const char* const kThemeFontClasses[] = {
    "QMenu",          "QMenuBar",       "QMenuItem",         "QMessageBox",
    "QLabel",         "QTipLabel",      "QStatusBar",        "QMdiSubWindowTitleBar",
    "QDockWidgetTitle", "QPushButton",  "QCheckBox",         "QRadioButton",
    "QToolButton",    "QAbstractItemView", "QListView",      "QHeaderView",
    "QComboMenuItem", "QComboLineEdit", "QSmallFont",        "QMiniFont",
};

struct HanFaceState {
    const HanFaceRow* row = nullptr; // the faces in use; none while the desktop chooses
    QHash<QString, QStringList> before; // each family's substitutions before the first change
    QHash<QString, QString> drawnBy;     // a name no family has -> the family that draws it
};

HanFaceState& HanState()
{
    static HanFaceState state;
    return state;
}

bool DrawsHanItself(const QString& family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    for (const auto system : {QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese,
                              QFontDatabase::Japanese, QFontDatabase::Korean})
        if (systems.contains(system))
            return true;
    return false;
}

// A family's name as the program asks for it: without the foundry Qt adds where two foundries
// make it ("Nimbus Sans [urw]").
QString WithoutFoundry(QString family)
{
    if (const qsizetype foundry = family.indexOf(QLatin1String(" [")); foundry > 0)
        family.truncate(foundry);
    return family;
}

// The installed family Qt draws `name` with ("Arial" -> "Liberation Sans").
QString FamilyDrawing(const QString& name)
{
    return WithoutFoundry(QFontInfo(QFont(name)).family());
}

// The names the program, its files and the desktop's theme ask for, which Qt may draw with
// another family (Qt lists "Sans Serif" among the installed families, drawn with DejaVu Sans).
QStringList NamesAskedFor()
{
    QStringList names;
    for (const char* name : kNamesAskedFor)
        names << QString::fromLatin1(name);
    names << QApplication::font().families();
    for (const char* className : kThemeFontClasses)
        names << QApplication::font(className).families();
    names.removeDuplicates();
    return names;
}

// Every family asked for draws Han text with the row's face, before what was substituted before.
// A name Qt draws with another family ("Sans Serif", "Arial") has that family first, so that its
// Latin text stays as it was drawn.
void SubstituteHanFace(const HanFaceRow* row)
{
    HanFaceState& state = HanState();
    const QStringList asked = NamesAskedFor();
    QStringList names;
    for (const QString& family : QFontDatabase::families())
        names << WithoutFoundry(family);
    names += asked;
    names.removeDuplicates();
    for (const QString& name : names) {
        const QString key = name.toLower();
        if (!state.before.contains(key))
            state.before.insert(key, QFont::substitutes(name));
        QFont::removeSubstitutions(name);
        if (!asked.contains(name)) {
            state.drawnBy.insert(key, name); // an installed family draws itself
        } else if (!state.drawnBy.contains(key)) {
            // Looked at with no face of ours behind it.
            QFont::insertSubstitutions(name, state.before.value(key));
            state.drawnBy.insert(key, FamilyDrawing(name));
            QFont::removeSubstitutions(name);
        }
        QStringList substitutes;
        const QString family = state.drawnBy.value(key);
        if (row != nullptr && !DrawsHanItself(family)) {
            if (family.compare(name, Qt::CaseInsensitive) != 0)
                substitutes << family;
            if (QFontDatabase::isFixedPitch(family))
                substitutes << QString::fromLatin1(row->mono);
            substitutes << QString::fromLatin1(row->sans);
        }
        substitutes += state.before.value(key);
        if (!substitutes.isEmpty())
            QFont::insertSubstitutions(name, substitutes);
    }
}

// An installed font file, any: Qt's font database forgets what it loaded only when its set of
// fonts changes.
QString SomeFontFile()
{
    QString path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (pattern == nullptr)
        return path;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = QString::fromUtf8(reinterpret_cast<const char*>(file));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

// Qt keeps the faces it loaded for a family and a script, with the substitutions of the time,
// and Qt 6.4 has no call that forgets them; a font added to the database and removed again
// makes it forget them all.
void ForgetLoadedFaces()
{
    const int added = QFontDatabase::addApplicationFont(SomeFontFile());
    if (added >= 0)
        QFontDatabase::removeApplicationFont(added);
}

// The same font in a new object: a copy would share the faces loaded for the old one.
QFont NewFont(const QFont& font)
{
    QFont made(font.families().value(0));
    made.fromString(font.toString());
    made.setFamilies(font.families());
    made.setResolveMask(font.resolveMask());
    return made;
}

int Depth(const QWidget* widget)
{
    int depth = 0;
    for (; widget != nullptr; widget = widget->parentWidget())
        ++depth;
    return depth;
}

// The widgets take the application's font in posted events, each setting in turn. Qt leaves out
// the widgets a style sheet draws, and a widget whose parent took the font after it keeps what it
// resolved before: every widget then takes it once more, each after its parent, so that each
// resolves its font against its parent's new one.
void TakeApplicationFont()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
    QList<QWidget*> widgets = QApplication::allWidgets();
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const QWidget* a, const QWidget* b) { return Depth(a) < Depth(b); });
    QEvent change(QEvent::ApplicationFontChange);
    for (QWidget* widget : widgets)
        QCoreApplication::sendEvent(widget, &change);
}

// Every font a widget holds keeps the faces it loaded until the font changes: the application's
// font is set twice, first with a difference every widget inherits (word spacing, which nothing
// sets), then as it was, each in a new object, so that every widget takes a new font; the theme's
// per-class fonts, which the first setting drops, are set again, new too.
void RenewWidgetFonts()
{
    const QFont application = QApplication::font();
    QList<std::pair<const char*, QFont>> classFonts;
    for (const char* className : kThemeFontClasses)
        if (const QFont font = QApplication::font(className); !font.isCopyOf(application))
            classFonts.append({className, font});
    QFont nudged = NewFont(application);
    nudged.setWordSpacing(application.wordSpacing() + 1);
    QApplication::setFont(nudged);
    TakeApplicationFont();
    QApplication::setFont(NewFont(application));
    for (const auto& [className, font] : classFonts)
        QApplication::setFont(NewFont(font), className);
    TakeApplicationFont();
}

} // namespace

QString HanFace(int langId)
{
    const HanFaceRow* row = HanFaceRowFor(langId);
    return row != nullptr ? QString::fromLatin1(row->sans) : QString();
}

void UseHanFace(int langId)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    const HanFaceRow* row = HanFaceRowFor(langId);
    if (row == HanState().row)
        return;
    HanState().row = row;
    SubstituteHanFace(row);
    ForgetLoadedFaces();
    RenewWidgetFonts();
}

} // namespace platform
