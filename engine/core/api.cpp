// The free functions of engine_interface/, on the current world, or on the world of the object
// they are given.
#include "engine/core/world.h"
#include "engine_interface/log.h"
#include "engine_interface/scenes.h"
#include "engine_interface/time.h"

namespace engine {

namespace time {
float deltaTime() {
    return World::current().deltaTime();
}
float unscaledDeltaTime() {
    return World::current().unscaledDeltaTime();
}
double time() {
    return World::current().gameTime();
}
double unscaledTime() {
    return World::current().realTime();
}
float timeScale() {
    return World::current().timeScale();
}
void setTimeScale(float scale) {
    World::current().setTimeScale(scale);
}
long frameCount() {
    return World::current().frameCount();
}
long fixedStepCount() {
    return World::current().fixedStepCount();
}
}  // namespace time

namespace {
// The world of `object`; the current one for a template, which belongs to none (and which
// that world then refuses by name).
World& worldOf(const Object* object) {
    World* world = object ? World::of(*object) : nullptr;
    return world ? *world : World::current();
}
}  // namespace

// The new object joins its parent's world, which need not be the current one; without a parent it
// joins the current world.
Object& createObject(std::string name, Object* parent) {
    return worldOf(parent).create(std::move(name), parent);
}

// The parent picks the world, not `original`, since a template to copy from belongs to none.
Object& instantiate(const Object& original, Object* parent) {
    return worldOf(parent).copy(original, parent);
}

Object& instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    // Placed before it wakes, so awake sees where it stands.
    World::Placement at{position, rotation};
    // `at` is a local, so its address is good only for the length of this call.
    return worldOf(parent).copy(original, parent, &at);
}

// Goes to the object's own world, even while another one is current.
void destroy(Object& object) {
    worldOf(&object).remove(object);
}
void destroy(Object& object, float delaySeconds) {
    worldOf(&object).removeAfter(object, delaySeconds);
}
void keepAcrossLoads(Object& object) {
    worldOf(&object).keepAcrossLoads(object);
}
// There is no parent to pick a world by, so the kept copy is the current world's.
Object& keptCopyOf(const Object& original) {
    return World::current().keptCopyOf(original);
}

namespace detail {
// `visit` is a plain function pointer, so a lambda passed here can capture nothing and carries its
// state through `context`. It returns true to go on and false to stop the walk.
void forEachObject(bool includeInactive, bool (*visit)(Object&, void*), void* context) {
    World::current().forEachObject(includeInactive, visit, context);
}
}  // namespace detail

// The first match in the order of the walk wins, and inactive objects are left out; nullptr when
// no active object has the tag.
Object* findWithTag(std::string_view tag) {
    struct Ctx {
        std::string_view tag;
        Object* found = nullptr;
    } ctx{tag};
    detail::forEachObject(
        false,
        [](Object& o, void* p) {
            auto* c = static_cast<Ctx*>(p);
            if (o.tag() != c->tag) return true;
            c->found = &o;
            return false;
        },
        &ctx);
    return ctx.found;
}

// Matches are appended and `out` is not cleared first, so a caller that reuses its vector must
// empty it.
void findAllWithTag(std::string_view tag, std::vector<Object*>& out) {
    struct Ctx {
        std::string_view tag;
        std::vector<Object*>* out;
    } ctx{tag, &out};
    detail::forEachObject(
        false,
        [](Object& o, void* p) {
            auto* c = static_cast<Ctx*>(p);
            if (o.tag() == c->tag) c->out->push_back(&o);
            return true;
        },
        &ctx);
}

// "A/B/C" is split into the root name "A" and the rest "B/C", which the root's own find looks up.
// A path without a slash names the root itself, and so does "A/", whose rest is empty.
Object* findByPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Roots may share a name, so the search goes on to the next one when the first has nothing at
    // the rest of the path. Removed roots are skipped, but whether a root is active is not asked,
    // unlike in the searches by tag.
    for (Object* root : World::current().roots())
        if (root->name() == rootName && !root->isRemoved())
            if (Object* found = rest.empty() ? root : root->find(rest)) return found;
    return nullptr;
}

// The caller gets its own copy of the list, which does not follow later changes in the world.
std::vector<Object*> rootObjects() {
    return World::current().roots();
}

const Object* loadTemplate(std::string_view name) {
    auto* loader = World::current().sceneLoader();
    if (!loader) {
        log::error("SCENE", "no scene loader; cannot load template '{}'", name);
        return nullptr;
    }
    return loader->loadTemplate(std::string(name));
}

namespace scenes {
// The null second argument means nobody follows this load; loadAsync is the variant that returns
// something to follow it by.
void load(std::string_view name) {
    World::current().requestScene(std::string(name), nullptr);
}

// The request and the caller are given the same AsyncLoad; the caller's pointer is to const, so it
// can read the load's state but not change it.
std::shared_ptr<const AsyncLoad> loadAsync(std::string_view name) {
    auto async = std::make_shared<AsyncLoad>();
    World::current().requestScene(std::string(name), async);
    return async;
}

const std::string& activeName() {
    return World::current().activeSceneName();
}

bool exists(std::string_view name) {
    auto* loader = World::current().sceneLoader();
    // Without a loader no scene exists, which is an answer here and not an error to log.
    return loader && loader->exists(std::string(name));
}

bool loadPending() {
    return World::current().sceneLoadPending();
}

unsigned loadCount() {
    return World::current().sceneLoadCount();
}
}  // namespace scenes

}  // namespace engine
