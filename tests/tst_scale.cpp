// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen scaled by 2 (ctest sets QT_SCALE_FACTOR=2): the designed layout in
// logical pixels, every picture drawn with twice the pixels.
#include "picturefile.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>

namespace {
// The picture a window at scale 2 should show when the double-size file is there.
QImage twinFile(int number)
{
    return pictureFile(toolkit::DoubleSizePath(QString::fromStdString(game::PicturePath(number))));
}

QImage plainScaledUp(int number)
{
    // The expected face when only the plain file exists: enlarged smoothly to exactly twice the
    // designed width and height.
    QImage image = pictureFile(number).scaled(2 * QSize(game::PictureWidth, game::PictureHeight), Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation);
    // Set after scaling, so that the enlarged picture still measures its designed size in logical
    // pixels.
    image.setDevicePixelRatio(2);
    return image;
}
} // namespace

class TestScale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowKeepsItsLogicalLayout();
    void cardsShowTheirDoubleSizePictures();
    void aFolderOfPlainPicturesStillShowsTheFaces();
    void theDesignedBackHasItsDoubleSizePicture();
    void largeCardsAreTheDoubleSizePicturesScaledUp();
};

void TestScale::initTestCase()
{
    // Skipping here skips every test of the class. The text must be exactly "2"; "2.0" would skip
    // as well.
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != QLatin1String("2"))
        QSKIP("run by ctest with QT_SCALE_FACTOR=2");
}

void TestScale::windowKeepsItsLogicalLayout()
{
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.devicePixelRatioF(), 2.0);
    // Logical pixels: on the screen this area is 1320 by 428.
    QCOMPARE(w.centralWidget()->size(), QSize(660, 214));
    QCOMPARE(parts(w).btStart->geometry(), QRect(558, 176, 94, 31));
    QCOMPARE(parts(w).imCard->size(), QSize(game::PictureWidth, game::PictureHeight));
    QCOMPARE(parts(w).Label1->font().pixelSize(), 17); // fonts in logical pixels too: they grow with the window
    const QImage drawn = w.grab().toImage();
    // grab() returns device pixels while size() is logical, hence the factor of 2.
    QCOMPARE(drawn.size(), 2 * w.size());
}

void TestScale::cardsShowTheirDoubleSizePictures()
{
    TfZelto w;
    w.show();
    // Before a round starts the card's back is on show; after startRound() it is the game's
    // current card.
    QCOMPARE(onShow(w), twinFile(game::BackPictureNumber));
    QCOMPARE(parts(w).imCard->picture().devicePixelRatio(), 2.0);
    startRound(w);
    QCOMPARE(onShow(w), twinFile(game::CardPictureNumber(w.Game().cCurrent())));
    QCOMPARE(parts(w).imCard->picture().devicePixelRatio(), 2.0);
}

void TestScale::aFolderOfPlainPicturesStillShowsTheFaces()
{
    ScratchFolder folder;
    // The double-size files are removed before the window is made, so it never finds them.
    for (const QString &twin :
         QDir(folder.path() + QStringLiteral("/cmagedeck")).entryList({QStringLiteral("*@2x.png")}))
        QVERIFY(QFile::remove(folder.picture(twin)));
    RecordedMessages boxes;
    TfZelto w;
    w.show();
    startRound(w);
    // Missing double-size pictures are not reported: the plain ones are enlarged without a
    // message.
    QVERIFY(boxes.shown.empty());
    QCOMPARE(onShow(w), plainScaledUp(game::CardPictureNumber(w.Game().cCurrent())));
    QCOMPARE(parts(w).imCard->picture().devicePixelRatio(), 2.0);
}

void TestScale::theDesignedBackHasItsDoubleSizePicture()
{
    ScratchFolder folder(false); // no pictures: the window keeps the back carried in the program
    // Must exist before the window, whose constructor already shows the one box counted below.
    RecordedMessages boxes;
    TfZelto w;
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    QCOMPARE(onShow(w), pictureFile(toolkit::DoubleSizePath(QString::fromLatin1(TfZelto::DesignedBack))));
    QCOMPARE(parts(w).imCard->picture().devicePixelRatio(), 2.0);
}

// Large cards on a screen scaled by 2: 142 x 192 in the layout, 284 x 384 pixels on the screen,
// drawn smoothly from the double-size pictures, the finest there are.
void TestScale::largeCardsAreTheDoubleSizePicturesScaledUp()
{
    RecordedMessages boxes;
    TfZelto w;
    parts(w).mSettingsCardSizeLarge->trigger();
    w.show();
    startRound(w);
    QCOMPARE(parts(w).imCard->size(), 2 * QSize(game::PictureWidth, game::PictureHeight));
    QImage expected = twinFile(game::CardPictureNumber(w.Game().cCurrent()))
                          .scaled(4 * QSize(game::PictureWidth, game::PictureHeight), Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation);
    expected.setDevicePixelRatio(2);
    QCOMPARE(onShow(w), expected);
    QVERIFY(boxes.shown.empty());
}

ZELTO_WINDOW_TEST_MAIN(TestScale)
#include "tst_scale.moc"
