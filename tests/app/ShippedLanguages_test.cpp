// The language files the program ships (English, Chinese traditional and simplified, Russian),
// each chosen from Options > Setup Language through the real main window, off line and on line
// with the simulated drive: no message, the file's language code in the settings object, every
// window's texts and value lists from the file, menu titles, the menu items that take toolbar
// captions and buttons with keys a keyboard types, message boxes' buttons in the language, and
// "Save Lang" right after writes the file back line for line (all but its "[Language]" section,
// which an export never carries). On line, in each language: every message that names a box's
// button names one its box shows there, and the question before another drive's file is written
// speaks the language throughout.
#include "app/link/LinkTestSupport.h"
#include "support/ProgramWindows.h"

#include "advanced/Advance.h"
#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "app/design/MenuKeys.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uicontrols.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "drive/SeriesSetup.h"
#include "parameters/Parameter.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"
#include "platform/LinkTick.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"
#include "platform/TextDraw.h"
#include "platform/TextFile.h"
#include "project/Edit.h"
#include "project/Initial.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"
#include "support/LinkPatience.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <gtest/gtest.h>

using platform::DialogService;

namespace {

struct Shipped {
    const char* file;
    TMenuItem* TMainForm::*item;
    quint8 code;
    // A message box's buttons in the language: OK, then Yes and No (Qt's own texts).
    const char* ok;
    const char* yesNo;
};

const Shipped kShipped[] = {
    {"Lang_EN.txt", &TMainForm::English, 4, "OK", "&Yes|&No"},
    {"Lang_CHT.txt", &TMainForm::ChineseT, 1, "確定", "是(&Y)|否(&N)"},
    {"Lang_CHS.txt", &TMainForm::ChineseS, 2, "确定", "是(&Y)|否(&N)"},
    {"Lang_RU.txt", &TMainForm::Russian, 9, "OK", "&Да|&Нет"},
};

constexpr int kSeries = 2; // the simulated drive's series on line

QString ShippedPath(const char* file)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Language file/")
           + QLatin1String(file);
}

QStringList LinesOf(const QString& path)
{
    QStringList lines;
    EXPECT_TRUE(platform::ReadTextLines(path, 4, &lines)) << path.toStdString();
    return lines;
}

