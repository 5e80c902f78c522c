// Outside JSON text into a reflected record, through the reader of scene data.
#include "engine/scene/json_text.h"
#include "engine/scene/value_reader.h"
#include "engine_interface/json.h"

namespace engine::json::detail {

namespace {

// What names an asset file or an object in scene data has no meaning in outside text.
bool namesAssetsOrObjects(const RecordInfo& type) {
    for (const FieldInfo& f : type.fields) {
        const ValueType* t = f.type;
        while (t->kind == ValueKind::Array)
            t = t->element;
        if (t->kind == ValueKind::Asset || t->kind == ValueKind::ObjectRef ||
            t->kind == ValueKind::ComponentRef || t->kind == ValueKind::Event)
            return true;
        if (t->kind == ValueKind::Record && namesAssetsOrObjects(*t->record())) return true;
    }
    return false;
}

}  // namespace

bool readInto(std::string_view text, const RecordInfo& type, void* record, std::string& error) {
    constexpr const char* kSource = "JSON text";
    if (namesAssetsOrObjects(type)) {
        error = type.name + " names assets or objects and cannot be read from outside text";
        return false;
    }
    Json doc;
    if (!parseJson(std::string(text), kSource, doc, error)) return false;
    if (!doc.is_object()) {
        error = std::string(kSource) + ": expected an object, found " + excerpt(doc);
        return false;
    }
    ReadContext ctx;
    ctx.file = kSource;
    ctx.skipUnknownKeys = true;
    ctx.loadTemplate = [](void*, const std::string&) -> const Object* { return nullptr; };
    if (!readFields(record, type, doc, ctx, "")) {
        error = ctx.error;
        return false;
    }
    return true;
}

}  // namespace engine::json::detail
