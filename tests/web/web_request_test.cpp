// Web requests against a local server: what arrives, every bound at its edge, and every kind of
// bad answer ending as a failed response that names the address and the cause, with nothing
// left running.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/web/web_module.h"
#include "engine_interface/scenes.h"
#include "engine_interface/web.h"
#include "tests/support/png_bytes.h"
#include "tests/support/web_server.h"

using namespace engine;

namespace {

// A component without behaviour of its own. It gives the fetching routines an owner, and
// deactivating its object ends them.
struct Fetcher : Component {
    static constexpr const char* kTypeName = "TestWebFetcher";
};

/// What a fetching routine got; shared, since the routine may end after the test's look.
struct Fetched {
    // Set after the response is stored, so a test that sees it true can read the whole response.
    bool done = false;
    web::Response response;
};

// The address and the shared result are taken by value because a coroutine keeps its parameters in
// its own frame. References could dangle once the caller returned while the request was still
// waiting.
Routine fetch(std::string url, bool picture, std::shared_ptr<Fetched> out) {
    web::Request request = picture ? web::getPicture(url) : web::get(url);
    out->response = co_await request;
    out->done = true;
}

constexpr size_t kFiftyMegabytes = 50u << 20;

// Runs a local server and a world with a web module side by side. The handlers run on the server's
// threads while the test steps frames on its own, so the counters and the release flag they share
// are atomic.
class WebRequest : public ::testing::Test {
protected:
    // The handlers are registered before the server starts, and the web module is added last, with
    // its default limits.
    void SetUp() override {
        httplib::Server& s = server.server;
        s.Get("/list", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"CrossPromoUnits": []})", "application/json");
        });
        s.Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngBytes(32, 16, 0x3366CCFF), "image/png");
        });
        s.Get("/largest.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngBytes(2048, 2048, 0x101010FF), "image/png");
        });
        s.Get("/missing",
              [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // Counts down one redirect at a time, so /hop/n takes exactly n redirects: /hop/2 leads to
        // /hop/1, then to /hop/0, which answers. The pattern admits only digits, which is what
        // stoi needs.
        s.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            if (left == 0)
                res.set_content("arrived", "text/plain");
            else
                res.set_redirect(server.url("/hop/" + std::to_string(left - 1)));
        });
        s.Get("/text-at-cap", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(web::kMaxTextBytes, 'a'), "text/plain");
        });
        s.Get("/text-over-cap", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(web::kMaxTextBytes + 1, 'a'), "text/plain");
        });
        // Fifty megabytes, with and without a length announced first; counts what it sent.
        s.Get("/fifty-mb", [this](const httplib::Request&, httplib::Response& res) {
            // This form announces the length in the header, so a client can know the size before
            // any of the body comes.
            res.set_content_provider(kFiftyMegabytes, "text/plain", provideZeros());
        });
        s.Get("/fifty-mb-chunked", [this](const httplib::Request&, httplib::Response& res) {
            // A chunked answer announces no length, so the client can find it too large only by
            // counting what arrives.
            res.set_chunked_content_provider("text/plain",
                                             [this](size_t offset, httplib::DataSink& sink) {
                                                 // The 64 KB blocks reach the total after 800 calls,
                                                 // and done() then ends the answer. Returning false
                                                 // instead would mean a broken transfer.
                                                 if (offset >= kFiftyMegabytes) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 return writeZeros(sink);
                                             });
        });
        s.Get("/picture-over-cap", [](const httplib::Request&, httplib::Response& res) {
            // The picture itself is tiny and valid, so the size of the file is the one limit it
            // breaks.
            std::string file = pngBytes(8, 8, 0xFFFFFFFF);
            file.resize(web::kMaxPictureBytes + 1, '\0');  // bytes after the end are allowed
            res.set_content(file, "image/png");
        });
        // The declared type says PNG but the body is HTML, so the body itself has to be examined.
        s.Get("/not-a-picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>hello</html>", "image/png");
        });
        s.Get("/huge-header.png", [](const httplib::Request&, httplib::Response& res) {
            // The claimed size is 900 million pixels, or 3.6 GB at four bytes each, from a very
            // small answer.
            res.set_content(pngHeaderClaiming(30000, 30000), "image/png");
        });
        s.Get("/just-over-pixels.png", [](const httplib::Request&, httplib::Response& res) {
            // 2048 x 2049 is 4,196,352 pixels, one row of 2048 more than the largest picture
            // taken.
            res.set_content(pngHeaderClaiming(2048, 2049), "image/png");
        });
        // One byte a second, until the client goes.
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                if (!sink.write("x", 1)) return false;
                std::this_thread::sleep_for(std::chrono::seconds(1));
                return true;
            });
        });
        // Holds the answer until released (or 10 s), noting how many are held at once.
        s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            int now = ++held;
            // Raises the maximum without a lock. When the exchange fails, seen is reloaded with
            // the current value and the test is made again: with now at 3, a stored 2 is replaced,
            // but if another thread has just stored 4, the loop ends and the 4 stays.
            for (int seen = mostHeld.load();
                 now > seen && !mostHeld.compare_exchange_weak(seen, now);) {
            }
            // The limit lets the handler's thread finish even when a test stops early and never
            // sets the release flag.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!release && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --held;
            res.set_content("held", "text/plain");
        });
        server.start();
        addWeb({});
    }

    void addWeb(WebModule::Limits limits) {
        // The world owns both the module and the host object; the fixture keeps plain pointers to
        // them.
        web = &world.addModule(std::make_unique<WebModule>(limits));
        host = &createObject("Host").addComponent<Fetcher>();
    }

    // Starts a fetch and returns at once. The result fills in later, while frames are stepped, so
    // the caller must pump before reading it.
    std::shared_ptr<Fetched> request(const std::string& url, bool picture = false) {
        auto out = std::make_shared<Fetched>();
        host->startRoutine(fetch(url, picture, out));
        return out;
    }

    /// Steps frames (sleeping a little between them) until `done` or `seconds` of wall time.
    bool pumpUntil(const std::function<bool()>& done, double seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the clock, so one that already holds succeeds without
        // stepping a frame. A condition that is never true turns this into a plain wait that keeps
        // frames running.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.frame(1 / 60.f);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::function<bool(size_t, size_t, httplib::DataSink&)> provideZeros() {
        // The length still wanted is not used: a full block is written each time. That fits
        // because fifty megabytes is exactly 800 blocks of 64 KB; a total that is no multiple of
        // the block would be overrun.
        return [this](size_t offset, size_t length, httplib::DataSink& sink) {
            return writeZeros(sink);
        };
    }
    bool writeZeros(httplib::DataSink& sink) {
        static const std::string block(64 * 1024, '0');
        // The write fails once the client has gone, and false then ends the transfer. Only blocks
        // the sink accepted are added to the count, which is how a test can tell that the client
        // stopped early.
        if (!sink.write(block.data(), block.size())) return false;
        sent += block.size();
        return true;
    }

    WebServer server;  // goes after the world, whose transfers keep connections open
    World world;
    WebModule* web = nullptr;
    Fetcher* host = nullptr;
    // One total for both fifty-megabyte routes.
    std::atomic<size_t> sent{0};
    std::atomic<int> held{0}, mostHeld{0};
    std::atomic<bool> release{false};
    long frames = 0;
};

