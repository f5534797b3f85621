#pragma once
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
