// Every window in every language the program ships: the test builds the program's windows as the
// start-up does, after the settings object has read default.prj naming the language and its file
// (Lang_EN.txt, Lang_CHT.txt, Lang_CHS.txt, Lang_RU.txt), shows each one, every page of its page
// controls and wizards in turn, and looks at every text it shows: each label, button, check box,
// radio button, group box title, tab, drawn caption (of the Ui and gauge controls) and item of a
// drop-down list shows its whole text in its room, or ends in "…" with its whole text in its
// tooltip. Each cut text is reported with its window, its control and the text. A language whose
// file is not shipped fails, naming the file. The window's least size with its frame stays within
// the least screen. The same holds after the program, started and shown in one language, switches
// to another from its menu (pictures in "<folder>/<language>-switched/").
//
// With TORQUIN_WINDOW_PICTURES naming a folder, each window is written to "<folder>/<language>/"
// as it opens ("<window>-<screen>-opened.png") and with each further page shown
// ("<window>-<screen>-<page control>-<page number>.png"); TORQUIN_LANGUAGE_FILES naming a folder reads the
// language files from there instead of the shipped ones (a draft translation, to look at it).
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/design/WholeItems.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Uicontrols.h"
#include "support/EventLoop.h"
#include "platform/DialogService.h"
#include "support/ProgramStart.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <gtest/gtest.h>

namespace {

using testsupport::ShippedLanguage;

constexpr QChar kEllipsis(0x2026);

// The least screen desktops design for, in points, frame included.
constexpr QSize kLeastScreen(1024, 600);
// A window's frame where the window system reports less: a usual title bar and borders.
constexpr QSize kUsualFrame(8, 31);

// A text that does not show whole is sound only where it ends in "…" and the tooltip holds it
// whole (here: holds what shows of it).
bool ElidedWithTip(const QString& shown, const QString& tip)
{
    if (!shown.endsWith(kEllipsis))
        return false;
    const QString head = shown.chopped(1).trimmed();
    return !head.isEmpty() && tip.contains(head);
}

QString WithoutMnemonics(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The control's class, also where it declares no meta-object of its own.
QString ClassOf(QWidget* control)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*control).name(), nullptr, nullptr, &status);
    const QString result = status == 0 && name != nullptr
                               ? QString::fromLatin1(name)
                               : QString::fromLatin1(control->metaObject()->className());
    std::free(name);
    return result;
}

// One cut text: window, control, text, and the room it needs and has.
QString CutLine(QWidget* window, QWidget* control, const QString& text, QSize needs, QSize has)
{
    return QStringLiteral("%1 %2 (%3) \"%4\": needs %5x%6, has %7x%8")
        .arg(window->objectName(), control->objectName(), ClassOf(control), text)
        .arg(needs.width())
        .arg(needs.height())
        .arg(has.width())
        .arg(has.height());
}

bool Exceeds(QSize needs, QSize has)
{
    return needs.width() > has.width() || needs.height() > has.height();
}

// A label's text in its contents, word-wrapped or on its lines, as QLabel lays it out.
void CheckLabel(QWidget* window, QLabel* label, QStringList& cut)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull())
        return;
    QRect room = label->contentsRect();
    const int margin = label->margin();
    room.adjust(margin, margin, -margin, -margin);
    const QFontMetrics metrics(label->font());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
    }
    QSize needs;
    QString shown = text;
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        shown = document.toPlainText();
        if (label->wordWrap())
            document.setTextWidth(room.width());
        needs = QSize(int(std::ceil(label->wordWrap() ? document.size().width()
                                                       : document.idealWidth())),
                      int(std::ceil(document.size().height())));
    } else {
        const int flags = (label->wordWrap() ? Qt::TextWordWrap : 0)
                          | (label->buddy() != nullptr ? Qt::TextShowMnemonic : 0);
        needs = metrics.boundingRect(QRect(0, 0, std::max(1, room.width()), 100000), flags, text)
                    .size();
    }
    if (Exceeds(needs, room.size()) && !ElidedWithTip(shown, label->toolTip()))
        cut << CutLine(window, label, shown, needs, room.size());
}

// A button's text beside its indicator or icon, in the room its style gives its contents.
void CheckButton(QWidget* window, QAbstractButton* button, QStringList& cut)
{
    const QString text = button->text();
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    QRect room = qobject_cast<QToolButton*>(button)
                     ? button->rect().adjusted(3, 3, -3, -3)
                     : button->style()->subElementRect(contents, &option, button);
    const QFontMetrics metrics(button->font());
    QSize needs = metrics.size(Qt::TextShowMnemonic, text);
    if (!button->icon().isNull())
        needs.rwidth() += button->iconSize().width() + 4;
    if (Exceeds(needs, room.size()) && !ElidedWithTip(text, button->toolTip()))
        cut << CutLine(window, button, WithoutMnemonics(text), needs, room.size());
}

