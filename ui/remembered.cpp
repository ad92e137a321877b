// SPDX-License-Identifier: GPL-3.0-or-later
#include "remembered.h"

#include "onecharedit.h"
#include "recordspaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace {
// The text of a value; a hand-written "Ann, Bob" reads as a list, meant as one text.
QString textOf(const QVariant &value)
{
    // For an unquoted value with a comma QSettings' INI reader gives a list, and toString() on a
    // list of several items is empty. "Ann,Bob" and "Ann, Bob" both come back as "Ann, Bob": the
    // spacing around the comma is not kept.
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                    : value.toString();
}

// Takes a number only if it is in `allowed`; otherwise `into` keeps the value it had. An interval
// of "750" parses as a number but is refused, because 750 is not a choice.
bool readNumber(const QVariant &value, std::initializer_list<int> allowed, std::int32_t &into)
{
    bool ok = false;
    const int number = textOf(value).toInt(&ok);
    if (!ok || std::find(allowed.begin(), allowed.end(), number) == allowed.end())
        return false;
    into = number;
    return true;
}

// Compares the text with key(choice), the same function that writes the file, so reading and
// writing share one spelling. The match is exact: "Good" is not "good". A new enum value must also
// join the array passed in, or its saved text is refused at the next load.
template <typename Enum, std::size_t N>
bool readChoice(const QVariant &value, const std::array<Enum, N> &choices, const char *(*key)(Enum), Enum &into)
{
    const QString text = textOf(value);
    for (Enum choice : choices)
        if (text == QLatin1String(key(choice))) {
            into = choice;
            return true;
        }
    return false;
}

// A stop key as the key fields take it: empty, or one printable character.
bool readKey(const QVariant &value, QString &into)
{
    // validate() takes the text and the cursor position by reference and may change them, so it
    // works on local copies and `into` changes only on success.
    QString key = textOf(value);
    int position = 0;
    if (toolkit::OneCharValidator().validate(key, position) != QValidator::Acceptable)
        return false;
    into = key;
    return true;
}

// One setting of the file: its key; what the notice calls it, the window's own text (none: every
// value will do); how it is read, leaving the default and answering false for a value the program
// cannot use; and how it is written.
struct Entry {
    // A slash in a key names a section of the INI file: "player1/key" is `key` under [player1].
    const char *key;
    const char *caption;
    // Plain function pointers, which the table's lambdas convert to because they capture nothing;
    // that lets the whole table be constexpr.
    bool (*read)(const QVariant &value, TRemembered &into);
    QVariant (*write)(const TRemembered &from);
};

using game::TBadSuit, game::TCardSize, game::TDeckStyle, game::TOpponent, game::TWrongCard;

