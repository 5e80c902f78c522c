/*
 * Publishes the scene's follower tuning through Instance, which holds the component that woke
 * last, and lets scene data set the four values.
 */
#include "characters/game_extras_handler.h"

void GameExtrasHandler::awake() {
    Instance = this;
}

void GameExtrasHandler::reflect(engine::Reflect<GameExtrasHandler>& r) {
    r.field<&GameExtrasHandler::rotatingSpeed>("rotatingSpeed")
        .field<&GameExtrasHandler::catchingDistance>("catchingDistance")
        .field<&GameExtrasHandler::walkAnimationSpeed>("walkAnimationSpeed")
        .field<&GameExtrasHandler::navmeshSpeed>("navmeshSpeed");
}
