#include "app/session_recorder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "app/playtest_runner.h"
#include "engine/core/random_seed.h"
#include "engine/core/world.h"
#include "engine/input/keys.h"
#include "engine_interface/screen.h"

namespace {

// A text in quotes as the script's parser reads it back (\" and \\ stand for themselves).
std::string text(const std::string& s) {
    std::string quoted = "\"";
    for (char c : s)
        quoted += c == '"' || c == '\\' ? std::string{'\\', c} : std::string(1, c);
    return quoted + "\"";
}

// A word: in quotes only when it must be.
std::string word(const std::string& s) {
    return !s.empty() && s.find_first_of(" \t\r\"#\\") == std::string::npos ? s : text(s);
}

// The shortest digits that read back as the same float.
std::string number(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

std::string storedLine(const char* verb, const std::string& key,
                       const engine::PrefsStore::Value& value) {
    if (const int32_t* n = std::get_if<int32_t>(&value))
        return std::string(verb) + "-int " + word(key) + " " + std::to_string(*n);
    return std::string(verb) + "-string " + word(key) + " " + text(std::get<std::string>(value));
}

}  // namespace

SessionRecorder::SessionRecorder(const std::string& path, float frameTime)
    : out_(path, std::ios::trunc), frameTime_(frameTime) {
    if (!out_) problem_ = "cannot write the recording '" + path + "'";
}

void SessionRecorder::line(const std::string& text) {
    out_ << text << "\n";
}

void SessionRecorder::begin(uint64_t seed, const std::string& scene) {
    begun_ = true;
    engine::random::seed(seed);
    line("# A session recorded with shopkeep --record. Replay it on a fresh data folder:");
    line("#   shopkeep --headless --script FILE --data-dir EMPTY_FOLDER");
    line("seed " + std::to_string(seed));
    line("frame-time " + number(frameTime_));
    screenWidth_ = engine::screen::width();
    screenHeight_ = engine::screen::height();
    line("screen " + std::to_string(screenWidth_) + " " + std::to_string(screenHeight_));
    if (const auto* prefs = world().module<engine::PrefsStore>()) start_ = prefs->values();
    for (const auto& [key, value] : start_)
        line(storedLine("set", key, value));
    line("load " + word(scene));
    out_.flush();
}

void SessionRecorder::flushFrames() {
    if (frames_ > 0) line("frames " + std::to_string(frames_));
    frames_ = 0;
}

// The key that went down alone is written as going down, with the frames since.
void SessionRecorder::closeHeld() {
    if (heldKey_ < 0) return;
    flushFrames();
    line("key-down " + word(std::string(engine::input::keyName(heldKey_))));
    frames_ = heldFrames_;
    heldKey_ = -1;
}

std::string SessionRecorder::eventLine(const Event& e) {
    using Type = Event::Type;
    auto point = [](engine::Vec2 p) { return number(p.x) + " " + number(p.y); };
    switch (e.type) {
        case Type::Key:
            return std::string(e.down ? "key-down " : "key-up ") +
                   word(std::string(engine::input::keyName(e.code)));
        case Type::MouseButton:
            // The left button is the mouse's pointer; the others do nothing in the game.
            if (e.code != 0 || e.down == leftHeld_) return {};
            leftHeld_ = e.down;
            return std::string("pointer ") + (e.down ? "down" : "up") + " -1 " + point(e.position);
        case Type::MouseMove:
            // Only a drag reaches the game; a bare move of the mouse changes nothing it reads.
            return leftHeld_ ? "pointer move -1 " + point(e.position) : std::string();
        case Type::Touch: {
            using Kind = engine::PointerEvent::Kind;
            const char* kind = e.kind == Kind::Down ? "down" : e.kind == Kind::Up ? "up" : "move";
            return std::string("pointer ") + kind + " " + std::to_string(e.code) + " " +
                   point(e.position);
        }
        case Type::Text:
            return "type " + text(e.text);
        case Type::Scroll:
            return {};  // the game reads no wheel
        // Every pad plays as the runner's one: the game reads any pad as the same.
        case Type::Pad:
            return std::string("pad-plug ") + (e.down ? "in" : "out");
        case Type::PadButton:
            return std::string(e.down ? "pad-down " : "pad-up ") +
                   std::string(engine::input::padButtonName(engine::input::PadButton(e.code)));
        case Type::PadStick:
            return std::string("pad-axis ") + (e.code == 0 ? "left " : "right ") +
                   point(e.position);
    }
    return {};
}

// The fewest digits of the seconds `frames` frames take that the runner steps as that many.
std::string SessionRecorder::secondsFor(long frames) const {
    const float seconds = float(frames) * frameTime_;
    char buffer[32];
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(seconds));
        if (PlaytestRunner::framesIn(std::strtof(buffer, nullptr), frameTime_) == double(frames))
            return buffer;
    }
    return number(seconds);
}

