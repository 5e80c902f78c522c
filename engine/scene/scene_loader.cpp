/*
 * Reads scene and template files and has an ObjectBuilder turn them into dormant objects.
 * buildText is the common path: scenes, templates and checks all pass through it, and it comes
 * back to loadTemplate whenever an object names a template, so templates nest by recursion. Each
 * template is read once and kept in templates_, failures included, while scene roots are handed to
 * the caller. The maps hold raw pointers that the loader must discard itself.
 */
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

// Binary mode keeps the bytes as they are in the file. An empty file still returns true with empty
// text, and it is the parser that then refuses it.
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
    discard(templates_);
    for (Templates& retired : retired_)
        discard(retired);
}

void JsonSceneLoader::discard(Templates& templates) {
    for (auto& [name, root] : templates)
        if (root) World::discardDormant(root);
    templates.clear();
}

// Leaves templates_ empty, so the next loadTemplate reads the files again. The caller now holds
// the only pointers to these objects and should pass them to restoreTemplates or retireTemplates.
JsonSceneLoader::Templates JsonSceneLoader::forgetTemplates() {
    Templates forgotten;
    forgotten.swap(templates_);
    return forgotten;
}

void JsonSceneLoader::restoreTemplates(Templates forgotten) {
    // Must come before the assignment, which would drop the raw pointers without discarding their
    // objects.
    discard(templates_);
    templates_ = std::move(forgotten);
}

void JsonSceneLoader::retireTemplates(Templates forgotten) {
    retired_.push_back(std::move(forgotten));
}

const Object* JsonSceneLoader::cachedTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

bool JsonSceneLoader::exists(const std::string& name) const {
    return fs::is_regular_file(fs::path(assets_) / "scenes" / (name + ".json"));
}

// Context and builder are local to the call, so a template loaded halfway through a scene keeps
// its own ids, references and error. `roots` is appended to on success and left untouched on a
// fault.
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
        // An unknown key sets ctx.error, which keeps the loop below from building anything.
        for (auto& [key, value] : doc.items())
            if (key != "objects") ctx.fail("/" + excerptText(key), "unknown key of a scene file");
        const Json& list = doc["objects"];
        for (size_t i = 0; i < list.size() && ctx.error.empty(); ++i)
            builder.object(list[i], nullptr, "/objects/" + std::to_string(i));
        if (ctx.error.empty()) builder.link();
    }
    if (!ctx.error.empty()) {
        // Includes the root that was being read when the fault came, as the builder records it
        // first.
        for (Object* r : builder.roots())
            World::discardDormant(r);
        error = ctx.error;
        return false;
    }
    roots.insert(roots.end(), builder.roots().begin(), builder.roots().end());
    return true;
}

bool JsonSceneLoader::build(const std::string& name, std::vector<Object*>& roots) {
    std::string error;
    if (buildScene(name, roots, error)) return true;
    log::error("SCENE", "{}", error.substr(0, error.find('\n')));  // a template logged its own
    return false;
}

bool JsonSceneLoader::buildScene(const std::string& name, std::vector<Object*>& roots,
                                 std::string& error) {
    const std::string file = "scenes/" + name + ".json";
    std::string text;
    if (!readFile(fs::path(assets_) / file, text)) {
        error = "no scene '" + name + "' (" + file + ")";
        return false;
    }
    // Cleared for each scene, so that an earlier scene's template fault is not added to this one's
    // error.
    templateError_.clear();
    if (buildText(text, file, roots, error)) return true;
    if (!templateError_.empty()) error += "\n" + templateError_;
    return false;
}

const Object* JsonSceneLoader::loadTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    const std::string file = "templates/" + name + ".json";
    // The names here are the templates now being read, outermost first. If A uses B and B uses A,
    // the second request for A is refused, B fails and then A fails with it.
    for (auto& loading : loadingTemplates_)
        if (loading == name) {
            log::error("SCENE", "{} contains itself", file);
            return nullptr;
        }
    std::string text, error;
    std::vector<Object*> roots;
    Object* result = nullptr;
    if (!readFile(fs::path(assets_) / file, text)) {
        error = "no template '" + name + "' (" + file + ")";
    } else {
        loadingTemplates_.push_back(name);
        bool ok = buildText(text, file, roots, error);
        loadingTemplates_.pop_back();
        // After a successful buildText the roots belong to this method, so a wrong number of them,
        // none included, is discarded here; after a failed one there are none.
        if (ok && roots.size() != 1) {
            error = file + ": /objects: a template holds exactly one root object";
            for (Object* r : roots)
                World::discardDormant(r);
        } else if (ok) {
            result = roots[0];
        }
    }
    if (!result) {
        log::error("SCENE", "{}", error);
        // The innermost fault is the one to show: a template inside a template fails first.
        if (templateError_.empty()) templateError_ = error;
    }
    // A failure is cached as nullptr too, so a bad file is read and logged once, until
    // forgetTemplates.
    templates_[name] = result;
    return result;
}

// Goes straight to buildText, so the checked file is not cached, but templates it uses are loaded
// and stay in templates_.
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
