#pragma once
// Web GET requests for a text or a picture, awaited by a timed routine:
//
//   web::Response list = co_await web::get(url);
//   if (!list.ok()) ...  // list.error names the address and the cause
//
// Transfers run in the world's web module, which moves them on at the start of every frame on
// the main thread and never blocks it; the awaiting routine resumes later in the frame in
// which its transfer ended (at the earliest in the frame after the request). A
// routine that ends first (its object hidden or removed) takes its transfer with it. Nothing
// from the network is trusted: only http and https addresses are fetched, redirects only to
// those; TLS peers are verified against the system's certificates; every transfer is bounded in
// time and size, and a picture is decoded only when its header is within the pixel cap. Any
// failure is a failed response, never a crash. A world without a web module (a headless run:
// deterministic, with nothing to reach) fails every request at once.
#include <coroutine>
#include <cstddef>
#include <memory>
#include <string>

#include "engine_interface/routine.h"
#include "engine_interface/texture.h"

namespace engine::web {

/// Longest text body taken (the cross-promotion list is a few kilobytes). [Units: bytes]
inline constexpr size_t kMaxTextBytes = 1 << 20;
/// Longest picture file taken (an app icon is tens of kilobytes). [Units: bytes]
inline constexpr size_t kMaxPictureBytes = 4 << 20;
/// Largest picture decoded, width times height: 2048 x 2048, 16 MB of pixels. [Units: pixels]
inline constexpr long kMaxPicturePixels = 2048L * 2048L;
/// Redirects followed before a request fails.
inline constexpr int kMaxRedirects = 5;
/// Time to connect (name lookup and TLS handshake included). [Units: ms]
inline constexpr long kConnectTimeoutMs = 10'000;
/// Time for the whole request, from its start in the module to its last byte. [Units: ms]
inline constexpr long kRequestTimeoutMs = 30'000;
/// Transfers running at once; later requests wait in order for a free place.
inline constexpr int kMaxInFlight = 4;

/// The outcome of a request.
struct Response {
    long status = 0;                   ///< The HTTP status; 0 when no response came.
    std::string text;                  ///< The body of a text request.
    std::shared_ptr<Texture> picture;  ///< The decoded picture of a picture request.
    std::string error;                 ///< "GET ADDRESS: cause"; empty when it succeeded.
    bool ok() const { return error.empty(); }
};

namespace detail {
/// One request as the module and its awaiting routine share it.
struct Transfer {
    std::string url;
    bool picture = false;
    bool done = false;
    Response response;
};
std::shared_ptr<Transfer> start(std::string url, bool picture);
}  // namespace detail

/// Awaits one request; the result of `co_await` is its Response.
class Request {
public:
    explicit Request(std::shared_ptr<detail::Transfer> transfer) : transfer_(std::move(transfer)) {}
    bool await_ready() const noexcept { return transfer_->done; }
    void await_suspend(std::coroutine_handle<> h) {
        engine::detail::suspendCurrent(
            h, WaitState{WaitState::Kind::Until, 0, [t = transfer_] { return t->done; }});
    }
    Response await_resume() { return std::move(transfer_->response); }

private:
    std::shared_ptr<detail::Transfer> transfer_;
};

/// GET of a text (at most kMaxTextBytes); a status of 400 or above is a failure.
inline Request get(std::string url) {
    return Request(detail::start(std::move(url), false));
}
/// GET of a PNG or JPEG picture (at most kMaxPictureBytes and kMaxPicturePixels), decoded off
/// the main thread; its answer comes in a frame after the last byte.
inline Request getPicture(std::string url) {
    return Request(detail::start(std::move(url), true));
}

}  // namespace engine::web
