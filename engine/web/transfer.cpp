/*
 * Makes a transfer and hands it to the world's web module, or ends it at once with an error when
 * there is none.
 */
#include "engine/web/transfer.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/platform/printable.h"
#include "engine/platform/url_scheme.h"
#include "engine/web/web_module.h"

namespace engine::web::detail {

bool isWebAddress(std::string_view url) {
    return platform::hasScheme(url, "http://") || platform::hasScheme(url, "https://");
}

void fail(Transfer& t, std::string_view cause) {
    // The status stays, so a 404 can still be read beside the error.
    t.response.text.clear();
    t.response.picture.reset();
    t.response.error = fmt::format("GET {}: {}", platform::printable(t.url), cause);
    // remove() fails only transfers not yet done, so the first cause is kept.
    t.done = true;
}

// [SECTION] the requests' entry point

std::shared_ptr<Transfer> start(std::string url, bool picture) {
    auto transfer = std::make_shared<Transfer>();
    transfer->url = std::move(url);
    transfer->picture = picture;
    World* world = World::currentOrNull();
    WebModule* module = world ? world->module<WebModule>() : nullptr;
    if (!module)
        fail(*transfer, "this world has no web module (a headless run reaches no network)");
    else
        module->start(transfer);
    // Once the caller drops this pointer, the use count falls to 1 and dropAbandoned() stops the
    // transfer.
    return transfer;
}

}  // namespace engine::web::detail
