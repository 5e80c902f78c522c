#pragma once
// The gameplay UI template instanced in an otherwise empty headless world on a fresh store,
// with the screen set to a phone's size before anything starts (as the app sets it).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_options.h"
#include "app/engine_modules.h"
#include "engine/core/world.h"
#include "engine/input/input_injection.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/ui_module.h"
#include "engine_interface/prefs.h"
#include "engine_interface/scenes.h"
#include "engine_interface/screen.h"
#include "engine_interface/ui.h"
#include "game_common/prefs_constants.h"
#include "tests/support/app_world.h"
#include "tests/support/phone_screens.h"
#include "tests/support/temp_folder.h"

namespace gameplay_ui_test {

/// Which visit of the gameplay scene: the first (the opening plays), one after the opening
/// (the guide line shows), or a later one (the controls are up from the first frame).
enum class Visit { First, AfterOpening, Later };

class GameplayUi {
public:
    explicit GameplayUi(Screen screen, Visit visit = Visit::Later) {
        engine::screen::setSize(screen.width, screen.height);
        world_ = makeAppWorld(folder_.path());
        if (visit != Visit::First) engine::prefs::setInt(PrefsConstants::Starting_Animation, 1);
        if (visit == Visit::Later) engine::prefs::setInt(PrefsConstants::GuideLine_Complete, 1);
        if (const engine::Object* ui = engine::loadTemplate("GameplayUI"))
            root_ = &engine::instantiate(*ui);
        frame();
    }

    engine::Object* root() const { return root_; }
    void frame() { world_->frame(1.0f / 60); }

    /// The object at `path` under the root; a failed expectation and the root when missing.
    engine::Object& at(std::string_view path) const {
        engine::Object* found = root_->find(path);
        EXPECT_NE(found, nullptr) << "no " << path << " in the gameplay UI";
        return found ? *found : *root_;
    }
    bool active(std::string_view path) const { return at(path).activeInHierarchy(); }
    void show(std::string_view path, bool shown) const { at(path).setActive(shown); }
    std::string text(std::string_view path) const {
        auto* t = at(path).getComponent<engine::Text>();
        EXPECT_NE(t, nullptr) << path << " has no text";
        return t ? t->text : "";
    }

    const engine::UiLayout& layout() const {
        engine::UiModule& ui = *world_->module<engine::UiModule>();
        ui.layoutNow();
        return ui.layout();
    }
    /// Where the object is on the screen, in pixels from the top left, as laid out now.
    engine::Rect screenRect(std::string_view path) const {
        layout();
        auto* rect = at(path).getComponent<engine::RectTransform>();
        EXPECT_NE(rect, nullptr) << path << " has no rect";
        return rect ? rect->screenRect() : engine::Rect{};
    }
    /// What a finger put down at `point` would work: the nearest pointer handler above the
    /// top-most element there, as the UI module routes it; nullptr for nothing.
    const engine::Component* handlerAt(engine::Vec2 point) const {
        const engine::UiLayout& l = layout();
        auto nodes = l.nodes();
        for (int i = l.hit(point); i >= 0; i = nodes[size_t(i)].parent) {
            const engine::UiNode& n = nodes[size_t(i)];
            for (const engine::Component* c : {static_cast<const engine::Component*>(n.button),
                                               static_cast<const engine::Component*>(n.slider),
                                               static_cast<const engine::Component*>(n.field),
                                               static_cast<const engine::Component*>(n.joystick),
                                               static_cast<const engine::Component*>(n.pad)})
                if (c && c->enabled()) return c;
        }
        return nullptr;
    }
    /// A finger's tap at the centre of the button at `path`, played in the next frame.
    void tap(std::string_view path) {
        ASSERT_TRUE(active(path)) << path << " is not shown";
        engine::input::inject::pointerDown(0, screenRect(path).center());
        engine::input::inject::pointerUp(0, screenRect(path).center());
        frame();
    }

private:
    TempFolder folder_;
    std::unique_ptr<engine::World> world_;
    engine::Object* root_ = nullptr;
};

/// Every button shown now under `root`, in tree order.
inline void shownButtons(engine::Object& root, std::vector<engine::Button*>& out) {
    if (!root.activeInHierarchy()) return;
    if (auto* b = root.getComponent<engine::Button>()) out.push_back(b);
    for (engine::Object* child : root.children())
        shownButtons(*child, out);
}

}  // namespace gameplay_ui_test
