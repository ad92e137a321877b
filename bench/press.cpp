// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one judged stop-key press in the program's window, with the designed names and with
// the longest names the fields hold (32,767 characters), reported against the designed names. The
// two players press in turn, so that every press writes a new result line. Then the designed names
// again with the records on (Settings > Remember settings and results, into a scratch folder): the
// GUI thread's extra cost of a stop handed to the results store.

#include "gameapplication.h"
#include "messages.h"
#include "scratchhome.h"
#include "stats.h"
#include "tfzelto.h"
#include "windowparts.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace {
constexpr int Presses = 400;

std::vector<double> presses(TfZelto &w, const QString &name1, const QString &name2)
{
    parts(w).edName1->setText(name1);
    parts(w).edName2->setText(name2);
    parts(w).mGameNew->trigger();
    nextCard(w);
    std::vector<double> costs;
    for (int i = 0; i < Presses; ++i) {
        const double start = bench::monotonicMs();
        press(w, i % 2 ? QStringLiteral("m") : QStringLiteral("y"));
        parts(w).edEval->repaint();
        costs.push_back((bench::monotonicMs() - start) * 1000.0);
        if (w.Game().Round() == game::TGame::TRound::Idle) // the target: a new round
            nextCard(w);
    }
    return costs;
}
} // namespace

int main(int argc, char *argv[])
{
    const ScratchHome scratch;
    GameApplication app(argc, argv);
    TfZelto w;
    w.show();
    const int longest = parts(w).edName1->maxLength();
    const QString player1 = QStringLiteral("Player 1"), player2 = QStringLiteral("Player 2");
    presses(w, player1, player2); // warm-up
    const double designed = bench::median(presses(w, player1, player2));
    const double longName =
        bench::median(presses(w, QStringLiteral("W").repeated(longest), QStringLiteral("M").repeated(longest)));
    std::printf("A judged press and the result line's repaint, median of %d, microseconds\n", Presses);
    std::printf("  %-34s %8.1f\n", "designed names", designed);
    std::printf("  %-34s %8.1f   (%.1f x the designed names)\n", "names of 32,767 characters", longName,
                longName / designed);
    toolkit::SetQuestionPresenter([](QWidget *, const QString &, const QString &, const QString &, const QString &,
                                     bool) { return false; }); // "Keep"
    parts(w).mSettingsRemember->trigger();
    presses(w, player1, player2); // warm-up: the file opened, the first batches written
    std::vector<double> off, on;
    for (int turn = 0; turn < 3; ++turn) {     // in turns, so that the machine's load falls on both
        parts(w).mSettingsRemember->trigger(); // off, keeping what was written
        const std::vector<double> a = presses(w, player1, player2);
        off.insert(off.end(), a.begin(), a.end());
        parts(w).mSettingsRemember->trigger();
        const std::vector<double> b = presses(w, player1, player2);
        on.insert(on.end(), b.begin(), b.end());
    }
    std::printf("  %-34s %8.1f\n", "designed names, records off", bench::median(off));
    std::printf("  %-34s %8.1f   (%+.1f microseconds a stop)\n\n", "designed names, records on", bench::median(on),
                bench::median(on) - bench::median(off));
    return 0;
}
