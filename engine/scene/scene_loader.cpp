#include "engine/scene/scene_loader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/object_builder.h"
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

}  // namespace

JsonSceneLoader::JsonSceneLoader(std::string assetsFolder) : assets_(std::move(assetsFolder)) {}

JsonSceneLoader::~JsonSceneLoader() {
    for (auto& [name, root] : templates_)
        if (root) World::discardDormant(root);
}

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
    ObjectBuilder builder(ctx);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.fail("", "expected {\"objects\": [...]}");
    } else {
        for (auto& [key, value] : doc.items())
            if (key != "objects") ctx.fail("/" + excerptText(key), "unknown key of a scene file");
        const Json& list = doc["objects"];
        for (size_t i = 0; i < list.size() && ctx.error.empty(); ++i)
            builder.object(list[i], nullptr, "/objects/" + std::to_string(i));
        if (ctx.error.empty()) builder.link();
    }
    if (!ctx.error.empty()) {
        for (Object* r : builder.roots())
            World::discardDormant(r);
        error = ctx.error;
        return false;
    }
    roots.insert(roots.end(), builder.roots().begin(), builder.roots().end());
    return true;
}

bool JsonSceneLoader::build(const std::string& name, std::vector<Object*>& roots) {
    const std::string file = "scenes/" + name + ".json";
    std::string text, error;
    if (!readFile(fs::path(assets_) / file, text)) {
        log::error("SCENE", "no scene '{}' ({})", name, file);
        return false;
    }
    if (!buildText(text, file, roots, error)) {
        log::error("SCENE", "{}", error);
        return false;
    }
    return true;
}

const Object* JsonSceneLoader::loadTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    const std::string file = "templates/" + name + ".json";
    for (auto& loading : loadingTemplates_)
        if (loading == name) {
            log::error("SCENE", "{} contains itself", file);
            return nullptr;
        }
    std::string text, error;
    std::vector<Object*> roots;
    Object* result = nullptr;
    if (!readFile(fs::path(assets_) / file, text)) {
        log::error("SCENE", "no template '{}' ({})", name, file);
    } else {
        loadingTemplates_.push_back(name);
        bool ok = buildText(text, file, roots, error);
        loadingTemplates_.pop_back();
        if (!ok) {
            log::error("SCENE", "{}", error);
        } else if (roots.size() != 1) {
            log::error("SCENE", "{}: /objects: a template holds exactly one root object", file);
            for (Object* r : roots)
                World::discardDormant(r);
        } else {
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
