/*
 * Prepares a sorted picture list once in start(), then steps through it in fixedUpdate() by
 * writing the next picture into the renderer's material. Without a renderer or pictures, start()
 * logs the error once and the steps do nothing.
 */
#include "story/texture_sequence_anim.h"

#include <algorithm>
#include <filesystem>

#include "engine_interface/log.h"
#include "engine_interface/object.h"
#include "engine_interface/time.h"

std::string TextureSequenceAnim::nameOf(const engine::AssetRef<engine::Texture>& picture) {
    return std::filesystem::path(picture.path).stem().string();
}

void TextureSequenceAnim::start() {
    std::stable_sort(sequence.begin(), sequence.end(),
                     [](const auto& a, const auto& b) { return nameOf(a) < nameOf(b); });
    renderer = getComponent<engine::MeshRenderer>();
    if (!renderer || sequence.empty())
        engine::log::error("STORY", "the flip-book '{}' has no {}", object().path(),
                           renderer ? "pictures" : "MeshRenderer");
}

void TextureSequenceAnim::fixedUpdate() {
    if (!renderer || sequence.empty()) return;
    timer += engine::time::deltaTime();
    // At fps 30 the limit is about 0.033 s, so with steps of 0.02 s the second one (0.04) changes
    // the picture.
    if (!(timer > 1 / fps)) return;
    timer = 0;
    // Wraps at the end: three pictures go 0, 1, 2, 0.
    texIndex = (texIndex + 1) % int(sequence.size());
    renderer->material.mainTexture = sequence[size_t(texIndex)];
}

void TextureSequenceAnim::reflect(engine::Reflect<TextureSequenceAnim>& r) {
    r.field<&TextureSequenceAnim::sequence>("sequence").field<&TextureSequenceAnim::fps>("fps");
}
