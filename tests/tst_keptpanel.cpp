// SPDX-License-Identifier: GPL-3.0-or-later
// A line edit drawn with its panel kept looks exactly as the base style draws it, in every look.
#include "imagecompare.h"
#include "keptpanelstyle.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>
#include <memory>

using toolkit::KeptPanelStyle;

// Compares a KeptPanelStyle with the style it stands on by drawing the same thing through both
// into images. One test renders whole line edits over Fusion and allows a small difference per
// channel. The other hands a bare panel option to a style whose picture depends on the option's
// palette, state, direction and frame, and demands equal pixels. In both, one kept style object
// draws several times, since only a later draw can show pixels kept from an earlier one.
class TestKeptPanel : public QObject {
    Q_OBJECT

private slots:
    // Set before the first test, because looksAsTheBaseStyleDrawsIt gets its kept style through
    // the application's style and compares it with a Fusion of its own.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void looksAsTheBaseStyleDrawsIt_data();
    void looksAsTheBaseStyleDrawsIt();
    void eachLookIsKeptApart_data();
    void eachLookIsKeptApart();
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
    QTest::newRow("scale 2") << QColor(0xff, 0xd7, 0x00) << QSize(100, 31) << 2.0 << true;
    QTest::newRow("disabled") << QColor() << QSize(100, 31) << 1.0 << false;
}

void TestKeptPanel::looksAsTheBaseStyleDrawsIt()
{
    QFETCH(QColor, base);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(bool, enabled);
    // A second Fusion instance, so the expected image never passes through the kept style. The
    // factory hands ownership to the caller and setStyle() does not take it, hence the unique_ptr.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    QObject owner;
    KeptPanelStyle *kept = KeptPanelStyle::OfApplicationStyle(&owner);
    QVERIFY(kept);
    // Builds a new edit on each call, so nothing survives between two drawings except what the
    // style itself holds.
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
        // Sized in device pixels: 100 x 31 at ratio 2 makes an image of 200 x 62. Setting the
        // ratio on the image lets render() go on working in the edit's own coordinates.
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage has undefined pixels. Without the fill, whatever the edit leaves unpainted
        // or half transparent would differ from run to run.
        image.fill(Qt::gray);
        edit.render(&image);
        return image;
    };
    const QImage expected = drawn(plain.get());
    for (int again = 0; again < 2; ++again) { // drawn, then from what was kept
        const QImage image = drawn(kept);
        QCOMPARE(image.size(), expected.size());
        const int worst = worstChannelDifference(image, expected);
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("a channel off by %1").arg(worst)));
    }
}

namespace {
// Draws a line edit's panel from every colour of the option's palette and every field of its
// look: a stripe a colour role above, the state, direction and frame written as colours below.
class EverythingStyle : public QProxyStyle {
public:
    EverythingStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        // Other primitives, and a panel whose option is not a frame option, go to Fusion: without
        // the frame there are no fields to paint.
        if (element != PE_PanelLineEdit || !frame) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QRect r = option->rect;
        // Cell i of n, in the upper or lower half. With the 210 x 31 panel and seven fields, cell
        // 1 starts at x = 30, is 30 wide and 15 high; the last pixel row stays as the image was
        // filled.
        const auto cell = [&r](int i, int n, bool below) {
            return QRect(r.x() + i * r.width() / n, r.y() + (below ? r.height() / 2 : 0), r.width() / n,
                         r.height() / 2);
        };
        // brush(role) reads the palette's current colour group, so a change in another group stays
        // unseen until that group is made current.
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            painter->fillRect(cell(role, QPalette::NColorRoles, false),
                              option->palette.brush(QPalette::ColorRole(role)));
        // A colour holds only the low 24 bits of a field, so the state appears twice:
        // State_ReadOnly, 0x02000000, would vanish from the first cell and shows as 0x02 in the
        // second.
        const quint32 fields[] = {quint32(option->state),    quint32(option->state) >> 24, quint32(option->direction),
                                  quint32(frame->lineWidth), quint32(frame->midLineWidth), quint32(frame->features),
                                  quint32(frame->frameShape)};
        for (int i = 0; i < int(std::size(fields)); ++i)
            painter->fillRect(cell(i, int(std::size(fields)), true), QColor::fromRgb(fields[i] & 0xffffff));
    }
};

// A result line's panel as a style is asked to draw it.
QStyleOptionFrame panelOption()
{
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 210, 31);
    option.state = QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_ReadOnly | QStyle::State_Active |
                   QStyle::State_HasFocus;
    option.direction = Qt::LeftToRight;
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.frameShape = QFrame::StyledPanel;
    option.palette = QPalette(QColor(0x32, 0xcd, 0x32)); // a verdict's colour
    option.palette.setCurrentColorGroup(QPalette::Active);
    return option;
}