LANGUAGETABLES TablesOf(const QStringList& lines)
{
    LANGUAGETABLES t;
    langfile::ReadLanguageLines(lines, t);
    return t;
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The design's list before any drive, as a language names its values: each value the language
// names otherwise than the shipped English file keeps the language's name.
QStringList DesignListIn(const LANGUAGETABLES& t, const LANGUAGETABLES& english)
{
    const QStringList design = {
        "Frequency command", "Output Freuency", "Output Current A", "DC-BUS Voltage U",
        "Output Voltage E", "Step number of Multi-Step Speed Operation",
        "Step number of PLC operation", "Time of PLC operation", "Counter value"};
    const auto entry = [](const LANGUAGETABLES& l, int k) {
        return k < 5 ? l.TrendText.Label[13 + k] : l.SeriesMonitorItems[9 + k - 5];
    };
    QStringList names;
    for (int k = 0; k < 9; ++k)
        names << (entry(t, k) != entry(english, k) ? entry(t, k) : design[k]);
    return names;
}

// A key a keyboard types in the program's languages: a Latin, Cyrillic or Greek letter as it is
// on the key (no full-width form), or a digit.
bool TypedByAKey(QChar key)
{
    if (key >= u'0' && key <= u'9')
        return true;
    const QChar::Script script = key.script();
    return key.isLetter() && key.decompositionTag() != QChar::Wide
           && (script == QChar::Script_Latin || script == QChar::Script_Cyrillic
               || script == QChar::Script_Greek);
}

// The main window's menu items that take a toolbar button's caption each have a key a keyboard
// types, and no two items of a menu share a key.
void ExpectToolbarItemsKeyed(const char* when)
{
    SCOPED_TRACE(when);
    const QList<QAction*> copied = {
        MainForm->FileOpenItem, MainForm->FileSaveItem, MainForm->FileExitItem,
        MainForm->ComSetup, MainForm->ParameterManagement, MainForm->QuickSetup,
        MainForm->Advance, MainForm->Keypad, MainForm->Trend, MainForm->Monitor};
    for (const QMenu* menu : {MainForm->FilesMenu, MainForm->DriveMenu, MainForm->DiagnosticMenu}) {
        QSet<QChar> keys;
        for (const QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            const QChar key = platform::AcceleratorOf(item->text());
            if (copied.contains(item))
                EXPECT_TRUE(!key.isNull() && TypedByAKey(key)) << item->text().toStdString();
            if (key.isNull())
                continue;
            EXPECT_FALSE(keys.contains(key)) << item->text().toStdString();
            keys.insert(key);
        }
    }
}

class ShippedLanguage : public ::testing::TestWithParam<std::tuple<int, bool>> {
protected:
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        if (OnLine()) {
            sim::DriveConfig config;
            config.series = kSeries;
            port = std::make_unique<linktest::DriveOnPort1>(config);
            folder = port->folder.path();
        } else {
            own = std::make_unique<QTemporaryDir>();
            folder = own->path();
            platform::SetProgramFolderForTests(folder);
        }
        ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("Language file")));
        for (const Shipped& s : kShipped)
            QFile::copy(ShippedPath(s.file), platform::ProgramPath(
                                                 QStringLiteral("Language file/") + s.file));
        logo = testsupport::BuildWindows<ComSetupForm, ScopeForm, MonitorForm, ParameterForm,
                                         QuickSetupForm, QSsourceForm, AdvanceForm,
                                         AutoTuningForm, PIDForm, EditForm, MeterTypeForm,
                                         InitialForm>();
        logo->LangID = 4; // started in English
        if (OnLine()) {
            MainForm->ComSetupTimeout = MainForm->ReplyTickLimit =
                testsupport::PatientReplyTicks();
            ASSERT_TRUE(linktest::GoOnLine(*MainForm, false));
        }
    }
    void TearDown() override
    {
        if (MainForm)
            MainForm->TxTimer->stop();
        platform::TFileDialog::ClearQueuedFileNames();
        testsupport::DestroyWindows();
        port.reset();
        platform::SetProgramFolderForTests(QString());
        platform::SetLinkTickMsForTests(0);
    }

    const Shipped& File() const { return kShipped[std::get<0>(GetParam())]; }
    bool OnLine() const { return std::get<1>(GetParam()); }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<linktest::DriveOnPort1> port;
    std::unique_ptr<QTemporaryDir> own;
    QString folder;
    std::unique_ptr<TLogoForm> logo;
};

