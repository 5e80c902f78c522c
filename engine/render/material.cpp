/*
 * Registers the material's five fields with reflection by name; the scene pass reads these same
 * fields when it draws.
 */
#include "engine_interface/render.h"

namespace engine {

void Material::reflect(Reflect<Material>& r) {
    r.field<&Material::color>("color")
        .field<&Material::mainTexture>("mainTexture")
        .field<&Material::mainTextureOffset>("mainTextureOffset")
        .field<&Material::mainTextureScale>("mainTextureScale")
        .field<&Material::lit>("lit");
}

}  // namespace engine
