/*
 * Draws an ImGui widget for any reflected value, chosen by its kind. valueWidget reads the value
 * into a local, lets ImGui change the local, and reports the result through ValueWidgets::edit
 * without writing to storage itself; a refused change is thus gone at the next frame, when the
 * value is read afresh. Lists and records call valueWidget again for their parts, extending the
 * path in the form setField takes apart. References go to ValueWidgets::follow, while assets and
 * events are shown as text.
 */
#include "engine/authoring/inspector_values.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cmath>

#include "engine_interface/object.h"

namespace engine {
namespace {

const ImVec4 kRefColour{0.55f, 0.8f, 1, 1};

Json numbers(const float* v, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i)
        a.push_back(v[i]);
    return a;
}

// A drag's step grows with the value, so that both 0.02 and 4000 are easy to move.
float dragStep(const float* v, int n) {
    // The step is half a percent of the largest component, but at least 0.01: a largest value of
    // 4000 gives 20, and anything up to 2 gives 0.01. All components share it.
    float largest = 0;
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, std::abs(v[i]));
    return std::max(0.01f, largest * 0.005f);
}

void floats(const char* id, void* storage, int n, const std::string& path, ValueWidgets& w) {
    // Room for four numbers, so `n` may be 1 to 4, and the storage must hold that many floats in a
    // row.
    float v[4];
    std::copy_n(static_cast<const float*>(storage), n, v);
    // No limits are given to the drag; the reader behind edit enforces the bound. A single float
    // is sent as a plain number, not as an array of one, to match what its kind expects.
    if (ImGui::DragScalarN(id, ImGuiDataType_Float, v, n, dragStep(v, n), nullptr, nullptr, "%.3f"))
        w.edit(path, n == 1 ? Json(v[0]) : numbers(v, n));
}

void reference(const char* id, Object* target, ValueWidgets& w) {
    if (!target) {
        ImGui::TextDisabled("none");
        return;
    }
    ImGui::PushStyleColor(ImGuiCol_Text, kRefColour);
    // ImGui hides a label from "##" on, so the id appended to the path keeps the item distinct
    // without being shown.
    if (ImGui::Selectable((target->path() + id).c_str())) w.follow(*target);
    ImGui::PopStyleColor();
}

std::string argumentText(const Value& argument) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // The bool case has to come before the last one, where to_string would turn true into
            // "1". Whatever type falls through to the end must be one that to_string accepts.
            if constexpr (std::is_same_v<V, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<V, Ref<Object>>)
                return v ? v->path() : "none";
            else if constexpr (std::is_same_v<V, std::string>)
                return "\"" + v + "\"";
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else
                return std::to_string(v);
        },
        argument);
}

void event(const Event& e) {
    if (e.calls.empty()) ImGui::TextDisabled("no calls");
    // A call of `open` with the number 3 on component Mover of an object at path Gate reads "Gate:
    // Mover.open(3)"; without a component it reads "Gate: open(3)". A missing target shows as
    // "none" and a missing operation as "?".
    for (const EventCall& call : e.calls)
        ImGui::BulletText("%s: %s%s%s(%s)", call.target ? call.target->path().c_str() : "none",
                          call.component ? call.component->name.c_str() : "",
                          call.component ? "." : "",
                          call.operation ? call.operation->name.c_str() : "?",
                          argumentText(call.argument).c_str());
}

}  // namespace

