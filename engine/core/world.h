#pragma once
// The runtime behind engine_interface/: every object, the frame, time, routines, scheduled
// calls, the loaded scene and the engine modules. Several worlds may exist at once (a test's,
// a loading scene's); each object and module belongs to one, and everything the engine keeps
// per object or component lives in that world's modules.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/module.h"
#include "engine_interface/object.h"
#include "engine_interface/routine.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"

namespace engine {

struct CallList;

struct WorldOptions {
    std::string assetsFolder = SHOPKEEP_ASSETS_DIR;  ///< scenes/, templates/, settings/, ...
    bool headless = true;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world whose frame, scene load or lifecycle call is running, else the newest one
    /// alive. Only for the free functions of engine_interface, which have no object to go by:
    /// the engine itself goes by an object's world (of) or a module's own.
    static World& current();
    static World* currentOrNull();
    /// The world `object` lives in; nullptr while it is dormant (built aside, not adopted).
    static World* of(const Object& object) { return object.world_; }

    /// Runs one frame of `realSeconds` real time (see the frame order in ARCHITECTURE).
    void frame(float realSeconds);

    /// Where a timed frame's CPU time went, in seconds.
    struct FrameTimes {
        std::vector<std::pair<const Module*, double>> modules;  ///< In frame order.
        double components = 0;  ///< Components' calls, routines and scheduled calls.
        double total = 0;
    };
    /// Times every part of the next frame (off again after it); for the frame-stats line.
    void timeNextFrame() { timeNext_ = true; }
    const FrameTimes& lastTimedFrame() const { return times_; }

    /// Adds a module at the end of the frame order.
    template <class M>
    M& addModule(std::unique_ptr<M> module) {
        M& m = *module;
        static_cast<Module&>(m).owner_ = this;
        modules_.push_back(std::move(module));
        found_.clear();
        return m;
    }
    /// The world's module of type M, or nullptr: the one way to find a module.
    template <class M>
    M* module() const {
        const void* key = &kModuleKey<M>;
        for (auto& [k, m] : found_)
            if (k == key) return static_cast<M*>(m);
        M* match = nullptr;
        for (auto& m : modules_)
            if ((match = dynamic_cast<M*>(m.get()))) break;
        found_.emplace_back(key, match);
        return match;
    }
    /// The world's M, added on first use: for modules without a place in the frame that every
    /// world has, such as the live components of a kind.
    template <class M>
    M& moduleOrAdd() {
        if (M* m = module<M>()) return *m;
        return addModule(std::make_unique<M>());
    }
    void shutdown();  ///< Modules' shutdown (prefs commit), once.
    /// Logs `error` the first time this world has it to say (a missing module is named once,
    /// not every frame).
    void errorOnce(std::string_view error);

    const WorldOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    // Object store (the free functions of scenes.h go here).
    Object& create(std::string name, Object* parent, bool isTemplate = false);
    /// An object outside every world and scene, never woken: the loader builds scenes and
    /// templates so. It joins a world when adopted (adoptRoots) or copied (copy).
    static Object& createDormant(std::string name, Object* parent);
    static void discardDormant(Object* root);  ///< Deletes a dormant tree that was never adopted.
    /// Where a copy is put (world space) before it wakes.
    struct Placement {
        Vec3 position;
        Quat rotation;
    };
    /// A live deep copy under `parent` (or a new root); placed at `at` before it wakes if given.
    Object& copy(const Object& original, Object* parent, const Placement* at = nullptr);
    /// A dormant deep copy under a dormant parent (or none), references remapped.
    static Object& copyDormant(const Object& original, Object* dormantParent);
    void remove(Object& object);
    /// Removes `object` at the end of the frame in which `delaySeconds` of game time have passed.
    void removeAfter(Object& object, float delaySeconds);
    void keepAcrossLoads(Object& object);
    Object& keptCopyOf(const Object& original);
    /// Lets a kept root go with the scene: the next replacement of the scene removes it.
    void releaseKept(Object& kept);
    /// The template a copy was made from (a copy's copy: the first's); nullptr for others.
    static const Object* originOf(const Object& object) { return object.origin_; }
    /// A kept root counts as a copy of `original` from now on (its template was read again).
    void rebindKept(Object& kept, const Object& original);
    std::vector<Object*> roots() const;
    void forEachObject(bool includeInactive, bool (*visit)(Object&, void*), void* context) const;

