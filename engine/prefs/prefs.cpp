// engine::prefs: the free functions game code uses, on the current world's store.
#include "engine_interface/prefs.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine_interface/log.h"

namespace engine::prefs {

namespace {

PrefsStore* store() {
    constexpr std::string_view none =
        "PREFS: no store is open; reads give their defaults and writes are dropped";
    World* world = World::currentOrNull();
    PrefsStore* store = world ? world->module<PrefsStore>() : nullptr;
    if (!store && world) world->errorOnce(none);
    if (!world) log::write(log::Level::Error, none);
    return store;
}

}  // namespace

int32_t getInt(std::string_view key, int32_t defaultValue) {
    PrefsStore* s = store();
    return s ? s->getInt(key, defaultValue) : defaultValue;
}

void setInt(std::string_view key, int32_t value) {
    if (PrefsStore* s = store()) s->setInt(key, value);
}

std::string getString(std::string_view key, std::string_view defaultValue) {
    PrefsStore* s = store();
    return s ? s->getString(key, defaultValue) : std::string(defaultValue);
}

void setString(std::string_view key, std::string_view value) {
    if (PrefsStore* s = store()) s->setString(key, value);
}

bool hasKey(std::string_view key) {
    PrefsStore* s = store();
    return s && s->hasKey(key);
}

}  // namespace engine::prefs
