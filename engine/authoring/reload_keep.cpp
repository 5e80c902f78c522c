/*
 * Carries settings, time scale and the stance of player and cameras over a change of scene:
 * capture fills the members from the old world, restore writes them into the new one. Objects are
 * matched by path, since the old ones are gone by then. Restoring leaves the members as they were,
 * so one capture can be restored twice, as LiveReload does.
 */
#include "engine/authoring/reload_keep.h"

#include "engine_interface/player.h"
#include "engine_interface/render.h"
#include "engine_interface/scenes.h"

namespace engine {

void ReloadKeep::capture(World& world) {
    const PrefsStore* prefs = world.module<PrefsStore>();
    stored_ = prefs ? prefs->values() : decltype(stored_){};
    timeScale_ = world.timeScale();
    placed_.clear();
    world.forEachObject(
        false,
        [](Object& o, void* self) {
            auto* rig = o.getComponent<ThirdPersonCamera>();
            if (!rig && !o.getComponent<PlayerCharacter>() && !o.getComponent<Camera>())
                return true;
            Placed p{o.path(), o.transform().position(), o.transform().rotation()};
            // The angles are kept beside the rotation, because a rig's turn is held in its own yaw
            // and pitch.
            if (rig) p = {p.path, p.position, p.rotation, true, rig->yaw, rig->pitch};
            static_cast<ReloadKeep*>(self)->placed_.push_back(std::move(p));
            return true;
        },
        this);
}

void ReloadKeep::restore(World& world) const {
    if (PrefsStore* prefs = world.module<PrefsStore>())
        for (const auto& [key, value] : stored_)
            prefs->set(key, value);  // unchanged ones write nothing
    world.setTimeScale(timeScale_);
    for (const Placed& p : placed_) {
        Object* o = findByPath(p.path);
        // The new scene may have dropped or renamed the object; its entry is then passed over.
        if (!o) continue;
        o->transform().setPosition(p.position);
        o->transform().setRotation(p.rotation);
        // Both sides must be rigs: one that is new at this path has no captured angles and keeps
        // its own.
        if (auto* rig = o->getComponent<ThirdPersonCamera>(); rig && p.rig) {
            rig->yaw = p.yaw;
            rig->pitch = p.pitch;
        }
    }
}

}  // namespace engine
