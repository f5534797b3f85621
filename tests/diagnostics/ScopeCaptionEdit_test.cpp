// Caption editing in place on the scope window while language editing is on: a transparent
// button opens the edit dialog at every second right release, counted over the buttons of every
// window; a group box, an LED and the Start button open it at the first, and leave the buttons'
// count as it was.
#include "support/Mouse.h"
#include "support/ProgramWindows.h"

#include "app/MainForm.h"
#include "app/design/ControlCaption.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Scope.h"
#include "platform/DialogService.h"
#include "project/Edit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using platform::DialogService;

namespace {

class ScopeCaptionEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<ScopeForm, EditForm>();
        MainForm->ShowLanguageEditing();
        MainForm->LangEditClickCount = 0;
    }
    void TearDown() override { testsupport::DestroyWindows(); }

    // The edit dialogs shown so far.
    static int EditsShown()
    {
        int shown = 0;
        for (const auto& d : DialogService::Shown())
            shown += d.kind == platform::ShownDialog::Kind::Modal ? 1 : 0;
        return shown;
    }
    // The next edit dialog confirms `text`.
    static void AnswerWith(const QString& text)
    {
        DialogService::QueueModal([text](QDialog* d) {
            static_cast<TEditForm*>(d)->UpdateEdit->setText(text);
            return int(platform::mrOk);
        });
    }
    static void RightRelease(QWidget* control)
    {
        testsupport::Press(control, QPoint(3, 3), Qt::RightButton);
        testsupport::Release(control, QPoint(3, 3), Qt::RightButton);
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
};

TEST_F(ScopeCaptionEdit, GroupBoxesLedsAndTheStartButtonEditAtTheFirstRelease)
{
    TScopeForm& s = *ScopeForm;
    QWidget* const controls[] = {s.ChStaGroupBox, s.ChSelGroupBox,  s.FaultGroupBox,
                                 s.StatusGroupBox, s.ErrCodeGaLED,  s.RUNGaLED,
                                 s.REVGaLED,       s.StartUiPowerButton};
    int n = 0;
    for (QWidget* control : controls) {
        const QString text = QStringLiteral("edited %1").arg(++n);
        AnswerWith(text);
        RightRelease(control);
        EXPECT_EQ(EditsShown(), n) << control->objectName().toStdString();
        EXPECT_EQ(controltext::Caption(control).trimmed(), text) << control->objectName().toStdString();
        EXPECT_EQ(MainForm->LangEditClickCount, 0) << control->objectName().toStdString();
    }
}

// A release on a group box between two releases on a button edits the group box at once, and
// the button's second release still edits the button.
TEST_F(ScopeCaptionEdit, AnotherControlBetweenTwoButtonReleasesKeepsTheButtonsCount)
{
    TScopeForm& s = *ScopeForm;
    const QString exit = controltext::Caption(s.ExitTransparentButton);
    RightRelease(s.ExitTransparentButton);
    EXPECT_EQ(EditsShown(), 0) << "a button's first release only counts";
    EXPECT_EQ(MainForm->LangEditClickCount, 1);

    AnswerWith(QStringLiteral("Faults"));
    RightRelease(s.FaultGroupBox);
    EXPECT_EQ(EditsShown(), 1);
    EXPECT_EQ(controltext::Caption(s.FaultGroupBox).trimmed(), QStringLiteral("Faults"));
    EXPECT_EQ(controltext::Caption(s.ExitTransparentButton), exit);
    EXPECT_EQ(MainForm->LangEditClickCount, 1);

    AnswerWith(QStringLiteral("Close"));
    RightRelease(s.ExitTransparentButton);
    EXPECT_EQ(EditsShown(), 2);
    EXPECT_EQ(controltext::Caption(s.ExitTransparentButton), QStringLiteral("Close"));
    EXPECT_EQ(controltext::Caption(s.FaultGroupBox).trimmed(), QStringLiteral("Faults"));
    EXPECT_EQ(MainForm->LangEditClickCount, 0);
}

} // namespace
