// The Help menu's manuals (opened with the desktop's PDF handler, which the tests stand in for)
// and the language menu's run-time switch into every window.
#include "support/ProgramWindows.h"
#include "app/Com_setup.h"
#include "app/design/ControlCaption.h"
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "app/design/MenuKeys.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "platform/DesktopOpener.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using platform::DialogService;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderForTests(folder.path());
        logo = testsupport::BuildWindows<ComSetupForm, ScopeForm, MonitorForm, ParameterForm, QuickSetupForm, QSsourceForm, AutoTuningForm, PIDForm>();
        logo->LangID = 4; // started in English
        form = MainForm;
    }
    void TearDown() override
    {
        testsupport::DestroyWindows();
        platform::SetProgramFolderForTests(QString());
    }

    void WriteFile(const QString& relative, const QByteArray& bytes)
    {
        const QString path = folder.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static std::vector<platform::ShownDialog> Messages()
    {
        std::vector<platform::ShownDialog> messages;
        for (const auto& d : DialogService::Shown())
            if (d.kind == platform::ShownDialog::Kind::Message)
                messages.push_back(d);
        return messages;
    }

    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
};

// ---- manuals ------------------------------------------------------------------------------

class ManualsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        platform::SetDesktopOpenerForTests([this](const QString& path) {
            opened << path;
            return openerWorks;
        });
        platform::SetDesktopHandlerQueryForTests([this](const QString& type) {
            queried << type;
            return handler;
        });
    }
    void TearDown() override
    {
        platform::SetDesktopOpenerForTests({});
        platform::SetDesktopHandlerQueryForTests({});
        MainWindowTest::TearDown();
    }

    QString handler = QStringLiteral("org.gnome.Evince.desktop");
    bool openerWorks = true;
    QStringList opened;
    QStringList queried;
};

TEST_F(ManualsTest, EachItemOpensItsManualFromTheProgramFolder)
{
    // The handler as a function, not a member pointer: GCC's sanitizers check a call through a
    // member pointer taken from a table wrongly.
    struct Case { TMenuItem* TMainForm::*item; void (*click)(TMainForm*); const char* file; };
    const Case cases[] = {
        {&TMainForm::SoftManuCHT, [](TMainForm* f) { f->SoftManuCHTClick(nullptr); }, "Torquin_CHT.pdf"},
        {&TMainForm::SoftManuCHS, [](TMainForm* f) { f->SoftManuCHSClick(nullptr); }, "Torquin_CHS.pdf"},
        {&TMainForm::SoftManuDeu, [](TMainForm* f) { f->SoftManuDeuClick(nullptr); }, "Torquin_Deu.pdf"},
        {&TMainForm::SoftManuEng, [](TMainForm* f) { f->SoftManuEngClick(nullptr); }, "Torquin_Eng.pdf"},
        {&TMainForm::SoftManuFre, [](TMainForm* f) { f->SoftManuFreClick(nullptr); }, "Torquin_Fre.pdf"},
        {&TMainForm::SoftManuJap, [](TMainForm* f) { f->SoftManuJapClick(nullptr); }, "Torquin_Jap.pdf"},
        {&TMainForm::SoftManuKor, [](TMainForm* f) { f->SoftManuKorClick(nullptr); }, "Torquin_Kor.pdf"},
        {&TMainForm::SoftManuPor, [](TMainForm* f) { f->SoftManuPorClick(nullptr); }, "Torquin_Por.pdf"},
        {&TMainForm::SoftManuRus, [](TMainForm* f) { f->SoftManuRusClick(nullptr); }, "Torquin_Rus.pdf"},
        {&TMainForm::Spanish1, [](TMainForm* f) { f->Spanish1Click(nullptr); }, "Torquin_Spa.pdf"},
    };
    for (const Case& c : cases) {
        const QString relative = QStringLiteral("user manual/") + QString::fromLatin1(c.file);
        WriteFile(relative, "%PDF-1.4\n");
        const QString expected = folder.filePath(relative);
        opened.clear();
        c.click(form);
        EXPECT_EQ(opened, QStringList{expected}) << c.file;
        // The menu item reaches the same handler.
        opened.clear();
        (form->*(c.item))->trigger();
        EXPECT_EQ(opened, QStringList{expected}) << c.file;
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(queried.contains(QStringLiteral("application/pdf")));
}

TEST_F(ManualsTest, WithoutAPdfHandlerTheUserIsAskedToInstallAViewer)
{
    WriteFile(QStringLiteral("user manual/Torquin_Eng.pdf"), "%PDF-1.4\n");
    handler.clear();
    form->SoftManuEngClick();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, QStringLiteral("Please install the Adobe Acrobat first !!"));
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Error"));
}