// LoadRemembered and SaveRemembered both walk this table, so a new setting needs only a row here.
// Its order is also the order in which refused settings are named in the notice. The allowed
// values repeat the choices of the menu: one added there and not here would be saved and then
// refused at the next load.
constexpr Entry Entries[] = {
    {"players", QT_TRANSLATE_NOOP("TfZelto", "Number of players"),
     [](const QVariant &v, TRemembered &r) { return readNumber(v, {1, 2}, r.settings.iPlayers); },
     [](const TRemembered &r) { return QVariant(r.settings.iPlayers); }},
    {"opponent", QT_TRANSLATE_NOOP("TfZelto", "Opponent"),
     [](const QVariant &v, TRemembered &r) {
         // Each row is read without regard to the others, so "expert" is accepted here even when
         // the file says one player; reconcile settles such pairs once all rows are read.
         return readChoice(
             v,
             std::array{TOpponent::Person, TOpponent::Beginner, TOpponent::Average, TOpponent::Good, TOpponent::Expert},
             OpponentKey, r.settings.opponent);
     },
     [](const TRemembered &r) { return QVariant(QLatin1String(OpponentKey(r.settings.opponent))); }},
    {"wrongCard", QT_TRANSLATE_NOOP("TfZelto", "Wrong card scoring"),
     [](const QVariant &v, TRemembered &r) {
         return readChoice(v, std::array{TWrongCard::Simple, TWrongCard::Double}, WrongCardKey, r.settings.wrongCard);
     },
     [](const TRemembered &r) { return QVariant(QLatin1String(WrongCardKey(r.settings.wrongCard))); }},
    {"badSuit", QT_TRANSLATE_NOOP("TfZelto", "Bad suit scoring"),
     [](const QVariant &v, TRemembered &r) {
         return readChoice(v, std::array{TBadSuit::Normal, TBadSuit::HalfDebit, TBadSuit::HalfCredit}, BadSuitKey,
                           r.settings.badSuit);
     },
     [](const TRemembered &r) { return QVariant(QLatin1String(BadSuitKey(r.settings.badSuit))); }},
    {"interval", QT_TRANSLATE_NOOP("TfZelto", "Time interval"),
     [](const QVariant &v, TRemembered &r) { return readNumber(v, {250, 500, 1000, 2000}, r.settings.iInterval); },
     [](const TRemembered &r) { return QVariant(r.settings.iInterval); }},
    {"deck", QT_TRANSLATE_NOOP("TfZelto", "Deck"),
     [](const QVariant &v, TRemembered &r) {
         return readChoice(v, std::array{TDeckStyle::Classic, TDeckStyle::FourColours, TDeckStyle::LargePrint}, DeckKey,
                           r.settings.deck);
     },
     [](const TRemembered &r) { return QVariant(QLatin1String(DeckKey(r.settings.deck))); }},
    {"cardSize", QT_TRANSLATE_NOOP("TfZelto", "Card size"),
     [](const QVariant &v, TRemembered &r) {
         return readChoice(v, std::array{TCardSize::Normal, TCardSize::Large}, CardSizeKey, r.settings.cardSize);
     },
     [](const TRemembered &r) { return QVariant(QLatin1String(CardSizeKey(r.settings.cardSize))); }},
    {"player1/name", nullptr,
     [](const QVariant &v, TRemembered &r) {
         // Any text is taken, even an empty one, so a name is never reported as reset.
         r.name1 = textOf(v);
         return true;
     },
     [](const TRemembered &r) { return QVariant(r.name1); }},
    {"player1/key", QT_TRANSLATE_NOOP("TfZelto", "Player 1 stop key"),
     [](const QVariant &v, TRemembered &r) { return readKey(v, r.key1); },
     [](const TRemembered &r) { return QVariant(r.key1); }},
    {"player2/name", nullptr,
     [](const QVariant &v, TRemembered &r) {
         r.name2 = textOf(v);
         return true;
     },
     [](const TRemembered &r) { return QVariant(r.name2); }},
    {"player2/key", QT_TRANSLATE_NOOP("TfZelto", "Player 2 stop key"),
     [](const QVariant &v, TRemembered &r) { return readKey(v, r.key2); },
     [](const TRemembered &r) { return QVariant(r.key2); }},
};

// What the notice calls the setting of that key.
QString shown(std::string_view key)
{
    // The comparison is by content, as `key` is a string_view. "player1/key" gives the translated
    // "Player 1 stop key"; a row without a caption, such as "player1/name", gives the key itself.
    for (const Entry &entry : Entries)
        if (key == entry.key && entry.caption)
            return QCoreApplication::translate("TfZelto", entry.caption);
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// What the menus and the key fields allow together: the keys apart, and the computer in seat 2.
// Adds what it put back to its default to `reset`; returns whether it changed anything.
bool reconcile(TRemembered &remembered, QStringList &reset)
{
    bool changed = false;
    const TRemembered defaults;
    // Two empty keys may be equal, since an empty key stops nothing. A clash can also come from a
    // default: a file with "m" for player 1 and no key for player 2 leaves both at "m".
    if (!remembered.key1.isEmpty() && remembered.key1 == remembered.key2) {
        // Both keys go back, because resetting one might not part them: with "y" twice, putting
        // only player 1 back to "y" changes nothing.
        remembered.key1 = defaults.key1;
        remembered.key2 = defaults.key2;
        // A key that readKey refused is already in the list. With "ab" for player 2 it stays at
        // "m", and if player 1 has "m" too, only player 1's caption is added here.
        for (const char *key : {"player1/key", "player2/key"})
            if (!reset.contains(shown(key)))
                reset << shown(key);
        changed = true;
    }
    // The computer needs the second seat, so the player count gives way and the chosen level
    // stays. This is not added to `reset`: the file is mended without a notice.
    if (remembered.settings.opponent != TOpponent::Person && remembered.settings.iPlayers != 2) {
        remembered.settings.iPlayers = 2;
        changed = true;
    }
    return changed;
}

// Why the file at `path` cannot be read, or an empty text.
QString unreadable(const QString &path)
{
    // Tested before opening, so that a folder is named as such and not by the system's error text.
    if (QFileInfo(path).isDir())
        return QCoreApplication::translate("TfZelto", "it is a folder");
    // A trial opening, because QSettings reports only a status code while QFile gives a reason
    // that the notice can show.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return QString();
}

// An empty text means success. QSettings reports a failed write through status() only after it has
// tried to write, so sync() must come before this call.
QString Status(const QSettings &file)
{
    return file.status() == QSettings::NoError ? QString() : QStringLiteral("cannot write %1").arg(file.fileName());
}
} // namespace

// Translated at the time of the call. The default names of TRemembered come from here, so a
// TRemembered made before the translator is installed holds the untranslated names.
QString DesignedName(int player)
{
    return player == 1 ? QCoreApplication::translate("TfZelto", "Player 1")
                       : QCoreApplication::translate("TfZelto", "Player 2");
}

