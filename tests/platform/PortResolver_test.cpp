#include "platform/PortResolver.h"
#include "platform/ProgramFolder.h"
#include "support/AnotherUser.h"
#include "support/PortsMap.h"
#include "support/PseudoTerminal.h"
#include "support/TempProgramFolder.h"
#include <QFile>
#include <optional>

namespace {

TEST(PortResolver, PortsMapLinesAndBadLines)
{
    const QByteArray text =
        "1=/dev/ttyUSB3\r\n"
        " 3 = /tmp/sim com3 \n"
        "x=/dev/ttyS1\n"        // no number
        "4=dev/ttyS1\n"         // not a path
        "0=/dev/ttyS0\n"        // no port 0
        "-2=/dev/ttyS0\n"
        "5\n"
        "=/dev/ttyS4\n"
        "# 6=/dev/ttyS6\n"
        "\xFF\xFE=\x01\n"
        "7=/dev/a\n7=/dev/b\n"; // the later line wins
    const QMap<int, QString> expected = {{1, QStringLiteral("/dev/ttyUSB3")},
                                         {3, QStringLiteral("/tmp/sim com3")},
                                         {7, QStringLiteral("/dev/b")}};
    EXPECT_EQ(platform::ParsePortsMap(text), expected);
}

TEST(PortResolver, DefaultDeviceOrder)
{
    const QStringList devices = {"/dev/ttyS10", "/dev/ttyACM0", "/dev/ttyS2", "/dev/ttyUSB10",
                                 "/dev/ttyUSB2", "/dev/rfcomm0"};
    const QStringList expected = {"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyS2",
                                  "/dev/ttyS10", "/dev/rfcomm0"};
    EXPECT_EQ(platform::SortDevices(devices), expected);
}

// A bound number leads to its binding; the numbers without one take, in order, the present
// devices that no number binds, so a bound simulated drive leaves the first adapter to COM2.
TEST(PortResolver, BindingsFirstThenTheUnboundDevicesInOrder)
{
    using Map = QMap<int, QString>;
    const QString sim = QStringLiteral("/home/u/torquin/build/bin/sim-com1");
    const QString usb0 = QStringLiteral("/dev/ttyUSB0"), usb1 = QStringLiteral("/dev/ttyUSB1"),
                  s0 = QStringLiteral("/dev/ttyS0");
    const struct {
        const char* what;
        Map bindings;
        QStringList present;
        QStringList expected; // COM1, COM2, ... as far as the case goes
    } cases[] = {
        {"no bindings: the n-th present device", {}, {usb0, usb1}, {usb0, usb1, ""}},
        {"COM1 bound to the drive: COM2 is the adapter", {{1, sim}}, {usb0}, {sim, usb0, ""}},
        {"a bound number is skipped in the count", {{2, sim}}, {usb0, s0}, {usb0, sim, s0, ""}},
        {"a bound device is no one else's", {{3, usb0}}, {usb0, usb1}, {usb1, "", usb0, ""}},
        {"two bindings, one of them a present device", {{1, sim}, {2, usb1}}, {usb0, usb1, s0},
         {sim, usb1, usb0, s0, ""}},
        {"nothing present", {{2, sim}}, {}, {"", sim, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList resolved;
        for (int n = 1; n <= c.expected.size(); ++n)
            resolved << platform::ResolvePort(n, c.bindings, c.present);
        EXPECT_EQ(resolved, c.expected);
        EXPECT_EQ(platform::ResolvePort(0, c.bindings, c.present), QString());
        EXPECT_EQ(platform::ResolvePort(-1, c.bindings, c.present), QString());
    }
}

// The system's list of serial devices read while no descriptor is left would come back short,
// as if the adapters had been pulled: the last whole list stands instead.
TEST(PortResolver, TheDeviceListReadWithNoDescriptorLeftIsTheLastWholeOne)
{
    const QStringList listed = platform::PresentSerialDevices();
    if (listed.isEmpty())
        GTEST_SKIP() << "the system lists no serial device here";
    QStringList meanwhile;
    bool whole = true;
    {
        testsupport::NoDescriptorsLeft flood;
        ASSERT_TRUE(flood.Exhausted());
        meanwhile = platform::PresentSerialDevices(&whole);
    }
    EXPECT_EQ(meanwhile, listed);
    EXPECT_FALSE(whole);
    EXPECT_EQ(platform::PresentSerialDevices(&whole), listed);
    EXPECT_TRUE(whole);
}

class PortsMapFile : public testsupport::TempFolderTest {
protected:
    void SetUp() override { platform::SetProgramFolderForTests(dir.path()); }
    void TearDown() override { platform::SetProgramFolderForTests(QString()); }
    void WriteMap(const QByteArray& text)
    {
        QFile f(Path(QStringLiteral("ports.map")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(PortsMapFile, ABoundLinkIsPresentWhileItLeadsToADevice)
{
    testsupport::PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    const QString link = Path(QStringLiteral("sim-com12"));
    ASSERT_TRUE(QFile::link(pty.SlavePath(), link));
    WriteMap("12=" + link.toUtf8() + "\n13=/nonexistent/tty\n");
    EXPECT_EQ(platform::ResolvePort(12), link);
    EXPECT_EQ(platform::IsPortPresent(12), std::optional(true));
    EXPECT_EQ(platform::IsPortPresent(13), std::optional(false));
    ASSERT_TRUE(QFile::remove(link));
    EXPECT_EQ(platform::IsPortPresent(12), std::optional(false));
}

TEST_F(PortsMapFile, NoMapMeansNoBindings)
{
    EXPECT_TRUE(platform::ReadPortsMap().isEmpty());
    EXPECT_EQ(platform::ResolvePort(1000), QString());
}

// A ports.map that is there but cannot be read for a moment keeps the bindings last read from
// it, and the numbers it binds still lead where they led; one the user removed binds nothing,
// and a file unreadable after that keeps nothing.
TEST_F(PortsMapFile, AMapThatCannotBeReadKeepsTheBindingsLastReadAMissingOneHasNone)
{
    using Map = QMap<int, QString>;
    const struct {
        const char* what;
        std::optional<QByteArray> text; // none: the file removed
        Map bindings;
    } files[] = {
        {"bindings read", "1=/dev/ttyUSB7\n4=/tmp/sim-com4\n",
         {{1, QStringLiteral("/dev/ttyUSB7")}, {4, QStringLiteral("/tmp/sim-com4")}}},
        {"other bindings read since", "2=/dev/ttyACM3\n", {{2, QStringLiteral("/dev/ttyACM3")}}},
        {"the map removed", std::nullopt, {}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        if (file.text)
            WriteMap(*file.text);
        else
            ASSERT_TRUE(QFile::remove(Path(QStringLiteral("ports.map"))));
        ASSERT_EQ(platform::ReadPortsMap(), file.bindings);
        for (const auto& w : testsupport::kUnreadableMapWays) {
            SCOPED_TRACE(w.what);
            QStringList resolved, expected;
            Map read;
            {
                testsupport::PortsMapUnreadable unreadable(dir.path(), w.way);
                ASSERT_TRUE(unreadable.Made());
                read = platform::ReadPortsMap();
                for (auto it = file.bindings.cbegin(); it != file.bindings.cend(); ++it) {
                    resolved << platform::ResolvePort(it.key());
                    expected << it.value();
                }
            }
            EXPECT_EQ(read, file.bindings);
            EXPECT_EQ(resolved, expected);
            EXPECT_EQ(platform::ReadPortsMap(), file.bindings);
        }
    }
}

// A user who may not read the file (mode 000; root reads it all the same, so the case acts as
// another user) is the same passing failure: the bindings last read stay.
TEST_F(PortsMapFile, AMapTheUserMayNotReadKeepsTheBindingsLastRead)
{
    const QMap<int, QString> bindings = {{3, QStringLiteral("/dev/ttyUSB1")}};
    WriteMap("3=/dev/ttyUSB1\n");
    const QByteArray map = QFile::encodeName(Path(QStringLiteral("ports.map")));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(map.constData(), 0644), 0);
    ASSERT_EQ(platform::ReadPortsMap(), bindings);
    ASSERT_EQ(::chmod(map.constData(), 0), 0);
    QMap<int, QString> read;
    QString resolved;
    {
        testsupport::ActingAsAnotherUser other;
        if (!other.Acting())
            GTEST_SKIP() << other.Why().toStdString();
        ASSERT_FALSE(QFile(QString::fromLocal8Bit(map)).open(QIODevice::ReadOnly));
        read = platform::ReadPortsMap();
        resolved = platform::ResolvePort(3);
    }
    EXPECT_EQ(read, bindings);
    EXPECT_EQ(resolved, QStringLiteral("/dev/ttyUSB1"));
}

} // namespace