// A closed drop-down list shows the item chosen in its field: each of its items, whichever is
// chosen, fits there, or the list is one that ends such an item in "…" with the item whole in
// its tooltip. (Its pop-up is as wide as its longest item whatever the list's width.)
void CheckComboBox(QWidget* window, QComboBox* list, QStringList& cut)
{
    if (list->isEditable() || design::ShowsItemsWhole(list))
        return;
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    option.frame = list->hasFrame();
    const QRect field =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    // The style draws the item's text inside the field less a point on each side.
    const QSize room(field.width() - 2, field.height());
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->count(); ++i) {
        const QString item = list->itemText(i);
        const QSize needs(metrics.horizontalAdvance(item), metrics.height());
        if (!item.isEmpty() && needs.width() > room.width())
            cut << CutLine(window, list, item, needs, room);
    }
}

// A group box's title where its style places it, inside the box.
void CheckGroupBox(QWidget* window, QGroupBox* box, QStringList& cut)
{
    const QString title = box->title();
    if (title.trimmed().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = title;
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    // The style's label rectangle is as wide as the title: the title is cut where it leaves
    // the box.
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    if (!box->rect().contains(label))
        cut << CutLine(window, box, WithoutMnemonics(title).trimmed(), label.size(),
                       label.intersected(box->rect()).size());
}

// Each tab's text in its tab, where the tab bar shows.
void CheckTabs(QWidget* window, QTabBar* bar, QStringList& cut)
{
    const QFontMetrics metrics(bar->font());
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty())
            continue;
        const QString text = bar->tabText(i);
        QSize needs = metrics.size(Qt::TextShowMnemonic, text);
        needs.rwidth() += padding;
        if (!bar->tabIcon(i).isNull())
            needs.rwidth() += bar->iconSize().width() + 4;
        const QSize has = bar->tabRect(i).size();
        if (needs.width() <= has.width())
            continue;
        // A tab bar that elides ends the text in "…"; its tooltip must then hold it whole.
        if (bar->elideMode() != Qt::ElideNone && bar->tabToolTip(i).contains(WithoutMnemonics(text)))
            continue;
        cut << CutLine(window, bar, QStringLiteral("tab %1: %2").arg(i).arg(WithoutMnemonics(text)),
                       needs, has);
    }
}

// A drawn caption (Ui and gauge controls) whole in the control's width, or ended in "…" as drawn
// with its whole text in the tooltip.
void CheckDrawnCaption(QWidget* window, QWidget* control, QStringList& cut)
{
    QString caption, shown, whole;
    QSize needs;
    if (auto* ui = dynamic_cast<TUiControl*>(control)) {
        caption = ui->KeyedCaption();
        needs = QFontMetrics(ui->Font().ToQFont()).size(Qt::TextShowMnemonic, caption);
        shown = ui->ShownCaption();
        whole = WithoutMnemonics(caption);
    } else if (auto* led = dynamic_cast<TGaLED*>(control)) {
        caption = led->Caption();
        needs = led->sizeHint();
        shown = led->ShownCaption();
        whole = caption;
        whole.replace(QLatin1Char('|'), QLatin1Char('\n'));
    } else {
        return;
    }
    if (caption.isEmpty() || needs.width() <= control->width())
        return;
    const QString tip = control->toolTip();
    if (shown.contains(kEllipsis) && (tip.contains(whole) || tip.contains(caption)))
        return;
    cut << CutLine(window, control, whole, needs, control->size());
}

// Every text shown in `window` that is cut where it shows.
QStringList CutTexts(QWidget* window)
{
    QStringList cut;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            CheckLabel(window, label, cut);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            CheckGroupBox(window, box, cut);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            CheckButton(window, button, cut);
        else if (auto* bar = qobject_cast<QTabBar*>(widget))
            CheckTabs(window, bar, cut);
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            CheckComboBox(window, list, cut);
        else
            CheckDrawnCaption(window, widget, cut);
    }
    return cut;
}

// The name of a window's pages in its pictures: the page control's (a tab widget keeps its pages
// in a stacked widget of Qt's own name) or the stacked widget's.
QString PagesName(QStackedWidget* stack)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
        return tabs->objectName();
    return stack->objectName();
}

QSize LeastSizeWithFrame(QWidget* window)
{
    const QSize frame = (window->frameGeometry().size() - window->size()).expandedTo(kUsualFrame);
    return window->minimumSize().expandedTo(window->minimumSizeHint()) + frame;
}

