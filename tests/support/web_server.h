#pragma once
// A web server on 127.0.0.1 for tests and benchmarks (cpp-httplib), on a port of its own, in a
// thread of its own; it stops when it goes. Handlers are set on `server` before start().
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

template <class S = httplib::Server>
class BasicWebServer {
public:
    template <class... Args>
    explicit BasicWebServer(Args&&... args) : server(std::forward<Args>(args)...) {}
    ~BasicWebServer() { stop(); }
    BasicWebServer(const BasicWebServer&) = delete;
    BasicWebServer& operator=(const BasicWebServer&) = delete;

    /// Binds `port` (0: a free one) and serves; returns once requests can come.
    void start(int port = 0) {
        port_ = port ? (server.bind_to_port("127.0.0.1", port) ? port : -1)
                     : server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        if (!thread_.joinable()) return;
        server.stop();
        thread_.join();
    }

    int port() const { return port_; }
    /// "http://127.0.0.1:PORT" followed by `path` (which starts with '/').
    std::string url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    S server;

private:
    int port_ = 0;
    std::thread thread_;
};

using WebServer = BasicWebServer<>;
