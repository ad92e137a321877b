// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reactionlog.h"

#include <cstdint>
#include <vector>

namespace game {

// One player's figures kept up to date stop by stop: the same as TReactionLog::Figures over the
// stops added, at the cost of one stop each instead of the whole log.
class TRunningFigures {
public:
    void Clear();
    void Add(const TStop &stop);
    const TFigures &Figures() const { return figures; }

private:
    TFigures figures;
    std::vector<std::int64_t> sorted; // the times the four figures are over, fastest first
    std::int64_t sum = 0;
};

} // namespace game
