#pragma once
// Four class-wide helpers of the level-play code.
#include <cstdint>
#include <span>
#include <vector>

#include "engine_interface/math.h"
#include "engine_interface/object.h"

class GameConstants {
public:
    /// Writes each object's name to the debug log, in order.
    static void ShowLogs(std::span<const engine::Ref<engine::Object>> objects);
    /// Euclidean distance between two points.
    static float GetDistance(engine::Vec3 a, engine::Vec3 b);
    /// Moves every object of dataList into arrangedDataList, nearest to origin first; ties keep
    /// list order. dataList ends empty; arrangedDataList is appended to. Objects that are gone
    /// count as farthest.
    static void ArrangeObjectsByDistanceFromOrigin(
        engine::Vec3 origin, std::vector<engine::Ref<engine::Object>>& dataList,
        std::vector<engine::Ref<engine::Object>>& arrangedDataList);
    /// a + b held to the 32-bit range: stored coin and stock counts must never wrap around.
    static int32_t AddSaturated(int32_t a, int32_t b);
};
