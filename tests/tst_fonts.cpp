// SPDX-License-Identifier: GPL-3.0-or-later
// The window with one desktop face as the default font: run once per face of the font table, each
// run with a fontconfig file of its own (FONTCONFIG_FILE) that offers only that face.
// ZELTO_TEST_FACE names the face the run must be using.
#include "textfit.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace {
// The longest result line with the designed names.
const QString LongestResult = QStringLiteral("Player 1: Correct rank, but wrong suit - Score = +5");

QString fitsLineEdit(const QLineEdit *edit, const QString &text)
{
    const QFontMetrics metrics(edit->font());
    const QRect area = toolkit::TextArea(edit);
    const int width = metrics.horizontalAdvance(text);
    if (width > area.width() || metrics.height() > area.height())
        return QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
            .arg(edit->objectName(), text)
            .arg(width)
            .arg(metrics.height())
            .arg(area.width())
            .arg(area.height());
    return {};
}

QString fitsButton(const QPushButton *button, const QString &text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const QRect area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    const QSize needed(metrics.horizontalAdvance(text), metrics.height());
    if (needed.width() > area.width() || needed.height() > area.height())
        return QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
            .arg(button->objectName(), text)
            .arg(needed.width())
            .arg(needed.height())
            .arg(area.width())
            .arg(area.height());
    return {};
}

// A label shows its whole text when its place is at least its size hint.
QString fitsLabel(const QLabel *label, const QString &text, QSize place)
{
    QLabel probe(text);
    probe.setFont(label->font());
    probe.setAlignment(label->alignment());
    const QSize needed = probe.sizeHint();
    if (needed.width() > place.width() || needed.height() > place.height())
        return QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
            .arg(label->objectName(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("|")))
            .arg(needed.width())
            .arg(needed.height())
            .arg(place.width())
            .arg(place.height());
    return {};
}
} // namespace

class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void menuBarShowsItsThreeMenus();
    void clientAreaKeepsItsDesignedPlaces();
    void everyTextFitsItsPlace();
    void narrowTextsAreNeverSqueezed_data();
    void narrowTextsAreNeverSqueezed();
};

void TestFonts::initTestCase()
{
    const QString face = qEnvironmentVariable("ZELTO_TEST_FACE");
    if (face.isEmpty())
        QSKIP("run by ctest once per face of the font table (ZELTO_TEST_FACE, FONTCONFIG_FILE)");
    TfZelto w;
    QCOMPARE(QFontInfo(w.font()).family(), face);
    QCOMPARE(QFontInfo(parts(w).edEval->font()).family(), face);
}

void TestFonts::menuBarShowsItsThreeMenus()
{
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (QMenu *menu : {parts(w).mGame, parts(w).mSettings, parts(w).mHelp}) {
        const QRect item = parts(w).mMenu->actionGeometry(menu->menuAction());
        QVERIFY2(!item.isEmpty() && parts(w).mMenu->rect().contains(item), qPrintable(menu->title()));
    }
    const auto *overflow = parts(w).mMenu->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(overflow);
    QVERIFY(!overflow->isVisible());
}

void TestFonts::clientAreaKeepsItsDesignedPlaces()
{
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.centralWidget()->size(), QSize(660, 214));
    QCOMPARE(w.centralWidget()->y(), parts(w).mMenu->height());
    QCOMPARE(w.size(), QSize(660, parts(w).mMenu->height() + 214));
    QVERIFY(parts(w).mMenu->height() >= parts(w).mMenu->sizeHint().height());
    QCOMPARE(parts(w).stAction->geometry(), QRect(10, 8, 206, 48));
    QCOMPARE(parts(w).edEval->geometry(), QRect(10, 176, 426, 31));
    QCOMPARE(parts(w).btStart->geometry(), QRect(558, 176, 94, 31));
    QCOMPARE(parts(w).edName2->geometry(), QRect(552, 40, 100, 31));
    QCOMPARE(parts(w).Label4->pos(), QPoint(248, 84));
}

void TestFonts::everyTextFitsItsPlace()
{
    TfZelto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList problems;
    const auto check = [&problems](const QString &problem) {
        if (!problem.isEmpty())
            problems << problem;
    };

    // A field's label ends before its edit; a column's heading within the column.
    for (QLabel *label :
         {parts(w).Label3, parts(w).Label4, parts(w).Label5, parts(w).laName2, parts(w).laKey2, parts(w).laScore2})
        check(fitsLabel(label, label->text(), QSize(88 - 4, 31)));
    for (QLabel *heading : {parts(w).Label1, parts(w).laPlayer2})
        check(fitsLabel(heading, heading->text(), QSize(188, 31)));
    for (const char *action : {game::TGame::StartPhaseAction, game::TGame::SequenceAction})
        check(fitsLabel(parts(w).stAction, QString::fromLatin1(action), parts(w).stAction->size()));
    for (const char *caption : {"Start", "Pause", "Resume"})
        check(fitsButton(parts(w).btStart, QString::fromLatin1(caption)));
    check(fitsLineEdit(parts(w).edEval, LongestResult));
    check(fitsLineEdit(parts(w).edName1, parts(w).edName1->text()));
    check(fitsLineEdit(parts(w).edScore1, QStringLiteral("-1000")));
    if (!problems.isEmpty())
        QFAIL(qPrintable(problems.join(QStringLiteral("; "))));
}

// The narrow texts take the face's own narrower cut or, without one, a smaller size of the regular
// cut: never the regular glyphs squeezed by Qt (QFontInfo then names the regular style).
void TestFonts::narrowTextsAreNeverSqueezed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("designedSize");
    QTest::newRow("stAction") << "stAction" << 15;
    QTest::newRow("edEval") << "edEval" << 17;
}

void TestFonts::narrowTextsAreNeverSqueezed()
{
    QFETCH(QString, control);
    QFETCH(int, designedSize);
    TfZelto w;
    const QFont font = w.findChild<QWidget *>(control)->font();
    QFont regular = font;
    regular.setStretch(QFont::Unstretched);
    const bool ownCut = QFontInfo(font).styleName() != QFontInfo(regular).styleName();
    if (font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched)
        QVERIFY2(ownCut, qPrintable(QFontInfo(font).styleName()));
    else
        QVERIFY(font.pixelSize() <= designedSize);
    qInfo("%s: %s %s, %d pixels", qPrintable(control), qPrintable(QFontInfo(font).family()),
          qPrintable(QFontInfo(font).styleName()), font.pixelSize());
}

ZELTO_WINDOW_TEST_MAIN(TestFonts)
#include "tst_fonts.moc"
