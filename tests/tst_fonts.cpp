// SPDX-License-Identifier: GPL-3.0-or-later
// The window with one desktop face as the default font: run once per face of the font table, each
// run with a fontconfig file of its own (FONTCONFIG_FILE) that offers only that face.
// ZELTO_TEST_FACE names the face the run must be using.
#include "statisticsfit.h"
#include "textfit.h"
#include "tfzelto.h"
#include "windowfixture.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableWidget>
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
    probe.setWordWrap(label->wordWrap());
    QSize needed = probe.sizeHint();
    if (label->wordWrap()) { // its lines as the place's width breaks them, no word wider than it
        needed.setHeight(probe.heightForWidth(place.width()));
        needed.setWidth(0);
        for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            needed.setWidth(std::max(needed.width(), QFontMetrics(label->font()).horizontalAdvance(word)));
    }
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
    void statisticsColumnsShowTheirTexts();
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
    for (const char *action : {game::TGame::StartPhaseAction, game::TGame::SequenceAction, game::TGame::HiddenAction,
                               game::TGame::KeyboardLostAction})
        check(fitsLabel(parts(w).stAction, QString::fromLatin1(action), parts(w).stAction->size()));
    for (const char *caption : {"Start", "Pause", "Resume"})
        check(fitsButton(parts(w).btStart, QString::fromLatin1(caption)));
    check(fitsLineEdit(parts(w).edEval, LongestResult));
    check(fitsLineEdit(parts(w).edName1, parts(w).edName1->text()));
    check(fitsLineEdit(parts(w).edScore1, QStringLiteral("-1000")));
    // The computer's name, whole in its field at every level.
    for (QAction *level : {parts(w).mSettingsOpponentBeginner, parts(w).mSettingsOpponentAverage,
                           parts(w).mSettingsOpponentGood, parts(w).mSettingsOpponentExpert}) {
        level->trigger();
        parts(w).mGameNew->trigger();
        check(fitsLineEdit(parts(w).edName2, parts(w).edName2->text()));
    }
    parts(w).mSettingsOpponentPerson->trigger();
    parts(w).mGameNew->trigger();
    QCOMPARE(parts(w).edName2->geometry(), QRect(552, 40, 100, 31)); // a person's field as designed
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

// Every column and header of the statistics window's tables shows its whole text in this face;
// a long name, and one written right to left, is shortened with an ellipsis, whole in its tip.
void TestFonts::statisticsColumnsShowTheirTexts()
{
    TfZelto w;
    parts(w).mGameStatistics->trigger();
    TfStatistics *s = parts(w).fStatistics(w);
    stopOnEveryCard(w);
    QCOMPARE(s->tbStops->model()->rowCount(), int(w.Game().Log().Size()));
    QVERIFY(w.Game().Log().Size() >= 52);
    const QStringList cut = cutTexts(*s);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

    const QString names[] = {QStringLiteral("Maximiliane Wolkenstein-Rodeneck"),
                             QString::fromUtf8("\u05d0\u05dc\u05d9\u05e2\u05d6\u05e8 \u05d1\u05df "
                                               "\u05d9\u05d4\u05d5\u05d3\u05d4 \u05de\u05d9\u05e8\u05d5"
                                               "\u05e9\u05dc\u05d9\u05dd \u05d4\u05d2\u05d3\u05d5\u05dc")};
    parts(w).edName1->setText(names[0]);
    parts(w).edName2->setText(names[1]);
    QVERIFY(names[1].isRightToLeft());
    for (int column = 0; column < 2; ++column) {
        const QTableWidgetItem *header = s->tbStatistics->horizontalHeaderItem(column);
        // (A face without Hebrew letters may draw that name narrow enough to show whole.)
        const QFontMetrics metrics(s->tbStatistics->horizontalHeader()->font());
        const bool wide = metrics.horizontalAdvance(names[column]) > TfStatistics::NameWidth;
        QVERIFY2(header->text().contains(QChar(0x2026)) == wide, qPrintable(header->text()));
        QCOMPARE(header->toolTip(), names[column]);
        QVERIFY(s->tbStatistics->horizontalHeader()->sectionSizeHint(column) <= s->tbStatistics->columnWidth(column));
    }
    parts(w).mGameNew->trigger(); // a round of its own
    startRound(w);
    press(w, parts(w).edKey1->text());
    const QModelIndex last = s->tbStops->model()->index(s->tbStops->model()->rowCount() - 1, 1);
    QCOMPARE(last.data(Qt::ToolTipRole).toString(), names[0]);
    QCOMPARE(s->tbStops->textElideMode(), Qt::ElideRight);
}

ZELTO_WINDOW_TEST_MAIN(TestFonts)
#include "tst_fonts.moc"
