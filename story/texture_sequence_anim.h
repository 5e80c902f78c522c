#pragma once
// Plays a list of pictures as a flip-book on the material of its object's mesh renderer, fps
// pictures a second counted in physics steps. The pictures are sorted by name (as text: "10"
// before "2"); the first change shows the second of them.
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/reflect.h"
#include "engine_interface/render.h"
#include "engine_interface/texture.h"

class TextureSequenceAnim : public engine::Component {
public:
    static constexpr const char* kTypeName = "TextureSequenceAnim";

    std::vector<engine::AssetRef<engine::Texture>> sequence;  ///< The frames.
    float fps = 30;                                           ///< Pictures per game second.

    /// The picture's name: its file name without folder and extension.
    static std::string nameOf(const engine::AssetRef<engine::Texture>& picture);

    void start();
    void fixedUpdate();
    static void reflect(engine::Reflect<TextureSequenceAnim>& r);

private:
    float timer = 0;   ///< Game seconds since the last change.
    int texIndex = 0;  ///< The picture shown.
    engine::Ref<engine::MeshRenderer> renderer;
};
