#include "app/Com_setup.h"
#include "app/Forms.h"
#include "app/design/Pictures.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "parameters/Parameter.h"
#include "platform/DialogService.h"
#include "project/About.h"
#include "project/Connect.h"
#include "project/Edit.h"
#include "project/Initial.h"
#include "project/LangEdit.h"
#include "project/Message.h"
#include "project/Password.h"
#include "components/ui/Transbtn.h"
#include "platform/DesktopOpener.h"
#include "support/ProgramWindows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The windows the dialogs work with, built once for the suite, with a settings object that skips the start-up.
class Dialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LogoForm = new TLogoForm();
        testsupport::CreateWindows<ComSetupForm, ParameterForm, MessageForm, ConnectForm,
                                   InitialForm, AboutForm, EditForm, PasswordForm>();
    }
    static void TearDownTestSuite()
    {
        testsupport::FreeWindows();
        delete LogoForm;
        LogoForm = nullptr;
    }
    void SetUp() override { MainForm->OperatingMode = 1; }

    ScriptedDialogs script;

    static void Key(QWidget* w, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }
    static void PressEnter(QWidget* w) { Key(w, Qt::Key_Return); }
    static void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button)
    {
        QMouseEvent event(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
    // Counts how often a dialog closed.
    // Counts the dialog's closes while it lives; the windows outlive each test, so the counter
    // must leave the dialog's signal when it goes out of scope.
    struct Closes {
        int count = 0;
        QMetaObject::Connection connection;
        explicit Closes(QDialog* d)
            : connection(QObject::connect(d, &QDialog::finished, d, [this] { ++count; })) {}
        ~Closes() { QObject::disconnect(connection); }
        Closes(const Closes&) = delete;
        Closes& operator=(const Closes&) = delete;
    };
    // Answers the next modal show (the edit dialog) by typing `text` and pressing Enter, or by
    // closing it with its close box when `text` is empty.
    static void QueueEdit(const QString& text)
    {
        DialogService::QueueModal([text](QDialog* d) {
            auto* edit = static_cast<TEditForm*>(d);
            if (text.isEmpty()) {
                edit->Close();
                return int(mrCancel);
            }
            edit->UpdateEdit->setText(text);
            PressEnter(edit->UpdateEdit);
            return int(mrOk);
        });
    }
};

} // namespace

TEST_F(Dialogs, MessageButtonsStoreTheirChoiceAndTheCloseBoxCountsAsAbort)
{
    struct Case { QPushButton* TMessageForm::*button; int choice; };
    const Case cases[] = {{&TMessageForm::RetryBitBtn, 1}, {&TMessageForm::IgnoreBitBtn, 2},
                          {&TMessageForm::AbortBitBtn, 3}};
    for (const Case& c : cases) {
        MessageForm->UserChoice = 0;
        MessageForm->show();
        (MessageForm->*c.button)->click();
        EXPECT_EQ(MessageForm->UserChoice, c.choice);
        EXPECT_FALSE(MessageForm->isVisible());
    }
    MessageForm->UserChoice = 0;
    MessageForm->show();
    MessageForm->close();
    EXPECT_EQ(MessageForm->UserChoice, 3);
    MessageForm->UserChoice = 0;
    MessageForm->show();
    Key(MessageForm, Qt::Key_Escape);
    EXPECT_EQ(MessageForm->UserChoice, 3);
    EXPECT_FALSE(MessageForm->isVisible());
}

// The wait window has no close box, but Escape ends the wait, so a sequence that never closes
// it cannot hold the program.
TEST_F(Dialogs, TheWaitWindowEndsOnEscape)
{
    InitialForm->show();
    Key(InitialForm, Qt::Key_Escape);
    EXPECT_FALSE(InitialForm->isVisible());
}

TEST_F(Dialogs, EditConfirmsWithEnterAndEmptiesOnAnyOtherClose)
{
    EditForm->show();
    EditForm->UpdateEdit->setText("Spannung");
    PressEnter(EditForm->UpdateEdit);
    EXPECT_FALSE(EditForm->isVisible());
    EXPECT_EQ(EditForm->UpdateEdit->text(), "Spannung"); // not preset: the next opening shows it
    EXPECT_EQ(EditForm->Accepted, 0);

    EditForm->show();
    EditForm->UpdateEdit->setText("half typed");
    EditForm->close();
    EXPECT_TRUE(EditForm->UpdateEdit->text().isEmpty());
}