TEST_F(WebRequest, TextAndPictureArrive) {
    auto list = request(server.url("/list"));
    auto icon = request(server.url("/icon.png"), true);
    auto largest = request(server.url("/largest.png"), true);
    // The three requests are started together and may finish in any order, so the wait is for all
    // of them.
    ASSERT_TRUE(pumpUntil([&] { return list->done && icon->done && largest->done; }));
    EXPECT_TRUE(list->response.ok()) << list->response.error;
    EXPECT_EQ(list->response.status, 200);
    EXPECT_EQ(list->response.text, R"({"CrossPromoUnits": []})");
    ASSERT_TRUE(icon->response.ok()) << icon->response.error;
    ASSERT_TRUE(icon->response.picture);
    EXPECT_EQ(icon->response.picture->width(), 32);
    EXPECT_EQ(icon->response.picture->height(), 16);
    const auto& px = icon->response.picture->pixels();
    // The colour 0x3366CCFF was given as red, green, blue and alpha from the highest byte down,
    // and the pixels must hold the bytes in that order.
    EXPECT_EQ((std::vector<uint8_t>(px.begin(), px.begin() + 4)),
              (std::vector<uint8_t>{0x33, 0x66, 0xCC, 0xFF}));
    // The largest picture taken: exactly kMaxPicturePixels.
    ASSERT_TRUE(largest->response.ok()) << largest->response.error;
    EXPECT_EQ(long(largest->response.picture->width()) * largest->response.picture->height(),
              web::kMaxPicturePixels);
    EXPECT_EQ(web->inFlight() + web->queued(), 0);
}

