// SPDX-License-Identifier: GPL-3.0-or-later
// A day of play at the fastest pace, through the real window with the real pictures, ticked by
// hand so that it takes minutes. Fails when resident memory grows by more than 1 MB beside the log
// of cards, or when that log takes 32 bytes a card or more.
#include "deck.h"
#include "gameapplication.h"
#include "messages.h"
#include "onecharedit.h"
#include "pacingclock.h"
#include "pictures.h"
#include "pictureview.h"
#include "random.h"
#include "tfzelto.h"
#include "windowparts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

using namespace game;
using namespace toolkit;
using namespace timing;

namespace {
constexpr long DayOfTicks = 24L * 60 * 60 * 1000 / 250;
constexpr long WarmUpTicks = 1000;
constexpr long AllowedGrowthKb = 1024;
constexpr long CardBytesLimit = 32; // the log of every card shown since New

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The reference of the same run: loading one card picture, as a tick does.
double pictureLoadMicroseconds()
{
    constexpr int loads = 2000;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < loads; ++i) {
        QImageReader reader(QString::fromStdString(PicturePath(FirstFacePictureNumber + i % TDeck::Size)));
        const QImage image = reader.read();
        if (image.isNull())
            return -1;
    }
    return double(clock.nsecsElapsed()) / 1000.0 / loads;
}

struct Play {
    TfZelto &w;
    std::mt19937 rng{1908};
    long nextPress = 12;
    long presses = 0;
    long rounds = 0;

    void tick(long n)
    {
        // The pacer's own wake-ups stay blocked: every tick comes from here.
        parts(w).tiZelto->blockSignals(false);
        ::tick(w);
        parts(w).tiZelto->blockSignals(true);
        QCoreApplication::processEvents(); // the new card is painted
        if (n < nextPress)
            return;
        nextPress = n + std::uniform_int_distribution<long>(10, 14)(rng);
        ++presses;
        ::press(w, (presses % 2 ? parts(w).edKey1 : parts(w).edKey2)->text());
        if (parts(w).btStart->text() == QLatin1String("Start")) {
            ++rounds;
            parts(w).btStart->click();
        }
    }
};
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    GameApplication app(argc, argv);
    const long ticks = argc > 1 ? std::stol(argv[1]) : DayOfTicks;
    if (!QDir(QStringLiteral("cmagedeck")).exists()) {
        std::fprintf(stderr, "Run me from the repository root: no ./cmagedeck in %s\n",
                     qPrintable(QDir::currentPath()));
        return 2;
    }
    long boxes = 0;
    SetMessagePresenter([&boxes](QWidget *, MessageKind, const QString &caption, const QString &text) {
        ++boxes;
        std::fprintf(stderr, "Box \"%s\": %s\n", qPrintable(caption), qPrintable(text));
    });

    TfZelto w;
    long painted = 0;
    QObject::connect(parts(w).imCard, &PictureView::newPicturePainted, [&painted] { ++painted; });
    w.show();
    QCoreApplication::processEvents();
    parts(w).tiZelto->blockSignals(true); // it runs as in play, but the ticks come from here
    RandSeed(1908);
    parts(w).mSettingsTime25->trigger();
    // ZELTO_SOAK_STATISTICS=1: the day with the statistics window open on its stops, 2: on its cards.
    const int statistics = qEnvironmentVariableIntValue("ZELTO_SOAK_STATISTICS");
    if (statistics == 1 || statistics == 2) {
        parts(w).mGameStatistics->trigger();
        parts(w).fStatistics(w)->tcTables->setCurrentIndex(statistics - 1);
    }
    parts(w).btStart->click();

    Play play{w};
    for (long n = 1; n <= WarmUpTicks; ++n)
        play.tick(n);
    const long startKb = residentKb();
    const long paintedBefore = painted;
    QElapsedTimer clock;
    clock.start();
    for (long n = WarmUpTicks + 1; n <= WarmUpTicks + ticks; ++n)
        play.tick(n);
    const double tickUs = double(clock.nsecsElapsed()) / 1000.0 / double(ticks);
    const long endKb = residentKb();
    const double loadUs = pictureLoadMicroseconds();
    const TCardLog &cards = w.Game().Cards();
    const double bytesPerCard = double(cards.Bytes()) / double(cards.Size());
    const long allowedKb = AllowedGrowthKb + ticks * CardBytesLimit / 1024;

    std::printf("ticks            %ld at 250 ms (%.1f hours of play), after %ld ticks of warm-up%s\n", ticks,
                double(ticks) * 0.25 / 3600.0, WarmUpTicks,
                statistics == 1   ? ", the statistics window open on the stops"
                : statistics == 2 ? ", the statistics window open on the cards"
                                  : "");
    std::printf("key presses      %ld, rounds won %ld, pictures painted %ld, boxes %ld\n", play.presses, play.rounds,
                painted - paintedBefore, boxes);
    std::printf("scores           %s and %s\n", qPrintable(parts(w).edScore1->text()),
                qPrintable(parts(w).edScore2->text()));
    std::printf("card log         %zu cards in %zu bytes: %.2f bytes a card (an entry %zu), under %ld\n", cards.Size(),
                cards.Bytes(), bytesPerCard, TCardLog::EntryBytes, CardBytesLimit);
    std::printf(
        "resident memory  %ld kB at the start, %ld kB at the end: %+ld kB, %.2f bytes a tick (allowed %+ld kB)\n",
        startKb, endKb, endKb - startKb, double(endKb - startKb) * 1024.0 / double(ticks), allowedKb);
    std::printf("time per tick    %.1f us, %.2f x loading one picture (%.1f us)\n", tickUs, tickUs / loadUs, loadUs);
    if (endKb - startKb > allowedKb || bytesPerCard >= CardBytesLimit || boxes > 0) {
        std::printf("FAILED\n");
        return 1;
    }
    return 0;
}
