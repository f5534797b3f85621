// The language a user keeps in default.prj is the one every window shows from its first showing:
// the program started in a shipped language (English, Chinese traditional and simplified,
// Russian), every window shown in turn, then the same language chosen again from Options > Setup
// Language and every window shown again: each text a window shows (its caption, labels, buttons,
// check boxes, radio buttons, group box titles, tabs, drawn captions, the items of its lists, the
// cells of its tables, its menus' titles and items, and their hints) is the same before and
// after the choice. A text only the switch puts in place is one the user of that language reads
// in English (or in the wrong words) until he switches. Off line with every window; on line with
// the simulated drive identified, for the windows that repeat the drive's identity and name its
// values (the main window, the monitor, the trend).
//
// With TORQUIN_WINDOW_PICTURES naming a folder, each window is written to
// "<folder>/<language>-<start or switched>-<off-line or on-line>/" each time it shows.
#include "app/link/LinkTestSupport.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"
#include "support/PortsMap.h"
#include "support/ProgramStart.h"

#include "app/Forms.h"
#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Stringgrid.h"
#include "components/ui/Uicontrols.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QTabBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

using testsupport::ShippedLanguage;

// A control's place in its window, the same in every build of the windows: the object names (or
// class and place among its siblings of that class) from the window down.
QString PlaceOf(const QObject* object, const QWidget* window)
{
    QStringList steps;
    for (const QObject* o = object; o && o != window; o = o->parent()) {
        QString step = o->objectName();
        if (step.isEmpty()) {
            step = QString::fromLatin1(o->metaObject()->className());
            int index = 0;
            if (o->parent())
                for (const QObject* sibling : o->parent()->children()) {
                    if (sibling == o)
                        break;
                    if (sibling->objectName().isEmpty()
                        && sibling->metaObject() == o->metaObject())
                        ++index;
                }
            step += QLatin1Char('#') + QString::number(index);
        }
        steps.prepend(step);
    }
    return steps.join(QLatin1Char('/'));
}

// Every text `window` shows, keyed by window, control and what the text is.
QMap<QString, QString> ShownTexts(QWidget* window)
{
    QMap<QString, QString> shown;
    const QString name = window->objectName();
    const auto put = [&](const QObject* control, const QString& what, const QString& text) {
        if (!text.isEmpty())
            shown.insert(name + QLatin1Char(' ') + PlaceOf(control, window) + QLatin1Char(' ')
                             + what,
                         text);
    };
    put(window, QStringLiteral("caption"), window->windowTitle());
    for (QObject* object : window->findChildren<QObject*>()) {
        if (auto* action = qobject_cast<QAction*>(object)) {
            if (!action->isSeparator()) {
                put(action, QStringLiteral("item"), action->text());
                put(action, QStringLiteral("item hint"), action->toolTip() != action->text()
                                                             ? action->toolTip()
                                                             : QString());
            }
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || (widget->isWindow() && !qobject_cast<QMenu*>(widget)))
            continue;
        put(widget, QStringLiteral("hint"), widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            put(label, QStringLiteral("text"), label->text());
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            put(box, QStringLiteral("title"), box->title());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            put(button, QStringLiteral("text"), button->text());
        else if (auto* menu = qobject_cast<QMenu*>(widget))
            put(menu, QStringLiteral("title"), menu->title());
        else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < bar->count(); ++i) {
                put(bar, QStringLiteral("tab %1").arg(i), bar->tabText(i));
                put(bar, QStringLiteral("tab %1 hint").arg(i), bar->tabToolTip(i));
            }
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                put(list, QStringLiteral("item %1").arg(i), list->itemText(i));
        } else if (auto* ui = dynamic_cast<TUiControl*>(widget))
            put(widget, QStringLiteral("caption"), ui->Caption());
        else if (auto* gauge = dynamic_cast<TGaBinGControl*>(widget))
            put(widget, QStringLiteral("caption"), gauge->Caption());
        else if (auto* grid = dynamic_cast<TStringGrid*>(widget)) {
            for (int row = 0; row < grid->RowCount(); ++row)
                for (int col = 0; col < grid->ColCount(); ++col)
                    put(grid, QStringLiteral("cell %1,%2").arg(col).arg(row), grid->Cells(col, row));
        }
    }
    return shown;
}

// Texts that change on their own while the windows show, whatever the language: the
// parameter window's clock.
const char* const kLiveTexts[] = {"ParameterForm StatusLine/Panel2 "};

bool IsLive(const QString& place)
{
    return std::any_of(std::begin(kLiveTexts), std::end(kLiveTexts),
                       [&](const char* live) { return place.startsWith(QLatin1String(live)); });
}

