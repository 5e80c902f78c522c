#pragma once
// Every change of scene but the step from play to the result goes through the loading scene:
// the target's name is stored under "SceneToLoad" and the loading scene replaces this one.
#include <string_view>

namespace AdsPackage {

void loadThroughLoadingScene(std::string_view sceneName);

}  // namespace AdsPackage
