// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the card pictures of every deck, each kept in its folder: cmagedeck/ (classic),
// cmagedeck-four-colours/ and cmagedeck-large-print/. The game loads them by number and draws them
// at the picture size; each has a twin at twice the size (101@2x.png ...) for high-density screens
// and the large card size.
#include "picturefile.h"
#include "pictures.h"

#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

constexpr int Width = game::PictureWidth;
constexpr int Height = game::PictureHeight;
constexpr int BackNumber = game::BackPictureNumber;

const char *const Classic = "cmagedeck";
const char *const FourColours = "cmagedeck-four-colours";
const char *const LargePrint = "cmagedeck-large-print";
const char *const Decks[] = {Classic, FourColours, LargePrint};

QString picturePath(int number, int scale = 1, const char *deck = Classic)
{
    const QString plain = QStringLiteral("./%1/%2.png").arg(QLatin1String(deck)).arg(number);
    return scale == 1 ? plain : toolkit::DoubleSizePath(plain);
}

// A row's name from its values.
template <typename... Values> QByteArray rowName(const char *pattern, const Values &...values)
{
    QString name = QString::fromLatin1(pattern);
    ((name = name.arg(values)), ...);
    return name.toLatin1();
}

void addDeckAndScaleColumns()
{
    QTest::addColumn<QString>("deck");
    QTest::addColumn<int>("scale");
    for (const char *deck : Decks)
        for (int scale : {1, 2})
            QTest::newRow(rowName("%1@%2x", deck, scale)) << QString::fromLatin1(deck) << scale;
}

QList<int> allNumbers()
{
    QList<int> numbers;
    for (std::uint32_t suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            numbers.append(game::CardPictureNumber(game::TCard{suit, rank}));
    numbers.append(BackNumber);
    return numbers;
}

QImage load(int number, int scale = 1, const char *deck = Classic)
{
    return QImage(picturePath(number, scale, deck)).convertToFormat(QImage::Format_ARGB32);
}

QImage load(int number, int scale, const QString &deck)
{
    return load(number, scale, qPrintable(deck));
}

// The relative luminance of a colour and the contrast of two, as the web's accessibility
// guidelines count them: 1:1 to 21:1.
double luminance(QRgb c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of the area have, among the opaque ones that `counts` accepts.
QRgb commonest(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &counts)
{
    QHash<QRgb, int> seen;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const QRgb c = image.pixel(x, y); qAlpha(c) == 255 && counts(c))
                ++seen[c];
    QRgb best = 0;
    int most = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > most || (it.value() == most && it.key() < best)) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// The height of the first mark from the top of the area down to the first row without ink
// (pixels darker than mid-grey): the rank of an index, drawn first in the corner.
int firstMarkHeight(const QImage &image, const QRect &area)
{
    const auto inked = [&](int y) {
        for (int x = area.left(); x <= area.right(); ++x)
            if (const QRgb c = image.pixel(x, y); qAlpha(c) > 200 && qGray(c) < 128)
                return true;
        return false;
    };
    int y = area.top();
    while (y <= area.bottom() && !inked(y))
        ++y;
    const int top = y;
    while (y <= area.bottom() && inked(y))
        ++y;
    return y - top;
}

// The four inks of the four-colour deck, told by their hue.
enum class Ink { Green, Blue, Red, Black, Other };
Ink inkOf(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (std::max({r, g, b}) < 90)
        return Ink::Black;
    if (g > r + 60 && g > b + 30)
        return Ink::Green;
    if (b > r + 80 && b > g + 60)
        return Ink::Blue;
    if (r > 150 && g < 90 && b < 90)
        return Ink::Red;
    return Ink::Other;
}

// Mean difference per channel of two pictures of one size, 0..255.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                   std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * a.width() * a.height());
}

// Smooth scaling of a palette image crashes in Qt 6.4 (in its worker threads): convert first.
QImage halved(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32)
        .scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Opaque, clearly red pixels: the ink of diamonds and hearts.
int redPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) > 200 && qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90)
                ++count;
        }
    return count;
}

} // namespace

class TestCardPictures : public QObject {
    Q_OBJECT

private slots:
    void loadsAtCardSize_data()
    {
        QTest::addColumn<QString>("deck");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("scale");
        for (const char *deck : Decks)
            for (int scale : {1, 2})
                for (int n : allNumbers())
                    QTest::newRow(rowName("%1/%2@%3x", deck, n, scale)) << QString::fromLatin1(deck) << n << scale;
    }

