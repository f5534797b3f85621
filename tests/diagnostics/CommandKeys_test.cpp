// The tool windows without a menu bar from the keyboard alone: every command button of the
// Monitor, Auto Tuning and PID Control windows is reached with Tab and shows that it has the
// focus, Space and Enter press it, and it has an Alt key no other control of its window has,
// which does what a click does; lamps, meters and readouts never take the focus. Against the
// simulated drive the PID window's STOP, pressed with its Alt key, stops the drive.
#include "support/OnLineWindowTest.h"

#include "app/MainForm.h"
#include "components/gauges/base/_gclass.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "parameters/Inputvalue.h"
#include "platform/DialogService.h"
#include "platform/TextDraw.h"
#include "project/Initial.h"
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <functional>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

struct Command {
    const char* caption;
    TUiControl* button;
};

bool ShownActive(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return WaitUntil([w] { return w->windowHandle() && w->windowHandle()->isExposed()
                                  && w->isActiveWindow(); }, 10000);
}

void SendKey(QWidget* to, int key, Qt::KeyboardModifiers mods, const QString& text,
             QEvent::Type type = QEvent::KeyPress)
{
    QKeyEvent event(type, key, mods, text);
    QApplication::sendEvent(to, &event);
}

QWidget* FocusOf(QWidget* window)
{
    QWidget* f = QApplication::focusWidget();
    return f && f->window() == window ? f : window;
}

// The widgets Tab gives the focus to, in order, from the window's first one round to it again.
QList<QWidget*> TabStops(QWidget* window)
{
    QList<QWidget*> stops;
    window->setFocus();
    for (int i = 0; i < 400; ++i) {
        SendKey(FocusOf(window), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QWidget* now = QApplication::focusWidget();
        if (!now || now->window() != window)
            break;
        if (!stops.isEmpty() && now == stops.first())
            break;
        if (!stops.contains(now))
            stops << now;
    }
    return stops;
}

int KeyOf(QChar letter)
{
    const QChar c = letter.toLower();
    if (c >= u'a' && c <= u'z')
        return Qt::Key_A + (c.unicode() - u'a');
    return Qt::Key_0 + (c.unicode() - u'0');
}

// Every command of `window` reached by Tab with a visible focus mark, pressed by Space, Enter and
// its own Alt key as by a click, and no picture in the Tab order.
void CheckWindow(QWidget* window, const std::vector<Command>& commands, const QString& picture)
{
    ASSERT_TRUE(ShownActive(window));
    const QList<QWidget*> stops = TabStops(window);
    for (QWidget* stop : stops) {
        const auto* ui = dynamic_cast<TUiControl*>(stop);
        EXPECT_TRUE(ui == nullptr || ui->IsCommand()) << stop->objectName().toStdString();
        EXPECT_EQ(dynamic_cast<TGaGraphicControl*>(stop), nullptr)
            << "a picture in the Tab order: " << stop->objectName().toStdString();
    }
    QSet<QChar> keys;
    for (const Command& c : commands) {
        SCOPED_TRACE(c.caption);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->Caption(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(stops.contains(c.button)) << "Tab never reaches it";

        // The focus mark: the button looks different with the focus.
        window->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return !c.button->hasFocus(); }));
        const QImage without = c.button->grab().toImage();
        c.button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitUntil([&] { return c.button->hasFocus(); }));
        const QImage with = c.button->grab().toImage();
        EXPECT_NE(with, without) << "no focus mark";
        if (&c == &commands.front()) // the first button with its focus mark, to look at
            window->grab().save(QDir::tempPath() + QLatin1Char('/') + picture + QStringLiteral(".png"));

        // What a click does, counted: the same handler by mouse, Space, Enter and Alt key.
        int clicks = 0;
        const TNotifyEvent handler = c.button->OnClick;
        c.button->OnClick = [&clicks](QObject*) { ++clicks; };
        auto* power = dynamic_cast<TUiPowerButton*>(c.button);
        const bool active = power && power->Active();
        SendKey(c.button, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        SendKey(c.button, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), QEvent::KeyRelease);
        EXPECT_EQ(clicks, 1) << "Space";
        SendKey(c.button, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(clicks, 2) << "Enter";
        const QChar key = platform::AcceleratorOf(c.button->KeyedCaption());
        ASSERT_FALSE(key.isNull()) << "no Alt key";
        EXPECT_FALSE(keys.contains(key)) << "Alt+" << QString(key).toStdString() << " twice";
        keys.insert(key);
        window->setFocus(); // the key works wherever the focus is in the window
        SendKey(FocusOf(window), KeyOf(key), Qt::AltModifier, QString(key));
        EXPECT_TRUE(WaitUntil([&] { return clicks == 3; }, 5000)) << "Alt+" << QString(key).toStdString();
        if (power) { // a click toggles the power button before its handler hears it
            EXPECT_NE(power->Active(), active) << "three presses, three toggles";
        }
        c.button->OnClick = handler;
    }
    window->hide();
}

