#include "support/RunAgain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace testsupport {

namespace {

int attempt = 1;
std::vector<std::string> marked;

// The report GoogleTest writes for `output` ("xml:<folder>/" names it after the program), or
// nothing where none is asked for. Its file stays the same for every run, so the report of a run
// followed by another is kept beside it under the run's number.
std::string ReportOf(const std::string& output, const std::string& program)
{
    const std::string kind = "xml:";
    if (output.rfind(kind, 0) != 0)
        return {};
    const std::string path = output.substr(kind.size());
    return !path.empty() && path.back() == '/' ? path + program + ".xml" : path;
}

void KeepReportOfRun(const std::string& report, int run)
{
    if (report.empty())
        return;
    const std::size_t dot = report.rfind(".xml");
    const std::string stem = dot == std::string::npos ? report : report.substr(0, dot);
    std::rename(report.c_str(), (stem + "-run" + std::to_string(run) + ".xml").c_str());
}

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

int RunAllTestsAndThoseSpoiled(const std::string& program)
{
    const std::string report = ReportOf(GTEST_FLAG_GET(output), program);
    int result = RUN_ALL_TESTS();
    while (!marked.empty() && attempt < kRunAttempts) {
        KeepReportOfRun(report, attempt);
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
