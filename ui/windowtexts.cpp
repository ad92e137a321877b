// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowtexts.h"

#include "opponent.h"
#include "texts.h"
#include "tfzelto.h"

#include <string_view>

namespace {
const char *const HelpText = QT_TRANSLATE_NOOP(
    "TfZelto",
    "The aim of the game is simple: Take a card deck, shuffle it and show the first card to the players. "
    "Then hide the card in the deck and show all the cards one by one. If the initial card appears, "
    "the player, who pushed \"his\" keyboard key, scores. If he pushes for a wrong card, his score is debited.");
const char *const AboutText =
    QT_TRANSLATE_NOOP("TfZelto", "Cards reaction game for 1 or 2 players.\r\nVersion 1.0, August 2019.");

// The game's own texts, as the window words them: the button's captions, the instructions and the
// verdicts. The game keeps them in English; they are listed here for the translations, and each is
// translated where the window shows it.
constexpr const char *GameTexts[] = {
    QT_TRANSLATE_NOOP("TfZelto", "Start"),
    QT_TRANSLATE_NOOP("TfZelto", "Pause"),
    QT_TRANSLATE_NOOP("TfZelto", "Resume"),
    QT_TRANSLATE_NOOP("TfZelto", "Stop the display\r\nfor the following card"),
    QT_TRANSLATE_NOOP("TfZelto", "Use your player key to stop\r\nthe display if the card appears"),
    QT_TRANSLATE_NOOP("TfZelto", "Correct card"),
    QT_TRANSLATE_NOOP("TfZelto", "Correct rank, but wrong suit"),
    QT_TRANSLATE_NOOP("TfZelto", "Wrong card"),
    QT_TRANSLATE_NOOP("TfZelto", "Paused: the window was hidden"),
    QT_TRANSLATE_NOOP("TfZelto", "Paused: the window lost the keyboard"),
};
static_assert(std::string_view(GameTexts[3]) == game::TGame::StartPhaseAction);
static_assert(std::string_view(GameTexts[4]) == game::TGame::SequenceAction);
static_assert(std::string_view(GameTexts[5]) == game::CorrectCardText);
static_assert(std::string_view(GameTexts[6]) == game::BadSuitText);
static_assert(std::string_view(GameTexts[7]) == game::WrongCardText);
static_assert(std::string_view(GameTexts[8]) == game::TGame::HiddenAction);
static_assert(std::string_view(GameTexts[9]) == game::TGame::KeyboardLostAction);

// The computer's levels in the menu and in the name field, in the order of OpponentLevels.
constexpr const char *OpponentTexts[][2] = {
    {QT_TRANSLATE_NOOP("TfZelto", "Computer: beginner"), QT_TRANSLATE_NOOP("TfZelto", "Computer (beginner)")},
    {QT_TRANSLATE_NOOP("TfZelto", "Computer: average"), QT_TRANSLATE_NOOP("TfZelto", "Computer (average)")},
    {QT_TRANSLATE_NOOP("TfZelto", "Computer: good"), QT_TRANSLATE_NOOP("TfZelto", "Computer (good)")},
    {QT_TRANSLATE_NOOP("TfZelto", "Computer: expert"), QT_TRANSLATE_NOOP("TfZelto", "Computer (expert)")},
};
constexpr bool OpponentTextsAreTheLevels()
{
    if (std::size(OpponentTexts) != game::OpponentLevels.size())
        return false;
    for (std::size_t i = 0; i < std::size(OpponentTexts); ++i)
        if (std::string_view(OpponentTexts[i][0]) != game::OpponentLevels[i].menuText ||
            std::string_view(OpponentTexts[i][1]) != game::OpponentLevels[i].name)
            return false;
    return true;
}
static_assert(OpponentTextsAreTheLevels(), "each level's texts listed for the translations");

} // namespace

namespace windowtexts {

QString Help()
{
    return TfZelto::tr(HelpText);
}

QString About()
{
    return TfZelto::tr(AboutText);
}

QString ResultLine(const std::optional<game::TEval> &eval)
{
    if (!eval)
        return QString();
    //: The result line of a stop: the player's name, the verdict, the points with their sign.
    return TfZelto::tr("%1: %2 - Score = %3")
        .arg(texts::FromUtf8(eval->sName), TfZelto::tr(eval->verdict.text), texts::PointsText(eval->verdict.points));
}

QString LongestResultLine()
{
    return ResultLine(game::TEval{TfZelto::tr("Player 1").toStdString(),
                                  {game::TJudgement::BadSuit, 5, game::TEvalColour::Green, game::BadSuitText},
                                  std::nullopt});
}

} // namespace windowtexts
