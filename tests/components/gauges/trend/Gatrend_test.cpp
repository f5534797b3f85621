/*
 * Checks how a trend records, converts, searches, trims, saves and loads its records. The flash
 * handler is called directly, so a test decides exactly how many samples are taken, and results
 * are read back through the trend's public readers. Two rules shape the expected counts: records
 * cannot be added by hand while recording, and starting to record or changing the period inserts
 * five separators, records with time 0.0, once there are two records. It therefore matters whether
 * a test adds its records before or after it starts recording.
 */
#include "components/gauges/trend/Gatrend.h"
#include "components/gauges/trend/GatrendFile.h"
#include "support/SmallVolume.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A loaded trend that does not record until told to; the flash service runs on a manual clock
// so nothing ticks by itself.
class TrendTest : public testsupport::TempFolderTest {
protected:
    // The manual clock goes in before Loaded, so the trend meets it from its first use of the
    // flash service. Recording is then switched off, because AddDigit and AddValue refuse records
    // while it is on.
    void SetUp() override
    {
        SetFlashClockForTests(&clock);
        trend.Loaded();
        trend.SetStartRecording(false);
    }
    // The clock is a member of the fixture, so the service has to let go of it before the fixture
    // is destroyed.
    void TearDown() override { SetFlashClockForTests(nullptr); }

    // Each call stands for one flash message. The clock does not move, so n is the number of ticks
    // whatever interval is set.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            trend.WMFlash(0, 0);
    }
    // Channel 1 counts up from digit and the others stay 0: Add(3, 7) stores 7, 8 and 9. The
    // result of AddDigit is not checked here, so a call made while recording would add nothing
    // without a word.
    void Add(int n, int digit = 0)
    {
        for (int i = 0; i < n; ++i)
            trend.AddDigit({digit + i, 0, 0, 0, 0, 0, 0, 0});
    }
    // A separator is known by its time of 0.0. ReadRecTime has to stand first in the condition,
    // because it fills t before t is compared.
    int Separators() const
    {
        int n = 0;
        TDateTime t;
        for (int i = 0; i < trend.RecordCount(); ++i)
            n += trend.ReadRecTime(i, t) && t == 0.0;
        return n;
    }
    // The index counts from 0, the channel from 1. A failed read gives -99999, far below the
    // digits stored by these tests, so it cannot pass for a real one.
    int Digit(int index, int channel = 1) const
    {
        TDateTime t;
        TGaTrend::TDigits d{};
        return trend.ReadDigit(index, t, d) ? d[channel - 1] : -99999;
    }

    // Declared before the trend and so destroyed after it: the trend never outlives its clock.
    TGaManualFlashClock clock;
    TGaTrend trend;
};

} // namespace

// Tries values next to the limits: an interval of 99 leaves 1000 while 100 is taken, and grid
// steps of 0 and 11 both leave 10.
TEST_F(TrendTest, PropertyBounds)
{
    trend.SetInterval(99);
    EXPECT_EQ(trend.Interval(), 1000u);
    trend.SetInterval(100);
    EXPECT_EQ(trend.Interval(), 100u);
    trend.SetInterval2(99);
    EXPECT_EQ(trend.Interval2(), 250u);
    trend.SetMaxRecords(99);
    EXPECT_EQ(trend.MaxRecords(), 2000);
    trend.SetGridYSteps(0);
    trend.SetGridYSteps(11);
    EXPECT_EQ(trend.GridYSteps(), 10);
    trend.SetGridXPixel(29);
    EXPECT_EQ(trend.GridXPixel(), 60);
    trend.SetLeftScaleCh(9);
    EXPECT_EQ(trend.LeftScaleCh(), 0);
}

