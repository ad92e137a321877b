// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the card pictures kept in cmagedeck/: the game loads them by number and draws them at
// the picture size; each has a twin at twice the size (101@2x.png ...) for high-density screens.
#include "picturefile.h"
#include "pictures.h"

#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <cstdlib>

namespace {

constexpr int Width = game::PictureWidth;
constexpr int Height = game::PictureHeight;
constexpr int BackNumber = game::BackPictureNumber;

QString picturePath(int number, int scale = 1)
{
    const QString plain = QString::fromStdString(game::PicturePath(number));
    return scale == 1 ? plain : toolkit::DoubleSizePath(plain);
}

void addScaleColumn()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("plain") << 1;
    QTest::newRow("@2x") << 2;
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

QImage load(int number, int scale = 1)
{
    return QImage(picturePath(number, scale)).convertToFormat(QImage::Format_ARGB32);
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
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("scale");
        for (int scale : {1, 2})
            for (int n : allNumbers())
                QTest::addRow("%d@%dx", n, scale) << n << scale;
    }

    void loadsAtCardSize()
    {
        QFETCH(int, number);
        QFETCH(int, scale);
        const QString path = picturePath(number, scale);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path + " is missing"));
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path + " does not load"));
        QCOMPARE(image.size(), QSize(Width, Height) * scale);
    }

    void facesArePairwiseDifferent_data() { addScaleColumn(); }

    void facesArePairwiseDifferent()
    {
        QFETCH(int, scale);
        const auto name = [scale](qsizetype i) { return picturePath(game::FirstFacePictureNumber + int(i), scale); };
        QList<QImage> faces;
        for (int n = game::FirstFacePictureNumber; n <= game::LastFacePictureNumber; ++n)
            faces.append(load(n, scale));
        const QImage back = load(BackNumber, scale);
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
    void doubleSizeIsItsTwinDrawnFiner()
    {
        const QList<int> numbers = allNumbers();
        QList<QImage> plain;
        for (int n : numbers)
            plain.append(load(n));
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QImage twin = halved(load(numbers[i], 2));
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
};

QTEST_GUILESS_MAIN(TestCardPictures)
#include "tst_cardpictures.moc"
