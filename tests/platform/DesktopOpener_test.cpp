// What the desktop is handed, seen through Qt's own URL handlers (so that no application is
// started): a file, whatever its name looks like, goes as one file:// URL of its absolute path;
// an address goes as the address.
#include "platform/DesktopOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls << url; }
};

class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* scheme : {"file", "mailto", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "Open");
    }
    void TearDown() override
    {
        for (const char* scheme : {"file", "mailto", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    UrlCatcher catcher;
};

TEST_F(DesktopOpenerTest, AFileGoesAsItsPathAndAnAddressAsTheAddress)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("mailto:someone@example.com?subject=hello.txt");
    const QString path = dir.filePath(name);
    QFile(path).open(QIODevice::WriteOnly);

    ASSERT_TRUE(platform::OpenFileWithDesktop(path));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].scheme(), QStringLiteral("file"));
    EXPECT_EQ(catcher.urls[0].toLocalFile(), path);

    // A relative name is a file in the current folder, even one that is not there.
    catcher.urls.clear();
    ASSERT_TRUE(platform::OpenFileWithDesktop(name));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toLocalFile(), QDir::current().absoluteFilePath(name));

    catcher.urls.clear();
    ASSERT_TRUE(platform::OpenAddressWithDesktop(QStringLiteral("mailto:someone@example.com")));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("mailto:someone@example.com")));
}

} // namespace

#include "DesktopOpener_test.moc"
