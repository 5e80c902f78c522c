#pragma once
// What reloading the scene in place keeps of the running game: the stored settings as they
// were (whatever the old scene's last calls and the new one's first calls write), the time
// scale, and where the player and the cameras stand and look, for each that the new scene
// still has at the same path.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

class ReloadKeep {
public:
    /// Notes the state before the scene goes.
    void capture(World& world);
    /// Puts it back once the new scene's components have started (they place the player).
    void restore(World& world) const;

private:
    struct Placed {
        std::string path;
        Vec3 position;
        Quat rotation;
        bool rig = false;  ///< A third-person camera, whose turn is its yaw and pitch.
        float yaw = 0, pitch = 0;
    };
    std::vector<std::pair<std::string, PrefsStore::Value>> stored_;
    std::vector<Placed> placed_;
    float timeScale_ = 1;
};

}  // namespace engine
