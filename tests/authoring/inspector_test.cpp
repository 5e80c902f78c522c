// The inspector over the shop in a window (run under Xvfb): closed it does nothing in a frame;
// open it draws its panels over the game; every edit goes through the loader's checks; the
// right button picks what the ray from the pointer meets.
#if SHOPKEEP_DEV_TOOLS
#include "engine/authoring/inspector.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/engine_modules.h"
#include "engine/authoring/picking.h"
#include "engine/core/random_seed.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/dump.h"
#include "engine_interface/physics.h"
#include "engine_interface/player.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/ui.h"
#include "game_common/prefs_constants.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// Each test gets its own window, data folder and world, with the inspector added as a module and
// the game scene already two frames old.
class InspectorShop : public ::testing::Test {
protected:
    // The order matters: types are registered before a scene is read, and the seed and the two
    // stored flags are set before GamePlay loads, so the scene starts with them in place.
    void SetUp() override {
        registerTypes();
        engine::platform::setDataFolder(data.path());
        window = engine::Window::open({.title = "inspector", .frameCap = 0});
        ASSERT_NE(window, nullptr) << "no window (run under Xvfb)";
        world = std::make_unique<engine::World>(engine::WorldOptions{.headless = false});
        addEngineModules(*world, AppOptions{}, window.get());
        // The world takes ownership; the fixture keeps only a plain pointer, good for as long as
        // the world lives.
        inspector = &world->addModule(std::make_unique<engine::Inspector>(*window));
        engine::random::seed(7);
        engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
        engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
        ASSERT_TRUE(world->loadSceneNow("GamePlay"));
        frames(2);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an assertion ended SetUp early, and without a window
        // there is no world yet.
        if (world) world->shutdown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world->frame(kFrame);
    }
    // Throws instead of asserting, because the ASSERT macros return without a value and this must
    // return a reference. The type name has to be a registered one, since the lookup's result is
    // dereferenced at once.
    engine::Component& component(const char* path, const char* type) {
        engine::Object* o = engine::findByPath(path);
        if (!o) throw std::runtime_error(std::string("no ") + path);
        engine::Component* c = o->getComponent(*engine::findComponentType(type));
        if (!c) throw std::runtime_error(std::string(path) + " has no " + type);
        return *c;
    }
    /// The left panel's pixels, as the last frame drew them.
    std::vector<uint8_t> leftPanel() {
        std::vector<uint8_t> rgba;
        // Draws once more without stepping the world, so the game state behind two calls differs
        // only by the frames run between them.
        world->module<engine::Renderer>()->drawFrame();
        world->module<engine::Renderer>()->readPixels(20, 200, 200, 200, rgba);
        return rgba;
    }

    // Members are destroyed in reverse order: the world goes before the window its modules were
    // given, and the data folder goes last.
    TempFolder data;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::World> world;
    engine::Inspector* inspector = nullptr;
};

TEST_F(InspectorShop, ClosedItBuildsAndDrawsNothing) {
    frames(30);
    EXPECT_FALSE(inspector->isOpen());
    // A null context shows that ImGui is created on first opening, not when the module is added.
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr) << "set up before it was ever opened";
    const auto game = leftPanel();

    inspector->setOpen(true);
    frames(2);
    // Taken before leftPanel() draws again, so the equality at the end also covers that extra
    // draw: drawing alone must not begin a new ImGui frame.
    const int built = ImGui::GetFrameCount();
    EXPECT_GT(built, 0);
    EXPECT_NE(leftPanel(), game) << "the open inspector drew nothing over the game";

    inspector->setOpen(false);
    frames(10);
    EXPECT_EQ(ImGui::GetFrameCount(), built) << "closed, it still built its panels";
}