TEST_F(Dialogs, LanguageCodeInTheMainWindow)
{
    ASSERT_FALSE(langedit::Enabled());
    // A wrong code: Retry keeps the dialog, Cancel closes it; nothing is unlocked.
    Closes finished(PasswordForm);
    DialogService::QueueAnswer(mrRetry);
    PasswordForm->PasswordMaskEdit->setText("quark");
    PressEnter(PasswordForm->PasswordMaskEdit);
    EXPECT_EQ(finished.count, 0);
    EXPECT_TRUE(PasswordForm->PasswordMaskEdit->text().isEmpty());
    DialogService::QueueAnswer(mrCancel);
    PasswordForm->PasswordMaskEdit->setText("Marigold");
    PressEnter(PasswordForm->PasswordMaskEdit);
    EXPECT_EQ(finished.count, 1);
    EXPECT_FALSE(langedit::Enabled());
    ASSERT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_EQ(DialogService::Shown()[0].text, "Password incorrect. Try again?");
    EXPECT_EQ(DialogService::Shown()[0].caption, "Cofirm");
    EXPECT_EQ(DialogService::Shown()[0].buttons, mbRetry | mbCancel);

    PasswordForm->PasswordMaskEdit->setText("marigold");
    PressEnter(PasswordForm->PasswordMaskEdit);
    EXPECT_EQ(finished.count, 2);
    EXPECT_EQ(DialogService::Shown().back().text, "Edit language function enabled.");
    EXPECT_EQ(DialogService::Shown().back().caption, "Success");
    EXPECT_EQ(DialogService::Shown().back().type, MsgDlgType::mtInformation);
    EXPECT_TRUE(langedit::Enabled());
    EXPECT_EQ(ParameterForm->ReadfromKeypad->Tag, 0);
}

TEST_F(Dialogs, KeypadCodeWhileTheParameterWindowIsOpen)
{
    MainForm->OperatingMode = 4;
    DialogService::QueueAnswer(mrCancel);
    PasswordForm->PasswordMaskEdit->setText("marigold");
    PressEnter(PasswordForm->PasswordMaskEdit);
    EXPECT_EQ(ParameterForm->ReadfromKeypad->Tag, 0);
    PasswordForm->PasswordMaskEdit->setText("quark");
    PressEnter(PasswordForm->PasswordMaskEdit);
    EXPECT_EQ(DialogService::Shown().back().text, "Read keypad function enable .");
    EXPECT_EQ(ParameterForm->ReadfromKeypad->Tag, 1);
    ParameterForm->ReadfromKeypad->Tag = 0;

    // In any other mode Enter only empties the edit.
    MainForm->OperatingMode = 2;
    DialogService::ClearShown();
    Closes finished(PasswordForm);
    PasswordForm->PasswordMaskEdit->setText("quark");
    PressEnter(PasswordForm->PasswordMaskEdit);
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_EQ(finished.count, 0);
    EXPECT_TRUE(PasswordForm->PasswordMaskEdit->text().isEmpty());
}

TEST_F(Dialogs, AboutThanksLineOpensTheAccessCode)
{
    Mouse(AboutForm->ThanksLabel, QEvent::MouseButtonDblClick, Qt::LeftButton);
    ASSERT_FALSE(DialogService::Shown().empty());
    EXPECT_EQ(DialogService::Shown().back().kind, ShownDialog::Kind::Modal);
    EXPECT_EQ(DialogService::Shown().back().text, "PasswordForm");
}

TEST_F(Dialogs, ConnectCloseStopsTheAnimationAndSelectsManualMode)
{
    ComSetupForm->AutoDetectRadioButton->setChecked(true);
    ConnectForm->Timer1->start();
    ConnectForm->Close();
    EXPECT_FALSE(ConnectForm->Timer1->isActive());
    EXPECT_TRUE(ComSetupForm->ManualRadioButton->isChecked());
}

