// Helpers of the update tests: waiting for the event loop within a bound, and reading and writing
// the files of a release or a program folder.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

// Long enough for any machine; a test that waits this long has failed anyway.
constexpr int WaitLimit = 30000;

// Lets the event loop run until `done` holds or the limit passes.
inline bool waitUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(WaitLimit);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

inline void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}
