/*
 * Exercises loading and saving of gauge settings, from the event-driven wrapper down to the ini
 * file on disk. The wrapper checks its names, opens the file in the program folder and passes it
 * to a handler with a flag that is true for reading. The fixture points the program folder at a
 * temporary directory and resets it afterwards. The remaining tests use the ini class directly on
 * a full volume and on editor-saved bytes.
 */
#include "components/gauges/base/_gclassIni.h"

#include "platform/ProgramFolder.h"
#include "support/SmallVolume.h"
#include "support/TempProgramFolder.h"
#include "support/EditorSavedText.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class IniSettings : public testsupport::TempFolderTest {
protected:
    void SetUp() override { platform::SetProgramFolderForTests(dir.path()); }
    void TearDown() override { platform::SetProgramFolderForTests(QString()); }
};

TEST_F(IniSettings, MissingNamesAreReportedAndNothingIsOpened)
{
    TIniSettings s;
    bool called = false;
    s.OnHandleIniEvent = [&](TGaIniFile*, bool) { called = true; };
    s.Handle(true);
    EXPECT_TRUE(s.Error());
    // The file name is checked before the section, so with both empty the section's message
    // replaces the file's.
    EXPECT_EQ(s.ErrorText(), QStringLiteral("Invalid SectionName")) << "the later check wins";
    s.Section = "Gauge";
    s.Handle(true);
    EXPECT_EQ(s.ErrorText(), QStringLiteral("Invalid FileName"));
    EXPECT_FALSE(called);
}

TEST_F(IniSettings, WritesIntoTheProgramFolderAndReadsBack)
{
    TIniSettings s;
    s.FileName = "/some/where/else/meter.ini";
    s.Section = "Meter";
    // The directories in FileName are dropped; only meter.ini is kept and placed in the program
    // folder.
    EXPECT_EQ(s.Path(), Path("meter.ini"));
    s.OnHandleIniEvent = [](TGaIniFile* ini, bool read) {
        if (!read) {
            ini->WriteInteger("Meter", "Max", 90);
            ini->WriteString("Meter", "Unit", "Hz");
        }
    };
    // AutoHandle() does nothing while AutoLoadSave is off, whereas Handle() works regardless of
    // it.
    s.AutoHandle(false);
    EXPECT_FALSE(QFile::exists(Path("meter.ini"))) << "AutoLoadSave is off";
    s.Handle(false);
    ASSERT_TRUE(QFile::exists(Path("meter.ini")));
    int max = 0;
    QString unit;
    s.OnHandleIniEvent = [&](TGaIniFile* ini, bool) {
        // Lower-case names must find what was written as Meter and Max.
        max = ini->ReadInteger("meter", "max", 0);
        unit = ini->ReadString("Meter", "Unit", "");
    };
    s.AutoLoadSave = true;
    s.AutoHandle(true);
    EXPECT_EQ(max, 90);
    EXPECT_EQ(unit, "Hz");
}

// A gauge settings file written into a program folder with no room keeps the old file whole
// and gives the system's reason.
TEST(IniSettingsOnAFullDisk, KeepsTheOldFileAndSaysWhy)
{
    testsupport::SmallVolume volume;
    if (!volume.Mounted())
        GTEST_SKIP() << qPrintable(volume.Why());
    platform::SetProgramFolderForTests(volume.Root());
    const QByteArray old("[Meter]\r\nMax=50\r\n");
    {
        // The inner scope closes the file, so the old bytes are written before Fill() takes the
        // remaining space.
        QFile f(volume.Path("meter.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    volume.Fill(0);
    {
        TGaIniFile ini(volume.Path("meter.ini"));
        ini.WriteInteger("Meter", "Max", 90);
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_EQ(ini.LastError(), "Cannot write " + volume.Path("meter.ini") + ": No space left on device");
    }
    QFile f(volume.Path("meter.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    // A temporary file left behind by the failed write would show up here as a second entry.
    EXPECT_EQ(volume.Entries(), QStringList{"meter.ini"});
    platform::SetProgramFolderForTests(QString());
}

// A settings file saved by a text editor: behind a UTF-8 or UTF-16 byte-order mark, with CR LF
// or lone CR line ends, its first section and every key read as written.
TEST_F(IniSettings, AFileSavedByAnEditorReadsKeyForKey)
{
    // The degree sign is not ASCII, so a wrong decoding shows. The section stands first, so a
    // byte-order mark left in the text would hide it and the reads would give "none".
    const QString text = QStringLiteral("[Meter]\nUnit=\u00b0C\nMax=90\n");
    for (const auto& c : testsupport::EditorSavedVariants(text)) {
        SCOPED_TRACE(c.name);
        {
            QFile f(Path("meter.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        const TGaIniFile ini(Path("meter.ini"));
        EXPECT_EQ(ini.ReadString("Meter", "Unit", "none"), QStringLiteral("\u00b0C"));
        EXPECT_EQ(ini.ReadString("Meter", "Max", "none"), QStringLiteral("90"));
    }
}

} // namespace
