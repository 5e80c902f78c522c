#pragma once
// The inspector of development builds (Dear ImGui over the game): the tree of loaded objects
// with their active flags, and the selected object's transform and components with every
// reflected field, live. Numbers, bools, texts, colours and enumerations can be changed; each
// change passes the scene loader's checks (setField). The right mouse button picks what the
// ray from the pointer meets in the 3D view. F1 opens and closes it. Closed, it does nothing
// in a frame: the key is the only event it looks at, and nothing is built or drawn.
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/authoring/inspector_values.h"
#include "engine/core/module.h"
#include "engine/render/renderer.h"
#include "engine_interface/object.h"

namespace engine {

class Window;

class Inspector : public Module, public ScreenOverlay, private ValueWidgets {
public:
    static constexpr SDL_Keycode kToggleKey = SDLK_F1;

    explicit Inspector(Window& window);
    ~Inspector() override;

    /// The window's events, before the game's input sees them: true when the inspector takes
    /// the event (its key; while open, what goes to its panels, and the picking button).
    bool handleEvent(const SDL_Event& event);
    void setOpen(bool open);
    bool isOpen() const { return open_; }
    void select(Object* object);
    Object* selected() const { return selected_.get(); }
    /// Changes a value as an author's edit does: of `component` (setField), or with none of the
    /// object itself (setObjectValue); false with the fault, which the panel shows too.
    bool edit(Object& object, Component* component, const std::string& path, const Json& value);
    const std::string& lastFault() const { return fault_; }
    /// Told of every change taken, with the arguments of edit.
    std::function<void(const Object&, const Component*, const std::string&, const Json&)> edited;

    void afterLateUpdate(float dt) override;  ///< Builds the panels while open.
    void draw(int width, int height) override;
    void shutdown() override;

private:
    void edit(const std::string& path, const Json& value) override;
    void follow(Object& target) override;
    void start();
    void tree(Object& object);
    void objectPanel(Object& object);
    void transformRows(Object& object);
    void pick(int x, int y);

    Window& window_;
    bool open_ = false, started_ = false;
    Ref<Object> selected_;
    std::string selectedPath_;  ///< To find it again when a reload makes it anew.
    bool reveal_ = false;       ///< Open the tree down to the selection, once.
    Component* editing_ = nullptr;
    std::string fault_;
};

}  // namespace engine
