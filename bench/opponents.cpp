// SPDX-License-Identifier: GPL-3.0-or-later
// Computer opponents at play, three ways, each level in the window exactly as a player meets it:
// - match: an hour of game time for each level, two computers of that level: the window's own in
//   seat 2, and the same model, on a generator of its own, typing player 1's key through the key
//   preview; a won round is started again a second later. Time is a clock this program moves, from
//   one deadline to the next (the pacer's, the window's computer's, player 1's presses), so an hour
//   takes seconds. Prints each seat's stops, verdicts, score and reaction times, and resident memory.
// - solo: each level alone in seat 2 at 2 s a card, so that every press lands on the card it was
//   decided on: the measured median reaction time, miss rate and rates of false stops.
// - onsets: real time, 0.25 s a card: how late each card's onset is against its deadline, with
//   nobody pressing and with an expert computer against the model typing player 1's key.
// - rounds: each level alone in seat 2 at each pace, 1,000 rounds of the game itself (no window) on
//   a clock moved from tick to press: the share of rounds it ends within MaxPasses passes of the
//   target, within three, the passes it needs, and its points per round.
// Usage: bench_opponents [match|solo|onsets|rounds|all] [hours, seconds or rounds];
// ZELTO_BENCH_SEED (default 1).

#include "deadline.h"
#include "fakeclock.h"
#include "gameapplication.h"
#include "monotonicclock.h"
#include "opponent.h"
#include "realtime.h"
#include "stats.h"
#include "tfzelto.h"
#include "windowparts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

using namespace game;

