#pragma once
// Cross-promotion against a local web server: a scene with a panel and its controller (its
// fields as a test sets them), the app's world with a web module, the ad settings pointed at
// the server, and a list and icons the server serves as a test sets them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ads_analytics/ads_settings.h"
#include "ads_analytics/cross_promotion_controller.h"
#include "ads_analytics/cross_promotion_data_handler.h"
#include "engine/core/world.h"
#include "engine/sdk/analytics_service.h"
#include "engine/web/web_module.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "tests/support/app_world.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/web_server.h"

namespace cross_promo_test {

constexpr float kFrame = 1 / 60.f;
constexpr const char* kListPath = "/lists/com.quorvane.shopkeep.json";

/// A scene with one panel: Panel (Parent) holding IconButton (ClickBtn) with its Icon
/// (GameIcon) and CloseBtn (CrossBtn); the controller on an object after it.
inline std::string panelScene(const std::string& controllerFields) {
    return R"({"objects": [
  {"name": "Analytics", "components": [{"type": "AnalyticsEventsHandler"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform"},
        {"type": "PromotionDefiners", "promotion_Object": "Parent"}], "children": [
      {"name": "IconButton", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button"}, {"type": "PromotionDefiners", "promotion_Object": "ClickBtn"}],
       "children": [
        {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "PromotionDefiners", "promotion_Object": "GameIcon"}]}]},
      {"name": "CloseBtn", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button"}, {"type": "PromotionDefiners", "promotion_Object": "CrossBtn"}]}]}]},
  {"name": "Controller", "components": [{"type": "CrossPromotionController")" +
           controllerFields + R"(}]}
]})";
}

class CrossPromotion : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets.file("scenes"));
        writeScene("Promo", "");
        writeScene("NoPromo", R"(, "isPromotionExist": false)");
        writeScene("Quiet", R"(, "isToShowPromotion": false)");
        world = makeAppWorld(data.path(), assets.path());
        web = &world->addModule(std::make_unique<engine::WebModule>());
        savedBase = AdsPackage::AdsSettings::Instance().crossPromotionBaseUrl;

        httplib::Server& s = server.server;
        s.Get(kListPath, [this](const httplib::Request&, httplib::Response& res) {
            ++listRequests;
            std::lock_guard lock(mutex);
            res.status = listStatus;
            res.set_content(list, "application/json");
        });
        s.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>no picture</html>", "image/png");
        });
        s.Get(R"(/icons/(\w+)\.png)", [](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            if (name == "missing") {
                res.status = 404;
                return;
            }
            const uint32_t colour = name == "red"     ? 0xFF0000FF
                                    : name == "green" ? 0x00FF00FF
                                                      : 0x0000FFFF;
            res.set_content(pngBytes(16, 16, colour), "image/png");
        });
    }

    void TearDown() override {
        world.reset();  // its transfers first, then the server
        AdsPackage::AdsSettings::Instance().crossPromotionBaseUrl = savedBase;
    }

    /// A new run of the app on the same server: a fresh world, nothing fetched yet.
    void newRun() {
        world.reset();
        world = makeAppWorld(data.path(), assets.path());
        web = &world->addModule(std::make_unique<engine::WebModule>());
        listRequests = 0;
    }

    void writeScene(const std::string& name, const std::string& fields) {
        std::ofstream(assets.file("scenes/" + name + ".json")) << panelScene(fields);
    }
    void serve(std::string body, int status = 200) {
        std::lock_guard lock(mutex);
        list = std::move(body);
        listStatus = status;
    }
    /// The server up and the ad settings pointing at it.
    void startServer(int port = 0) {
        server.start(port);
        AdsPackage::AdsSettings::Instance().crossPromotionBaseUrl = server.url("/lists/");
    }
    std::string icon(const std::string& name) const {
        return server.url("/icons/" + name + ".png");
    }
    /// A list of apps "app1", "app2"... with these icon addresses.
    static std::string listOf(std::initializer_list<std::string> icons) {
        std::string units;
        int n = 0;
        for (const std::string& url : icons) {
            const std::string comma = n++ ? "," : "";
            units += comma + R"({"GameUrl": "https://example.com/app)" + std::to_string(n) +
                     R"(", "IconUrl": ")" + url + R"("})";
        }
        return R"({"CrossPromoUnits": [)" + units + "]}";
    }

    void open(const std::string& scene) {
        ASSERT_TRUE(world->loadSceneNow(scene));
        world->frame(kFrame);
    }
    /// Frames of `kFrame`, a millisecond of wall time apart, until `done` (at most 20 s).
    bool pumpUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world->frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Frames as pumpUntil steps them, for `wallSeconds` of wall time.
    void pumpFor(double wallSeconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        pumpUntil([&] { return std::chrono::steady_clock::now() > end; });
    }
    /// Game (or, paused, real) seconds in frames, as fast as they go.
    void seconds(double s) {
        for (long i = 0, n = std::lround(s / kFrame); i < n; ++i)
            world->frame(kFrame);
    }

    CrossPromotionDataHandler* handler() const { return CrossPromotionDataHandler::Instance.get(); }
    CrossPromotionController& controller() const { return *CrossPromotionController::Instance; }
    bool fetched() const { return handler() && handler()->sprites->size() == 3; }
    bool panelShown() const {
        engine::Object* panel = engine::findByPath("UI/Panel");
        return panel && panel->activeInHierarchy();
    }
    const engine::Texture* shownIcon() const {
        return engine::findByPath("UI/Panel/IconButton/Icon")
            ->getComponent<engine::Image>()
            ->sprite.get();
    }
    bool press(const std::string& path) {
        return engine::findByPath(path)->getComponent<engine::Button>()->press();
    }

    TempFolder data, assets;
    WebServer server;  // outlives the world
    std::unique_ptr<engine::World> world;
    engine::WebModule* web = nullptr;
    std::string savedBase;
    std::mutex mutex;
    std::string list;
    int listStatus = 200;
    std::atomic<int> listRequests{0};
};

}  // namespace cross_promo_test
