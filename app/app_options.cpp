/*
 * Turns the command line into an AppOptions, or into nullopt and an error text at the first
 * argument that fails. parseAppOptions walks the arguments once from left to right, and an option
 * that takes a value pulls the next argument in through a small lambda. Options not given keep the
 * defaults of the struct, and of a repeated one the last value stays. Conflicts between options
 * are looked for after the loop.
 */
#include "app/app_options.h"

#include <charconv>
#include <cmath>
#include <string_view>

const char* const kUsage =
    "usage: shopkeep [--data-dir DIR]                 play in a window\n"
    "       shopkeep --headless [--script FILE] [--data-dir DIR] [--frame-time S]\n"
    "       shopkeep --script FILE [--data-dir DIR] [--frame-time S]   a script in a window\n"
    "       --window-size WxH                         the window's pixels (headless: the "
    "screen's)\n"
    "       shopkeep --record FILE [--data-dir DIR]   play in a window, written as a playtest "
    "script\n"
    "       shopkeep --check-assets                   validate every scene, template and settings "
    "file\n"
    "       shopkeep --help                           this, and the playtest script commands\n"
    "  --assets DIR (with any of them): scenes, templates, settings, pictures and sounds from DIR\n"
    "  instead of the built-in assets folder\n";

namespace {

/// "1920x1080" as (1920, 1080); nullopt for anything else or a side outside 16..16384.
std::optional<std::pair<int, int>> parseSize(std::string_view text) {
    // Splits at the first x, so in 800x600x2 the second part is 600x2, which fails the whole-text
    // test below.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int side[2] = {0, 0};
    const std::string_view parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        auto [end, ec] =
            std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), side[i]);
        // The number must use up its whole part, which refuses 800x600px; an empty side, as in
        // 800x, already fails in from_chars.
        if (ec != std::errc() || end != parts[i].data() + parts[i].size() || side[i] < 16 ||
            side[i] > 16384)
            return std::nullopt;
    }
    return std::pair{side[0], side[1]};
}

}  // namespace

std::optional<AppOptions> parseAppOptions(int argc, char** argv, std::string& error) {
    AppOptions o;
    // Starts at 1 because argv[0] is by convention the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Captures i by reference, so taking a value also makes the loop skip it. The next
        // argument is taken as it stands, even with leading dashes: after --script, the word
        // --headless would be the file name.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--check-assets") {
            o.checkAssets = true;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (arg == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // Goes through v because dataDir is an optional, while the lambda fills a plain
            // string.
            o.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (arg == "--frame-time") {
            if (!value(v)) return std::nullopt;
            float s = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // Written as !(s > 0) so that NaN is refused too, since every comparison with it is
            // false; isfinite then refuses infinity. 0.02 passes, while 0, -1 and 0.02s do not.
            if (ec != std::errc() || end != v.data() + v.size() || !(s > 0) || !std::isfinite(s)) {
                error = "--frame-time needs a positive number of seconds, got '" + v + "'";
                return std::nullopt;
            }
            o.frameTime = s;
        } else if (arg == "--window-size") {
            if (!value(v)) return std::nullopt;
            o.windowSize = parseSize(v);
            if (!o.windowSize) {
                error = "--window-size needs WIDTHxHEIGHT in pixels (16 to 16384), got '" + v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    // Tested once all arguments are known, so that --record is refused with --headless in either
    // order. An empty string means the option was not given.
    if (!o.record.empty() && (o.headless || !o.script.empty() || o.checkAssets)) {
        error =
            "--record records a session played in a window (not with --headless, --script or "
            "--check-assets)";
        return std::nullopt;
    }
    return o;
}