TEST_F(ManualsTest, AManualThatIsMissingOrCannotBeOpenedIsNamedInAnError)
{
    const QString path = folder.filePath(QStringLiteral("user manual/Torquin_CHT.pdf"));
    form->SoftManuCHTClick();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(Messages()[0].text.contains(path)) << Messages()[0].text.toStdString();

    // There, but the desktop fails to open it.
    DialogService::ClearShown();
    WriteFile(QStringLiteral("user manual/Torquin_CHT.pdf"), "%PDF-1.4\n");
    openerWorks = false;
    form->SoftManuCHTClick();
    EXPECT_EQ(opened, QStringList{path});
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].text.contains(path));
}

TEST_F(ManualsTest, TheDriveManualItemOnlyReportsThePdfHandler)
{
    form->UserManualClick();
    EXPECT_TRUE(form->MessageMemo->toPlainText().contains(handler));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(Messages().empty());
}

// Help offers the manuals the build writes, and only those: each visible item's file is one of
// them ("Chinese(traditional)" once opened a manual that was never there).
TEST_F(ManualsTest, TheHelpMenuOffersTwoManualsAndADisabledDriveManual)
{
    struct Case { TMenuItem* TMainForm::*item; const char* caption; bool visible; const char* file; };
    const Case cases[] = {
        {&TMainForm::SoftManuCHT, "Chinese(traditional)", true, "Torquin_CHT.pdf"},
        {&TMainForm::SoftManuCHS, "Chinese(simplified)", false, "Torquin_CHS.pdf"},
        {&TMainForm::SoftManuDeu, "Deutsch", false, "Torquin_Deu.pdf"},
        {&TMainForm::SoftManuEng, "English", true, "Torquin_Eng.pdf"},
        {&TMainForm::SoftManuFre, "French", false, "Torquin_Fre.pdf"},
        {&TMainForm::SoftManuJap, "Japanese", false, "Torquin_Jap.pdf"},
        {&TMainForm::SoftManuKor, "Korean", false, "Torquin_Kor.pdf"},
        {&TMainForm::SoftManuPor, "Portuguese", false, "Torquin_Por.pdf"},
        {&TMainForm::SoftManuRus, "Russian", false, "Torquin_Rus.pdf"},
        {&TMainForm::Spanish1, "Spanish", false, "Torquin_Spa.pdf"},
    };
    const QStringList shipped = QStringLiteral(TORQUIN_SHIPPED_MANUALS).split(QLatin1Char(','));
    for (const Case& c : cases) {
        TMenuItem* item = form->*(c.item);
        EXPECT_EQ(item->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(item->isVisible(), c.visible) << c.caption;
        EXPECT_TRUE(form->SoftwareUserManual->actions().contains(item)) << c.caption;
        EXPECT_EQ(shipped.contains(QString::fromLatin1(c.file)), c.visible)
            << c.file << (c.visible ? " is offered but the build writes no such manual"
                                    : " is written but not offered");
        // The item opens that file.
        opened.clear();
        WriteFile(QStringLiteral("user manual/") + QString::fromLatin1(c.file), "%PDF-1.4\n");
        item->trigger();
        EXPECT_EQ(opened, QStringList{folder.filePath(QStringLiteral("user manual/") + QString::fromLatin1(c.file))});
    }
    EXPECT_EQ(form->SoftwareUserManual->title(), QStringLiteral("Software user manual"));
    EXPECT_TRUE(form->HelpsMenu->actions().contains(form->SoftwareUserManual->menuAction()));
    EXPECT_TRUE(form->HelpsMenu->actions().contains(form->UserManual));
    EXPECT_EQ(form->UserManual->text(), QStringLiteral("Drive user manual"));
    EXPECT_FALSE(form->UserManual->isEnabled());
}

// ---- the language switch ------------------------------------------------------------------

// A language whose every text names its group and place ("Trend B14", "PID L11").
LANGUAGETABLES MarkedLanguage()
{
    LANGUAGETABLES t;
    const std::pair<FORMTEXTS LANGUAGETABLES::*, const char*> groups[] = {
        {&LANGUAGETABLES::MainText, "Main"}, {&LANGUAGETABLES::ComSetupText, "ComSetup"},
        {&LANGUAGETABLES::QSourceText, "QSource"}, {&LANGUAGETABLES::QuickSetupText, "QuickSetup"},
        {&LANGUAGETABLES::ParameterText, "Parameter"}, {&LANGUAGETABLES::TrendText, "Trend"},
        {&LANGUAGETABLES::MonitorText, "Monitor"}, {&LANGUAGETABLES::AutoTuningText, "AutoTuning"},
        {&LANGUAGETABLES::PIDText, "PID"},
    };
    for (const auto& [member, name] : groups) {
        FORMTEXTS& f = t.*member;
        const QString prefix = QString::fromLatin1(name) + QLatin1Char(' ');
        f.Caption = prefix + QStringLiteral("Caption");
        for (int i = 0; i < 20; ++i) {
            f.Button[i] = prefix + QStringLiteral("B%1").arg(i);
            f.Hint[i] = prefix + QStringLiteral("H%1").arg(i);
            f.Label[i] = prefix + QStringLiteral("L%1").arg(i);
        }
    }
    for (int i = 0; i < 37; ++i)
        t.MsgStr[i] = QStringLiteral("Msg %1").arg(i);
    return t;
}

QByteArray FileOf(const QStringList& lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

using Caption = std::function<QString()>;
QString Of(const QWidget* control) { return controltext::Caption(control); }

TEST_F(MainWindowTest, ALanguageChosenFromTheMenuReachesEveryWindowAndTakesTheCheckMark)
{
    QStringList lines {QStringLiteral("[Language]"), QStringLiteral("LangID=9")};
    lines << langfile::FormatLanguageLines(MarkedLanguage());
    WriteFile(QStringLiteral("Language file/Lang_RU.txt"), FileOf(lines));
    logo->LangLoaded = 0; // the start fell back to English: the switch applies all the same

    emit form->SetupLanguage->aboutToShow();
    form->Russian->trigger();

    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(form->Russian->isChecked());
    EXPECT_FALSE(form->English->isChecked());
    EXPECT_EQ(logo->LangID, 9);
    EXPECT_EQ(logo->LangLoaded, 1);

    TMainForm& m = *form;
    const std::pair<Caption, const char*> cases[] = {
        {[&] { return m.windowTitle(); }, "Main Caption"},
        {[&] { return Of(m.ComSetupTransparentButton); }, "Main B0"},
        {[&] { return m.MonitorTransparentButton->toolTip(); }, "Main H9"},
        {[&] { return Of(m.HistMsgLabel); }, "Main L5"},
        // The title as the language gave it; the bar adds its Alt key.
        {[&] { return design::TitleAsGiven(m.HelpsMenu); }, "Main L10"},
        {[&] { return m.SetupLanguage->title(); }, "Main L14"},
        {[&] { return m.FileOpenItem->text(); }, "Main B1"},
        {[&] { return m.Monitor->text(); }, "Main B9"},
        {[] { return ComSetupForm->windowTitle(); }, "ComSetup Caption"},
        {[] { return Of(ComSetupForm->TestButton); }, "ComSetup B0"},
        {[] { return ComSetupForm->OKBitBtn->toolTip(); }, "ComSetup H1"},
        {[] { return Of(ComSetupForm->Des3Label); }, "ComSetup L2"},
        {[] { return Of(ComSetupForm->FailGaLED); }, "ComSetup L4"},
        {[] { return Of(ComSetupForm->AutoDetectRadioButton); }, "ComSetup L6"},
        {[] { return Of(ComSetupForm->GroupBox2); }, "ComSetup L8"},
        {[] { return MonitorForm->windowTitle(); }, "Monitor Caption"},
        {[] { return Of(MonitorForm->StartUiPowerButton); }, "Monitor B0"},
        {[] { return Of(MonitorForm->CussorTransparentButton); }, "Monitor B5"},
        {[] { return MonitorForm->CussorTransparentButton->toolTip(); }, "Monitor H5"},
        {[] { return Of(MonitorForm->DispHPUiLabel); }, "Main L2"},
        {[] { return ScopeForm->windowTitle(); }, "Trend Caption"},
        {[] { return Of(ScopeForm->DownTransparentButton); }, "Trend B14"},
        {[] { return ScopeForm->DownTransparentButton->toolTip(); }, "Trend H14"},
        {[] { return Of(ScopeForm->ChStaGroupBox); }, "Trend L0"},
        {[] { return Of(ScopeForm->ChSelGroupBox); }, " Trend L4 "},
        {[] { return Of(ScopeForm->FaultGroupBox); }, " Trend L5 "},
        {[] { return Of(ScopeForm->ErrCodeGaLED); }, "Trend L6"},
        {[] { return Of(ScopeForm->StatusGroupBox); }, " Trend L7 "},
        {[] { return Of(ScopeForm->REVGaLED); }, "Trend L12"},
        {[] { return Of(ScopeForm->DispDriveUiLabel); }, "Main L0"},
        {[] { return ParameterForm->windowTitle(); }, "Parameter Caption"},
        {[] { return Of(ParameterForm->PrintTransparentButton); }, "Parameter B7"},
        {[] { return Of(ParameterForm->FolderTabSheet); }, "Parameter L0"},
        {[] { return Of(ParameterForm->CompareTabSheet); }, "Parameter L4"},
        {[] { return Of(ParameterForm->Drive_RatedCurrentUiLabel); }, "Main L4"},
        {[] { return Of(ParameterForm->File_VersionUiLabel); }, "Main L1"},
        {[] { return AutoTuningForm->windowTitle(); }, "AutoTuning Caption"},
        {[] { return Of(AutoTuningForm->ExitTransparentButton); }, "AutoTuning B4"},
        {[] { return Of(AutoTuningForm->Label4); }, "AutoTuning L3"},
        {[] { return AutoTuningForm->MethodDescTexts[0]; }, "AutoTuning L5"},
        {[] { return AutoTuningForm->MotorMethodDescTexts[0]; }, "AutoTuning L7"},
        {[] { return AutoTuningForm->MethodItemTexts[0]; }, "AutoTuning L10"},
        {[] { return AutoTuningForm->MotorMethodItemTexts[3]; }, "AutoTuning L16"},
        {[] { return PIDForm->windowTitle(); }, "PID Caption"},
        {[] { return Of(PIDForm->RUNTransparentButton); }, "PID B0"},
        {[] { return Of(PIDForm->REVGaLED); }, "PID L10"},
        {[] { return PIDForm->Case1Memo->toPlainText(); }, "PID L11"},
        {[] { return PIDForm->Case4Memo->toPlainText(); }, "PID L14"},
        {[] { return QSsourceForm->windowTitle(); }, "QSource Caption"},
        {[] { return Of(QSsourceForm->OKTransparentButton); }, "QSource B0"},
        {[] { return Of(QSsourceForm->DriveGaLED); }, "QSource L1"},
        {[] { return QuickSetupForm->windowTitle(); }, "QuickSetup Caption"},
        {[] { return Of(QuickSetupForm->OKBitBtn); }, "QuickSetup B2"},
        {[] { return QuickSetupForm->BackStepBitBtn->toolTip(); }, "QuickSetup H0"},
        {[] { return Of(QuickSetupForm->Step4UiLabel); }, "QuickSetup L3"},
        {[] { return Of(QuickSetupForm->S3Label4); }, "QuickSetup L14"},
    };
    for (const auto& [caption, expected] : cases)
        EXPECT_EQ(caption(), QString::fromLatin1(expected));
}

// A file that is missing or breaks off: the message, the check mark back where it was, the
// windows and LangLoaded as they were.
class FailedSwitch : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedSwitch, KeepsEveryWindowAndTheCheckMark)
{
    const bool brokenOff = GetParam();
    if (brokenOff) {
        QStringList lines = langfile::FormatLanguageLines(MarkedLanguage());
        WriteFile(QStringLiteral("Language file/Lang_RU.txt"), FileOf(lines.mid(0, 20)));
    }
    for (const quint8 loaded : {quint8(0), quint8(1)}) {
        logo->LangLoaded = loaded;
        DialogService::ClearShown();
        const QString title = form->windowTitle();
        const QString button = Of(form->ComSetupTransparentButton);
        const QString test = Of(ComSetupForm->TestButton);
        const QString scope = ScopeForm->windowTitle();

        emit form->SetupLanguage->aboutToShow();
        form->Russian->trigger();

        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, QStringLiteral("Can't open the file !"));
        EXPECT_EQ(Messages()[0].caption, QStringLiteral("Error"));
        EXPECT_TRUE(form->English->isChecked());
        EXPECT_FALSE(form->Russian->isChecked());
        EXPECT_EQ(logo->LangLoaded, loaded);
        EXPECT_EQ(form->windowTitle(), title);
        EXPECT_EQ(Of(form->ComSetupTransparentButton), button);
        EXPECT_EQ(Of(ComSetupForm->TestButton), test);
        EXPECT_EQ(ScopeForm->windowTitle(), scope);
    }
    if (brokenOff) { // what was read before the break stays stored, unapplied
        EXPECT_EQ(logo->MainText.Caption, QStringLiteral("Main Caption"));
    }
}

