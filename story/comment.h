#pragma once
// A note for scene authors on an object; it does nothing.
#include <string>

#include "engine_interface/component.h"
#include "engine_interface/reflect.h"

class Comment : public engine::Component {
public:
    static constexpr const char* kTypeName = "Comment";
    std::string text;
    static void reflect(engine::Reflect<Comment>& r);
};
