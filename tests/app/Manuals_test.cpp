// The Help menu's manuals (opened with the desktop's PDF handler, which the tests stand in for)
// and the language menu's run-time switch into every window.
#include "support/ProgramWindows.h"
#include "support/CodePageText.h"
#include "support/EditorSavedText.h"
#include "advanced/Advance.h"
#include "app/Com_setup.h"
#include "app/design/ControlCaption.h"
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "app/design/MenuKeys.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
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
#include "platform/TextDraw.h"
#include "platform/ProgramFolder.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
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
    // A tuning method chosen: its description beside the list follows the list's language.
    AutoTuningForm->TuneParaComboBox->setCurrentIndex(1);
    AutoTuningForm->TuneParaComboBoxChange();
    ASSERT_EQ(AutoTuningForm->TuneDesLabel->text(), AutoTuningForm->MethodDescTexts[0]);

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
        // The button's caption, with the key its menu gives the item.
        {[&] { return platform::WithoutAccelKey(m.FileOpenItem->text()); }, "Main B1"},
        {[&] { return platform::WithoutAccelKey(m.Monitor->text()); }, "Main B9"},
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
        {[] { return AutoTuningForm->TuneParaComboBox->currentText(); }, "AutoTuning L11"},
        {[] { return AutoTuningForm->TuneDesLabel->text(); }, "AutoTuning L5"},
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

// ---- files of the earlier Windows program ---------------------------------------------------

// A language of an item of the menu, as the earlier Windows program saved it: in the item's
// code page, with a few texts of its own.
struct OldLanguage {
    const char* name;
    TMenuItem* TMainForm::*item;
    const char* file;
    quint8 code;
    const char* codePage;
    const char* caption; // the main window's caption
    const char* button;  // the first toolbar button
    const char* title;   // the first menu title
    const char* message; // the first message
};

const OldLanguage kOldLanguages[] = {
    {"Chinese(traditional) in Big5", &TMainForm::ChineseT, "Lang_CHT.txt", 1, "CP950",
     "變頻器設定軟體", "通訊設定", "檔案", "目前為連線狀態！"},
    {"Chinese(simplified) in GBK", &TMainForm::ChineseS, "Lang_CHS.txt", 2, "CP936",
     "变频器设定软件", "通讯设置", "文件", "当前为在线状态！"},
    {"Russian in Windows-1251", &TMainForm::Russian, "Lang_RU.txt", 9, "CP1251",
     "Настройка привода", "Настройка связи", "Файл", "Связь установлена!"},
};

// The lines of the language: "[Language]" first where the file carries its code (the earlier
// program's files do; an export of "Save Lang" does not).
QStringList OldLanguageLines(const OldLanguage& l, bool withCode)
{
    LANGUAGETABLES t = MarkedLanguage();
    t.MainText.Caption = QString::fromUtf8(l.caption);
    t.MainText.Button[0] = QString::fromUtf8(l.button);
    t.MainText.Label[6] = QString::fromUtf8(l.title);
    t.MsgStr[0] = QString::fromUtf8(l.message);
    QStringList lines;
    if (withCode)
        lines << QStringLiteral("[Language]") << QStringLiteral("LangID=%1").arg(l.code);
    return lines << langfile::FormatLanguageLines(t);
}

QByteArray InItsCodePage(const OldLanguage& l, const QStringList& lines)
{
    const QByteArray bytes = testsupport::InCodePage(
        lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), l.codePage);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    EXPECT_TRUE(utf8.hasError()) << l.name << ": these bytes would read as UTF-8";
    return bytes;
}

// The language's own texts on the main window, its title as given and its first message.
void ExpectShown(const OldLanguage& l, const TMainForm& form, const TLogoForm& logo)
{
    SCOPED_TRACE(l.name);
    const auto expect = [](const QString& shown, const char* text) {
        EXPECT_EQ(shown.toStdString(), std::string(text));
    };
    expect(form.windowTitle(), l.caption);
    expect(Of(form.ComSetupTransparentButton), l.button);
    expect(platform::WithoutAccelKey(form.ComSetup->text()), l.button);
    expect(design::TitleAsGiven(form.FilesMenu), l.title);
    expect(logo.MsgStr[0], l.message);
    expect(ScopeForm->windowTitle(), "Trend Caption");
}

QByteArray ShippedEnglish()
{
    QFile shipped(QCoreApplication::applicationDirPath() + "/Language file/Lang_EN.txt");
    return shipped.open(QIODevice::ReadOnly) ? shipped.readAll() : QByteArray();
}

// Each file of the earlier program chosen while English is shown, then one after the other
// (each while the one before is shown): read in the code page of the item chosen, at the first
// click, with its code taken and the check mark on its item.
TEST_F(MainWindowTest, AnEarlierProgramsFileIsReadInTheCodePageOfTheItemChosen)
{
    WriteFile(QStringLiteral("Language file/Lang_EN.txt"), ShippedEnglish());
    for (const OldLanguage& l : kOldLanguages)
        WriteFile(QStringLiteral("Language file/") + QLatin1String(l.file),
                  InItsCodePage(l, OldLanguageLines(l, true)));
    const auto choose = [this](const OldLanguage& l) {
        emit form->SetupLanguage->aboutToShow();
        (form->*l.item)->trigger();
        EXPECT_TRUE(Messages().empty()) << l.name;
        EXPECT_TRUE((form->*l.item)->isChecked()) << l.name;
        EXPECT_EQ(logo->LangID, l.code) << l.name;
        ExpectShown(l, *form, *logo);
    };
    for (const OldLanguage& l : kOldLanguages) {
        form->EnglishClick(form);
        ASSERT_EQ(logo->LangID, 4);
        choose(l);
    }
    for (const int i : {0, 2, 1, 0, 2})
        choose(kOldLanguages[i]);
}

