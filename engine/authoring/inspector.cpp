/*
 * Shows the loaded objects in ImGui panels over the game and lets them be changed there.
 * handleEvent feeds SDL events to ImGui and decides which ones the game still sees;
 * afterLateUpdate builds the panels and finishes ImGui's frame; draw, reached through the
 * renderer's overlay, submits that finished frame. Widgets work on copies, and their changes meet
 * in edit, which applies them or keeps the fault for the panel. The ImGui context is made at the
 * first opening and lives until shutdown, across closings.
 */
#include "engine/authoring/inspector.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/authoring/field_edit.h"
#include "engine/authoring/picking.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine_interface/scenes.h"

namespace engine {
namespace {

constexpr float kTreeWidth = 300, kPanelWidth = 420;  // points
const ImVec4 kFaultColour{1, 0.45f, 0.4f, 1};

// Walks up from `o` itself, so an object counts as its own ancestor; callers who mean a strict one
// must exclude that case. A null `o` gives false.
bool isAncestor(const Object& of, const Object* o) {
    for (; o; o = o->parent())
        if (o == &of) return true;
    return false;
}

}  // namespace

// [SECTION] Opening, events and drawing

Inspector::Inspector(Window& window) : window_(window) {}

Inspector::~Inspector() {
    shutdown();
}

void Inspector::start() {
    if (started_) return;
    started_ = true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panels' places are not kept between runs
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.94f;
    ImGui_ImplSDL2_InitForOpenGL(window_.sdlWindow(), window_.glContext());
    ImGui_ImplOpenGL3_Init(window_.isGles() ? "#version 300 es" : "#version 330 core");
}

void Inspector::shutdown() {
    // Closing first takes the overlay off the renderer while the ImGui context still exists. A
    // second call, as from the destructor after a shutdown, finds both flags false and does
    // nothing.
    setOpen(false);
    if (!started_) return;
    started_ = false;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void Inspector::setOpen(bool open) {
    if (open == open_) return;
    // The context must exist before the renderer gets the overlay, because draw asks ImGui for its
    // data straight away.
    if (open) start();
    open_ = open;
    if (Renderer* renderer = world().module<Renderer>())
        renderer->setOverlay(open ? this : nullptr);
}

bool Inspector::handleEvent(const SDL_Event& e) {
    // Repeats are left out, so holding the key down does not flip the panels open and shut.
    const bool toggle = e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == kToggleKey;
    if (toggle) setOpen(!open_);
    // The toggling press is taken and not passed to ImGui; while closed, every other event goes on
    // to the game.
    if (toggle || !open_) return toggle;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (io.WantCaptureMouse) return true;
            if (e.button.button != SDL_BUTTON_RIGHT) return false;
            pick(e.button.x, e.button.y);
            return true;
        case SDL_MOUSEBUTTONUP:
            // The right button's release is taken wherever it happens, as its press was either
            // captured or used for picking, so the game does not see half a click.
            return io.WantCaptureMouse || e.button.button == SDL_BUTTON_RIGHT;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return io.WantCaptureKeyboard;
        case SDL_TEXTINPUT:
            return io.WantTextInput;
        default:
            return false;
    }
}

void Inspector::pick(int x, int y) {
    // SDL gives points; the game's screen is in the drawable's pixels.
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_.sdlWindow(), &points, &pointsHigh);
    // In a window 1280 points wide with a drawable of 2560 pixels, sx is 2 and a click at x 100
    // picks at 200. A size of zero falls back to 1 instead of dividing by it.
    const float sx = points > 0 ? float(window_.pixelWidth()) / float(points) : 1;
    const float sy = pointsHigh > 0 ? float(window_.pixelHeight()) / float(pointsHigh) : 1;
    select(pickAt(world(), {float(x) * sx, float(y) * sy}));
}

void Inspector::select(Object* object) {
    selected_ = Ref<Object>(object);
    // The path is kept beside the reference because it outlives the object; clearing both is what
    // makes a deselection last.
    selectedPath_ = object ? object->path() : std::string();
    reveal_ = object != nullptr;
    fault_.clear();
}

void Inspector::draw(int width, int height) {
    ImDrawData* data = ImGui::GetDrawData();
    if (!open_ || !data || !data->Valid || data->DisplaySize.x <= 0) return;
    // A capture may be larger than the window: the panels grow with it.
    const ImVec2 scale = data->FramebufferScale;
    // A target 1920 wide over a display 1280 wide gives a scale of 1.5. The old scale is put back
    // after drawing, so that this target's size does not stay in ImGui's data.
    data->FramebufferScale = {float(width) / data->DisplaySize.x,
                              float(height) / data->DisplaySize.y};
    ImGui_ImplOpenGL3_RenderDrawData(data);
    data->FramebufferScale = scale;
}

// [SECTION] The panels