class WindowLanguages : public testsupport::ProgramStart,
                        public ::testing::WithParamInterface<ShippedLanguage> {
protected:
    void SetUp() override { Start(testsupport::Texts::Shipped, GetParam()); }

    // The folder of the pictures of the windows as they show now: named after the language
    // the settings object has applied (whatever language the case is named for), with "-`when`"
    // after a switch.
    static QString PicturesOfLanguageShown(const QString& when = {})
    {
        for (const ShippedLanguage& language : testsupport::ShippedLanguages())
            if (language.langId == LogoForm->LangID)
                return QString::fromLatin1(language.name)
                       + (when.isEmpty() ? QString() : QLatin1Char('-') + when);
        ADD_FAILURE() << "no shipped language has the code " << int(LogoForm->LangID);
        return {};
    }

    // Every window the start-up builds, shown in turn (the main window stays shown): what is
    // cut in any of them. Each window's least size with its frame stays within the least screen.
    // With `pictures` (PicturesOfLanguageShown) naming a folder, a picture of each is written
    // there on request.
    QStringList CutInEveryWindow(const QString& pictures)
    {
        MainForm->show();
        EXPECT_TRUE(testsupport::WaitUntil([] { return MainForm->isVisible(); }));
        QStringList cut;
        for (QWidget* window : forms::CreatedForms()) {
            SCOPED_TRACE(window->objectName().toStdString());
            if (window != MainForm)
                window->show();
            EXPECT_TRUE(testsupport::WaitUntil([&] { return window->isVisible(); }));
            const QSize least = LeastSizeWithFrame(window);
            EXPECT_LE(least.width(), kLeastScreen.width());
            EXPECT_LE(least.height(), kLeastScreen.height());
            cut << CutInEveryPage(window, pictures);
            if (window != MainForm)
                window->hide();
        }
        return cut;
    }

    // Shows `window` (and waits until it shows), then each further page of its page controls
    // and wizards in turn: what is cut on each, with a picture of each on request.
    QStringList CutInEveryPage(QWidget* window, const QString& pictures)
    {
        const auto picture = [&](const QString& what) {
            if (!pictures.isEmpty())
                testsupport::WindowPicture(window, what, pictures);
        };
        testsupport::Pump(50);
        QStringList cut = CutTexts(window);
        picture(QStringLiteral("opened"));
        for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
            if (!stack->isVisibleTo(window))
                continue;
            // The pages are shown as the user reaches them, without the window's handlers of a
            // page change (they may start work the test has no use for).
            const int opened = stack->currentIndex();
            const QSignalBlocker quiet(stack);
            for (int page = 0; page < stack->count(); ++page) {
                if (page == opened)
                    continue;
                stack->setCurrentIndex(page);
                testsupport::Pump(20);
                for (const QString& line : CutTexts(window))
                    if (!cut.contains(line))
                        cut << line;
                picture(QStringLiteral("%1-%2").arg(PagesName(stack)).arg(page + 1));
            }
            stack->setCurrentIndex(opened);
        }
        return cut;
    }
};

TEST_P(WindowLanguages, EveryWindowShowsEveryTextWholeOrElidedWithItsTooltip)
{
    const QStringList cut = CutInEveryWindow(PicturesOfLanguageShown());
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " texts cut in " << GetParam().file << ":\n"
                               << cut.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(LanguageFile, WindowLanguages,
                         ::testing::ValuesIn(testsupport::ShippedLanguages()),
                         [](const ::testing::TestParamInfo<ShippedLanguage>& info) {
                             return std::string(info.param.name);
                         });

// The language shown before a switch to `language`: the one before it in the shipped list (the
// last before the first), so that each language is switched to once and from once, from one
// whose texts are longer as from one whose texts are shorter.
const ShippedLanguage& ShownBefore(const ShippedLanguage& language)
{
    const auto& all = testsupport::ShippedLanguages();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].langId == language.langId)
            return all[(i + all.size() - 1) % all.size()];
    return all.front();
}

// The program started in another language, each window shown once (so that every control has
// taken the sizes of that language's texts), then the language chosen from Options > Setup
// Language: every window shows the new texts as whole as a start in that language does.
class SwitchedLanguages : public WindowLanguages {
protected:
    void SetUp() override
    {
        Start(testsupport::Texts::Shipped, ShownBefore(GetParam()));
        if (!HasFatalFailure())
            ShipLanguage(GetParam());
    }
};

TEST_P(SwitchedLanguages, EveryWindowShowsTheChosenLanguagesTextsWholeOrElided)
{
    // The windows still show the language started in, whose pictures a start in it writes.
    const QStringList before = CutInEveryWindow({});
    ASSERT_TRUE(before.isEmpty()) << before.join(QLatin1Char('\n')).toStdString();
    platform::ScriptedDialogs dialogs;
    testsupport::ChooseFromLanguageMenu(GetParam());
    ASSERT_TRUE(platform::DialogService::Shown().empty())
        << platform::DialogService::Shown()[0].text.toStdString();
    ASSERT_EQ(LogoForm->LangID, GetParam().langId);
    const QStringList cut = CutInEveryWindow(PicturesOfLanguageShown(QStringLiteral("switched")));
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " texts cut after a switch from "
                               << ShownBefore(GetParam()).file << " to " << GetParam().file
                               << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(To, SwitchedLanguages,
                         ::testing::ValuesIn(testsupport::ShippedLanguages()),
                         [](const ::testing::TestParamInfo<ShippedLanguage>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
