// Checks the card pictures kept in cmagedeck/: the game loads them by number and draws them at
// the picture size.
#include "pictures.h"

#include <QFileInfo>
#include <QImage>
#include <QTest>

namespace {

constexpr int Width = game::PictureWidth;
constexpr int Height = game::PictureHeight;
constexpr int BackNumber = game::BackPictureNumber;

QString picturePath(int number)
{
    return QString::fromStdString(game::PicturePath(number));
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

QImage load(int number)
{
    return QImage(picturePath(number)).convertToFormat(QImage::Format_ARGB32);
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
        for (int n : allNumbers())
            QTest::addRow("%d", n) << n;
    }

    void loadsAtCardSize()
    {
        QFETCH(int, number);
        const QString path = picturePath(number);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path + " is missing"));
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path + " does not load"));
        QCOMPARE(image.size(), QSize(Width, Height));
    }

    void facesArePairwiseDifferent()
    {
        QList<QImage> faces;
        for (int n = game::FirstFacePictureNumber; n <= game::LastFacePictureNumber; ++n)
            faces.append(load(n));
        const QImage back = load(BackNumber);
        QVERIFY(!back.isNull());
        for (qsizetype i = 0; i < faces.size(); ++i) {
            QVERIFY2(!faces[i].isNull(), qPrintable(picturePath(game::FirstFacePictureNumber + int(i))));
            QVERIFY2(faces[i] != back,
                     qPrintable(picturePath(game::FirstFacePictureNumber + int(i)) + " equals the back"));
            for (qsizetype j = i + 1; j < faces.size(); ++j)
                QVERIFY2(faces[i] != faces[j],
                         qPrintable(picturePath(game::FirstFacePictureNumber + int(i)) + " equals " +
                                    picturePath(game::FirstFacePictureNumber + int(j))));
        }
    }

    // Diamonds and hearts (suits 1 and 2) carry red ink, clubs and spades
    // none: catches a suit order that does not match the numbering.
    void inkMatchesSuit_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("red");
        const char *suits[] = {"clubs", "diamonds", "hearts", "spades"};
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                QTest::addRow("%s-%d", suits[suit], rank)
                    << game::CardPictureNumber(game::TCard{std::uint32_t(suit), rank}) << (suit == 1 || suit == 2);
    }

    void inkMatchesSuit()
    {
        QFETCH(int, number);
        QFETCH(bool, red);
        const QImage image = load(number);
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