namespace {
std::uint32_t seed()
{
    const char *text = std::getenv("ZELTO_BENCH_SEED");
    return text ? std::uint32_t(std::strtoul(text, nullptr, 10)) : 1u;
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

QAction *levelItem(const TfZelto &w, int level)
{
    const WindowParts &p = parts(w);
    QAction *items[] = {p.mSettingsOpponentBeginner, p.mSettingsOpponentAverage, p.mSettingsOpponentGood,
                        p.mSettingsOpponentExpert};
    return items[level];
}

QAction *paceItem(const TfZelto &w, int ms)
{
    const WindowParts &p = parts(w);
    return ms == 250    ? p.mSettingsTime25
           : ms == 500  ? p.mSettingsTime50
           : ms == 1000 ? p.mSettingsTime100
                        : p.mSettingsTime200;
}

// Player 1 as the model plays it: decided at each onset of the window's cards, typed at its time.
struct ModelAtTheKeyboard {
    ModelAtTheKeyboard(const TfZelto &w, const TOpponentLevel &level, std::uint32_t seed)
        : w(w), random(seed), seat(level, random)
    {}

    // After each tick of the window.
    void cardShown()
    {
        const TGame &game = w.Game();
        if (!game.bRunning()) {
            seat.Cancel();
            return;
        }
        if (game.TargetOnsetNs() && *game.TargetOnsetNs() != lastTargetOnset) {
            lastTargetOnset = *game.TargetOnsetNs();
            seat.TargetOnShow();
        }
        if (game.CurrentOnsetNs() && *game.CurrentOnsetNs() != lastOnset) {
            lastOnset = *game.CurrentOnsetNs();
            seat.CardOnShow(game.cCurrent(), game.cTarget(), lastOnset, std::int64_t(game.Settings().iInterval) * Ms);
        }
    }

    const TfZelto &w;
    TRandomEngine random;
    TComputerSeat seat;
    std::int64_t lastOnset = -1;
    std::int64_t lastTargetOnset = -1;
};

// Moves the clock from deadline to deadline until `until`: the pacer's ticks, the window's computer,
// player 1's model, and a Start one second after a round was won.
void playOnTheFakeClock(TfZelto &w, ModelAtTheKeyboard *player1, std::int64_t until)
{
    const WindowParts &p = parts(w);
    std::int64_t restartAt = -1;
    while (fakeNow < until) {
        if (w.Game().Round() == TGame::TRound::Idle && restartAt < 0)
            restartAt = fakeNow + 1000 * Ms;
        if (player1 && !w.Game().bRunning())
            player1->seat.Cancel();
        std::int64_t next = until;
        if (p.tiZelto->isActive())
            next = std::min(next, p.tiZelto->deadline());
        if (p.tiOpponent->isActive())
            next = std::min(next, p.tiOpponent->deadline());
        const std::optional<std::int64_t> press1 = player1 ? player1->seat.NextPressNs() : std::nullopt;
        if (press1)
            next = std::min(next, *press1);
        if (restartAt >= 0)
            next = std::min(next, restartAt);
        fakeNow = std::max(fakeNow, next);
        if (restartAt >= 0 && restartAt <= fakeNow) {
            restartAt = -1;
            p.btStart->click();
        } else if (press1 && *press1 <= fakeNow) {
            player1->seat.TakePress();
            press(w, QStringLiteral("y"));
        } else if (p.tiOpponent->isActive() && p.tiOpponent->deadline() <= fakeNow) {
            p.tiOpponent->wake();
        } else if (p.tiZelto->isActive() && p.tiZelto->deadline() <= fakeNow) {
            p.tiZelto->wake();
            if (player1)
                player1->cardShown();
        }
    }
}

double ms(std::optional<std::int64_t> ns)
{
    return ns ? double(*ns) / 1e6 : 0.0;
}

void printSeat(const char *who, const TReactionLog &log, int player, std::int64_t score)
{
    const TFigures f = log.Figures(player);
    std::printf("  %-9s stops %6d  correct %5d  bad suit %5d  wrong %6d  anticipated %d  score %7lld  "
                "median %.1f ms  mean %.1f ms  fastest %.1f ms\n",
                who, f.stops, f.correctCard, f.badSuit, f.wrongCard, f.anticipations, (long long)score, ms(f.medianNs),
                ms(f.meanNs), ms(f.fastestNs));
}

void match(double hours)
{
    std::printf("## Match: two computers of a level, %.1f h of game time each, 0.5 s a card, seed %u\n", hours, seed());
    // Level -1, an hour of beginners, warms the process up (what Qt and the allocator set up on first
    // use); not printed.
    for (int level = -1; level < int(OpponentLevels.size()); ++level) {
        const bool warmUp = level < 0;
        const auto row = std::size_t(warmUp ? 0 : level);
        fakeNow = FakeStart;
        TfZelto w;
        levelItem(w, int(row))->trigger();
        parts(w).mGameNew->trigger();
        RandSeed(seed() + std::uint32_t(row));
        ModelAtTheKeyboard player1(w, OpponentLevels[row], seed() * 7919u + std::uint32_t(row));
        const double wallStart = bench::monotonicMs();
        const std::int64_t end = FakeStart + std::int64_t((warmUp ? 1.0 : hours) * 3600e3) * Ms;
        parts(w).btStart->click();
        playOnTheFakeClock(w, &player1, fakeNow + 60'000 * Ms); // a minute of play first
        const long rssStart = residentKb();
        playOnTheFakeClock(w, &player1, FakeStart + (end - FakeStart) / 2);
        const long rssHalf = residentKb();
        playOnTheFakeClock(w, &player1, end);
        const long rssEnd = residentKb();
        if (warmUp)
            continue;
        const TGame &game = w.Game();
        std::printf("%s: %d rounds, %zu stops, %.1f s of wall time; resident %ld kB after the first minute, "
                    "%ld kB halfway, %ld kB at the end (%+ld kB)\n",
                    OpponentLevels[row].name, game.Rounds(), game.Log().Size(),
                    (bench::monotonicMs() - wallStart) / 1e3, rssStart, rssHalf, rssEnd, rssEnd - rssStart);
        printSeat("player 1", game.Log(), 1, game.View().iScore1);
        printSeat("player 2", game.Log(), 2, game.View().iScore2);
    }
}

void solo(double hours)
{
    std::printf("## Solo: each level alone in seat 2, %.1f h of game time at 2 s a card, seed %u\n", hours, seed());
    std::printf("level      median   mean     targets  missed          rank cards  stops           other cards  "
                "stops\n");
    for (int level = 0; level < int(OpponentLevels.size()); ++level) {
        fakeNow = FakeStart;
        TfZelto w;
        paceItem(w, 2000)->trigger();
        levelItem(w, level)->trigger();
        parts(w).mGameNew->trigger();
        RandSeed(seed() + 100u + std::uint32_t(level));
        // Nobody types player 1's key; the cards shown are counted by kind.
        long targets = 0, rankCards = 0, otherCards = 0;
        std::int64_t lastOnset = -1;
        QObject::connect(parts(w).tiZelto, &timing::PacingClock::timeout, &w, [&] {
            const TGame &game = w.Game();
            if (!game.CurrentOnsetNs() || *game.CurrentOnsetNs() == lastOnset)
                return;
            lastOnset = *game.CurrentOnsetNs();
            const TCard card = game.cCurrent();
            const TCard target = game.cTarget();
            (card == target ? targets : card.Rank == target.Rank ? rankCards : otherCards) += 1;
        });
        parts(w).btStart->click();
        playOnTheFakeClock(w, nullptr, FakeStart + std::int64_t(hours * 3600e3) * Ms);
        const TFigures f = w.Game().Log().Figures(2);
        const int correct = f.correctCard + f.anticipations;
        std::printf("%-9s  %6.1f   %6.1f   %7ld  %5ld (%5.2f %%)  %10ld  %5d (%5.2f %%)  %11ld  %5d (%5.3f %%)\n",
                    OpponentLevels[std::size_t(level)].id, ms(f.medianNs), ms(f.meanNs), targets, targets - correct,
                    100.0 * double(targets - correct) / double(targets), rankCards, f.badSuit,
                    100.0 * f.badSuit / double(rankCards), otherCards, f.wrongCard,
                    100.0 * f.wrongCard / double(otherCards));
    }
}

// Real time: each card's onset against its tick's deadline, for `seconds` of play.
std::vector<double> onsetLateness(bool withComputers, double seconds)
{
    TfZelto w;
    paceItem(w, 250)->trigger();
    if (withComputers)
        levelItem(w, 3)->trigger();
    parts(w).mGameNew->trigger();
    w.show();
    std::vector<double> late;
    ModelAtTheKeyboard player1(w, OpponentLevels[3], seed());
    timing::Deadline press1;
    QObject::connect(&press1, &timing::Deadline::timeout, &w, [&] {
        player1.seat.TakePress();
        press(w, QStringLiteral("y"));
        if (const auto next = player1.seat.NextPressNs())
            press1.setDeadline(*next);
    });
    std::int64_t lastOnset = -1;
    const timing::PacingClock *pacer = parts(w).tiZelto;
    QObject::connect(pacer, &timing::PacingClock::timeout, &w, [&] {
        const TGame &game = w.Game();
        if (!game.CurrentOnsetNs() || *game.CurrentOnsetNs() == lastOnset)
            return;
        lastOnset = *game.CurrentOnsetNs();
        late.push_back(double(lastOnset - (pacer->deadline() - 250 * Ms)) / 1e6);
        if (!withComputers)
            return;
        player1.cardShown();
        if (const auto next = player1.seat.NextPressNs())
            press1.setDeadline(*next);
        else
            press1.cancel();
    });
    // A won round starts again a second later.
    QTimer restart;
    restart.setSingleShot(true);
    QObject::connect(&restart, &QTimer::timeout, parts(w).btStart, &QPushButton::click);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &w, [&] {
        if (w.Game().Round() == TGame::TRound::Idle && !restart.isActive())
            restart.start(1000);
    });
    watch.start(50);
    parts(w).btStart->click();
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    if (withComputers)
        std::printf("  with the computers: %zu stops, scores %lld : %lld\n", w.Game().Log().Size(),
                    (long long)w.Game().View().iScore1, (long long)w.Game().View().iScore2);
    return late;
}

// A round nobody ends is given up when the target would come on show for the 11th time.
constexpr int MaxPasses = 10;

struct RoundFigures {
    int rounds = 0;
    int ended = 0;
    int withinThree = 0;
    long passes = 0; // over the rounds ended
    std::int64_t points = 0;
};

// `count` rounds of one level alone at one pace, Double and Normal; a round given up is closed by New.
RoundFigures playRounds(std::size_t level, int paceMs, int count)
{
    TGame game;
    game.SetSettings(TSettings{.iPlayers = 2, .opponent = TOpponent(level + 1), .iInterval = paceMs});
    RandSeed(seed() + 200u + 10u * std::uint32_t(level) + std::uint32_t(paceMs / 250));
    game.New();
    const std::string name = OpponentLevels[level].name;
    RoundFigures f;
    std::int64_t now = 0;
    for (; f.rounds < count; ++f.rounds) {
        const std::int64_t before = game.View().iScore2;
        game.StartClick();
        std::int64_t nextTick = now + std::int64_t(game.View().iTimerInterval) * Ms;
        int passes = 0;
        bool givenUp = false;
        while (game.Round() == TGame::TRound::Running) {
            // A press due with a tick is made before that tick's card, as the window makes it.
            if (const std::optional<std::int64_t> press = game.View().opponentPressNs; press && *press <= nextTick) {
                now = std::max(now, *press);
                game.OpponentPress(name);
                continue;
            }
            now = nextTick;
            const std::optional<TStep> step = game.ProposeTick();
            const int pos = game.iCardPos() > TDeck::Size ? 1 : game.iCardPos();
            const bool targetComes = game.sPhase() == "seq" && game.aDeck()[pos] == game.cTarget();
            if (targetComes && passes == MaxPasses) {
                givenUp = true;
                break;
            }
            passes += targetComes;
            game.CommitTick(*step, now);
            nextTick = now + std::int64_t(game.View().iTimerInterval) * Ms;
        }
        f.points += game.View().iScore2 - before;
        if (givenUp) {
            game.New(now);
            continue;
        }
        ++f.ended;
        f.withinThree += passes <= 3;
        f.passes += passes;
    }
    return f;
}

void rounds(int count)
{
    std::printf("## Rounds: each level alone in seat 2, %d rounds at each pace, given up after %d passes, seed %u\n",
                count, MaxPasses, seed());
    std::printf("pace    level      ended            within 3 passes  passes needed  points per round\n");
    for (const int pace : {250, 500, 1000, 2000})
        for (std::size_t level = 0; level < OpponentLevels.size(); ++level) {
            const RoundFigures f = playRounds(level, pace, count);
            std::printf("%4.2f s  %-9s  %5d (%5.1f %%)  %5d (%5.1f %%)  %13.2f  %16.1f\n", pace / 1000.0,
                        OpponentLevels[level].id, f.ended, 100.0 * f.ended / f.rounds, f.withinThree,
                        100.0 * f.withinThree / f.rounds, f.ended ? double(f.passes) / f.ended : 0.0,
                        double(f.points) / f.rounds);
        }
}

void onsets(double seconds)
{
    std::printf("## Onsets: 0.25 s a card, %.0f s of real time each, onset minus its deadline\n", seconds);
    for (bool withComputers : {false, true}) {
        const long rssStart = residentKb();
        const std::vector<double> late = onsetLateness(withComputers, seconds);
        std::vector<double> sorted = late;
        std::sort(sorted.begin(), sorted.end());
        const double p99 = sorted.empty() ? 0.0 : sorted[std::size_t(double(sorted.size() - 1) * 0.99)];
        std::printf("%-22s cards %5zu  median %.3f ms  mean %.3f ms  SD %.3f ms  p99 %.3f ms  max %.3f ms  "
                    "resident %+ld kB\n",
                    withComputers ? "two computers (expert)" : "nobody pressing", late.size(), bench::median(late),
                    bench::mean(late), bench::standardDeviation(late), p99, sorted.empty() ? 0.0 : sorted.back(),
                    residentKb() - rssStart);
    }
}
} // namespace

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string what = argc > 1 ? argv[1] : "all";
    const double amount = argc > 2 ? std::atof(argv[2]) : 0.0;
    if (what == "onsets" || what == "all")
        onsets(amount > 0 ? amount : 60.0);
    const FakeClock clock;
    if (what == "match" || what == "all")
        match(amount > 0 ? amount : 1.0);
    if (what == "solo" || what == "all")
        solo(amount > 0 ? amount : 24.0);
    if (what == "rounds" || what == "all")
        rounds(amount > 0 ? int(amount) : 1000);
    return 0;
}
