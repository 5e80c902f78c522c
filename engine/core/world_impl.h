#pragma once
// The World's private state, shared by its implementation files.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine_interface/reflect.h"

namespace engine {

/// Makes a world current while its code runs (a frame, a load, a lifecycle call): what its
/// components call through the free functions of engine_interface reaches it even when a
/// newer world exists.
class World::Running {
public:
    explicit Running(World& world) : saved_(running_) { running_ = &world; }
    ~Running() { running_ = saved_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    World* saved_;
};

/// Visits an object and everything below it, parents before children.
template <class Visit>
void forTree(Object& root, Visit&& visit) {
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        visit(*o);
        for (Object* c : o->children())
            stack.push_back(c);
    }
}

/// Components that get one kind of frame call, grouped by type: calls of one type in a row
/// keep the indirect call predictable (mixed types cost about four times as much). Types come
/// in the order they first started, components of a type in the order they started. Emptied
/// slots are squeezed out before the next pass so that removal during a pass is safe.
struct CallList {
    struct Run {
        HookFn fn;
        std::vector<Component*> components;
        bool holes = false;
    };
    std::vector<Run> runs;
    void add(Component& c, HookFn fn, int& slot);
    void remove(HookFn fn, int& slot);
    void compact(int Component::*slot);
    Run* find(HookFn fn);
};

}  // namespace engine

namespace engine::detail {
struct RoutineSlot {
    std::coroutine_handle<> root, leaf;
    Component* owner = nullptr;
    WaitState wait;
    long suspendFrame = 0;
    uint32_t generation = 1;
    bool used = false;
    bool running = false;
    bool stopRequested = false;
};
}  // namespace engine::detail

namespace engine {

struct ScheduledCall {
    Component* owner;
    const OperationInfo* operation;
    double at;
    float repeat;  ///< <= 0: once
    bool cancelled = false;
};

struct World::Impl {
    std::vector<Object*> sceneRoots, keptRoots, templateRoots;
    std::vector<Ref<Component>> startQueue;
    CallList updates, fixedUpdates, lateUpdates;
    std::vector<Object*> pendingRemoval;
    struct TimedRemoval {
        Ref<Object> object;
        double at;  ///< Game time.
    };
    std::vector<TimedRemoval> timedRemovals;

    std::deque<detail::RoutineSlot>
        routines;  // a deque: slots stay put while routines start routines
    std::vector<uint32_t> freeRoutines;
    /// With the generation: a slot freed and taken again during a pass must not be seen twice.
    std::vector<RoutineId> activeRoutines;
    std::vector<ScheduledCall> scheduled;

    std::string requestedScene;
    bool sceneRequested = false;
    std::shared_ptr<scenes::AsyncLoad> async;
    std::vector<Object*> asyncRoots;  ///< Built, waiting one frame before they replace the scene.
    bool asyncBuilt = false;

    void resumeRoutines(bool fixedStep, World& world);
    void freeRoutine(uint32_t index);
    void fireScheduledCalls(World& world);
};

}  // namespace engine
