// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recordtypes.h"
#include "tgame.h"
#include "tsettings.h"
#include "tstop.h"

#include <QDateTime>
#include <QString>
#include <optional>

// A judged stop as the window saw it: the stop, the game's scores after it and when it was made.
struct TScoredStop {
    game::TStop stop;
    std::int64_t score1 = 0;
    std::int64_t score2 = 0;
    QDateTime time;
};

// The players' names as typed when the stop was made (the second empty in a game of one player).
struct TNames {
    QString name1;
    QString name2;
};

// Who plays the second seat of the game: a person or the computer at a level; none in a game of
// one player.
using TSecondSeat = std::optional<game::TOpponent>;
// Who plays it in the game as it now stands (since its New).
TSecondSeat SecondSeat(const game::TGame &game);

// The stored row of a stop, under the settings in force; its game key is the recorder's (left 0).
records::TStopRecord StopRecord(const game::TSettings &settings, const TScoredStop &stop, const TNames &names,
                                TSecondSeat opponent);
// The stored beginning of the game that a stop is the first of.
records::TGameBegun GameBegun(const QDateTime &started, const TNames &names, TSecondSeat opponent);
