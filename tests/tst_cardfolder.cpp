// SPDX-License-Identifier: GPL-3.0-or-later
// What the player sees when the card folder is broken: the round pauses, the fault is reported
// once with the file and the working directory, no point is lost, and Resume goes on once the
// file is back. Every fixture is made here, in a working directory of the test's own.
#include "deck.h"
#include "onecharedit.h"
#include "pacingclock.h"
#include "pictures.h"
#include "pictureview.h"
#include "random.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>
#include <sys/stat.h>

using namespace game;
using namespace toolkit;
using namespace timing;

namespace {
enum class Breakage { FolderMissing, FaceMissing, ZeroBytes, TextFile, TruncatedPng, HugeHeader, Folder, Pipe };

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real picture whose header claims width x height pixels; its data is that of the real size.
QByteArray withClaimedSize(QByteArray png, quint32 width, quint32 height)
{
    constexpr int ihdr = 8 + 4; // signature, chunk length; then "IHDR" and its 13 bytes
    Q_ASSERT(png.mid(ihdr, 4) == "IHDR");
    qToBigEndian(width, png.data() + ihdr + 4);
    qToBigEndian(height, png.data() + ihdr + 8);
    qToBigEndian(crc32(png.mid(ihdr, 4 + 13)), png.data() + ihdr + 4 + 13);
    return png;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void breakPicture(ScratchFolder &folder, Breakage kind, int number)
{
    const QString path = folder.picture(number);
    const QByteArray good = readFile(path);
    QVERIFY(!good.isEmpty());
    QVERIFY(QFile::copy(path, path + QStringLiteral(".good")));
    switch (kind) {
    case Breakage::FolderMissing:
        QVERIFY(QDir(folder.path()).rename(QStringLiteral("cmagedeck"), QStringLiteral("cmagedeck.away")));
        break;
    case Breakage::FaceMissing:
        QVERIFY(QFile::remove(path));
        break;
    case Breakage::ZeroBytes:
        writeFile(path, {});
        break;
    case Breakage::TextFile:
        writeFile(path, "This is not a picture.\n");
        break;
    case Breakage::TruncatedPng:
        writeFile(path, good.left(good.size() / 2));
        break;
    case Breakage::HugeHeader:
        writeFile(path, withClaimedSize(good, 30000, 30000));
        break;
    case Breakage::Folder:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        break;
    case Breakage::Pipe:
        // Opening it would wait for a writer that never comes.
        QVERIFY(QFile::remove(path));
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    }
}

void mendPicture(ScratchFolder &folder, Breakage kind, int number)
{
    if (kind == Breakage::FolderMissing)
        QVERIFY(QDir(folder.path()).rename(QStringLiteral("cmagedeck.away"), QStringLiteral("cmagedeck")));
    const QString path = folder.picture(number);
    if (kind == Breakage::Folder)
        QVERIFY(QDir().rmdir(path));
    QFile::remove(path);
    QVERIFY(QFile::rename(path + QStringLiteral(".good"), path));
}

// A round on its first card of the sequence, with a debit already on player 1's score.
void startRoundWithAScore(TfZelto &w)
{
    RandSeed(7);
    parts(w).btStart->click();
    tick(w); // the target is on show; no card of the sequence yet
    press(w, QStringLiteral("y"));
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-20"));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
}

// Where the pictures on show came from.
enum class Source { WorkingDirectory, Installed, Neither };

// The working directory's pictures mirrored, as if installed with the program into `folder`: a
// picture on show tells which folder it came from.
void installMirroredPictures(const ScratchFolder &from, const QString &folder)
{
    QVERIFY(QDir().mkpath(folder));
    for (int number = FirstFacePictureNumber; number <= BackPictureNumber; ++number)
        if (const QImage picture(from.picture(number)); !picture.isNull())
            QVERIFY(picture.mirrored(true, false).save(folder + QStringLiteral("/%1.png").arg(number)));
}

void hideWorkingFolder(const ScratchFolder &folder, bool hidden)
{
    const QString there = QStringLiteral("cmagedeck");
    const QString away = QStringLiteral("cmagedeck.away");
    QVERIFY(QDir(folder.path()).rename(hidden ? there : away, hidden ? away : there));
}

// A picture whose every pixel tells where it is.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 3) % 256, (y * 2) % 256, (x + y) % 2 ? 255 : 0));
    return image;
}
} // namespace