INSTANTIATE_TEST_SUITE_P(MissingOrBrokenOff, FailedSwitch, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "BrokenOff" : "Missing");
                         });

// A file that holds no language (binary bytes, nothing, a text without any section) is refused
// as no language file: the message says so and why, the check mark stays, nothing changes.
TEST_F(MainWindowTest, AFileWithoutAnyLanguageSectionIsRefusedAndNamedSo)
{
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"binary", QByteArray("\x00\x01\x02\xFF\xFE\x80\x7F PK\x03\x04", 13)},
        {"empty", QByteArray()},
        {"text without a section", QByteArray("Caption=Main\r\nButton01=Port\r\n")},
    };
    for (const auto& c : cases) {
        WriteFile(QStringLiteral("Language file/Lang_RU.txt"), c.bytes);
        DialogService::ClearShown();
        const QString title = form->windowTitle();
        const quint8 loaded = logo->LangLoaded;
        emit form->SetupLanguage->aboutToShow();
        form->Russian->trigger();
        ASSERT_EQ(Messages().size(), 1u) << c.what;
        EXPECT_EQ(Messages()[0].text, QStringLiteral("File format not support !\nno language section"))
            << c.what;
        EXPECT_EQ(Messages()[0].caption, QStringLiteral("Error")) << c.what;
        EXPECT_TRUE(form->English->isChecked()) << c.what;
        EXPECT_FALSE(form->Russian->isChecked()) << c.what;
        EXPECT_EQ(form->windowTitle(), title) << c.what;
        EXPECT_EQ(logo->LangLoaded, loaded) << c.what;
        EXPECT_EQ(logo->LangID, 4) << c.what;
    }
}

