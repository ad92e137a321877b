// SPDX-License-Identifier: GPL-3.0-or-later
#include "tfstatistics.h"

#include "appendingtableview.h"
#include "cardsmodel.h"
#include "columnfit.h"
#include "historycsv.h"
#include "messages.h"
#include "placement.h"
#include "previewapplication.h"
#include "reactionchart.h"
#include "savefile.h"
#include "textcelldelegate.h"
#include "texts.h"

#include <QAbstractTableModel>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

using texts::FromUtf8;

namespace {
// A table that leaves typed letters alone: they are stop keys, not a search for a row.
template <typename View> class Table : public View {
public:
    using View::View;
    void keyboardSearch(const QString &) override {}
};

// The figures, as large as their rows and columns: measured when those change, not at every changed
// cell, as AdjustToContents does (a new size hint lays out and so repaints the whole window).
class FiguresTable : public Table<QTableWidget> {
public:
    using Table::Table;
    QSize sizeHint() const override { return fitted.isValid() ? fitted : Table::sizeHint(); }
    void fit()
    {
        setSizeAdjustPolicy(AdjustToContents);
        fitted = Table::sizeHint();
        setSizeAdjustPolicy(AdjustIgnored);
        updateGeometry();
    }

private:
    QSize fitted;
};

void fitFigures(QTableWidget *figures)
{
    toolkit::FitColumns(figures);
    if (auto *fitted = dynamic_cast<FiguresTable *>(figures))
        fitted->fit();
}

template <typename View, typename Made = Table<View>>
View *table(QWidget *parent, const char *name, const QString &spoken)
{
    View *t = new Made(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setAccessibleName(spoken);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false); // Tab goes on to the next control; the arrows move in the table
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setWordWrap(false);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->setFocusPolicy(Qt::StrongFocus);
    t->setItemDelegate(new toolkit::TextCellDelegate(t)); // a new row's text laid out once, not five times
    // A scroll bar moves with every new row: its own container paints under it, not every window
    // part it lies on.
    for (QScrollBar *bar : {t->verticalScrollBar(), t->horizontalScrollBar()})
        if (QWidget *container = bar->parentWidget(); container && container != t)
            container->setAutoFillBackground(true);
    return t;
}

// The columns of tbStops, as the game names them, for the translations.
constexpr const char *StopColumns[] = {
    QT_TRANSLATE_NOOP("TfStatistics", "Round"),         QT_TRANSLATE_NOOP("TfStatistics", "Player"),
    QT_TRANSLATE_NOOP("TfStatistics", "Card"),          QT_TRANSLATE_NOOP("TfStatistics", "Target"),
    QT_TRANSLATE_NOOP("TfStatistics", "Verdict"),       QT_TRANSLATE_NOOP("TfStatistics", "Points"),
    QT_TRANSLATE_NOOP("TfStatistics", "Reaction time"), QT_TRANSLATE_NOOP("TfStatistics", "Onset source")};
static_assert(std::size(StopColumns) == game::TReactionLog::Columns);

// The statistics window is a window to screen readers (a plain QWidget would be a filler).
QAccessibleInterface *accessibleStatistics(const QString &key, QObject *object)
{
    if (key == QLatin1String("TfStatistics") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// The widest texts a time, a count and a round take.
QString widestTime()
{
    return texts::TimeText(std::int64_t(9'999'950'000));
}
const QString WidestCount = QStringLiteral("99999");
// The columns of tbHistory, as the export names them, for the translations.
constexpr const char *HistoryColumns[] = {
    QT_TRANSLATE_NOOP("TfStatistics", "Player"),     QT_TRANSLATE_NOOP("TfStatistics", "Pace (s)"),
    QT_TRANSLATE_NOOP("TfStatistics", "Games"),      QT_TRANSLATE_NOOP("TfStatistics", "Stops"),
    QT_TRANSLATE_NOOP("TfStatistics", "Best (ms)"),  QT_TRANSLATE_NOOP("TfStatistics", "Median (ms)"),
    QT_TRANSLATE_NOOP("TfStatistics", "Last played")};
static_assert(std::size(HistoryColumns) == std::size(records::HistoryColumns));

void setCell(QTableWidget *t, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = t->item(row, column)) {
        if (item->text() != text)
            item->setText(text);
        return;
    }
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(row, column, item);
}
} // namespace

// The stops of the log as rows, newest last, read from the log when shown.
class StopsModel : public QAbstractTableModel {
public:
    StopsModel(const game::TReactionLog &log, QObject *parent) : QAbstractTableModel(parent), log(log) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : game::TReactionLog::Columns;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows)
            return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(number(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
                                       Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) // the tip: the whole text of a shortened cell
            return {};
        const auto row = static_cast<std::size_t>(index.row());
        const game::TStop stop = log.Stop(row);
        switch (index.column()) {
        case 0:
            return QString::number(stop.round);
        case 1:
            return FromUtf8(log.PlayerName(row));
        case 2:
            return texts::CardText(stop.current);
        case 3:
            return texts::CardText(stop.target);
        case 4:
            return QCoreApplication::translate("TfZelto", stop.verdict.text); // as the result line words it
        case 5:
            return texts::PointsText(stop.verdict.points);
        case 6:
            return texts::TimeText(stop.reactionNs);
        default:
            return stop.reactionNs ? QString::fromLatin1(game::OnsetSourceText(stop.source)) : QStringLiteral("-");
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= game::TReactionLog::Columns)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return TfStatistics::tr(StopColumns[section]);
        if (role == toolkit::ColumnSamplesRole)
            return samples(section);
        return {};
    }

    // The log grew by some stops, or it was emptied.
    void follow()
    {
        const int logged = static_cast<int>(log.Size());
        if (logged > rows) {
            beginInsertRows({}, rows, logged - 1);
            rows = logged;
            endInsertRows();
        } else if (logged < rows) {
            beginResetModel();
            rows = logged;
            endResetModel();
        }
    }

private:
    static bool number(int column) { return column == 0 || column == 5 || column == 6; }

    // Every text a column can show but the names, which the column shortens past NameWidth.
    static QStringList samples(int column)
    {
        QStringList list;
        switch (column) {
        case 0:
            return {WidestCount};
        case 1:
            return {QCoreApplication::translate("TfZelto", "Player 1"),
                    QCoreApplication::translate("TfZelto", "Player 2")};
        case 2:
        case 3:
            list.append(texts::CardText(game::TCard{}));
            for (std::uint32_t suit = 0; suit < 4; ++suit)
                for (int rank = 1; rank <= 13; ++rank)
                    list.append(texts::CardText(game::TCard{suit, rank}));
            return list;
        case 4:
            for (const game::TJudgement j :
                 {game::TJudgement::CorrectCard, game::TJudgement::BadSuit, game::TJudgement::WrongCard})
                list.append(QCoreApplication::translate("TfZelto", game::VerdictText(j)));
            return list;
        case 5:
            return {QStringLiteral("+10"), QStringLiteral("-20")};
        default:
            return {widestTime(), texts::TimeText(std::nullopt)};
        }
    }

    const game::TReactionLog &log;
    int rows = 0;
};

TfStatistics::TfStatistics(const game::TReactionLog &log, const game::TCardLog &cardLog, QWidget *gameWindow)
    : QWidget(gameWindow, Qt::Window), log(log), cardLog(cardLog)
{
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleStatistics);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("fStatistics"));
    setWindowTitle(tr("Statistics"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont base = font();
    base.setPixelSize(14);
    setFont(base);

    tbStatistics = table<QTableWidget, FiguresTable>(this, "tbStatistics", tr("Figures of each player"));
    tbStatistics->setRowCount(std::size(FigureRows));
    QStringList rows;
    for (const char *row : FigureRows)
        rows.append(tr(row));
    tbStatistics->setVerticalHeaderLabels(rows);
    // As high as its rows where there is room: the rest goes to the stops; scrolled in a small window.
    tbStatistics->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    tbStops = table<toolkit::AppendingTableView>(this, "tbStops", tr("Stops of the game"));
    stops = new StopsModel(log, tbStops);
    tbStops->setModel(stops);
    tbStops->verticalHeader()->hide();
    tbStops->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tbStops->horizontalHeader()->setStretchLastSection(true);

    chReactions = new ReactionChart(this);
    chReactions->setObjectName(QStringLiteral("chReactions"));
    chReactions->setAccessibleName(tr("Chart of reaction times"));

    btCopy = new QPushButton(tr("Copy"), this);
    btCopy->setObjectName(QStringLiteral("btCopy"));
    btCopy->setToolTip(tr("Copy the stops to the clipboard, separated by tabs"));
    connect(btCopy, &QPushButton::clicked, this, &TfStatistics::btCopyClick);
    btSaveAs = new QPushButton(tr("Save as..."), this);
    btSaveAs->setObjectName(QStringLiteral("btSaveAs"));
    btSaveAs->setToolTip(tr("Save the stops to a CSV file"));
    connect(btSaveAs, &QPushButton::clicked, this, &TfStatistics::btSaveAsClick);

    laOnsets = new QLabel(this);
    laOnsets->setObjectName(QStringLiteral("laOnsets"));
    laOnsets->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tbCards = table<toolkit::AppendingTableView>(this, "tbCards", tr("Cards shown in the game"));
    cards = new CardsModel(cardLog, tbCards);
    tbCards->setModel(cards);
    tbCards->verticalHeader()->hide();
    tbCards->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tbCards->horizontalHeader()->setStretchLastSection(true);
    btCopyCards = new QPushButton(tr("Copy"), this);
    btCopyCards->setObjectName(QStringLiteral("btCopyCards"));
    btCopyCards->setToolTip(tr("Copy the cards to the clipboard, separated by tabs"));
    connect(btCopyCards, &QPushButton::clicked, this, &TfStatistics::btCopyCardsClick);
    btSaveCardsAs = new QPushButton(tr("Save as..."), this);
    btSaveCardsAs->setObjectName(QStringLiteral("btSaveCardsAs"));
    btSaveCardsAs->setToolTip(tr("Save the cards to a CSV file"));
    connect(btSaveCardsAs, &QPushButton::clicked, this, &TfStatistics::btSaveCardsAsClick);

    // A table with its buttons under it, as a page of tcTables.
    const auto page = [this](const std::vector<QWidget *> &above, QPushButton *copy, QPushButton *save) {
        auto *widget = new QWidget(this);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(copy);
        buttons->addWidget(save);
        auto *column = new QVBoxLayout(widget);
        for (QWidget *part : above)
            column->addWidget(part);
        column->addLayout(buttons);
        return widget;
    };
    tcTables = new QTabWidget(this);
    tcTables->setObjectName(QStringLiteral("tcTables"));
    tcTables->addTab(page({tbStops}, btCopy, btSaveAs), tr("Stops"));
    tcTables->addTab(page({laOnsets, tbCards}, btCopyCards, btSaveCardsAs), tr("Cards"));
    // A hidden table does not follow the newest card: it is brought to it when shown.
    connect(tcTables, &QTabWidget::currentChanged, this, [this] {
        if (tbCards->isVisible())
            tbCards->scrollToBottom();
    });

    tcPages = new QTabWidget(this);
    tcPages->setObjectName(QStringLiteral("tcPages"));
    auto *gamePage = new QWidget(tcPages);
    auto *layout = new QGridLayout(gamePage);
    layout->addWidget(tbStatistics, 0, 0, Qt::AlignTop);
    layout->addWidget(chReactions, 0, 1);
    layout->addWidget(tcTables, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    tcPages->addTab(gamePage, tr("This game"));
    CreateHistoryPage();
    (new QVBoxLayout(this))->addWidget(tcPages);

    setTabOrder(tbStatistics, tcTables);
    setTabOrder(tcTables, tbStops);
    setTabOrder(tbStops, btCopy);
    setTabOrder(btCopy, btSaveAs);
    setTabOrder(btSaveAs, tbCards);
    setTabOrder(tbCards, btCopyCards);
    setTabOrder(btCopyCards, btSaveCardsAs);
    setMinimumSize(SmallestSize);
    resize(DesignedSize);
    FitColumns();

    // Typed here, a stop key is the game's, as in the game window.
    toolkit::PreviewApplication::installSharedKeyPreview(this);
}

void TfStatistics::CreateHistoryPage()
{
    auto *page = new QWidget(tcPages);
    laHistory = new QLabel(page);
    laHistory->setObjectName(QStringLiteral("laHistory"));
    laHistory->setWordWrap(true);
    tbHistory = table<QTableWidget>(page, "tbHistory", tr("History of the kept results"));
    tbHistory->setColumnCount(int(std::size(HistoryColumns)));
    QStringList columns;
    for (const char *column : HistoryColumns)
        columns.append(tr(column));
    tbHistory->setHorizontalHeaderLabels(columns);
    tbHistory->verticalHeader()->hide();
    tbHistory->horizontalHeader()->setStretchLastSection(true);
    tbHistory->setColumnWidth(0, 150);
    chHistory = new ReactionChart(page);
    chHistory->setObjectName(QStringLiteral("chHistory"));
    chHistory->setAccessibleName(tr("Chart of the daily median reaction times"));
    chHistory->setTexts(tr("Days played"), tr("No kept correct-card stop yet"));
    btSaveHistory = new QPushButton(tr("Save history as..."), page);
    btSaveHistory->setObjectName(QStringLiteral("btSaveHistory"));
    btSaveHistory->setToolTip(tr("Save the history to a CSV file"));
    connect(btSaveHistory, &QPushButton::clicked, this, &TfStatistics::btSaveHistoryClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSaveHistory);
    auto *layout = new QGridLayout(page);
    layout->addWidget(laHistory, 0, 0, 1, 2);
    layout->addWidget(tbHistory, 1, 0);
    layout->addWidget(chHistory, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(1, 1);
    tcPages->addTab(page, tr("History"));
    connect(tcPages, &QTabWidget::currentChanged, this, [this] {
        if (HistoryOnShow())
            emit historyWanted();
    });
    ShowHistory(nullptr);
}

void TfStatistics::ShowHistory(const records::THistory *kept)
{
    // Asked for after every stop: what is shown already costs nothing.
    if (historyShown && historyKept == (kept != nullptr) && (!kept || *kept == history))
        return;
    historyShown = true;
    historyKept = kept != nullptr;
    history = kept ? *kept : records::THistory{};
    laHistory->setText(kept ? tr("Each player name at each pace, over every game kept. Times are of correct cards "
                                 "without anticipations.")
                            : tr("No results are kept. To keep them, check Settings > Remember settings and "
                                 "results."));
    btSaveHistory->setEnabled(kept != nullptr);
    tbHistory->setRowCount(int(history.rows.size()));
    const auto ms = [](const std::optional<double> &value) {
        return value ? texts::TimeText(std::int64_t(std::llround(*value * 1e6))).remove(QStringLiteral(" ms"))
                     : QStringLiteral("-");
    };
    for (int row = 0; row < int(history.rows.size()); ++row) {
        const records::THistoryRow &h = history.rows[std::size_t(row)];
        const QString cells[] = {h.player,
                                 QString::number(h.paceMs / 1000.0, 'f', 2).replace(u'.', tr(".")),
                                 QString::number(h.games),
                                 QString::number(h.stops),
                                 ms(h.bestMs),
                                 ms(h.medianMs),
                                 QLocale().toString(h.lastPlayed, QLocale::ShortFormat)};
        for (int column = 0; column < int(std::size(cells)); ++column) {
            setCell(tbHistory, row, column, cells[column]);
            if (column == 0)
                tbHistory->item(row, column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    FitHistoryColumns();

    // Each player's daily medians over the days that anyone played, first to last.
    std::vector<QDate> days;
    for (const records::TDailyMedian &d : history.daily)
        days.push_back(d.day);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    std::vector<ReactionChart::Series> series;
    QStringList spoken;
    for (const records::TDailyMedian &d : history.daily) {
        if (series.empty() || series.back().player != d.player)
            series.push_back({d.player, {}, std::nullopt});
        const auto day = std::lower_bound(days.begin(), days.end(), d.day) - days.begin();
        series.back().points.push_back({int(day) + 1, d.medianMs, false});
    }
    for (const ReactionChart::Series &s : series)
        spoken.append(tr("%1: days played %2, the last day's median %3.")
                          .arg(s.player)
                          .arg(s.points.size())
                          .arg(texts::TimeText(std::int64_t(std::llround(s.points.back().ms * 1e6)))));
    chHistory->setAccessibleDescription(spoken.join(u' '));
    chHistory->setSeries(std::move(series));
}

bool TfStatistics::HistoryOnShow() const
{
    return isVisible() && tcPages->currentWidget() && tcPages->currentWidget() == tbHistory->parentWidget();
}

void TfStatistics::btSaveHistoryClick()
{
    SaveCsv(tr("Save the history"), QStringLiteral("zelto-history.csv"), records::HistoryCsv(history).toStdString(),
            tr("Cannot save the history to \"%1\": %2."));
}

void TfStatistics::Refresh(const QStringList &players)
{
    Follow(players);
    RefreshFigures(players);
    RefreshStops();
    RefreshChart(players);
    RefreshCards();
}

void TfStatistics::RefreshCards()
{
    // The newest card stays in sight unless the player scrolled back to read older ones.
    const QScrollBar *bar = tbCards->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    const int shown = cards->rowCount();
    cards->follow();
    if (atEnd && cards->rowCount() > shown && tbCards->isVisible())
        tbCards->scrollToBottom();
}

void TfStatistics::SetOnsetDescription(const QString &description)
{
    laOnsets->setText(description);
}

void TfStatistics::Follow(const QStringList &players)
{
    const bool again = log.Size() < followed || players.size() != qsizetype(chReactions->series().size());
    if (again) {
        followed = 0;
        chartStops = 0;
        for (game::TRunningFigures &f : figures)
            f.Clear();
        chReactions->setSeries(std::vector<ReactionChart::Series>(static_cast<std::size_t>(players.size())));
    }
    for (; followed < log.Size(); ++followed) {
        const game::TStop stop = log.Stop(followed);
        const auto player = static_cast<std::size_t>(stop.player - 1);
        if (player >= std::size(figures))
            continue;
        figures[player].Add(stop);
        if (stop.verdict.judgement != game::TJudgement::CorrectCard || !stop.reactionNs)
            continue;
        ++chartStops;
        if (player < chReactions->series().size())
            chReactions->addPoint(player, {chartStops, double(*stop.reactionNs) / 1e6, stop.Anticipated()});
    }
}

void TfStatistics::RefreshFigures(const QStringList &players)
{
    if (tbStatistics->columnCount() != players.size())
        tbStatistics->setColumnCount(static_cast<int>(players.size()));
    if (players != shownPlayers) {
        shownPlayers = players;
        const QFont font = tbStatistics->horizontalHeader()->font();
        for (int column = 0; column < players.size(); ++column) {
            // Shortened past NameWidth, whole in the tip; a right-to-left name keeps its own direction.
            const QString &name = players[column];
            QString shown = toolkit::Elided(name, font, NameWidth);
            if (name.isRightToLeft())
                shown = QChar(0x202B) + shown + QChar(0x202C);
            auto *header = new QTableWidgetItem(shown);
            header->setToolTip(name);
            header->setData(toolkit::ColumnSamplesRole,
                            QStringList{widestTime(), WidestCount, shown,
                                        QCoreApplication::translate("TfZelto", "Player 1"),
                                        QCoreApplication::translate("TfZelto", "Player 2")});
            tbStatistics->setHorizontalHeaderItem(column, header);
        }
        fitFigures(tbStatistics);
    }
    for (int column = 0; column < players.size(); ++column) {
        const game::TFigures &f = figures[column].Figures();
        const QString values[] = {
            QString::number(f.stops),     QString::number(f.correctCard),   QString::number(f.badSuit),
            QString::number(f.wrongCard), QString::number(f.anticipations), texts::TimeText(f.fastestNs),
            texts::TimeText(f.medianNs),  texts::TimeText(f.meanNs),        texts::TimeText(f.lastNs)};
        for (int row = 0; row < int(std::size(values)); ++row)
            setCell(tbStatistics, row, column, values[row]);
    }
}

void TfStatistics::RefreshStops()
{
    const int shown = stops->rowCount();
    stops->follow();
    if (stops->rowCount() > shown)
        tbStops->scrollToBottom(); // the newest stop in sight
}

void TfStatistics::RefreshChart(const QStringList &players)
{
    QStringList spoken;
    for (std::size_t i = 0; i < chReactions->series().size(); ++i) {
        const game::TFigures &f = figures[i].Figures();
        std::optional<double> medianMs;
        if (f.medianNs)
            medianMs = double(*f.medianNs) / 1e6;
        chReactions->setLabels(i, players[static_cast<int>(i)], medianMs);
        //: What the chart shows of a player: %1 the name, %2 correct cards (anticipations not counted),
        //: %3 anticipations, %4 the median time.
        spoken.append(tr("%1: %2 correct cards, %3 anticipations, median %4.")
                          .arg(players[static_cast<int>(i)])
                          .arg(f.correctCard)
                          .arg(f.anticipations)
                          .arg(texts::TimeText(f.medianNs)));
    }
    if (const QString description = spoken.join(u' '); description != chReactions->accessibleDescription())
        chReactions->setAccessibleDescription(description);
}

void TfStatistics::FitColumns()
{
    toolkit::FitColumns(tbStops);
    tbStops->setColumnWidth(1, std::max(tbStops->columnWidth(1), NameWidth)); // room for a name as typed
    tbStops->verticalHeader()->setDefaultSectionSize(tbStops->fontMetrics().height() + 6);
    toolkit::FitColumns(tbCards);
    tbCards->verticalHeader()->setDefaultSectionSize(tbCards->fontMetrics().height() + 6);
    FitHistoryColumns();
    tbStatistics->verticalHeader()->setDefaultSectionSize(tbStatistics->fontMetrics().height() + 6);
    fitFigures(tbStatistics);
}

// A few rows, one a player and pace: measured from the cells themselves.
void TfStatistics::FitHistoryColumns()
{
    tbHistory->resizeColumnsToContents();
    tbHistory->setColumnWidth(0, std::max(tbHistory->columnWidth(0), 150));
}

void TfStatistics::changeEvent(QEvent *event)
{
    if (tbHistory && event->type() == QEvent::LanguageChange) {
        historyShown = false; // its texts in the new language
        ShowHistory(historyKept ? &history : nullptr);
    }
    if (tbHistory && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
                      event->type() == QEvent::LanguageChange))
        FitColumns();
    QWidget::changeEvent(event);
}

void TfStatistics::Place()
{
    const QWidget *game = parentWidget();
    const QScreen *screen = game ? game->screen() : this->screen();
    if (!game || !screen)
        return;
    // The window manager's frame: this window's own once it has one, else the game window's.
    const QWidget *framed = frameGeometry() != geometry() ? static_cast<const QWidget *>(this) : game;
    const QRect outer = framed->frameGeometry(), inner = framed->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // At a fractional scale a place in logical pixels lands up to a pixel further in the screen's
    // own: a pixel is kept free at the far edges.
    QRect available = screen->availableGeometry();
    if (const qreal ratio = screen->devicePixelRatio(); ratio != std::floor(ratio))
        available.adjust(0, 0, -1, -1);
    const QRect placed = toolkit::PlaceBeside(available, game->frameGeometry(), WantedSize().grownBy(frame),
                                              SmallestSize.grownBy(frame));
    const QSize size = placed.size().shrunkBy(frame);
    setMinimumSize(SmallestSize.boundedTo(size)); // a screen smaller than that: as large as it is
    resize(size);
    move(placed.topLeft());
}

QSize TfStatistics::WantedSize() const
{
    // As wide as the stops' columns, so that no scroll bar runs across the stops where the screen has
    // room: a long game then scrolls by a row without repainting a bar of the window's width.
    int columns = 0;
    for (int column = 0; column < tbStops->model()->columnCount(); ++column)
        columns += tbStops->columnWidth(column);
    // What lies beside the cells: the stops' frame and vertical scroll bar (shown or to come), and
    // on the way out to the window every layout's margins and each tab widget's frame. Taken from
    // the style, as the window may never have been laid out yet.
    int around = 2 * tbStops->frameWidth() + tbStops->verticalScrollBar()->sizeHint().width();
    for (const QWidget *part = tbStops->parentWidget(); part; part = part->parentWidget()) {
        if (const QLayout *partLayout = part->layout()) {
            const QMargins margins = partLayout->contentsMargins();
            around += margins.left() + margins.right();
        }
        const QMargins own = part->contentsMargins();
        around += own.left() + own.right();
        if (const auto *tabs = qobject_cast<const QTabWidget *>(part)) {
            QStyleOptionTabWidgetFrame frame;
            frame.initFrom(tabs);
            frame.lineWidth = tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
            frame.tabBarSize = tabs->tabBar()->sizeHint();
            frame.rect = QRect(0, 0, 1000, 1000);
            around += 1000 - tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, tabs).width();
        }
        if (part == this)
            break;
    }
    return DesignedSize.expandedTo(QSize(columns + around, 0));
}

void TfStatistics::followGameScreen()
{
    if (isVisible())
        Place();
}

void TfStatistics::showBeside(QWidget *gameWindow)
{
    if (QWindow *handle = gameWindow->windowHandle())
        connect(handle, &QWindow::screenChanged, this, &TfStatistics::followGameScreen, Qt::UniqueConnection);
    const bool gameHasKeyboard = gameWindow->isActiveWindow();
    if (isVisible()) {
        raise(); // from behind another window
    } else {
        Place();
        show();
    }
    // Platforms that activate every window they show (offscreen, some window managers) are told
    // again which window has the keyboard; where the window shows without activating, nothing changes.
    if (gameHasKeyboard)
        gameWindow->activateWindow();
}

void TfStatistics::btCopyClick()
{
    QApplication::clipboard()->setText(FromUtf8(log.TabSeparated()));
}

void TfStatistics::btSaveAsClick()
{
    SaveCsv(tr("Save the stops"), QStringLiteral("reaction-times.csv"), log.Csv(),
            tr("Cannot save the stops to \"%1\": %2."));
}

void TfStatistics::btCopyCardsClick()
{
    QApplication::clipboard()->setText(FromUtf8(cardLog.TabSeparated()));
}

void TfStatistics::btSaveCardsAsClick()
{
    SaveCsv(tr("Save the cards"), QStringLiteral("cards.csv"), cardLog.Csv(),
            tr("Cannot save the cards to \"%1\": %2."));
}

void TfStatistics::SaveCsv(const QString &title, const QString &fileName, const std::string &csv,
                           const QString &failureText)
{
    const QString path =
        toolkit::ChooseSaveFile(this, title, QDir::home().filePath(fileName), tr("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    const QString failure = toolkit::WriteWholeFile(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
    if (!failure.isEmpty())
        toolkit::ShowMessage(this, toolkit::MessageKind::Error, tr("Save as..."),
                             failureText.arg(QDir::toNativeSeparators(path), failure));
}

void TfStatistics::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfStatistics::closeEvent(QCloseEvent *event)
{
    // The keyboard goes back to the game, as it was before the player came here.
    if (isActiveWindow() && parentWidget())
        parentWidget()->activateWindow();
    QWidget::closeEvent(event);
}
