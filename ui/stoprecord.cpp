// SPDX-License-Identifier: GPL-3.0-or-later
#include "stoprecord.h"

#include "cardname.h"
#include "onsetsource.h"
#include "remembered.h"

#include <array>
#include <map>

namespace {
// The text of one of the program's own keys, shared by every row that holds it (the run's rows are
// kept for as long as it lasts).
QString Key(const char *key)
{
    // Looked up by the pointer's address, not by its text, so `key` must be a constant that lives
    // as long as the program: a reused buffer would keep giving its first text. The map has no
    // lock, so calls must not overlap between threads.
    static std::map<const char *, QString> keys;
    const auto [at, added] = keys.try_emplace(key);
    if (added)
        at->second = QString::fromLatin1(key);
    return at->second;
}

QString OpponentText(TSecondSeat opponent)
{
    // "none" is a game of one player; "person" is a second player who is not the computer.
    return Key(opponent ? OpponentKey(*opponent) : "none");
}

// A card's name, one shared text a card.
QString CardKey(game::TCard card)
{
    // Built once, at the first call, for the indices 0 to 52. CardIndex must stay in that range,
    // as the subscript is not checked.
    static const auto names = [] {
        std::array<QString, 53> all;
        for (std::uint8_t i = 0; i < all.size(); ++i)
            all[i] = QString::fromStdString(game::CardName(game::CardOfIndex(i)));
        return all;
    }();
    return names[game::CardIndex(card)];
}

QString VerdictKey(game::TJudgement judgement)
{
    switch (judgement) {
    case game::TJudgement::CorrectCard:
        return QStringLiteral("correct");
    case game::TJudgement::BadSuit:
        return QStringLiteral("bad-suit");
    case game::TJudgement::WrongCard:
        break;
    }
    return QStringLiteral("wrong");
}
} // namespace

records::TStopRecord StopRecord(const game::TSettings &settings, const TScoredStop &scored, const TNames &names,
                                TSecondSeat opponent)
{
    const game::TStop &stop = scored.stop;
    records::TStopRecord record;
    record.time = scored.time;
    record.round = stop.round;
    record.player = stop.player;
    // Any player number other than 2 gets the first name.
    record.playerName = stop.player == 2 ? names.name2 : names.name1;
    record.card = CardKey(stop.current);
    record.target = CardKey(stop.target);
    record.verdict = VerdictKey(stop.verdict.judgement);
    record.points = int(stop.verdict.points);
    record.reactionNs = stop.reactionNs;
    record.anticipated = stop.Anticipated();
    record.onsetSource = Key(game::OnsetSourceText(stop.source));
    // The pace and the scoring rules are stored with each stop, so a change of settings between
    // stops keeps earlier rows true.
    record.paceMs = settings.iInterval;
    record.wrongCard = Key(WrongCardKey(settings.wrongCard));
    record.badSuit = Key(BadSuitKey(settings.badSuit));
    record.opponentLevel = OpponentText(opponent);
    record.score1 = scored.score1;
    record.score2 = scored.score2;
    return record;
}

TSecondSeat SecondSeat(const game::TGame &game)
{
    // Asks the game and not the settings, because a newly chosen opponent takes the seat only at
    // the next New.
    if (game.iPlayers() != 2)
        return std::nullopt;
    // Compares addresses, so Opponent() must point into OpponentLevels itself, not at a copy.
    // Index 0 becomes TOpponent(1), so the table and the enum must keep the same order.
    for (std::size_t i = 0; i < game::OpponentLevels.size(); ++i)
        if (game.Opponent() == &game::OpponentLevels[i])
            return game::TOpponent(i + 1); // the levels follow Person in TOpponent
    return game::TOpponent::Person;
}

records::TGameBegun GameBegun(const QDateTime &started, const TNames &names, TSecondSeat opponent)
{
    // The values follow the field order of TGameBegun. Without an opponent the row says one
    // player, an empty second name and "none", even if names.name2 holds text.
    return {0, started, opponent ? 2 : 1, names.name1, opponent ? names.name2 : QString(), OpponentText(opponent)};
}
