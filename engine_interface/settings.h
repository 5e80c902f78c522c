#pragma once
// Settings assets: plain reflected records loaded by resource name from assets/settings/.
#include <memory>
#include <string_view>

#include "engine_interface/reflect.h"

namespace engine::settings {

namespace detail {
/// Fills `record` from "assets/settings/NAME.json" when it exists and holds `type`.
bool loadInto(std::string_view resourceName, const RecordInfo& type, void* record);
/// The record of `shared`, made and loaded on first use.
void* shared(std::string_view resourceName, const RecordInfo& type);
}  // namespace detail

/// The named settings asset, or nullptr when missing or of another type.
template <class R>
std::unique_ptr<R> load(std::string_view resourceName) {
    auto r = std::make_unique<R>();
    if (!detail::loadInto(resourceName, recordOf<R>(), r.get())) return nullptr;
    return r;
}

/// The named settings asset as one record for the whole run: loaded on first use (the type's
/// defaults when the file is missing or bad), and read again when live reload sees its file
/// change. The record lives until the program ends.
template <class R>
R& shared(std::string_view resourceName) {
    return *static_cast<R*>(detail::shared(resourceName, recordOf<R>()));
}

}  // namespace engine::settings