class TestCardFolder : public QObject {
    Q_OBJECT

private slots:
    void brokenPictureIsReportedOnceAndResumeRecovers_data();
    void brokenPictureIsReportedOnceAndResumeRecovers();
    void nextCardIsDecodedAheadOfItsTick_data();
    void nextCardIsDecodedAheadOfItsTick();
    void picturesComeFromTheWorkingDirectoryElseFromBesideTheProgram_data();
    void picturesComeFromTheWorkingDirectoryElseFromBesideTheProgram();
    void missingInstalledPictureNamesItAndTheWorkingDirectory();
    void pictureOfAnotherSizeIsDrawnFromTheTopLeftClipped_data();
    void pictureOfAnotherSizeIsDrawnFromTheTopLeftClipped();
    void failureWhileABoxIsOpenWaitsForItToClose_data();
    void failureWhileABoxIsOpenWaitsForItToClose();
    void realBoxesComeOneAtATime();
};

void TestCardFolder::brokenPictureIsReportedOnceAndResumeRecovers_data()
{
    QTest::addColumn<Breakage>("kind");
    QTest::newRow("folder missing") << Breakage::FolderMissing;
    QTest::newRow("face missing") << Breakage::FaceMissing;
    QTest::newRow("zero-byte file") << Breakage::ZeroBytes;
    QTest::newRow("text file named .png") << Breakage::TextFile;
    QTest::newRow("truncated PNG") << Breakage::TruncatedPng;
    QTest::newRow("header claims 30000 x 30000") << Breakage::HugeHeader;
    QTest::newRow("a folder of that name") << Breakage::Folder;
    QTest::newRow("a named pipe of that name") << Breakage::Pipe;
}

void TestCardFolder::brokenPictureIsReportedOnceAndResumeRecovers()
{
    QFETCH(Breakage, kind);
    ScratchFolder folder;
    RecordedMessages boxes;
    TfZelto w;
    startRoundWithAScore(w);
    const QString result = parts(w).edEval->text();
    const int next = CardPictureNumber(w.Game().aDeck()[1]);
    breakPicture(folder, kind, next);
    const QImage target = onShow(w);

    tick(w);
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    const ShownMessage &report = boxes.shown[0];
    QCOMPARE(report.kind, MessageKind::Error);
    QVERIFY2(report.text.contains(QStringLiteral("\"./cmagedeck/%1.png\"").arg(next)), qPrintable(report.text));
    QVERIFY2(report.text.contains(QStringLiteral("\"%1\"").arg(QDir::currentPath())), qPrintable(report.text));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
    QVERIFY(!parts(w).tiZelto->isActive());
    QCOMPARE(onShow(w), target);
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-20"));
    QCOMPARE(parts(w).edEval->text(), result);

    // Paused: no further tick, and a key press is ignored.
    press(w, QStringLiteral("y"));
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-20"));

    // Resume while it is still broken: one more report for the one more try, and paused again.
    parts(w).btStart->click();
    tick(w);
    QCOMPARE(boxes.shown.size(), std::size_t(2));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
    QCOMPARE(w.Game().iCardPos(), 1);

    mendPicture(folder, kind, next);
    parts(w).btStart->click();
    tick(w);
    QCOMPARE(boxes.shown.size(), std::size_t(2));
    QCOMPARE(onShow(w), pictureFile(next));
    QCOMPARE(w.Game().cCurrent(), w.Game().aDeck()[1]);
    QCOMPARE(w.Game().iCardPos(), 2);
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
    QVERIFY(parts(w).tiZelto->isActive());
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-20"));
    QCOMPARE(boxes.maxOpen, 1);
}

void TestCardFolder::nextCardIsDecodedAheadOfItsTick_data()
{
    // A picture read whole and good before its tick is shown at its tick whatever happens to its
    // file since: the card is due and its pixels are known. One that is broken when it is read
    // ahead is read again at its tick, and fails there as any broken picture does.
    QTest::addColumn<Breakage>("kind");
    QTest::addColumn<bool>("brokenBeforeDecode");
    QTest::newRow("deleted after its decode") << Breakage::FaceMissing << false;
    QTest::newRow("truncated after its decode") << Breakage::TruncatedPng << false;
    QTest::newRow("missing at its decode") << Breakage::FaceMissing << true;
    QTest::newRow("truncated at its decode") << Breakage::TruncatedPng << true;
}

void TestCardFolder::nextCardIsDecodedAheadOfItsTick()
{
    QFETCH(Breakage, kind);
    QFETCH(bool, brokenBeforeDecode);
    ScratchFolder folder;
    RecordedMessages boxes;
    TfZelto w;
    startRoundWithAScore(w);
    const TCard next = w.Game().aDeck()[1];
    const QImage good = pictureFile(CardPictureNumber(next));
    const QImage target = onShow(w);
    if (brokenBeforeDecode)
        breakPicture(folder, kind, CardPictureNumber(next));
    QCoreApplication::processEvents(); // the idle time after the tick: the next card is read ahead
    if (!brokenBeforeDecode)
        breakPicture(folder, kind, CardPictureNumber(next));

    tick(w);
    if (brokenBeforeDecode) {
        QCOMPARE(boxes.shown.size(), std::size_t(1));
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
        QCOMPARE(onShow(w), target);
        QCOMPARE(w.Game().cCurrent(), TCard{});
    } else {
        QCOMPARE(boxes.shown.size(), std::size_t(0));
        QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
        QCOMPARE(onShow(w), good);
        QCOMPARE(w.Game().cCurrent(), next);
        QVERIFY(w.Game().CurrentOnsetNs());
    }
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-20"));
}

