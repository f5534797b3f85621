// Recording, the record list and the record file of the trend recorder.
#include "components/gauges/trend/Gatrend.h"

#include "components/gauges/trend/GatrendFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

using platform::NowDateTime;

namespace {

quint16 ClampWord(long long v)
{
    // Saturates instead of letting the cast wrap: -3 becomes 0 and 70000 becomes 65535.
    return quint16(v < 0 ? 0 : v > 65535 ? 65535 : v);
}

} // namespace

void TGaTrend::RegisterFlash(quint32 Code)
{
    if (Destroying)
        return;
    AddControl(this, qint64(Code));
}

// Switching on again while already recording is no no-op: it registers FInterval anew and marks
// another period change. Either way a running RunInterval2 phase ends here.
void TGaTrend::SetStartRecording(bool Value)
{
    FStartRecording = Value;
    Interval2Active = false;
    FlowActive = FFlow && Value;
    if (Value && !Destroying) {
        RegisterFlash(FInterval);
        AddSeparator(Records.Count() - 1);
    } else {
        DelControl(this);
    }
}

// Values below 100 are ignored, as is the current value, so setting the same interval again leaves
// no separator in the records.
void TGaTrend::SetInterval(quint32 Value)
{
    if (Value < 100 || Value == FInterval)
        return;
    FInterval = Value;
    if (FStartRecording) {
        AddSeparator(Records.Count() - 1);
        RegisterFlash(FInterval);
    }
}

// Stored for the next RunInterval2 call; a phase already running keeps the rate it was registered
// with.
void TGaTrend::SetInterval2(quint32 Value)
{
    if (Value >= 100)
        FInterval2 = Value;
}

// Trims nothing by itself. GetData applies the limit on its next sample, and then just if FFlow is
// set.
void TGaTrend::SetMaxRecords(int Value)
{
    if (Value >= 100)
        FMaxRecords = Value;
}

void TGaTrend::SetFlow(bool Value)
{
    FFlow = Value;
    FlowActive = Value && FStartRecording;
}

// Puts the run in front of record Index, with the words of the record before it. Callers pass the
// last index: with 10 records Index is 9, the five separators take places 9 to 13 and the newest
// record moves to 14. The list thus still ends in the newest record, whose time RecordNoChanged
// reports. With fewer than two records nothing is inserted.
void TGaTrend::AddSeparator(int Index)
{
    if (!FOptions.Contains(opSeparator) || Index < 1 || Index > Records.Count() - 1)
        return;
    TTrendRecord separator = Records[Index - 1];
    separator.Time = 0.0;
    try {
        Records.Insert(Index, separator, SeparatorRunLength);
    } catch (const std::bad_alloc&) {
        // Out of memory: the period change goes unmarked rather than the recorder failing.
    }
}

void TGaTrend::WMFlash(quint32, qint64)
{
    if (!FStartRecording)
        return;
    // Counted before the FNews test, so ticks without news use up the phase too. With a countdown
    // of 3 the third tick returns to FInterval and then goes on to take its own sample.
    if (Interval2Active && --Interval2Countdown < 1) {
        Interval2Active = false;
        RegisterFlash(FInterval);
        AddSeparator(Records.Count() - 1);
    }
    if (FSampleOnNews && !FNews)
        return;
    // Cleared before the sample is taken and OnInterval runs, so a flag raised during either of
    // them still counts for the next tick.
    FNews = false;
    GetData();
    if (OnInterval)
        OnInterval(this);
}

// Samples at FInterval2 for n ticks, after which WMFlash returns to FInterval. An n below 1
// behaves like 1, since the countdown is decremented before it is tested. A call during a running
// phase restarts the count.
void TGaTrend::RunInterval2(int n)
{
    if (!FStartRecording)
        return;
    Interval2Countdown = n;
    Interval2Active = true;
    RegisterFlash(FInterval2);
    AddSeparator(Records.Count() - 1);
}

// The time stamp is taken here, so a record carries the moment it was appended, whichever caller
// supplied the words.
void TGaTrend::AppendRecord(const quint16 (&Words)[TrendChannelCount])
{
    TTrendRecord record;
    record.Time = NowDateTime();
    std::copy(std::begin(Words), std::end(Words), std::begin(record.Words));
    try {
        Records.Append(record);
    } catch (const std::bad_alloc&) {
        // Out of memory: this sample is lost, the recorder keeps running.
    }
}

