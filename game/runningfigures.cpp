// SPDX-License-Identifier: GPL-3.0-or-later
#include "runningfigures.h"

#include <algorithm>

namespace game {

// Keeps one player's figures current as stops are added, holding the counted times sorted beside
// their sum. The player number is not looked at here, so the caller must pass only that player's
// stops.
void TRunningFigures::Clear()
{
    figures = {};
    std::vector<std::int64_t>().swap(sorted); // a long game's memory goes back
    sum = 0;
}

void TRunningFigures::Add(const TStop &stop)
{
    ++figures.stops;
    switch (stop.verdict.judgement) {
    case TJudgement::CorrectCard:
        if (stop.Anticipated()) {
            ++figures.anticipations;
            return;
        }
        // Only a counted correct card gets past the switch to the times.
        ++figures.correctCard;
        break;
    case TJudgement::BadSuit:
        ++figures.badSuit;
        return;
    case TJudgement::WrongCard:
        ++figures.wrongCard;
        return;
    }
    if (!stop.reactionNs)
        return;
    const std::int64_t t = *stop.reactionNs;
    // Inserted in its place, so the fastest stays in front and the median in the middle without a
    // sort.
    sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), t), t);
    sum += t;
    figures.lastNs = t;
    figures.fastestNs = sorted.front();
    figures.meanNs = sum / static_cast<std::int64_t>(sorted.size());
    const std::size_t middle = sorted.size() / 2;
    figures.medianNs = sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

} // namespace game