TEST_F(Dialogs, CaptionEditingCountsButtonReleasesAcrossWindows)
{
    MainForm->ShowLanguageEditing();
    MainForm->LangEditClickCount = 0;
    using langedit::CaptionEdit;
    TTransparentButton button;
    QLabel driveLabel("Drive:");
    // The left button never edits.
    EXPECT_FALSE(CaptionEdit(&driveLabel, false));
    EXPECT_TRUE(DialogService::Shown().empty());
    // One release on a button, then one on a label: the label's dialog opens at once and the
    // button count stays at 1.
    EXPECT_FALSE(CaptionEdit(&button, true));
    QueueEdit("Drive type:");
    EXPECT_EQ(CaptionEdit(&driveLabel, true), QString("Drive type:"));
    EXPECT_EQ(MainForm->LangEditClickCount, 1);
    // The second button release (of any window) opens it and resets the count.
    QueueEdit("Setup");
    EXPECT_EQ(CaptionEdit(&button, true), QString("Setup"));
    EXPECT_EQ(MainForm->LangEditClickCount, 0);
    // A cancelled edit changes nothing.
    QueueEdit(QString());
    EXPECT_FALSE(CaptionEdit(&driveLabel, true));

    // Installed on a control, a right release sets its caption.
    QLabel label("Drive:");
    langedit::Install(&label, [&label](const QString& t) { label.setText(t); });
    QueueEdit("Antrieb:");
    Mouse(&label, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(label.text(), "Antrieb:");
    Mouse(&label, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(label.text(), "Antrieb:");
}

TEST_F(Dialogs, OneReleaseOnEachOfTwoButtonsOfDifferentWindowsOpensTheSecond)
{
    MainForm->ShowLanguageEditing();
    MainForm->LangEditClickCount = 0;
    auto install = [](TTransparentButton* b) {
        langedit::Install(b, [b](const QString& t) { b->SetCaption(t); });
    };
    // The main window wires its own buttons; the parameter window's is installed here.
    install(ParameterForm->SaveTransparentButton);
    auto click = [](QWidget* w) {
        Mouse(w, QEvent::MouseButtonPress, Qt::RightButton);
        Mouse(w, QEvent::MouseButtonRelease, Qt::RightButton);
    };
    click(MainForm->ExitTransparentButton);
    EXPECT_TRUE(DialogService::Shown().empty());
    QueueEdit("Sichern");
    click(ParameterForm->SaveTransparentButton);
    EXPECT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(ParameterForm->SaveTransparentButton->Caption(), "Sichern");
    EXPECT_EQ(MainForm->ExitTransparentButton->Caption(), "Exit");
}

TEST_F(Dialogs, AboutWebLabelOpensItsAddressWithTheDesktop)
{
    QStringList opened;
    bool succeed = true;
    SetDesktopOpenerForTests([&](const QString& url) { opened << url; return succeed; });
    AboutForm->UiWebLabel1->URL = AboutForm->UiWebLabel1->Caption();
    Mouse(AboutForm->UiWebLabel1, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(AboutForm->UiWebLabel1, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{AboutForm->UiWebLabel1->Caption()});
    EXPECT_TRUE(DialogService::Shown().empty());
    succeed = false;
    Mouse(AboutForm->UiWebLabel1, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(AboutForm->UiWebLabel1, QEvent::MouseButtonRelease, Qt::LeftButton);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].caption, "Error");
    SetDesktopOpenerForTests({});
}

TEST_F(Dialogs, AboutLinkReadsWithTheMouseAwayAndTheLogoShowsWhole)
{
    // The link's text against its background, mouse away: far apart in brightness.
    const QImage link = AboutForm->UiWebLabel1->grab().toImage();
    const auto luma = [](QRgb p) { return (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000; };
    const int background = luma(link.pixel(link.width() - 1, 0));
    int farthest = 0;
    for (int y = 0; y < link.height(); ++y)
        for (int x = 0; x < link.width(); ++x)
            farthest = std::max(farthest, std::abs(luma(link.pixel(x, y)) - background));
    EXPECT_GT(farthest, 120);
    // The logo thumbnail holds the whole logo, at its own proportions.
    const QSize logo = pictures::ProgramLogo().size();
    const QSize shown = AboutForm->LogoImage->pixmap().size();
    EXPECT_LE(shown.width(), 73);
    EXPECT_LE(shown.height(), 73);
    EXPECT_NEAR(double(shown.width()) / shown.height(), double(logo.width()) / logo.height(), 0.05);
}

TEST_F(Dialogs, ConnectAnimationWrapsAtTenAndRestartsAfterClose)
{
    ConnectForm->UiScanner1->SetPosition(8);
    ConnectForm->Timer1Timer(ConnectForm->Timer1);
    EXPECT_EQ(ConnectForm->UiScanner1->Position(), 9);
    ConnectForm->Timer1Timer(ConnectForm->Timer1);
    EXPECT_EQ(ConnectForm->UiScanner1->Position(), 0);
    ConnectForm->Close();
    EXPECT_EQ(ConnectForm->UiScanner1->Position(), -1);
    ConnectForm->Timer1Timer(ConnectForm->Timer1);
    EXPECT_EQ(ConnectForm->UiScanner1->Position(), 0);
}
