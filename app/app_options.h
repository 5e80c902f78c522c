#pragma once
// The command line of build/shopkeep.
#include <optional>
#include <string>
#include <utility>

struct AppOptions {
    bool help = false;
    bool headless = false;
    bool checkAssets = false;
    std::string script;                           ///< A playtest script to run (with --headless).
    std::string record;                           ///< Where --record writes the session played.
    std::optional<std::string> dataDir;           ///< None: the per-user default.
    std::string assetsDir = SHOPKEEP_ASSETS_DIR;  ///< scenes/, templates/, settings/, ...
    float frameTime = 1.0f / 60.0f;               ///< Seconds per frame when headless.
    /// The window's size in pixels (headless: the screen laid out for); none: the default.
    std::optional<std::pair<int, int>> windowSize;
};

/// Parses argv; on a fault returns nullopt with `error` naming the argument.
std::optional<AppOptions> parseAppOptions(int argc, char** argv, std::string& error);
extern const char* const kUsage;