// What differs between the texts shown at start and after the switch: one line a text.
QStringList Differences(const QMap<QString, QString>& atStart, const QMap<QString, QString>& switched)
{
    QStringList lines;
    QStringList places = atStart.keys();
    for (const QString& place : switched.keys())
        if (!atStart.contains(place))
            places << place;
    for (const QString& place : places) {
        if (IsLive(place))
            continue;
        const QString before = atStart.value(place), after = switched.value(place);
        if (before != after)
            lines << QStringLiteral("%1: \"%2\" at start, \"%3\" after the switch")
                         .arg(place, before, after);
    }
    return lines;
}

constexpr int kSeries = 2; // the simulated drive's series on line

class LanguageAtStart : public testsupport::ProgramStart,
                        public ::testing::WithParamInterface<std::tuple<ShippedLanguage, bool>> {
protected:
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        Start(testsupport::Texts::Shipped, Language());
        if (HasFatalFailure() || !OnLine())
            return;
        // The simulated drive on port 1 of the program folder the windows were built in.
        sim::DriveConfig config;
        config.series = kSeries;
        drive = std::make_unique<linktest::DriveOnPort1>(config);
        ASSERT_TRUE(drive->started);
        ASSERT_TRUE(testsupport::BindPort(folder.path(), 1,
                                          drive->folder.filePath(QStringLiteral("drive-link"))));
        platform::SetProgramFolderForTests(folder.path());
        MainForm->ComSetupTimeout = MainForm->ReplyTickLimit = testsupport::PatientReplyTicks();
        ASSERT_TRUE(linktest::GoOnLine(*MainForm, false));
    }
    void TearDown() override
    {
        if (MainForm)
            MainForm->TxTimer->stop();
        ProgramStart::TearDown();
        // The drive's folder gives the program folder back to the test program's own.
        drive.reset();
        platform::SetLinkTickMsForTests(0);
    }

    const ShippedLanguage& Language() const { return std::get<0>(GetParam()); }
    bool OnLine() const { return std::get<1>(GetParam()); }

    // The windows looked at: every window off line; on line those that show the drive.
    QList<QWidget*> Windows() const
    {
        if (!OnLine())
            return forms::CreatedForms();
        return {MainForm, MonitorForm, ScopeForm};
    }

    // Each window shown in turn (the main window stays shown): the texts it shows, with a
    // picture of it on request.
    QMap<QString, QString> TextsOfEveryWindow(const QString& when)
    {
        MainForm->show();
        EXPECT_TRUE(testsupport::WaitUntil([] { return MainForm->isVisible(); }));
        const QString pictures = QStringLiteral("%1-%2-%3")
                                     .arg(QString::fromLatin1(Language().name), when,
                                          OnLine() ? QStringLiteral("on-line")
                                                   : QStringLiteral("off-line"));
        QMap<QString, QString> texts;
        for (QWidget* window : Windows()) {
            if (window != MainForm)
                window->show();
            EXPECT_TRUE(testsupport::WaitUntil([&] { return window->isVisible(); }))
                << window->objectName().toStdString();
            testsupport::Pump(20);
            texts.insert(ShownTexts(window));
            testsupport::WindowPicture(window, QStringLiteral("shown"), pictures);
            if (window != MainForm)
                window->hide();
        }
        return texts;
    }

    std::unique_ptr<linktest::DriveOnPort1> drive;
};

TEST_P(LanguageAtStart, EveryWindowShowsTheLanguageKeptAsASwitchToItShowsIt)
{
    const QMap<QString, QString> atStart = TextsOfEveryWindow(QStringLiteral("start"));
    ASSERT_FALSE(atStart.isEmpty());
    platform::ScriptedDialogs dialogs;
    testsupport::ChooseFromLanguageMenu(Language());
    ASSERT_TRUE(platform::DialogService::Shown().empty())
        << platform::DialogService::Shown()[0].text.toStdString();
    ASSERT_EQ(LogoForm->LangID, Language().langId);
    const QMap<QString, QString> switched = TextsOfEveryWindow(QStringLiteral("switched"));
    const QStringList differ = Differences(atStart, switched);
    EXPECT_TRUE(differ.isEmpty()) << differ.size() << " texts in " << Language().file
                                  << " differ:\n"
                                  << differ.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    KeptInDefaultPrj, LanguageAtStart,
    ::testing::Combine(::testing::ValuesIn(testsupport::ShippedLanguages()), ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name)
               + (std::get<1>(info.param) ? "OnLine" : "OffLine");
    });

} // namespace
