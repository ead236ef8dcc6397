// The light's content fields, the search for the first enabled light in the running scenes, and its
// direction: the object's forward axis.
#include "engine/render/Light.h"

#include "engine/content/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("_color", &Light::_color)
        .Field("_intensity", &Light::_intensity)
        .Field("_ambientSky", &Light::_ambientSky)
        .Field("_ambientGround", &Light::_ambientGround)
        .Field("_rimColor", &Light::_rimColor);
}

Light* Light::Main() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    // Nothing is cached, so enabling or disabling a light shows on the next call.
    for (Light* l : rt->FindObjectsOfType<Light>())
        if (l->Enabled()) return l;
    return nullptr;
}

Vector3 Light::Direction() const {
    return math::SafeNormalize(transform()->Rotation() * math::Forward);
}

}  // namespace engine
