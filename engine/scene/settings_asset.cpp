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

namespace {

// The file's text, or an error.
std::string readText(const std::string& assetsFolder, const std::string& relativePath,
                     std::string& text) {
    std::ifstream in(std::filesystem::path(assetsFolder) / relativePath, std::ios::binary);
    if (!in) return relativePath + ": cannot be read";
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return {};
}

// The file's JSON and the settings type it names; the error, or empty.
std::string parseSettings(const std::string& text, const std::string& relativePath, Json& doc,
                          const RecordInfo*& type) {
    std::string error;
    if (!parseJson(text, relativePath, doc, error)) return error;
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        return relativePath + ": /type: expected the settings type's name";
    const std::string typeName = doc["type"];
    type = findRecordType(typeName);
    if (!type)
        return relativePath + ": /type: unknown settings type '" + excerptText(typeName) + "'";
    return {};
}

std::string fillSettings(const Json& doc, const RecordInfo& type, void* record,
                         const std::string& relativePath) {
    ReadContext ctx;
    ctx.file = relativePath;
    ctx.loadTemplate = [](void*, const std::string&) -> const Object* { return nullptr; };
    if (!readFields(record, type, doc, ctx, "", {"type"})) return ctx.error;
    if (!ctx.refs.empty() || !ctx.calls.empty()) {
        // An event without object arguments leaves only its call pending.
        const std::string& where =
            ctx.refs.empty() ? ctx.calls.front().where : ctx.refs.front().where;
        return relativePath + ": " + where + ": settings cannot reference objects";
    }
    return {};
}

std::string unnamedAssetInRecord(void* record, const RecordInfo& type, const std::string& where);

// "PATH: names no KIND file" for the first asset inside the value that names none; else empty.
std::string unnamedAsset(void* p, const ValueType& t, const std::string& where) {
    switch (t.kind) {
        case ValueKind::Asset:
            if (!t.assetPath(p).empty()) return {};
            return where + ": names no " + t.assetKind + " file";
        case ValueKind::Array:
            for (size_t i = 0, n = t.size(p); i < n; ++i)
                if (auto found =
                        unnamedAsset(t.at(p, i), *t.element, where + "/" + std::to_string(i));
                    !found.empty())
                    return found;
            return {};
        case ValueKind::Record:
            return unnamedAssetInRecord(p, *t.record(), where);
        default:
            return {};
    }
}

std::string unnamedAssetInRecord(void* record, const RecordInfo& type, const std::string& where) {
    for (auto& f : type.fields)
        if (auto found = unnamedAsset(f.address(record), *f.type, where + "/" + f.name);
            !found.empty())
            return found;
    return {};
}

}  // namespace

std::string readSettingsFile(const std::string& assetsFolder, const std::string& relativePath,
                             const RecordInfo& expected, void* record, bool& typeMatches) {
    typeMatches = false;
    std::string text;
    Json doc;
    const RecordInfo* type = nullptr;
    if (auto error = readText(assetsFolder, relativePath, text); !error.empty()) return error;
    if (auto error = parseSettings(text, relativePath, doc, type); !error.empty()) return error;
    if (type != &expected) return {};  // another type: not this asset
    typeMatches = true;
    return fillSettings(doc, *type, record, relativePath);
}

std::string checkSettingsFile(const std::string& assetsFolder, const std::string& relativePath) {
    std::string text;
    if (auto error = readText(assetsFolder, relativePath, text); !error.empty()) return error;
    return checkSettingsText(text, relativePath);
}

std::string checkSettingsText(const std::string& text, const std::string& relativePath) {
    Json doc;
    const RecordInfo* type = nullptr;
    if (auto error = parseSettings(text, relativePath, doc, type); !error.empty()) return error;
    std::shared_ptr<void> record = type->make();
    if (auto error = fillSettings(doc, *type, record.get(), relativePath); !error.empty())
        return error;
    // Loading lets an asset go unnamed (nothing plays, nothing shows), but in settings the game
    // ships that is an authoring gap: a button that never clicks. The checker wants every one.
    if (auto found = unnamedAssetInRecord(record.get(), *type, ""); !found.empty())
        return relativePath + ": " + found;
    return {};
}

namespace {

// The settings records the game holds for the whole run (settings::shared), by resource name:
// process-wide, as the assets they come from are.
struct SharedSettings {
    std::string name;
    const RecordInfo* type;
    std::shared_ptr<void> record;
};
std::vector<SharedSettings>& sharedSettings() {
    static std::vector<SharedSettings> all;
    return all;
}

}  // namespace

std::string reloadSharedSettings(const std::string& assetsFolder, const std::string& relativePath) {
    const std::string name = std::filesystem::path(relativePath).stem().string();
    for (SharedSettings& held : sharedSettings()) {
        if (held.name != name) continue;
        std::shared_ptr<void> fresh = held.type->make();
        bool matches = false;
        std::string error =
            readSettingsFile(assetsFolder, relativePath, *held.type, fresh.get(), matches);
        if (!error.empty()) return error;
        if (!matches)
            return relativePath + ": /type: the game holds this asset as " + held.type->name;
        held.type->assign(held.record.get(), fresh.get());
    }
    return {};
}

namespace settings::detail {

void* shared(std::string_view resourceName, const RecordInfo& type) {
    for (SharedSettings& held : sharedSettings())
        if (held.name == resourceName && held.type == &type) return held.record.get();
    std::shared_ptr<void> record = type.make();
    if (!loadInto(resourceName, type, record.get())) record = type.make();  // no half of a file
    sharedSettings().push_back({std::string(resourceName), &type, record});
    return record.get();
}

bool loadInto(std::string_view resourceName, const RecordInfo& type, void* record) {
    const std::string folder = assetsFolder();
    const std::string path = "settings/" + std::string(resourceName) + ".json";
    if (!std::filesystem::exists(std::filesystem::path(folder) / path)) return false;
    // The caller throws the record away on false, so a bad file never leaves half its values.
    bool matches = false;
    std::string error = readSettingsFile(folder, path, type, record, matches);
    if (!error.empty()) log::error("SETTINGS", "{}", error);
    return error.empty() && matches;
}

}  // namespace settings::detail
}  // namespace engine
