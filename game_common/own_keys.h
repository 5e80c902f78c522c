#pragma once
// Our own stored keys and tables, beside the game's (PrefsConstants): the player's settings, the
// clock of play in the shop and the shop's books (the ledger of deals, the coins over play). Our
// keys start with "Settings." or "Ledger.", which no key of the game's does.
#include <string_view>

#include "engine_interface/prefs.h"

class OwnKeys {
public:
    // The player's settings, ints. Missing keys read as the defaults given.
    static constexpr std::string_view SETTINGS_PREFIX = "Settings.";
    static constexpr std::string_view MUSIC_VOLUME = "Settings.MusicVolume";          ///< %, 100
    static constexpr std::string_view EFFECTS_VOLUME = "Settings.EffectsVolume";      ///< %, 100
    static constexpr std::string_view LOOK_SENSITIVITY = "Settings.LookSensitivity";  ///< %, 100
    static constexpr std::string_view INVERT_LOOK = "Settings.InvertLook";            ///< 0 or 1, 0
    /// 30, 60 or 0 (no cap); missing: 30 on a device that runs on its battery, else 60.
    static constexpr std::string_view FRAME_CAP = "Settings.FrameCap";
    static constexpr std::string_view FULLSCREEN = "Settings.Fullscreen";  ///< 0 or 1, 0

    /// Seconds of play in the shop (game time) so far, the clock of the coin chart.
    static constexpr std::string_view PLAY_SECONDS = "Ledger.PlaySeconds";

    /// The newest deals with customers that the ledger keeps.
    static constexpr int kLedgerRows = 10000;
    /// "ledger": every deal with a customer, one row each: the item's name as text, and these.
    enum LedgerColumn { Time, Played, Side, Category, Subcategory, Price, Catalogue, CoinsAfter };
    static const engine::prefs::TableShape& LEDGER();
    /// "coin_history": the coins after each change of them during play but a deal's (its ledger
    /// row has them), and the coins found when play starts; no text. With the deals' rows, the
    /// coins over play.
    enum CoinColumn { PlayMillis, Coins };
    static const engine::prefs::TableShape& COIN_HISTORY();
};
