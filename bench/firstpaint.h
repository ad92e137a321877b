// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ends a start-up run: once the first paint of a window is done, prints the moment on the
// monotonic clock ("first-paint <ms>") for the parent that started the process, and quits.

#include "stats.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>

class FirstPaintQuit : public QObject {
public:
    explicit FirstPaintQuit(QWidget *window) : window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == window) {
            seen = true;
            // Queued: the whole window is painted and flushed before the loop runs this.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::printf("first-paint %.3f\n", bench::monotonicMs());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *window;
    bool seen = false;
};
