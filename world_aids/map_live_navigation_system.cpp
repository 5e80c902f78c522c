#include "world_aids/map_live_navigation_system.h"

#include "engine_interface/log.h"
#include "engine_interface/navigation.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"
#include "game_common/prefs_constants.h"
#include "level_play/game_manager.h"

// [SECTION] Goal

void MapLiveNavigationSystem::findTargetByTag() {
    if (engine::Object* goal = engine::findWithTag(destinationPointTag)) {
        aimAt(goal);
        engine::log::write(engine::log::Level::Info, "target Found");
    }
}

void MapLiveNavigationSystem::setTarget(engine::Object* targetTransform) {
    aimAt(targetTransform);
}

void MapLiveNavigationSystem::aimAt(engine::Object* goal) {
    target = goal;
    aimed = goal != nullptr;
    toldNoPath = false;
}

// [SECTION] Lifecycle

void MapLiveNavigationSystem::onEnable() {
    findTargetByTag();
    aimed = aimed || bool(target);  // a goal set in the scene data counts as one
    // Shown again after the game manager hid it: the line animates again too.
    if (started) startTexture();
}

void MapLiveNavigationSystem::start() {
    path.clear();
    elapsed = kQuerySeconds;  // the first path is laid in the first frame
    lr = getComponent<engine::LineRenderer>();
    if (!lr)
        engine::log::error("MAP", "'{}' has no LineRenderer to draw the way with", object().path());
    started = true;
    startTexture();
    // Enabled while its scene was still coming in, it may have looked before the goals were.
    if (!target) findTargetByTag();
    if (auto* manager = GameManager::Instance.get()) player = manager->CurrentPlayer();
    if (!player)
        engine::log::error("MAP", "'{}': no playable character; the line starts where it stands",
                           object().path());
}

// [SECTION] The line

namespace {

bool isUnder(const engine::Object& o, const engine::Object* ancestor) {
    for (const engine::Object* p = o.parent(); p && ancestor; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

}  // namespace

void MapLiveNavigationSystem::update() {
    if (aimed && !goalShown()) {
        if (!engine::findWithTag(destinationPointTag)) {
            engine::prefs::setInt(PrefsConstants::SHOW_HELP, 0);
            engine::log::write(engine::log::Level::Info, "No Target Found");
            // The game manager hides the line it finds under the character: this one, normally.
            GameManager* manager = GameManager::Instance.get();
            if (manager && isUnder(object(), manager->CurrentPlayer()))
                manager->setActiveMapNavigation(false);
            else
                object().setActive(false);
            return;
        }
        findTargetByTag();
    }
    elapsed += engine::time::deltaTime();
    if (elapsed > kQuerySeconds && target) {
        elapsed -= kQuerySeconds;
        updatePath();
    }
    if (goalShown() && lr) lr->positions.resize(corners.size());
}

void MapLiveNavigationSystem::updatePath() {
    if (!target) return;
    const engine::Vec3 from = player ? player->transform().position() : transform().position();
    if (!engine::navigation::calculatePath(from, target->transform().position(),
                                           engine::navigation::kAllAreas, path)) {
        corners.clear();
        if (lr) lr->positions.clear();
        if (!toldNoPath)
            engine::log::warning("MAP", "'{}': the nav mesh has no path to the goal '{}'; no line",
                                 object().path(), target->path());
        toldNoPath = true;
        return;
    }
    toldNoPath = false;
    corners.assign(path.begin(), path.end());
    // Just above the player's feet all the way; the goal's corner stays on the mesh.
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        corners[i].y = from.y + kAbovePlayer;
    if (corners.size() > 1) corners[0].z -= kFirstCornerBack;
    if (lr) lr->positions.assign(corners.begin(), corners.end());
}

// [SECTION] Sprite sheet

void MapLiveNavigationSystem::startTexture() {
    if (columns < 1 || rows < 1 || !(framesPerSecond > 0)) {
        engine::log::error("MAP", "'{}': a {}x{} sheet at {} steps a second cannot animate",
                           object().path(), columns, rows, framesPerSecond);
        return;
    }
    startRoutine(stepTexture());
}

engine::Routine MapLiveNavigationSystem::stepTexture() {
    while (true) {
        if (++index >= columns * rows) index = 0;
        const int column = index % columns, row = index / columns;  // the cell, then its place
        const engine::Vec2 offset{float(column) / float(columns), float(row) / float(rows)};
        if (lr) lr->material.mainTextureOffset = offset;
        co_await engine::wait::seconds(1 / framesPerSecond);
    }
}

void MapLiveNavigationSystem::reflect(engine::Reflect<MapLiveNavigationSystem>& r) {
    using M = MapLiveNavigationSystem;
    r.field<&M::destinationPointTag>("destinationPointTag")
        .field<&M::columns>("columns")
        .field<&M::rows>("rows")
        .field<&M::framesPerSecond>("framesPerSecond")
        .field<&M::target>("target")
        .op<&M::findTargetByTag>("findTargetByTag")
        .op<&M::setTarget>("setTarget");
}