// The switch has no default label, so a compiler can warn about a level that was added without a
// text. Person leaves the switch for the last return.
const char *OpponentKey(game::TOpponent opponent)
{
    switch (opponent) {
    case game::TOpponent::Beginner:
        return "beginner";
    case game::TOpponent::Average:
        return "average";
    case game::TOpponent::Good:
        return "good";
    case game::TOpponent::Expert:
        return "expert";
    case game::TOpponent::Person:
        break;
    }
    return "person";
}

// These texts go into the stored stops as well as the settings file, through StopRecord. Changing
// one makes files already written hold a value that readChoice refuses.
const char *WrongCardKey(game::TWrongCard wrongCard)
{
    return wrongCard == game::TWrongCard::Simple ? "simple" : "double";
}

const char *BadSuitKey(game::TBadSuit badSuit)
{
    return badSuit == game::TBadSuit::HalfDebit    ? "half-debit"
           : badSuit == game::TBadSuit::HalfCredit ? "half-credit"
                                                   : "normal";
}

const char *DeckKey(game::TDeckStyle deck)
{
    return deck == game::TDeckStyle::FourColours  ? "four-colours"
           : deck == game::TDeckStyle::LargePrint ? "large-print"
                                                  : "classic";
}

const char *CardSizeKey(game::TCardSize size)
{
    return size == game::TCardSize::Large ? "large" : "normal";
}

// Goes from the file as a whole to its values: missing, unreadable, not ours, told not to
// remember, and only then setting by setting. Each early return comes before any value is read, so
// it hands back pure defaults, with at most a notice.
TRemembered LoadRemembered()
{
    TRemembered remembered;
    const QString path = records::SettingsPath();
    // The usual first start: no notice, and `remember` stays false.
    if (!QFileInfo::exists(path))
        return remembered;
    const QString shownPath = QDir::toNativeSeparators(path);
    const auto notUsed = [&](const QString &why) {
        remembered.notice =
            QCoreApplication::translate("TfZelto",
                                        "The settings file %1 cannot be read (%2). The game starts with its default "
                                        "settings, and remembers nothing until you check Settings > Remember settings "
                                        "and results.")
                .arg(shownPath, why);
        return remembered;
    };
    if (const QString why = unreadable(path); !why.isEmpty())
        return notUsed(why);
    const QSettings file(path, QSettings::IniFormat);
    // Written as "true" or "false" by every version: anything else is not a settings file of ours.
    const QString remember = textOf(file.value(QStringLiteral("remember")));
    // A file without the "remember" key gives an empty text here, so it is refused too, even if it
    // is a well-formed INI file.
    if (file.status() != QSettings::NoError ||
        (remember != QLatin1String("true") && remember != QLatin1String("false")))
        return notUsed(QCoreApplication::translate("TfZelto", "it holds no settings of this game"));
    // An ordinary state, so there is no notice. The other values may still be in the file, but
    // they are not read.
    if (remember != QLatin1String("true"))
        return remembered;
    remembered.remember = true;
    QStringList reset;
    for (const Entry &entry : Entries) {
        const QVariant value = file.value(QLatin1String(entry.key));
        // A key that is absent gives an invalid QVariant: the default stays and nothing is
        // reported, so a file that lacks some settings still loads quietly.
        if (value.isValid() && !entry.read(value, remembered))
            reset << shown(entry.key);
    }
    // reconcile must stand first: behind the || it would be skipped whenever a value had already
    // been refused, and equal keys could get through. It may also add to `reset`, which is tested
    // after it.
    remembered.mended = reconcile(remembered, reset) || !reset.isEmpty();
    if (!reset.isEmpty())
        remembered.notice =
            QCoreApplication::translate("TfZelto", "The settings file %1 holds values the game cannot use. Back "
                                                   "to their defaults: %2.")
                .arg(shownPath, reset.join(QStringLiteral(", ")));
    return remembered;
}

QString SaveRemembered(const TRemembered &remembered)
{
    QSettings file(records::SettingsPath(), QSettings::IniFormat);
    // A bool is written as "true" or "false", the two texts that LoadRemembered accepts.
    file.setValue(QStringLiteral("remember"), remembered.remember);
    for (const Entry &entry : Entries)
        file.setValue(QLatin1String(entry.key), entry.write(remembered));
    // Writes now and not in the destructor, so that the status returned covers this write.
    file.sync();
    return Status(file);
}

QString ForgetRemembering()
{
    QSettings file(records::SettingsPath(), QSettings::IniFormat);
    // Only this key changes. The next LoadRemembered stops at it and gives the defaults, although
    // the old names and choices are still in the file.
    file.setValue(QStringLiteral("remember"), false);
    file.sync();
    return Status(file);
}
