#pragma once
// Scene objects: name, tag, activation, hierarchy, transform and components.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/math.h"
#include "engine_interface/ref.h"

namespace engine {

struct ComponentType;
class World;
template <class T>
const ComponentType& typeOf();

/// Position, rotation and scale of an object, local to its parent; world values are derived
/// (and kept until the object or one of its parents changes).
class Transform {
public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        changed();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed();
    }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = quatFromEuler(degrees);
        changed();
    }

    Vec3 position() const;                                          ///< World position.
    Quat rotation() const;                                          ///< World rotation.
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }  ///< World, degrees.
    Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }
    Mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(Vec3 localEulerDegrees);  ///< Turns by these angles about its own axes.
    void lookAt(Vec3 worldTarget, Vec3 worldUp = kUp);  ///< Points forward at the target.

private:
    friend class Object;
    friend class World;
    explicit Transform(Object* owner) : owner_(owner) {}
    /// Forgets the world values of this transform and of everything under it.
    void changed() {
        if (!worldStale_) markStale();
    }
    void markStale();
    void refreshWorld() const;

    Object* owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    // World values, derived on demand. Stale here means stale in every descendant too, so
    // marking stops at a transform that is stale already.
    mutable Mat4 worldMatrix_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool worldStale_ = true;
};

/// An entity of a loaded scene (or of a template): shown or hidden, carrying components.
class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);  ///< Shows or hides; hiding disables components and ends routines.

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    std::span<Object* const> children() const { return children_; }
    Object* child(size_t index) const;  ///< nullptr when out of range.
    size_t siblingIndex() const;
    void setParent(Object* parent, bool keepWorldPosition = true);
    /// Child by a path of names separated by '/'; a segment "[i]" is child number i.
    Object* find(std::string_view path) const;
    std::string path() const;  ///< Names from the root, separated by '/'.

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    Component* getComponent(const ComponentType& type) const;
    Component& addComponent(const ComponentType& type);
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    bool isTemplate() const { return isTemplate_; }  ///< Part of a template, never woken.
    bool isRemoved() const { return removed_; }      ///< Removal requested this frame.
    bool isKept() const { return persistent_; }      ///< A root kept alive across scene loads.
    detail::Handle handle() const { return handle_; }
    Ref<Object> ref() { return Ref<Object>(this); }

private:
    friend class World;
    Object(std::string name, bool isTemplate);
    Component& attach(std::unique_ptr<Component> component, const ComponentType& type);
    void updateHierarchyActive(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool removed_ = false;
    bool persistent_ = false;
    const Object* origin_ = nullptr;  // the template this is a copy of (or a copy's copy)
    World* world_ = nullptr;          ///< Set when it joins a world; none while dormant.
    Transform transform_{this};
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    detail::Handle handle_;
};

}  // namespace engine

#include "engine_interface/component.h"

namespace engine {

template <class T>
T* Object::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* c : children_)
        if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void Object::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* c : children_)
        c->getComponentsInChildren<T>(out, includeInactive);
}

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...), typeOf<T>()));
}

}  // namespace engine

#include "engine_interface/reflect.h"

namespace engine {
template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
}  // namespace engine