    void loadsAtCardSize()
    {
        QFETCH(QString, deck);
        QFETCH(int, number);
        QFETCH(int, scale);
        const QString path = picturePath(number, scale, qPrintable(deck));
        QVERIFY2(QFileInfo::exists(path), qPrintable(path + " is missing"));
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path + " does not load"));
        QCOMPARE(image.size(), QSize(Width, Height) * scale);
    }

    void facesArePairwiseDifferent_data() { addDeckAndScaleColumns(); }

    void facesArePairwiseDifferent()
    {
        QFETCH(QString, deck);
        QFETCH(int, scale);
        const auto name = [&](qsizetype i) {
            return picturePath(game::FirstFacePictureNumber + int(i), scale, qPrintable(deck));
        };
        QList<QImage> faces;
        for (int n = game::FirstFacePictureNumber; n <= game::LastFacePictureNumber; ++n)
            faces.append(load(n, scale, deck));
        const QImage back = load(BackNumber, scale, deck);
        QVERIFY(!back.isNull());
        for (qsizetype i = 0; i < faces.size(); ++i) {
            QVERIFY2(!faces[i].isNull(), qPrintable(name(i)));
            QVERIFY2(faces[i] != back, qPrintable(name(i) + " equals the back"));
            for (qsizetype j = i + 1; j < faces.size(); ++j)
                QVERIFY2(faces[i] != faces[j], qPrintable(name(i) + " equals " + name(j)));
        }
    }

    // Halved, each @2x picture is closer to its own plain twin than to any other picture:
    // catches a double-size set numbered or drawn apart from the plain one.
    void doubleSizeIsItsTwinDrawnFiner_data()
    {
        QTest::addColumn<QString>("deck");
        for (const char *deck : Decks)
            QTest::newRow(deck) << QString::fromLatin1(deck);
    }

    void doubleSizeIsItsTwinDrawnFiner()
    {
        QFETCH(QString, deck);
        const QList<int> numbers = allNumbers();
        QList<QImage> plain;
        for (int n : numbers)
            plain.append(load(n, 1, deck));
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QImage twin = halved(load(numbers[i], 2, deck));
            QCOMPARE(twin.size(), plain[i].size());
            const double own = meanDifference(twin, plain[i]);
            QVERIFY2(own < 8, qPrintable(QStringLiteral("%1: %2").arg(numbers[i]).arg(own)));
            for (qsizetype j = 0; j < plain.size(); ++j)
                if (j != i)
                    QVERIFY2(meanDifference(twin, plain[j]) > own,
                             qPrintable(QStringLiteral("%1 halved is nearer to %2").arg(numbers[i]).arg(numbers[j])));
        }
    }

    // The designed back carried in the program: a palette picture and its @2x twin.
    void designedBackHasBothSizes()
    {
        const QImage plain(QStringLiteral("resources/back.png"));
        const QImage twice(toolkit::DoubleSizePath(QStringLiteral("resources/back.png")));
        QCOMPARE(plain.size(), QSize(Width, Height));
        QCOMPARE(twice.size(), QSize(Width, Height) * 2);
        QCOMPARE(plain.format(), QImage::Format_Indexed8);
        QCOMPARE(twice.format(), QImage::Format_Indexed8);
        QVERIFY(meanDifference(halved(twice), plain.convertToFormat(QImage::Format_ARGB32)) < 8);
    }

    // Diamonds and hearts (suits 1 and 2) carry red ink, clubs and spades
    // none: catches a suit order that does not match the numbering.
    void inkMatchesSuit_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("red");
        const char *suits[] = {"clubs", "diamonds", "hearts", "spades"};
        for (int scale : {1, 2})
            for (int suit = 0; suit < 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank)
                    QTest::addRow("%s-%d@%dx", suits[suit], rank, scale)
                        << game::CardPictureNumber(game::TCard{std::uint32_t(suit), rank}) << scale
                        << (suit == 1 || suit == 2);
    }

    void inkMatchesSuit()
    {
        QFETCH(int, number);
        QFETCH(int, scale);
        QFETCH(bool, red);
        const QImage image = load(number, scale);
        QVERIFY(!image.isNull());
        const int count = redPixels(image);
        if (red)
            QVERIFY2(count >= 30, qPrintable(QStringLiteral("only %1 red pixels").arg(count)));
        else
            QCOMPARE(count, 0);
    }

    // The four-colour deck's indices: clubs green, diamonds blue, hearts red, spades black, and no
    // other suit's colour in the corner.
    void fourColourSuitsInTheirColours_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("ink");
        const char *suits[] = {"clubs", "diamonds", "hearts", "spades"};
        const Ink inks[] = {Ink::Green, Ink::Blue, Ink::Red, Ink::Black};
        for (int scale : {1, 2})
            for (int suit = 0; suit < 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank)
                    QTest::addRow("%s-%d@%dx", suits[suit], rank, scale)
                        << game::CardPictureNumber(game::TCard{std::uint32_t(suit), rank}) << scale << int(inks[suit]);
    }

    void fourColourSuitsInTheirColours()
    {
        QFETCH(int, number);
        QFETCH(int, scale);
        QFETCH(int, ink);
        const QImage image = load(number, scale, FourColours);
        QVERIFY(!image.isNull());
        // The index: the rank and the small pip in the top-left corner, inside the border.
        const QRect index(2 * scale, 2 * scale, 12 * scale, 22 * scale);
        std::map<Ink, int> counts;
        for (int y = index.top(); y <= index.bottom(); ++y)
            for (int x = index.left(); x <= index.right(); ++x)
                if (const QRgb c = image.pixel(x, y); qAlpha(c) == 255 && qGray(c) < 200)
                    ++counts[inkOf(c)];
        const Ink expected = Ink(ink);
        QVERIFY2(counts[expected] >= 20 * scale * scale, qPrintable(QString::number(counts[expected])));
        for (Ink other : {Ink::Green, Ink::Blue, Ink::Red, Ink::Black})
            if (other != expected && !(expected != Ink::Black && other == Ink::Black))
                QVERIFY2(counts[other] == 0,
                         qPrintable(QStringLiteral("%1 pixels of ink %2").arg(counts[other]).arg(int(other))));
    }

    // Every suit's ink reads on the card face at 4.5:1 or more, in every deck.
    void inkReadsOnTheFace_data()
    {
        QTest::addColumn<QString>("deck");
        QTest::addColumn<int>("number");
        for (const char *deck : Decks)
            for (std::uint32_t suit = 0; suit < 4; ++suit)
                for (int rank : {1, 7, 12})
                    QTest::newRow(rowName("%1/%2-%3", deck, suit, rank))
                        << QString::fromLatin1(deck) << game::CardPictureNumber(game::TCard{suit, rank});
    }

    void inkReadsOnTheFace()
    {
        QFETCH(QString, deck);
        QFETCH(int, number);
        const QImage image = load(number, 2, deck);
        const QRgb face = commonest(image, image.rect(), [](QRgb) { return true; });
        // The index's own ink: the commonest colour of the corner apart from the face and the
        // border's grey, which the antialiased edges do not reach in number.
        const QRect corner(8, 8, 20, 24);
        const QRgb ink = commonest(image, corner, [face](QRgb c) { return contrast(c, face) > 2.0; });
        QVERIFY2(qAlpha(ink) == 255, "no ink in the corner");
        const double ratio = contrast(ink, face);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("ink #%1 on #%2: %3:1")
                                              .arg(ink & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                              .arg(face & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                              .arg(ratio, 0, 'f', 2)));
    }

    // The large-print deck's rank in the corner is at least twice as high as the classic deck's,
    // its ink black on a white face inside a dark frame, and the suit has a letter of its own.
    void largePrintIndicesAreTwiceAsHigh_data()
    {
        QTest::addColumn<int>("number");
        for (std::uint32_t suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                QTest::addRow("%u-%d", suit, rank) << game::CardPictureNumber(game::TCard{suit, rank});
    }

    void largePrintIndicesAreTwiceAsHigh()
    {
        QFETCH(int, number);
        const QImage classic = load(number, 1, Classic);
        const QImage large = load(number, 1, LargePrint);
        const int classicHeight = firstMarkHeight(classic, QRect(2, 2, 12, 20));
        const int largeHeight = firstMarkHeight(large, QRect(4, 4, 30, 40));
        QVERIFY2(classicHeight >= 6, qPrintable(QString::number(classicHeight)));
        QVERIFY2(largeHeight >= 2 * classicHeight,
                 qPrintable(QStringLiteral("%1 against %2 pixels").arg(largeHeight).arg(classicHeight)));
        // No colour but grey: black ink, a white face, a dark frame at the edge.
        for (int y = 0; y < large.height(); ++y)
            for (int x = 0; x < large.width(); ++x)
                if (const QRgb c = large.pixel(x, y); qAlpha(c) > 0)
                    QVERIFY2(std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) < 16,
                             qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        QVERIFY(qGray(large.pixel(1, large.height() / 2)) < 64);
        QCOMPARE(commonest(large, large.rect(), [](QRgb) { return true; }), qRgb(255, 255, 255));
    }
};

QTEST_GUILESS_MAIN(TestCardPictures)
#include "tst_cardpictures.moc"
