/*
 * Runs the program's language start-up against a temporary program folder and checks what the user
 * would see and which texts are loaded. The code in default.prj picks a language file, and that
 * file fills the tables. A project that cannot be read brings one message and the English file; a
 * language file that cannot be read brings another message and the built-in English texts, with
 * LangLoaded left at 0. The program folder and the record of shown dialogs are shared state: the
 * fixture sets and resets the folder, and a test with several starts clears the record before each
 * of them.
 */
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageStartup.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"
#include "support/CodePageText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Both messages are compared whole with the recorded dialogs, so their line break and the blank
// before the exclamation mark count.
const QString kProjectMessage =
    "Can't open default Project !\nThe software will be set English interface.";
const QString kLanguageMessage =
    "Can't open the file !\nThe software will be set English interface.";

// A program folder of its own with the shipped English file; default.prj as each case wants.
class StartupFolder : public ::testing::Test {
protected:
    // Deletes the folder when the fixture is destroyed, which is after TearDown has taken the path
    // out of use.
    QTemporaryDir dir;
    // Stands in for the dialogs while a test runs, so a message is recorded and can be read back
    // through DialogService::Shown().
    ScriptedDialogs script;

    // Copies the English file that lies beside the test program. QFile::copy makes no folders, so
    // the subfolder has to exist first. A failed copy is a fatal failure, and the test body then
    // does not run.
    void SetUp() override
    {
        const QString shipped = QCoreApplication::applicationDirPath() + "/Language file/Lang_EN.txt";
        QDir(dir.path()).mkpath("Language file");
        ASSERT_TRUE(QFile::copy(shipped, dir.filePath("Language file/Lang_EN.txt")));
        SetProgramFolderForTests(dir.path());
    }
    void TearDown() override { SetProgramFolderForTests({}); }

    // Opening with WriteOnly empties an existing file, so a later case replaces the earlier one's
    // content. Without the Text flag the bytes go out as given, which the line-end and code-page
    // cases depend on. The file is closed when f goes out of scope, before the start-up reads it.
    void Write(const QString& name, const QByteArray& data)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Texts in the order they were shown, so one comparison checks number, wording and order.
    QStringList Messages() const
    {
        QStringList texts;
        for (const ShownDialog& d : DialogService::Shown())
            texts << d.text;
        return texts;
    }
};

} // namespace

TEST_F(StartupFolder, FreshInstallStartsInEnglishWithoutMessage)
{
    Write("default.prj", "[Language]\r\nLangID=4\r\n");
    LANGUAGETABLES t;
    startup::RunLanguageStartup(t, nullptr);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(t.LangID, 4);
    EXPECT_EQ(t.LangLoaded, 1);
    // This tells the file from the fallback: with the built-in texts the main window's caption
    // would stay empty.
    EXPECT_EQ(t.MainText.Caption, EnglishDesignTexts().MainText.Caption);
    EXPECT_EQ(t.MsgStr[36], EnglishDesignTexts().MsgStr[36]);
}

TEST_F(StartupFolder, BrokenDefaultProjectGivesItsMessageAndLoadsEnglish)
{
    struct Case { const char* name; QByteArray prj; bool write; };
    const Case cases[] = {
        {"missing", {}, false},
        {"language header is the last line", "[ComSetup Form]\r\nx=1\r\n[Language]\r\n", true},
        {"not a whole number", "[Language]\r\nLangID=EN\r\n", true},
    };
    for (const Case& c : cases) {
        // Makes "missing" hold wherever that case stands in the list.
        QFile::remove(dir.filePath("default.prj"));
        if (c.write)
            Write("default.prj", c.prj);
        DialogService::ClearShown();
        LANGUAGETABLES t;
        // Starts with a code other than English, so the 4 expected below must have been set by the
        // start-up.
        t.LangID = 9;
        startup::RunLanguageStartup(t, nullptr);
        EXPECT_EQ(Messages(), QStringList{kProjectMessage}) << c.name;
        EXPECT_EQ(DialogService::Shown().front().caption, "Error");
        EXPECT_EQ(t.LangID, 4) << c.name;
        EXPECT_EQ(t.LangLoaded, 1) << c.name;
    }
}