void TestCardFolder::picturesComeFromTheWorkingDirectoryElseFromBesideTheProgram_data()
{
    QTest::addColumn<bool>("inWorkingDirectory");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<Source>("expected");
    QTest::newRow("working directory, though installed too") << true << true << "bin" << Source::WorkingDirectory;
    QTest::newRow("installed, program in bin/") << false << true << "bin" << Source::Installed;
    QTest::newRow("installed, program in games/") << false << true << "games" << Source::Installed;
    QTest::newRow("neither") << false << false << "bin" << Source::Neither;
}

void TestCardFolder::picturesComeFromTheWorkingDirectoryElseFromBesideTheProgram()
{
    QFETCH(bool, inWorkingDirectory);
    QFETCH(bool, installed);
    QFETCH(QString, programFolder);
    QFETCH(Source, expected);
    ScratchFolder folder;
    const QString prefix = folder.path() + QStringLiteral("/usr");
    QVERIFY(QDir().mkpath(prefix + u'/' + programFolder));
    SetProgramFolder(prefix + u'/' + programFolder); // the folder restores the real one
    const QString installedFolder = prefix + QStringLiteral("/share/zelto/cmagedeck");
    QCOMPARE(InstalledCardFolder(), installedFolder);
    if (installed)
        installMirroredPictures(folder, installedFolder);
    const auto picture = [&](Source from, int number) {
        return from == Source::WorkingDirectory ? pictureFile(folder.picture(number))
                                                : pictureFile(installedFolder + QStringLiteral("/%1.png").arg(number));
    };
    const QImage workingBack = picture(Source::WorkingDirectory, BackPictureNumber);
    if (!inWorkingDirectory)
        hideWorkingFolder(folder, true);

    RecordedMessages boxes;
    TfZelto w;
    if (expected == Source::Neither) {
        // One report that names both places.
        QCOMPARE(boxes.shown.size(), std::size_t(1));
        const QString &text = boxes.shown[0].text;
        QVERIFY2(text.contains(QStringLiteral("\"./cmagedeck/155.png\"")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\"%1\"").arg(QDir::currentPath())), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\"%1/155.png\"").arg(installedFolder)), qPrintable(text));
        QCOMPARE(onShow(w), pictureFile(QString::fromLatin1(TfZelto::DesignedBack)));
    } else {
        QVERIFY(boxes.shown.empty());
        QCOMPARE(onShow(w), picture(expected, BackPictureNumber));
        startRound(w);
        QCOMPARE(onShow(w), picture(expected, CardPictureNumber(w.Game().cCurrent())));
        QVERIFY(boxes.shown.empty());
    }

    // The folder is looked up at each read: the working directory's folder made or taken away while
    // the program runs counts from the next picture on.
    hideWorkingFolder(folder, inWorkingDirectory);
    const std::size_t reports = boxes.shown.size();
    parts(w).mGameNew->trigger();
    QCOMPARE(boxes.shown.size(), reports);
    QCOMPARE(onShow(w), inWorkingDirectory ? picture(Source::Installed, BackPictureNumber) : workingBack);
}

void TestCardFolder::missingInstalledPictureNamesItAndTheWorkingDirectory()
{
    ScratchFolder folder;
    const QString installedFolder = folder.path() + QStringLiteral("/share/zelto/cmagedeck");
    installMirroredPictures(folder, installedFolder);
    QVERIFY(QFile::remove(installedFolder + QStringLiteral("/155.png")));
    hideWorkingFolder(folder, true);

    RecordedMessages boxes;
    TfZelto w;
    QCOMPARE(boxes.shown.size(), std::size_t(1));
    const QString &text = boxes.shown[0].text;
    QVERIFY2(text.contains(QStringLiteral("\"%1/155.png\"").arg(installedFolder)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"%1\"").arg(QDir::currentPath())), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(": File not found.")), qPrintable(text));
}

void TestCardFolder::pictureOfAnotherSizeIsDrawnFromTheTopLeftClipped_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("smaller") << QSize(40, 30);
    QTest::newRow("larger") << QSize(200, 300);
    QTest::newRow("wider, not as high") << QSize(150, 50);
    QTest::newRow("one pixel") << QSize(1, 1);
}