void SessionRecorder::beginFrame() {
    if (!begun_ || finished_) return;
    if (engine::screen::width() != screenWidth_ || engine::screen::height() != screenHeight_) {
        closeHeld();
        flushFrames();
        screenWidth_ = engine::screen::width();
        screenHeight_ = engine::screen::height();
        line("screen " + std::to_string(screenWidth_) + " " + std::to_string(screenHeight_));
    }
    const auto* input = world().module<engine::InputModule>();
    const auto events = input ? input->applied() : std::span<const Event>();
    // The frame's lines; none for events the game does not read.
    lines_.clear();
    for (const Event& e : events)
        if (std::string l = eventLine(e); !l.empty()) lines_.push_back(std::move(l));
    if (lines_.empty()) {
        ++(heldKey_ >= 0 ? heldFrames_ : frames_);
        return;
    }
    const bool aloneKey =
        lines_.size() == 1 && events.size() == 1 && events[0].type == Event::Type::Key;
    // A key that goes up alone after going down alone: `key` for one frame, else `hold`.
    if (heldKey_ >= 0 && aloneKey && !events[0].down && events[0].code == heldKey_) {
        const std::string name = word(std::string(engine::input::keyName(heldKey_)));
        flushFrames();
        // `key` steps nothing itself: its frame and the one it goes up in come after it; `hold`
        // steps the frames it is held, and the one it goes up in comes after.
        if (heldFrames_ == 1) {
            line("key " + name);
            frames_ = 2;
        } else {
            line("hold " + name + " " + secondsFor(heldFrames_));
            frames_ = 1;
        }
        heldKey_ = -1;
        out_.flush();
        return;
    }
    closeHeld();
    flushFrames();
    if (aloneKey && events[0].down) {
        heldKey_ = events[0].code;
        heldFrames_ = 1;  // this frame
        return;
    }
    for (const std::string& l : lines_)
        line(l);
    frames_ = 1;
    out_.flush();
}

void SessionRecorder::edited(const engine::Object& object, const engine::Component* component,
                             const std::string& path, const engine::Json& value) {
    if (!begun_ || finished_) return;
    closeHeld();
    flushFrames();
    const std::string json = value.dump();
    line("set-field " + word(object.path()) + " " +
         (component ? word(component->type().name) : std::string("Object")) + " " + word(path) +
         " " + word(json));
    out_.flush();
}

void SessionRecorder::shutdown() {
    if (!begun_ || finished_) return;
    finished_ = true;
    closeHeld();
    flushFrames();
    line("# Where the session ended");
    line("expect-scene " + word(world().activeSceneName()));
    if (const auto* prefs = world().module<engine::PrefsStore>())
        for (const auto& stored : prefs->values()) {
            auto before = std::find_if(start_.begin(), start_.end(),
                                       [&](const auto& s) { return s.first == stored.first; });
            if (before == start_.end() || before->second != stored.second)
                line(storedLine("expect", stored.first, stored.second));
        }
    out_.flush();
}
