// The material's content fields (colour, emission, transparent, additive, unlit, rim) and the check that
// rejects a negative rim strength.
#include "engine/render/Material.h"

#include "engine/content/Reflection.h"

namespace engine {

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("color", &Material::color)
        .Field("emission", &Material::emission)
        .Field("transparent", &Material::transparent)
        .Field("additive", &Material::additive)
        .Field("unlit", &Material::unlit)
        .Field("rim", &Material::rim)
        .Validate([](const Material& m, std::vector<std::string>& faults) {
            // The negated test also catches NaN, which a plain rim < 0 would let through.
            if (!(m.rim >= 0)) faults.emplace_back("rim must not be negative");
        });
}

}  // namespace engine
