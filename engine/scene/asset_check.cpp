/*
 * Checks the JSON files directly inside the scenes, templates and settings folders and collects
 * one message for each file that fails. An empty result means no problem was found.
 */
#include <algorithm>
#include <filesystem>

#include "engine/scene/scene_loader.h"
#include "engine/scene/settings_asset.h"

namespace engine {
namespace fs = std::filesystem;

std::vector<std::string> checkAssets(const std::string& assetsFolder) {
    std::vector<std::string> problems;
    JsonSceneLoader loader(assetsFolder);
    auto filesOf = [&](const char* folder) {
        std::vector<std::string> files;
        // With the error code, a folder that cannot be opened yields no files instead of throwing.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(fs::path(assetsFolder) / folder, ec))
            if (e.is_regular_file() && e.path().extension() == ".json")
                files.push_back(std::string(folder) + "/" + e.path().filename().string());
        // Directory order is unspecified; sorting keeps the report the same between runs.
        std::sort(files.begin(), files.end());
        return files;
    };
    for (auto& file : filesOf("scenes"))
        if (auto error = loader.check(file); !error.empty()) problems.push_back(error);
    for (auto& file : filesOf("templates")) {
        std::string name = fs::path(file).stem().string();
        // Templates load by bare name, "templates/door.json" as "door". If loading fails but check
        // finds nothing wrong, the root object count is reported.
        if (!loader.loadTemplate(name)) {
            auto error = loader.check(file);
            problems.push_back(error.empty()
                                   ? file + ": /objects: a template holds exactly one root object"
                                   : error);
        }
    }
    for (auto& file : filesOf("settings"))
        if (auto error = checkSettingsFile(assetsFolder, file); !error.empty())
            problems.push_back(error);
    return problems;
}

}  // namespace engine