void TGaTrend::GetData()
{
    if (Destroying)
        return;
    InGetData = true;
    if (FFlow && Records.Count() - 1 >= FMaxRecords) {
        // Trim a whole grid cell's worth at once; the handler may still save the records.
        const int n = Records.Count() - 1 - (FMaxRecords - FGridXPixel);
        if (OnMaxRecords)
            OnMaxRecords(this);
        // With FMaxRecords 1000 and FGridXPixel 20, the trim starts at 1001 records: n is 1000 -
        // 980 = 20, and 981 remain before the new sample is added. If the handler has emptied the
        // list meanwhile, the range check in DeleteRecords drops the call.
        DeleteRecords(n);
        // Removing the oldest records shifts the index of those that stay, so the display starts
        // again from record 0.
        FFirstDisplayedIndex = 0;
        DrawStartX = 0;
        DrawGrid(FCurveRect, true);
    }
    AppendRecord(CurrentSample);
    RecordNoChanged();
    DrawNewRecord();
    InGetData = false;
}

// Refused while recording, so records added by hand do not mix with the timed samples. Words are
// stored relative to DigitalFrom: digit 1500 with DigitalFrom 1000 is kept as 500. The subtraction
// runs in long long so that it cannot overflow an int.
bool TGaTrend::AddDigit(const TDigits& Digits)
{
    if (FStartRecording)
        return false;
    quint16 words[TrendChannelCount];
    for (int i = 0; i < TrendChannelCount; ++i)
        words[i] = ClampWord((long long)Digits[i] - FChannels[i]->DigitalFrom());
    AppendRecord(words);
    RecordNoChanged();
    return true;
}

bool TGaTrend::AddValue(const TValues& Values)
{
    if (FStartRecording)
        return false;
    quint16 words[TrendChannelCount];
    // ValueToDigit numbers channels from 1, the arrays from 0.
    for (int i = 0; i < TrendChannelCount; ++i)
        words[i] = ValueToDigit(i + 1, Values[i]);
    AppendRecord(words);
    RecordNoChanged();
    return true;
}

// A separator counts as a record here: the result is true and Time is 0.0. On false, Time keeps
// its old content.
bool TGaTrend::ReadRecTime(int Index, TDateTime& Time) const
{
    if (Index < 0 || Index > Records.Count() - 1)
        return false;
    Time = Records[Index].Time;
    return true;
}

bool TGaTrend::ReadDigit(int Index, TDateTime& Time, TDigits& Digits) const
{
    if (Index < 0 || Index > Records.Count() - 1)
        return false;
    const TTrendRecord& r = Records[Index];
    Time = r.Time;
    // Reverses the offset of AddDigit: word 500 with DigitalFrom 1000 reads as 1500. A digit that
    // was clamped when stored comes back as the clamped value.
    for (int i = 0; i < TrendChannelCount; ++i)
        Digits[i] = int(std::min<long long>((long long)r.Words[i] + FChannels[i]->DigitalFrom(),
                                            std::numeric_limits<int>::max()));
    return true;
}

bool TGaTrend::ReadValue(int Index, TDateTime& Time, TValues& Values) const
{
    if (Index < 0 || Index > Records.Count() - 1)
        return false;
    const TTrendRecord& r = Records[Index];
    Time = r.Time;
    for (int i = 0; i < TrendChannelCount; ++i)
        Values[i] = DigitToValue(i + 1, r.Words[i]);
    return true;
}

// Linear scaling in which word 0 is ValueFrom. For digits 0 to 4000 and values 0 to 100, word 1000
// gives 25. A word beyond the digital span is extrapolated past ValueTo, not cut off.
float TGaTrend::DigitToValue(int Channel, quint16 Word) const
{
    const TChSettings* ch = GetChannel(Channel);
    if (!ch)
        return 0.0f;
    const double digits = double(ch->DigitalTo()) - ch->DigitalFrom();
    // An empty digital range would divide by zero below.
    if (digits == 0.0)
        return ch->ValueFrom();
    return float(ch->ValueFrom() + Word * (double(ch->ValueTo()) - ch->ValueFrom()) / digits);
}

quint16 TGaTrend::ValueToDigit(int Channel, float Value) const
{
    const TChSettings* ch = GetChannel(Channel);
    if (!ch)
        return 0;
    const double values = double(ch->ValueTo()) - ch->ValueFrom();
    if (values == 0.0)
        return 0;
    const double word = (double(Value) - ch->ValueFrom()) * (double(ch->DigitalTo()) - ch->DigitalFrom()) / values;
    // Catches a NaN or infinite input value, which llrint could not convert.
    if (!std::isfinite(word))
        return 0;
    // Bounded first because llrint is undefined for results outside long long; ClampWord then
    // brings the number into the word range.
    return ClampWord(std::llrint(qBound(-1e9, word, 1e9)));
}

