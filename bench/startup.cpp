// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and peak memory of whole processes: the game's window against a bare Qt window.
// Each run is timed from just before the process is spawned to the first paint of its window,
// which the child reports on the monotonic clock; peak resident memory is the child's ru_maxrss.

#include "stats.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Run {
    double firstPaintMs = 0.0; // spawn to first paint
    double exitMs = 0.0;       // spawn to exit, after the quit
    double peakMb = 0.0;
};

struct Figures {
    std::vector<double> firstPaint, exit, peak;
};

bool runOnce(const std::string &program, Run &run)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};

    const double start = bench::monotonicMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.exitMs = bench::monotonicMs() - start;

    const auto at = text.find("first-paint ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    run.firstPaintMs = std::atof(text.c_str() + at + 12) - start;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    return true;
}

void add(Figures &figures, const Run &run)
{
    figures.firstPaint.push_back(run.firstPaintMs);
    figures.exit.push_back(run.exitMs);
    figures.peak.push_back(run.peakMb);
}

void printRow(const char *name, const Figures &f)
{
    std::printf("  %-24s %12.1f %12.1f %10.1f %6zu\n", name, bench::median(f.firstPaint), bench::median(f.exit),
                bench::median(f.peak), f.peak.size());
}

std::string sibling(const char *argv0, const char *name)
{
    std::string path = argv0;
    const auto slash = path.rfind('/');
    return (slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1)) + name;
}

} // namespace

int main(int, char *argv[])
{
    const char *runsText = std::getenv("ZELTO_BENCH_RUNS");
    const int runs = runsText ? std::max(1, std::atoi(runsText)) : 15;
    const std::string game = sibling(argv[0], "bench_game_window");
    const std::string bare = sibling(argv[0], "bench_bare_window");

    Figures ours, reference;
    Run run;
    // One run of each first, unrecorded, so that both find the libraries in the page cache.
    if (!runOnce(game, run) || !runOnce(bare, run)) {
        std::fprintf(stderr, "cannot run %s or %s (run from the repository root)\n", game.c_str(), bare.c_str());
        return 1;
    }
    for (int i = 0; i < runs; ++i) {
        if (runOnce(game, run))
            add(ours, run);
        if (runOnce(bare, run))
            add(reference, run);
    }
    std::printf("Start-up and peak memory, medians of %d runs\n", runs);
    std::printf("  %-24s %12s %12s %10s %6s\n", "", "first paint", "exit", "peak RSS", "runs");
    std::printf("  %-24s %12s %12s %10s\n", "", "(ms)", "(ms)", "(MB)");
    printRow("game (TfZelto)", ours);
    printRow("bare window (reference)", reference);
    std::printf("  ratio game/bare: start-up %.2f, peak memory %.2f\n\n",
                bench::ratio(bench::median(ours.firstPaint), bench::median(reference.firstPaint)),
                bench::ratio(bench::median(ours.peak), bench::median(reference.peak)));
    return 0;
}
