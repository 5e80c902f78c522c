// The world's web transfers in the browser: Emscripten's fetch (the browser's own requests), which
// the browser moves on between frames and answers through callbacks; the frame takes the answers
// at its start, as the native module does with libcurl's. The same bounds hold where the page
// can set them: the time for a whole request, the size of a body or picture (a transfer that
// passes it is stopped at the next frame), the pixels of a picture, the transfers at once. The
// browser keeps the rest its own way: TLS and its certificates, redirects (it follows up to 20,
// not kMaxRedirects), the time to connect (within the whole request's), and cross-origin reads
// (a server must allow them with CORS headers, else the request fails with no answer).
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <span>

#include "engine/web/transfer.h"
#include "engine/web/web_module.h"

namespace engine {

// [SECTION] one transfer

struct WebModule::Active {
    std::shared_ptr<web::detail::Transfer> transfer;
    emscripten_fetch_t* fetch = nullptr;
    size_t cap = 0;
    bool overCap = false;
    bool ended = false;      ///< The browser answered (or gave up): finish() takes it.
    bool succeeded = false;  ///< Answered with a 2xx status.
};

// The browser has one thread for the page: pictures are decoded in the frame that takes them.
struct WebModule::Decoding {};

namespace {

using web::detail::fail;
using web::detail::isWebAddress;

WebModule::Active& activeOf(emscripten_fetch_t* fetch) {
    return *static_cast<WebModule::Active*>(fetch->userData);
}

void ended(emscripten_fetch_t* fetch, bool succeeded) {
    WebModule::Active& active = activeOf(fetch);
    active.ended = true;
    active.succeeded = succeeded;
}

void onSuccess(emscripten_fetch_t* fetch) {
    ended(fetch, true);
}

void onError(emscripten_fetch_t* fetch) {
    ended(fetch, false);
}

// Told the length (or the bytes so far) as they come: past the cap the transfer is stopped in
// the next frame, so a long body is never read to its end.
void onProgress(emscripten_fetch_t* fetch) {
    WebModule::Active& active = activeOf(fetch);
    if (fetch->totalBytes > active.cap || fetch->dataOffset + fetch->numBytes > active.cap)
        active.overCap = true;
}

}  // namespace

// [SECTION] the module

WebModule::WebModule(Limits limits) : limits_(limits) {}

WebModule::~WebModule() {
    shutdown();
}

void WebModule::start(std::shared_ptr<web::detail::Transfer> transfer) {
    if (!isWebAddress(transfer->url)) {
        fail(*transfer, "only http:// and https:// addresses are fetched");
        return;
    }
    queued_.push_back(std::move(transfer));
}

void WebModule::beginFrame() {
    if (active_.empty() && queued_.empty()) return;
    dropAbandoned();
    for (size_t i = active_.size(); i-- > 0;) {
        Active& active = *active_[i];
        if (!active.ended && !active.overCap) continue;
        finish(active, 0);
        remove(i);
    }
    startQueued();
}

void WebModule::shutdown() {
    while (!active_.empty())
        remove(active_.size() - 1);
    queued_.clear();
}

void WebModule::startQueued() {
    while (!queued_.empty() && int(active_.size()) < limits_.maxInFlight) {
        std::shared_ptr<web::detail::Transfer> transfer = std::move(queued_.front());
        queued_.pop_front();
        auto active = std::make_unique<Active>();
        active->transfer = transfer;
        active->cap = transfer->picture ? limits_.maxPictureBytes : limits_.maxTextBytes;
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::snprintf(attributes.requestMethod, sizeof attributes.requestMethod, "GET");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.timeoutMSecs = static_cast<unsigned long>(limits_.requestTimeoutMs);
        attributes.onsuccess = onSuccess;
        attributes.onerror = onError;
        attributes.onprogress = onProgress;
        attributes.userData = active.get();
        active->fetch = emscripten_fetch(&attributes, transfer->url.c_str());
        if (!active->fetch) {
            fail(*transfer, "the browser could not start the request");
            continue;
        }
        active_.push_back(std::move(active));
    }
}

// `curlResult` is libcurl's in the native module; here the answer is on the fetch itself.
void WebModule::finish(Active& active, int) {
    web::detail::Transfer& t = *active.transfer;
    const emscripten_fetch_t& fetch = *active.fetch;
    t.response.status = fetch.status;
    if (active.overCap || fetch.numBytes > active.cap) {
        fail(t, fmt::format("the {} is larger than {} bytes", t.picture ? "picture" : "body",
                            active.cap));
        return;
    }
    if (fetch.status == 0) {
        // The browser says no more: no server, a time-out, or a cross-origin read refused.
        fail(t, fmt::format("no answer ({}; the browser also refuses servers that do not allow "
                            "this page's origin)",
                            fetch.statusText[0] ? fetch.statusText : "unreachable or timed out"));
        return;
    }
    if (fetch.status >= 400 || !active.succeeded) {
        fail(t, fmt::format("the server answered {}", fetch.status));
        return;
    }
    if (!t.picture) {
        t.response.text.assign(fetch.data, size_t(fetch.numBytes));
        t.done = true;
        return;
    }
    std::string error;
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(fetch.data), size_t(fetch.numBytes));
    t.response.picture = Texture::decode(bytes, limits_.maxPicturePixels, error);
    if (!t.response.picture) {
        fail(t, error);
        return;
    }
    t.done = true;
}

// A transfer whose routine has ended (its object hidden or removed) is held by this module
// alone: it is stopped, and a queued one never starts.
void WebModule::dropAbandoned() {
    std::erase_if(queued_, [](const auto& t) { return t.use_count() == 1; });
    for (size_t i = active_.size(); i-- > 0;)
        if (active_[i]->transfer.use_count() == 1) remove(i);
}

// Closing a fetch that is still running stops the browser's request.
void WebModule::remove(size_t index) {
    Active& active = *active_[index];
    emscripten_fetch_close(active.fetch);
    if (!active.transfer->done) fail(*active.transfer, "stopped before it ended");
    active_.erase(active_.begin() + long(index));
}

}  // namespace engine