void TGaTrend::DeleteRecords(int n)
{
    // Refuses to remove the whole list: at least one record stays. ClearRecords is the way to
    // empty it.
    if (n < 0 || n > Records.Count() - 1)
        return;
    Records.DeleteFirst(n);
    RecordNoChanged();
}

void TGaTrend::ClearRecords()
{
    const bool recording = FStartRecording;
    SetStartRecording(false);
    FFirstDisplayedIndex = 0;
    DrawStartX = 0;
    Records.Clear();
    if (!Destroying)
        PaintRecords(0, -1);
    // The list is empty by now, so restarting adds no separator in front of the first new sample.
    SetStartRecording(recording);
    FRecordInfo.FFirstDisplayedRec = 0;
    FRecordInfo.FLastDisplayedRec = 0;
    RecordNoChanged();
}

void TGaTrend::RecordNoChanged()
{
    const int count = Records.Count();
    // A single record is reported as none, with both times 0.0. Separators are included in the
    // total.
    FRecordInfo.FTotalRecords = count >= 2 ? count : 0;
    FRecordInfo.FFirstRecord = count >= 2 ? Records[0].Time : 0.0;
    FRecordInfo.FLastRecord = count >= 2 ? Records[count - 1].Time : 0.0;
    if (OnRecNoChanged && !Destroying)
        OnRecNoChanged(this);
}

bool TGaTrend::FindMinMax(int From, int To)
{
    if (From < 0 || To > Records.Count() - 1 || From > To)
        return false;
    for (int c = 0; c < TrendChannelCount; ++c) {
        quint16 lo = Records[From].Words[c];
        quint16 hi = lo;
        TDateTime loTime = Records[From].Time;
        TDateTime hiTime = loTime;
        for (int i = From + 1; i <= To; ++i) {
            const TTrendRecord& r = Records[i];
            // A separator repeats the words of an earlier record and has no time of its own, so it
            // must not set an extreme.
            if (IsSeparator(r))
                continue;
            // Strict comparison keeps the time of the first occurrence when a value repeats.
            if (r.Words[c] < lo) {
                lo = r.Words[c];
                loTime = r.Time;
            } else if (r.Words[c] > hi) {
                hi = r.Words[c];
                hiTime = r.Time;
            }
        }
        TMinMax* mm = FMinMax[c];
        mm->SetMin(DigitToValue(c + 1, lo));
        mm->SetMinDateTime(loTime);
        mm->SetMax(DigitToValue(c + 1, hi));
        mm->SetMaxDateTime(hiTime);
    }
    return true;
}

int TGaTrend::SaveToFile(const QString& Name)
{
    return WriteTrendFile(Name, Records.Data(), Records.Count());
}

int TGaTrend::SavePartToFile(const QString& Name, int From, int To)
{
    From = qMax(From, 0);
    To = qMin(To, Records.Count() - 1);
    // At least two records must remain after the limits are applied: From 5 and To 5 returns -1,
    // while From -3 and To 9 writes records 0 to 9.
    if (To - From <= 0)
        return -1;
    return AppendTrendFile(Name, Records.Data(From), To - From + 1);
}

int TGaTrend::LoadFromFileEx(const QString& Name, bool ClearFirst)
{
    // The whole file is read and checked before anything changes: a file that cannot be read or
    // holds no trend records leaves the trend as it was.
    TTrendRecordList loaded;
    if (const int rc = ReadTrendFile(Name, loaded))
        return rc;
    if (!ClearFirst && !Records.IsEmpty()) {
        try {
            // Room for the loaded records and one separator run is secured while the trend is
            // still untouched, so the insert and the append below cannot run out of memory
            // halfway. An empty or cleared list takes over the loaded buffer by Swap and needs no
            // room.
            Records.Reserve(loaded.Count() + SeparatorRunLength);
        } catch (const std::bad_alloc&) {
            return ENOMEM;
        }
    }
    // Unlike ClearRecords, loading leaves the recorder stopped.
    SetStartRecording(false);
    if (ClearFirst) {
        FFirstDisplayedIndex = 0;
        DrawStartX = 0;
        Records.Clear();
    }
    AddSeparator(Records.Count() - 1);
    if (Records.IsEmpty())
        Records.Swap(loaded);
    else
        Records.AppendRange(loaded.Data(), loaded.Count());
    RecordNoChanged();
    if (isVisible()) {
        const int last = Records.Count() - 1;
        if (FOptions.Contains(opShowLast))
            PaintRecords(last - CurveWidth, last);
        else
            PaintRecords(0, last);
    }
    return trdOk;
}

int TGaTrend::LoadFromFile(const QString& Name)
{
    return LoadFromFileEx(Name, false);
}
