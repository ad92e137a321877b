// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardsmodel.h"

#include "columnfit.h"
#include "texts.h"

#include <QCoreApplication>

namespace {
// The columns of tbCards, as the game names them, for the translations.
constexpr const char *CardColumns[] = {
    QT_TRANSLATE_NOOP("TfStatistics", "Round"),        QT_TRANSLATE_NOOP("TfStatistics", "Position"),
    QT_TRANSLATE_NOOP("TfStatistics", "Card"),         QT_TRANSLATE_NOOP("TfStatistics", "Due (ms)"),
    QT_TRANSLATE_NOOP("TfStatistics", "Painted (ms)"), QT_TRANSLATE_NOOP("TfStatistics", "On screen (ms)"),
    QT_TRANSLATE_NOOP("TfStatistics", "Source"),       QT_TRANSLATE_NOOP("TfStatistics", "Frames")};
// headerData indexes the array by section up to Columns, so a column added on one side only must
// not compile.
static_assert(std::size(CardColumns) == game::TCardLog::Columns);

// Zero-based places in CardColumns. Moving a column means changing these, the numbered cases in
// data and WidestText, and the tests for column 2 together.
constexpr int OnScreenColumn = 5;
constexpr int SourceColumn = 6;
constexpr int FramesColumn = 7;
// The presentation clock reports a card's onset within a few frames, long before the next card but one.
constexpr int RowsStillReported = 2;

// Swaps the point in the log's text for the decimal sign of the player's language.
QString since(std::int64_t ns, std::int64_t originNs)
{
    return QString::fromStdString(game::TCardLog::SinceText(ns, originNs))
        .replace(u'.', QCoreApplication::translate("TfStatistics", "."));
}
} // namespace

// The log is read on demand in data; follow has to be called after the log changes, as that is
// what moves rows and tells the views.
CardsModel::CardsModel(const game::TCardLog &log, QObject *parent) : QAbstractTableModel(parent), log(log) {}

int CardsModel::rowCount(const QModelIndex &parent) const
{
    // Gives the count last announced by follow, not the log's present size, because a view must
    // not meet rows it was not told of. A valid parent has no children, as the table is flat.
    return parent.isValid() ? 0 : rows;
}

int CardsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : game::TCardLog::Columns;
}

QVariant CardsModel::data(const QModelIndex &index, int role) const
{
    // An index kept from before a reset may lie past the last row and gets an empty value.
    if (!index.isValid() || index.row() >= rows)
        return {};
    // The card and the source are words and stand on the left; the other columns are numbers and
    // stand on the right.
    if (role == Qt::TextAlignmentRole) {
        const bool text = index.column() == 2 || index.column() == SourceColumn;
        return QVariant::fromValue(Qt::Alignment(text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    const game::TCardShow show = log.Show(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
    case 0:
        return QString::number(show.round);
    case 1:
        // Position 0 is shown as a dash.
        return show.position ? QString::number(show.position) : QStringLiteral("-");
    case 2:
        return texts::CardText(show.card);
    case 3:
        return since(show.dueNs, log.OriginNs());
    case 4:
        return since(show.paintNs, log.OriginNs());
    case OnScreenColumn:
        // A card that was not shown has no onset to convert, so it gets a dash in place of a time.
        return show.source == game::TOnsetSource::NotShown ? QStringLiteral("-") : since(show.onsetNs, log.OriginNs());
    case SourceColumn:
        return QString::fromLatin1(game::OnsetSourceText(show.source));
    // Only the frames column is left for this branch; a dash stands for a count the log cannot
    // give.
    default: {
        const std::optional<std::int64_t> frames = log.FramesOnScreen(static_cast<std::size_t>(index.row()));
        return frames ? QString::number(*frames) : QStringLiteral("-");
    }
    }
}

QVariant CardsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The array holds the untranslated texts, so the context here must be the one they were marked
    // with.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < game::TCardLog::Columns)
        return QCoreApplication::translate("TfStatistics", CardColumns[section]);
    if (orientation == Qt::Horizontal && role == toolkit::ColumnSamplesRole && section >= 0 &&
        section < game::TCardLog::Columns) {
        if (section != 2)
            return QStringList{WidestText(section)};
        // The default card and the 4 x 13 others make 53 samples, since the font decides which
        // name is widest. The other columns make do with one sample.
        QStringList names{texts::CardText(game::TCard{})}; // every card, the widest in any face
        for (std::uint32_t suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                names.append(texts::CardText(game::TCard{suit, rank}));
        return names;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void CardsModel::follow()
{
    const int logged = static_cast<int>(log.Size());
    // A log shorter than the announced rows has been started anew, so the old rows are dropped as
    // a whole; returning here avoids a change signal for rows that are gone.
    if (logged < rows) {
        beginResetModel();
        rows = logged;
        endResetModel();
        return;
    }
    // Must run before rows grows, as it concerns cards already announced. With 10 rows it
    // refreshes rows 8 and 9 from the on-screen time to the frames; with one row the maximum keeps
    // the start at 0.
    if (rows > 0)
        emit dataChanged(index(std::max(0, rows - RowsStillReported), OnScreenColumn), index(rows - 1, FramesColumn));
    if (logged > rows) {
        // The last row is inclusive: going from 10 to 12 announces 10 and 11. The count changes
        // between the two calls, as Qt requires.
        beginInsertRows({}, rows, logged - 1);
        rows = logged;
        endInsertRows();
    }
}

QString CardsModel::WidestText(int column)
{
    switch (column) {
    case 0:
    case 1:
        return QStringLiteral("99999");
    case 2:
        return texts::CardText(game::TCard{1, 12}); // the Queen of diamonds, long in every language
    case SourceColumn:
        // Left untranslated because data shows the source text untranslated as well.
        return QStringLiteral("not shown");
    case FramesColumn:
        return QStringLiteral("9999");
    default:
        // The time columns: 86,400 seconds are 86,400,000 ms on show, and going through since
        // counts the translated decimal sign in the width.
        return since(86'400'000'000'000, 0); // a day after New
    }
}
