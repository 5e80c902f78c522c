#pragma once
// The records of the cross-promotion list, a JSON file fetched over the web:
//   {"CrossPromoUnits": [{"GameUrl": "...", "IconUrl": "..."}, ...]}
// Keys are the field names as written; other keys are not read.
#include <string>
#include <vector>

#include "engine_interface/reflect.h"

/// One promoted app: the link its icon opens and the address of its icon.
struct CrossPromoUnit {
    static constexpr const char* kTypeName = "CrossPromoUnit";
    std::string GameUrl;  ///< A store page or web page.
    std::string IconUrl;  ///< A PNG or JPEG picture.
    static void reflect(engine::Reflect<CrossPromoUnit>& r);
};

/// The whole list, in the order in which the panel shows the apps.
struct CrossPromoData {
    static constexpr const char* kTypeName = "CrossPromoData";
    std::vector<CrossPromoUnit> CrossPromoUnits;
    static void reflect(engine::Reflect<CrossPromoData>& r);
};
