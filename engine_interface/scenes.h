#pragma once
// Creating, copying, finding and removing scene objects; loading scenes by name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/object.h"

namespace engine {

/// A new, empty, active object in the active scene (or under `parent`).
Object& createObject(std::string name, Object* parent = nullptr);
/// A deep copy of an object or template; references inside it point into the copy.
/// The copy wakes at once and starts on the next frame.
Object& instantiate(const Object& original, Object* parent = nullptr);
Object& instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
/// Removes the object, its children and components at the end of the frame.
void destroy(Object& object);
/// Removes the object at the end of the frame in which `delaySeconds` of game time have passed,
/// shown or hidden meanwhile; 0 or less is this frame.
void destroy(Object& object, float delaySeconds);
/// Keeps a root object (and its subtree) alive across scene loads.
void keepAcrossLoads(Object& object);
/// The kept-alive copy of a template: the one an earlier scene made, else a new one (woken at
/// once) that is kept across loads from now on. Objects that outlive scene changes are made
/// so, whichever scene a run starts in.
Object& keptCopyOf(const Object& original);

/// The first active object with this tag, or nullptr.
Object* findWithTag(std::string_view tag);
void findAllWithTag(std::string_view tag, std::vector<Object*>& out);
/// An object by path from a root ("Canvas/Panel/[2]"), inactive ones included.
Object* findByPath(std::string_view path);
/// Root objects of the loaded scene and of the kept-alive set, in order.
std::vector<Object*> rootObjects();

template <class T>
T* findObjectOfType(bool includeInactive = false);
template <class T>
void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false);

/// A template (assets/templates/NAME.json) loaded once; nullptr when missing or bad.
const Object* loadTemplate(std::string_view name);

namespace scenes {

/// Progress of an asynchronous scene load.
struct AsyncLoad {
    float progress = 0;  ///< 0..1
    bool done = false;   ///< The new scene replaced the old one.
    bool failed = false;
};

/// Replaces the loaded scene at the end of this frame. A bad scene keeps the current one.
void load(std::string_view name);
/// Loads over the next frames; the scene replaces the current one once ready.
std::shared_ptr<const AsyncLoad> loadAsync(std::string_view name);
const std::string& activeName();
bool exists(std::string_view name);
/// A load was requested and has not replaced the scene yet (nor failed).
bool loadPending();
/// Scenes this world has loaded so far; it changes whenever a load replaces the scene.
unsigned loadCount();

}  // namespace scenes

namespace detail {
void forEachObject(bool includeInactive, bool (*visit)(Object&, void*), void* context);
}

template <class T>
void findObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    detail::forEachObject(
        includeInactive,
        [](Object& o, void* ctx) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    static_cast<std::vector<T*>*>(ctx)->push_back(t);
            return true;
        },
        &out);
}

template <class T>
T* findObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::forEachObject(
        includeInactive,
        [](Object& o, void* ctx) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    *static_cast<T**>(ctx) = t;
                    return false;
                }
            return true;
        },
        &found);
    return found;
}

}  // namespace engine
