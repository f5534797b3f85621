#pragma once
// A test run that the machine spoiled, not the code: one whose line could not keep its script's
// pace on a loaded machine (app/link/ScriptPace.h) shows nothing about the link either way. Its
// fixture marks it for another run and skips it, and the test main runs the tests so marked
// again, up to kRunAttempts runs in all; in the last one a run is judged as it went, failures
// and all. A fault of the code fails every run, so another run never hides it.
#include <string>

namespace testsupport {

inline constexpr int kRunAttempts = 3;

// Whether the tests now running are in their last run.
bool LastAttempt();
// Marks the test now running for another run (the fixture then skips it, saying `why`).
void MarkForAnotherRun(const std::string& why);
// Runs every test, then those marked, again, while runs are left; failed when any run failed.
// Where a report is asked for, `program`'s, that of a run followed by another is kept beside
// the last one's, its run's number added to its name.
int RunAllTestsAndThoseSpoiled(const std::string& program);

} // namespace testsupport
