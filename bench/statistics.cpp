// SPDX-License-Identifier: GPL-3.0-or-later
// The CPU time of one judged stop with 100, 1,000, 10,000 and 40,000 stops in the log, with the
// statistics panel of the game window hidden ("closed") and shown ("open": its tables, figures and
// chart painted after each stop), and the resident memory before a long game, at its end and after
// New; and the CPU time of a card with the panel hidden, shown on the stops and on the cards. Each stop is followed by
// the reference: a row of as many cells drawn by Qt's own cells; this machine's speed moves, the ratio much less.

#include "gameapplication.h"
#include "stats.h"
#include "tfstatistics.h"
#include "tfzelto.h"
#include "windowparts.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr int Measured = 200; // stops measured at each size, window closed and open
constexpr int LogSizes[] = {100, 1'000, 10'000, 40'000};

double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Stops on every card until the log holds `size` stops (not measured).
void fillTo(TfZelto &w, std::size_t size)
{
    while (w.Game().Log().Size() < size) {
        nextCard(w);
        press(w, QStringLiteral("y"));
        QCoreApplication::processEvents();
    }
}

// A new row of eight cells of text, as Qt's own cells paint it, into an image: the same kind of
// work as a stop's, at this moment's speed of the machine.
class ReferenceRow {
public:
    ReferenceRow() { image.fill(Qt::white); }
    // Microseconds of CPU.
    double draw()
    {
        ++drawn;
        for (int column = 0; column < model.columnCount(); ++column)
            model.setItem(0, column,
                          new QStandardItem(column % 2 ? QStringLiteral("Queen of diamonds")
                                                       : QString::number(drawn * (column + 1))));
        const double cpu = bench::processCpuMs();
        QPainter painter(&image);
        for (int column = 0; column < model.columnCount(); ++column) {
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.widget = &view;
            option.rect = QRect(column * 90, 0, 90, image.height());
            delegate.paint(&painter, option, model.index(0, column));
        }
        painter.end();
        return (bench::processCpuMs() - cpu) * 1000.0;
    }

private:
    QStandardItemModel model{1, 8};
    QTableView view;
    QStyledItemDelegate delegate;
    QImage image{720, 24, QImage::Format_ARGB32_Premultiplied};
    int drawn = 0;
};
ReferenceRow *reference = nullptr;

// The CPU time of `Measured` stops, each with the paints it causes; every fourth on the target, so
// that the chart grows too. Microseconds each.
std::vector<double> paints;     // of the last measure, the paints alone
std::vector<double> references; // of the last measure, the reference after each stop

std::vector<double> measure(TfZelto &w)
{
    paints.clear();
    references.clear();
    std::vector<double> costs;
    for (int i = 0; i < Measured; ++i) {
        nextCard(w);
        if (i % 4 == 0)
            while (w.Game().cCurrent() != w.Game().cTarget())
                tick(w);
        // The card's own paints and what they queue (the next picture, decoded ahead): not the stop's.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const double cpu = bench::processCpuMs();
        press(w, i % 2 ? QStringLiteral("m") : QStringLiteral("y"));
        const double judged = bench::processCpuMs();
        QCoreApplication::processEvents(); // the stop's paints
        costs.push_back((bench::processCpuMs() - cpu) * 1000.0);
        paints.push_back((bench::processCpuMs() - judged) * 1000.0);
        references.push_back(reference->draw());
    }
    return costs;
}

// The CPU time of `Measured` cards, each with its paints (and, where it is on screen, its row in
// the cards' table). Microseconds each.
std::vector<double> measureCards(TfZelto &w)
{
    std::vector<double> costs;
    for (int i = 0; i < Measured; ++i) {
        const double cpu = bench::processCpuMs();
        nextCard(w);
        QCoreApplication::processEvents();
        costs.push_back((bench::processCpuMs() - cpu) * 1000.0);
    }
    return costs;
}

void report(const char *what, std::size_t size, const std::vector<double> &costs)
{
    std::printf("  %6zu stops, window %-6s  median %7.1f  mean %7.1f  largest %8.1f   paints: median %7.1f"
                "   reference row: median %6.1f, stop / reference %5.2f\n",
                size, what, bench::median(costs), bench::mean(costs), *std::max_element(costs.begin(), costs.end()),
                bench::median(paints), bench::median(references),
                bench::ratio(bench::median(costs), bench::median(references)));
}
} // namespace

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    ReferenceRow row;
    reference = &row;
    TfZelto w;
    w.show();
    parts(w).mGameStatistics->trigger();
    TfStatistics *statistics = parts(w).fStatistics(w);
    statistics->close();
    QCoreApplication::processEvents();
    fillTo(w, 50); // warm-up
    parts(w).mGameNew->trigger();
    QCoreApplication::processEvents();
    const double before = residentMb();

    std::printf("CPU time of a judged stop with its paints, microseconds (%s), %d stops at each size\n",
                qPrintable(QGuiApplication::platformName()), Measured);
    for (const int size : LogSizes) {
        fillTo(w, std::size_t(size));
        std::size_t logged = w.Game().Log().Size();
        report("closed", logged, measure(w));
        parts(w).mGameStatistics->trigger();
        QCoreApplication::processEvents();
        logged = w.Game().Log().Size();
        report("open", logged, measure(w));
        statistics->close();
        QCoreApplication::processEvents();
    }
    // A card, with the window closed, open on the stops, and open on the cards.
    std::printf("CPU time of a card with its paints, microseconds, %d cards\n", Measured);
    const auto reportCards = [](const char *what, const std::vector<double> &costs) {
        std::printf("  window %-16s  median %7.1f  mean %7.1f  largest %8.1f\n", what, bench::median(costs),
                    bench::mean(costs), *std::max_element(costs.begin(), costs.end()));
    };
    reportCards("closed", measureCards(w));
    parts(w).mGameStatistics->trigger();
    QCoreApplication::processEvents();
    reportCards("open, stops", measureCards(w));
    statistics->tcTables->setCurrentIndex(1);
    QCoreApplication::processEvents();
    reportCards("open, cards", measureCards(w));
    statistics->tcTables->setCurrentIndex(0);
    statistics->close();
    QCoreApplication::processEvents();
    std::printf("\n");

    parts(w).mGameStatistics->trigger(); // New with the window open
    QCoreApplication::processEvents();
    const double full = residentMb();
    parts(w).mGameNew->trigger();
    QCoreApplication::processEvents();
    const double after = residentMb();
    // A second long game in the same process: its memory is the first one's again.
    fillTo(w, std::size_t(LogSizes[std::size(LogSizes) - 1]));
    const double full2 = residentMb();
    parts(w).mGameNew->trigger();
    QCoreApplication::processEvents();
    const double after2 = residentMb();
    std::printf("Resident memory, MB: before the game %.1f, at %zu stops %.1f, after New %.1f; "
                "a second game of %d stops %.1f, after New %.1f\n\n",
                before, std::size_t(LogSizes[std::size(LogSizes) - 1] + 2 * Measured), full, after,
                LogSizes[std::size(LogSizes) - 1], full2, after2);
    return 0;
}
