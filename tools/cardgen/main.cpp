// SPDX-License-Identifier: GPL-3.0-or-later
// cardgen OUTDIR [--deck classic|four-colours|large-print] [--icons ICONDIR] [--back FILE]
// Writes the card faces 101.png..152.png and the back 155.png of the deck (classic unless told)
// into OUTDIR, each also at twice the size beside it (101@2x.png ...), optionally the application
// icon (48/128/256.png) and a palette PNG of the classic back (FILE and its @2x twin).
#include "cardpainter.h"
#include "picturefile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Turns the command line into PNG files. Before anything is written, main checks the argument
// count, the fonts and the deck name; it then makes each directory ahead of the files that go into
// it, draws through cardpainter and hands each image to save, which reports a failure on stderr
// and returns false. A failed write does not stop the rest of the deck, but it does stop the
// optional back and icons after it. The exit status is 2 for a wrong argument count or an unknown
// deck, 1 for a font, directory or write failure, and 0 when all was written.
bool save(const QImage &image, const QString &path)
{
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        std::fprintf(stderr, "cardgen: cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

QString atScale(const QString &path, int scale)
{
    return scale == 1 ? path : toolkit::DoubleSizePath(path);
}

// A further scale would need a name of its own in atScale, or its files would overwrite those of
// scale 2.
constexpr int Scales[] = {1, 2};

struct DeckName {
    const char *name;
    cardgen::Deck deck;
};
// Names are compared exactly, case included. "classic" has to stay here because it is the default
// value of --deck.
constexpr DeckName DeckNames[] = {
    {"classic", cardgen::Deck::Classic},
    {"four-colours", cardgen::Deck::FourColours},
    {"large-print", cardgen::Deck::LargePrint},
};

bool makeDir(const QString &dir)
{
    // mkpath makes missing parents too and succeeds when the directory already exists, so a second
    // run into the same place works.
    if (QDir().mkpath(dir))
        return true;
    std::fprintf(stderr, "cardgen: cannot create directory %s\n", qPrintable(dir));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need a platform plugin; offscreen works without a display and
    // keeps the output the same everywhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor loads the platform plugin, so the variable must be set before this line; a
    // non-empty value from the environment is kept.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the card pictures and the application icon."));
    parser.addHelpOption();
    const QCommandLineOption iconsOption(
        QStringLiteral("icons"), QStringLiteral("Also write the icon as 48.png, 128.png and 256.png into <dir>."),
        QStringLiteral("dir"));
    const QCommandLineOption backOption(QStringLiteral("back"),
                                        QStringLiteral("Also write the card back as a palette PNG to <file>."),
                                        QStringLiteral("file"));
    const QCommandLineOption deckOption(
        QStringLiteral("deck"), QStringLiteral("The deck to draw: classic (the default), four-colours or large-print."),
        QStringLiteral("name"), QStringLiteral("classic"));
    parser.addOption(deckOption);
    parser.addOption(iconsOption);
    parser.addOption(backOption);
    parser.addPositionalArgument(QStringLiteral("outdir"),
                                 QStringLiteral("Directory for 101.png..152.png and 155.png."));
    // Ends the program itself on --help or an unknown option, so it has to come after all the
    // options are added.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    if (const QString problem = cardgen::fontProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "cardgen: %s\n", qPrintable(problem));
        return 1;
    }

    // Without --deck the value is "classic", which finds the first entry.
    const auto named = std::find_if(std::begin(DeckNames), std::end(DeckNames), [&](const DeckName &d) {
        return parser.value(deckOption) == QLatin1String(d.name);
    });
    if (named == std::end(DeckNames)) {
        std::fprintf(stderr, "cardgen: no deck \"%s\"\n", qPrintable(parser.value(deckOption)));
        return 2;
    }
    const cardgen::Deck deck = named->deck;

    const QDir out(args.first());
    // QImageWriter does not create directories, so this one must exist before the first save.
    if (!makeDir(out.path()))
        return 1;
    bool ok = true;
    // Each scale gives 4 x 13 faces and one back: 53 files, 106 in all. The &= evaluates save
    // whatever ok holds, so one bad file does not hide the errors of the others.
    for (int scale : Scales) {
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                ok &= save(
                    cardgen::renderFace(suit, rank, scale, deck),
                    atScale(out.filePath(QStringLiteral("%1.png").arg(cardgen::pictureNumber(suit, rank))), scale));
        ok &= save(cardgen::renderBack(scale, deck),
                   atScale(out.filePath(QStringLiteral("%1.png").arg(cardgen::BackNumber)), scale));
    }

    if (parser.isSet(backOption)) {
        const QString file = parser.value(backOption);
        // From here on && skips the work once something has failed. For a FILE of pics/back.png
        // the directory made is pics, taken as an absolute path.
        ok = ok && makeDir(QFileInfo(file).absolutePath());
        // No deck is passed to renderBack, so this is the classic back whatever --deck says.
        for (int scale : Scales)
            ok = ok && save(cardgen::toIndexed(cardgen::renderBack(scale)), atScale(file, scale));
    }
    if (parser.isSet(iconsOption)) {
        const QDir icons(parser.value(iconsOption));
        ok = ok && makeDir(icons.path());
        // Each size is drawn afresh by renderIcon rather than scaled from another one.
        for (int size : {48, 128, 256})
            ok = ok && save(cardgen::renderIcon(size), icons.filePath(QStringLiteral("%1.png").arg(size)));
    }
    return ok ? 0 : 1;
}