// Each kind of value, taken or refused as a scene file's value is; a refused one changes nothing
// and is not passed on to a recording.
TEST_F(InspectorShop, EditsOfEachKindPassTheLoadersChecks) {
    int passedOn = 0;
    inspector->edited = [&](const engine::Object&, const engine::Component*, const std::string&,
                            const engine::Json&) { ++passedOn; };
    // One edit and its outcome. The value is JSON text, so a string carries its own quotes inside
    // the C++ ones.
    struct Case {
        const char* object;
        const char* type;  ///< nullptr: the object's own value
        const char* path;
        const char* value;
        const char* fault;  ///< nullptr: taken; else a part of the fault
        const char* shown;  ///< the value's dump after the edit (taken or not)
    };
    const char* coins = "GameplayUI/GamePanel/CoinBox/Coins";
    // The rows run in order on the same objects, so a refused row shows what the last taken one
    // left: fontSize stays 30 after "big" and after 3000000000, which is above 2147483647. The
    // refused center [5, 1e9, 0] shows that no part of a bad value is stored, not even the valid
    // 5. A radius of 0.4 is dumped as 0.4000000059604645, the nearest float widened to a double.
    const Case cases[] = {
        {coins, "Text", "fontSize", "30", nullptr, "30"},
        {coins, "Text", "fontSize", "\"big\"", "expected an integer, got \"big\"", "30"},
        {coins, "Text", "fontSize", "3000000000", "integer out of 32-bit range", "30"},
        {coins, "Text", "text", "\"$99\"", nullptr, "\"$99\""},
        {coins, "Text", "text", "99", "expected a string", "\"$99\""},
        {coins, "Text", "color", "[1, 0, 0]", nullptr, "[1.0,0.0,0.0,1.0]"},
        {coins, "Text", "color", "\"#00FF00\"", nullptr, "[0.0,1.0,0.0,1.0]"},
        {coins, "Text", "color", "\"#12\"", "[r, g, b(, a)]", "[0.0,1.0,0.0,1.0]"},
        {"PlayerSam", "Collider", "radius", "0.4", nullptr, "0.4000000059604645"},
        {"PlayerSam", "Collider", "radius", "1e6", "beyond 100000", "0.4000000059604645"},
        {"PlayerSam", "Collider", "center", "[0, 1, 0]", nullptr, "[0.0,1.0,0.0]"},
        {"PlayerSam", "Collider", "center", "[5, 1e9, 0]", "/center/1: number beyond",
         "[0.0,1.0,0.0]"},
        {"PlayerSam", "Collider", "isTrigger", "true", nullptr, "true"},
        {"PlayerSam", "Collider", "isTrigger", "1", "expected true or false", "true"},
        {"PlayerSam", "Collider", "shape", "\"Sphere\"", nullptr, "\"Sphere\""},
        {"PlayerSam", "Collider", "shape", "\"Cone\"", "has no member \"Cone\"", "\"Sphere\""},
        {"PlayerSam", "PlayerCharacter", "view", "null", "cannot be changed in the running game",
         nullptr},
        {"PlayerSam", "PlayerCharacter", "speed", "1", "has no field 'speed'", nullptr},
        {"PlayerSam", "Collider", "enabled", "false", nullptr, nullptr},
        {"PlayerSam", "Collider", "enabled", "\"no\"", "expected true or false", nullptr},
        {"PlayerSam", nullptr, "position", "[1, 0, 2]", nullptr, nullptr},
        {"PlayerSam", nullptr, "position", "[1, 0, 2e5]", "beyond 100000", nullptr},
        {"PlayerSam", nullptr, "active", "false", nullptr, nullptr},
    };
    int taken = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + (c.type ? c.type : "Object") + " " + c.path +
                     " = " + c.value);
        engine::Object* o = engine::findByPath(c.object);
        ASSERT_NE(o, nullptr);
        // A null component directs the edit at the object itself, as for position and active.
        engine::Component* comp = c.type ? &component(c.object, c.type) : nullptr;
        const bool ok = inspector->edit(*o, comp, c.path, engine::Json::parse(c.value));
        // Adds 1 for each accepted edit, to be compared with the callback's count after the loop.
        taken += ok;
        EXPECT_EQ(ok, c.fault == nullptr) << inspector->lastFault();
        if (c.fault) {
            EXPECT_NE(inspector->lastFault().find(c.fault), std::string::npos)
                << inspector->lastFault();
        }
        // Rows without a dump are those on the object itself, on enabled, and on the two
        // PlayerCharacter fields that are refused. A row with one must name a component, since
        // comp is dereferenced here.
        if (c.shown) {
            const engine::FieldInfo* f = comp->type().fields.findField(c.path);
            EXPECT_EQ(engine::dumpValue(f->address(comp), *f->type).dump(), c.shown);
        }
    }
    // 11 of the 23 rows are taken; a callback on a refused edit, or a missing one on a taken edit,
    // breaks the equality.
    EXPECT_EQ(passedOn, taken);
    // Checks the values the table gave no dump for. Collider and position each had a bad edit
    // after the good one, so these also show that the good one stayed.
    engine::Object& sam = *engine::findByPath("PlayerSam");
    EXPECT_FALSE(sam.activeSelf());
    EXPECT_FALSE(component("PlayerSam", "Collider").enabled());
    EXPECT_EQ(sam.transform().localPosition(), engine::Vec3(1, 0, 2));
}

// The first buyer at the counter, under the crosshair in the middle of the screen.
TEST_F(InspectorShop, TheRayFromThePointerPicksTheCustomer) {
    // 12 seconds of game time at 60 steps a second, enough with the fixed seed for the buyer to be
    // at the counter.
    frames(12 * 60);
    engine::Object* picked = engine::pickAt(*world, {640, 360});
    // Must stop the test here, as the next line reads through the pointer.
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->tag(), "Buyer") << picked->path();
    EXPECT_EQ(engine::pickAt(*world, {640, 5}), nullptr) << "the sky is nothing to pick";

    // The button of SDL's own events: the right one picks, and the game does not see it.
    inspector->setOpen(true);
    // Lets the inspector build its panels before it is handed an event.
    frames(2);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // Filled by position in the order of SDL's struct: type, timestamp, window, mouse, button,
    // state, clicks, padding, x, y. The window id is the real one, and the point is the same as in
    // the direct pick above.
    e.button = {SDL_MOUSEBUTTONDOWN,
                0,
                SDL_GetWindowID(window->sdlWindow()),
                0,
                SDL_BUTTON_RIGHT,
                SDL_PRESSED,
                1,
                0,
                640,
                360};
    EXPECT_TRUE(inspector->handleEvent(e));
    // The click must select the very object pickAt found, though two more frames have run since.
    EXPECT_EQ(inspector->selected(), picked);
}

}  // namespace
#endif
