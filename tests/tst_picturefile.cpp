// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a picture file: the reasons of a refusal, and the picture chosen for the screen's
// device pixel ratio (the @2x twin or the plain picture, scaled).
#include "picturefile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using toolkit::ReadPictureFile;

namespace {
// Writes pictures of a single colour into temporary folders and reads them back, so that the
// colour tells which file was used and the size how it was scaled. DoubleSizePath is checked on
// its own rows and then used to place the twin beside the plain picture. Refusals are compared by
// their whole message, with and without a ratio. The permission case may start this program a
// second time and judge the child by its output.
constexpr QSize Plain(71, 96);

QImage filled(QSize size, Qt::GlobalColor colour, QImage::Format format = QImage::Format_ARGB32)
{
    // Filled as ARGB32 and converted afterwards: a new Indexed8 image has no colour table yet, and
    // the conversion makes one that holds the colour.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.convertToFormat(format);
}

// The colour in the middle of a picture: which file it was made from.
QColor middle(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

// The cases that need files make them in a QTemporaryDir, which is deleted with its contents at
// the end of the case, so none depends on what another left.
class TestPictureFile : public QObject {
    Q_OBJECT

private slots:
    void doubleSizePathNamesTheTwin_data();
    void doubleSizePathNamesTheTwin();
    void pictureForTheScreen_data();
    void pictureForTheScreen();
    void aPictureTooLargeIsRefusedBeforeDecoding();
    void anUnreadablePictureSaysPermissionDenied();
};

void TestPictureFile::doubleSizePathNamesTheTwin_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("twin");
    QTest::newRow("card") << "./cmagedeck/101.png"
                          << "./cmagedeck/101@2x.png";
    QTest::newRow("resource") << ":/resources/back.png"
                              << ":/resources/back@2x.png";
    QTest::newRow("dot in a folder") << "a.b/101"
                                     << "a.b/101@2x";
    // Only the last dot of the file name starts the suffix.
    QTest::newRow("two dots") << "deck/101.old.png"
                              << "deck/101.old@2x.png";
}

void TestPictureFile::doubleSizePathNamesTheTwin()
{
    QFETCH(QString, path);
    QFETCH(QString, twin);
    QCOMPARE(toolkit::DoubleSizePath(path), twin);
}

void TestPictureFile::pictureForTheScreen_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("twin"); // beside the plain (red) picture: "blue" of twice its size, ...
    QTest::addColumn<QSize>("deviceSize");
    QTest::addColumn<QColor>("from");
    const QColor plain(Qt::red), twin(Qt::blue);
    QTest::newRow("1, pixel for pixel") << 1.0 << "blue" << Plain << plain;
    // 71 * 1.25 = 88.75 is rounded to 89, and 96 * 1.25 is 120. The change from the plain picture
    // to the twin lies between this ratio and the next row's, where 106.5 becomes 107.
    QTest::newRow("1.25, the plain one scaled") << 1.25 << "blue" << QSize(89, 120) << plain;
    QTest::newRow("1.5, the twin scaled") << 1.5 << "blue" << QSize(107, 144) << twin;
    QTest::newRow("2, the twin as it is") << 2.0 << "blue" << 2 * Plain << twin;
    QTest::newRow("3, the twin scaled") << 3.0 << "blue" << 3 * Plain << twin;
    QTest::newRow("2, no twin") << 2.0 << "none" << 2 * Plain << plain;
    // Twice 71 x 96 is 142 x 192, so a twin of 140 x 190 is passed over although it can be read.
    QTest::newRow("2, a twin of another size") << 2.0 << "140x190" << 2 * Plain << plain;
    QTest::newRow("2, a folder for a twin") << 2.0 << "folder" << 2 * Plain << plain;
    // An unusable twin must not fail the read: the plain picture is enlarged instead.
    QTest::newRow("2, a broken twin") << 2.0 << "broken" << 2 * Plain << plain;
    QTest::newRow("2, a palette picture, no twin") << 2.0 << "palette" << 2 * Plain << plain;
}

void TestPictureFile::pictureForTheScreen()
{
    QFETCH(qreal, ratio);
    QFETCH(QString, twin);
    QFETCH(QSize, deviceSize);
    QFETCH(QColor, from);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("101.png"));
    const QString twinPath = toolkit::DoubleSizePath(path);
    // The palette row changes only the format of the plain picture; like "none", it matches no
    // branch below and so gets no twin.
    const QImage plain =
        filled(Plain, Qt::red, twin == QLatin1String("palette") ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
    QVERIFY(plain.save(path));
    if (twin == QLatin1String("blue"))
        QVERIFY(filled(2 * Plain, Qt::blue).save(twinPath));
    else if (twin == QLatin1String("140x190"))
        QVERIFY(filled(QSize(140, 190), Qt::blue).save(twinPath));
    else if (twin == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(twinPath));
    else if (twin == QLatin1String("broken")) {
        // The file is closed at the end of this block, which puts its bytes on disk before the
        // read.
        QFile file(twinPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }

    const toolkit::PictureFile read = ReadPictureFile(path, ratio);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.image.size(), deviceSize);
    QCOMPARE(read.image.devicePixelRatio(), ratio);
    QCOMPARE(middle(read.image), from);
    // Leaving out the ratio must give the same picture as 1.0.
    if (ratio == 1.0)
        QCOMPARE(read.image, ReadPictureFile(path).image);
}

