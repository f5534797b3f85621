// The headers nearly every test program reads, parsed once for all of them: parsing gtest and
// the Qt headers was most of each test's compile time. Every test reuses the test support's
// precompiled copy, which holds only while a test is compiled with the same options; the
// support's options are public, and -Winvalid-pch says when one falls back to parsing.
// Keep it small: a large header costs more to load than it saves.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>