// Calls the style directly and without a widget, so the option alone describes the look. The image
// takes its size from the option's rect, which therefore has to start at 0, 0.
QImage drawnBy(const QStyle *style, const QStyleOptionFrame &option, qreal ratio)
{
    QImage image(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::gray);
    QPainter painter(&image);
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter);
    return image;
}
} // namespace

// One kept style draws a panel, then the same panel changed in one respect: a look that left the
// change out would find the first panel's pixels and paint them (a verdict in the colour of the
// one before). Each colour role in turn, and each part of the state and the frame.
void TestKeptPanel::eachLookIsKeptApart_data()
{
    QTest::addColumn<QString>("change");
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    // NoRole lies within the range of the real roles, so the bounds alone would let it through.
    for (int i = 0; i < roles.keyCount(); ++i)
        if (roles.value(i) >= 0 && roles.value(i) < QPalette::NColorRoles && roles.value(i) != QPalette::NoRole)
            QTest::newRow(roles.key(i)) << QString::fromLatin1(roles.key(i));
    // Each name must match a branch in eachLookIsKeptApart; one without a branch leaves both
    // options equal and fails the check that the change shows.
    for (const char *change : {"disabled", "inactive window", "no focus", "mouse over", "right to left", "size",
                               "pixel ratio 2", "line width", "mid-line width", "rounded", "frame shape"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestKeptPanel::eachLookIsKeptApart()
{
    QFETCH(QString, change);
    EverythingStyle plain;
    QObject owner;
    KeptPanelStyle *kept = KeptPanelStyle::Over(new EverythingStyle, &owner);

    const QStyleOptionFrame first = panelOption();
    QStyleOptionFrame second = first;
    qreal ratio = 1.0;
    // keyToValue() gives -1 for a name that is no role, such as "line width". Role 0 is a real
    // one, hence the test for >= 0.
    const int role = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue(change.toLatin1().constData());
    if (role >= 0) {
        second.palette.setColor(QPalette::All, QPalette::ColorRole(role), QColor(0xc0, 0x10, 0x80));
    } else if (change == QLatin1String("disabled")) {
        second.state &= ~QStyle::State_Enabled;
        second.palette.setCurrentColorGroup(QPalette::Disabled);
    } else if (change == QLatin1String("inactive window")) {
        second.state &= ~QStyle::State_Active;
        // Gives the inactive group a highlight of its own, which is drawn only once that group is
        // made current below.
        second.palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x80, 0x80, 0x80));
        second.palette.setCurrentColorGroup(QPalette::Inactive);
    } else if (change == QLatin1String("no focus")) {
        second.state &= ~QStyle::State_HasFocus;
    } else if (change == QLatin1String("mouse over")) {
        second.state |= QStyle::State_MouseOver;
    } else if (change == QLatin1String("right to left")) {
        second.direction = Qt::RightToLeft;
    } else if (change == QLatin1String("size")) {
        second.rect.setWidth(first.rect.width() + 1);
    } else if (change == QLatin1String("pixel ratio 2")) {
        // The option stays the same here; only the image changes, from 210 x 31 to 420 x 62
        // pixels.
        ratio = 2.0;
    } else if (change == QLatin1String("line width")) {
        second.lineWidth = 2;
    } else if (change == QLatin1String("mid-line width")) {
        second.midLineWidth = 1;
    } else if (change == QLatin1String("rounded")) {
        second.features |= QStyleOptionFrame::Rounded;
    } else if (change == QLatin1String("frame shape")) {
        second.frameShape = QFrame::Panel;
    }
    const QImage before = drawnBy(&plain, first, 1.0);
    const QImage expected = drawnBy(&plain, second, ratio);
    // Guards against an empty pass: if the plain style drew both looks alike, a kept style that
    // mixed them up would go unnoticed.
    QVERIFY(expected.size() != before.size() || expected != before); // the change shows

    // The first look has to be drawn before the second, so that its pixels are there to be
    // mistaken for it. Equality is exact because a line width of 2 instead of 1 moves the blue
    // channel by just one step.
    QCOMPARE(drawnBy(kept, first, 1.0), before);
    for (int again = 0; again < 2; ++again) // drawn, then from what was kept
        QCOMPARE(drawnBy(kept, second, ratio), expected);
}

QTEST_MAIN(TestKeptPanel)
#include "tst_keptpanel.moc"
