#pragma once
// A test fixture with a fresh temporary folder for each test, removed after it: tests that write
// files never see another test's files or leave any behind.
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

// A fresh temporary folder per test, for files the code under test writes.
class TempFolderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

} // namespace testsupport
