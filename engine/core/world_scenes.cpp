// Copies of objects and templates, and replacing the loaded scene.
#include <unordered_map>

#include "engine/core/value_walk.h"
#include "engine/core/world_impl.h"
#include "engine_interface/log.h"

namespace engine {
namespace {

// Deep copies of object trees, and the swap of one loaded scene for another. In both cases a tree
// is built dormant, then given its world and its place in the hierarchy, and only then handed to
// activationChanged, so nothing wakes half built. requestScene just stores a request; sceneChanges
// carries it out, either directly through loadSceneNow or, with an AsyncLoad, by building in one
// call and swapping in a later one. Both routes meet in replaceScene.
struct CopyMap {
    std::unordered_map<const Object*, Object*> objects;
};

}  // namespace

Object& World::copyDormant(const Object& original, Object* dormantParent) {
    CopyMap map;
    // Build the copy dormant, so nothing wakes before every reference points into it.
    auto build = [&](auto& self, const Object& from, Object* under) -> Object* {
        auto* o = new Object(from.name_, true);
        o->tag_ = from.tag_;
        // Carried over as it is, so a copy of a copy still names the first template; the root's
        // may be replaced below.
        o->origin_ = from.origin_;
        o->activeSelf_ = from.activeSelf_;
        o->transform_.localPosition_ = from.transform_.localPosition_;
        o->transform_.localRotation_ = from.transform_.localRotation_;
        o->transform_.localScale_ = from.transform_.localScale_;
        o->parent_ = under;
        if (under) under->children_.push_back(o);
        map.objects[&from] = o;
        for (auto& c : from.components_) {
            const ComponentType& type = *c->type_;
            if (type.clone) {
                o->attach(type.clone(*c), type);
            } else {
                log::warning("OBJECT", "{} cannot be copied; '{}' gets a new one", type.name,
                             o->name_);
                o->attach(type.create(), type);
            }
            o->components_.back()->enabled_ = c->enabled_;
        }
        for (Object* child : from.children_)
            self(self, *child, o);
        return o;
    };
    Object* root = build(build, original, dormantParent);
    // A copy of a template's root comes from that template; a copy of a copy, from its first.
    if (original.isTemplate_ && !original.parent_) root->origin_ = &original;

    // References into the original point into the copy from now on.
    for (auto& [from, to] : map.objects) {
        // Only targets inside the copied tree are in the map; null and outside references stay as
        // they are. If A refers to its child B and to an outsider C, A's copy refers to B's copy
        // but still to C.
        for (auto& c : to->components_)
            forEachRef(*c, [&](void* storage, const ValueType& t) {
                Object* target = t.refObject(storage);
                auto it = target ? map.objects.find(target) : map.objects.end();
                if (it != map.objects.end()) t.setRef(storage, it->second);
            });
    }
    return *root;
}

Object& World::copy(const Object& original, Object* parent, const Placement* at) {
    Object* root = &copyDormant(original, nullptr);

    forTree(*root, [this](Object& o) {
        o.isTemplate_ = false;
        o.world_ = this;
    });
    // Linked before placement, because the placement is in world space and so depends on the
    // parent.
    root->parent_ = parent;
    if (parent) {
        parent->children_.push_back(root);
    } else {
        impl_->sceneRoots.push_back(root);
    }
    if (at) {
        root->transform_.setPosition(at->position);
        root->transform_.setRotation(at->rotation);
    }
    activationChanged(*root);
    return *root;
}

void World::adoptRoots(const std::vector<Object*>& roots) {
    for (Object* root : roots) {
        forTree(*root, [this](Object& o) {
            o.isTemplate_ = false;
            o.world_ = this;
        });
        impl_->sceneRoots.push_back(root);
    }
    // A second pass, so every root is in sceneRoots with its world set before the first one wakes.
    for (Object* root : roots)
        activationChanged(*root);
}

void World::replaceScene(const std::vector<Object*>& roots, const std::string& name) {
    Running running(*this);
    std::vector<Object*> old;
    // Only sceneRoots is taken; objects in keptRoots are not touched here.
    old.swap(impl_->sceneRoots);
    // Marked as a whole first, so that no last call of the old scene queues one of its objects.
    for (Object* o : old)
        forTree(*o, [](Object& x) { x.removed_ = true; });
    for (Object* o : old)
        removeTree(*o);
    // Deleted only after every old tree went through removeTree, so a last call reaching into
    // another old root still finds it.
    for (Object* o : old)
        deleteTree(o);
    // Set before adoptRoots, so waking objects already see the new name and count.
    sceneName_ = name;
    ++sceneLoads_;
    adoptRoots(roots);
}

bool World::loadSceneNow(const std::string& name) {
    Running running(*this);
    if (!loader_) {
        log::error("SCENE", "no scene loader; cannot load '{}'", name);
        return false;
    }
    std::vector<Object*> roots;
    // A failed build returns before anything is removed, so the current scene stays.
    if (!loader_->build(name, roots)) return false;
    replaceScene(roots, name);
    return true;
}

void World::requestScene(const std::string& name, std::shared_ptr<scenes::AsyncLoad> async) {
    // Roots of an earlier async request were built but never adopted, so no scene owns them and
    // they are deleted here. The latest request wins.
    for (Object* o : impl_->asyncRoots)
        deleteTree(o);
    impl_->asyncRoots.clear();
    impl_->asyncBuilt = false;
    if (impl_->async && !impl_->async->done) impl_->async->failed = true;  // replaced by this one
    impl_->requestedScene = name;
    impl_->sceneRequested = true;
    impl_->async = std::move(async);
}

bool World::sceneLoadPending() const {
    // Stays true between an async build and its swap.
    return impl_->sceneRequested;
}

void World::sceneChanges() {
    if (!impl_->sceneRequested) return;
    // Copied, because code run during the swap may call requestScene and overwrite the stored
    // name.
    std::string name = impl_->requestedScene;
    auto async = impl_->async;
    if (async && !impl_->asyncBuilt) {
        // First frame: build the new scene aside; the next frame swaps it in.
        if (!loader_ || !loader_->build(name, impl_->asyncRoots)) {
            if (!loader_) log::error("SCENE", "no scene loader; cannot load '{}'", name);
            async->failed = true;
            async->done = false;
            impl_->sceneRequested = false;
            impl_->async.reset();
            return;
        }
        impl_->asyncBuilt = true;
        async->progress = 0.9f;
        return;
    }
    // Cleared before the swap, so a request made by waking objects survives for the next call.
    impl_->sceneRequested = false;
    impl_->async.reset();
    if (async) {
        std::vector<Object*> roots;
        // Moved out for the same reason: requestScene deletes whatever is still in asyncRoots.
        roots.swap(impl_->asyncRoots);
        impl_->asyncBuilt = false;
        replaceScene(roots, name);
        async->progress = 1;
        async->done = true;
    } else {
        loadSceneNow(name);
    }
}

}  // namespace engine