// What a Windows editor saves as "Unicode": UTF-16 behind its byte-order mark, read as such.
TEST_F(MainWindowTest, AUtf16LanguageFileWithItsByteOrderMarkIsTheLanguage)
{
    QStringList lines {QStringLiteral("[Language]"), QStringLiteral("LangID=9")};
    lines << langfile::FormatLanguageLines(MarkedLanguage());
    const QString russian = QStringLiteral("\u0413\u043B\u0430\u0432\u043D\u043E\u0435");
    lines[lines.indexOf(QStringLiteral("Caption=Main Caption"))] = QStringLiteral("Caption=") + russian;
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar ch : text) {
        utf16 += char(ch.unicode() & 0xFF);
        utf16 += char(ch.unicode() >> 8);
    }
    WriteFile(QStringLiteral("Language file/Lang_RU.txt"), utf16);
    emit form->SetupLanguage->aboutToShow();
    form->Russian->trigger();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(form->Russian->isChecked());
    EXPECT_EQ(logo->LangID, 9);
    EXPECT_EQ(form->windowTitle(), russian);
    EXPECT_EQ(Of(form->ComSetupTransparentButton), QStringLiteral("Main B0"));
    EXPECT_EQ(ScopeForm->windowTitle(), QStringLiteral("Trend Caption"));
}

} // namespace