TEST_F(WebRequest, BadAnswersAndAddressesFailWithTheAddressAndTheCause) {
    struct Case {
        std::string url;
        bool picture;
        std::string cause;  ///< A part of the error after the address.
    };
    // The address is full of characters that mean something to a shell. It must reach the server
    // as an ordinary path, which no handler matches, hence the 404, and it must appear unchanged
    // in the error.
    const std::string shell = server.url("/a;touch${IFS}/tmp/pwned`id`|$(id)");
    // Causes are matched as parts of the message, not as the whole of it. "onnect", for one, fits
    // both "Connect" and "connect".
    const std::vector<Case> cases = {
        {server.url("/missing"), false, "answered 404"},
        {server.url("/broken"), true, "answered 500"},
        {"file:///etc/passwd", false, "only http:// and https://"},
        {"javascript:alert(1)", true, "only http:// and https://"},
        {"ftp://127.0.0.1/list", false, "only http:// and https://"},
        {server.url("/to-file"), false, "file"},
        {server.url("/text-over-cap"), false, "larger than 1048576 bytes"},
        {server.url("/fifty-mb"), false, "larger than 1048576 bytes"},
        {server.url("/fifty-mb-chunked"), false, "larger than 1048576 bytes"},
        {server.url("/picture-over-cap"), true, "larger than 4194304 bytes"},
        {server.url("/not-a-picture"), true, "not a picture"},
        {server.url("/huge-header.png"), true, "not a picture"},  // over stb's own limit
        {server.url("/just-over-pixels.png"), true, "2048x2049, over the limit"},
        {server.url("/hop/" + std::to_string(web::kMaxRedirects + 1)), false, "redirects"},
        {"http://127.0.0.1:1/list", false, "onnect"},
        {shell, true, "answered 404"},
    };
    std::vector<std::shared_ptr<Fetched>> fetched;
    // The requests are started in one go, more than may run at once, so failures must also free
    // their places for those still queued.
    for (const Case& c : cases)
        fetched.push_back(request(c.url, c.picture));
    ASSERT_TRUE(pumpUntil([&] {
        for (auto& f : fetched)
            if (!f->done) return false;
        return true;
    }));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        const web::Response& r = fetched[i]->response;
        EXPECT_FALSE(r.ok());
        // rfind with position 0 looks only at the start of the string, so the error must begin
        // with the method and the address as requested.
        EXPECT_EQ(r.error.rfind("GET " + cases[i].url + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(cases[i].cause), std::string::npos) << r.error;
        EXPECT_TRUE(r.text.empty());
        EXPECT_FALSE(r.picture);
    }
    EXPECT_EQ(web->inFlight() + web->queued(), 0);
    // Stopped at the cap, not read to the end: TCP buffers hold a few megabytes at most.
    EXPECT_LT(sent.load(), kFiftyMegabytes / 4);
}

TEST_F(WebRequest, BoundsHoldAtTheirEdge) {
    auto atCap = request(server.url("/text-at-cap"));
    // The counterpart of the case with one hop more: exactly the permitted number of redirects
    // must still arrive.
    auto hops = request(server.url("/hop/" + std::to_string(web::kMaxRedirects)));
    ASSERT_TRUE(pumpUntil([&] { return atCap->done && hops->done; }));
    EXPECT_TRUE(atCap->response.ok()) << atCap->response.error;
    EXPECT_EQ(atCap->response.text.size(), web::kMaxTextBytes);
    EXPECT_EQ(hops->response.text, "arrived") << hops->response.error;
}

TEST_F(WebRequest, TlsPeersAreVerified) {
    // A second server, with its own certificate and key from the test data. It is checked before
    // use because an unreadable certificate would also make the request fail, for the wrong
    // reason.
    BasicWebServer<httplib::SSLServer> tls(SHOPKEEP_TEST_DATA "/test_cert.pem",
                                           SHOPKEEP_TEST_DATA "/test_key.pem");
    ASSERT_TRUE(tls.server.is_valid());
    tls.server.Get("/list", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("trusted?", "text/plain");
    });
    tls.start();
    // A self-signed certificate is in no system store.
    auto f = request(tls.url("/list", "https"));
    ASSERT_TRUE(pumpUntil([&] { return f->done; }));
    EXPECT_FALSE(f->response.ok());
    EXPECT_NE(f->response.error.find("certificate"), std::string::npos) << f->response.error;
}