void Inspector::afterLateUpdate(float) {
    if (!open_) return;
    // What a reload made anew is found again by its path.
    if (!selected_ && !selectedPath_.empty()) selected_ = Ref<Object>(findByPath(selectedPath_));
    // Both backends start their frame before ImGui does, since NewFrame works from the display
    // size and input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const ImVec2 display = ImGui::GetIO().DisplaySize;

    ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({kTreeWidth, display.y}, ImGuiCond_Always);
    ImGui::Begin("Objects", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
    ImGui::TextDisabled("F1 closes; right-click picks in the view");
    for (Object* root : world().roots())
        tree(*root);
    // Cleared after one pass over the tree, so the user can fold the branches again. A reference
    // followed in the panel below sets it later in the frame, and the next frame's tree honours
    // it.
    reveal_ = false;
    ImGui::End();

    ImGui::SetNextWindowPos({display.x - kPanelWidth, 0}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({kPanelWidth, display.y}, ImGuiCond_Always);
    ImGui::Begin("Inspector", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
    if (Object* o = selected_.get())
        objectPanel(*o);
    else
        ImGui::TextDisabled("Nothing selected: pick an object in the tree or the view.");
    ImGui::End();
    ImGui::Render();
}

void Inspector::tree(Object& o) {
    if (o.isRemoved()) return;
    // The address keeps the fixed labels "##active" and "##node" apart between objects, even those
    // with equal names.
    ImGui::PushID(&o);
    bool active = o.activeSelf();
    if (ImGui::Checkbox("##active", &active)) edit(o, nullptr, "active", active);
    ImGui::SameLine();
    Object* chosen = selected_.get();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (chosen == &o) flags |= ImGuiTreeNodeFlags_Selected;
    if (reveal_ && chosen != &o && isAncestor(o, chosen)) ImGui::SetNextItemOpen(true);
    // The style push here and the pop below test the same flag, so nothing between them may change
    // it; the checkbox's edit has already happened above.
    if (!o.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
    const bool opened = ImGui::TreeNodeEx("##node", flags, "%s%s", o.name().c_str(),
                                          o.isKept() ? "  (kept across scenes)" : "");
    if (!o.activeInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow only folds or unfolds the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) select(&o);
    if (reveal_ && chosen == &o) ImGui::SetScrollHereY();
    if (opened) {
        for (Object* child : o.children())
            tree(*child);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void Inspector::objectPanel(Object& o) {
    ImGui::TextUnformatted(o.name().c_str());
    ImGui::TextDisabled("%s", o.path().c_str());
    ImGui::Text("tag %s", o.tag().c_str());
    bool active = o.activeSelf();
    if (ImGui::Checkbox("active", &active)) edit(o, nullptr, "active", active);
    ImGui::SameLine();
    ImGui::TextDisabled(o.activeInHierarchy() ? "(shown)" : "(hidden by a parent)");
    if (!fault_.empty()) ImGui::TextColored(kFaultColour, "Refused: %s", fault_.c_str());
    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) transformRows(o);
    for (const auto& c : o.components()) {
        ImGui::PushID(c.get());
        bool enabled = c->enabled();
        if (ImGui::Checkbox("##enabled", &enabled)) edit(o, c.get(), "enabled", enabled);
        ImGui::SameLine();
        if (ImGui::CollapsingHeader(c->type().name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            // valueWidget reports a change by path alone; editing_ tells the private edit which
            // component that path belongs to, and is set just while these widgets run.
            editing_ = c.get();
            for (const FieldInfo& f : c->type().fields.fields)
                valueWidget(f.name, f.address(c.get()), *f.type, f.name, *this);
            editing_ = nullptr;
        }
        ImGui::PopID();
    }
}

void Inspector::transformRows(Object& o) {
    const Transform& t = o.transform();
    const std::pair<const char*, Vec3> rows[] = {
        {"position", t.localPosition()},
        {"rotation", t.localEulerAngles()},
        {"scale", t.localScale()},
    };
    // The rows are copies, so a drag reaches the object through edit alone. Dragging one number
    // sends all three, as the setters take a whole vector.
    for (auto [name, value] : rows) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(name);
        ImGui::SameLine(ImGui::GetContentRegionAvail().x * 0.4f);
        ImGui::SetNextItemWidth(-1);
        if (ImGui::DragFloat3((std::string("##") + name).c_str(), &value.x, 0.01f))
            edit(o, nullptr, name, Json{value.x, value.y, value.z});
    }
}

// [SECTION] Changes

bool Inspector::edit(Object& object, Component* component, const std::string& path,
                     const Json& value) {
    std::string fault;
    if (!(component ? setField(*component, path, value, fault)
                    : setObjectValue(object, path, value, fault))) {
        fault_ = fault;
        return false;
    }
    fault_.clear();
    // Called after the change is in place and not for refused ones, so a listener can record what
    // it is told as applied.
    if (edited) edited(object, component, path, value);
    return true;
}

void Inspector::edit(const std::string& path, const Json& value) {
    // Without a component being drawn the path has no owner, and the change is dropped.
    if (editing_) edit(editing_->object(), editing_, path, value);
}

void Inspector::follow(Object& target) {
    select(&target);
}

}  // namespace engine
