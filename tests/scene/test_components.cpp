/*
 * Gives the test types their behaviour: the name lists through which scene and settings data reach
 * fields and operations, the recording of calls, and the reading of a text asset. Recorder's
 * operations turn a call into text and pass it to note, which appends it to one static list, so
 * calls on different objects form a single sequence. The types have to be registered before data
 * that names them is loaded, which TestWorld does in its constructor.
 */
#include "test_components.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/world.h"
#include "engine_interface/persistent_objects.h"

std::shared_ptr<Note> Note::load(const std::string& path) {
    // The path is relative to the current world's assets folder, so a World must exist when a note
    // is loaded.
    std::ifstream in(engine::World::current().options().assetsFolder + "/" + path);
    // A file that cannot be opened gives null, while an empty one gives a Note with empty text.
    if (!in) return nullptr;
    std::ostringstream s;
    s << in.rdbuf();
    auto note = std::make_shared<Note>();
    note->text = s.str();
    return note;
}

void Price::reflect(engine::Reflect<Price>& r) {
    r.field<&Price::coins>("coins")
        .field<&Price::discount>("discount")
        .field<&Price::labels>("labels");
}

// Point and Feel are overloaded, so a bare member pointer would be ambiguous as a template
// argument; the casts pick one each. Both overloads go in under the same name, leaving the
// argument's kind to decide.
void Recorder::reflect(engine::Reflect<Recorder>& r) {
    r.op<&Recorder::Ping>("Ping")
        .op<&Recorder::Add>("Add")
        .op<&Recorder::Scale>("Scale")
        .op<&Recorder::Flag>("Flag")
        .op<&Recorder::Say>("Say")
        .op<static_cast<void (Recorder::*)(engine::Object*)>(&Recorder::Point)>("Point")
        .op<static_cast<void (Recorder::*)(int)>(&Recorder::Point)>("Point")
        .op<static_cast<void (Recorder::*)(Mood)>(&Recorder::Feel)>("Feel")
        .op<static_cast<void (Recorder::*)(int)>(&Recorder::Feel)>("Feel");
}

void Recorder::note(const std::string& what) {
    // Uses the object's name, not its path: a call on Panel/Log is listed as "Log:Add 3".
    calls.push_back(object().name() + ":" + what);
}
void Recorder::Ping() {
    note("Ping");
}
void Recorder::Add(int n) {
    note("Add " + std::to_string(n));
}
void Recorder::Scale(float f) {
    // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
    std::ostringstream s;
    s << "Scale " << f;
    note(s.str());
}
void Recorder::Flag(bool b) {
    note(b ? "Flag true" : "Flag false");
}
void Recorder::Say(std::string text) {
    note("Say " + text);
}
void Recorder::Point(engine::Object* o) {
    note("Point " + (o ? o->path() : std::string("null")));
}
void Recorder::Feel(Mood mood) {
    // Writes the member's name, so Mood::Busy gives "Feel Busy" where the int overload would give
    // "Feel 1".
    note("Feel " + engine::enumName(mood));
}
void Recorder::Feel(int level) {
    note("Feel " + std::to_string(level));
}
void Recorder::Point(int place) {
    note("Point place " + std::to_string(place));
}

void Probe::reflect(engine::Reflect<Probe>& r) {
    r.field<&Probe::count>("count")
        .field<&Probe::speed>("speed")
        .field<&Probe::open>("open")
        .field<&Probe::label>("label")
        .field<&Probe::mood>("mood")
        .field<&Probe::moods>("moods")
        .field<&Probe::size>("size")
        .field<&Probe::offset>("offset")
        .field<&Probe::weights>("weights")
        .field<&Probe::tint>("tint")
        .field<&Probe::hexTint>("hexTint")
        .field<&Probe::target>("target")
        .field<&Probe::recorder>("recorder")
        .field<&Probe::note>("note")
        .field<&Probe::counts>("counts")
        .field<&Probe::targets>("targets")
        .field<&Probe::price>("price")
        .field<&Probe::prices>("prices")
        .field<&Probe::spawn>("spawn")
        .field<&Probe::onUse>("onUse")
        .field<&Probe::onCount>("onCount");
}

void ShopSettings::reflect(engine::Reflect<ShopSettings>& r) {
    r.field<&ShopSettings::startCoins>("startCoins")
        .field<&ShopSettings::tax>("tax")
        .field<&ShopSettings::title>("title")
        .field<&ShopSettings::mood>("mood")
        .field<&ShopSettings::tint>("tint")
        .field<&ShopSettings::price>("price");
}

void OtherSettings::reflect(engine::Reflect<OtherSettings>& r) {
    r.field<&OtherSettings::value>("value");
}

void NoticeSettings::reflect(engine::Reflect<NoticeSettings>& r) {
    r.field<&NoticeSettings::notice>("notice");
}

void WiredSettings::reflect(engine::Reflect<WiredSettings>& r) {
    // The event is listed like an ordinary field so that the loader reaches its calls and can
    // refuse their targets.
    r.field<&WiredSettings::onChange>("onChange");
}

// Runs for every TestWorld, so it must stand being repeated within one process. The records'
// results are discarded because the calls are made for their effect.
void registerTestTypes() {
    engine::registerType<engine::PersistentObjects>();
    engine::registerType<Counter>();
    engine::registerType<Recorder>();
    engine::registerType<Probe>();
    (void)engine::recordOf<ShopSettings>();
    (void)engine::recordOf<OtherSettings>();
    (void)engine::recordOf<NoticeSettings>();
    (void)engine::recordOf<WiredSettings>();
}
