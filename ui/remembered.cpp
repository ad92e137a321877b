// SPDX-License-Identifier: GPL-3.0-or-later
#include "remembered.h"

#include "recordspaths.h"

#include <QFileInfo>
#include <QSettings>
#include <QTextBoundaryFinder>
#include <array>

namespace {
template <typename Enum, std::size_t N>
Enum FromKey(const QString &text, const std::array<Enum, N> &values, const char *(*key)(Enum), Enum fallback)
{
    for (Enum value : values)
        if (text == QLatin1String(key(value)))
            return value;
    return fallback;
}

// At most one character, as the key fields take it.
bool OneCharacter(const QString &key)
{
    if (key.isEmpty())
        return true;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, key);
    return graphemes.toNextBoundary() == key.size();
}

QString Status(const QSettings &file)
{
    return file.status() == QSettings::NoError ? QString() : QStringLiteral("cannot write %1").arg(file.fileName());
}
} // namespace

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

TRemembered LoadRemembered()
{
    TRemembered remembered;
    const QString path = records::SettingsPath();
    if (!QFileInfo::exists(path))
        return remembered;
    const QSettings file(path, QSettings::IniFormat);
    if (!file.value(QStringLiteral("remember")).toBool())
        return remembered;
    remembered.remember = true;
    game::TSettings &s = remembered.settings;
    const int players = file.value(QStringLiteral("players"), s.iPlayers).toInt();
    if (players == 1 || players == 2)
        s.iPlayers = players;
    using game::TBadSuit, game::TOpponent, game::TWrongCard;
    s.opponent = FromKey(
        file.value(QStringLiteral("opponent")).toString(),
        std::array{TOpponent::Person, TOpponent::Beginner, TOpponent::Average, TOpponent::Good, TOpponent::Expert},
        OpponentKey, s.opponent);
    s.wrongCard = FromKey(file.value(QStringLiteral("wrongCard")).toString(),
                          std::array{TWrongCard::Simple, TWrongCard::Double}, WrongCardKey, s.wrongCard);
    s.badSuit = FromKey(file.value(QStringLiteral("badSuit")).toString(),
                        std::array{TBadSuit::Normal, TBadSuit::HalfDebit, TBadSuit::HalfCredit}, BadSuitKey, s.badSuit);
    using game::TCardSize, game::TDeckStyle;
    s.deck = FromKey(file.value(QStringLiteral("deck")).toString(),
                     std::array{TDeckStyle::Classic, TDeckStyle::FourColours, TDeckStyle::LargePrint}, DeckKey, s.deck);
    s.cardSize = FromKey(file.value(QStringLiteral("cardSize")).toString(),
                         std::array{TCardSize::Normal, TCardSize::Large}, CardSizeKey, s.cardSize);
    const int interval = file.value(QStringLiteral("interval"), s.iInterval).toInt();
    if (interval == 250 || interval == 500 || interval == 1000 || interval == 2000)
        s.iInterval = interval;
    remembered.name1 = file.value(QStringLiteral("player1/name")).toString();
    remembered.name2 = file.value(QStringLiteral("player2/name")).toString();
    const QString key1 = file.value(QStringLiteral("player1/key"), remembered.key1).toString();
    const QString key2 = file.value(QStringLiteral("player2/key"), remembered.key2).toString();
    if (OneCharacter(key1) && OneCharacter(key2) && (key1 != key2 || key1.isEmpty())) {
        remembered.key1 = key1;
        remembered.key2 = key2;
    }
    return remembered;
}

QString SaveRemembered(const TRemembered &remembered)
{
    QSettings file(records::SettingsPath(), QSettings::IniFormat);
    const game::TSettings &s = remembered.settings;
    file.setValue(QStringLiteral("remember"), remembered.remember);
    file.setValue(QStringLiteral("players"), s.iPlayers);
    file.setValue(QStringLiteral("opponent"), QLatin1String(OpponentKey(s.opponent)));
    file.setValue(QStringLiteral("wrongCard"), QLatin1String(WrongCardKey(s.wrongCard)));
    file.setValue(QStringLiteral("badSuit"), QLatin1String(BadSuitKey(s.badSuit)));
    file.setValue(QStringLiteral("interval"), s.iInterval);
    file.setValue(QStringLiteral("deck"), QLatin1String(DeckKey(s.deck)));
    file.setValue(QStringLiteral("cardSize"), QLatin1String(CardSizeKey(s.cardSize)));
    file.setValue(QStringLiteral("player1/name"), remembered.name1);
    file.setValue(QStringLiteral("player1/key"), remembered.key1);
    file.setValue(QStringLiteral("player2/name"), remembered.name2);
    file.setValue(QStringLiteral("player2/key"), remembered.key2);
    file.sync();
    return Status(file);
}

QString ForgetRemembering()
{
    QSettings file(records::SettingsPath(), QSettings::IniFormat);
    file.setValue(QStringLiteral("remember"), false);
    file.sync();
    return Status(file);
}
