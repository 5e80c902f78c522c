#pragma once
// Scenes and templates from JSON files under the assets folder, built strictly: any fault
// names the file and the JSON path, and nothing of a bad file is left behind. What it builds
// is dormant and belongs to no world until the world it is handed to adopts it, so one loader
// never reaches into another world; it keeps the templates it loaded until it goes.
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class JsonSceneLoader : public World::SceneLoader {
public:
    explicit JsonSceneLoader(std::string assetsFolder);
    ~JsonSceneLoader() override;
    JsonSceneLoader(const JsonSceneLoader&) = delete;
    JsonSceneLoader& operator=(const JsonSceneLoader&) = delete;

    bool build(const std::string& name, std::vector<Object*>& roots) override;
    /// As build, with the fault in `error` instead of the log (and below it, that of a bad
    /// template the scene uses).
    bool buildScene(const std::string& name, std::vector<Object*>& roots, std::string& error);
    bool exists(const std::string& name) const override;
    const Object* loadTemplate(const std::string& name) override;

    /// Builds a scene or template file and throws the result away; the error, or empty.
    std::string check(const std::string& relativePath);
    /// Builds from JSON text; `file` names it in errors. Roots are dormant; false: none.
    bool buildText(const std::string& text, const std::string& file, std::vector<Object*>& roots,
                   std::string& error);

    /// Templates by name, as cached; nullptr: missing or bad.
    using Templates = std::map<std::string, Object*, std::less<>>;
    /// Forgets every cached template, so that their files are read again; hands them over.
    Templates forgetTemplates();
    /// Puts back what forgetTemplates handed over, discarding the templates read since.
    void restoreTemplates(Templates forgotten);
    /// Keeps forgotten templates until the loader goes: objects made from them may point at them.
    void retireTemplates(Templates forgotten);
    /// The cached template of that name; nullptr when not read yet, missing or bad.
    const Object* cachedTemplate(std::string_view name) const;

private:
    void discard(Templates& templates);

    std::string assets_;
    std::map<std::string, Object*, std::less<>> templates_;  ///< nullptr: missing or bad
    std::vector<std::string> loadingTemplates_;  ///< To refuse a template that contains itself.
    std::vector<Templates> retired_;
    std::string templateError_;  ///< The last template that failed, for buildScene's error.
};

/// Every scene, template and settings file under the assets folder; one line per bad file.
std::vector<std::string> checkAssets(const std::string& assetsFolder);

}  // namespace engine
