#pragma once
// The scheme of an outside address ("https://"), matched as browsers do: in any case.
#include <string_view>

namespace engine::platform {

/// `url` begins with `scheme` (given in lower case, with its "://"), whatever the case of its
/// letters.
inline bool hasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

}  // namespace engine::platform