TEST_F(WebRequest, AtMostAFewRunAtOnceAndTheRestWaitInOrder) {
    std::vector<std::shared_ptr<Fetched>> fetched;
    // Two more than may run at once, so that two must be left in the queue.
    for (int i = 0; i < web::kMaxInFlight + 2; ++i)
        fetched.push_back(request(server.url("/hold")));
    // The count comes from the server, so the wait ends when that many requests have really
    // arrived, not merely been started.
    ASSERT_TRUE(pumpUntil([&] { return held.load() == web::kMaxInFlight; }));
    pumpUntil([] { return false; }, 0.2);  // time for a fifth, were it let through
    // The highest count is checked, not the present one, so even a brief excess would be seen.
    EXPECT_EQ(mostHeld.load(), web::kMaxInFlight);
    EXPECT_EQ(web->inFlight(), web::kMaxInFlight);
    EXPECT_EQ(web->queued(), 2);
    // The flag stays set, so the queued requests are answered without being held when their turn
    // comes.
    release = true;
    ASSERT_TRUE(pumpUntil([&] {
        for (auto& f : fetched)
            if (!f->done) return false;
        return true;
    }));
    for (auto& f : fetched)
        EXPECT_EQ(f->response.text, "held") << f->response.error;
}

TEST_F(WebRequest, ATransferWhoseRoutineEndedStops) {
    auto held1 = request(server.url("/hold"));
    // Waits until the server holds the request, so that a transfer under way is stopped and not
    // one still queued.
    ASSERT_TRUE(pumpUntil([&] { return held.load() == 1; }));
    host->object().setActive(false);  // ends the routine, and so its wait
    world.frame(1 / 60.f);
    EXPECT_EQ(web->inFlight() + web->queued(), 0);
    // The routine ended inside its co_await, so the lines after it never ran and the result stays
    // untouched.
    EXPECT_FALSE(held1->done);
    // Lets the handler return now; otherwise it would hold its server thread for up to ten
    // seconds.
    release = true;
}

TEST(WebRequestBounds, TimeOutsEndSlowServersWhileFramesGoOn) {
    // Declared before the world so that it is destroyed after it, as in the fixture.
    WebServer server;
    server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // The answer never ends but keeps making progress, a byte each half second. The limit on
        // the whole request has to stop it.
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            if (!sink.write("x", 1)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return true;
        });
    });
    server.start();
    // A listener that accepts nothing and whose queue is full: connecting never completes.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so the system picks a free one. getsockname reads it back below,
    // for the fillers and for the request.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, so that connect returns at once even when the queue is full. The results
        // are not looked at: the sockets are there to take up the queue and must stay open until
        // the requests have ended.
        int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(s);
    }

    World world;
    WebModule::Limits limits;
    // The two limits end different requests: the stuck one cannot connect and should fail after
    // about 0.4 s, the slow one connects and should be cut off after about 1.5 s. They run side by
    // side, so the whole should take about 1.5 s.
    limits.connectTimeoutMs = 400;
    limits.requestTimeoutMs = 1500;
    WebModule& web = world.addModule(std::make_unique<WebModule>(limits));
    Fetcher& host = createObject("Host").addComponent<Fetcher>();
    auto slow = std::make_shared<Fetched>(), stuck = std::make_shared<Fetched>();
    host.startRoutine(fetch(server.url("/slow"), false, slow));
    host.startRoutine(
        fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", false, stuck));
    const auto began = std::chrono::steady_clock::now();
    long frames = 0;
    // The clock bounds the loop, so a request that never ended would fail the test and not hang
    // it.
    while ((!slow->done || !stuck->done) &&
           std::chrono::steady_clock::now() - began < std::chrono::seconds(20)) {
        world.frame(1 / 60.f);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The sockets are closed before the assertion, since a failing ASSERT returns from the test at
    // once and would leave them open.
    for (int s : fillers)
        close(s);
    close(listener);
    ASSERT_TRUE(slow->done && stuck->done);
    EXPECT_NE(slow->response.error.find("timed out"), std::string::npos) << slow->response.error;
    EXPECT_NE(stuck->response.error.find("Failed to connect"), std::string::npos)
        << stuck->response.error;
    EXPECT_LT(took, 5.0);
    // A frame here sleeps about a millisecond, so 1.5 s has room for far more than 100. A frame
    // that blocked on a transfer would bring the count down to a handful.
    EXPECT_GT(frames, 100) << "the frames stalled while the transfers waited";
    EXPECT_EQ(web.inFlight() + web.queued(), 0);
}

TEST(WebRequestBounds, AWorldWithoutAWebModuleFailsAtOnce) {
    World world;
    Fetcher& host = createObject("Host").addComponent<Fetcher>();
    auto f = std::make_shared<Fetched>();
    host.startRoutine(fetch("https://example.com/list", false, f));
    // No frame has been stepped: startRoutine runs the routine at once, and the co_await must
    // yield its failed response without suspending.
    EXPECT_TRUE(f->done);  // no wait at all
    EXPECT_NE(f->response.error.find("no web module"), std::string::npos) << f->response.error;
}

}  // namespace
