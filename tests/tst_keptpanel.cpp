// SPDX-License-Identifier: GPL-3.0-or-later
// A line edit drawn with its panel kept looks exactly as the base style draws it, in every look.
#include "imagecompare.h"
#include "keptpanelstyle.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>
#include <memory>

using toolkit::KeptPanelStyle;

// Renders the same line edit into images through two styles, a plain Fusion and a KeptPanelStyle,
// and compares them channel by channel. Each data row sets the edit's base colour, size, pixel
// ratio and enabled state. Fusion must be the application's style before any row runs, since the
// kept style is obtained from it while the plain one is created by name.
class TestKeptPanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void looksAsTheBaseStyleDrawsIt_data();
    void looksAsTheBaseStyleDrawsIt();
};

void TestKeptPanel::looksAsTheBaseStyleDrawsIt_data()
{
    QTest::addColumn<QColor>("base"); // of the edit's palette; invalid: the application's
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("light, the result line") << QColor() << QSize(426, 31) << 1.0 << true;
    QTest::newRow("a verdict's colour") << QColor(0x32, 0xcd, 0x32) << QSize(426, 31) << 1.0 << true;
    QTest::newRow("dark, a score") << QColor(0x20, 0x20, 0x20) << QSize(100, 31) << 1.0 << true;
    // At ratio 2 the 100 x 31 edit is rendered into an image of 200 x 62 pixels.
    QTest::newRow("scale 2") << QColor(0xff, 0xd7, 0x00) << QSize(100, 31) << 2.0 << true;
    QTest::newRow("disabled") << QColor() << QSize(100, 31) << 1.0 << false;
}

void TestKeptPanel::looksAsTheBaseStyleDrawsIt()
{
    QFETCH(QColor, base);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(bool, enabled);
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    QObject owner;
    KeptPanelStyle *kept = KeptPanelStyle::OfApplicationStyle(&owner);
    QVERIFY(kept);
    // Builds a new edit for each call, so the second kept drawing cannot draw on anything stored
    // in the first edit. The edit does not own its style, which must outlive it.
    const auto drawn = [&](QStyle *style) {
        QLineEdit edit(QStringLiteral("Correct card: +10 points"));
        edit.setStyle(style);
        edit.setReadOnly(true);
        edit.setEnabled(enabled);
        edit.resize(size);
        if (base.isValid()) {
            QPalette palette;
            palette.setColor(QPalette::Base, base);
            edit.setPalette(palette);
        }
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage holds uninitialised pixels; without the fill, spots the edit leaves
        // unpainted could differ at random.
        image.fill(Qt::gray);
        edit.render(&image);
        return image;
    };
    const QImage expected = drawn(plain.get());
    for (int again = 0; again < 2; ++again) { // drawn, then from what was kept
        const QImage image = drawn(kept);
        QCOMPARE(image.size(), expected.size());
        const int worst = worstChannelDifference(image, expected);
        // Rounding may shift a channel by up to 2 of 255 levels; 3 fails.
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("a channel off by %1").arg(worst)));
    }
}

QTEST_MAIN(TestKeptPanel)
#include "tst_keptpanel.moc"