// A file without its language code ("Save Lang" writes none) is read in the code page of the
// item chosen all the same, and leaves the code, which the next start reads, as it was.
TEST_F(MainWindowTest, AFileWithoutItsCodeIsReadInTheItemsCodePageAndKeepsTheCode)
{
    for (const OldLanguage& l : kOldLanguages) {
        WriteFile(QStringLiteral("Language file/") + QLatin1String(l.file),
                  InItsCodePage(l, OldLanguageLines(l, false)));
        emit form->SetupLanguage->aboutToShow();
        (form->*l.item)->trigger();
        EXPECT_TRUE(Messages().empty()) << l.name;
        EXPECT_EQ(logo->LangID, 4) << l.name;
        ExpectShown(l, *form, *logo);
    }
}

// The main window with the advanced tool, whose command files are text files of the earlier
// program too (their notes in the user's language).
class MainWindowWithCommandFiles : public MainWindowTest {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderForTests(folder.path());
        logo = testsupport::BuildWindows<ComSetupForm, ScopeForm, MonitorForm, ParameterForm,
                                         QuickSetupForm, QSsourceForm, AutoTuningForm, PIDForm,
                                         AdvanceForm>();
        logo->LangID = 4; // started in English
        form = MainForm;
    }
};

// A language file without its code (as "Save Lang" writes it, in UTF-8) leaves the code on the
// language shown before; a command file of the earlier program opened afterwards is read in the
// code page of the language chosen all the same, its notes as they were written.
TEST_F(MainWindowWithCommandFiles, FilesOpenedAfterAFileWithoutItsCodeAreReadInTheChosenCodePage)
{
    TProStringGrid* commands = AdvanceForm->CmdProStringGrid;
    ASSERT_GE(commands->RowCount(), 2);
    for (const OldLanguage& l : kOldLanguages) {
        SCOPED_TRACE(l.name);
        WriteFile(QStringLiteral("Language file/") + QLatin1String(l.file),
                  (OldLanguageLines(l, false).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                      .toUtf8());
        emit form->SetupLanguage->aboutToShow();
        (form->*l.item)->trigger();
        ASSERT_TRUE(Messages().empty());
        ASSERT_EQ(logo->LangID, 4);
        ExpectShown(l, *form, *logo);

        const QString note = QString::fromUtf8(l.caption);
        commands->SetCells(4, 1, note);
        AdvanceForm->SaveFile(); // the command file as the tool writes it
        const QStringList lines = AdvanceForm->CommandListText().split(u'\n');
        commands->SetCells(4, 1, QString());
        const QString path = folder.filePath(QStringLiteral("commands.cml"));
        QFile::remove(path);
        WriteFile(QStringLiteral("commands.cml"),
                  InItsCodePage(l, lines));
        QString error;
        ASSERT_TRUE(AdvanceForm->LoadFile(path, &error)) << error.toStdString();
        EXPECT_EQ(commands->Cells(4, 1).toStdString(), note.toStdString());
    }
}

// Files in Unicode read as before whichever item they are chosen by: UTF-8 with or without its
// byte-order mark, UTF-16 behind its mark; UTF-16 without its mark holds no language the reader
// can find and is refused as such, changing nothing.
TEST_F(MainWindowTest, UnicodeFilesReadAsBeforeAndUtf16WithoutItsMarkIsRefused)
{
    WriteFile(QStringLiteral("Language file/Lang_EN.txt"), ShippedEnglish());
    for (const OldLanguage& l : kOldLanguages) {
        const QString text = OldLanguageLines(l, true).join(u'\n') + u'\n';
        auto variants = testsupport::EditorSavedVariants(text);
        variants.push_back({"utf-8 without mark", text.toUtf8()});
        for (const testsupport::TEditorSaved& v : variants) {
            SCOPED_TRACE(v.name);
            WriteFile(QStringLiteral("Language file/") + QLatin1String(l.file), v.bytes);
            form->EnglishClick(form);
            ASSERT_EQ(logo->LangID, 4);
            DialogService::ClearShown();
            emit form->SetupLanguage->aboutToShow();
            (form->*l.item)->trigger();
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(logo->LangID, l.code);
            ExpectShown(l, *form, *logo);
        }
        form->EnglishClick(form);
        ASSERT_EQ(logo->LangID, 4);
        const QString english = form->windowTitle();
        WriteFile(QStringLiteral("Language file/") + QLatin1String(l.file),
                  QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
        DialogService::ClearShown();
        emit form->SetupLanguage->aboutToShow();
        (form->*l.item)->trigger();
        ASSERT_EQ(Messages().size(), 1u) << l.name;
        EXPECT_EQ(Messages()[0].text, QStringLiteral("File format not support !\nno language section"));
        EXPECT_TRUE(form->English->isChecked()) << l.name;
        EXPECT_EQ(logo->LangID, 4) << l.name;
        EXPECT_EQ(form->windowTitle(), english) << l.name;
    }
}

} // namespace
