// The wizard's and the source dialog's texts: a loaded language applied when the windows are
// built (and the built-in English kept when none is), captions edited in place while language
// editing is on (one release on the wizard and on the source dialog's title and lamps, the
// second counted one on the source dialog's OK button), and the source lamps.
#include "support/ProgramWindows.h"

#include "app/design/ControlCaption.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "platform/DialogService.h"
#include "project/Edit.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

using platform::DialogService;
using controltext::Caption;

namespace {

class QuickSetupTexts : public ::testing::Test {
protected:
    void TearDown() override
    {
        DialogService::EndScript();
        testsupport::DestroyWindows();
    }
    // Builds the windows after `prepare` has had its say over the settings object.
    void Build(const std::function<void(TLogoForm&)>& prepare)
    {
        if (logo) {
            DialogService::EndScript();
            testsupport::DestroyWindows();
        }
        logo = testsupport::detail::BuildSettings();
        prepare(*logo);
        testsupport::CreateWindows<QuickSetupForm, QSsourceForm, EditForm>();
        DialogService::BeginScript();
    }
    static void RightRelease(QWidget* w, Qt::MouseButton button = Qt::RightButton)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                          button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
    // Answers the next edit dialog with `text`.
    static void QueueEdit(const QString& text)
    {
        DialogService::QueueModal([text](QDialog*) {
            EditForm->UpdateEdit->setText(text);
            return int(platform::mrOk);
        });
    }
    static std::vector<QWidget*> WizardEditables()
    {
        TQuickSetupForm& w = *QuickSetupForm;
        return {w.Step1UiLabel, w.S1Label1, w.S1Label2, w.S1Label3, w.S1Label4, w.S1Label5,
                w.S1Label6, w.Step2UiLabel, w.S2Label1, w.Step3UiLabel, w.S3Label1, w.S3Label2,
                w.S3Label3, w.S3Label4, w.Step4UiLabel, w.UiLabel9, w.UiLabel8,
                w.BackStepBitBtn, w.NextStepBitBtn, w.OKBitBtn};
    }
    std::unique_ptr<TLogoForm> logo;
};

// Texts that differ from the built-in English in every entry the two windows take.
void Translate(TLogoForm& logo)
{
    FORMTEXTS& q = logo.QuickSetupText;
    q.Caption = QStringLiteral("Schnellstart");
    for (int i = 0; i < 3; ++i) {
        q.Button[i] = QStringLiteral("Knopf %1").arg(i);
        q.Hint[i] = QStringLiteral("Hinweis %1").arg(i);
    }
    for (int i = 0; i < 15; ++i)
        q.Label[i] = QStringLiteral("Text %1").arg(i);
    FORMTEXTS& s = logo.QSourceText;
    s.Caption = QStringLiteral("Quelle");
    s.Button[0] = QStringLiteral("Gut");
    s.Hint[0] = QStringLiteral("Bestätigen");
    s.Label[0] = QStringLiteral("Aus der Datei");
    s.Label[1] = QStringLiteral("Vom Umrichter");
}

TEST_F(QuickSetupTexts, ALoadedLanguageIsTakenWhenTheWindowsAreBuiltAndOnlyThen)
{
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "language loaded" : "no language");
        Build([loaded](TLogoForm& logo) {
            Translate(logo);
            logo.LangLoaded = loaded ? 1 : 0;
        });
        TQuickSetupForm& w = *QuickSetupForm;
        TQSsourceForm& s = *QSsourceForm;
        const std::vector<QWidget*> labels = {
            w.Step1UiLabel, w.Step2UiLabel, w.Step3UiLabel, w.Step4UiLabel, w.S1Label1,
            w.S1Label2, w.S1Label3, w.S1Label4, w.S1Label5, w.S1Label6, w.S2Label1,
            w.S3Label1, w.S3Label2, w.S3Label3, w.S3Label4};
        if (loaded) {
            EXPECT_EQ(w.windowTitle(), "Schnellstart");
            const QPushButton* buttons[] = {w.BackStepBitBtn, w.NextStepBitBtn, w.OKBitBtn};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(buttons[i]->text(), QStringLiteral("Knopf %1").arg(i));
                EXPECT_EQ(buttons[i]->toolTip(), QStringLiteral("Hinweis %1").arg(i));
            }
            for (int i = 0; i < 15; ++i)
                EXPECT_EQ(Caption(labels[size_t(i)]), QStringLiteral("Text %1").arg(i)) << i;
            EXPECT_EQ(s.windowTitle(), "Quelle");
            EXPECT_EQ(s.OKTransparentButton->Caption(), "Gut");
            EXPECT_EQ(s.OKTransparentButton->toolTip(), "Bestätigen");
            EXPECT_EQ(s.FileGaLED->Caption(), "Aus der Datei");
            EXPECT_EQ(s.DriveGaLED->Caption(), "Vom Umrichter");
        } else {
            EXPECT_EQ(w.windowTitle(), "Quick Setup");
            EXPECT_EQ(w.BackStepBitBtn->text(), "Back Step");
            EXPECT_EQ(w.NextStepBitBtn->text(), "Next Step");
            EXPECT_EQ(w.OKBitBtn->text(), "OK");
            EXPECT_EQ(Caption(w.Step1UiLabel), "User Parameters & Motor Parameters");
            EXPECT_EQ(Caption(w.S3Label4), "The motor stop method is usually determined by the "
                                           "characteristics of the motor load and frequency of stops.");
            EXPECT_EQ(s.windowTitle(), "Source of Parameter Settings");
            EXPECT_EQ(s.OKTransparentButton->Caption(), "OK");
            EXPECT_EQ(s.FileGaLED->Caption(), "Load parameter Settings from project (file)");
            EXPECT_EQ(s.DriveGaLED->Caption(), "Load parameter Settings from drive (communication)");
        }
        // The banner's title is not one of the group's texts.
        EXPECT_EQ(s.UiLabel1->Caption(), "Source of Parameter Settings");
        // The terminal titles keep the form's own texts, typos included.
        EXPECT_EQ(Caption(w.UiLabel9), "Relay & Digital Outtput Terminals");
        EXPECT_EQ(Caption(w.UiLabel8), "Digital Intput Terminals");
    }
}

