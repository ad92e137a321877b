// SPDX-License-Identifier: GPL-3.0-or-later
#include "tfstatistics.h"

#include "appendingtableview.h"
#include "cardsmodel.h"
#include "columnfit.h"
#include "historycsv.h"
#include "messages.h"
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
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using texts::FromUtf8;

namespace {
// A table that leaves typed letters alone: they are stop keys, not a search for a row. It asks the
// layouts for the width of its columns as last fitted (setFittedWidth) and a few rows, and takes
// a row and its scroll bars at the least.
template <typename View> class Table : public View {
public:
    using View::View;
    void keyboardSearch(const QString &) override {}
    void setFittedWidth(int columns, int rows)
    {
        fittedColumns = columns;
        wantedRows = rows;
        this->updateGeometry();
    }
    QSize sizeHint() const override
    {
        if (fittedColumns <= 0)
            return View::sizeHint();
        return around() + QSize(fittedColumns, wantedRows * this->verticalHeader()->defaultSectionSize());
    }
    QSize minimumSizeHint() const override
    {
        if (fittedColumns <= 0)
            return View::minimumSizeHint();
        return QSize(View::minimumSizeHint().width(), around().height() + this->verticalHeader()->defaultSectionSize() +
                                                          this->horizontalScrollBar()->sizeHint().height());
    }

private:
    // The frame, the headers and the vertical scroll bar (shown or to come) around the cells.
    QSize around() const
    {
        const int frame = 2 * this->frameWidth();
        const QHeaderView *rowHeader = this->verticalHeader();
        return {frame + (rowHeader->isHidden() ? 0 : rowHeader->sizeHint().width()) +
                    this->verticalScrollBar()->sizeHint().width(),
                frame + this->horizontalHeader()->sizeHint().height()};
    }

    int fittedColumns = 0;
    int wantedRows = 0;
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

// The space between the panel's parts and around them.
constexpr int Margin = 6;

// The columns of tbStops, as the game names them, for the translations.
constexpr const char *StopColumns[] = {
    QT_TRANSLATE_NOOP("TfStatistics", "Round"),         QT_TRANSLATE_NOOP("TfStatistics", "Player"),
    QT_TRANSLATE_NOOP("TfStatistics", "Card"),          QT_TRANSLATE_NOOP("TfStatistics", "Target"),
    QT_TRANSLATE_NOOP("TfStatistics", "Verdict"),       QT_TRANSLATE_NOOP("TfStatistics", "Points"),
    QT_TRANSLATE_NOOP("TfStatistics", "Reaction time"), QT_TRANSLATE_NOOP("TfStatistics", "Onset source")};
static_assert(std::size(StopColumns) == game::TReactionLog::Columns);

// The statistics are a panel to screen readers (a plain QWidget would be a filler).
QAccessibleInterface *accessibleStatistics(const QString &key, QObject *object)
{
    if (key == QLatin1String("TfStatistics") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    return nullptr;
}

// The width of the columns of `view` as they were fitted, and `rows` rows, asked of the layouts.
template <typename View> void askForColumns(QTableView *view, int rows)
{
    int columns = 0;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        columns += view->columnWidth(column);
    if (auto *table = dynamic_cast<Table<View> *>(view))
        table->setFittedWidth(columns, rows);
}

// The rows of the stops and the cards that the panel asks room for where the screen has it.
constexpr int WantedRows = 10;
// And of the history: a player and pace a row.
constexpr int HistoryRows = 4;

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

TfStatistics::TfStatistics(const game::TReactionLog &log, const game::TCardLog &cardLog, QWidget *parent)
    : QWidget(parent), log(log), cardLog(cardLog)
{
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleStatistics);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("fStatistics"));
    setAccessibleName(tr("Statistics"));
    QFont base = font();
    base.setPixelSize(14);
    setFont(base);

    CreateParts();
    CreateGamePage();
    CreateHistoryPage();
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(Margin, 0, Margin, Margin); // the play area keeps a margin above
    whole->addWidget(tcPages);

    setTabOrder(tbStatistics, tcTables);
    setTabOrder(tcTables, tbStops);
    setTabOrder(tbStops, btCopy);
    setTabOrder(btCopy, btSaveAs);
    setTabOrder(btSaveAs, tbCards);
    setTabOrder(tbCards, btCopyCards);
    setTabOrder(btCopyCards, btSaveCardsAs);
    setTabOrder(btSaveCardsAs, btHide);
    FitColumns();
}

// The figures, the chart, the two tables and their buttons.
void TfStatistics::CreateParts()
{
    tbStatistics = table<QTableWidget, FiguresTable>(this, "tbStatistics", tr("Figures of each player"));
    tbStatistics->setRowCount(std::size(FigureRows));
    QStringList rows;
    for (const char *row : FigureRows)
        rows.append(tr(row));
    tbStatistics->setVerticalHeaderLabels(rows);
    // Always as large as its rows and columns: the stops' tables give way, or the panel scrolls.
    tbStatistics->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    tbStatistics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tbStatistics->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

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
    laOnsets->setWordWrap(true); // a long description takes lines, not the panel's width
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
}

// "This game": the figures beside the chart, the tables of stops and cards below them.
void TfStatistics::CreateGamePage()
{
    // A table as a page of tcTables; its buttons beside the tabs, in the row the tabs leave free.
    const auto page = [this](const std::vector<QWidget *> &parts) {
        auto *widget = new QWidget(this);
        auto *column = new QVBoxLayout(widget);
        column->setContentsMargins(Margin, Margin, Margin, Margin);
        for (QWidget *part : parts)
            column->addWidget(part);
        return widget;
    };
    const auto buttons = [this](QPushButton *copy, QPushButton *save) {
        auto *widget = new QWidget(this);
        auto *row = new QHBoxLayout(widget);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(copy);
        row->addWidget(save);
        return widget;
    };
    tcTables = new QTabWidget(this);
    tcTables->setObjectName(QStringLiteral("tcTables"));
    tcTables->addTab(page({tbStops}), tr("Stops"));
    tcTables->addTab(page({laOnsets, tbCards}), tr("Cards"));
    auto *tableButtons = new QStackedWidget(this);
    tableButtons->addWidget(buttons(btCopy, btSaveAs));
    tableButtons->addWidget(buttons(btCopyCards, btSaveCardsAs));
    tcTables->setCornerWidget(tableButtons);
    // A hidden table does not follow the newest card: it is brought to it when shown.
    connect(tcTables, &QTabWidget::currentChanged, this, [this, tableButtons](int index) {
        tableButtons->setCurrentIndex(index);
        if (tbCards->isVisible())
            tbCards->scrollToBottom();
    });

    tcPages = new QTabWidget(this);
    tcPages->setObjectName(QStringLiteral("tcPages"));
    tcPages->setDocumentMode(true); // no frame of its own inside the game window
    btHide = new QPushButton(tr("Hide"), this);
    btHide->setObjectName(QStringLiteral("btHide"));
    btHide->setToolTip(tr("Hide the statistics (Esc)"));
    connect(btHide, &QPushButton::clicked, this, &QWidget::close);
    tcPages->setCornerWidget(btHide);
    auto *gamePage = new QWidget(tcPages);
    auto *layout = new QGridLayout(gamePage);
    layout->setContentsMargins(0, Margin, 0, 0);
    layout->addWidget(tbStatistics, 0, 0, Qt::AlignTop);
    layout->addWidget(chReactions, 0, 1);
    layout->addWidget(tcTables, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    tcPages->addTab(gamePage, tr("This game"));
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
    layout->setContentsMargins(0, Margin, 0, 0);
    // The table as wide as its columns (asked for when they are fitted), the chart the rest, down
    // to its smallest width.
    chHistory->setSizePolicy(QSizePolicy::Ignored, chHistory->sizePolicy().verticalPolicy());
    layout->setColumnStretch(1, 1);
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
    return isVisibleTo(window()) && tcPages->currentWidget() && tcPages->currentWidget() == tbHistory->parentWidget();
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
    // Measured without the last column's stretch, which would count the view's own width in.
    for (QTableView *view : {tbStops, tbCards})
        view->horizontalHeader()->setStretchLastSection(false);
    toolkit::FitColumns(tbStops);
    tbStops->setColumnWidth(1, std::max(tbStops->columnWidth(1), NameWidth)); // room for a name as typed
    tbStops->verticalHeader()->setDefaultSectionSize(tbStops->fontMetrics().height() + 6);
    toolkit::FitColumns(tbCards);
    tbCards->verticalHeader()->setDefaultSectionSize(tbCards->fontMetrics().height() + 6);
    // The panel as wide as the columns where the screen has room: a long game then scrolls by a
    // row without repainting a scroll bar across the stops.
    askForColumns<toolkit::AppendingTableView>(tbStops, WantedRows);
    askForColumns<toolkit::AppendingTableView>(tbCards, WantedRows);
    for (QTableView *view : {tbStops, tbCards})
        view->horizontalHeader()->setStretchLastSection(true);
    FitHistoryColumns();
    tbStatistics->verticalHeader()->setDefaultSectionSize(tbStatistics->fontMetrics().height() + 6);
    fitFigures(tbStatistics);
}

// A few rows, one a player and pace: measured from the cells themselves.
void TfStatistics::FitHistoryColumns()
{
    // Measured as the columns need, not as far as the last one stretches now; then room for them
    // all beside the chart where the panel has it: no scroll bar across them.
    QHeaderView *header = tbHistory->horizontalHeader();
    header->setStretchLastSection(false);
    tbHistory->resizeColumnsToContents();
    // A long name is cut short in its cell rather than widening the panel to the screen's edge.
    tbHistory->setColumnWidth(0, std::clamp(tbHistory->columnWidth(0), 150, 320));
    askForColumns<QTableWidget>(tbHistory, HistoryRows);
    header->setStretchLastSection(true);
    // Its size hint ignored, the chart keeps its least width by hand, in the font now in use.
    chHistory->setMinimumWidth(chHistory->minimumSizeHint().width());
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
