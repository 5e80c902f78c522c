#include "engine/scene/scene_loader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/value_reader.h"
#include "engine_interface/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

struct Builder {
    ReadContext& ctx;
    World& world;
    std::vector<Object*> roots;
    std::map<std::string, Object*, std::less<>> ids;

    Object* object(const Json& j, Object* parent, const std::string& where) {
        if (!j.is_object()) {
            ctx.fail(where, "expected an object {\"name\", ...}");
            return nullptr;
        }
        for (auto& [key, value] : j.items()) {
            static const char* known[] = {"name",     "id",       "tag",   "active",
                                          "position", "rotation", "scale", "components",
                                          "children", "template"};
            bool ok = false;
            for (const char* k : known)
                ok = ok || key == k;
            if (!ok) {
                ctx.fail(where + "/" + key, "unknown key of an object");
                return nullptr;
            }
        }
        Object* o = nullptr;
        if (j.contains("template")) {
            if (!j["template"].is_string()) {
                ctx.fail(where + "/template", "expected a template name");
                return nullptr;
            }
            const Object* tmpl = ctx.loadTemplate(ctx.loader, j["template"]);
            if (!tmpl) {
                ctx.fail(where + "/template",
                         "template '" + j["template"].get<std::string>() + "' is missing or bad");
                return nullptr;
            }
            o = &world.copyDormant(*tmpl, parent);
        } else {
            if (!j.contains("name") || !j["name"].is_string()) {
                ctx.fail(where + "/name", "expected the object's name");
                return nullptr;
            }
            o = &world.createDormant(j["name"], parent);
        }
        if (!parent) roots.push_back(o);
        if (j.contains("name") && !j["name"].is_string())
            return ctx.fail(where + "/name", "expected a string"), nullptr;
        if (j.contains("name")) o->setName(j["name"]);
        if (j.contains("id")) {
            if (!j["id"].is_string() || !ids.emplace(j["id"].get<std::string>(), o).second) {
                ctx.fail(where + "/id", "expected a string id used once in the file");
                return nullptr;
            }
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string())
                return ctx.fail(where + "/tag", "expected a string"), nullptr;
            o->setTag(j["tag"]);
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean())
                return ctx.fail(where + "/active", "expected true or false"), nullptr;
            o->setActive(j["active"]);
        }
        Vec3 v;
        if (j.contains("position")) {
            if (!readValue(&v, valueTypeOf<Vec3>(), j["position"], ctx, where + "/position"))
                return nullptr;
            o->transform().setLocalPosition(v);
        }
        if (j.contains("rotation")) {
            if (!readValue(&v, valueTypeOf<Vec3>(), j["rotation"], ctx, where + "/rotation"))
                return nullptr;
            o->transform().setLocalEulerAngles(v);
        }
        if (j.contains("scale")) {
            if (!readValue(&v, valueTypeOf<Vec3>(), j["scale"], ctx, where + "/scale"))
                return nullptr;
            o->transform().setLocalScale(v);
        }
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array())
                return ctx.fail(where + "/components", "expected an array"), nullptr;
            for (size_t i = 0; i < list.size(); ++i)
                if (!component(*o, list[i], where + "/components/" + std::to_string(i),
                               j.contains("template")))
                    return nullptr;
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array())
                return ctx.fail(where + "/children", "expected an array"), nullptr;
            for (size_t i = 0; i < list.size(); ++i)
                if (!object(list[i], o, where + "/children/" + std::to_string(i))) return nullptr;
        }
        return o;
    }

    bool component(Object& o, const Json& j, const std::string& where, bool onTemplateCopy) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            return ctx.fail(where + "/type", "expected a component {\"type\": NAME, fields...}");
        const std::string name = j["type"];
        const ComponentType* type = findComponentType(name);
        if (!type) return ctx.fail(where + "/type", "unknown component type '" + name + "'");
        // On a template copy, the same type again sets fields of the copied component.
        Component* c = onTemplateCopy ? o.getComponent(*type) : nullptr;
        if (!c) c = &o.addComponent(*type);
        if (j.contains("enabled")) {
            if (!j["enabled"].is_boolean())
                return ctx.fail(where + "/enabled", "expected true or false");
            c->setEnabled(j["enabled"]);
        }
        return readFields(c, type->fields, j, ctx, where, {"type", "enabled"});
    }

    Object* resolve(const std::string& target) const {
        if (!target.empty() && target[0] == '#') {
            auto it = ids.find(std::string_view(target).substr(1));
            return it == ids.end() ? nullptr : it->second;
        }
        size_t slash = target.find('/');
        std::string_view rootName = std::string_view(target).substr(0, slash);
        for (Object* r : roots) {
            if (r->name() != rootName) continue;
            if (slash == std::string::npos) return r;
            if (Object* found = r->find(std::string_view(target).substr(slash + 1))) return found;
        }
        return nullptr;
    }

    bool link() {
        for (auto& ref : ctx.refs) {
            Object* target = resolve(ref.target);
            if (!target) return ctx.fail(ref.where, "no object '" + ref.target + "' in this file");
            if (!ref.type->setRef(ref.storage, target))
                return ctx.fail(ref.where,
                                "'" + ref.target + "' has no " + ref.type->component()->name);
        }
        for (auto& pc : ctx.calls) {
            Object* target = resolve(pc.target);
            if (!target) return ctx.fail(pc.where, "no object '" + pc.target + "' in this file");
            if (pc.call->component && !target->getComponent(*pc.call->component))
                return ctx.fail(pc.where, "'" + pc.target + "' has no " + pc.call->component->name);
            pc.call->target = Ref<Object>(target);
        }
        return true;
    }
};

}  // namespace