TEST_P(ShippedLanguage, ChosenFromTheMenuEveryWindowShowsItAndSaveLangWritesItBack)
{
    const Shipped& s = File();
    const QStringList file = LinesOf(ShippedPath(s.file));
    ASSERT_FALSE(file.isEmpty()) << s.file << " is not shipped";
    const LANGUAGETABLES texts = TablesOf(file);
    const LANGUAGETABLES english = TablesOf(LinesOf(ShippedPath("Lang_EN.txt")));
    ExpectToolbarItemsKeyed("at start-up");
    emit MainForm->SetupLanguage->aboutToShow();
    (MainForm->*s.item)->trigger();

    ASSERT_TRUE(DialogService::Shown().empty()) << DialogService::Shown()[0].text.toStdString();
    EXPECT_TRUE((MainForm->*s.item)->isChecked());
    EXPECT_EQ(LogoForm->LangID, s.code);
    EXPECT_EQ(LogoForm->LangLoaded, 1);
    EXPECT_EQ(MainForm->windowTitle().toStdString(), texts.MainText.Caption.toStdString());

    // Every list of the drive's values in the file's words, each keeping what it showed.
    std::array<QString, 5> standard;
    std::array<QString, 9> items;
    for (int i = 0; i < 5; ++i)
        standard[size_t(i)] = texts.TrendText.Label[13 + i];
    for (int k = 0; k < 9; ++k)
        items[size_t(k)] = texts.SeriesMonitorItems[9 * kSeries + k];
    const QStringList values = OnLine() ? StatusValueNames(kSeries, standard, items)
                                        : DesignListIn(texts, english);
    QList<QComboBox*> lists = {MonitorForm->ComboBox1st, MonitorForm->ComboBox2nd,
                               MonitorForm->UiMeterComboBox, MonitorForm->Ch1ComboBox};
    for (QComboBox* box : ScopeForm->ChannelBoxes())
        lists << box;
    for (QComboBox* box : lists)
        EXPECT_EQ(Items(box).join(u'|').toStdString(), values.join(u'|').toStdString())
            << box->objectName().toStdString();

    // Keys a keyboard types: the main window's menu titles and the monitor's buttons.
    QSet<QString> keys;
    for (QAction* title : MainForm->menuBar()->actions()) {
        if (!title->menu() || !title->isVisible())
            continue;
        const QChar key = platform::AcceleratorOf(title->text());
        EXPECT_TRUE(!key.isNull() && TypedByAKey(key)) << title->text().toStdString();
        EXPECT_FALSE(keys.contains(key)) << title->text().toStdString();
        keys.insert(key);
    }
    ExpectToolbarItemsKeyed("after the switch");
    MonitorForm->show();
    for (QWidget* w : MonitorForm->findChildren<QWidget*>()) {
        const auto* command = dynamic_cast<const TUiControl*>(w);
        if (!command || !command->IsCommand())
            continue;
        const QChar key = platform::AcceleratorOf(command->KeyedCaption());
        EXPECT_TRUE(!key.isNull() && TypedByAKey(key))
            << command->KeyedCaption().toStdString();
    }
    MonitorForm->hide();

    // Message boxes shown from now on have their buttons in the file's language: a file that is
    // no project, opened from the main window; on line, the question before the set-up.
    DialogService::ClearShown();
    const QString notAProject = QDir(folder).filePath(QStringLiteral("not a project.prj"));
    {
        QFile bytes(notAProject);
        ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
        bytes.write("no section\r\n");
    }
    platform::TFileDialog::QueueFileName(notAProject);
    MainForm->OpenTransparentButtonClick(MainForm);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].buttonTexts.join(u'|').toStdString(), s.ok);
    if (OnLine()) {
        DialogService::QueueAnswer(platform::mrNo);
        MainForm->ComSetupTransparentButtonClick(MainForm);
        ASSERT_EQ(DialogService::Shown().size(), 2u);
        EXPECT_EQ(DialogService::Shown()[1].text, texts.MsgStr[0]);
        EXPECT_EQ(DialogService::Shown()[1].buttonTexts.join(u'|').toStdString(), s.yesNo);
    }
    DialogService::ClearShown();

    // Save Lang right after: the file line for line, from its first window section on.
    const QString exported = QDir(folder).filePath(QStringLiteral("exported.txt"));
    platform::TFileDialog::QueueFileName(exported);
    MainForm->LangTransparentButtonClick(MainForm);
    ASSERT_TRUE(DialogService::Shown().empty()) << DialogService::Shown()[0].text.toStdString();
    const QStringList written = LinesOf(exported);
    const QStringList expected = file.mid(file.indexOf(QStringLiteral("[Main Form]")));
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
}

// ---- what a message names and what a question joins, on line ------------------------------

class ShippedLanguageOnLine : public ShippedLanguage {
protected:
    // Chooses the file's language from the menu, as a user does.
    void Choose()
    {
        emit MainForm->SetupLanguage->aboutToShow();
        (MainForm->*File().item)->trigger();
        ASSERT_TRUE(DialogService::Shown().empty()) << DialogService::Shown()[0].text.toStdString();
    }

    // Opens a window as the main window does, once the link is quiet between two polls;
    // `inWindow` runs while it shows.
    static void InWindow(const std::function<void()>& open, const std::function<void()>& inWindow)
    {
        DialogService::QueueModal([&](QDialog*) {
            inWindow();
            return int(platform::mrOk);
        });
        ASSERT_TRUE(linktest::QuietLink(MainForm));
        open();
    }

    // The caution before a tuning run that turns the motor: the tuning window opened from the
    // main window (its opening read under the wait dialog), the rotating method chosen, START
    // pressed and the caution answered Cancel.
    static void ShowTuningCaution()
    {
        DialogService::QueueShownModal(60000);
        InWindow([] { MainForm->AutoTuningClick(nullptr); },
                 [] {
                     AutoTuningForm->TuneParaComboBox->setCurrentIndex(2); // turns the motor
                     AutoTuningForm->TuneParaComboBoxChange();
                     DialogService::QueueAnswer(platform::mrCancel);
                     AutoTuningForm->TuneTransparentButtonClick();
                     AutoTuningForm->StopReads();
                 });
    }
};

constexpr int kMessages = 37;

