// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

// The pacer the program had before its deadline clock, kept as the pace benchmark's reference:
// a precise repeating QTimer whose period is only restarted on purpose:
// - requestInterval() with the interval it already has changes nothing, the period runs on;
//   another interval restarts a running period from now, and is only stored on a stopped timer;
// - setEnabled(true) on a stopped timer starts a full period, on a running one changes nothing.
class SteadyTimer : public QTimer {
    Q_OBJECT

public:
    explicit SteadyTimer(QObject *parent = nullptr);

    void requestInterval(int ms);
    void setEnabled(bool enabled);
    bool isEnabled() const { return isActive(); }
};
