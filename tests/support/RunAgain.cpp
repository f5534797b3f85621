#include "support/RunAgain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace testsupport {

namespace {

int attempt = 1;
std::vector<std::string> marked;

} // namespace

bool LastAttempt()
{
    return attempt >= kRunAttempts;
}

void MarkForAnotherRun(const std::string& why)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return;
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::printf("[ again    ] %s, run %d of %d: %s\n", name.c_str(), attempt, kRunAttempts, why.c_str());
    marked.push_back(name);
}

int RunAllTestsAndThoseSpoiled()
{
    int result = RUN_ALL_TESTS();
    while (!marked.empty() && attempt < kRunAttempts) {
        ++attempt;
        std::string filter;
        for (const std::string& name : marked)
            filter += (filter.empty() ? "" : ":") + name;
        marked.clear();
        GTEST_FLAG_SET(filter, filter);
        result |= RUN_ALL_TESTS();
    }
    return result;
}

} // namespace testsupport
