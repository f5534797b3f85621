#include "app/link/RequestPolicy.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool OneOf(int mode, std::initializer_list<int> modes)
{
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

} // namespace

TWaitFlag WaitFlagOf(qint8 kind)
{
    switch (kind) {
    case rkParameterRead: case rkRefreshRead: case rkBlockRead: return TWaitFlag::Read;
    case rkWrite: return TWaitFlag::Write;
    default: return TWaitFlag::None;
    }
}

bool IsToolMode(int mode)
{
    return OneOf(mode, {omParameter, omQuickSetup, omAdvance, omAutoTuning, omPID});
}

TRequestPolicy PolicyFor(qint8 kind, int mode, const TAdvanceLinkOptions& tool)
{
    TRequestPolicy policy;
    policy.Mode = quint8(mode);
    if (mode == omAdvance) {
        policy.ToolRequest = true;
        policy.ToolFirstWaitTicks = tool.FirstTimeoutMs / 10;
        policy.ToolSecondWaitTicks = tool.SecondTimeoutMs / 10;
        policy.AwaitReply = !(tool.Monitor || tool.Flasher);
        policy.AddCheck = tool.AddChecksum && !tool.Flasher;
        policy.FletcherCheck = tool.Fletcher;
        policy.CheckRule = tool.CheckRule;
        policy.Abort = TAbortAction::StopTool;
        policy.FlushOnSendFailure = false;
    } else if (mode == omParameter) {
        policy.Abort = TAbortAction::CloseProgress;
    }
    policy.SendNextWhileUp = !IsToolMode(mode);
    policy.SendNextBeforeStatus = OneOf(mode, {omParameter, omQuickSetup, omAutoTuning});
    policy.FlushAfterReply = OneOf(mode, {omAutoTuning, omPID});
    policy.WriteDoneOnExceptionText = kind == rkExceptionText && mode == omQuickSetup;
    // A write that cannot leave the port (the adapter pulled) is not given up on the spot: it
    // waits out the time-outs as one the drive did not hear, and the user decides (Retry once
    // the adapter is back), so that a write pass never runs on as if its writes had been tried.
    if (kind == rkWrite)
        policy.FlushOnSendFailure = false;
    if (mode != omAdvance)
        policy.Waits = WaitFlagOf(kind);
    return policy;
}
