// Settings assets: assets/settings/NAME.json holding {"type": RECORD, fields...}.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/asset_path.h"
#include "engine/core/world.h"
#include "engine/scene/settings_asset.h"
#include "engine/scene/value_reader.h"
#include "engine_interface/log.h"
#include "engine_interface/settings.h"

namespace engine {

std::string readSettingsFile(const std::string& assetsFolder, const std::string& relativePath,
                             const RecordInfo* expected, void* record, bool& typeMatches) {
    typeMatches = false;
    std::ifstream in(std::filesystem::path(assetsFolder) / relativePath, std::ios::binary);
    if (!in) return relativePath + ": cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    Json doc;
    std::string error;
    if (!parseJson(text.str(), relativePath, doc, error)) return error;
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        return relativePath + ": /type: expected the settings type's name";
    const std::string typeName = doc["type"];
    const RecordInfo* type = findRecordType(typeName);
    if (!type) return relativePath + ": /type: unknown settings type '" + typeName + "'";
    if (expected && type != expected) return {};  // another type: not this asset
    typeMatches = true;
    std::shared_ptr<void> scratch;
    if (!record) {
        scratch = type->make();
        record = scratch.get();
    }
    ReadContext ctx;
    ctx.file = relativePath;
    ctx.loadTemplate = [](void*, const std::string&) -> const Object* { return nullptr; };
    if (!readFields(record, *type, doc, ctx, "", {"type"})) return ctx.error;
    if (!ctx.refs.empty() || !ctx.calls.empty()) {
        // An event without object arguments leaves only its call pending.
        const std::string& where =
            ctx.refs.empty() ? ctx.calls.front().where : ctx.refs.front().where;
        return relativePath + ": " + where + ": settings cannot reference objects";
    }
    return {};
}

namespace settings::detail {

bool loadInto(std::string_view resourceName, const RecordInfo& type, void* record) {
    const std::string folder = assetsFolder();
    const std::string path = "settings/" + std::string(resourceName) + ".json";
    if (!std::filesystem::exists(std::filesystem::path(folder) / path)) return false;
    // The caller throws the record away on false, so a bad file never leaves half its values.
    bool matches = false;
    std::string error = readSettingsFile(folder, path, &type, record, matches);
    if (!error.empty()) log::error("SETTINGS: " + error);
    return error.empty() && matches;
}

}  // namespace settings::detail
}  // namespace engine
