/*
 * Both functions share one unsynchronised process-wide value, so a test's setting lasts until
 * reset.
 */
#include "platform/LinkTick.h"

namespace platform {

namespace {
constexpr int kDefaultLinkTickMs = 10;
int tickMs = kDefaultLinkTickMs;
} // namespace

int LinkTickMs()
{
    return tickMs;
}

void SetLinkTickMsForTests(int ms)
{
    tickMs = ms > 0 ? ms : kDefaultLinkTickMs;
}

} // namespace platform
