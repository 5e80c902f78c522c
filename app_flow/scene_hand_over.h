#pragma once
// The one way the app's screens change scene: the target is written under "SceneToLoad" and
// the loading scene is loaded, whose loading manager reads the key and loads the target.
#include <string>

namespace AdsPackage {

/// Hands `target` to the loading scene. False, changing nothing, while a scene change asked
/// for earlier has not happened yet: a second tap during a scene change starts no second load.
bool loadThroughLoadingScene(const std::string& target);

}  // namespace AdsPackage
