/*
 * Builds the one-line cost report of a world's last timed frame from the renderer's draw counts
 * and the world's recorded times, naming each module by its demangled run-time type.
 */
#include "app/frame_stats.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/render/renderer.h"

namespace {

// A module's class name without its namespaces: "PhysicsModule".
std::string nameOf(const engine::Module& module) {
    int status = 0;
    // __cxa_demangle returns a buffer made with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> full(
        abi::__cxa_demangle(typeid(module).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && full ? full.get() : typeid(module).name();
    if (size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace

std::string frameStatsLine(const engine::World& world) {
    engine::render::DrawStats drawn;
    if (const auto* renderer = world.module<engine::Renderer>()) drawn = renderer->lastFrame();
    std::string line = fmt::format("draw-calls {} triangles {} meshes-culled {} ms",
                                   drawn.drawCalls, drawn.triangles, drawn.meshesCulled);
    const engine::World::FrameTimes& t = world.lastTimedFrame();
    // Times are held in seconds; the factor 1000 prints milliseconds, so 0.00012 reads 0.120.
    for (const auto& [module, seconds] : t.modules)
        line += fmt::format(" {} {:.3f}", nameOf(*module), seconds * 1000);
    line += fmt::format(" components {:.3f} frame {:.3f}", t.components * 1000, t.total * 1000);
    return line;
}
