/*
 * Pairs each enum with a hand-written table of its names and numbers, which engine::enumOf hands
 * to code that knows only the type. An enum and its table state the same facts twice, so a member
 * added, renamed or renumbered in one has to change in the other as well.
 */
#pragma once
// What the game reports to the analytics service: event names and parameter keys. The name
// sent is the member's name, exactly as written here.
#include "engine_interface/reflect.h"

// The numbers are written out and run from 0 to 32 without a gap. A new member takes a number not
// yet used, so that the existing ones keep theirs, and gets its own row in the table below.
enum class GameEvent {
    GameStart = 0,
    PlayBtn = 1,
    SettingBtn = 2,
    RateUsBtn = 3,
    MoreGameBtn = 4,
    PrivacyBtn = 5,
    ExitBtn = 6,
    ShopBtn = 7,
    ModeSelect = 8,
    LevelSelect = 9,
    ItemSelect = 10,
    LevelPlay = 11,
    LevelComplete = 12,
    LevelFail = 13,
    RewardAdShowBtn = 14,
    RewardAdShowSuccess = 15,
    PauseBtn = 16,
    ResumeBtn = 17,
    RetryBtn = 18,
    NextBtn = 19,
    HomeBtn = 20,
    // The underscores belong to the name, here and in the three members that follow, and the rows
    // below repeat them.
    Cross_Promotion_AD_Clicked = 21,
    Cross_Promotion_AD_Crossed = 22,
    No_Internet_Opened = 23,
    No_Internet_Closed = 24,
    // Spelt the same in its row below; since names are sent as written, another spelling would
    // count as a different event.
    InventroyBtn = 25,
    InventroyShopBtn = 26,
    PurchaseItemsBtn = 27,
    SellBtn = 28,
    BuyBtn = 29,
    SellRejectBtn = 30,
    BuyRejectBtn = 31,
    TimeFinish = 32,
};

// Numbered apart from the events: Level and GameStart are both 0, so a bare number does not tell
// which enum it came from.
enum class EventParameter { Level = 0, Click = 1, Select = 2, Unlocked = 3 };

// Inline, because a full specialisation is an ordinary function and would otherwise be defined
// twice when two source files include this header. It has to be declared before the first use of
// enumOf for this type.
template <>
inline const engine::EnumInfo& engine::enumOf<GameEvent>() {
    // Built on the first call and kept for the rest of the run; later calls return the same table.
    static const auto& e = engine::makeEnum("GameEvent", {{"GameStart", 0},
                                                          {"PlayBtn", 1},
                                                          {"SettingBtn", 2},
                                                          {"RateUsBtn", 3},
                                                          {"MoreGameBtn", 4},
                                                          {"PrivacyBtn", 5},
                                                          {"ExitBtn", 6},
                                                          {"ShopBtn", 7},
                                                          {"ModeSelect", 8},
                                                          {"LevelSelect", 9},
                                                          {"ItemSelect", 10},
                                                          {"LevelPlay", 11},
                                                          {"LevelComplete", 12},
                                                          {"LevelFail", 13},
                                                          {"RewardAdShowBtn", 14},
                                                          {"RewardAdShowSuccess", 15},
                                                          {"PauseBtn", 16},
                                                          {"ResumeBtn", 17},
                                                          {"RetryBtn", 18},
                                                          {"NextBtn", 19},
                                                          {"HomeBtn", 20},
                                                          {"Cross_Promotion_AD_Clicked", 21},
                                                          {"Cross_Promotion_AD_Crossed", 22},
                                                          {"No_Internet_Opened", 23},
                                                          {"No_Internet_Closed", 24},
                                                          {"InventroyBtn", 25},
                                                          {"InventroyShopBtn", 26},
                                                          {"PurchaseItemsBtn", 27},
                                                          {"SellBtn", 28},
                                                          {"BuyBtn", 29},
                                                          {"SellRejectBtn", 30},
                                                          {"BuyRejectBtn", 31},
                                                          {"TimeFinish", 32}});
    return e;
}

template <>
inline const engine::EnumInfo& engine::enumOf<EventParameter>() {
    // Built once on first use, like the events' table, with one row for each of the four keys.
    static const auto& e = engine::makeEnum(
        "EventParameter", {{"Level", 0}, {"Click", 1}, {"Select", 2}, {"Unlocked", 3}});
    return e;
}
