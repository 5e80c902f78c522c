#include "engine/web/web_module.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <span>

#include "engine/core/world.h"
#include "engine/web/transfer.h"

namespace engine {

// [SECTION] one transfer

struct WebModule::Active {
    std::shared_ptr<web::detail::Transfer> transfer;
    CURL* easy = nullptr;
    std::string body;
    size_t cap = 0;
    bool overCap = false;
    bool decoding = false;  ///< Its body went to be decoded: it is answered from there.
    char curlError[CURL_ERROR_SIZE] = {};
};

// A picture's body being decoded on a thread of its own; what it makes is read on the main
// thread once `finished` is ready.
struct WebModule::Decoding {
    std::shared_ptr<web::detail::Transfer> transfer;
    std::string body;
    std::shared_ptr<Texture> picture;
    std::string error;
    std::future<void> finished;
};

namespace {

// libcurl's global state, made once before the first transfer of the process.
void initCurl() {
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

using web::detail::fail;
using web::detail::isWebAddress;

// Stops the transfer at the cap: returning less than was handed over makes libcurl end it
// with a write error, so a long body is never read to its end.
size_t keepBody(char* data, size_t size, size_t count, void* user) {
    auto& active = *static_cast<WebModule::Active*>(user);
    const size_t n = size * count;
    if (active.body.size() + n > active.cap) {
        active.overCap = true;
        return 0;
    }
    active.body.append(data, n);
    return n;
}

}  // namespace

// [SECTION] the module

WebModule::WebModule(Limits limits) : limits_(limits) {
    initCurl();
    multi_ = curl_multi_init();
}

WebModule::~WebModule() {
    shutdown();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebModule::start(std::shared_ptr<web::detail::Transfer> transfer) {
    if (!isWebAddress(transfer->url)) {
        fail(*transfer, "only http:// and https:// addresses are fetched");
        return;
    }
    if (!multi_) {
        fail(*transfer, "the web client could not be set up");
        return;
    }
    queued_.push_back(std::move(transfer));
}

void WebModule::beginFrame() {
    if (active_.empty() && queued_.empty() && decoding_.empty()) return;
    collectDecoded();
    dropAbandoned();
    startQueued();
    if (active_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);  // does what the sockets allow now, never waits
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        for (size_t i = 0; i < active_.size(); ++i) {
            if (active_[i]->easy != message->easy_handle) continue;
            finish(*active_[i], message->data.result);
            remove(i);
            break;
        }
    }
    startQueued();  // places freed this frame start their transfers in the next poll
}

void WebModule::shutdown() {
    while (!active_.empty())
        remove(active_.size() - 1);
    queued_.clear();
    for (auto& d : decoding_) {
        d->finished.wait();
        fail(*d->transfer, "stopped before it ended");
    }
    decoding_.clear();
}

void WebModule::collectDecoded() {
    std::erase_if(decoding_, [](const std::unique_ptr<Decoding>& d) {
        if (d->finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        web::detail::Transfer& t = *d->transfer;
        if (!d->picture) {
            fail(t, d->error);
            return true;
        }
        t.response.picture = std::move(d->picture);
        t.done = true;
        return true;
    });
}

void WebModule::startQueued() {
    while (!queued_.empty() && int(active_.size()) < limits_.maxInFlight) {
        std::shared_ptr<web::detail::Transfer> transfer = std::move(queued_.front());
        queued_.pop_front();
        auto active = std::make_unique<Active>();
        active->transfer = transfer;
        active->cap = transfer->picture ? limits_.maxPictureBytes : limits_.maxTextBytes;
        CURL* easy = curl_easy_init();
        if (!easy) {
            fail(*transfer, "the web client could not start a transfer");
            continue;
        }
        active->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(limits_.maxRedirects));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);  // against the system's CA store
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.requestTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(active->cap));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Shopkeep");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->curlError);
        if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            fail(*transfer, "the web client could not start a transfer");
            continue;
        }
        active_.push_back(std::move(active));
    }
}

void WebModule::finish(Active& active, int curlResult) {
    web::detail::Transfer& t = *active.transfer;
    long status = 0;
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = status;
    const auto result = CURLcode(curlResult);
    if (active.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        fail(t, fmt::format("the {} is larger than {} bytes", t.picture ? "picture" : "body",
                            active.cap));
        return;
    }
    if (result != CURLE_OK) {
        fail(t, active.curlError[0] ? active.curlError : curl_easy_strerror(result));
        return;
    }
    if (status >= 400) {
        fail(t, fmt::format("the server answered {}", status));
        return;
    }
    if (!t.picture) {
        t.response.text = std::move(active.body);
        t.done = true;
        return;
    }
    auto decoding = std::make_unique<Decoding>();
    decoding->transfer = active.transfer;
    decoding->body = std::move(active.body);
    Decoding* d = decoding.get();
    d->finished = std::async(std::launch::async, [d, maxPixels = limits_.maxPicturePixels] {
        auto bytes = std::span(reinterpret_cast<const uint8_t*>(d->body.data()), d->body.size());
        d->picture = Texture::decode(bytes, maxPixels, d->error);
    });
    decoding_.push_back(std::move(decoding));
    active.decoding = true;
}

// A transfer whose routine has ended (its object hidden or removed) is held by this module
// alone: it is stopped, and a queued one never starts.
void WebModule::dropAbandoned() {
    std::erase_if(queued_, [](const auto& t) { return t.use_count() == 1; });
    for (size_t i = active_.size(); i-- > 0;)
        if (active_[i]->transfer.use_count() == 1) remove(i);
}

void WebModule::remove(size_t index) {
    Active& active = *active_[index];
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), active.easy);
    curl_easy_cleanup(active.easy);
    if (!active.transfer->done && !active.decoding)
        fail(*active.transfer, "stopped before it ended");
    active_.erase(active_.begin() + long(index));
}

}  // namespace engine