// The captions of the standard buttons a box of the program shows now (the buttons of the
// message-box styles it uses), without their keys: "&Yes" and "是(&Y)" are named "Yes" and "是".
QStringList BoxCaptionsNow()
{
    const int all = platform::mbOK | platform::mbCancel | platform::mbYes | platform::mbNo
                    | platform::mbAbort | platform::mbRetry | platform::mbIgnore;
    DialogService::MessageDlg(QStringLiteral("?"), QString(), platform::MsgDlgType::mtCustom, all);
    QStringList captions;
    for (const QString& caption : DialogService::Shown().back().buttonTexts)
        captions << platform::WithoutAccelKey(caption);
    return captions;
}

// The captions of `captions` that `text` names: each standing in it as a name of its own, with
// no letter or digit on either side, and not opening a sentence (there "No" and "Нет" are the
// text's own words, as 是 in 是否 is no name).
QStringList NamedIn(const QString& text, const QStringList& captions)
{
    const auto inWord = [](QChar c) { return c.isLetterOrNumber(); };
    const QString openers = QStringLiteral(" \"'«“‘「『");
    const QString sentenceEnds = QStringLiteral("\n.!?。！？");
    QStringList named;
    for (const QString& caption : captions) {
        for (qsizetype at = text.indexOf(caption); at >= 0; at = text.indexOf(caption, at + 1)) {
            const qsizetype end = at + caption.size();
            if ((at > 0 && inWord(text[at - 1])) || (end < text.size() && inWord(text[end])))
                continue;
            qsizetype before = at;
            while (before > 0 && openers.contains(text[before - 1]))
                --before;
            if (before == 0 || sentenceEnds.contains(text[before - 1]))
                continue;
            if (!named.contains(caption))
                named << caption;
        }
    }
    return named;
}

TEST_P(ShippedLanguageOnLine, EveryMessageThatNamesAButtonNamesOneItsBoxShows)
{
    const Shipped& s = File();
    const LANGUAGETABLES texts = TablesOf(LinesOf(ShippedPath(s.file)));
    // What any shipped language's boxes call their buttons, through Qt's translation of each.
    QStringList captions;
    for (const Shipped& language : kShipped) {
        platform::UseQtTranslation(language.code);
        for (const QString& caption : BoxCaptionsNow())
            if (!captions.contains(caption))
                captions << caption;
    }
    platform::UseQtTranslation(4);
    DialogService::ClearShown();
    Choose();

    // How each message that names a button is shown through its window.
    const std::map<int, std::function<void()>> shows = {
        {36, [] { ShowTuningCaution(); }},
    };
    // The file's messages, and in English the built-in ones too.
    std::vector<std::pair<std::string, const QString*>> sources = {{s.file, texts.MsgStr}};
    if (s.code == 4)
        sources.emplace_back("the built-in English", EnglishDesignTexts().MsgStr);
    std::map<int, std::vector<std::pair<std::string, QStringList>>> naming;
    for (const auto& [source, messages] : sources)
        for (int i = 0; i < kMessages; ++i)
            if (const QStringList named = NamedIn(messages[i], captions); !named.isEmpty()) {
                naming[i].emplace_back(source, named);
                EXPECT_TRUE(shows.count(i) > 0)
                    << source << " MsgStr" << i + 1 << " names " << named.join(u'|').toStdString()
                    << ", and no case here shows its box";
            }
    EXPECT_TRUE(naming.count(36) > 0)
        << "the caution before a tuning run names the button that starts the motor";

    for (const auto& [index, namers] : naming) {
        if (shows.count(index) == 0)
            continue;
        SCOPED_TRACE("MsgStr" + std::to_string(index + 1));
        DialogService::ClearShown();
        shows.at(index)();
        const auto& shown = DialogService::Shown();
        const auto box = std::find_if(shown.begin(), shown.end(), [&](const platform::ShownDialog& d) {
            return d.kind == platform::ShownDialog::Kind::Message && d.text == texts.MsgStr[index];
        });
        ASSERT_NE(box, shown.end()) << "the box with the file's text was not shown";
        QStringList onTheBox;
        for (const QString& caption : box->buttonTexts)
            onTheBox << platform::WithoutAccelKey(caption);
        for (const auto& [source, named] : namers)
            for (const QString& caption : named)
                EXPECT_TRUE(onTheBox.contains(caption))
                    << source << " names \"" << caption.toStdString() << "\" in \""
                    << texts.MsgStr[index].toStdString() << "\", its box shows "
                    << onTheBox.join(u'|').toStdString();
    }
}