void TestPictureFile::aPictureTooLargeIsRefusedBeforeDecoding()
{
    QTemporaryDir dir;
    // A header claiming 4000 x 5000 pixels, and only the start of its data: decoding it would fail
    // with another message.
    QImage big(4000, 5000, QImage::Format_Mono);
    // A new QImage has undefined pixels until it is filled.
    big.fill(0);
    const QString path = dir.filePath(QStringLiteral("big.png"));
    QVERIFY(big.save(path));
    QFile file(path);
    // WriteOnly alone would empty the file on opening; ReadWrite keeps the header that the case
    // needs.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // A PNG states its width and height within its first 33 bytes, so the size survives the cut
    // and the pixel data does not.
    QVERIFY(file.resize(200));
    file.close();

    const QString expected = QStringLiteral("The picture is 4000 x 5000 pixels; at most 1024 x 1024 are accepted");
    QCOMPARE(ReadPictureFile(path).error, expected);
    // The limit applies to the pixels in the file, so the ratio changes neither the refusal nor
    // its text.
    QCOMPARE(ReadPictureFile(path, 2.0).error, expected);

    // The largest accepted side, and one more.
    QVERIFY(filled(QSize(toolkit::MaxPictureSide, 1), Qt::red).save(path));
    QVERIFY(ReadPictureFile(path).ok());
    QVERIFY(filled(QSize(1, toolkit::MaxPictureSide + 1), Qt::red).save(path));
    QCOMPARE(ReadPictureFile(path).error,
             QStringLiteral("The picture is 1 x 1025 pixels; at most 1024 x 1024 are accepted"));

    // A GIF whose header tells the size of its 1 x 1 frame; what is read is as large as its
    // 1 x 40000 screen. Refused once decoded.
    QFile gif(path);
    QVERIFY(gif.open(QIODevice::WriteOnly | QIODevice::Truncate));
    gif.write(
        QByteArray::fromHex("4749463839610100409c800000000000ffffff21f90401000000002c00000000010001000002024401003b"));
    gif.close();
    QCOMPARE(ReadPictureFile(path).error,
             QStringLiteral("The picture is 1 x 40000 pixels; at most 1024 x 1024 are accepted"));
}

// Permissions do not deny root anything, and the tests often run as root: then this test program
// runs the case again as the unprivileged user nobody (through setpriv), who makes the file there.
void TestPictureFile::anUnreadablePictureSaysPermissionDenied()
{
    if (geteuid() != 0) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("101.png"));
        QVERIFY(filled(Plain, Qt::red).save(path));
        // The owner may write but not read, so opening for reading is what fails.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        QCOMPARE(ReadPictureFile(path).error, QStringLiteral("Permission denied"));
        QCOMPARE(ReadPictureFile(path, 2.0).error, QStringLiteral("Permission denied"));
        return;
    }
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("running as root, and setpriv (util-linux) is missing to run this case as another user");
    QProcess asNobody;
    asNobody.setWorkingDirectory(QDir::tempPath());
    // Puts what setpriv itself reports into the same output, for the skip message below.
    asNobody.setProcessChannelMode(QProcess::MergedChannels);
    // Passing the current function's name makes the child run this case alone. Its user id is not
    // 0, so it takes the branch above and starts no further child.
    asNobody.start(setpriv,
                   {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                    QCoreApplication::applicationFilePath(), QString::fromLatin1(QTest::currentTestFunction())});
    QVERIFY(asNobody.waitForFinished(30000));
    const QByteArray output = asNobody.readAll();
    // Without Qt Test's opening line the program never began, which says nothing about the reader:
    // skip, not fail.
    if (!output.contains("Start testing of TestPictureFile"))
        QSKIP(qPrintable(QStringLiteral("the user nobody cannot run this test program: ") + QString::fromUtf8(output)));
    // A skipped case also exits with 0, so the PASS line is needed as proof that the checks ran.
    QVERIFY2(asNobody.exitCode() == 0 &&
                 output.contains("PASS   : TestPictureFile::anUnreadablePictureSaysPermissionDenied()"),
             output.constData());
}

// Creates the QCoreApplication that applicationFilePath needs; QImage does without a GUI
// application.
QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
