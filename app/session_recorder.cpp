#include "app/session_recorder.h"

#include <algorithm>
#include <charconv>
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

void SessionRecorder::writeEvent(const Event& e) {
    using Type = Event::Type;
    auto point = [](engine::Vec2 p) { return number(p.x) + " " + number(p.y); };
    switch (e.type) {
        case Type::Key:
            line(std::string(e.down ? "key-down " : "key-up ") +
                 word(std::string(engine::input::keyName(e.code))));
            break;
        case Type::MouseButton:
            // The left button is the mouse's pointer; the others do nothing in the game.
            if (e.code != 0 || e.down == leftHeld_) break;
            leftHeld_ = e.down;
            line(std::string("pointer ") + (e.down ? "down" : "up") + " -1 " + point(e.position));
            break;
        case Type::MouseMove:
            // Only a drag reaches the game; a bare move of the mouse changes nothing it reads.
            if (leftHeld_) line("pointer move -1 " + point(e.position));
            break;
        case Type::Touch: {
            using Kind = engine::PointerEvent::Kind;
            const char* kind = e.kind == Kind::Down ? "down" : e.kind == Kind::Up ? "up" : "move";
            line(std::string("pointer ") + kind + " " + std::to_string(e.code) + " " +
                 point(e.position));
            break;
        }
        case Type::Text:
            line("type " + text(e.text));
            break;
        case Type::Scroll:
            break;  // the game reads no wheel
    }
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
    using Type = Event::Type;
    const bool alone = events.size() == 1 && events[0].type == Type::Key;
    if (events.empty()) {
        ++(heldKey_ >= 0 ? heldFrames_ : frames_);
        return;
    }
    // A key that goes up alone after going down alone: `key` for one frame, else `hold`.
    if (heldKey_ >= 0 && alone && !events[0].down && events[0].code == heldKey_) {
        const std::string name = word(std::string(engine::input::keyName(heldKey_)));
        const float seconds = float(heldFrames_) * frameTime_;
        flushFrames();
        if (heldFrames_ == 1) {
            line("key " + name);
            frames_ = 1;  // the frame it went up in
        } else if (PlaytestRunner::framesIn(std::strtof(number(seconds).c_str(), nullptr),
                                            frameTime_) == double(heldFrames_)) {
            line("hold " + name + " " + number(seconds));
            frames_ = 1;
        } else {
            line("key-down " + name);
            line("frames " + std::to_string(heldFrames_));
            line("key-up " + name);
            frames_ = 1;
        }
        heldKey_ = -1;
        out_.flush();
        return;
    }
    closeHeld();
    if (alone && events[0].down) {
        flushFrames();
        heldKey_ = events[0].code;
        heldFrames_ = 1;  // this frame
        return;
    }
    flushFrames();
    for (const Event& e : events)
        writeEvent(e);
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
        for (const auto& [key, value] : prefs->values()) {
            auto before = std::find_if(start_.begin(), start_.end(),
                                       [&](const auto& s) { return s.first == key; });
            if (before == start_.end() || before->second != value)
                line(storedLine("expect", key, value));
        }
    out_.flush();
}
