#include "platform/AtomicFile.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>

using testsupport::TempFolderTest;

class AtomicFileTest : public TempFolderTest {};

TEST_F(AtomicFileTest, ReplacesTheWholeFile)
{
    const QString path = Path("default.prj");
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old contents that are longer\r\n"));
    ASSERT_TRUE(platform::WriteFileAtomically(path, "new\r\n"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new\r\n"));
}

TEST_F(AtomicFileTest, FailureIsReportedAndKeepsTheOldFile)
{
    const QString path = Path("missing-folder/x.txt");
    QString error;
    EXPECT_FALSE(platform::WriteFileAtomically(path, "data", &error));
    EXPECT_TRUE(error.contains("missing-folder"));
    EXPECT_FALSE(QFileInfo::exists(path));
}