void valueWidget(const std::string& label, void* p, const ValueType& t, const std::string& path,
                 ValueWidgets& w) {
    // Scopes the shared "##value" id to this label, so labels must differ among siblings. Cases
    // leave the switch by break, never by return, because the matching PopID stands at the end.
    ImGui::PushID(label.c_str());
    const char* id = "##value";
    // Lists and records are trees of their own; every other value is a label and a widget.
    if (t.kind != ValueKind::Array && t.kind != ValueKind::Record && t.kind != ValueKind::Event) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(label.c_str());
        ImGui::SameLine(ImGui::GetContentRegionAvail().x * 0.4f);
        ImGui::SetNextItemWidth(-1);
    }
    switch (t.kind) {
        case ValueKind::Int: {
            int v = *static_cast<const int*>(p);
            // Typed digits count once Enter is pressed, so a half-typed number is not applied; the
            // buttons step by 1, or by 10 with Ctrl.
            if (ImGui::InputInt(id, &v, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
                w.edit(path, v);
            break;
        }
        case ValueKind::Float:
            floats(id, p, 1, path, w);
            break;
        case ValueKind::Vec2:
            floats(id, p, 2, path, w);
            break;
        case ValueKind::Vec3:
            floats(id, p, 3, path, w);
            break;
        case ValueKind::Vec4:
            floats(id, p, 4, path, w);
            break;
        case ValueKind::Bool: {
            bool v = *static_cast<const bool*>(p);
            if (ImGui::Checkbox(id, &v)) w.edit(path, v);
            break;
        }
        case ValueKind::String: {
            std::string v = *static_cast<const std::string*>(p);
            // Reported on Enter; until then ImGui holds the typed text itself, which is why a
            // fresh copy each frame does not erase it.
            if (ImGui::InputText(id, &v, ImGuiInputTextFlags_EnterReturnsTrue)) w.edit(path, v);
            break;
        }
        case ValueKind::Color: {
            const Color& c = *static_cast<const Color*>(p);
            // Copied member by member, so the order sent is r, g, b, a however Color is laid out.
            float v[4] = {c.r, c.g, c.b, c.a};
            if (ImGui::ColorEdit4(id, v, ImGuiColorEditFlags_Float)) w.edit(path, numbers(v, 4));
            break;
        }
        case ValueKind::Enum: {
            const int value = t.getEnum(p);
            // A value that matches no member has no name and is shown as its digits. `digits` is a
            // named local because the combo uses its characters. Choosing an entry sends the
            // member's name, not its number.
            const char* shown = t.enumInfo->nameOf(value);
            const std::string digits = std::to_string(value);
            if (ImGui::BeginCombo(id, shown ? shown : digits.c_str())) {
                for (const auto& [name, member] : t.enumInfo->members)
                    if (ImGui::Selectable(name.c_str(), member == value)) w.edit(path, name);
                ImGui::EndCombo();
            }
            break;
        }
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
            reference(id, t.refObject(p), w);
            break;
        case ValueKind::Asset: {
            const std::string& asset = t.assetPath(p);
            ImGui::TextDisabled("%s", asset.empty() ? "none" : asset.c_str());
            break;
        }
        case ValueKind::Array: {
            const size_t n = t.size(p);
            if (ImGui::TreeNode(id, "%s (%zu)", label.c_str(), n)) {
                // Element 0 of "levelInfo" is labelled "[0]" and gets the path "levelInfo/0"; a
                // record there adds "/" and the field's name. A folded list draws none of its
                // elements.
                for (size_t i = 0; i < n; ++i)
                    valueWidget("[" + std::to_string(i) + "]", t.at(p, i), *t.element,
                                path + "/" + std::to_string(i), w);
                ImGui::TreePop();
            }
            break;
        }
        case ValueKind::Record:
            if (ImGui::TreeNode(id, "%s", label.c_str())) {
                for (const FieldInfo& f : t.record()->fields)
                    valueWidget(f.name, f.address(p), *f.type, path + "/" + f.name, w);
                ImGui::TreePop();
            }
            break;
        case ValueKind::Event:
            if (ImGui::TreeNode(id, "%s (%zu calls)", label.c_str(),
                                static_cast<const Event*>(p)->calls.size())) {
                event(*static_cast<const Event*>(p));
                ImGui::TreePop();
            }
            break;
    }
    ImGui::PopID();
}

}  // namespace engine
