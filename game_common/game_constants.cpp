/*
 * Stateless helpers: the ordering measures through GetDistance, and the others stand alone.
 */
#include "game_common/game_constants.h"

#include <limits>

#include "engine_interface/log.h"

using engine::Object;
using engine::Ref;

void GameConstants::ShowLogs(std::span<const Ref<Object>> objects) {
    for (const auto& o : objects)
        engine::log::debug("GAME", "{}", o ? o->name() : std::string("null"));
}

float GameConstants::GetDistance(engine::Vec3 a, engine::Vec3 b) {
    return glm::distance(a, b);
}

void GameConstants::ArrangeObjectsByDistanceFromOrigin(engine::Vec3 origin,
                                                       std::vector<Ref<Object>>& dataList,
                                                       std::vector<Ref<Object>>& arrangedDataList) {
    auto distanceOf = [&](const Ref<Object>& o) {
        return o ? GetDistance(origin, o->transform().position())
                 : std::numeric_limits<float>::infinity();
    };
    // Each pass moves the nearest object left, so the work grows with the square of the count.
    // With distances 5, 2, 2 the order is the first 2, the second 2, then 5; the strict < below
    // keeps the ties in order.
    while (!dataList.empty()) {
        size_t best = 0;
        float bestDistance = distanceOf(dataList[0]);
        for (size_t i = 1; i < dataList.size(); ++i) {
            float d = distanceOf(dataList[i]);
            if (d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        arrangedDataList.push_back(dataList[best]);
        dataList.erase(dataList.begin() + long(best));
    }
}

int32_t GameConstants::AddSaturated(int32_t a, int32_t b) {
    int32_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both numbers have the same sign, so the sign of b tells which end
    // was passed: 2147483647 + 1 stays 2147483647.
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}