    // Scene loading (done by the scene module's loader through this hook).
    struct SceneLoader {
        virtual ~SceneLoader() = default;
        /// Builds the scene's roots (inactive until placed); false leaves nothing behind.
        virtual bool build(const std::string& name, std::vector<Object*>& roots) = 0;
        virtual bool exists(const std::string& name) const = 0;
        virtual const Object* loadTemplate(const std::string& name) = 0;
    };
    void setSceneLoader(std::unique_ptr<SceneLoader> loader) { loader_ = std::move(loader); }
    SceneLoader* sceneLoader() const { return loader_.get(); }
    /// Replaces the scene now (between frames); false when it could not be built.
    bool loadSceneNow(const std::string& name);
    void requestScene(const std::string& name, std::shared_ptr<scenes::AsyncLoad> async);
    const std::string& activeSceneName() const { return sceneName_; }
    bool sceneLoadPending() const;
    unsigned sceneLoadCount() const { return sceneLoads_; }
    /// Adds built roots to the scene: activates them, wakes all, queues starts.
    void adoptRoots(const std::vector<Object*>& roots);
    /// Removes the scene and adopts `roots` (dormant, as the loader built them) as scene `name`.
    void replaceScene(const std::vector<Object*>& roots, const std::string& name);

    // Time.
    float deltaTime() const { return inFixedStep_ ? time::kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s);
    long frameCount() const { return frameCount_; }
    long fixedStepCount() const { return fixedSteps_; }

    // Lifecycle, called by Object and Component.
    void activationChanged(Object& object);
    void reparented(Object& object, Object* oldParent);
    void enabledChanged(Component& component);
    void attached(Component& component);

    // Routines and scheduled calls, called by Component.
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(Component& owner);
    void invoke(Component& owner, std::string_view operation, float delay, float repeat);
    void cancelInvoke(Component& owner, std::string_view operation);  ///< empty: all
    bool isInvoking(const Component& owner, std::string_view operation) const;

    struct Impl;

private:
    template <class M>
    static constexpr char kModuleKey = 0;  ///< Its address names M in found_.
    class Running;
    static World* running_;  ///< The world whose code runs now (see Running), or nullptr.
    static void deleteTree(Object* object);
    static int& routineCount(Component& c) { return c.routineCount_; }
    static int& invokeCount(Component& c) { return c.invokeCount_; }
    void goLive(Component& c);
    void goDormant(Component& c);
    void activateTree(Object& object, bool parentActive);
    void startQueued();
    void runCalls(CallList& list, int Component::*slot);
    void fixedStep();
    void removeDue();
    /// Calls `call` on every module in frame order, timed while timing_.
    template <class F>
    void eachModule(F call);
    /// Runs `work`, its time counted as the components' while timing_.
    template <class F>
    void asComponents(F work);
    void removePending();
    void removeTree(Object& object);
    void sceneChanges();
    WorldOptions options_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<Module>> modules_;
    /// Lookups made so far, misses included; cleared when a module is added.
    mutable std::vector<std::pair<const void*, Module*>> found_;
    std::unique_ptr<SceneLoader> loader_;
    std::string sceneName_;
    unsigned sceneLoads_ = 0;
    std::vector<std::string> told_;  ///< errorOnce's
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double gameTime_ = 0, realTime_ = 0, fixedAccumulator_ = 0;
    long frameCount_ = 0, fixedSteps_ = 0;
    bool inFixedStep_ = false;
    bool timeNext_ = false, timing_ = false;
    FrameTimes times_;
    bool shutDown_ = false;
    friend struct Impl;
};

}  // namespace engine
