// The names of the UI's enumerations, for scene data.
#include "engine_interface/ui.h"

namespace engine {

template <>
const EnumInfo& enumOf<RenderMode>() {
    // Made on the first call; later calls return the same EnumInfo. The other enumerations here
    // follow the same pattern.
    static const EnumInfo& info =
        makeEnum("RenderMode", {{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}});
    return info;
}

template <>
const EnumInfo& enumOf<ImageType>() {
    // Filled is the type for which drawImage cuts the rectangle by the fill amount; other types
    // draw it whole.
    static const EnumInfo& info = makeEnum("ImageType", {{"Simple", 0}, {"Filled", 1}});
    return info;
}

template <>
const EnumInfo& enumOf<FillMethod>() {
    static const EnumInfo& info = makeEnum("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}});
    return info;
}

template <>
const EnumInfo& enumOf<TextAnchor>() {
    // The order carries meaning: layoutText takes the column as value % 3 and the row as value /
    // 3, so MiddleRight, 5, gives column 2 and row 1.
    static const EnumInfo& info = makeEnum("TextAnchor", {{"UpperLeft", 0},
                                                          {"UpperCenter", 1},
                                                          {"UpperRight", 2},
                                                          {"MiddleLeft", 3},
                                                          {"MiddleCenter", 4},
                                                          {"MiddleRight", 5},
                                                          {"LowerLeft", 6},
                                                          {"LowerCenter", 7},
                                                          {"LowerRight", 8}});
    return info;
}

template <>
const EnumInfo& enumOf<HorizontalWrapMode>() {
    static const EnumInfo& info = makeEnum("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    return info;
}

template <>
const EnumInfo& enumOf<VerticalWrapMode>() {
    // Overflow is 1 here as in HorizontalWrapMode, but 0 differs: there it wraps lines, here it
    // drops those that do not fit the height.
    static const EnumInfo& info = makeEnum("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
    return info;
}

}  // namespace engine
