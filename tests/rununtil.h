// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>
#include <QTimer>

// Runs the event loop until `done` holds, at most `timeoutMs`. Unlike QTest::qWaitFor, which sleeps
// 10 ms between its passes, it handles frames and ticks when they come, so they can be measured.
template <typename Done> bool RunUntil(Done done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(5);
    if (!done())
        loop.exec();
    return done();
}