class CommandKeys : public ::testing::Test {
protected:
    void TearDown() override { testsupport::DestroyWindows(); }
    platform::ScriptedDialogs dialogs;
};

TEST_F(CommandKeys, MonitorCommandsFromTheKeyboard)
{
    auto logo = testsupport::BuildWindows<MonitorForm, MeterTypeForm>();
    TMonitorForm* m = MonitorForm;
    m->setWindowState(Qt::WindowNoState);
    m->resize(1200, 760);
    CheckWindow(m,
                {{"Start", m->StartUiPowerButton}, {"Keypad", m->KeypadTransparentButton},
                 {"Exit", m->ExitTransparentButton}, {"Max", m->MeterTransparentButton},
                 {"Option", m->OptionTransparentButton}, {"Clear", m->ClearTransparentButton},
                 {"Cursor", m->CussorTransparentButton}},
                QStringLiteral("monitor-keys"));
    // The real handler behind the key: Cursor switches the trend's cursor.
    ASSERT_TRUE(ShownActive(m));
    const bool cursor = m->GaTrend1->Options().Contains(opCursorOnRec);
    const QChar key = platform::AcceleratorOf(m->CussorTransparentButton->KeyedCaption());
    SendKey(FocusOf(m), KeyOf(key), Qt::AltModifier, QString(key));
    EXPECT_TRUE(WaitUntil([&] { return bool(m->GaTrend1->Options().Contains(opCursorOnRec)) != cursor; }));
    m->hide();
}

TEST_F(CommandKeys, AutoTuningCommandsFromTheKeyboard)
{
    auto logo = testsupport::BuildWindows<AutoTuningForm>();
    TAutoTuningForm* a = AutoTuningForm;
    a->MotorSelTransparentButton->show(); // shown for the series with two motors
    CheckWindow(a,
                {{"START", a->TuneTransparentButton}, {"Select", a->MotorSelTransparentButton},
                 {"Read", a->ReadTransparentButton}, {"Write", a->WriteTransparentButton},
                 {"Exit", a->ExitTransparentButton}},
                QStringLiteral("autotuning-keys"));
}

TEST_F(CommandKeys, PidCommandsFromTheKeyboard)
{
    auto logo = testsupport::BuildWindows<PIDForm>();
    TPIDForm* p = PIDForm;
    CheckWindow(p,
                {{"RUN", p->RUNTransparentButton}, {"STOP", p->STOPTransparentButton},
                 {"Read", p->ReadTransparentButton}, {"Write", p->WriteTransparentButton},
                 {"Exit", p->ExitTransparentButton}},
                QStringLiteral("pid-keys"));
}

