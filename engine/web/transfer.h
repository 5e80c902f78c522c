#pragma once
// What the web module's two ways of moving transfers share (web_module.cpp: libcurl;
// browser/web_module.cpp: the browser's fetch): which addresses are fetched, and how a failure
// reads.
#include <string_view>

#include "engine_interface/web.h"

namespace engine::web::detail {

/// An http:// or https:// address, in any case.
bool isWebAddress(std::string_view url);

/// Ends `t` as failed: "GET ADDRESS: cause", nothing kept of its body or picture.
void fail(Transfer& t, std::string_view cause);

}  // namespace engine::web::detail
