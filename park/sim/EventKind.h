/*
 * Defines the park's events as fixed numbers and turns a number back into its name for messages.
 * The enum, the count and the name table must change together, because a name is found by using
 * the event's value as an index.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The kinds of park event. The values are fixed: they are part of the park's
// contract between its components.
enum class EventKind : int32_t {
    // Values run from 0 without gaps, which the table lookup relies on. Add new kinds at the end;
    // inserting one would shift the rest.
    LEVEL_UP = 0,
    UPDATE_PLAYER_PROGRESS = 1,
    PLAYER_SOFT_CURRENCY_UPDATED = 2,
    LOCATION_SWITCHED = 3,
    UPGRADE_SPEED = 4,
    UPGRADE_TICKET = 5,
    UPGRADE_SLIDES = 6,
    UPGRADE_LOBBY_CAPACITY = 7,
    UPGRADE_QUEUE_CAPACITY = 8,
    UPGRADE_QUEUE_FREQUENCY = 9,
    UPGRADE_ORNAMENT = 10,
    CUSTOMER_HIT_POOL = 11,
    OPEN_SETTINGS_MENU = 12,
    OPEN_LEVEL_UP = 13,
    OPEN_CASTLE_MENU = 14,
    OPEN_ORNAMENT_MENU = 15,
    OPEN_LOCATIONS_MENU = 16,
    CLOSE_ORNAMENT_MENU = 17,
    LEVEL_UP_REWARD_TRIPLED = 18,
    PASSIVE_INCOME_TRIPLED = 19,
    PROFIT_DOUBLED_10MINS = 20,
    PROFIT_DOUBLED_30SECS = 21,
    PROFIT_DOUBLED_10MINS_ENDED = 22,
    PROFIT_DOUBLED_30SECS_ENDED = 23,
    CUSTOMER_BUS_ARRIVED = 24,
    NEW_SLIDE = 25,
    NEW_SLIDE_PACK = 26,
    NEW_SLIDE_CLOSE = 27,
    START_BOOST = 28,
    STOP_BOOST = 29,
    DRONE_AD_WATCHED = 30,
    SHOW_COIN_SPLASH = 31,
    CLOSE_LEVEL_UP = 32,
    CLOSE_LOCATIONS = 33,
    CLOSE_CASTLE_UPGRADES = 34,
};

// One more than the last value, 34.
inline constexpr int kEventKindCount = 35;

// In enum order: index 30 holds the name of event 30, DRONE_AD_WATCHED. An extra name fails to
// compile, but a missing one compiles and leaves an empty entry at the end.
inline constexpr std::array<std::string_view, kEventKindCount> kEventKindNames = {
    "LEVEL_UP",
    "UPDATE_PLAYER_PROGRESS",
    "PLAYER_SOFT_CURRENCY_UPDATED",
    "LOCATION_SWITCHED",
    "UPGRADE_SPEED",
    "UPGRADE_TICKET",
    "UPGRADE_SLIDES",
    "UPGRADE_LOBBY_CAPACITY",
    "UPGRADE_QUEUE_CAPACITY",
    "UPGRADE_QUEUE_FREQUENCY",
    "UPGRADE_ORNAMENT",
    "CUSTOMER_HIT_POOL",
    "OPEN_SETTINGS_MENU",
    "OPEN_LEVEL_UP",
    "OPEN_CASTLE_MENU",
    "OPEN_ORNAMENT_MENU",
    "OPEN_LOCATIONS_MENU",
    "CLOSE_ORNAMENT_MENU",
    "LEVEL_UP_REWARD_TRIPLED",
    "PASSIVE_INCOME_TRIPLED",
    "PROFIT_DOUBLED_10MINS",
    "PROFIT_DOUBLED_30SECS",
    "PROFIT_DOUBLED_10MINS_ENDED",
    "PROFIT_DOUBLED_30SECS_ENDED",
    "CUSTOMER_BUS_ARRIVED",
    "NEW_SLIDE",
    "NEW_SLIDE_PACK",
    "NEW_SLIDE_CLOSE",
    "START_BOOST",
    "STOP_BOOST",
    "DRONE_AD_WATCHED",
    "SHOW_COIN_SPLASH",
    "CLOSE_LEVEL_UP",
    "CLOSE_LOCATIONS",
    "CLOSE_CASTLE_UPGRADES",
};

constexpr std::string_view EventKindName(EventKind kind) {
    const auto index = static_cast<int32_t>(kind);
    // A number cast from outside the range, such as -1 or 35, gives "UNKNOWN" instead of reading
    // past the table.
    return index >= 0 && index < kEventKindCount ? kEventKindNames[index] : std::string_view("UNKNOWN");
}
