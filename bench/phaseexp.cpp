// SPDX-License-Identifier: GPL-3.0-or-later
// throwaway: commit at previous onset + X, see lag
#include "monotonicalarm.h"
#include "monotonicclock.h"
#include "presentationclock.h"
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
using namespace timing;
// Measures how the lag from paint to reported onset depends on when the window is painted. A timer
// makes the first paint; from then on each reported onset arms an alarm X ms after it, whose ring
// paints the next colour and so brings the next report. After the thirtieth paint is reported, the
// program quits.
class W : public QWidget {
public:
    int c = 0;
    W()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(200, 150);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor::fromHsv(c * 47 % 360, 200, 220));
    }
};
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    W w;
    PresentationClock clock;
    w.show();
    clock.watch(&w);
    std::uint64_t serial = 0;
    std::map<std::uint64_t, std::int64_t> paint;
    std::int64_t prev = -1;
    // Milliseconds to nanoseconds: 4.5 gives 4,500,000. Unset gives 0, an alarm at the onset
    // itself.
    const double X = qEnvironmentVariable("X").toDouble() * 1e6;
    MonotonicAlarm alarm;
    auto doPaint = [&] {
        ++serial;
        clock.beforePaint(&w, serial);
        w.c = serial;
        // Draws before it returns, so the time taken next follows the drawing; update() would only
        // queue it.
        w.repaint();
        paint[serial] = MonotonicNs();
        clock.afterPaint(serial, paint[serial]);
    };
    MonotonicAlarm pre;
    const double Y = qEnvironmentVariable("Y").toDouble() * 1e6;
    QObject::connect(&pre, &MonotonicAlarm::rang, &w, [&] {
        if (qEnvironmentVariableIsSet("REPAINT"))
            w.repaint(0, 0, 4, 4);
        else
            clock.requestFrame();
    });
    QObject::connect(&alarm, &MonotonicAlarm::rang, &w, doPaint);
    QObject::connect(&clock, &PresentationClock::presented, &w, [&](std::uint64_t s, const FrameOnset &o) {
        printf("%3llu lag %.3f delta %.3f\n", (unsigned long long)s, (o.onsetNs - paint[s]) / 1e6,
               prev > 0 ? (o.onsetNs - prev) / 1e6 : 0.0);
        prev = o.onsetNs;
        if (serial < 30) {
            alarm.arm(o.onsetNs + std::int64_t(X));
            // With X=10 and Y=3, this rings 7 ms after the onset, 3 ms ahead of the paint.
            if (Y > 0)
                pre.arm(o.onsetNs + std::int64_t(X - Y));
        } else
            QTimer::singleShot(300, &app, &QApplication::quit);
    });
    QTimer::singleShot(1500, &w, doPaint);
    return app.exec();
}