// Step 1's hints name parameters by number ("Pr.07-00"): in every shipped language, and in the
// built-in English, a hint shows its whole text with no line break inside a number, and its
// caption (what "Save Lang" and the caption editor read) is the text as given.
TEST_F(QuickSetupTexts, StepOneHintsKeepEachParameterNumberOnOneLine)
{
    const char* const files[] = {"", "Lang_EN.txt", "Lang_CHT.txt", "Lang_CHS.txt", "Lang_RU.txt"};
    static const QRegularExpression number(QStringLiteral("Pr\\.\\W*\\d+\\W*-\\W*\\d+"));
    int numbers = 0;
    for (const char* file : files) {
        SCOPED_TRACE(*file ? file : "the built-in English");
        Build([file](TLogoForm& logo) {
            if (*file)
                logo.LoadLanguage(QCoreApplication::applicationDirPath()
                                  + QStringLiteral("/Language file/") + QLatin1String(file));
        });
        const TQuickSetupForm& w = *QuickSetupForm;
        const QLabel* const hints[] = {w.S1Label1, w.S1Label2, w.S1Label3, w.S1Label4,
                                       w.S1Label5, w.S1Label6};
        for (int i = 0; i < 6; ++i) {
            const QString given = LogoForm->LangLoaded ? LogoForm->QuickSetupText.Label[4 + i]
                                                       : EnglishDesignTexts().QuickSetupText.Label[4 + i];
            EXPECT_EQ(Caption(hints[i]), given) << i;
            const QString shown = hints[i]->text();
            QTextBoundaryFinder lines(QTextBoundaryFinder::Line, shown);
            for (auto m = number.globalMatch(shown); m.hasNext();) {
                const QRegularExpressionMatch found = m.next();
                ++numbers;
                for (qsizetype at = found.capturedStart() + 1; at < found.capturedEnd(); ++at) {
                    lines.setPosition(at);
                    EXPECT_FALSE(lines.isAtBoundary())
                        << "a line may break inside \"" << found.captured().toStdString()
                        << "\" at " << at - found.capturedStart() << " in " << shown.toStdString();
                }
            }
        }
    }
    EXPECT_GT(numbers, 0) << "no hint names a parameter";
}