// A language written without keyboard letters (Chinese) gives the buttons their captions: each
// takes the key its English caption had, in parentheses at its end ("確定(&O)"), a key any
// keyboard types, and the key does what a click does.
TEST_F(CommandKeys, ChineseCaptionsKeepTheirEnglishKeysInParentheses)
{
    auto logo = testsupport::BuildWindows<MonitorForm, MeterTypeForm, AutoTuningForm, PIDForm>();
    TMonitorForm* m = MonitorForm;
    m->setWindowState(Qt::WindowNoState);
    m->resize(1200, 760);
    TAutoTuningForm* a = AutoTuningForm;
    a->MotorSelTransparentButton->show();
    TPIDForm* p = PIDForm;
    const auto language = [](std::initializer_list<const char*> buttons) {
        FORMTEXTS t;
        int i = 0;
        for (const char* text : buttons)
            t.Button[i++] = QString::fromUtf8(text);
        return t;
    };
    struct Window {
        QWidget* form;
        std::function<void()> apply;
        std::vector<Command> commands;
        const char* picture;
    };
    const Window windows[] = {
        {m, [&] { m->ApplyLanguage(language({"啟動", "操作器", "離開", "選項", "清除", "游標"}), {}); },
         {{"啟動", m->StartUiPowerButton}, {"操作器", m->KeypadTransparentButton},
          {"離開", m->ExitTransparentButton}, {"Max", m->MeterTransparentButton},
          {"選項", m->OptionTransparentButton}, {"清除", m->ClearTransparentButton},
          {"游標", m->CussorTransparentButton}},
         "monitor-keys-cht"},
        {a, [&] { a->ApplyLanguage(language({"開始", "選擇", "讀取", "寫入", "離開"})); },
         {{"開始", a->TuneTransparentButton}, {"選擇", a->MotorSelTransparentButton},
          {"讀取", a->ReadTransparentButton}, {"寫入", a->WriteTransparentButton},
          {"離開", a->ExitTransparentButton}},
         "autotuning-keys-cht"},
        {p, [&] { p->ApplyLanguage(language({"運轉", "停止", "讀取", "寫入", "離開"})); },
         {{"運轉", p->RUNTransparentButton}, {"停止", p->STOPTransparentButton},
          {"讀取", p->ReadTransparentButton}, {"寫入", p->WriteTransparentButton},
          {"離開", p->ExitTransparentButton}},
         "pid-keys-cht"},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.picture);
        ASSERT_TRUE(ShownActive(w.form));
        std::vector<QString> english;
        for (const Command& c : w.commands)
            english.push_back(c.button->KeyedCaption());
        w.apply();
        for (size_t i = 0; i < w.commands.size(); ++i) {
            const Command& c = w.commands[i];
            SCOPED_TRACE(c.caption);
            const QChar key = platform::AcceleratorOf(english[i]);
            ASSERT_FALSE(key.isNull());
            if (english[i].remove(u'&') == QString::fromUtf8(c.caption)) // not translated
                EXPECT_EQ(platform::AcceleratorOf(c.button->KeyedCaption()), key);
            else
                EXPECT_EQ(c.button->KeyedCaption(),
                          QString::fromUtf8(c.caption) + "(&" + key.toUpper() + ")");
        }
        CheckWindow(w.form, w.commands, QString::fromLatin1(w.picture));
    }
}

// The keyboard runs and stops the simulated drive from the PID window: RUN with Enter on the
// button Tab reached, STOP with its Alt key, each on the wire within seconds.
class PidKeys : public testsupport::OnLineWindowTest {
protected:
    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<PIDForm, InitialForm, InputValueForm>();
    }
};

TEST_F(PidKeys, StopByItsAltKeyStopsTheDrive)
{
    linktest::DriveOnPort1 port(Config(2, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    bool running = false, stopped = false, shown = false;
    DialogService::QueueShownModal(60000);
    InModalWindow([&] {
        TPIDForm* p = PIDForm;
        shown = ShownActive(p);
        p->RUNTransparentButton->setFocus(Qt::TabFocusReason);
        SendKey(p->RUNTransparentButton, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        running = WaitUntil([&] { return (port.drive.ReadRegister(0x2119).value_or(0) & 3) == 3; }, 10000);
        const QChar key = platform::AcceleratorOf(p->STOPTransparentButton->KeyedCaption());
        SendKey(FocusOf(p), KeyOf(key), Qt::AltModifier, QString(key));
        stopped = WaitUntil([&] { return (port.drive.ReadRegister(0x2119).value_or(3) & 3) == 0; }, 10000);
        p->hide();
    }, [&] { form->PIDControlClick(nullptr); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(running) << "Enter on RUN";
    EXPECT_TRUE(stopped) << "Alt key of STOP";
}

} // namespace