TEST_F(TrendTest, RecordingRegistersWithTheFlashServiceAndMarksPeriodChanges)
{
    Add(1);
    trend.SetStartRecording(true);
    EXPECT_EQ(FlashCodeOf(&trend), 1000);
    EXPECT_EQ(trend.RecordCount(), 1) << "no separator with fewer than two records";
    Ticks(2);
    trend.SetStartRecording(false);
    trend.SetStartRecording(true);
    // Two ticks make three records out of one. The restart puts five separators before the last of
    // them, 3 + 5 = 8, so they take indices 2 to 6 and the newest record moves to 7.
    EXPECT_EQ(trend.RecordCount(), 8);
    EXPECT_EQ(Separators(), 5);
    TDateTime t;
    ASSERT_TRUE(trend.ReadRecTime(2, t));
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(Digit(2), Digit(1)) << "separators carry the words of the record before them";
    ASSERT_TRUE(trend.ReadRecTime(7, t));
    EXPECT_NE(t, 0.0) << "the run lands before the last record";

    // The 3 is counted in ticks, and the third tick itself brings the first interval back. Going
    // to the second interval and returning from it insert five separators each, hence 5 + 5 + 5 =
    // 15 below.
    trend.RunInterval2(3);
    EXPECT_EQ(FlashCodeOf(&trend), 250);
    Ticks(2);
    EXPECT_EQ(FlashCodeOf(&trend), 250);
    Ticks(1);
    EXPECT_EQ(FlashCodeOf(&trend), 1000);
    EXPECT_EQ(Separators(), 15);
    trend.SetStartRecording(false);
    // The service answers -1 for a trend that is not registered with it.
    EXPECT_EQ(FlashCodeOf(&trend), -1);
}

TEST_F(TrendTest, TicksRecordTheChannelsCurrentDigits)
{
    // Digits are stored as unsigned words counted from the channel's DigitalFrom. With a start of
    // -100, 150 is kept as 250 and reads back as 150; channel 3 starts at 0, so its -5 is cut to
    // 0.
    trend.GetChannel1()->SetDigitalFrom(-100);
    trend.GetChannel1()->SetDigit(150);
    trend.GetChannel2()->SetDigit(70000); // clamped to a word
    trend.GetChannel3()->SetDigit(-5);
    int intervals = 0;
    trend.OnInterval = [&](QObject*) { ++intervals; };
    trend.SetStartRecording(true);
    Ticks(2);
    EXPECT_EQ(intervals, 2);
    ASSERT_EQ(trend.RecordCount(), 2);
    EXPECT_EQ(Digit(1, 1), 150);
    EXPECT_EQ(Digit(1, 2), 65535);
    EXPECT_EQ(Digit(1, 3), 0);
    trend.SetStartRecording(false);
    Ticks(1);
    EXPECT_EQ(trend.RecordCount(), 2) << "ticks do nothing while not recording";
}

// Sampling on news: a tick takes a sample (and raises OnInterval) only after the digits were
// marked as news, once per marking; off again, every tick samples.
TEST_F(TrendTest, OnNewsATickSamplesOnlyDigitsMarkedNew)
{
    int intervals = 0;
    trend.OnInterval = [&](QObject*) { ++intervals; };
    trend.SetSampleOnNews(true);
    trend.SetStartRecording(true);
    trend.GetChannel1()->SetDigit(10);
    Ticks(3);
    EXPECT_EQ(trend.RecordCount(), 0) << "no news yet";
    trend.NewDigits();
    Ticks(3);
    ASSERT_EQ(trend.RecordCount(), 1) << "one sample for one piece of news";
    EXPECT_EQ(Digit(0), 10);
    trend.GetChannel1()->SetDigit(20);
    // The mark is a flag and not a counter: two markings before the next tick still give one
    // sample.
    trend.NewDigits();
    trend.NewDigits();
    Ticks(2);
    ASSERT_EQ(trend.RecordCount(), 2);
    EXPECT_EQ(Digit(1), 20);
    EXPECT_EQ(intervals, 2);
    trend.SetSampleOnNews(false);
    Ticks(2);
    // With news sampling off, both ticks sample although nothing was marked: 2 + 2 = 4.
    EXPECT_EQ(trend.RecordCount(), 4);
}

TEST_F(TrendTest, RollingWindowTrimsAWholeGridCell)
{
    trend.SetMaxRecords(1000);
    trend.SetGridXPixel(50);
    int seen = -1;
    trend.OnMaxRecords = [&](QObject*) { seen = trend.RecordCount(); };
    trend.SetStartRecording(true);
    // The limit is tested before a tick stores its record, so tick 1001 still finds 1000 records
    // and passes. Tick 1002 finds 1001, fires the event, removes one grid cell of 50 and adds its
    // own: 1001 - 50 + 1 = 952.
    Ticks(1001);
    EXPECT_EQ(seen, -1);
    Ticks(1);
    EXPECT_EQ(seen, 1001) << "fired before anything is removed";
    EXPECT_EQ(trend.RecordCount(), 952);

    // The limit holds only while the view flows. Without flow nothing is trimmed and the event
    // stays silent: 952 + 2000 = 2952.
    trend.SetFlow(false);
    seen = -1;
    Ticks(2000);
    EXPECT_EQ(seen, -1);
    EXPECT_EQ(trend.RecordCount(), 2952);
}

