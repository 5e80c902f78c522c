/*
 * Implements the object tree: parent and child links, lookup by path, and the components an object
 * owns. Changes to a live object are reported to its world, which runs the lifecycle calls that
 * follow from them; templates skip that report and so stay inert. Handles are allocated on
 * construction and on attaching, and released on destruction, so that references to a deleted
 * object or component read null.
 */
#include <algorithm>
#include <charconv>

#include "engine/core/handles.h"
#include "engine/core/world.h"
#include "engine_interface/log.h"
#include "engine_interface/object.h"

namespace engine {

Object::Object(std::string name, bool isTemplate)
    : name_(std::move(name)), isTemplate_(isTemplate), handle_(detail::allocateHandle(this)) {}

Object::~Object() {
    // Components go first so that their handles read null before the object's.
    for (auto& c : components_)
        detail::releaseHandle(c->handle_);
    components_.clear();
    detail::releaseHandle(handle_);
}

// Sets only the object's own flag. Whether it is really active also depends on its parents, which
// the world works out in activateTree.
void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!isTemplate_) world_->activationChanged(*this);
}

Object* Object::child(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

size_t Object::siblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return size_t(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    if (parent && !isTemplate_ && parent->world_ != world_) {
        log::error("OBJECT", "cannot parent '{}' under '{}', which is in another world", path(),
                   parent->path());
        return;
    }
    // Walks up from the new parent; meeting this object, or starting at it, would close a loop
    // that path() and the tree walks could never leave.
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) {
            log::error("OBJECT", "cannot parent '{}' under its own descendant", path());
            return;
        }
    // Read before relinking, because both values are computed through the old parent. Only
    // position and rotation are restored below; the local scale stays, so the world scale may
    // change.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Object* oldParent = parent_;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The new parent gives new world values even when the local ones stay as they are.
    transform_.changed();
    if (keepWorldPosition) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    if (!isTemplate_) world_->reparented(*this, oldParent);
}

// Takes one segment per round: "a/[1]/b" goes to the first child named a, its child at index 1,
// then that one's child b. An empty path returns this object, and a segment that matches nothing
// ends the search with null.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        if (segment.size() > 2 && segment.front() == '[' && segment.back() == ']') {
            size_t index = 0;
            auto digits = segment.substr(1, segment.size() - 2);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The whole text between the brackets must be a number: "[2x]" finds nothing, and so
            // does an index past the last child.
            if (ec == std::errc() && end == digits.data() + digits.size()) next = at->child(index);
        } else {
            for (Object* c : at->children_)
                if (c->name_ == segment) {
                    next = c;
                    break;
                }
        }
        at = next;
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component* Object::getComponent(const ComponentType& type) const {
    // Types are compared by address, so the caller must pass the same ComponentType the component
    // was attached with. The first match wins.
    for (auto& c : components_)
        if (&c->type() == &type) return c.get();
    return nullptr;
}

Component& Object::addComponent(const ComponentType& type) {
    return attach(type.create(), type);
}

Component& Object::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    // Owner, type and handle must be set before world_->attached, which may run the component's
    // awake and onEnable at once.
    c.object_ = this;
    c.type_ = &type;
    c.handle_ = detail::allocateHandle(&c);
    components_.push_back(std::move(component));
    if (!isTemplate_) world_->attached(c);
    return c;
}

}  // namespace engine
