// SPDX-License-Identifier: GPL-3.0-or-later
#include "steadytimer.h"

SteadyTimer::SteadyTimer(QObject *parent) : QTimer(parent)
{
    setTimerType(Qt::PreciseTimer);
}

void SteadyTimer::requestInterval(int ms)
{
    // QTimer::setInterval restarts an active timer even for the same value, which would add
    // the handler's run time to every period.
    if (ms != interval())
        setInterval(ms);
}

void SteadyTimer::setEnabled(bool enabled)
{
    if (enabled == isActive())
        return;
    if (enabled)
        start();
    else
        stop();
}
