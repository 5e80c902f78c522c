#pragma once
// The world's web transfers: libcurl's multi interface, moved on once a frame on the main
// thread without blocking it (see engine_interface/web.h for what a request promises). A
// picture is decoded off the main thread, which takes its answer in a later frame: a large
// icon takes milliseconds to decode, more than a frame can spare.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/module.h"
#include "engine_interface/web.h"

namespace engine {

/// The bounds every transfer is held to; tests shorten the time-outs.
struct WebLimits {
    size_t maxTextBytes = web::kMaxTextBytes;
    size_t maxPictureBytes = web::kMaxPictureBytes;
    long maxPicturePixels = web::kMaxPicturePixels;
    int maxRedirects = web::kMaxRedirects;
    long connectTimeoutMs = web::kConnectTimeoutMs;
    long requestTimeoutMs = web::kRequestTimeoutMs;
    int maxInFlight = web::kMaxInFlight;
};

class WebModule : public Module {
public:
    using Limits = WebLimits;

    explicit WebModule(Limits limits = {});
    ~WebModule() override;

    /// Queues a request; it starts in this frame's poll or once a place is free.
    void start(std::shared_ptr<web::detail::Transfer> transfer);
    void beginFrame() override;  ///< Moves transfers on, ends finished ones, starts queued ones.
    void shutdown() override;    ///< Ends every transfer, none of them answered.

    int inFlight() const { return int(active_.size() + decoding_.size()); }
    int queued() const { return int(queued_.size()); }

    struct Active;
    struct Decoding;

private:
    void startQueued();
    void finish(Active& active, int curlResult);
    void dropAbandoned();
    void remove(size_t index);
    void collectDecoded();

    Limits limits_;
    void* multi_ = nullptr;  ///< CURLM*
    std::deque<std::shared_ptr<web::detail::Transfer>> queued_;
    std::vector<std::unique_ptr<Active>> active_;
    std::vector<std::unique_ptr<Decoding>> decoding_;
};

}  // namespace engine