// A code no language has, or none at all, loads the English file, whose "[Language]" section
// gives English's code: the exit writes 4, never 0.
TEST_F(StartupFolder, UnknownOrMissingCodesLoadEnglishAndTakeItsCode)
{
    // None of these is an error to the user: an empty or binary project has no "[Language]"
    // section, which counts as no code, while a missing project brings a message.
    const struct {
        const char* what;
        QByteArray prj;
    } cases[] = {
        {"code 0", "[Language]\r\nLangID=0\r\n"},
        {"code 11", "[Language]\r\nLangID=11\r\n"},
        {"an empty file", ""},
        {"binary bytes", QByteArray("\x00\x01\xFE\x80zz", 6)},
        {"no language section", "[ComSetup Form]\r\nCom port    =3\r\n"},
    };
    for (const auto& c : cases) {
        Write("default.prj", c.prj);
        // Without this, a message from an earlier case would be counted against this one.
        DialogService::ClearShown();
        LANGUAGETABLES t;
        startup::RunLanguageStartup(t, nullptr);
        EXPECT_TRUE(Messages().isEmpty()) << c.what;
        EXPECT_EQ(t.LangID, 4) << c.what;
        EXPECT_EQ(t.LangLoaded, 1) << c.what;
    }
}

TEST_F(StartupFolder, ShippedEnglishFileCarriesTheEnglishCode)
{
    LANGUAGETABLES t;
    // A different code beforehand proves that the 4 comes from the file's own section.
    t.LangID = 9;
    startup::LoadLanguage(t, dir.filePath("Language file/Lang_EN.txt"));
    EXPECT_EQ(t.LangID, 4);
}

// The user's language whose file cannot be read: English texts for this run, the code kept
// for the exit to write back, so the language returns with its file.
TEST_F(StartupFolder, MissingLanguageFileFallsBackToBuiltInEnglishAndKeepsTheCode)
{
    Write("default.prj", "[Language]\r\nLangID=9\r\n"); // Lang_RU.txt is not there
    LANGUAGETABLES t;
    startup::RunLanguageStartup(t, nullptr);
    EXPECT_EQ(Messages(), QStringList{kLanguageMessage});
    EXPECT_EQ(t.LangID, 9);
    // A value of 0 with a kept code of 9 marks a run on substitute texts.
    EXPECT_EQ(t.LangLoaded, 0);
    EXPECT_EQ(t.MsgStr[0], EnglishDesignTexts().MsgStr[0]);
    EXPECT_EQ(t.SeriesMonitorItems[6 * 9], "Display temperature of IGBT");
    const QString standard[] = {"Frequency command F", "Output Frequency H", "Output Current A",
                                "DC-BUS Voltage U", "Output Voltage E"};
    // Labels 13 to 17 of the trend window get their standard names in the fallback too, although
    // no file was read.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.TrendText.Label[13 + i], standard[i]);
    EXPECT_TRUE(t.MainText.Caption.isEmpty()); // windows keep their design texts
}

TEST_F(StartupFolder, BothFailuresShowBothMessagesInOrder)
{
    // SetUp writes no default.prj, so with the English file gone both steps fail in one start, the
    // project first.
    QFile::remove(dir.filePath("Language file/Lang_EN.txt"));
    LANGUAGETABLES t;
    startup::RunLanguageStartup(t, nullptr);
    EXPECT_EQ(Messages(), (QStringList{kProjectMessage, kLanguageMessage}));
    EXPECT_EQ(t.LangLoaded, 0);
}

TEST_F(StartupFolder, LanguageFileWithoutLanguageSectionKeepsTheProjectCode)
{
    Write("default.prj", "[Language]\r\nLangID=3\r\n");
    // The message block needs 37 lines: one with text and 36 blank ones. With fewer, the file
    // would end inside the block and the fallback would run instead.
    Write("Language file/Lang_DE.txt", "[Message]\nMsgStr01=Eins\n" + QByteArray(36, '\n'));
    LANGUAGETABLES t;
    startup::RunLanguageStartup(t, nullptr);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(t.LangID, 3);
    EXPECT_EQ(t.LangLoaded, 1);
    EXPECT_EQ(t.MsgStr[0], "Eins");
}

