/*
 * Turns the parsed JSON of one scene or template file into dormant objects. object() checks an
 * entry's keys, makes the object new or as a copy of a template, then lays naming, transform,
 * components and children over it, coming back to itself for the children. References and event
 * calls met on the way only wait in the shared ReadContext, so link() has to run after the last
 * object() call, when ids_ and roots_ are complete. A fault goes into that context and ends the
 * walk with nullptr or false.
 */
#include "engine/scene/object_builder.h"

#include <cmath>

#include "engine/core/world.h"

namespace engine {

// [SECTION] objects

Object* ObjectBuilder::object(const Json& j, Object* parent, const std::string& where) {
    if (!j.is_object()) {
        ctx_.fail(where, "expected an object {\"name\", ...}");
        return nullptr;
    }
    if (!knownKeys(j, where)) return nullptr;
    Object* o = make(j, parent, where);
    if (!o) return nullptr;
    // A root is recorded before the rest of it is read, so one that fails halfway is still in
    // roots() for the caller to discard. A child is not recorded, as it is reached through its
    // parent.
    if (!parent) roots_.push_back(o);
    // The chain stops at the first fault, and its order matters: the bound check measures what
    // readTransform set, and a parent's transform is in place before its children are placed under
    // it.
    bool ok = readNaming(*o, j, where) && readTransform(*o, j, where) && withinWorld(*o, where) &&
              readComponents(*o, j, where) && readChildren(*o, j, where);
    return ok ? o : nullptr;
}

// Compares each key with a fixed list, so a misspelt "postion" is a fault and not a setting
// silently lost. A new key must be added here as well as to the method that reads it.
bool ObjectBuilder::knownKeys(const Json& j, const std::string& where) {
    static const char* known[] = {"name",     "id",    "tag",        "active",   "position",
                                  "rotation", "scale", "components", "children", "template"};
    for (auto& [key, value] : j.items()) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || key == k;
        if (!ok) return ctx_.fail(where + "/" + excerptText(key), "unknown key of an object");
    }
    return true;
}

// A copy of the named template, or a new object with the given name.
Object* ObjectBuilder::make(const Json& j, Object* parent, const std::string& where) {
    if (!j.contains("template")) {
        // contains() goes first because operator[] on a const Json must not be asked for a key
        // that is absent.
        if (!j.contains("name") || !j["name"].is_string()) {
            ctx_.fail(where + "/name", "expected the object's name");
            return nullptr;
        }
        return &World::createDormant(j["name"], parent);
    }
    if (!j["template"].is_string()) {
        ctx_.fail(where + "/template", "expected a template name");
        return nullptr;
    }
    const Object* tmpl = ctx_.loadTemplate(ctx_.loader, j["template"]);
    if (!tmpl) {
        ctx_.fail(where + "/template",
                  "template '" + excerptText(j["template"].get_ref<const std::string&>()) +
                      "' is missing or bad");
        return nullptr;
    }
    // The loader's template stays const and cached; what the file changes from here on is changed
    // in this copy alone.
    return &World::copyDormant(*tmpl, parent);
}

// Name (over a template's), id, tag and activation.
bool ObjectBuilder::readNaming(Object& o, const Json& j, const std::string& where) {
    if (j.contains("name")) {
        if (!j["name"].is_string()) return ctx_.fail(where + "/name", "expected a string");
        o.setName(j["name"]);
    }
    // emplace() leaves an existing entry alone and returns false in `second`, which is how a
    // repeated id is caught. The type test before it keeps get() from throwing on a number. Ids
    // written in a template's own file go to that file's builder, so "#id" cannot reach them from
    // here.
    if (j.contains("id") &&
        (!j["id"].is_string() || !ids_.emplace(j["id"].get<std::string>(), &o).second))
        return ctx_.fail(where + "/id", "expected a string id used once in the file");
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return ctx_.fail(where + "/tag", "expected a string");
        o.setTag(j["tag"]);
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean())
            return ctx_.fail(where + "/active", "expected true or false");
        o.setActive(j["active"]);
    }
    return true;
}

// Reads up to three local vectors, rotation as Euler angles. A key left out keeps what make()
// produced: a template copy given only "position" still has the template's rotation and scale.
bool ObjectBuilder::readTransform(Object& o, const Json& j, const std::string& where) {
    Vec3 v;
    auto read = [&](const char* key) {
        return readValue(&v, valueTypeOf<Vec3>(), j[key], ctx_, where + "/" + key);
    };
    Transform& t = o.transform();
    if (j.contains("position")) {
        if (!read("position")) return false;
        t.setLocalPosition(v);
    }
    if (j.contains("rotation")) {
        if (!read("rotation")) return false;
        t.setLocalEulerAngles(v);
    }
    if (j.contains("scale")) {
        if (!read("scale")) return false;
        t.setLocalScale(v);
    }
    return true;
}

