/*
 * Plays parsed script lines against a world: a line's first word is looked up in one command
 * table, its argument count is checked against that entry, and the entry's handler does the work.
 * Handlers inject input, change objects or stored values, or compare what they find with what the
 * script expects. Frames are stepped in one place, stepFrames, so input injected by a handler that
 * steps none waits for a later command. A handler returns false when its line cannot be carried
 * out; a comparison that does not hold is counted separately. The same table produces the help
 * texts.
 */
#include "app/playtest_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <span>

#include "app/frame_stats.h"
#include "engine/authoring/field_edit.h"
#include "engine/authoring/picking.h"
#include "engine/core/random_seed.h"
#include "engine/input/input_injection.h"
#include "engine/input/keys.h"
#include "engine/platform/reachability.h"
#include "engine/scene/dump.h"
#include "engine/scene/value_reader.h"
#include "engine/sdk/ad_networks.h"
#include "engine/sdk/analytics_service.h"
#include "engine_interface/animation.h"
#include "engine_interface/audio.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/ui.h"
#if SHOPKEEP_DEV_TOOLS
#include "engine/authoring/inspector.h"
#endif

namespace {

// Takes the word as a number only if the whole of it is one: "12x" fails, and so does "3.5" for an
// integer type, since parsing stops at the dot. A value too large for T fails through ec. After
// "12x" `out` already holds 12, so a caller must not use it when this returns false.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// A number the game can take in a world position, a screen position or an operation's argument:
// finite, and no larger than a scene may give a float.
bool parseBounded(const std::string& s, float& out) {
    // from_chars reads the words "inf" and "nan" as floats. Infinity exceeds the limit and NaN
    // compares false with everything, so this one comparison turns both away.
    return parseNumber(s, out) && std::abs(out) <= engine::kMaxSceneMagnitude;
}

// Only the exact lower-case words count, and `out` keeps its value when neither matches.
bool parseBool(const std::string& s, bool& out) {
    if (s == "true")
        out = true;
    else if (s == "false")
        out = false;
    else
        return false;
    return true;
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// Gives the lists in expectation messages a visible word when they are empty, so that a report
// reads "expected none" rather than ending in a blank.
std::string namesOrNone(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names)
        s += (s.empty() ? "" : " ") + n;
    return s.empty() ? "none" : s;
}

// The list becomes a JSON array in the order x, y, width, height, the form `dump` prints for
// banners and for an ad's buttons.
nlohmann::json rectJson(const engine::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// What the ad networks show, for `dump`.
nlohmann::json adsJson(const engine::ads::OnScreen& shown) {
    nlohmann::json banners = nlohmann::json::array();
    for (const auto& b : shown.banners)
        banners.push_back({{"unit", b.unitId}, {"rect", rectJson(b.rect)}});
    // The key fullScreen is present in every dump and stays null when no such ad is shown, so a
    // reader of the output need not test for a missing key.
    nlohmann::json j = {{"banners", banners}, {"fullScreen", nullptr}};
    if (const auto& f = shown.fullScreen) {
        j["fullScreen"] = {{"network", engine::ads::networkName(f->network)},
                           {"format", f->format},
                           {"unit", f->unit},
                           {"progress", f->progress}};
        // A width of 0 means the button is not on screen, and its key is then left out. cmdAdPress
        // applies the same test before it taps.
        if (f->close.width > 0) j["fullScreen"]["close"] = rectJson(f->close);
        if (f->skip.width > 0) j["fullScreen"]["skip"] = rectJson(f->skip);
    }
    return j;
}

// An `expect-ads` word matches a logged line's label; without "=OUTCOME" any outcome does.
bool adMatches(const std::string& expected, const std::string& label) {
    // With "=" in the expected word the whole label has to be equal. Without it the label is cut
    // at its own "=": expected "A:B" matches both "A:B=ok" and "A:B=failed", while "A:B=ok"
    // matches only the first.
    if (expected.find('=') != std::string::npos) return expected == label;
    return label.substr(0, label.find('=')) == expected;
}

// The gamepad a script plays with.
constexpr int kPad = 0;

std::optional<engine::input::PadButton> padButtonIn(const std::string& word, std::string& error) {
    const auto button = engine::input::padButtonNamed(word);
    if (!button) error = "unknown gamepad button '" + word + "'";
    return button;
}

// A stick and its place from the words `left|right X Y`.
bool stickIn(std::span<const std::string> w, engine::input::PadStick& stick, engine::Vec2& at,
             std::string& error) {
    // `return error = ..., false` sets the message and then returns the value after the comma; the
    // handlers below use the same form throughout. The span must hold three words, the side and
    // then the two coordinates.
    if (w[0] != "left" && w[0] != "right")
        return error = "expected left or right, got '" + w[0] + "'", false;
    stick = w[0] == "left" ? engine::input::PadStick::Left : engine::input::PadStick::Right;
    // The range test is written as !(... <= 1) so that NaN, which compares false, is refused too.
    // The first coordinate may already be written to `at` when the second one fails, so callers
    // drop `at` on false.
    for (int i = 0; i < 2; ++i)
        if (!parseNumber(w[size_t(i) + 1], at[i]) || !(std::abs(at[i]) <= 1))
            return error = "expected a stick position from -1 to 1, got '" + w[size_t(i) + 1] + "'",
                   false;
    return true;
}

// For commands to which a missing object is an error of the script. cmdExpectActive looks the path
// up itself, because there a missing object is a result to report.
engine::Object* objectAt(const std::string& path, std::string& error) {
    engine::Object* o = engine::findByPath(path);
    if (!o) error = "no object '" + path + "'";
    return o;
}

/// The first string field named "text" of the object's components (texts, entry fields).
const std::string* textOf(engine::Object& o) {
    // The kind check is what makes the cast valid: a "text" field of another type is passed over
    // and the search goes on with the next component. The pointer leads into the component itself,
    // so it holds only as long as the component does.
    for (auto& c : o.components())
        if (auto* f = c->type().fields.findField("text");
            f && f->type->kind == engine::ValueKind::String)
            return static_cast<const std::string*>(f->address(c.get()));
    return nullptr;
}

}  // namespace

// [SECTION] The commands: one table, which also gives --help and the README's table

const PlaytestRunner::Command PlaytestRunner::kCommands[] = {
    {"seed", "N", 1, 1, "seeds the random generator", &PlaytestRunner::cmdSeed},
    {"load", "SCENE", 1, 1, "loads a scene by name", &PlaytestRunner::cmdLoad},
    {"frames", "N", 1, 1, "steps N frames", &PlaytestRunner::cmdFrames},
    {"seconds", "S", 1, 1, "steps S seconds of real time in frames", &PlaytestRunner::cmdSeconds},
    {"click", "PATH", 1, 1,
     "presses the button of that object as a finger would (an error if missing, hidden, not "
     "interactable, covered or off the screen)",
     &PlaytestRunner::cmdClick},
    {"tap", "X Y", 2, 2,
     "a finger down and up at a screen point (pixels from the top left) over two frames, hit "
     "as a real touch: what covers a button takes it",
     &PlaytestRunner::cmdTap},
    {"ad-press", "close|skip", 1, 1,
     "taps the full-screen ad's close or skip button where the last frame drew it, as `tap` "
     "does (an error when it is not on screen)",
     &PlaytestRunner::cmdAdPress},
    {"key", "NAME", 1, 1, "a key down this frame and up the next", &PlaytestRunner::cmdKey},
    {"key-down", "NAME", 1, 1, "a key goes down in the next frame and stays down",
     &PlaytestRunner::cmdKeyDown},
    {"key-up", "NAME", 1, 1, "a key held down goes up in the next frame",
     &PlaytestRunner::cmdKeyUp},
    {"hold", "NAME S", 2, 2, "a key held down for S seconds", &PlaytestRunner::cmdHold},
    {"drag", "X1 Y1 X2 Y2 S", 5, 5,
     "a finger drawn across the screen (pixels from the top left) over S seconds",
     &PlaytestRunner::cmdDrag},
    {"pointer", "down|move|up ID X Y", 4, 4,
     "a pointer goes down, moves or goes up at a screen point in the next frame: ID -1 is the "
     "mouse's left button, 0 and up are fingers",
     &PlaytestRunner::cmdPointer},
    {"type", "\"T\"", 1, 1, "text typed in the next frame (into the focused entry field)",
     &PlaytestRunner::cmdType},
    {"screen", "W H", 2, 2,
     "the screen's size in pixels from now on, as --window-size gives it (in a window: an error "
     "unless the window has that size)",
     &PlaytestRunner::cmdScreen},
    {"frame-time", "S", 1, 1, "each frame from now on is S seconds, as --frame-time gives it",
     &PlaytestRunner::cmdFrameTime},
    {"pad", "BUTTON", 1, 1,
     "a gamepad's button down this frame and up the next: South, East, West, North, Start, "
     "Back, DpadUp, DpadDown, DpadLeft, DpadRight, LeftShoulder, RightShoulder, LeftStick, "
     "RightStick",
     &PlaytestRunner::cmdPad},
    {"pad-down", "BUTTON", 1, 1, "a gamepad's button goes down in the next frame and stays down",
     &PlaytestRunner::cmdPadDown},
    {"pad-up", "BUTTON", 1, 1, "a gamepad's button held down goes up in the next frame",
     &PlaytestRunner::cmdPadUp},
    {"pad-stick", "left|right X Y S", 4, 4,
     "a gamepad's stick held at X Y (-1..1 each, y up) for S seconds, then let go",
     &PlaytestRunner::cmdPadStick},
    {"pad-axis", "left|right X Y", 3, 3,
     "a gamepad's stick moves to X Y (-1..1 each, y up) in the next frame and stays there",
     &PlaytestRunner::cmdPadAxis},
    {"pad-plug", "in|out", 1, 1, "plugs the gamepad in, or pulls it out",
     &PlaytestRunner::cmdPadPlug},
    {"place", "PATH X Y Z [YAW]", 4, 5, "moves an object (world position, yaw in degrees)",
     &PlaytestRunner::cmdPlace},
    {"set-int", "KEY N", 2, 2, "writes a stored int", &PlaytestRunner::cmdSetInt},
    {"set-string", "KEY \"T\"", 2, 2, "writes a stored string", &PlaytestRunner::cmdSetString},
    {"ad-network", "display|video|fallback FILL S", 3, 3,
     "from now on that ad network fills a load with the chance FILL (0..1) after S seconds of "
     "real time",
     &PlaytestRunner::cmdAdNetwork},
    {"set-reachability", "none|carrier|local|device", 1, 1,
     "sets the network reachability the game sees (`device`: the device's own, as at the start)",
     &PlaytestRunner::cmdSetReachability},
    {"set-field", "PATH COMPONENT FIELD VALUE", 4, 4,
     "sets a field (FIELD/INDEX/... for an element or a record's field) to VALUE, JSON as in a "
     "scene file (a text in its quotes: \"\\\"Hi\\\"\"), with the loader's checks; FIELD `enabled` "
     "for the component's own flag, COMPONENT `Object` for active, position, rotation and scale",
     &PlaytestRunner::cmdSetField},
    {"inspect", "X Y", 2, 2,
     "opens the inspector and selects what the ray through that screen point meets (in a window "
     "of a development build)",
     &PlaytestRunner::cmdInspect},
    {"call", "PATH COMPONENT OPERATION [ARG]", 3, 4,
     "calls a public operation (`Object` for the object's own, e.g. `SetActive`)",
     &PlaytestRunner::cmdCall},
    {"expect-int", "KEY N", 2, 2, "checks a stored int (a missing key reads as its default)",
     &PlaytestRunner::cmdExpectInt},
    {"expect-string", "KEY \"T\"", 2, 2,
     "checks a stored string (a missing key reads as its default)",
     &PlaytestRunner::cmdExpectString},
    {"expect-text", "PATH \"T\"", 2, 2, "checks a text exactly, markup included",
     &PlaytestRunner::cmdExpectText},
    {"expect-active", "PATH true|false", 2, 2, "checks that an object is active in the hierarchy",
     &PlaytestRunner::cmdExpectActive},
    {"expect-sound", "PATH \"CLIP\"|none", 2, 2,
     "checks the clip an object's audio source sounds now (its assets path), or that it is silent",
     &PlaytestRunner::cmdExpectSound},
    {"expect-state", "PATH STATE", 2, 2,
     "checks the state the first layer of an object's animator is in",
     &PlaytestRunner::cmdExpectState},
    {"expect-focus", "PATH|none", 1, 1,
     "checks the object the gamepad's focus is on (`none`: no focus is shown)",
     &PlaytestRunner::cmdExpectFocus},
    {"expect-scene", "NAME", 1, 1, "checks the active scene", &PlaytestRunner::cmdExpectScene},
    {"expect-timescale", "X", 1, 1, "checks the time scale", &PlaytestRunner::cmdExpectTimescale},
    {"expect-events", "[NAME...]", 0, -1,
     "checks the analytics events recorded since the script began or the last `expect-events`: "
     "exactly these, in order (none when no names are given)",
     &PlaytestRunner::cmdExpectEvents},
    {"expect-ads", "[NETWORK:KIND[=OUTCOME]...]", 0, -1,
     "checks the lines the ad networks logged since the script began or the last `expect-ads`: "
     "exactly these, in order (none when none are given); an OUTCOME (ok, failed, finished, "
     "skipped) must match too",
     &PlaytestRunner::cmdExpectAds},
    {"dump", "[PATH]", 0, 1,
     "prints the subtree (or every loaded object) as JSON, then what the ad networks show "
     "(rectangles in pixels from the top left)",
     &PlaytestRunner::cmdDump},
    {"screenshot", "FILE", 1, 1, "steps one frame and writes it as a PNG (in a window only)",
     &PlaytestRunner::cmdScreenshot},
    {"frame-stats", "", 0, 0,
     "steps one frame and prints what it cost: draw calls, triangles and meshes left out of view "
     "(0 when headless), then CPU ms by module, the components' calls, and the whole frame",
     &PlaytestRunner::cmdFrameStats},
};

// The span views the static table, so it stays valid for the whole run of the program.
std::span<const PlaytestRunner::Command> PlaytestRunner::commands() {
    return kCommands;
}

// A part of a frame counts as a whole one: 0.05 s at 0.02 s a frame is 2.5, so 3 frames. The small
// subtraction absorbs float rounding: 0.02f lies just below 0.02, so 1 s divided by it gives about
// 50.000001, which would otherwise round up to 51 instead of 50.
double PlaytestRunner::framesIn(double seconds, float frameTime) {
    return std::ceil(seconds / frameTime - 1e-4);
}

// Returns a pointer into the static table, or null for an unknown name. Names match exactly, so
// "key" does not find "key-down".
const PlaytestRunner::Command* PlaytestRunner::findCommand(std::string_view name) {
    for (const Command& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

std::string PlaytestRunner::commandTable() {
    // Markdown: a '|' inside a cell is escaped.
    auto cell = [](std::string_view s) {
        // Argument texts such as "close|skip" hold the character that ends a Markdown cell; it is
        // written as "close\|skip" to keep the row at two columns.
        std::string out;
        for (char ch : s)
            out += ch == '|' ? std::string("\\|") : std::string(1, ch);
        return out;
    };
    std::string table = "| command | what it does |\n|---|---|\n";
    for (const Command& c : kCommands) {
        std::string usage = c.name;
        // `arguments` is an empty string, not null, for a command that takes none, so testing its
        // first character is enough to avoid a trailing space inside the code quotes.
        if (*c.arguments) usage += std::string(" ") + c.arguments;
        table += "| `" + cell(usage) + "` | " + cell(c.help) + " |\n";
    }
    return table;
}

std::string PlaytestRunner::commandHelp() {
    std::string help;
    for (const Command& c : kCommands) {
        std::string usage = std::string(c.name) + (*c.arguments ? " " : "") + c.arguments;
        // Pads the usage so that the descriptions line up at column 40, but keeps at least two
        // spaces after a long one: "seed N" grows from 6 to 40 characters, while the 40 characters
        // of "ad-network display|video|fallback FILL S" become 42.
        usage.resize(std::max<size_t>(usage.size() + 2, 40), ' ');
        help += "  " + usage + c.help + "\n";
    }
    return help + "  (a command steps at most " + std::to_string(kMaxFramesPerCommand) +
           " frames; numbers are finite, positions and arguments at most " +
           std::to_string(long(engine::kMaxSceneMagnitude)) + " either way)\n";
}

// [SECTION] Running a script

PlaytestRunner::PlaytestRunner(engine::World& world, float frameTime, std::ostream& out)
    : world_(world),
      frameTime_(frameTime),
      out_(out),
      eventsChecked_(engine::analytics::recordedEvents().size()),
      adsChecked_(engine::ads::recordedAds().size()) {}

// An error does not stop the script: the line is counted as failed and the next one runs. The
// counts are not reset here, so a second run on the same runner adds to the first one's totals. In
// the output, "error" marks a line that could not be carried out and "FAIL", written by expect(),
// a check that did not hold.
void PlaytestRunner::run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        std::string error;
        if (!execute(line, error)) {
            ++failed_;
            out_ << "error line " << line.number << ": " << line.words[0] << ": " << error << "\n";
        }
    }
    engine::platform::setReachabilityOverride(std::nullopt);  // the next script starts alike
    out_ << passed_ << " passed, " << failed_ << " failed\n";
}

// Returns false only when the line could not be carried out, which run() then counts as one
// failure. A check that does not hold has been counted by expect() already, so its handler returns
// true; returning false as well would count it twice. The line must hold at least one word.
bool PlaytestRunner::execute(const ScriptLine& line, std::string& error) {
    const Command* command = findCommand(line.words[0]);
    if (!command) return error = "unknown command", false;
    // The command's own name is not an argument. A negative maxArgs means no upper limit, as for
    // `expect-events`. Handlers rely on this check and index the words up to minArgs without
    // testing the size, so an entry's limits and its handler have to change together.
    const int given = int(line.words.size()) - 1;
    if (given < command->minArgs || (command->maxArgs >= 0 && given > command->maxArgs)) {
        const int min = command->minArgs, max = command->maxArgs;
        error = "takes " +
                (min == max ? std::to_string(min)
                            : std::to_string(min) + " to " + std::to_string(max)) +
                " argument(s), got " + std::to_string(given);
        return false;
    }
    // The handler is a member function pointer from the table entry, called on this runner.
    return (this->*command->run)(line, error);
}

// The frames that step `seconds` of real time (at least one when `aboveZero`); false with the
// error when the word is no number of seconds or needs more than a command may step.
bool PlaytestRunner::framesFor(const std::string& seconds, bool aboveZero, long& frames,
                               std::string& error) const {
    float s = 0;
    // The comparisons are negated so that NaN, for which each of them is false, is refused;
    // infinity passes them and is caught by isfinite. Zero is accepted only when `aboveZero` is
    // false.
    if (!parseNumber(seconds, s) || !(aboveZero ? s > 0 : s >= 0) || !std::isfinite(s))
        return error = std::string("expected seconds") + (aboveZero ? " above 0" : "") + ", got '" +
                       seconds + "'",
               false;
    // The limit is compared while the count is still a double, since a huge one might not fit in a
    // long. The conversion below happens only once the count is known to be small enough.
    const double count = framesIn(s, frameTime_);
    if (!(count <= double(kMaxFramesPerCommand)))
        return error = "'" + seconds + "' seconds are more than the " +
                       std::to_string(kMaxFramesPerCommand) + " frames a command may step",
               false;
    // A very short time can round to no frame at all: 0.000001 s at 0.02 s a frame gives 0. With
    // `aboveZero` it still becomes 1, which cmdDrag needs because it divides by this count.
    frames = std::max(aboveZero ? 1L : 0L, long(count));
    return true;
}

// Keys and buttons pressed by `key` and `pad` are let go after the first frame stepped, so that
// frame sees them down and the release waits for the next one. Clearing the lists keeps later
// frames from releasing them again. A count of 0 steps nothing and leaves the releases pending.
void PlaytestRunner::stepFrames(long count) {
    for (long i = 0; i < count; ++i) {
        world_.frame(frameTime_);
        for (auto& key : keysToRelease_)
            engine::input::inject::keyUp(key);
        keysToRelease_.clear();
        for (auto button : padButtonsToRelease_)
            engine::input::inject::padButton(kPad, button, false);
        padButtonsToRelease_.clear();
    }
}

// Counts and prints the outcome of one check, and is the only place that raises passed_; commands
// that merely act add nothing to it. The label holds the command and its first argument, so
// `expect-int coins 5` is reported as "expect-int coins", with both values added only on failure.
void PlaytestRunner::expect(const ScriptLine& line, bool ok, const std::string& expected,
                            const std::string& found) {
    std::string what = line.words[0] + (line.words.size() > 1 ? " " + line.words[1] : "");
    if (ok) {
        ++passed_;
        out_ << "ok line " << line.number << ": " << what << "\n";
    } else {
        ++failed_;
        out_ << "FAIL line " << line.number << ": " << what << ": expected " << expected
             << ", found " << found << "\n";
    }
}

// [SECTION] Each command

bool PlaytestRunner::cmdSeed(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    uint64_t n;
    // The seed is an unsigned 64-bit number: "-1" is refused, as from_chars takes no minus sign
    // for an unsigned type, and so is a number too large for the type.
    if (!parseNumber(w[1], n)) return error = "expected a whole number, got '" + w[1] + "'", false;
    engine::random::seed(n);
    return true;
}

bool PlaytestRunner::cmdLoad(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    if (!world_.loadSceneNow(w[1]))
        return error = "scene '" + w[1] + "' could not be loaded (see the log)", false;
    return true;
}

// Zero is a valid count and steps nothing. The upper limit holds for each command, so a longer
// wait takes several lines.
bool PlaytestRunner::cmdFrames(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    long n;
    if (!parseNumber(w[1], n) || n < 0)
        return error = "expected a frame count, got '" + w[1] + "'", false;
    if (n > kMaxFramesPerCommand)
        return error = "at most " + std::to_string(kMaxFramesPerCommand) +
                       " frames a command, got '" + w[1] + "'",
               false;
    stepFrames(n);
    return true;
}

bool PlaytestRunner::cmdSeconds(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    long frames = 0;
    // Zero seconds are allowed here and step no frame. The time is turned into frames of the
    // current frame time, so after `frame-time 0.05` the line `seconds 1` steps 20 frames.
    if (!framesFor(w[1], false, frames, error)) return false;
    stepFrames(frames);
    return true;
}

// Presses the button directly, without injecting a pointer or stepping a frame. Use `tap` where
// the touch itself should travel through the input system.
bool PlaytestRunner::cmdClick(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    engine::Object* o = objectAt(w[1], error);
    if (!o) return false;
    auto* button = o->getComponent<engine::Button>();
    if (!button) return error = "'" + w[1] + "' has no button", false;
    // As a finger would: only a button a tap at its centre reaches (not under a dialog, an ad or
    // another panel, and on the screen).
    if (button->object().activeInHierarchy() && button->enabled() && button->interactable &&
        !button->reachable())
        return error = "'" + w[1] + "' is not within a finger's reach (covered or off the screen)",
               false;
    // An inactive, disabled or non-interactable button has skipped the reach test above, so the
    // script is told the reason that press() gives instead of a misleading "covered or off the
    // screen".
    std::string reason;
    if (!button->press(&reason))
        return error = "'" + w[1] + "' cannot be pressed: " + reason, false;
    return true;
}

bool PlaytestRunner::cmdTap(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    float v[2];
    // The table fixes the count at two arguments, which keeps i - 1 within `v`.
    for (size_t i = 1; i < w.size(); ++i)
        if (!parseNumber(w[i], v[i - 1]))
            return error = "expected a number, got '" + w[i] + "'", false;
    tapAt({v[0], v[1]});
    return true;
}

// Down and up are each followed by a frame of their own, so the game sees the finger held for one
// frame before it lifts. It is finger 0, the one cmdDrag uses and `pointer` does with ID 0, so a
// script should not hold that finger down across a tap.
void PlaytestRunner::tapAt(engine::Vec2 at) {
    engine::input::inject::pointerDown(0, at);
    stepFrames(1);
    engine::input::inject::pointerUp(0, at);
    stepFrames(1);
}

bool PlaytestRunner::cmdAdPress(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    if (w[1] != "close" && w[1] != "skip")
        return error = "expected close or skip, got '" + w[1] + "'", false;
    // The rectangles are those of the ad as it is shown now; no frame is stepped between reading
    // them and the finger going down, so the tap lands where the button was found.
    const auto shown = world_.moduleOrAdd<engine::ads::AdNetworks>().onScreen();
    if (!shown.fullScreen) return error = "no full-screen ad is on screen", false;
    const engine::Rect r = w[1] == "close" ? shown.fullScreen->close : shown.fullScreen->skip;
    // A rectangle without width means that this ad does not offer the button at the moment. It is
    // an error, because a tap at the centre of an empty rectangle would hit some other point of
    // the screen.
    if (r.width <= 0)
        return error = "the " + shown.fullScreen->format + " on screen shows no " + w[1] +
                       " button now",
               false;
    tapAt(r.center());
    return true;
}

bool PlaytestRunner::cmdKey(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    if (!engine::input::inject::keyDown(w[1])) return error = "unknown key '" + w[1] + "'", false;
    // Queued only after keyDown has accepted the name, so stepFrames has no unknown key to
    // release. Several `key` lines with no frame between them are all down in the same frame.
    keysToRelease_.push_back(w[1]);
    return true;
}

// Unlike `key`, the name is not put in keysToRelease_, so the key stays down over any number of
// frames until the script sends `key-up`.
bool PlaytestRunner::cmdKeyDown(const ScriptLine& line, std::string& error) {
    if (!engine::input::inject::keyDown(line.words[1]))
        return error = "unknown key '" + line.words[1] + "'", false;
    return true;
}

bool PlaytestRunner::cmdKeyUp(const ScriptLine& line, std::string& error) {
    if (!engine::input::inject::keyUp(line.words[1]))
        return error = "unknown key '" + line.words[1] + "'", false;
    return true;
}

bool PlaytestRunner::cmdHold(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    long frames = 0;
    // The time is read before the key goes down, so a bad duration leaves no key held. The release
    // is injected after the last frame stepped, and the frame that follows is the first to see it.
    if (!framesFor(w[2], false, frames, error)) return false;
    if (!engine::input::inject::keyDown(w[1])) return error = "unknown key '" + w[1] + "'", false;
    stepFrames(frames);
    engine::input::inject::keyUp(w[1]);
    return true;
}

bool PlaytestRunner::cmdDrag(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    float v[4];
    for (size_t i = 1; i < 5; ++i)
        if (!parseBounded(w[i], v[i - 1]))
            return error = "expected a position in pixels, got '" + w[i] + "'", false;
    // `aboveZero` guarantees at least one step, which keeps the division in the loop below valid.
    // Everything is parsed before the finger goes down, so a bad word leaves no touch behind.
    long steps = 0;
    if (!framesFor(w[5], true, steps, error)) return false;
    // One finger, down, moved a step each frame, then up: the look pad turns the view.
    const engine::Vec2 from{v[0], v[1]}, to{v[2], v[3]};
    // The finger rests at its start for one frame before it moves, and the lift gets a frame too,
    // so a drag takes two frames more than its time asks for. The limit on frames was applied to
    // the moves alone.
    engine::input::inject::pointerDown(0, from);
    stepFrames(1);
    // Counting from 1 to `steps` makes the last move land on the end point. `drag 0 0 100 0 0.08`
    // at 0.02 s a frame has 4 steps, at x = 25, 50, 75 and 100.
    for (long i = 1; i <= steps; ++i) {
        engine::input::inject::pointerMove(0, from + (to - from) * (float(i) / float(steps)));
        stepFrames(1);
    }
    engine::input::inject::pointerUp(0, to);
    stepFrames(1);
    return true;
}

bool PlaytestRunner::cmdPointer(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    // The three injection functions share one signature, so the word picks a function and the call
    // below is written once. Null marks an unknown word.
    bool (*move)(int, engine::Vec2) = w[1] == "down"   ? &engine::input::inject::pointerDown
                                      : w[1] == "move" ? &engine::input::inject::pointerMove
                                      : w[1] == "up"   ? &engine::input::inject::pointerUp
                                                       : nullptr;
    if (!move) return error = "expected down, move or up, got '" + w[1] + "'", false;
    int id = 0;
    if (!parseNumber(w[2], id) || id < -1)
        return error = "expected -1 (the mouse) or a finger 0 and up, got '" + w[2] + "'", false;
    float v[2];
    for (size_t i = 3; i < 5; ++i)
        if (!parseBounded(w[i], v[i - 3]))
            return error = "expected a position in pixels, got '" + w[i] + "'", false;
    // No frame is stepped here, so several `pointer` lines in a row, one for each finger, take
    // effect together in the next frame.
    move(id, {v[0], v[1]});
    return true;
}

bool PlaytestRunner::cmdType(const ScriptLine& line, std::string& error) {
    engine::input::inject::text(line.words[1]);
    return true;
}

bool PlaytestRunner::cmdScreen(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    int size[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        if (!parseNumber(w[size_t(i) + 1], size[i]) || size[i] < 16 || size[i] > 16384)
            return error = "expected a side of 16 to 16384 pixels, got '" + w[size_t(i) + 1] + "'",
                   false;
    // Only a headless run can take a new size. With a window the command merely checks that the
    // sizes agree, so that positions written for one size are not played at another; the error
    // names the option that opens the right one.
    if (world_.headless()) {
        engine::screen::setSize(size[0], size[1]);
        return true;
    }
    if (engine::screen::width() == size[0] && engine::screen::height() == size[1]) return true;
    return error = "the window is " + std::to_string(engine::screen::width()) + "x" +
                   std::to_string(engine::screen::height()) + ": run with --window-size " + w[1] +
                   "x" + w[2],
           false;
}

bool PlaytestRunner::cmdFrameTime(const ScriptLine& line, std::string& error) {
    float s = 0;
    // framesIn divides by this value, so zero, negative numbers and NaN must not get through;
    // parseBounded has already refused infinity.
    if (!parseBounded(line.words[1], s) || !(s > 0))
        return error = "expected seconds above 0, got '" + line.words[1] + "'", false;
    // Holds for every frame this runner steps from now on, and for the counts later commands work
    // out from seconds.
    frameTime_ = s;
    return true;
}

bool PlaytestRunner::cmdSetField(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    engine::Object* o = objectAt(w[1], error);
    if (!o) return false;
    engine::Json value;
    // The value is parsed before the component is looked up, so malformed JSON is reported first,
    // and nothing has been changed by then.
    if (!engine::parseJson(w[4], "the value", value, error)) return false;
    // "Object" is a reserved word here, as in cmdCall: it means the object itself and is not
    // looked up among the component types.
    if (w[2] == "Object") return engine::setObjectValue(*o, w[3], value, error);
    const engine::ComponentType* type = engine::findComponentType(w[2]);
    if (!type) return error = "unknown component type '" + w[2] + "'", false;
    engine::Component* c = o->getComponent(*type);
    if (!c) return error = "'" + w[1] + "' has no " + w[2], false;
    return engine::setField(*c, w[3], value, error);
}

bool PlaytestRunner::cmdInspect(const ScriptLine& line, std::string& error) {
    float v[2];
    for (size_t i = 1; i < 3; ++i)
        if (!parseBounded(line.words[i], v[i - 1]))
            return error = "expected a position in pixels, got '" + line.words[i] + "'", false;
#if SHOPKEEP_DEV_TOOLS
    // The module is looked up and not added, so a run that has no inspector ends in an error.
    auto* inspector = world_.module<engine::Inspector>();
    if (!inspector) return error = "no inspector: run the script in a window", false;
    // Opened before anything is picked, so the inspector stays open even when the ray meets
    // nothing and the line fails.
    inspector->setOpen(true);
    inspector->select(engine::pickAt(world_, {v[0], v[1]}));
    if (!inspector->selected())
        return error = "the ray through " + line.words[1] + " " + line.words[2] + " meets nothing",
               false;
    return true;
#else
    // The position is still checked in such a build, so a malformed number gets its own message;
    // any well-formed line ends here.
    return error = "this build has no inspector (SHOPKEEP_DEV_TOOLS is off)", false;
#endif
}

bool PlaytestRunner::cmdPad(const ScriptLine& line, std::string& error) {
    const auto button = padButtonIn(line.words[1], error);
    if (!button) return false;
    engine::input::inject::padButton(kPad, *button, true);
    // Released by stepFrames after the next frame, as cmdKey does for keys. `pad-down` leaves this
    // out, which is why its button stays down.
    padButtonsToRelease_.push_back(*button);
    return true;
}

bool PlaytestRunner::cmdPadDown(const ScriptLine& line, std::string& error) {
    const auto button = padButtonIn(line.words[1], error);
    if (button) engine::input::inject::padButton(kPad, *button, true);
    return button.has_value();
}

bool PlaytestRunner::cmdPadUp(const ScriptLine& line, std::string& error) {
    const auto button = padButtonIn(line.words[1], error);
    if (button) engine::input::inject::padButton(kPad, *button, false);
    return button.has_value();
}

bool PlaytestRunner::cmdPadStick(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    engine::input::PadStick stick;
    engine::Vec2 at;
    // Skips the command's name and passes on the side, X and Y; the seconds are the word after
    // them, w[4]. Both parts are read before the stick moves, so a bad line leaves it where it
    // was.
    if (!stickIn(std::span(w).subspan(1, 3), stick, at, error)) return false;
    long frames = 0;
    if (!framesFor(w[4], false, frames, error)) return false;
    engine::input::inject::padStick(kPad, stick, at);
    stepFrames(frames);
    // Back to the centre once the frames are done; without this the stick would stay tilted for
    // the commands that follow, as it does after `pad-axis`.
    engine::input::inject::padStick(kPad, stick, {0, 0});
    return true;
}

// Steps no frame and does not centre the stick afterwards. The script ends the tilt itself, for
// instance with `pad-axis left 0 0`.
bool PlaytestRunner::cmdPadAxis(const ScriptLine& line, std::string& error) {
    engine::input::PadStick stick;
    engine::Vec2 at;
    if (!stickIn(std::span(line.words).subspan(1, 3), stick, at, error)) return false;
    engine::input::inject::padStick(kPad, stick, at);
    return true;
}

bool PlaytestRunner::cmdPadPlug(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    if (w[1] != "in" && w[1] != "out")
        return error = "expected in or out, got '" + w[1] + "'", false;
    engine::input::inject::padConnected(kPad, w[1] == "in");
    return true;
}

bool PlaytestRunner::cmdPlace(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    engine::Object* o = objectAt(w[1], error);
    if (!o) return false;
    // Words 2 to 4 are the position and word 5, when given, the yaw, hence the index i - 2. The
    // object moves only after all of them have parsed, so a bad number leaves it in place.
    float v[4] = {0, 0, 0, 0};
    for (size_t i = 2; i < w.size(); ++i)
        if (!parseBounded(w[i], v[i - 2]))
            return error = "expected a finite number of at most " +
                           std::to_string(long(engine::kMaxSceneMagnitude)) + " either way, got '" +
                           w[i] + "'",
                   false;
    o->transform().setPosition({v[0], v[1], v[2]});
    // Six words mean that a yaw was given. It replaces the whole rotation, with the other two
    // angles set to 0; without it the object keeps the rotation it has.
    if (w.size() == 6) o->transform().setEulerAngles({0, v[3], 0});
    return true;
}

bool PlaytestRunner::cmdSetInt(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    int32_t n;
    // The type sets the range: 2147483647 is stored, while 2147483648 is refused rather than
    // wrapped round.
    if (!parseNumber(w[2], n))
        return error = "expected a 32-bit integer, got '" + w[2] + "'", false;
    engine::prefs::setInt(w[1], n);
    return true;
}

bool PlaytestRunner::cmdSetString(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    engine::prefs::setString(w[1], w[2]);
    return true;
}

bool PlaytestRunner::cmdAdNetwork(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    auto& ads = world_.moduleOrAdd<engine::ads::AdNetworks>();
    // A copy is edited and handed back whole, so the other networks keep their settings and an
    // error in either number changes nothing. `load` points into this copy.
    engine::ads::NetworkSettings settings = ads.settings();
    engine::ads::LoadSettings* load = w[1] == "display"    ? &settings.display
                                      : w[1] == "video"    ? &settings.video
                                      : w[1] == "fallback" ? &settings.fallback
                                                           : nullptr;
    if (!load) return error = "expected display, video or fallback, got '" + w[1] + "'", false;
    if (!parseBounded(w[2], load->fillRate) || !parseBounded(w[3], load->loadDelay))
        return error = "expected a fill rate and seconds, got '" + w[2] + "' '" + w[3] + "'", false;
    std::string problem;
    // setSettings can refuse values that parsed well; its message then becomes this line's error.
    if (!ads.setSettings(settings, problem)) return error = problem, false;
    return true;
}

bool PlaytestRunner::cmdSetReachability(const ScriptLine& line, std::string& error) {
    using engine::platform::Reachability;
    const std::string& state = line.words[1];
    // An empty optional lifts the override, so the device's own state shows again. run() does the
    // same at its end.
    if (state == "device")
        engine::platform::setReachabilityOverride(std::nullopt);
    else if (state == "none")
        engine::platform::setReachabilityOverride(Reachability::None);
    else if (state == "carrier")
        engine::platform::setReachabilityOverride(Reachability::CarrierData);
    else if (state == "local")
        engine::platform::setReachabilityOverride(Reachability::LocalNetwork);
    else
        return error = "expected none, carrier, local or device, got '" + state + "'", false;
    return true;
}

bool PlaytestRunner::cmdCall(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    engine::Object* o = objectAt(w[1], error);
    if (!o) return false;
    // The operation and the object it is called on are chosen together in the branches below. They
    // have to match, because `self` is passed on as an untyped pointer.
    const engine::OperationInfo* op = nullptr;
    void* self = nullptr;
    if (w[2] == "Object") {
        op = engine::findObjectOperation(w[3]);
        self = o;
    } else {
        const engine::ComponentType* type = engine::findComponentType(w[2]);
        if (!type) return error = "unknown component type '" + w[2] + "'", false;
        engine::Component* c = o->getComponent(*type);
        if (!c) return error = "'" + w[1] + "' has no " + w[2], false;
        // Operations of one name taking different arguments: a whole number picks an int, a
        // name an enumeration's member.
        static constexpr engine::ArgKind none[] = {engine::ArgKind::None},
                                         whole[] = {engine::ArgKind::Int},
                                         named[] = {engine::ArgKind::Enum};
        int n = 0;
        // Only a complete whole number counts: "3" looks for the form that takes an int, while
        // "3.5" and "Left" look for the one that takes an enumeration's member.
        const bool number = w.size() == 5 && parseNumber(w[4], n);
        op = type->findOperation(w[3], w.size() < 5 ? std::span<const engine::ArgKind>(none)
                                       : number     ? std::span<const engine::ArgKind>(whole)
                                                    : std::span<const engine::ArgKind>(named));
        self = c;
    }
    if (!op) return error = w[2] + " has no operation '" + w[3] + "'", false;
    engine::Value arg;
    bool hasArg = w.size() == 5;
    bool ok = true;
    // The word is read again by the kind the chosen operation declares, not by the guess used to
    // find it. An argument that is missing, unreadable or not wanted clears `ok`, and nothing is
    // called.
    switch (op->argument) {
        case engine::ArgKind::None:
            ok = !hasArg;
            break;
        case engine::ArgKind::Int: {
            int n = 0;
            ok = hasArg && parseNumber(w[4], n);
            arg = n;
            break;
        }
        case engine::ArgKind::Float: {
            float f = 0;
            ok = hasArg && parseBounded(w[4], f);
            arg = f;
            break;
        }
        case engine::ArgKind::Bool: {
            bool b = false;
            ok = hasArg && parseBool(w[4], b);
            arg = b;
            break;
        }
        case engine::ArgKind::String:
            ok = hasArg;
            // w[4] exists only when an argument was given, so it must not be read otherwise.
            if (ok) arg = w[4];
            break;
        case engine::ArgKind::Enum: {
            int member = 0;
            ok = hasArg && op->enumInfo->valueOf(w[4], member);
            arg = member;
            break;
        }
        case engine::ArgKind::Object: {
            // A path that leads to no object gives null and fails like a missing argument, with
            // the message "takes one argument of its kind".
            engine::Object* target = hasArg ? engine::findByPath(w[4]) : nullptr;
            ok = target != nullptr;
            arg = engine::Ref<engine::Object>(target);
            break;
        }
    }
    if (!ok)
        return error = "'" + w[3] + "' takes " +
                       (op->argument == engine::ArgKind::None ? "no argument"
                                                              : "one argument of its kind"),
               false;
    op->call(self, arg);
    return true;
}

bool PlaytestRunner::cmdExpectInt(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    int32_t n;
    if (!parseNumber(w[2], n))
        return error = "expected a 32-bit integer, got '" + w[2] + "'", false;
    // A missing key reads as its default, as the game reads it.
    int32_t found = engine::prefs::getInt(w[1]);
    // The note "(not stored)" tells a missing key, read as its default, from one stored with that
    // same value. It shows only on failure: a missing key whose default equals N passes.
    expect(line, found == n, w[2],
           std::to_string(found) + (engine::prefs::hasKey(w[1]) ? "" : " (not stored)"));
    return true;
}

bool PlaytestRunner::cmdExpectString(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    std::string found = engine::prefs::getString(w[1]);
    // The quotes make an empty string and spaces at either end visible in the message.
    expect(line, found == w[2], inQuotes(w[2]),
           inQuotes(found) + (engine::prefs::hasKey(w[1]) ? "" : " (not stored)"));
    return true;
}

bool PlaytestRunner::cmdExpectText(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    engine::Object* o = objectAt(w[1], error);
    if (!o) return false;
    const std::string* text = textOf(*o);
    // An object without a text is an error in the script, not a failed comparison; both add to the
    // failures, but the output words them differently.
    if (!text) return error = "'" + w[1] + "' shows no text", false;
    expect(line, *text == w[2], inQuotes(w[2]), inQuotes(*text));
    return true;
}

bool PlaytestRunner::cmdExpectActive(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    bool b;
    if (!parseBool(w[2], b)) return error = "expected true or false, got '" + w[2] + "'", false;
    // A missing object fails the check whichever value is expected: it does not pass as `false`,
    // so a mistyped path cannot make `expect-active PATH false` succeed.
    engine::Object* o = engine::findByPath(w[1]);
    bool found = o && o->activeInHierarchy();
    expect(line, o && found == b, w[2], o ? (found ? "true" : "false") : "no such object");
    return true;
}

bool PlaytestRunner::cmdExpectSound(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    engine::Object* o = objectAt(w[1], error);
    if (!o) return false;
    auto* source = o->getComponent<engine::AudioSource>();
    if (!source) return error = "'" + w[1] + "' has no AudioSource", false;
    const std::string found = source->isPlaying() ? inQuotes(source->clip.path) : "none";
    // A clip's path is compared in its quotes and silence as the bare word, so a playing clip is
    // not mistaken for none. A source that is not playing counts as silent even when it has a
    // clip.
    const std::string expected = w[2] == "none" ? w[2] : inQuotes(w[2]);
    expect(line, found == expected, expected, found);
    return true;
}

bool PlaytestRunner::cmdExpectState(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    engine::Object* o = objectAt(w[1], error);
    if (!o) return false;
    auto* animator = o->getComponent<engine::Animator>();
    if (!animator) return error = "'" + w[1] + "' has no Animator", false;
    // Copied into a string so that it can be both compared and printed; the comparison is exact.
    const std::string found(animator->currentState().name);
    expect(line, found == w[2], w[2], found);
    return true;
}

bool PlaytestRunner::cmdExpectFocus(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    const engine::Component* focused = engine::gui::focused();
    // The script has to write the path just as the object itself gives it, since the texts are
    // compared rather than looked up as objects.
    const std::string found = focused ? focused->object().path() : "none";
    expect(line, found == w[1], w[1], found);
    return true;
}

bool PlaytestRunner::cmdExpectScene(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    expect(line, world_.activeSceneName() == w[1], w[1], world_.activeSceneName());
    return true;
}

bool PlaytestRunner::cmdExpectTimescale(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    float x;
    if (!parseBounded(w[1], x)) return error = "expected a number, got '" + w[1] + "'", false;
    // The small tolerance lets a scale that the game reached by float arithmetic still match the
    // decimal number in the script.
    expect(line, std::abs(world_.timeScale() - x) < 1e-6f, w[1],
           std::to_string(world_.timeScale()));
    return true;
}

bool PlaytestRunner::cmdExpectEvents(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    // Exactly the events recorded since the script began or since the last check.
    const std::vector<std::string> all = engine::analytics::recordedEvents();
    // With 5 events recorded and 3 checked before, this takes the last two. The min keeps the
    // start inside the list should it have become shorter than the mark, in which case nothing
    // counts as new.
    const std::vector<std::string> since(all.begin() + long(std::min(eventsChecked_, all.size())),
                                         all.end());
    // The mark moves on before the comparison and whatever its result, so one failed check does
    // not make the next one fail over the same events.
    eventsChecked_ = all.size();
    const std::vector<std::string> expected(w.begin() + 1, w.end());
    expect(line, since == expected, namesOrNone(expected), namesOrNone(since));
    return true;
}

bool PlaytestRunner::cmdExpectAds(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    // Exactly the lines logged since the script began or since the last check.
    const auto all = engine::ads::recordedAds();
    std::vector<std::string> since;
    for (size_t i = std::min(adsChecked_, all.size()); i < all.size(); ++i)
        since.push_back(all[i].label());
    // As with the events, these lines count as checked from here on even if the comparison below
    // fails.
    adsChecked_ = all.size();
    const std::vector<std::string> expected(w.begin() + 1, w.end());
    // The lengths are compared first, which lets the loop index both lists by one counter; a
    // missing or an extra ad line fails the check at once.
    bool same = since.size() == expected.size();
    for (size_t i = 0; same && i < since.size(); ++i)
        same = adMatches(expected[i], since[i]);
    expect(line, same, namesOrNone(expected), namesOrNone(since));
    return true;
}

bool PlaytestRunner::cmdDump(const ScriptLine& line, std::string& error) {
    const auto& w = line.words;
    // An array in either case: one element for a given path, one for each root object otherwise,
    // so the output has the same outer shape.
    nlohmann::json j = nlohmann::json::array();
    if (w.size() == 2) {
        engine::Object* o = objectAt(w[1], error);
        if (!o) return false;
        j.push_back(engine::dumpObject(*o));
    } else {
        for (engine::Object* root : world_.roots())
            j.push_back(engine::dumpObject(*root));
    }
    // The objects are printed indented over many lines, and what the ad networks show follows on a
    // single line that begins with "ads ".
    out_ << j.dump(2) << "\n"
         << "ads " << adsJson(world_.moduleOrAdd<engine::ads::AdNetworks>().onScreen()).dump()
         << "\n";
    return true;
}

bool PlaytestRunner::cmdFrameStats(const ScriptLine&, std::string&) {
    // Timing has to be asked for before the frame is stepped, as frameStatsLine reports the last
    // timed frame; in the other order it would print an older one.
    world_.timeNextFrame();
    stepFrames(1);
    out_ << frameStatsLine(world_) << "\n";
    return true;
}

bool PlaytestRunner::cmdScreenshot(const ScriptLine& line, std::string& error) {
    // The capture is requested before the frame that fulfils it. When it is refused, no frame is
    // stepped and the line fails.
    if (!engine::screen::captureScreenshot(line.words[1], 1))
        return error = "nothing is drawn: run the script in a window (without --headless)", false;
    stepFrames(1);  // the capture is written at the end of the next drawn frame
    return true;
}
