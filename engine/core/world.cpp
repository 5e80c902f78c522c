/*
 * Owns the objects, components and modules of a running world and drives them frame by frame.
 * frame() starts queued components, runs fixed steps, updates, routines, scheduled calls and late
 * updates, lets modules animate and render, and only then removes objects and changes scenes.
 * goLive and goDormant move components in and out of the call lists, and activateTree applies them
 * down the hierarchy. User calls may change almost anything, so loops go by index, removals leave
 * holes or wait in a queue, and flags are set before the call they guard.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <chrono>

#include "engine/core/world_impl.h"
#include "engine_interface/log.h"

namespace engine {
namespace {
std::vector<World*> gAlive;  // oldest first
}  // namespace

// While this is set, currentOrNull returns it instead of the newest world in gAlive, which matters
// once two worlds exist.
World* World::running_ = nullptr;

// [SECTION] call lists

CallList::Run* CallList::find(HookFn fn) {
    for (auto& run : runs)
        if (run.fn == fn) return &run;
    return nullptr;
}

// Groups components by hook function. slot is the component's index in its run, or -1 when it is
// not listed, so adding twice has no effect.
void CallList::add(Component& c, HookFn fn, int& slot) {
    if (!fn || slot >= 0) return;
    Run* run = find(fn);
    if (!run) run = &runs.emplace_back(Run{fn, {}});
    slot = int(run->components.size());
    run->components.push_back(&c);
}

void CallList::remove(HookFn fn, int& slot) {
    if (slot < 0) return;
    // A slot of zero or more means that add has put the component under this same fn, so the run
    // exists.
    Run& run = *find(fn);
    // Left as a hole because runCalls may be walking this run, and because erasing would make the
    // slots stored in later components wrong.
    run.components[size_t(slot)] = nullptr;
    run.holes = true;
    slot = -1;
}

// Closes the holes and keeps the order: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
// Must not run during a walk over the list, so runCalls does it before starting.
void CallList::compact(int Component::*slot) {
    for (auto& run : runs) {
        if (!run.holes) continue;
        size_t out = 0;
        for (Component* c : run.components) {
            if (!c) continue;
            run.components[out] = c;
            c->*slot = int(out);
            ++out;
        }
        run.components.resize(out);
        run.holes = false;
    }
}

// [SECTION] world

World::World(WorldOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    gAlive.push_back(this);
}

// Modules shut down first, then the objects get their destroy calls while they all still exist,
// then the remaining routines go, and only then are objects deleted. Template and async trees are
// deleted without lifecycle calls. Modules outlive the objects and the loader.
World::~World() {
    Running running(*this);
    shutdown();
    // Indexed: a destroy call may make objects, which go too.
    for (auto* list : {&impl_->sceneRoots, &impl_->keptRoots})
        for (size_t i = 0; i < list->size(); ++i)
            removeTree(*(*list)[i]);
    for (auto& slot : impl_->routines)
        if (slot.used && slot.root) slot.root.destroy();
    impl_->routines.clear();
    for (auto* list :
         {&impl_->sceneRoots, &impl_->keptRoots, &impl_->templateRoots, &impl_->asyncRoots})
        for (Object* root : *list)
            deleteTree(root);
    loader_.reset();
    modules_.clear();
    std::erase(gAlive, this);
}

World& World::current() {
    // Needs a living world; code that may run without one must use currentOrNull.
    return *currentOrNull();
}
World* World::currentOrNull() {
    if (running_) return running_;
    return gAlive.empty() ? nullptr : gAlive.back();
}

void World::shutdown() {
    if (shutDown_) return;
    // Set before the modules are called, so a module that asks for shutdown again does not repeat
    // it, and neither does the destructor later.
    shutDown_ = true;
    Running running(*this);
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->shutdown();
}

void World::errorOnce(std::string_view error) {
    if (std::find(told_.begin(), told_.end(), error) != told_.end()) return;
    told_.emplace_back(error);
    log::write(log::Level::Error, error);  // already "SUBSYSTEM: ..."
}

void World::setTimeScale(float s) {
    // Written this way to reject NaN too, which a plain s < 0 would let through.
    if (!(s >= 0)) {
        log::error("TIME", "time scale must be zero or more, got {}", s);
        return;
    }
    timeScale_ = s;
}

// [SECTION] the frame

namespace {
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

template <class F>
void World::eachModule(F call) {
    // Indexed: a call may add a module (moduleOrAdd).
    for (size_t i = 0; i < modules_.size(); ++i) {
        if (!timing_) {
            call(*modules_[i]);
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        call(*modules_[i]);
        // Entry i belongs to module i. The times add up over all module passes of one frame, since
        // frame() clears them at its start.
        if (times_.modules.size() <= i) times_.modules.emplace_back(modules_[i].get(), 0);
        times_.modules[i].second += secondsSince(start);
    }
}

template <class F>
void World::asComponents(F work) {
    if (!timing_) return work();
    const auto start = std::chrono::steady_clock::now();
    work();
    times_.components += secondsSince(start);
}

void World::frame(float realSeconds) {
    Running running(*this);
    // Timing is asked for in advance and lasts for one whole frame.
    timing_ = std::exchange(timeNext_, false);
    const auto start =
        timing_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    if (timing_) times_ = {};
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    realTime_ += realSeconds;
    // A long hitch must not turn into a burst of physics steps.
    deltaTime_ = std::min(realSeconds * timeScale_, 1.0f / 3.0f);
    gameTime_ += deltaTime_;

    eachModule([](Module& m) { m.beginFrame(); });
    // Before the steps and updates, so a component's start precedes its first update of either
    // kind.
    asComponents([&] { startQueued(); });

    fixedAccumulator_ += deltaTime_;
    // Takes out whole steps and keeps the rest for later frames: with a step of 0.02, 0.05 seconds
    // give two steps and leave 0.01. A short frame may have none.
    while (fixedAccumulator_ >= time::kFixedDeltaTime - 1e-9) {
        fixedAccumulator_ -= time::kFixedDeltaTime;
        fixedStep();
    }

    asComponents([&] {
        runCalls(impl_->updates, &Component::updateSlot_);
        impl_->resumeRoutines(false, *this);
        impl_->fireScheduledCalls(*this);
        runCalls(impl_->lateUpdates, &Component::lateSlot_);
    });
    eachModule([&](Module& m) { m.afterLateUpdate(deltaTime_); });
    if (!headless()) eachModule([](Module& m) { m.render(); });

    // removeDue must come first: it passes expired objects to remove(), and removePending then
    // deletes them in this same frame. Until here, removed objects were still updated and drawn.
    removeDue();
    removePending();
    sceneChanges();
    eachModule([](Module& m) { m.endFrame(); });
    if (timing_) times_.total = secondsSince(start);
    timing_ = false;
}

void World::fixedStep() {
    ++fixedSteps_;
    inFixedStep_ = true;
    asComponents([&] { runCalls(impl_->fixedUpdates, &Component::fixedSlot_); });
    eachModule([](Module& m) { m.physicsStep(time::kFixedDeltaTime); });
    // After the modules' physics, so a routine waiting for a fixed step sees its results.
    asComponents([&] { impl_->resumeRoutines(true, *this); });
    inFixedStep_ = false;
}

// Calls one kind of update on the listed components, grouped by function. This is where holes left
// by goDormant get closed.
void World::runCalls(CallList& list, int Component::*slot) {
    list.compact(slot);
    // Components that start during this pass are called from the next one. Indexed, since a
    // call may add to the lists.
    const size_t runs = list.runs.size();
    for (size_t r = 0; r < runs; ++r) {
        const HookFn fn = list.runs[r].fn;
        const size_t n = list.runs[r].components.size();
        for (size_t i = 0; i < n; ++i) {
            // Read from the list each time, since an earlier call may have emptied this entry.
            Component* c = list.runs[r].components[i];
            if (c && c->enabled_) fn(*c);
        }
    }
}

void World::startQueued() {
    if (impl_->startQueue.empty()) return;
    std::vector<Ref<Component>> queue;
    // Swapped out so that components queued by a start call land in a fresh queue and wait for the
    // next frame's starts.
    queue.swap(impl_->startQueue);
    for (auto& ref : queue) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared even if the component is skipped below; goLive can then queue it again when it
        // comes back to life.
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        if (c->type_->start) c->type_->start(*c);
        if (c->live_) {  // start may have hidden its own object
            impl_->updates.add(*c, c->type_->update, c->updateSlot_);
            impl_->fixedUpdates.add(*c, c->type_->fixedUpdate, c->fixedSlot_);
            impl_->lateUpdates.add(*c, c->type_->lateUpdate, c->lateSlot_);
        }
    }
    // Keep the larger buffer for next time, unless a start above queued more components.
    queue.clear();
    if (impl_->startQueue.empty() && impl_->startQueue.capacity() < queue.capacity())
        impl_->startQueue.swap(queue);
    // frame() runs this inside asComponents, so going through eachModule would count the time
    // twice.
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->afterStarts();
}

// [SECTION] lifecycle

void World::goLive(Component& c) {
    // Wakes and enables a component of an active object. awake runs once, even for a disabled
    // component; onEnable runs each time it goes live. Either call may hide or disable the
    // component again, hence the checks after both.
    if (!c.awoken_) {
        c.awoken_ = true;
        if (c.type_->awake) c.type_->awake(c);
        if (!c.object_->activeInHierarchy()) return;  // awake hid the object
    }
    if (!c.enabled_ || c.live_) return;
    c.live_ = true;
    if (c.type_->onEnable) c.type_->onEnable(c);
    if (!c.live_) return;
    // Start comes later, from startQueued, which also adds the component to the update lists. The
    // flag keeps one that goes live twice before that from being queued twice.
    if (!c.started_) {
        if (!c.startQueued_) {
            c.startQueued_ = true;
            impl_->startQueue.push_back(Ref<Component>(&c));
        }
        return;
    }
    // Already started earlier, so it joins the lists again at once, at the end of its runs.
    impl_->updates.add(c, c.type_->update, c.updateSlot_);
    impl_->fixedUpdates.add(c, c.type_->fixedUpdate, c.fixedSlot_);
    impl_->lateUpdates.add(c, c.type_->lateUpdate, c.lateSlot_);
}

void World::goDormant(Component& c) {
    if (!c.live_) return;
    // Cleared before onDisable, so a nested call returns early and onDisable runs once.
    c.live_ = false;
    impl_->updates.remove(c.type_->update, c.updateSlot_);
    impl_->fixedUpdates.remove(c.type_->fixedUpdate, c.fixedSlot_);
    impl_->lateUpdates.remove(c.type_->lateUpdate, c.lateSlot_);
    if (c.type_->onDisable) c.type_->onDisable(c);
}

// Gives the object and the tree below it their effective state: active only if the parent is and
// its own flag is set.
void World::activateTree(Object& o, bool parentActive) {
    bool active = parentActive && o.activeSelf_;
    // The children's states follow from this one, so if it has not changed there is nothing to do
    // further down.
    if (active == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = active;
    // Index loops: a lifecycle call may add components or children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (active) {
            goLive(c);
        } else {
            // Hiding an object ends its routines. Merely disabling a component goes through
            // enabledChanged, which leaves them running.
            c.stopAllRoutines();
            goDormant(c);
        }
        // The nested activateTree has already brought this tree to the newer state; going on would
        // undo part of it.
        if (o.activeInHierarchy_ != active) return;  // a call flipped the object again
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        activateTree(*o.children_[i], active);
}

void World::activationChanged(Object& o) {
    Running running(*this);
    activateTree(o, o.parent_ ? o.parent_->activeInHierarchy_ : true);
}

void World::reparented(Object& o, Object* oldParent) {
    Running running(*this);
    // Only objects without a parent are in these lists, so reparenting from or to the top level
    // must update one.
    auto& roots = o.persistent_ ? impl_->keptRoots : impl_->sceneRoots;
    if (!oldParent) std::erase(roots, &o);
    if (!o.parent_) roots.push_back(&o);
    activationChanged(o);
}

void World::enabledChanged(Component& c) {
    // Nothing to do while hidden: goLive reads enabled_ when the object becomes active.
    if (!c.object_->activeInHierarchy()) return;
    Running running(*this);
    if (c.enabled_)
        goLive(c);
    else
        goDormant(c);
}

void World::attached(Component& c) {
    if (!c.object_->activeInHierarchy()) return;
    Running running(*this);
    goLive(c);
}

// [SECTION] objects

Object& World::create(std::string name, Object* parent, bool isTemplate) {
    auto* o = new Object(std::move(name), isTemplate);
    o->world_ = this;
    // Linked before activationChanged, which needs the parent to work out the active state.
    o->parent_ = parent;
    if (parent) {
        parent->children_.push_back(o);
    } else if (isTemplate) {
        impl_->templateRoots.push_back(o);
    } else {
        impl_->sceneRoots.push_back(o);
    }
    if (!isTemplate) activationChanged(*o);
    return *o;
}

Object& World::createDormant(std::string name, Object* parent) {
    // Marked as a template, given no world and put in no root list, so no lifecycle call reaches
    // it. Without a parent, the caller alone holds it and must hand it on or call discardDormant.
    auto* o = new Object(std::move(name), true);
    o->parent_ = parent;
    if (parent) parent->children_.push_back(o);
    return *o;
}

void World::discardDormant(Object* root) {
    if (root->parent_) std::erase(root->parent_->children_, root);
    deleteTree(root);
}

void World::remove(Object& o) {
    if (o.removed_) return;  // also true for every object of a tree being removed right now
    if (o.isTemplate_) {
        log::error("OBJECT", "templates cannot be removed ('{}')", o.path());
        return;
    }
    o.removed_ = true;
    // Deletion waits for removePending, so the caller's pointers stay valid until the end of the
    // frame.
    impl_->pendingRemoval.push_back(&o);
}

void World::removeAfter(Object& o, float delaySeconds) {
    if (delaySeconds <= 0) return remove(o);
    // Held as a Ref, so an object deleted earlier reads null when the time comes.
    impl_->timedRemovals.push_back({Ref<Object>(&o), gameTime_ + delaySeconds});
}

void World::removeDue() {
    // Those whose object went another way (its scene, an earlier removal) drop out too.
    std::erase_if(impl_->timedRemovals, [this](const Impl::TimedRemoval& r) {
        Object* o = r.object.get();
        if (o && gameTime_ < r.at - 1e-9) return false;
        // remove() appends to pendingRemoval and leaves timedRemovals alone, so calling it during
        // the erase does not disturb the list.
        if (o) remove(*o);
        return true;
    });
}

void World::keepAcrossLoads(Object& o) {
    if (o.parent_) {
        log::warning("OBJECT", "only root objects can be kept across loads ('{}')", o.path());
        return;
    }
    if (o.persistent_) return;
    o.persistent_ = true;
    std::erase(impl_->sceneRoots, &o);
    impl_->keptRoots.push_back(&o);
}

void World::releaseKept(Object& o) {
    if (!o.persistent_ || o.removed_) return;
    o.persistent_ = false;
    std::erase(impl_->keptRoots, &o);
    impl_->sceneRoots.push_back(&o);
}

void World::rebindKept(Object& kept, const Object& original) {
    // From now on keptCopyOf(original) finds this object instead of making a new copy.
    if (kept.persistent_) kept.origin_ = &original;
}

Object& World::keptCopyOf(const Object& original) {
    for (Object* o : impl_->keptRoots)
        if (o->origin_ == &original && !o->removed_) return *o;
    Object& made = copy(original, nullptr);
    keepAcrossLoads(made);
    return made;
}

std::vector<Object*> World::roots() const {
    std::vector<Object*> all = impl_->sceneRoots;
    all.insert(all.end(), impl_->keptRoots.begin(), impl_->keptRoots.end());
    return all;
}

void World::forEachObject(bool includeInactive, bool (*visit)(Object&, void*), void* ctx) const {
    std::vector<Object*> stack;
    // With scene roots [A, B] and kept roots [K], the reversals leave work as [B, A, K]. Taking
    // from the back, the walk visits K, then A and its tree, then B.
    for (auto* list : {&impl_->sceneRoots, &impl_->keptRoots})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            stack.push_back(*it);
    std::reverse(stack.begin(), stack.end());
    // Depth-first in hierarchy order.
    std::vector<Object*> work(stack.rbegin(), stack.rend());
    while (!work.empty()) {
        Object* o = work.back();
        work.pop_back();
        // Skips the whole tree below as well, since its children are never pushed.
        if (o->removed_) continue;
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (!visit(*o, ctx)) return;
        // Pushed last to first, so that the first child is visited next.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            work.push_back(*it);
    }
}

// Frees children before their parent. It does not unlink the root from its own parent or root
// list; the caller must do that.
void World::deleteTree(Object* o) {
    for (Object* c : o->children_)
        deleteTree(c);
    delete o;
}

// Makes the lifecycle calls for a tree that is going away but frees nothing, so that a destroy
// call can still reach the other objects of the tree.
void World::removeTree(Object& o) {
    // Everything is marked first: calls below may ask to remove objects of this same tree.
    std::vector<Object*> order{&o};
    // The list grows while it is walked, which collects the tree level by level with parents
    // before children.
    for (size_t i = 0; i < order.size(); ++i)
        for (Object* c : order[i]->children_)
            order.push_back(c);
    for (Object* x : order)
        x->removed_ = true;
    // Disable as hiding would, then destroy calls for every component that woke.
    activateTree(o, false);
    for (Object* x : order) {
        // Modules hear of the object while its components are intact and before their onDestroy.
        for (size_t i = 0; i < modules_.size(); ++i)
            modules_[i]->objectRemoved(*x);
        for (auto& c : x->components_) {
            // activateTree stopped the routines of objects that were active; this catches those
            // still counted, such as ones started while hidden.
            if (c->routineCount_ > 0) stopRoutines(*c);
            if (c->invokeCount_ > 0) cancelInvoke(*c, {});
            if (c->awoken_ && c->type_->onDestroy) c->type_->onDestroy(*c);
        }
    }
}

void World::removePending() {
    // Destroy calls may remove further objects, which form a new batch, so this repeats until none
    // are left.
    while (!impl_->pendingRemoval.empty()) {
        std::vector<Object*> batch;
        batch.swap(impl_->pendingRemoval);
        // A child of an object removed in the same batch goes with its parent. Sorted out
        // before anything is deleted: the child may come after its parent in the batch.
        std::vector<Object*> tops;
        for (Object* o : batch) {
            bool underAnother = false;
            for (Object* p = o->parent_; p && !underAnother; p = p->parent_)
                underAnother = std::find(batch.begin(), batch.end(), p) != batch.end();
            // For a batch of parent and child only the parent stays. Handling the child as well
            // would touch memory that deleteTree has already freed.
            if (!underAnother) tops.push_back(o);
        }
        for (Object* o : tops) {
            removeTree(*o);
            if (o->parent_)
                std::erase(o->parent_->children_, o);
            else {
                // Which list holds it need not be checked: erasing a pointer that is not there
                // changes nothing.
                std::erase(impl_->sceneRoots, o);
                std::erase(impl_->keptRoots, o);
            }
            deleteTree(o);
        }
    }
}

}  // namespace engine