TEST_F(QuickSetupTexts, OneRightReleaseEditsAWizardCaptionWhileLanguageEditingIsOn)
{
    Build([](TLogoForm&) {});
    const std::vector<QWidget*> editables = WizardEditables();
    // Editing off: a right release does nothing.
    for (QWidget* c : editables)
        RightRelease(c);
    EXPECT_TRUE(DialogService::Shown().empty());

    MainForm->ShowLanguageEditing();
    MainForm->LangEditClickCount = 0;
    for (size_t i = 0; i < editables.size(); ++i) {
        QWidget* c = editables[i];
        const QString before = Caption(c);
        // The left button never edits.
        RightRelease(c, Qt::LeftButton);
        EXPECT_EQ(DialogService::Shown().size(), i) << c->objectName().toStdString();
        QueueEdit(QStringLiteral("Neu %1").arg(i));
        RightRelease(c);
        EXPECT_EQ(Caption(c), QStringLiteral("Neu %1").arg(i)) << before.toStdString();
    }
    // The wizard does not count releases: the shared count of the picture buttons is untouched.
    EXPECT_EQ(MainForm->LangEditClickCount, 0);
    // An empty text leaves the caption as it was.
    QueueEdit(QString());
    RightRelease(QuickSetupForm->OKBitBtn);
    EXPECT_EQ(QuickSetupForm->OKBitBtn->text(), QStringLiteral("Neu %1").arg(editables.size() - 1));
}

TEST_F(QuickSetupTexts, SourceDialogEditsItsTitleAndLampsAtOnceAndItsButtonAtTheSecondRelease)
{
    Build([](TLogoForm&) {});
    MainForm->ShowLanguageEditing();
    MainForm->LangEditClickCount = 0;
    TQSsourceForm& s = *QSsourceForm;
    const struct {
        QWidget* control;
        const char* text;
    } atOnce[] = {{s.UiLabel1, "Quelle"}, {s.FileGaLED, "Datei"}, {s.DriveGaLED, "Umrichter"}};
    for (const auto& c : atOnce) {
        QueueEdit(QString::fromUtf8(c.text));
        RightRelease(c.control);
        EXPECT_EQ(Caption(c.control), QString::fromUtf8(c.text));
    }
    // The OK button counts: the first release opens nothing, the second opens the dialog and
    // resets the count.
    const size_t shown = DialogService::Shown().size();
    RightRelease(s.OKTransparentButton);
    EXPECT_EQ(DialogService::Shown().size(), shown);
    EXPECT_EQ(MainForm->LangEditClickCount, 1);
    QueueEdit(QStringLiteral("Gut"));
    RightRelease(s.OKTransparentButton);
    EXPECT_EQ(s.OKTransparentButton->Caption(), "Gut");
    EXPECT_EQ(MainForm->LangEditClickCount, 0);
}

TEST_F(QuickSetupTexts, SourceLampsStayExclusiveAndKeepTheirStateBetweenOpenings)
{
    Build([](TLogoForm&) {});
    TQSsourceForm& s = *QSsourceForm;
    EXPECT_TRUE(s.DriveGaLED->Checked());
    EXPECT_FALSE(s.FileGaLED->Checked());
    s.FileGaLEDClick();
    s.FileGaLEDClick(); // the lit lamp clicked again stays lit
    EXPECT_TRUE(s.FromFile());
    EXPECT_FALSE(s.DriveGaLED->Checked());
    // Closed with the close box: not confirmed, and the file lamp is still lit next time.
    DialogService::QueueModal([](QDialog* d) {
        d->close();
        return int(platform::mrCancel);
    });
    platform::DialogService::ShowModal(&s);
    EXPECT_EQ(s.Confirmed, 0);
    DialogService::QueueModal([&s](QDialog*) {
        EXPECT_TRUE(s.FileGaLED->Checked());
        s.DriveGaLEDClick();
        s.OKTransparentButtonClick();
        return int(platform::mrOk);
    });
    platform::DialogService::ShowModal(&s);
    EXPECT_EQ(s.Confirmed, 1);
    EXPECT_FALSE(s.FromFile());
    EXPECT_TRUE(s.DriveGaLED->Checked());
}

} // namespace
