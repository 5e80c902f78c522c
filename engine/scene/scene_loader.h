#pragma once
// Scenes and templates from JSON files under the assets folder, built strictly: any fault
// names the file and the JSON path, and nothing of a bad file is left behind.
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class JsonSceneLoader : public World::SceneLoader {
public:
    explicit JsonSceneLoader(std::string assetsFolder);

    bool build(const std::string& name, std::vector<Object*>& roots) override;
    bool exists(const std::string& name) const override;
    const Object* loadTemplate(const std::string& name) override;

    /// Builds a scene or template file and throws the result away; the error, or empty.
    std::string check(const std::string& relativePath);
    /// Builds from JSON text; `file` names it in errors. Roots are dormant; false: none.
    bool buildText(const std::string& text, const std::string& file, std::vector<Object*>& roots,
                   std::string& error);

private:
    std::string assets_;
    std::map<std::string, const Object*, std::less<>> templates_;
    std::vector<std::string> loadingTemplates_;  ///< To refuse a template that contains itself.
};

/// Every scene, template and settings file under the assets folder; one line per bad file.
std::vector<std::string> checkAssets(const std::string& assetsFolder);

}  // namespace engine
