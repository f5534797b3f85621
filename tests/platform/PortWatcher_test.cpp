#include "platform/PortWatcher.h"
#include "platform/ProgramFolder.h"
#include "support/EventLoop.h"
#include "support/PortsMap.h"
#include "support/PseudoTerminal.h"
#include "support/TempProgramFolder.h"
#include <QFile>
#include <memory>

using testsupport::WaitUntil;

namespace {

// COM1 is bound in ports.map to a symbolic link to a pseudo-terminal, as the simulated drive
// is bound; the watcher looks every few milliseconds.
class PortWatcherTest : public testsupport::TempFolderTest {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderForTests(dir.path());
        link = Path(QStringLiteral("sim-com1"));
        QFile map(Path(QStringLiteral("ports.map")));
        ASSERT_TRUE(map.open(QIODevice::WriteOnly));
        map.write("1=" + link.toUtf8() + "\r\nnonsense\r\n");
        map.close();
        ASSERT_TRUE(pty->IsOpen());
        ASSERT_TRUE(QFile::link(pty->SlavePath(), link));
        watcher = std::make_unique<platform::PortWatcher>(nullptr, 5);
        QObject::connect(watcher.get(), &platform::PortWatcher::Arrival,
                         [this](const QString& d) { events << QStringLiteral("arrival ") + d; });
        QObject::connect(watcher.get(), &platform::PortWatcher::Removal,
                         [this](const QString& d) { events << QStringLiteral("removal ") + d; });
    }
    void TearDown() override
    {
        watcher.reset();
        platform::SetProgramFolderForTests(QString());
    }

    std::unique_ptr<testsupport::PseudoTerminal> pty = std::make_unique<testsupport::PseudoTerminal>();
    QString link;
    std::unique_ptr<platform::PortWatcher> watcher;
    QStringList events;
};

TEST_F(PortWatcherTest, ALinkThatDisappearsAndComesBackIsRemovedAndArrives)
{
    EXPECT_EQ(watcher->Interval(), 5);
    EXPECT_TRUE(watcher->Present().contains(link));

    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(WaitUntil([&] { return !events.isEmpty(); }));
    EXPECT_EQ(events, QStringList{QStringLiteral("removal ") + link});
    EXPECT_FALSE(watcher->Present().contains(link));

    ASSERT_TRUE(QFile::link(pty->SlavePath(), link));
    ASSERT_TRUE(WaitUntil([&] { return events.size() >= 2; }));
    EXPECT_EQ(events.at(1), QStringLiteral("arrival ") + link);

    // The link comes back leading to another device: one arrival.
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(WaitUntil([&] { return events.size() >= 3; }));
    pty = std::make_unique<testsupport::PseudoTerminal>();
    ASSERT_TRUE(QFile::link(pty->SlavePath(), link));
    ASSERT_TRUE(WaitUntil([&] { return events.size() >= 4; }));
    EXPECT_EQ(events.at(2), QStringLiteral("removal ") + link);
    EXPECT_EQ(events.at(3), QStringLiteral("arrival ") + link);
}

TEST_F(PortWatcherTest, NothingChangesNothingIsRaised)
{
    watcher->Poll();
    watcher->Poll();
    EXPECT_TRUE(events.isEmpty());
}

// A ports.map that cannot be read for a moment (a burst of connections takes every descriptor,
// something stands in its place) is not every bound device pulled at once: nothing is raised and
// the bound device stays present. A map the user removes unbinds its device.
TEST_F(PortWatcherTest, AMapThatCannotBeReadForAMomentRaisesNothing)
{
    for (const auto& w : testsupport::kUnreadableMapWays) {
        SCOPED_TRACE(w.what);
        bool presentMeanwhile = false;
        {
            testsupport::PortsMapUnreadable unreadable(dir.path(), w.way);
            ASSERT_TRUE(unreadable.Made());
            watcher->Poll();
            watcher->Poll();
            presentMeanwhile = watcher->Present().contains(link);
        }
        EXPECT_TRUE(presentMeanwhile);
        watcher->Poll();
        EXPECT_TRUE(watcher->Present().contains(link));
        EXPECT_EQ(events, QStringList()) << "raised";
    }
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("ports.map"))));
    watcher->Poll();
    EXPECT_EQ(events, QStringList{QStringLiteral("removal ") + link});
}

} // namespace