// The value of a line "key=value" of a language file; `otherwise` where the file has none.
QString ValueOfKey(const QStringList& file, const QString& key, const QString& otherwise)
{
    for (const QString& line : file)
        if (line.startsWith(key + u'='))
            return langfile::ValueOf(line);
    return otherwise;
}

// A line of the question that names a drive: its label, blanks, the drive's name and version.
void ExpectLabelled(const QString& line, const QString& label, const QString& drive)
{
    EXPECT_TRUE(line.startsWith(label) && line.endsWith(drive)
                && line.mid(label.size(), line.size() - label.size() - drive.size())
                       .trimmed()
                       .isEmpty())
        << "\"" << line.toStdString() << "\" is not \"" << label.toStdString() << "\" with \""
        << drive.toStdString() << "\"";
}

TEST_P(ShippedLanguageOnLine, TheQuestionBeforeAnotherDrivesFileIsWrittenSpeaksTheLanguage)
{
    const Shipped& s = File();
    const QStringList file = LinesOf(ShippedPath(s.file));
    const LANGUAGETABLES texts = TablesOf(file);
    Choose();
    // A parameter table of another series, with one writable row.
    const QString table = QDir(folder).filePath(QStringLiteral("other drive.txt"));
    {
        QFile out(table);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Harrow 0.75kW|9.99|4.8|230|0.75(1)|0|2|0|6|\r\n"
                  "Check|Pr. No|MODBUS|Description|Unit|Data|Default|Min|Max|Attribute|Address|"
                  "Dot|Run Set|\r\n"
                  "V|01-06|0106H|Accel Time 1|Sec|12.5|10.0|0.1|6000.0|Writable|0106|1|true|\r\n");
    }
    QString drive;
    InWindow([] { MainForm->ParameterTransparentButtonClick(nullptr); }, [&] {
        drive = ParameterForm->ModelUiLabel->Caption().trimmed() + u' '
                + ParameterForm->VersionUiLabel->Caption().trimmed();
        platform::TFileDialog::QueueFileName(table);
        ParameterForm->ReadFileTransparentButtonClick(nullptr);
        ASSERT_EQ(ParameterForm->FileProStringGrid->GetCellsEx(10, 1), QStringLiteral("0106"));
        DialogService::ClearShown();
        DialogService::QueueAnswer(platform::mrNo);
        ParameterForm->WriteAllTransparentButtonClick(nullptr);
    });
    const QString different = texts.MsgStr[15].section(u'\n', 0, 0);
    const auto& shown = DialogService::Shown();
    const auto question = std::find_if(shown.begin(), shown.end(), [&](const platform::ShownDialog& d) {
        return d.text.startsWith(different + u'\n');
    });
    ASSERT_NE(question, shown.end()) << "no question before the other drive's file was written";
    const QStringList lines = question->text.split(u'\n');
    ASSERT_EQ(lines.size(), 4) << question->text.toStdString();
    ExpectLabelled(lines[1], ValueOfKey(file, QStringLiteral("MsgStr38"), QStringLiteral("File:")),
                   QStringLiteral("Harrow 0.75kW 9.99"));
    ExpectLabelled(lines[2], texts.MainText.Label[0], drive);
    EXPECT_EQ(lines[3], texts.MsgStr[24]);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShippedLanguageOnLine,
    ::testing::Combine(::testing::Range(0, int(std::size(kShipped))), ::testing::Values(true)),
    [](const auto& info) {
        QString name = QString::fromLatin1(kShipped[std::get<0>(info.param)].file);
        name.remove(QStringLiteral(".txt")).remove(u'_');
        return name.toStdString();
    });

INSTANTIATE_TEST_SUITE_P(
    FilesOffAndOnLine, ShippedLanguage,
    ::testing::Combine(::testing::Range(0, int(std::size(kShipped))), ::testing::Bool()),
    [](const auto& info) {
        QString name = QString::fromLatin1(kShipped[std::get<0>(info.param)].file);
        name.remove(QStringLiteral(".txt")).remove(u'_');
        return name.toStdString() + (std::get<1>(info.param) ? "OnLine" : "OffLine");
    });

} // namespace