// A file ending inside a block falls back, and the stored code stays, also when the file's own
// "[Language]" came before the break.
TEST_F(StartupFolder, LanguageFileEndingInsideABlockFallsBackAndKeepsTheStoredCode)
{
    // The first file stops after two of the 37 messages. The second gives code 7 before it breaks
    // off, so a start that kept what was read would end with 7 instead of 3.
    const QByteArray files[] = {
        "[Message]\r\nMsgStr01=Eins\r\nMsgStr02=Zwei\r\n",
        "[Language]\r\nLangID=7\r\n[Message]\r\nMsgStr01=Eins\r\n",
    };
    Write("default.prj", "[Language]\r\nLangID=3\r\n");
    for (const QByteArray& file : files) {
        Write("Language file/Lang_DE.txt", file);
        DialogService::ClearShown();
        LANGUAGETABLES t;
        startup::RunLanguageStartup(t, nullptr);
        EXPECT_EQ(Messages(), QStringList{kLanguageMessage}) << file.constData();
        EXPECT_EQ(t.LangID, 3) << file.constData();
        EXPECT_EQ(t.LangLoaded, 0);
        // For the first file this slot had already been read as "Zwei", so the fallback must
        // replace entries that a broken file filled.
        EXPECT_EQ(t.MsgStr[1], EnglishDesignTexts().MsgStr[1]);
    }
}

// A language file that holds no language (nothing, binary bytes) falls back as a broken one
// does; one saved as UTF-16 behind its byte-order mark is the language.
TEST_F(StartupFolder, LanguageFileWithoutAnySectionFallsBackAndAUtf16OneIsRead)
{
    Write("default.prj", "[Language]\r\nLangID=3\r\n");
    // The length 6 is given because the first byte is zero, which would otherwise end the string
    // at once.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x00\x01\xFE\x80zz", 6)}) {
        Write("Language file/Lang_DE.txt", bytes);
        DialogService::ClearShown();
        LANGUAGETABLES t;
        startup::RunLanguageStartup(t, nullptr);
        EXPECT_EQ(Messages(), QStringList{kLanguageMessage}) << bytes.toHex().constData();
        EXPECT_EQ(t.LangID, 3);
        EXPECT_EQ(t.MsgStr[1], EnglishDesignTexts().MsgStr[1]);
    }
    // The 36 line ends again fill up the 37 lines of the message block. The ü shows that the
    // characters, not just the ASCII part, come through.
    const QString text = QStringLiteral("[Message]\r\nMsgStr01=Eins \u00FC\r\n") + QString(36, u'\n');
    QByteArray utf16("\xFF\xFE", 2);
    // Each UTF-16 unit is two bytes, hence size() * 2. They are copied in the machine's own byte
    // order, and the mark FF FE in front declares little-endian.
    utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    Write("Language file/Lang_DE.txt", utf16);
    DialogService::ClearShown();
    LANGUAGETABLES t;
    startup::RunLanguageStartup(t, nullptr);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(t.LangID, 3);
    EXPECT_EQ(t.MsgStr[0], QStringLiteral("Eins \u00FC"));
}

TEST_F(StartupFolder, ShippedEnglishFileHoldsEveryDesignText)
{
    LANGUAGETABLES t;
    startup::LoadLanguage(t, dir.filePath("Language file/Lang_EN.txt"));
    // Comparing the formatted lines covers the texts the format writes in one go, and a difference
    // shows up as a line of the file.
    const QStringList again = langfile::FormatLanguageLines(t);
    EXPECT_EQ(again, langfile::FormatLanguageLines(EnglishDesignTexts()));
}

TEST(LanguageStartup, DecimalSeparatorAndOsLanguage)
{
    // The separator comes from the locale passed in, not from the machine, so the results are the
    // same wherever the test runs.
    EXPECT_EQ(startup::DetectDecimalSep(QLocale(QLocale::English, QLocale::UnitedStates)), ".");
    EXPECT_EQ(startup::DetectDecimalSep(QLocale(QLocale::German, QLocale::Germany)), ",");
    EXPECT_EQ(startup::DetectDecimalSep(QLocale(QLocale::French, QLocale::France)), ",");
    EXPECT_EQ(startup::DetectDecimalSep(QLocale::c()), ".");
    EXPECT_EQ(startup::OsLanguageLine(QLocale(QLocale::English, QLocale::UnitedStates)),
              "OS Language -> English (United States)");
}

