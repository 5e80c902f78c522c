/*
 * Defines the fixed order of key indices and translates between indices and names, for keys and
 * for gamepad buttons. Both directions read the same tables, so a name and its index cannot drift
 * apart. Lookups are linear scans over small tables, and failure is reported as -1, an empty view
 * or nullopt.
 */
#include "engine/input/keys.h"

#include <array>
#include <string>

namespace engine::input {
namespace {

const std::array<std::string, kKeyCount>& names() {
    // Built once, on first use. Letters take 0 to 25, digits 26 to 35, F1 to F12 36 to 47 and the
    // named keys 48 to 63; the SDL key mapping computes with these offsets, so reordering here
    // breaks it.
    static const std::array<std::string, kKeyCount> table = [] {
        std::array<std::string, kKeyCount> t;
        int i = 0;
        for (char c = 'A'; c <= 'Z'; ++c)
            t[i++] = std::string(1, c);
        for (char c = '0'; c <= '9'; ++c)
            t[i++] = std::string(1, c);
        for (int f = 1; f <= 12; ++f)
            t[i++] = "F" + std::to_string(f);
        for (const char* n : {"Escape", "Return", "Space", "Backspace", "Tab", "Delete", "Up",
                              "Down", "Left", "Right", "Left Shift", "Right Shift", "Left Ctrl",
                              "Right Ctrl", "Left Alt", "Right Alt"})
            t[i++] = n;
        return t;
    }();
    return table;
}

// In PadButton's order.
constexpr std::string_view kPadButtonNames[kPadButtonCount] = {
    "South",         "East",      "West",       "North",  "Back",     "Start",    "LeftShoulder",
    "RightShoulder", "LeftStick", "RightStick", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

int keyIndex(std::string_view name) {
    const auto& t = names();
    for (int i = 0; i < kKeyCount; ++i) {
        const std::string& n = t[i];
        // Comparing lengths first keeps "Left" from matching "Left Shift" and makes name[k] safe
        // to read; "left shift" gives 58.
        if (n.size() != name.size()) continue;
        size_t k = 0;
        while (k < n.size() && lower(n[k]) == lower(name[k]))
            ++k;
        if (k == n.size()) return i;
    }
    return -1;
}

std::string_view keyName(int index) {
    // The view points into the static table, so it stays valid after the call.
    return index >= 0 && index < kKeyCount ? std::string_view(names()[index]) : std::string_view();
}

std::string_view padButtonName(PadButton button) {
    const int i = int(button);
    return i >= 0 && i < kPadButtonCount ? kPadButtonNames[i] : std::string_view();
}

std::optional<PadButton> padButtonNamed(std::string_view name) {
    for (int i = 0; i < kPadButtonCount; ++i)
        if (kPadButtonNames[i] == name) return PadButton(i);
    return std::nullopt;
}

}  // namespace engine::input