JsonSceneLoader::JsonSceneLoader(std::string assetsFolder) : assets_(std::move(assetsFolder)) {}

bool JsonSceneLoader::exists(const std::string& name) const {
    return fs::is_regular_file(fs::path(assets_) / "scenes" / (name + ".json"));
}

bool JsonSceneLoader::buildText(const std::string& text, const std::string& file,
                                std::vector<Object*>& roots, std::string& error) {
    Json doc;
    if (!parseJson(text, file, doc, error)) return false;
    ReadContext ctx;
    ctx.file = file;
    ctx.loader = this;
    ctx.loadTemplate = [](void* self, const std::string& n) {
        return static_cast<JsonSceneLoader*>(self)->loadTemplate(n);
    };
    Builder b{ctx, World::current(), {}, {}};
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.fail("", "expected {\"objects\": [...]}");
    } else {
        for (auto& [key, value] : doc.items())
            if (key != "objects") ctx.fail("/" + key, "unknown key of a scene file");
        const Json& list = doc["objects"];
        for (size_t i = 0; i < list.size() && ctx.error.empty(); ++i)
            b.object(list[i], nullptr, "/objects/" + std::to_string(i));
        if (ctx.error.empty()) b.link();
    }
    if (!ctx.error.empty()) {
        for (Object* r : b.roots)
            World::discardDormant(r);
        error = ctx.error;
        return false;
    }
    roots.insert(roots.end(), b.roots.begin(), b.roots.end());
    return true;
}

bool JsonSceneLoader::build(const std::string& name, std::vector<Object*>& roots) {
    const std::string file = "scenes/" + name + ".json";
    std::string text, error;
    if (!readFile(fs::path(assets_) / file, text)) {
        log::error("SCENE: no scene '" + name + "' (" + file + ")");
        return false;
    }
    if (!buildText(text, file, roots, error)) {
        log::error("SCENE: " + error);
        return false;
    }
    return true;
}

const Object* JsonSceneLoader::loadTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    const std::string file = "templates/" + name + ".json";
    for (auto& loading : loadingTemplates_)
        if (loading == name) {
            log::error("SCENE: " + file + " contains itself");
            return nullptr;
        }
    std::string text, error;
    std::vector<Object*> roots;
    const Object* result = nullptr;
    if (!readFile(fs::path(assets_) / file, text)) {
        log::error("SCENE: no template '" + name + "' (" + file + ")");
    } else {
        loadingTemplates_.push_back(name);
        bool ok = buildText(text, file, roots, error);
        loadingTemplates_.pop_back();
        if (!ok) {
            log::error("SCENE: " + error);
        } else if (roots.size() != 1) {
            log::error("SCENE: " + file + ": /objects: a template holds exactly one root object");
            for (Object* r : roots)
                World::discardDormant(r);
        } else {
            World::current().keepTemplate(roots[0]);
            result = roots[0];
        }
    }
    templates_[name] = result;
    return result;
}

std::string JsonSceneLoader::check(const std::string& relativePath) {
    std::string text, error;
    if (!readFile(fs::path(assets_) / relativePath, text)) return relativePath + ": cannot be read";
    std::vector<Object*> roots;
    if (!buildText(text, relativePath, roots, error)) return error;
    for (Object* r : roots)
        World::discardDormant(r);
    return {};
}

}  // namespace engine
