// SPDX-License-Identifier: GPL-3.0-or-later
// A table drawn with the quick text cells looks exactly as the style draws it: numbers and names,
// left and right, right to left, selected, disabled, elided, in light and dark, at scale 1 and 2.
#include "textcelldelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <memory>

// Draws one table twice into images, with the view's default delegate and with TextCellDelegate,
// and requires each pixel to match. Each data row picks a style, palette, scale, enabled state,
// layout direction and focused cell. Both drawings go through one lambda that builds a fresh view
// over the shared model and style, so the delegate is the only intended difference. When pixels
// differ, both images are saved and the count and first position are reported.
class TestTextCell : public QObject {
    Q_OBJECT

private slots:
    void looksAsTheStyleDrawsIt_data();
    void looksAsTheStyleDrawsIt();
};

void TestTextCell::looksAsTheStyleDrawsIt_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QPoint>("focus"); // the cell with the focus, a column and a row; none where negative
    // Only the sign of x is tested later, and a negative one leaves the view unshown.
    const QPoint none(-1, -1);
    const QString fusion = QStringLiteral("Fusion");
    QTest::newRow("Fusion") << fusion << false << 1.0 << true << Qt::LeftToRight << none;
    QTest::newRow("Fusion, dark") << fusion << true << 1.0 << true << Qt::LeftToRight << none;
    QTest::newRow("Fusion, scale 2") << fusion << false << 2.0 << true << Qt::LeftToRight << none;
    QTest::newRow("Fusion, scale 1.5") << fusion << false << 1.5 << true << Qt::LeftToRight << none;
    QTest::newRow("Fusion, disabled") << fusion << false << 1.0 << false << Qt::LeftToRight << none;
    QTest::newRow("Fusion, right to left") << fusion << false << 1.0 << true << Qt::RightToLeft << none;
    QTest::newRow("Fusion, the focus on a cell") << fusion << false << 1.0 << true << Qt::LeftToRight << QPoint(2, 0);
    // Row 1 is the row the drawing selects, so the cell in column 3 is both selected and focused;
    // QPoint(2, 0) above lies outside the selection.
    QTest::newRow("Fusion, the focus on a selected cell")
        << fusion << true << 1.0 << true << Qt::LeftToRight << QPoint(3, 1);
    QTest::newRow("Windows") << QStringLiteral("Windows") << false << 1.0 << true << Qt::LeftToRight << none;
    QTest::newRow("Windows, the focus on a cell")
        << QStringLiteral("Windows") << false << 1.0 << true << Qt::LeftToRight << QPoint(0, 3);
}

void TestTextCell::looksAsTheStyleDrawsIt()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QFETCH(qreal, ratio);
    QFETCH(bool, enabled);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QPoint, focus);
    // A view does not take ownership of the style set on it, so this pointer keeps it alive for
    // both drawings. The factory returns null for a style it does not know.
    std::unique_ptr<QStyle> drawing(QStyleFactory::create(style));
    QVERIFY(drawing);
    // The rows cover a right-to-left name, a name too long for its 150-pixel column and an empty
    // cell.
    const QStringList rows[] = {
        {QStringLiteral("1"), QStringLiteral("Anna"), QStringLiteral("Queen of diamonds"), QStringLiteral("+10"),
         QStringLiteral("312.4")},
        {QStringLiteral("12"), QStringLiteral("שרה כהן"), QStringLiteral("Ace of spades"), QStringLiteral("-20"),
         QStringLiteral("1,204.0")},
        {QStringLiteral("123"), QStringLiteral("A name far too long to be shown whole in its column"),
         QStringLiteral("Dix de cœur"), QStringLiteral("0"), QStringLiteral("-")},
        {QStringLiteral("4"), QStringLiteral("Zoë Ünal"), QString(), QStringLiteral("+10"), QStringLiteral("98.7")},
    };
    QStandardItemModel model(int(std::size(rows)), 5);
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column) {
            // The model takes ownership of each item through setItem.
            auto *item = new QStandardItem(rows[row][column]);
            item->setTextAlignment((column == 0 || column >= 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            model.setItem(row, column, item);
        }
    const auto drawn = [&](bool quick) {
        QTableView view;
        view.setStyle(drawing.get());
        view.setLayoutDirection(direction);
        if (dark) {
            QPalette palette = drawing->standardPalette();
            palette.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
            palette.setColor(QPalette::AlternateBase, QColor(0x30, 0x30, 0x30));
            palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
            view.setPalette(palette);
        }
        view.setModel(&model);
        // The view does not own its delegate, so the delegate is made a child of the view and is
        // deleted with it.
        if (quick)
            view.setItemDelegate(new toolkit::TextCellDelegate(&view));
        view.setWordWrap(false);
        view.setAlternatingRowColors(true);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.selectRow(1);
        view.setEnabled(enabled);
        view.resize(620, 160);
        view.setColumnWidth(1, 150);
        view.setColumnWidth(2, 140);
        view.horizontalHeader()->setStretchLastSection(true);
        // A focus needs an active window, so only these cases show the view. QVERIFY cannot be
        // used in this lambda, because it returns without a value where an image is due; qFatal
        // ends the run instead.
        if (focus.x() >= 0) {
            view.show();
            view.activateWindow();
            if (!QTest::qWaitForWindowActive(&view))
                qFatal("the table's window is not activated");
            view.setFocus();
            // NoUpdate moves the current cell and leaves row 1 selected.
            view.selectionModel()->setCurrentIndex(model.index(focus.y(), focus.x()), QItemSelectionModel::NoUpdate);
            if (!view.hasFocus())
                qFatal("the table has no focus");
        }
        QWidget *viewport = view.viewport();
        view.ensurePolished();
        // The image is sized in device pixels: at ratio 1.5, a viewport 600 wide needs 900 pixels.
        // Setting the ratio on the image then lets the view paint in its own logical coordinates.
        QImage image((QSizeF(viewport->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, so a fixed fill keeps unpainted areas equal in both
        // images.
        image.fill(Qt::gray);
        viewport->render(&image);
        return image;
    };
    const QImage expected = drawn(false);
    const QImage image = drawn(true);
    // The loop reads both images at the same coordinates, so their sizes must agree first.
    QCOMPARE(image.size(), expected.size());
    int differing = 0;
    QPoint first;
    // The count rises only where pixels differ, and the position is kept only while the count is
    // still 0. Differences at (5, 2) and (1, 3) therefore give 2 and the point (5, 2), as the scan
    // goes row by row.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    // Saving comes before the check, because a failing QVERIFY2 leaves the function.
    if (differing) {
        image.save(QStringLiteral("/tmp/textcell-quick.png"));
        expected.save(QStringLiteral("/tmp/textcell-style.png"));
    }
    QVERIFY2(differing == 0,
             qPrintable(
                 QStringLiteral("%1 pixels differ, the first at %2, %3").arg(differing).arg(first.x()).arg(first.y())));
}

QTEST_MAIN(TestTextCell)
#include "tst_textcell.moc"