TEST_F(TrendTest, AddAndReadBack)
{
    TChSettings* ch = trend.GetChannel1();
    // Channel 1 maps 2000 digits to 20 units, 0.01 a digit, so 2.5 becomes 250. Channel 2 keeps
    // the default 0.1 a digit, so 12.5 becomes 125.
    ch->SetDigitalFrom(-1000);
    ch->SetDigitalTo(1000);
    ch->SetValueFrom(-10.0f);
    ch->SetValueTo(10.0f);
    EXPECT_TRUE(trend.AddDigit({-1000, 5, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(trend.AddDigit({2000, 70000, -3, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(trend.AddValue({2.5f, 12.5f, -1.0f, 0, 0, 0, 0, 1000.0f}));
    EXPECT_EQ(Digit(0, 1), -1000);
    // A digit beyond DigitalTo is kept as it is; only the range of a word limits it.
    EXPECT_EQ(Digit(1, 1), 2000);
    EXPECT_EQ(Digit(1, 2), 65535);
    EXPECT_EQ(Digit(1, 3), 0);
    EXPECT_EQ(Digit(2, 1), 250);
    EXPECT_EQ(Digit(2, 2), 125);
    EXPECT_EQ(Digit(2, 3), 0);
    EXPECT_EQ(Digit(2, 8), 10000);
    TDateTime t = 1.5;
    TGaTrend::TValues v{};
    ASSERT_TRUE(trend.ReadValue(2, t, v));
    EXPECT_NEAR(v[0], 2.5f, 1e-5);
    EXPECT_NEAR(v[1], 12.5f, 1e-5);
    // These two conversions work with words counted from DigitalFrom, unlike ReadDigit. Word 1000
    // is -10 + 1000 * 0.01 = 0, and the value 10 is word 2000 although its digit is 1000.
    EXPECT_FLOAT_EQ(trend.DigitToValue(1, 1000), 0.0f);
    EXPECT_EQ(trend.ValueToDigit(1, 10.0f), 2000);
    // Channels run from 1 to 8; numbers outside give 0.
    EXPECT_EQ(trend.DigitToValue(9, 5), 0.0f);
    EXPECT_EQ(trend.ValueToDigit(0, 5.0f), 0);

    t = 1.5;
    EXPECT_FALSE(trend.ReadRecTime(3, t));
    EXPECT_FALSE(trend.ReadRecTime(-1, t));
    EXPECT_EQ(t, 1.5) << "outputs untouched";

    trend.SetStartRecording(true);
    // Counted after the start, since starting has already inserted separators between the three
    // records.
    const int count = trend.RecordCount();
    EXPECT_FALSE(trend.AddDigit({}));
    EXPECT_FALSE(trend.AddValue({}));
    EXPECT_EQ(trend.RecordCount(), count);
}

TEST_F(TrendTest, RecordInfoNeedsTwoRecords)
{
    int changes = 0;
    trend.OnRecNoChanged = [&](QObject*) { ++changes; };
    Add(1);
    EXPECT_EQ(trend.RecordInfo().TotalRecords(), 0);
    EXPECT_EQ(trend.RecordInfo().FirstRecord(), 0.0);
    EXPECT_EQ(trend.RecordInfo().LastRecord(), 0.0);
    Add(1);
    EXPECT_EQ(trend.RecordInfo().TotalRecords(), 2);
    // A TDateTime counts days, so a value above 40000 tells a real clock time from the 0.0 of an
    // empty one.
    EXPECT_GT(trend.RecordInfo().FirstRecord(), 40000.0);
    EXPECT_GE(trend.RecordInfo().LastRecord(), trend.RecordInfo().FirstRecord());
    // The event is raised by the first record too, although the record info still reports 0 then.
    EXPECT_EQ(changes, 2);

    trend.DeleteRecords(2); // more than count - 1: nothing
    EXPECT_EQ(trend.RecordCount(), 2);
    trend.DeleteRecords(1);
    EXPECT_EQ(trend.RecordCount(), 1);
    trend.ClearRecords();
    EXPECT_EQ(trend.RecordCount(), 0);
    EXPECT_FALSE(trend.StartRecording());
}

// Both ends of the range belong to it, so 0 to 3 covers all four records, while -1, 4 and a
// reversed range are refused. Channel 1 is constant, so its minimum and maximum both fall on the
// first record.
TEST_F(TrendTest, FindMinMax)
{
    trend.AddDigit({5, 10, 0, 0, 0, 0, 0, 0});
    trend.AddDigit({5, 3, 0, 0, 0, 0, 0, 0});
    trend.AddDigit({5, 30, 0, 0, 0, 0, 0, 0});
    trend.AddDigit({5, 3, 0, 0, 0, 0, 0, 0});
    TDateTime t0, t1, t2;
    trend.ReadRecTime(0, t0);
    trend.ReadRecTime(1, t1);
    trend.ReadRecTime(2, t2);
    EXPECT_FALSE(trend.FindMinMax(-1, 3));
    EXPECT_FALSE(trend.FindMinMax(0, 4));
    EXPECT_FALSE(trend.FindMinMax(3, 1));
    ASSERT_TRUE(trend.FindMinMax(0, 3));
    EXPECT_FLOAT_EQ(trend.GetMinMax(1)->Min(), 0.5f);
    EXPECT_FLOAT_EQ(trend.GetMinMax(1)->Max(), 0.5f);
    EXPECT_EQ(trend.GetMinMax(1)->MinDateTime(), t0);
    EXPECT_EQ(trend.GetMinMax(1)->MaxDateTime(), t0);
    EXPECT_FLOAT_EQ(trend.GetMinMax(2)->Min(), 0.3f);
    EXPECT_FLOAT_EQ(trend.GetMinMax(2)->Max(), 3.0f);
    EXPECT_EQ(trend.GetMinMax(2)->MinDateTime(), t1) << "ties keep the earliest record";
    EXPECT_EQ(trend.GetMinMax(2)->MaxDateTime(), t2);
}

TEST_F(TrendTest, SavePartAppendsAndSaveReplaces)
{
    Add(10, 100);
    const QString part = Path("part.trd");
    // A range of a single record is refused before a file is created.
    EXPECT_EQ(trend.SavePartToFile(part, 3, 3), -1);
    EXPECT_FALSE(QFileInfo::exists(part));
    // Ends outside the list are cut to it: -5 to 1 saves records 0 and 1, and 8 to 99 appends
    // records 8 and 9, four in the file.
    EXPECT_EQ(trend.SavePartToFile(part, -5, 1), 0);
    EXPECT_EQ(trend.SavePartToFile(part, 8, 99), 0);
    TTrendRecordList back;
    ASSERT_EQ(ReadTrendFile(part, back), trdOk);
    ASSERT_EQ(back.Count(), 4);
    EXPECT_EQ(back[1].Words[0], 101);
    EXPECT_EQ(back[2].Words[0], 108);

    const QString all = Path("all.trd");
    ASSERT_EQ(trend.SaveToFile(all), 0);
    ASSERT_EQ(trend.SaveToFile(all), 0);
    // A record takes 24 bytes, an 8-byte time and eight 2-byte words. The second save replaced the
    // first, or the size would be 480.
    EXPECT_EQ(QFileInfo(all).size(), 10 * 24);
    EXPECT_EQ(trend.SaveToFile(Path("missing/x.trd")), ENOENT);
}

// A recording saved or appended on a volume with no room (or room for part of it) keeps the
// old recording whole and says the system's reason; so does a read-only volume.
TEST_F(TrendTest, SavesThatCannotBeWrittenKeepTheOldRecording)
{
    Add(2000, 100); // 48000 bytes
    enum class Volume { NoRoom, SomeRoom, ReadOnly };
    const struct {
        const char* name;
        Volume volume;
        int error;
    } cases[] = {{"no room", Volume::NoRoom, ENOSPC}, {"room for part", Volume::SomeRoom, ENOSPC},
                 {"read-only", Volume::ReadOnly, EROFS}};
    for (const auto& c : cases) {
        for (const bool part : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (part ? ", part appended" : ", saved"));
            // Each pass gets a volume of its own, so the space filled or the read-only state of
            // one pass cannot reach the next.
            testsupport::SmallVolume volume;
            if (!volume.Mounted())
                GTEST_SKIP() << qPrintable(volume.Why());
            const QString path = volume.Path("scope.trd");
            ASSERT_EQ(trend.SavePartToFile(path, 0, 9), 0);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray old = file.readAll();
            file.close();
            if (c.volume == Volume::ReadOnly)
                ASSERT_TRUE(volume.SetReadOnly(true));
            else
                volume.Fill(c.volume == Volume::NoRoom ? 0 : 16384);
            // The append needs 1990 * 24 = 47760 bytes and the full save 48000, both more than the
            // 16384 of the case with some room, so the write fails part way at the latest.
            const int error = part ? trend.SavePartToFile(path, 10, 1999) : trend.SaveToFile(path);
            EXPECT_EQ(error, c.error) << qPrintable(TrendFileErrorText(error));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), old);
            file.close();
            // The recording is the sole entry, so a failed save leaves no helper file behind.
            EXPECT_EQ(volume.Entries(), QStringList{"scope.trd"});
            volume.SetReadOnly(false);
        }
    }
    EXPECT_EQ(TrendFileErrorText(ENOSPC), "No space left on device");
}

TEST_F(TrendTest, LoadAppendsBehindASeparatorRunOrReplaces)
{
    Add(4, 100);
    const QString path = Path("four.trd");
    ASSERT_EQ(trend.SaveToFile(path), 0);
    trend.ClearRecords();
    Add(3, 7);
    trend.SetStartRecording(true);
    // Three records and the five separators of the start make 8. The load adds five more
    // separators and the four records from the file, 17 in all, with the loaded ones at indices 13
    // to 16.
    const int before = trend.RecordCount();
    EXPECT_EQ(trend.LoadFromFile(path), 0);
    EXPECT_FALSE(trend.StartRecording());
    EXPECT_EQ(trend.RecordCount(), before + 5 + 4);
    EXPECT_EQ(Digit(0), 7);
    EXPECT_EQ(Digit(trend.RecordCount() - 4), 100);
    EXPECT_EQ(Digit(trend.RecordCount() - 1), 103);

    // With true the file replaces the records, so no separators are needed and index 0 is the
    // file's first record.
    EXPECT_EQ(trend.LoadFromFileEx(path, true), 0);
    EXPECT_EQ(trend.RecordCount(), 4);
    EXPECT_EQ(Digit(0), 100);
}

TEST_F(TrendTest, FailedOrRefusedLoadChangesNothing)
{
    Add(3, 7);
    const QString broken = Path("broken.trd");
    // Two records of 24 bytes, the second with a time that is not a number. The load has to reject
    // the file after a readable first record without having touched the list.
    QByteArray bytes(48, '\0');
    const double nan = std::nan("");
    std::memcpy(bytes.data() + 24, &nan, 8);
    {
        // The inner block closes the file, so its bytes are written out before the load reads
        // them.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    trend.SetStartRecording(true);
    EXPECT_EQ(trend.RecordCount(), 8);
    EXPECT_EQ(trend.LoadFromFileEx(broken, true), trdErrNotTrendFile);
    EXPECT_EQ(trend.LoadFromFile(Path("missing.trd")), ENOENT);
    EXPECT_EQ(trend.RecordCount(), 8);
    EXPECT_EQ(Separators(), 5);
    EXPECT_EQ(Digit(0), 7);
    EXPECT_TRUE(trend.StartRecording());
}

TEST_F(TrendTest, DestroyingARecordingTrendLeavesTheFlashService)
{
    // Created on the heap so that it can be deleted in mid-test while it still records.
    auto* other = new TGaTrend;
    other->Loaded();
    int events = 0;
    other->OnRecNoChanged = [&](QObject*) { ++events; };
    other->SetStartRecording(true);
    // Taking data again must not register the trend twice: one entry is expected.
    other->GetData();
    other->GetData();
    EXPECT_EQ(FlashEntriesOf(other), 1);
    events = 0;
    delete other;
    EXPECT_EQ(FlashEntriesOf(other), 0);
    EXPECT_EQ(events, 0) << "no events from a trend being destroyed";
    // An entry left behind would be called here, with its trend already gone.
    StepFlashForTests(clock, 20, 100); // nothing left to call
}
