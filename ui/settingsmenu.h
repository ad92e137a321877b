// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tfzelto.h"

// The Settings menu, one row an item: its submenu, member and name, caption and handler, and the
// value it chooses. The check marks are derived from the settings, never kept apart.
enum class SettingGroup { Players, WrongCard, BadSuit, Time };

// Both tables are static and name the window's members through pointers to members, so one loop
// over them can serve any TfZelto object without a case for each item.
struct SettingsMenu {
    struct Submenu {
        SettingGroup group;
        // Holds no object, only which member is meant: it is applied to a window, as in
        // window->*member.
        QMenu *TfZelto::*member;
        const char *name;
        const char *caption;
    };
    // The group decides how Chosen reads `value`, so the two must fit: an enum's number under Time
    // would be taken as milliseconds.
    struct Item {
        SettingGroup group;
        QAction *TfZelto::*member;
        const char *name;
        const char *caption;
        int value; // players, an enum's value, or milliseconds
        void (TfZelto::*handler)();
    };

    // QT_TRANSLATE_NOOP only marks a caption for the translators. The text is still the source
    // text and must be translated in the context "TfZelto" when it is shown.
    static constexpr Submenu Submenus[] = {
        {SettingGroup::Players, &TfZelto::mSettingsPlayers, "mSettingsPlayers",
         QT_TRANSLATE_NOOP("TfZelto", "Number of players")},
        {SettingGroup::WrongCard, &TfZelto::mSettingsWrongCard, "mSettingsWrongCard",
         QT_TRANSLATE_NOOP("TfZelto", "Wrong card scoring")},
        {SettingGroup::BadSuit, &TfZelto::mSettingsBadSuit, "mSettingsBadSuit",
         QT_TRANSLATE_NOOP("TfZelto", "Bad suit scoring")},
        {SettingGroup::Time, &TfZelto::mSettingsTime, "mSettingsTime", QT_TRANSLATE_NOOP("TfZelto", "Time interval")},
    };

    // Caption and value are written separately and must be kept in step by hand: "0.50 sec" stands
    // beside 500. The numbers for players and time must also be among those that the settings
    // file's reader allows.
    static constexpr Item Items[] = {
        {SettingGroup::Players, &TfZelto::mSettingsPlayers1, "mSettingsPlayers1",
         QT_TRANSLATE_NOOP("TfZelto", "1 player"), 1, &TfZelto::mSettingsPlayers1Click},
        {SettingGroup::Players, &TfZelto::mSettingsPlayers2, "mSettingsPlayers2",
         QT_TRANSLATE_NOOP("TfZelto", "2 players"), 2, &TfZelto::mSettingsPlayers2Click},
        {SettingGroup::WrongCard, &TfZelto::mSettingsWrongCardSimple, "mSettingsWrongCardSimple",
         QT_TRANSLATE_NOOP("TfZelto", "Simple"), int(game::TWrongCard::Simple),
         &TfZelto::mSettingsWrongCardSimpleClick},
        {SettingGroup::WrongCard, &TfZelto::mSettingsWrongCardDouble, "mSettingsWrongCardDouble",
         QT_TRANSLATE_NOOP("TfZelto", "Double"), int(game::TWrongCard::Double),
         &TfZelto::mSettingsWrongCardDoubleClick},
        {SettingGroup::BadSuit, &TfZelto::mSettingsBadSuitNormal, "mSettingsBadSuitNormal",
         QT_TRANSLATE_NOOP("TfZelto", "Normal"), int(game::TBadSuit::Normal), &TfZelto::mSettingsBadSuitNormalClick},
        {SettingGroup::BadSuit, &TfZelto::mSettingsBadSuitHalfDebit, "mSettingsBadSuitHalfDebit",
         QT_TRANSLATE_NOOP("TfZelto", "Half debit"), int(game::TBadSuit::HalfDebit),
         &TfZelto::mSettingsBadSuitHalfDebitClick},
        {SettingGroup::BadSuit, &TfZelto::mSettingsBadSuitHalfCredit, "mSettingsBadSuitHalfCredit",
         QT_TRANSLATE_NOOP("TfZelto", "Half credit"), int(game::TBadSuit::HalfCredit),
         &TfZelto::mSettingsBadSuitHalfCreditClick},
        {SettingGroup::Time, &TfZelto::mSettingsTime25, "mSettingsTime25", QT_TRANSLATE_NOOP("TfZelto", "0.25 swc"),
         250, &TfZelto::mSettingsTime25Click},
        {SettingGroup::Time, &TfZelto::mSettingsTime50, "mSettingsTime50", QT_TRANSLATE_NOOP("TfZelto", "0.50 sec"),
         500, &TfZelto::mSettingsTime50Click},
        {SettingGroup::Time, &TfZelto::mSettingsTime100, "mSettingsTime100", QT_TRANSLATE_NOOP("TfZelto", "1.00 secs"),
         1000, &TfZelto::mSettingsTime100Click},
        {SettingGroup::Time, &TfZelto::mSettingsTime200, "mSettingsTime200", QT_TRANSLATE_NOOP("TfZelto", "2.00 secs"),
         2000, &TfZelto::mSettingsTime200Click},
    };

    // The settings with the item's value chosen.
    static game::TSettings Chosen(game::TSettings settings, const Item &item)
    {
        // Works on its own copy, as `settings` is passed by value: the caller's settings change
        // only if it stores the result.
        switch (item.group) {
        case SettingGroup::Players:
            settings.iPlayers = item.value;
            // With two players and the level Good, choosing "1 player" gives one player and
            // Person. Choosing "2 players" leaves the opponent as it is. Without this step one
            // player could be paired with a computer, which the loading code would turn back into
            // two players.
            if (item.value == 1) // nobody in seat 2
                settings.opponent = game::TOpponent::Person;
            break;
        case SettingGroup::WrongCard:
            settings.wrongCard = game::TWrongCard(item.value);
            break;
        case SettingGroup::BadSuit:
            settings.badSuit = game::TBadSuit(item.value);
            break;
        case SettingGroup::Time:
            settings.iInterval = item.value;
            break;
        }
        return settings;
    }

    // Whether the item carries the check mark under these settings.
    static bool Checked(const game::TSettings &settings, const Item &item)
    {
        // An item is checked when choosing it would change nothing. With an interval of 500 the
        // item for 500 gives equal settings and is checked, while the one for 1000 differs. This
        // relies on the equality of TSettings covering each field that Chosen sets. One player
        // with a computer opponent would leave both player items unchecked, since "1 player" would
        // still change the opponent.
        return Chosen(settings, item) == settings;
    }
};