void TestCardFolder::pictureOfAnotherSizeIsDrawnFromTheTopLeftClipped()
{
    QFETCH(QSize, size);
    ScratchFolder folder;
    RecordedMessages boxes;
    TfZelto w;
    startRoundWithAScore(w);
    const int next = CardPictureNumber(w.Game().aDeck()[1]);
    const QImage picture = pattern(size.width(), size.height());
    QVERIFY(picture.save(folder.picture(next), "PNG"));

    tick(w);
    QVERIFY(boxes.shown.empty());
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Pause"));
    const QImage drawn = parts(w).imCard->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(drawn.size(), QSize(71, 96));
    const QRect shown = QRect(QPoint(0, 0), size).intersected(drawn.rect());
    QCOMPARE(drawn.copy(shown), picture.copy(shown));
    // No more of a big picture is kept than can be on show.
    QCOMPARE(parts(w).imCard->picture().size(), size.boundedTo(QSize(71, 96)));
}

void TestCardFolder::failureWhileABoxIsOpenWaitsForItToClose_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("key check") << QStringLiteral("Player keys");
    QTest::newRow("help") << QStringLiteral("\"Zelto\" help");
    QTest::newRow("about") << QStringLiteral("About \"Zelto\"");
}

void TestCardFolder::failureWhileABoxIsOpenWaitsForItToClose()
{
    QFETCH(QString, box);
    ScratchFolder folder;
    RecordedMessages boxes;
    TfZelto w;
    startRoundWithAScore(w);
    const int next = CardPictureNumber(w.Game().aDeck()[1]);
    folder.remove(next);

    // The box's own event loop goes on delivering ticks, as a modal box does.
    int ticks = 0;
    boxes.during = [&] {
        for (int i = 0; i < 3 && parts(w).tiZelto->isActive(); ++i) {
            ++ticks;
            tick(w);
        }
    };
    if (box == QLatin1String("Player keys"))
        parts(w).edKey2->setText(parts(w).edKey1->text());
    else if (box == QLatin1String("\"Zelto\" help"))
        parts(w).mHelpHelp->trigger();
    else
        parts(w).mHelpAbout->trigger();

    QCOMPARE(ticks, 1); // the failing tick paused the round
    QCOMPARE(boxes.maxOpen, 1);
    QCOMPARE(boxes.shown.size(), std::size_t(2));
    QCOMPARE(boxes.shown[0].caption, box);
    QCOMPARE(boxes.shown[1].kind, MessageKind::Error);
    QVERIFY2(boxes.shown[1].text.contains(QStringLiteral("./cmagedeck/%1.png").arg(next)),
             qPrintable(boxes.shown[1].text));
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
    QCOMPARE(parts(w).edScore1->text(), QStringLiteral("-20"));
    if (box == QLatin1String("Player keys"))
        QVERIFY(parts(w).edKey2->text().isEmpty());

    folder.restore(next);
    boxes.during = nullptr;
    parts(w).btStart->click();
    tick(w);
    QCOMPARE(boxes.shown.size(), std::size_t(2));
    QCOMPARE(onShow(w), pictureFile(next));
}

void TestCardFolder::realBoxesComeOneAtATime()
{
    // The real boxes and the real timer: the first tick comes inside the Help box and fails.
    ScratchFolder folder;
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(QDir(folder.path()).rename(QStringLiteral("cmagedeck"), QStringLiteral("cmagedeck.away")));
    QStringList seen;
    int mostOpen = 0;
    QTimer watcher;
    watcher.setInterval(1);
    connect(&watcher, &QTimer::timeout, [&] {
        int open = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox *>(top) && top->isVisible();
        mostOpen = std::max(mostOpen, open);
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || (seen.size() > 0 && seen.back() == box->windowTitle()))
            return;
        // Help stays open until the round has failed inside it.
        if (box->windowTitle() == QLatin1String("\"Zelto\" help") &&
            parts(w).btStart->text() != QLatin1String("Resume"))
            return;
        seen << box->windowTitle();
        box->done(QMessageBox::Ok);
    });
    watcher.start();
    parts(w).btStart->click();
    parts(w).mHelpHelp->trigger(); // returns when the box is closed
    QVERIFY(QTest::qWaitFor([&] { return seen.size() >= 2; }, 5000));
    QCOMPARE(seen, QStringList({QStringLiteral("\"Zelto\" help"), w.windowTitle()}));
    QCOMPARE(mostOpen, 1);
    QCOMPARE(parts(w).btStart->text(), QStringLiteral("Resume"));
}

ZELTO_WINDOW_TEST_MAIN(TestCardFolder)
#include "tst_cardfolder.moc"