// Each part of a transform is bounded as it is read; a parent's scale and place can still carry
// a child far out, so the world position and scale are held to the same bound. Children of a
// template's copy come with it and are checked with it.
bool ObjectBuilder::withinWorld(const Object& o, const std::string& where) {
    // World values are needed because local ones can each be in range and still multiply: a child
    // at 10 under a parent scaled by 1000 lies 10000 away from it.
    const Vec3 p = o.transform().position(), s = o.transform().lossyScale();
    for (int i = 0; i < 3; ++i) {
        // Written as !(x <= bound) so that a NaN, which fails any such comparison, counts as
        // beyond; x > bound would let it pass. When both are out, the position is the one named.
        const char* what = !(std::abs(p[i]) <= kMaxSceneMagnitude)   ? "position"
                           : !(std::abs(s[i]) <= kMaxSceneMagnitude) ? "scale"
                                                                     : nullptr;
        if (what)
            return ctx_.fail(where, "the world " + std::string(what) + " of '" +
                                        excerptText(o.path()) + "' is beyond " +
                                        std::to_string(long(kMaxSceneMagnitude)) + " either way");
    }
    for (const Object* child : o.children())
        if (!withinWorld(*child, where)) return false;
    return true;
}

// Adds the listed children below `o`; on a template copy they join the copied ones and are not
// matched with them by name. Each level costs two levels of JSON nesting, an object and an array,
// so in a file parsed under kMaxJsonDepth (64) this recursion reaches at most 31 objects deep.
bool ObjectBuilder::readChildren(Object& o, const Json& j, const std::string& where) {
    if (!j.contains("children")) return true;
    const Json& list = j["children"];
    if (!list.is_array()) return ctx_.fail(where + "/children", "expected an array");
    for (size_t i = 0; i < list.size(); ++i)
        if (!object(list[i], &o, where + "/children/" + std::to_string(i))) return false;
    return true;
}

// [SECTION] components

bool ObjectBuilder::readComponents(Object& o, const Json& j, const std::string& where) {
    if (!j.contains("components")) return true;
    const Json& list = j["components"];
    if (!list.is_array()) return ctx_.fail(where + "/components", "expected an array");
    for (size_t i = 0; i < list.size(); ++i)
        if (!component(o, list[i], where + "/components/" + std::to_string(i),
                       j.contains("template")))
            return false;
    return true;
}

bool ObjectBuilder::component(Object& o, const Json& j, const std::string& where,
                              bool onTemplateCopy) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return ctx_.fail(where + "/type", "expected a component {\"type\": NAME, fields...}");
    const std::string name = j["type"];
    const ComponentType* type = findComponentType(name);
    if (!type)
        return ctx_.fail(where + "/type", "unknown component type '" + excerptText(name) + "'");
    // On a template copy, the same type again sets fields of the copied component.
    Component* c = onTemplateCopy ? o.getComponent(*type) : nullptr;
    // A new object gets one component per entry, so the same type listed twice gives two.
    if (!c) c = &o.addComponent(*type);
    if (j.contains("enabled")) {
        if (!j["enabled"].is_boolean())
            return ctx_.fail(where + "/enabled", "expected true or false");
        c->setEnabled(j["enabled"]);
    }
    // "type" and "enabled" were dealt with above and are passed as keys that are no fields of the
    // component.
    return readFields(c, type->fields, j, ctx_, where, {"type", "enabled"});
}

// [SECTION] references

Object* ObjectBuilder::resolve(const std::string& target) const {
    // "#door" is looked up as the id "door"; anything else is a path from a root. A root whose own
    // name starts with '#' therefore cannot be reached by path.
    if (!target.empty() && target[0] == '#') {
        auto it = ids_.find(std::string_view(target).substr(1));
        return it == ids_.end() ? nullptr : it->second;
    }
    // "Door/Handle" splits at 4 into the root "Door" and the rest "Handle". Without a slash, npos
    // makes substr() take the whole target as the root's name.
    size_t slash = target.find('/');
    std::string_view rootName = std::string_view(target).substr(0, slash);
    for (Object* r : roots_) {
        if (r->name() != rootName) continue;
        if (slash == std::string::npos) return r;
        // Roots may share a name, so a path not found under one goes on to the next; a bare name
        // takes the first.
        if (Object* found = r->find(std::string_view(target).substr(slash + 1))) return found;
    }
    return nullptr;
}

// Runs once all objects exist, since a reference may name an object further down the file. It
// writes through pointers kept while reading, so the components read must still be alive.
bool ObjectBuilder::link() {
    for (auto& ref : ctx_.refs) {
        Object* target = resolve(ref.target);
        if (!target)
            return ctx_.fail(ref.where, "no object '" + excerptText(ref.target) + "' in this file");
        if (!ref.type->setRef(ref.storage, target))
            return ctx_.fail(ref.where, "'" + excerptText(ref.target) + "' has no " +
                                            ref.type->component()->name);
    }
    for (auto& pc : ctx_.calls) {
        Object* target = resolve(pc.target);
        if (!target)
            return ctx_.fail(pc.where, "no object '" + excerptText(pc.target) + "' in this file");
        // A call with no component needs only the object itself.
        if (pc.call->component && !target->getComponent(*pc.call->component))
            return ctx_.fail(pc.where,
                             "'" + excerptText(pc.target) + "' has no " + pc.call->component->name);
        pc.call->target = Ref<Object>(target);
    }
    return true;
}

}  // namespace engine
