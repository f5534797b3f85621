/*
 * Builds TLogoForm in two ways. One test runs the start-up against a temporary program folder
 * holding only the English language file and default.prj; the other makes a plain settings object,
 * which loads no language and shows no dialog.
 */
#include "app/texts/Logo.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Logo, StartUpFromAFreshProgramFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Language file");
    const QString shipped = QCoreApplication::applicationDirPath();
    ASSERT_TRUE(QFile::copy(shipped + "/Language file/Lang_EN.txt",
        dir.filePath("Language file/Lang_EN.txt")));
    ASSERT_TRUE(QFile::copy(shipped + "/default.prj", dir.filePath("default.prj")));
    platform::SetProgramFolderForTests(dir.path());
    platform::ScriptedDialogs script;

    TLogoForm logo(nullptr, true);
    EXPECT_TRUE(platform::DialogService::Shown().empty());
    EXPECT_EQ(logo.LangID, 4);
    EXPECT_EQ(logo.LangLoaded, 1);
    EXPECT_EQ(logo.BrandVariant, 0);
    EXPECT_TRUE(logo.Label2->text().startsWith("OS Language -> "));
    EXPECT_EQ(logo.LoadLabel->text(), "Loading ...");
    EXPECT_TRUE(logo.BrennalogoImage->isHidden());
    // The expected separator depends on the machine: a dot where the system locale reads "12.34"
    // as 12.34, otherwise a comma.
    EXPECT_EQ(logo.DecimalSep, QLocale::system().toDouble("12.34") == 12.34 ? "." : ",");
    EXPECT_EQ(logo.size(), QSize(402, 304));
    // The override outlives the test unless it is reset here, while the folder goes with dir.
    platform::SetProgramFolderForTests({});
}

TEST(Logo, PlainSettingsObjectDoesNoStartUp)
{
    platform::ScriptedDialogs script;
    TLogoForm logo;
    EXPECT_TRUE(platform::DialogService::Shown().empty());
    EXPECT_EQ(logo.DecimalSep, ".");
    EXPECT_EQ(logo.LangLoaded, 0);
    EXPECT_TRUE(logo.MsgStr[0].isEmpty());
}