TEST(LanguageStartup, LineEndsOfAllKinds)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("x.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // CR LF counts as one line end, and a lone LF or CR as one too. The last CR LF closes the
    // blank fifth line and adds no sixth.
    f.write("a\r\nb\nc\rd\r\n\r\n");
    // Closing writes out what QFile still buffers; the reader opens the file by name and would
    // otherwise miss it.
    f.close();
    EXPECT_EQ(startup::ReadTextLines(f.fileName(), 4), (QStringList{"a", "b", "c", "d", ""}));
    // A missing file throws, unlike an empty one, so the caller can tell the two apart.
    EXPECT_THROW(startup::ReadTextLines(dir.filePath("none.txt"), 4), LanguageFileError);
}

TEST_F(StartupFolder, RussianFileOfTheEarlierProgramReadsInItsCodePage)
{
    Write("default.prj", "[Language]\r\nLangID=9\r\n");
    // "Привет" in Windows-1251, not valid UTF-8.
    Write("Language file/Lang_RU.txt",
          "[Message]\r\nMsgStr01=\xcf\xf0\xe8\xe2\xe5\xf2\r\n" + QByteArray(36 * 2, '\n'));
    LANGUAGETABLES t;
    startup::RunLanguageStartup(t, nullptr);
    // No message means the bytes were accepted as text and the block was complete; 72 line ends
    // are more than the 36 it needs.
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(t.MsgStr[0], QString::fromUtf8("Привет"));
}

// Every language's file of the earlier program read at start in its own code page: Big5 for
// Chinese (traditional), GBK for Chinese (simplified), Windows-1251 for Russian; Qt's own texts
// (message boxes' buttons) follow the language.
TEST_F(StartupFolder, EachEarlierProgramsFileReadsInItsCodePageAtStart)
{
    const struct {
        int code;
        const char* file;
        const char* codePage;
        const char* text;
        const char* cancel; // a message box's Cancel button, in Qt's translation
    } cases[] = {
        {1, "Lang_CHT.txt", "CP950", "通訊逾時！", "取消"},
        {2, "Lang_CHS.txt", "CP936", "通讯超时！", "取消"},
        {9, "Lang_RU.txt", "CP1251", "Превышено время связи!", "Отмена"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The project and the language file carry the same code, so LangID must come out
        // unchanged.
        Write("default.prj", QStringLiteral("[Language]\r\nLangID=%1\r\n").arg(c.code).toUtf8());
        const QString text = QStringLiteral("[Language]\r\nLangID=%1\r\n[Message]\r\nMsgStr01=")
                                 .arg(c.code)
                             + QString::fromUtf8(c.text) + QStringLiteral("\r\n")
                             + QString(36, u'\n');
        // The text is built in Unicode and then turned into the bytes of the language's code page.
        const QByteArray bytes = testsupport::InCodePage(text, c.codePage);
        ASSERT_FALSE(bytes.isEmpty());
        // Bytes that are not UTF-8 decode to replacement characters and do not come back the same.
        // If they did, the case would pass without the code page being used.
        ASSERT_NE(QString::fromUtf8(bytes).toUtf8(), bytes) << "the bytes would read as UTF-8";
        Write(QStringLiteral("Language file/") + QLatin1String(c.file), bytes);
        DialogService::ClearShown();
        LANGUAGETABLES t;
        startup::RunLanguageStartup(t, nullptr);
        EXPECT_TRUE(Messages().isEmpty());
        EXPECT_EQ(t.LangID, c.code);
        EXPECT_EQ(t.LangLoaded, 1);
        EXPECT_EQ(t.MsgStr[0], QString::fromUtf8(c.text));
        // Looks up Qt's own translation of the button, so it checks the loaded Qt texts apart from
        // the program's tables.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), c.cancel);
    }
    // A language whose file cannot be read starts in English, Qt's texts too.
    QFile::remove(dir.filePath("Language file/Lang_RU.txt"));
    // The project still holds code 9 from the last case and Russian Qt texts are in use, so this
    // start has to take them away again, not merely load none.
    LANGUAGETABLES t;
    startup::RunLanguageStartup(t, nullptr);
    EXPECT_EQ(t.LangLoaded, 0);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancel");
}
